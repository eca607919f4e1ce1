/*
 * Runs the history command and supplies the pieces it shares. readHistory opens the store
 * read-only and loads every calibration record, and printable escapes each stored text of a
 * record. historyTable lays records out in padded columns under the column titles. runHistory
 * parses its options and hands --verify to runHistoryVerify before anything is read. Otherwise it
 * reads, escapes every record, and prints CSV or the table, or a notice on stderr when there are
 * no records.
 */
#include "history.h"

#include "clicommon.h"
#include "storeaccess.h"
#include "storefile.h"
#include "verify.h"

#include <QSqlDatabase>
#include <cstdio>

namespace {
// A stored text may hold any character; printed raw, a NUL would end the
// output and a line break would split a row.
CalibrationRecord printable(CalibrationRecord r)
{
    // A text member of CalibrationRecord that is missing from this list reaches the output
    // unescaped.
    for (QString *text : {&r.time, &r.sensor, &r.point, &r.entered, &r.written, &r.readBack, &r.temperature,
                          &r.result, &r.slope, &r.zeroPoint, &r.percentage, &r.operatorName, &r.probeSerial,
                          &r.probeName, &r.port, &r.solutionLot, &r.solutionExpiry, &r.solutionExpired, &r.asFound,
                          &r.limits, &r.verdict, &r.checkStandard, &r.nextDue, &r.correctionReason})
        *text = printableText(*text);
    return r;
}
} // namespace

QString historyTable(const QVector<CalibrationRecord> &records)
{
    // The heading row comes first, so the widths also cover the titles. widths is sized from it,
    // so calibrationFields must give no more fields than calibrationColumnTitles.
    QList<QStringList> rows{calibrationColumnTitles()};
    for (const CalibrationRecord &r : records)
        rows << calibrationFields(r);
    QVector<int> widths(rows.first().size(), 0);
    for (const QStringList &row : rows)
        for (int i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row.at(i).size());
    QString text;
    for (const QStringList &row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row.at(i).leftJustified(widths[i] + 2) : row.at(i);
        // trimmed drops the padding left behind when trailing fields are empty, and also any
        // leading spaces of the first field.
        text += line.trimmed() + QLatin1Char('\n');
    }
    return text;
}

int readHistory(const QString &dir, QVector<CalibrationRecord> *records, QString *storePath)
{
    // records and storePath are written only inside the lambda, so they are filled only if
    // withStoreReadOnly runs it.
    return withStoreReadOnly(dir, [&](QSqlDatabase &db, const QString &path) {
        if (storePath)
            *storePath = path;
        bool ok = false;
        QString error;
        *records = readCalibrations(QString(), &ok, &error, db);
        // On a failed read, records may already hold whatever readCalibrations returned, so
        // callers test the return code before using them.
        return ok ? 0
                  : printError(QStringLiteral("cannot read the calibration records in %1: %2").arg(path, error));
    });
}

int runHistory(QStringList args)
{
    QString dir;
    bool csv = false, verify = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--verify")) {
            verify = true;
        } else if (a == QLatin1String("--data-dir") && !args.isEmpty()) {
            dir = args.takeFirst();
        } else {
            printError(QStringLiteral("history takes only --data-dir DIR, --csv and --verify, not %1").arg(a));
            return 1;
        }
    }
    // --verify takes over before anything is read, so --csv given alongside it has no effect.
    if (verify)
        return runHistoryVerify(dir);
    QVector<CalibrationRecord> records;
    QString path;
    if (const int rc = readHistory(dir, &records, &path))
        return rc;
    // Escaping is done once here, and it serves both the CSV output and the table.
    for (CalibrationRecord &r : records)
        r = printable(r);

    if (csv) {
        // CSV is written even for an empty record set. Only the table path reports that nothing is
        // recorded.
        std::fputs(calibrationsCsv(records).toUtf8().constData(), stdout);
    } else if (records.isEmpty()) {
        std::fprintf(stderr, "no calibration recorded in %s\n", qPrintable(path));
    } else {
        std::fputs(historyTable(records).toUtf8().constData(), stdout);
    }
    // Every path that reads successfully exits 0, an empty store included.
    return 0;
}
