/*
 * Runs "calibrate ph" or "calibrate orp" from the command line. parse turns the arguments into
 * Options, and openStore opens the data directory's SQLite store as the default connection. Drift,
 * window and longest wait not given on the command line are then taken from the stored criterion,
 * and an operator name is kept if given. runBatch drives a BatchCalibration over the hub one point
 * at a time, waiting on each point in a local event loop. It then prints text lines or one JSON
 * array and optionally writes a report; the exit code is 1 for refused arguments, 4 if any probe
 * stayed silent, and 5 if any probe lacks a held point.
 */
#include "calibratecommand.h"

#include "batchcalibration.h"
#include "batchreport.h"
#include "calibrationrecord.h"
#include "calibrationsettings.h"
#include "chuankou.h"
#include "clicommon.h"
#include "phrules.h"
#include "storeaccess.h"
#include "storefile.h"

#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// stableGiven and maxWaitGiven record which criterion fields came from the command line, so
// runCalibrate fills only the others from the store.
struct Options {
    BatchSetup setup;
    LinkOptions link;
    QList<int> addresses;
    QString dataDir;
    QString operatorName;
    QString report;
    bool json = false;
    bool yes = false;
    bool stableGiven = false;
    bool maxWaitGiven = false;
};

// Prints the text and returns 1, the exit code for every refused argument.
int refuse(const QString &text)
{
    printError(text);
    return 1;
}

// "10.00,7.00,4.01": each point's buffer as the pH page offers them.
bool takeBuffers(const QString &text, BatchSetup &s)
{
    // Takes exactly three values, one per point in order. Each must match one of the two buffers
    // offered for its point to within 0.001, and its index (0 or 1) is stored; "10.00,7.00,4.01"
    // is an example.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    for (int point = 0; point < 3; ++point) {
        bool ok = false;
        const double ph = parts[point].trimmed().toDouble(&ok);
        int index = -1;
        // A value that does not parse leaves index at -1, so the whole list is refused.
        for (int i = 0; i < 2 && ok; ++i)
            if (qAbs(phBuffer(PhPoint(point), i).ph - ph) < 0.001)
                index = i;
        if (index < 0)
            return false;
        s.bufferIndex[point] = index;
    }
    return true;
}

// "0.5/10": the drift in mV over a window in seconds.
bool takeStable(const QString &text, StabilityCriterion &c)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false;
    const double mv = parts.value(0).toDouble(&ok1);
    const double seconds = parts.value(1).toDouble(&ok2);
    // The !(x > 0) form also rejects NaN. The window may be at most 3600 s.
    if (parts.size() != 2 || !ok1 || !ok2 || !(mv > 0) || !(seconds > 0) || seconds > 3600)
        return false;
    c.maxDriftMv = mv;
    c.windowMs = int(seconds * 1000);
    return true;
}

int parse(QStringList args, Options &o)
{
    if (args.isEmpty())
        return refuse(QStringLiteral("calibrate needs the sensor: ph or orp"));
    // The sensor must come first, because the --buffers, --temperature and --standard options are
    // accepted only for their own sensor.
    const QString sensor = args.takeFirst();
    if (sensor == QLatin1String("ph"))
        o.setup.sensor = BatchSensor::Ph;
    else if (sensor == QLatin1String("orp"))
        o.setup.sensor = BatchSensor::Orp;
    else
        return refuse(QStringLiteral("calibrate ph or calibrate orp, not %1").arg(sensor));
    // Each --address is removed along with its value, and the last one given wins. An --address
    // with nothing after it stays in args.
    QString addresses;
    // --address takes a list here: taken out before the one-number link options.
    for (int i = args.indexOf(QLatin1String("--address")); i >= 0 && i + 1 < args.size();
         i = args.indexOf(QLatin1String("--address"))) {
        addresses = args.at(i + 1);
        args.removeAt(i);
        args.removeAt(i);
    }
    const QString linkError = takeLinkOptions(args, o.link);
    if (!linkError.isEmpty())
        return refuse(linkError);
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // --json and --yes take no value. Any other option that is the last argument is refused.
        const bool hasValue = !args.isEmpty();
        if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--yes")) {
            o.yes = true;
        } else if (!hasValue) {
            return refuse(QStringLiteral("calibrate does not take %1 without a value").arg(a));
        } else if (a == QLatin1String("--data-dir")) {
            o.dataDir = args.takeFirst();
        } else if (a == QLatin1String("--buffers") && o.setup.sensor == BatchSensor::Ph) {
            if (!takeBuffers(args.takeFirst(), o.setup))
                return refuse(QStringLiteral("--buffers takes three of the pH page's buffers: 10.00 or 9.18, "
                                             "7.00 or 6.86, 4.01 or 4.00 (e.g. 10.00,7.00,4.01)"));
        } else if (a == QLatin1String("--temperature") && o.setup.sensor == BatchSensor::Ph) {
            o.setup.temperature = args.takeFirst();
            // The temperature is checked by building its write frame for address 01; if that
            // fails, the frame's text is the reason given.
            const PhTemperatureWrite w = buildPhTemperatureWrite(QStringLiteral("01"), o.setup.temperature);
            if (!w.ok())
                return refuse(QStringLiteral("--temperature %1: %2").arg(o.setup.temperature, w.text));
        } else if (a == QLatin1String("--standard") && o.setup.sensor == BatchSensor::Orp) {
            bool ok = false;
            o.setup.orpStandard = args.takeFirst();
            // The value is only checked to be a number; the text itself is kept.
            o.setup.orpStandard.toDouble(&ok);
            if (!ok)
                return refuse(QStringLiteral("--standard takes the ORP standard's value in mV"));
        } else if (a == QLatin1String("--operator")) {
            o.operatorName = args.takeFirst().trimmed();
        } else if (a == QLatin1String("--stable")) {
            if (!takeStable(args.takeFirst(), o.setup.criterion))
                return refuse(QStringLiteral("--stable takes MV/SECONDS, e.g. 0.5/10"));
            o.stableGiven = true;
        } else if (a == QLatin1String("--max-wait")) {
            bool ok = false;
            const double s = args.takeFirst().toDouble(&ok);
            // The wait must be more than 0 and at most 86400 s (one day): 90 gives 90000 ms.
            if (!ok || !(s > 0) || s > 86400)
                return refuse(QStringLiteral("--max-wait takes seconds, more than 0"));
            o.setup.criterion.longestWaitMs = int(s * 1000);
            o.maxWaitGiven = true;
        } else if (a == QLatin1String("--report")) {
            o.report = args.takeFirst();
        } else {
            return refuse(QStringLiteral("calibrate does not take %1").arg(a));
        }
    }
    if (o.link.port.isEmpty())
        return refuse(QStringLiteral("calibrate needs --port"));
    if (o.setup.sensor == BatchSensor::Orp && o.setup.orpStandard.isEmpty())
        return refuse(QStringLiteral("calibrate orp needs --standard MV"));
    QString bad;
    // bad receives the text that could not be read. An empty result is refused right after.
    o.addresses = parseBatchAddresses(addresses, &bad);
    if (!bad.isEmpty())
        return refuse(QStringLiteral("--address takes addresses 1-247, separated by commas, not %1").arg(bad));
    if (o.addresses.isEmpty())
        return refuse(QStringLiteral("calibrate needs --address with the probes' addresses (e.g. 3,17,200)"));
    // The batch uses the same port as the link.
    o.setup.port = o.link.port;
    return 0;
}

// The data directory's store as the default connection, as the program has it.
QString openStore(const QString &dir)
{
    // Creates the store's parent directory, then opens the store as Qt's default connection with a
    // 2 s busy timeout. The calibration record is migrated before use, and an empty return means
    // the store is ready.
    const QString path = storePathIn(dir);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("cannot make the data directory %1").arg(QFileInfo(path).path());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return QStringLiteral("cannot open %1: %2").arg(db.databaseName(), storeProblemText(db.lastError()));
    QString error;
    if (!migrateCalibrations(db, &error))
        return QStringLiteral("cannot use the calibration record in %1: %2").arg(db.databaseName(), error);
    return QString();
}

// The handle is a temporary that is gone before removeDatabase runs, so no QSqlDatabase object
// still refers to the connection when it is removed.
void closeStore()
{
    const QString name = QSqlDatabase::defaultConnection;
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

// Each line is flushed, so with stdout on a pipe the lines appear as the points finish.
void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// "3 10.00 -171.8 mV stable 10 s written held"
QString pointLine(const BatchCalibration &run, const BatchProbe &p, int point)
{
    // For pH the solution is the chosen buffer's pH to two decimals; for ORP it is the standard's
    // text.
    const bool ph = run.setup().sensor == BatchSensor::Ph;
    const QString solution =
        ph ? QString::number(phBuffer(PhPoint(point), run.setup().bufferIndex[point]).ph, 'f', 2)
           : QStringLiteral("standard %1 mV").arg(run.setup().orpStandard);
    // The stability window in seconds: 10000 ms prints as "10".
    const QString seconds = QString::number(run.setup().criterion.windowMs / 1000.0, 'g', 4);
    QString line = QStringLiteral("%1 %2 ").arg(p.address).arg(solution);
    // The mV value appears only once a reading has been seen.
    if (p.hasReading)
        line += QStringLiteral("%1 mV ").arg(p.lastMv, 0, 'f', 1);
    // A held probe reads "stable ... written held". Any other state reads "failed" with the run's
    // state text.
    if (p.state == BatchProbe::Held)
        return line + QStringLiteral("stable %1 s written held").arg(seconds);
    return line + QStringLiteral("failed: %1").arg(run.stateText(p));
}

QString evaluationLine(const BatchProbe &p)
{
    return QStringLiteral("%1 evaluation slope %2 mV/pH zero point %3 mV %4 % %5; %6")
        .arg(p.address)
        .arg(oneDecimal(p.evaluation.fit.slope), oneDecimal(zeroPointMv(p.evaluation.fit)), p.evaluation.percent,
             ratingText(p.evaluation.rating), p.verdict);
}

// One object per probe, with one entry per point. The slope, zero point, percentage and rating are
// added only for evaluated probes.
QJsonObject probeJson(const BatchCalibration &run, const BatchProbe &p)
{
    QJsonArray points;
    for (int i = 0; i < run.pointCount(); ++i)
        points.append(QJsonObject{{"solution", run.solutionName(i)},
                                  {"held", p.pointHeld[i]},
                                  {"mv", p.heldMv[i]},
                                  {"stability", p.note[i]}});
    QJsonObject o{{"address", p.address},     {"serial", p.serial},
                  {"name", p.name},           {"state", run.stateText(p)},
                  {"points", points},         {"verdict", p.verdict},
                  {"within_limits", p.verdictWithin}};
    if (p.evaluated) {
        o.insert(QStringLiteral("slope_mv_per_ph"), p.evaluation.fit.slope);
        o.insert(QStringLiteral("zero_point_mv"), zeroPointMv(p.evaluation.fit));
        o.insert(QStringLiteral("percentage"), p.evaluation.percent);
        o.insert(QStringLiteral("rating"), ratingText(p.evaluation.rating));
    }
    return o;
}

int runBatch(const Options &o)
{
    chuankou hub;
    // If the link does not open, the function returns printError's value and no calibration
    // starts.
    const QString linkError = openLink(hub, o.link);
    if (!linkError.isEmpty())
        return printError(linkError);
    BatchCalibration run(&hub, o.setup, o.addresses);
    // A row that cannot be kept is only reported; it does not change the exit code.
    QObject::connect(&run, &BatchCalibration::recordFailed, [](const QString &reason) {
        printError(QStringLiteral("a calibration row could not be kept: %1").arg(reason));
    });
    // Nobody to ask: a probe not stable within the longest wait fails its point.
    QObject::connect(&run, &BatchCalibration::tooSlow, &run, [&run](int address) { run.giveUp(address); });
    // Prompts only when --yes is absent and stdin is a terminal; otherwise every point starts at
    // once.
    const bool ask = !o.yes && ::isatty(STDIN_FILENO);
    for (int point = 0; point < run.pointCount(); ++point) {
        // Once no probe is left, the remaining points are skipped, and every probe then counts as
        // lacking a point.
        if (!run.anyProbeLeft())
            break;
        if (ask) {
            std::fprintf(stderr, "Put the probes in %s, then press Enter\n", run.solutionName(point).toUtf8().constData());
            std::string line;
            // End of input stops the whole command before any evaluation or report.
            if (!std::getline(std::cin, line))
                return printError(QStringLiteral("no answer on standard input: calibration stopped"));
        } else if (!o.json) {
            print(QStringLiteral("waiting for every probe to be stable in %1").arg(run.solutionName(point)));
        }
        // quit() called before exec() has no effect, so a point that finishes inside startPoint is
        // caught by pointComplete instead of leaving exec waiting forever.
        QEventLoop loop;
        QObject::connect(&run, &BatchCalibration::pointFinished, &loop, &QEventLoop::quit);
        run.startPoint(point);
        if (!run.pointComplete())
            loop.exec();
        // Prints the held probes and the probes that failed at this point; probes that failed at
        // an earlier point are not repeated.
        if (!o.json)
            for (const BatchProbe &p : run.probes())
                if (p.state == BatchProbe::Held || (p.state == BatchProbe::Failed && p.failedAt == point))
                    print(pointLine(run, p, point));
    }
    // Both calls come once, after the last point.
    run.evaluate();
    run.stop();

    // rc becomes 5 if any probe lacks a held point, and 4 overrides it if any probe was silent. A
    // run with one silent probe and one incomplete probe therefore ends with 4.
    int rc = 0;
    bool silent = false;
    for (const BatchProbe &p : run.probes()) {
        if (!o.json && p.evaluated)
            print(evaluationLine(p));
        // An ORP probe reports its offset as the mV held at the single point, rounded to a whole
        // number.
        if (!o.json && o.setup.sensor == BatchSensor::Orp && p.pointHeld[0])
            print(QStringLiteral("%1 offset %2 mV; %3").arg(p.address).arg(p.heldMv[0], 0, 'f', 0).arg(p.verdict));
        bool done = true;
        for (int i = 0; i < run.pointCount(); ++i)
            done = done && p.pointHeld[i];
        if (!done)
            rc = 5;
        silent = silent || p.silent;
    }
    if (silent)
        rc = 4;
    // In JSON mode every text line is suppressed and one compact array is printed at the end.
    if (o.json) {
        QJsonArray list;
        for (const BatchProbe &p : run.probes())
            list.append(probeJson(run, p));
        std::printf("%s\n", QJsonDocument(list).toJson(QJsonDocument::Compact).constData());
    }
    // The report is written whatever rc is. If writing it fails, printError's value replaces rc.
    if (!o.report.isEmpty()) {
        QString error;
        if (!writeBatchReport(run, o.report, &error))
            return printError(QStringLiteral("cannot write the report %1: %2").arg(o.report, error));
        if (!o.json)
            print(QStringLiteral("batch report written to %1").arg(o.report));
    }
    return rc;
}

} // namespace

// Looks for --report anywhere among the arguments, including where it is some option's value.
bool calibrateNeedsGui(const QStringList &args)
{
    return args.contains(QLatin1String("--report"));
}

int runCalibrate(QStringList args)
{
    Options o;
    int rc = parse(args, o);
    if (rc != 0)
        return rc;
    const QString storeError = openStore(o.dataDir);
    if (!storeError.isEmpty()) {
        // Closing even after a failed open removes the default connection that openStore added.
        closeStore();
        return printError(storeError);
    }
    // What was not given on the command line is as the limits dialog set it.
    const StabilityCriterion stored = storedStabilityCriterion();
    // Drift and window travel together: a given --stable keeps both, and without it both come from
    // the store.
    if (!o.stableGiven) {
        o.setup.criterion.maxDriftMv = stored.maxDriftMv;
        o.setup.criterion.windowMs = stored.windowMs;
    }
    if (!o.maxWaitGiven)
        o.setup.criterion.longestWaitMs = stored.longestWaitMs;
    // The operator is kept before the batch runs. If that fails, the batch is skipped and
    // printError's value is returned.
    if (!o.operatorName.isEmpty()) {
        QString error;
        if (!storeOperator(o.operatorName, &error))
            rc = printError(QStringLiteral("cannot keep the operator's name: %1").arg(error));
    }
    if (rc == 0)
        rc = runBatch(o);
    // The store is closed on every path after it was opened.
    closeStore();
    return rc;
}
