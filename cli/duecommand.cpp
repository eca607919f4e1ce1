/*
 * Runs the due command. It reads its own options, opens the calibration store read-only through
 * withStoreReadOnly and reads every calibration record. It then reduces the records with latestDue
 * and compares each entry's due date with today's UTC date. Each entry is printed as a text line
 * or collected into one JSON object. The exit code is kExitRecordAttention when any entry is late
 * and 0 otherwise; a failed read returns printError's code from inside the store callback.
 */
#include "duecommand.h"

#include "calibrationrecord.h"
#include "clicommon.h"
#include "storeaccess.h"
#include "verify.h"
#include "due.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int runDue(QStringList args)
{
    QString dir;
    bool json = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--data-dir") && !args.isEmpty()) {
            dir = args.takeFirst();
        } else {
            printError(QStringLiteral("due takes only --data-dir DIR and --json, not %1").arg(a));
            return 1;
        }
    }
    return withStoreReadOnly(dir, [json](QSqlDatabase &db, const QString &path) {
        bool ok = false;
        QString error;
        const QVector<CalibrationRecord> records = readCalibrations(QString(), &ok, &error, db);
        // printError's result is returned as the exit code, so a failed read never reaches the
        // listing or the overdue check.
        if (!ok)
            return printError(QStringLiteral("cannot read the calibration records in %1: %2").arg(path, error));
        // Only a negative daysUntil counts as late, and today is the UTC date, so near midnight it
        // can differ from the local calendar day.
        const QDate today = QDateTime::currentDateTimeUtc().date();
        bool overdue = false;
        QJsonArray list;
        for (const SensorDue &d : latestDue(records)) {
            const bool late = daysUntil(d.due, today) < 0;
            // The flag only ever turns on, so one late sensor among many is enough for the
            // attention exit code.
            overdue = overdue || late;
            if (json) {
                list.append(QJsonObject{{"probe", d.probe},
                                        {"sensor", d.sensor},
                                        {"last_calibration_utc", d.lastTime},
                                        {"verdict", d.verdict},
                                        {"due", d.due.toString(Qt::ISODate)},
                                        {"overdue", late}});
            } else {
                // Every stored text passes through printableText before printing, and an empty
                // verdict is shown as a dash so the field is never blank.
                std::printf("%s  %s  last %s  %s  due %s: %s\n", qPrintable(printableText(d.probe)),
                            qPrintable(printableText(d.sensor)), qPrintable(printableText(d.lastTime)),
                            qPrintable(printableText(d.verdict.isEmpty() ? QStringLiteral("-") : d.verdict)),
                            qPrintable(d.due.toString(Qt::ISODate)), qPrintable(dueText(d.sensor, d.due, today)));
            }
        }
        // In text mode the list stays empty, so the second test decides. latestDue is run again to
        // tell that nothing was printed, and the notice goes to stderr so that stdout stays empty.
        if (json)
            std::fputs(QJsonDocument(QJsonObject{{"calibrations", list}, {"overdue", overdue}})
                           .toJson(QJsonDocument::Indented)
                           .constData(),
                       stdout);
        else if (list.isEmpty() && latestDue(records).isEmpty())
            std::fprintf(stderr, "no calibration with a due date recorded in %s\n", qPrintable(path));
        return overdue ? kExitRecordAttention : 0;
    });
}
