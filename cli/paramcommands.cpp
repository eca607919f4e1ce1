#include "paramcommands.h"

#include "clicommon.h"
#include "globals.h"
#include "livedecode.h"
#include "params.h"

#include <QFile>
#include <QMap>
#include <QThread>
#include <cstdio>

namespace {

// The pages give the probe 3 s between a write and its read-back. The tool
// reads back at once and waits this long only for a probe that does not hold
// the values yet, before it calls them not held.
constexpr int kDefaultSettleMs = 3000;

// A backup is a few hundred bytes; a bigger input is not one, and reading it
// whole (/dev/zero, a wrong file) would exhaust the memory.
constexpr qint64 kMaxBackupBytes = 1024 * 1024;

// Takes every "NAME VALUE" pair out of args; an error text when NAME ends them.
QString takeValues(QStringList &args, const QString &name, QStringList *values)
{
    for (int i = args.indexOf(name); i >= 0; i = args.indexOf(name, i)) {
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(name);
        values->append(args.at(i + 1));
        args.removeAt(i);
        args.removeAt(i);
    }
    return QString();
}

QString takeSettle(QStringList &args, int *settleMs)
{
    QStringList given;
    const QString bad = takeValues(args, QStringLiteral("--settle"), &given);
    if (!bad.isEmpty())
        return bad;
    *settleMs = kDefaultSettleMs;
    if (given.isEmpty())
        return QString();
    bool ok = false;
    *settleMs = given.last().toInt(&ok);
    if (!ok || *settleMs < 0 || *settleMs > 60000)
        return QStringLiteral("--settle takes milliseconds, 0 to 60000, not %1").arg(given.last());
    return QString();
}

int usageError(const QString &text)
{
    std::fprintf(stderr, "multiprobe-cli: %s (see multiprobe-cli --help)\n", qPrintable(printableText(text)));
    return 1;
}

// A name or value that cannot be set: nothing is sent for it.
int refused(const QString &text)
{
    printError(text);
    return 1;
}

// The answers to the reads of the groups, and the measuring mode that names
// the turbidity units (asked only when the turbidity group is among them).
struct Readings {
    QMap<ParamGroup, QString> answers;
    int turbidityMode = 0;
};

int readGroups(Probe &probe, const QVector<ParamGroup> &groups, Readings *readings)
{
    if (groups.contains(ParamGroup::Turbidity)) {
        QString mode;
        if (const int rc = probe.read(Op::ReadMeasuringMode, QStringLiteral("the measuring mode"), &mode))
            return rc;
        const TurbidityModeReading m = decodeTurbidityMode(mode);
        readings->turbidityMode = m.mode;
        // Said, not guessed: the unit register means NTU or mg/L only by the mode.
        if (m.mode == kUnknownTurbidityMode)
            printError(QStringLiteral("the probe reports an unknown measuring mode (%1), neither turbidity nor "
                                      "suspended solids: its turbidity unit has no name")
                           .arg(modeRegisterText(m.value)));
    }
    for (ParamGroup g : groups)
        if (const int rc = probe.read(groupReadOperation(g), groupName(g), &readings->answers[g]))
            return rc;
    return 0;
}

// Writes the groups the assignments touch, each over what the probe holds,
// and checks each by reading it back. Nothing is written unless every group's
// write passes the pages' checks.
int applyAssignments(Probe &probe, const QVector<Assignment> &assignments, int settleMs)
{
    QVector<ParamGroup> touched;
    for (ParamGroup g : allParamGroups())
        for (const Assignment &a : assignments)
            if (a.group == g && !touched.contains(g))
                touched << g;
    Readings now;
    if (const int rc = readGroups(probe, touched, &now))
        return rc;

    QVector<GroupWrite> writes;
    QStringList refusals;
    for (ParamGroup g : touched) {
        const GroupWrite w = buildGroupWrite(g, now.answers.value(g), assignments, g_slaveAddress, now.turbidityMode);
        if (w.ok())
            writes << w;
        else
            refusals << w.refusal;
    }
    if (!refusals.isEmpty()) {
        for (const QString &r : qAsConst(refusals))
            printError(r);
        return refused(QStringLiteral("nothing was written"));
    }

    bool allHeld = true;
    for (const GroupWrite &w : qAsConst(writes)) {
        const QString name = groupName(w.group);
        if (const int rc = probe.write(w.frame, name))
            return rc;
        QString back;
        if (const int rc = probe.read(groupReadOperation(w.group), name + QStringLiteral(" back"), &back))
            return rc;
        if (!groupHeld(w, back) && settleMs > 0) {
            QThread::msleep(ulong(settleMs));
            if (const int rc = probe.read(groupReadOperation(w.group), name + QStringLiteral(" back"), &back))
                return rc;
        }
        if (groupHeld(w, back)) {
            std::printf("%s: written and held\n", qPrintable(name));
        } else {
            QStringList differences = heldDifferences(w, back, now.turbidityMode);
            if (differences.isEmpty())
                differences << QStringLiteral("the read-back differs from what was written");
            printError(QStringLiteral("%1: written, but not held: %2").arg(name, differences.join(QStringLiteral("; "))));
            allHeld = false;
        }
        std::fflush(stdout);
    }
    return allHeld ? 0 : kExitNotHeld;
}

QVector<GroupReading> readingsOf(const Readings &r, bool exact, bool settableOnly)
{
    QVector<GroupReading> groups;
    for (ParamGroup g : allParamGroups()) {
        GroupReading reading{g, {}};
        const QStringList keep = parameterNames(g, settableOnly);
        for (const ParamValue &v : decodeGroup(g, r.answers.value(g), r.turbidityMode, exact))
            if (keep.contains(v.name))
                reading.values << v;
        groups << reading;
    }
    return groups;
}

} // namespace

int runParams(QStringList args)
{
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    QStringList sets;
    int settleMs = 0;
    LinkOptions o;
    for (const QString &bad : {takeValues(args, QStringLiteral("--set"), &sets), takeSettle(args, &settleMs),
                               takeLinkOptions(args, o)})
        if (!bad.isEmpty())
            return printError(bad);
    if (!args.isEmpty())
        return usageError(QStringLiteral("params does not take \"%1\"").arg(args.first()));
    QVector<Assignment> assignments;
    for (const QString &s : qAsConst(sets)) {
        Assignment a;
        const QString bad = parseAssignment(s, &a);
        if (!bad.isEmpty())
            return refused(bad);
        assignments << a;
    }

    Probe probe(o);
    if (const int rc = probe.open())
        return rc;
    if (!assignments.isEmpty())
        return applyAssignments(probe, assignments, settleMs);

    Readings r;
    if (const int rc = readGroups(probe, allParamGroups(), &r))
        return rc;
    const QVector<GroupReading> groups = readingsOf(r, false, false);
    std::fputs((json ? paramsJson(groups) : paramsTable(groups)).toUtf8().constData(), stdout);
    return 0;
}

int runBackup(QStringList args)
{
    LinkOptions o;
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (!args.isEmpty())
        return usageError(QStringLiteral("backup does not take \"%1\"").arg(args.first()));
    Probe probe(o);
    if (const int rc = probe.open())
        return rc;
    Readings r;
    if (const int rc = readGroups(probe, allParamGroups(), &r))
        return rc;
    // Every digit the registers hold, so a restore writes the same values.
    std::fputs(paramsJson(readingsOf(r, true, true)).toUtf8().constData(), stdout);
    return 0;
}

int runRestore(QStringList args)
{
    int settleMs = 0;
    LinkOptions o;
    for (const QString &bad : {takeSettle(args, &settleMs), takeLinkOptions(args, o)})
        if (!bad.isEmpty())
            return printError(bad);
    if (args.size() != 1)
        return usageError(QStringLiteral("restore takes one backup file (- for standard input)"));

    const QString path = args.first();
    QFile file(path);
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened)
        return printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // At most one byte over the limit, enough to tell that it is over.
    QByteArray bytes;
    while (bytes.size() <= kMaxBackupBytes) {
        const QByteArray chunk = file.read(kMaxBackupBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > kMaxBackupBytes)
        return refused(QStringLiteral("%1 is larger than 1 MiB, too large for a backup; nothing was written").arg(path));
    QVector<Assignment> assignments;
    const QString bad = parseBackup(bytes, &assignments);
    if (!bad.isEmpty())
        return refused(QStringLiteral("%1: %2").arg(path, bad));
    if (assignments.isEmpty())
        return refused(QStringLiteral("%1 holds no parameters").arg(path));

    Probe probe(o);
    if (const int rc = probe.open())
        return rc;
    return applyAssignments(probe, assignments, settleMs);
}
