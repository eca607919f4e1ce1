/*
 * Runs the report command: it reads the options, loads the calibration history of a data
 * directory, picks the record for the chosen sensor and paints the report into a PDF. All options
 * are checked before any translation is loaded or the store is read, and each failure returns
 * early with a nonzero exit code. On success it prints where the file was written.
 */
#include "reportcommand.h"

#include "clicommon.h"
#include "history.h"
#include "recordtexts.h"
#include "reportpdf.h"
#include "translation.h"

#include <QDir>
#include <QGuiApplication>
#include <QTranslator>
#include <cstdio>

int runReportCommand(int argc, char *argv[])
{
    // Painting needs a QGuiApplication but no screen: the offscreen platform
    // draws the same page on a machine without a display, or with a stale one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when this object is built, so QT_QPA_PLATFORM must already be set; a
    // value the user gave is left as it is.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe-cli"));
    // Drops the program name and the command word, leaving only the options.
    QStringList args = app.arguments().mid(2);

    // The sensor defaults to pH; the others stay empty until given.
    QString dir, sensor = QLatin1String(RecordSensor::Ph), lang, output;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        QString *value = a == QLatin1String("--data-dir") ? &dir
                         : a == QLatin1String("--sensor") ? &sensor
                         : a == QLatin1String("--lang")   ? &lang
                         : a == QLatin1String("--output") ? &output
                                                          : nullptr;
        // Every option takes a value, so an unknown word and a last option with no value both end
        // with exit code 1.
        if (!value || args.isEmpty()) {
            printError(
                QStringLiteral("report takes --data-dir DIR, --sensor SENSOR, --lang en|zh and --output FILE, not %1")
                    .arg(a));
            return 1;
        }
        *value = args.takeFirst();
    }
    if (output.isEmpty()) {
        printError(QStringLiteral("report needs --output FILE.pdf"));
        return 1;
    }
    if (!recordSensors().contains(sensor)) {
        printError(QStringLiteral("--sensor takes %1, not \"%2\"").arg(recordSensors().join(QLatin1Char('|')), sensor));
        return 1;
    }
    if (!lang.isEmpty() && lang != QLatin1String("en") && lang != QLatin1String("zh")) {
        printError(QStringLiteral("--lang takes en or zh, not \"%1\"").arg(lang));
        return 1;
    }

    // In the program's language: --lang, else the system's.
    QTranslator translator;
    if (loadTranslation(translator, lang, QCoreApplication::applicationDirPath()))
        app.installTranslator(&translator);

    QVector<CalibrationRecord> records;
    QString store;
    // A nonzero code from readHistory becomes the command's own exit code; store names the store
    // for the messages below.
    if (const int rc = readHistory(dir, &records, &store))
        return rc;
    // A negative index means there is no record of this sensor to report on.
    const int chosen = defaultReportRecord(records, sensor);
    if (chosen < 0) {
        return printError(sensor == QLatin1String(RecordSensor::Ph)
                              ? QStringLiteral("no pH evaluation recorded in %1 (\"Calibration result\" after a pH "
                                               "calibration records one)")
                                    .arg(store)
                              : QStringLiteral("no %1 calibration recorded in %2").arg(sensor, store));
    }
    QString error;
    // The whole history goes to buildReport along with the chosen record.
    if (!writeReportPdf(buildReport(records, records.at(chosen)), output, &error))
        return printError(
            QStringLiteral("cannot write the report to %1: %2").arg(QDir::toNativeSeparators(output), error));
    std::printf("calibration report written to %s\n", qPrintable(QDir::toNativeSeparators(output)));
    return 0;
}
