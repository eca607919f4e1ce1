// The calibration report: which rows of the record it shows and how it words
// them, the page it writes (read back with pdftotext where installed), and
// multiprobe-cli report run as a script runs it, on a machine without a display.
#include "calibrationrecord.h"
#include "pdftext.h"
#include "reportpdf.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <ctime>

// Lets a QVector of records be a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(QVector<CalibrationRecord>)

namespace
{

// Address defaults to 1 and result to the success text. entered and result go through fromUtf8, so
// the data rows may hold non-ASCII text.
CalibrationRecord row(const char *time, const char *sensor, const char *point, const char *entered = "",
                      const char *result = "Successfully calibrated", int address = 1)
{
    CalibrationRecord r;
    r.time = QLatin1String(time);
    r.address = address;
    r.sensor = QLatin1String(sensor);
    r.point = QLatin1String(point);
    r.entered = QString::fromUtf8(entered);
    r.result = QString::fromUtf8(result);
    return r;
}

// A pH buffer row: its mV reading goes in entered, and the temperature is 25.0.
CalibrationRecord phPoint(const char *time, const char *point, const char *mv, const char *result, int address = 1)
{
    CalibrationRecord r = row(time, RecordSensor::Ph, point, mv, result, address);
    r.temperature = QStringLiteral("25.0");
    return r;
}

// A pH evaluation whose entered field holds the points string; its slope, zero point, percentage
// and rating are fixed.
CalibrationRecord evaluation(const char *time, const char *points, int address = 1)
{
    CalibrationRecord r =
        row(time, RecordSensor::Ph, "evaluation", points, "The performance of sensor is good!", address);
    r.temperature = QStringLiteral("25.0");
    r.slope = QStringLiteral("-57.5");
    r.zeroPoint = QStringLiteral("1.5");
    r.percentage = QStringLiteral("97.2033");
    return r;
}

// Ids in the order of the rows given (oldest first), returned newest first
// as the store reads them.
QVector<CalibrationRecord> history(QVector<CalibrationRecord> chronological)
{
    // Example: three rows given oldest first get ids 1, 2, 3 and come back in the order 3, 2, 1.
    for (int i = 0; i < chronological.size(); ++i)
        chronological[i].id = i + 1;
    std::reverse(chronological.begin(), chronological.end());
    return chronological;
}

// Linear search by id; qFatal ends the test run if a data row names an id that is not there.
const CalibrationRecord &byId(const QVector<CalibrationRecord> &h, qint64 id)
{
    for (const CalibrationRecord &r : h)
        if (r.id == id)
            return r;
    qFatal("no record %lld", id);
}

// QStringList::value returns empty text past the end, so a short row gives "" instead of failing.
QStringList column(const CalibrationReport &r, int c)
{
    QStringList cells;
    for (const QStringList &row : r.tableRows)
        cells << row.value(c);
    return cells;
}

// Three buffers with their mV. phFiguresAndPlot expects them as the points (10, -171.2), (7, 1.2)
// and (4.01, 173.0).
const char *const kPoints = "10.00: -171.2 mV; 7.00: 1.2 mV; 4.01: 173.0 mV";
// The report keeps 20 mm each side; a point of slack for the fonts' side bearings.
constexpr double kRightMarginPt = 20 / 25.4 * 72 - 1;

// exitCode stays -1 until a run fills it in. Output and error are kept apart so a check can look
// at either.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// The tool as a script on a headless machine starts it: no display, no platform chosen.
Run cli(const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These three variables removed leave the tool with no display to reach and no platform plugin
    // named, as on a headless server.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    p.setProcessEnvironment(env);
    // Every call runs the report subcommand; the arguments given follow it.
    p.start(QStringLiteral(MULTIPROBE_CLI), QStringList{QStringLiteral("report")} + args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A data directory whose store holds the rows given.
bool makeStore(const QString &dir, const QVector<CalibrationRecord> &rows)
{
    // Rows are appended in the order given, so their ids follow that order. ok stops further
    // appends after the first failure.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        // The store file is shuju.dat in the data directory; the tool is pointed at that directory
        // with --data-dir.
        db.setDatabaseName(QDir(dir).filePath(QStringLiteral("shuju.dat")));
        ok = db.open();
        for (const CalibrationRecord &r : rows)
            ok = ok && appendCalibration(r, nullptr, db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The failure message when the Chinese translation file was not built.
const char kNoTranslation[] = "resources/lang_zh.qm was not built (lrelease, Debian package qttools5-dev-tools)";

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // The build makes it with lrelease; a test that needs it fails without it.
    QString builtTranslation() const
    {
        // Two directories up from the test binary, then resources/lang_zh.qm. cleanPath resolves
        // the "..".
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../resources/lang_zh.qm"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Local times are checked in a zone without summer time, eight hours ahead.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }

    // The three points of a pH evaluation: for each buffer the newest row
    // recorded before it for the same probe; where there is none, the point
    // the evaluation was fitted to.
    void phPoints_data()
    {
        QTest::addColumn<QVector<CalibrationRecord>>("rows");
        QTest::addColumn<QVector<QStringList>>("table");
        // An em dash: the cell shown when a value was not recorded.
        const QString na = QStringLiteral("\u2014");
        // For the 10.00 buffer there are two rows before the evaluation, -160.0 at 08:00 and
        // -171.2 at 08:05; the newer one is shown. The row at 08:20 comes after the evaluation and
        // is ignored, and so is probe 2's 6.86. The failed acid row is still the newest before the
        // evaluation, so its result is shown as recorded.
        QTest::newRow("newest before it, same probe")
            << history({phPoint("2026-12-01T08:00:00Z", "alkaline 10.00", "-160.0", "Calibration failed"),
                        phPoint("2026-12-01T08:05:00Z", "alkaline 10.00", "-171.2", "Successfully calibrated"),
                        phPoint("2026-12-01T08:07:00Z", "neutral 7.00", "1.2", "Successfully calibrated"),
                        phPoint("2026-12-01T08:08:00Z", "neutral 6.86", "9.9", "Successfully calibrated", 2),
                        phPoint("2026-12-01T08:09:00Z", "acid 4.01", "173.0", "No answer from the probe"),
                        evaluation("2026-12-01T08:10:00Z", kPoints),
                        phPoint("2026-12-01T08:20:00Z", "alkaline 10.00", "-150.0", "Successfully calibrated")})
            << QVector<QStringList>{{"10.00", "-171.2", "25.0", "Successfully calibrated"},
                                    {"7.00", "1.2", "25.0", "Successfully calibrated"},
                                    {"4.01", "173.0", "25.0", "No answer from the probe"}};
        // The only 7.00 row is from probe 2. The mV comes from the evaluation's points (1.2), with
        // no temperature and "not recorded".
        QTest::newRow("a buffer not calibrated, another probe's ignored")
            << history({phPoint("2026-12-01T08:05:00Z", "alkaline 10.00", "-171.2", "Successfully calibrated"),
                        phPoint("2026-12-01T08:07:00Z", "neutral 7.00", "5.0", "Successfully calibrated", 2),
                        phPoint("2026-12-01T08:09:00Z", "acid 4.01", "173.0", "Successfully calibrated"),
                        evaluation("2026-12-01T08:10:00Z", kPoints)})
            << QVector<QStringList>{{"10.00", "-171.2", "25.0", "Successfully calibrated"},
                                    {"7.00", "1.2", na, "not recorded"},
                                    {"4.01", "173.0", "25.0", "Successfully calibrated"}};
        // No point rows at all: each buffer, 6.86 included, and its mV come from the points string
        // alone.
        QTest::newRow("the evaluation alone")
            << history({evaluation("2026-12-01T08:10:00Z", "10.00: -177.0 mV; 6.86: 0.0 mV; 4.01: 177.0 mV")})
            << QVector<QStringList>{{"10.00", "-177.0", na, "not recorded"},
                                    {"6.86", "0.0", na, "not recorded"},
                                    {"4.01", "177.0", na, "not recorded"}};
    }
    void phPoints()
    {
        QFETCH(QVector<CalibrationRecord>, rows);
        QFETCH(QVector<QStringList>, table);
        // With no sensor given, the default is the pH evaluation, which is the row these three
        // points belong to.
        const int chosen = defaultReportRecord(rows);
        QVERIFY(chosen >= 0);
        const CalibrationReport r = buildReport(rows, rows.at(chosen));
        QCOMPARE(r.tableHeader, QStringList({"Buffer (pH)", "mV", "Temperature (°C)", "Result"}));
        QCOMPARE(r.tableRows, table);
    }

    // The evaluation's own figures, and the fit drawn from its points, its
    // slope and its zero point (mV at pH 7).
    void phFiguresAndPlot()
    {
        const QVector<CalibrationRecord> h = history({evaluation("2026-12-12T10:48:16Z", kPoints)});
        const CalibrationReport r = buildReport(h, h.first());
        QCOMPARE(r.title, QString("Calibration report"));
        // The figures come straight from the evaluation's own fields, each with its unit added.
        QCOMPARE(r.figures, QVector<ReportLine>({{"Calibration temperature", "25.0 °C"},
                                                 {"Slope", "-57.5 mV/pH"},
                                                 {"Zero point (pH 7.00)", "1.5 mV"},
                                                 {"Percentage of the theoretical slope", "97.2033 %"},
                                                 {"Rating", "The performance of sensor is good!"}}));
        QCOMPARE(r.plot.points, QVector<QPointF>({{10.0, -171.2}, {7.0, 1.2}, {4.01, 173.0}}));
        QVERIFY(r.plot.hasLine);
        // The zero point is the fitted mV at pH 7, so slope*7 + intercept is 1.5. With slope -57.5
        // the intercept is 1.5 + 402.5 = 404.
        QCOMPARE(r.plot.slope * 7 + r.plot.intercept, 1.5);
        QCOMPARE(r.plot.slope, -57.5);
        QCOMPARE(QStringList({r.plot.xTitle, r.plot.yTitle}), QStringList({"pH", "mV"}));
        // The usual axes for a pH electrode: pH 0 to 14, and -600 to 600 mV.
        QCOMPARE(QVector<double>({r.plot.xMin, r.plot.xMax, r.plot.yMin, r.plot.yMax}),
                 QVector<double>({0, 14, -600, 600}));
        QCOMPARE(r.signatures, QStringList({"Calibrated by", "Date", "Reviewed by", "Date"}));

        // A point beyond the usual axis widens it to the next step.
        const QVector<CalibrationRecord> far =
            history({evaluation("2026-12-12T10:48:16Z", "10.00: -650.5 mV; 7.00: 0.0 mV; 4.01: 610.0 mV")});
        const CalibrationReport wide = buildReport(far, far.first());
        // -650.5 and 610.0 both pass ±600, so both ends widen to ±800.
        QCOMPARE(QVector<double>({wide.plot.yMin, wide.plot.yMax}), QVector<double>({-800, 800}));
    }

    // The heading lines: the program, the calibration's time both ways, the
    // probe and the sensor; the file name offered carries the local time.
    void factsAndFileName()
    {
        // A dissolved oxygen row at address 10, built with an empty history.
        CalibrationRecord r = row("2026-12-12T10:48:16Z", RecordSensor::DissolvedOxygen, "zero", "0.02");
        r.address = 10;
        const CalibrationReport report = buildReport({}, r);
        QCOMPARE(report.facts, QVector<ReportLine>({{"Program", "multiprobe " MULTIPROBE_VERSION},
                                                    {"Date and time (local)", "2026-12-12 18:48:16 (UTC+08:00)"},
                                                    {"Date and time (UTC)", "2026-12-12 10:48:16"},
                                                    {"Probe address", "10"},
                                                    {"Sensor", "Dissolved oxygen"}}));
        // The file name holds the local date and time with no separators, 184816 here for
        // 10:48:16Z under UTC+8.
        QCOMPARE(reportFileName(r), QString("calibration-report-20261212-184816.pdf"));
        r.address = 0;
        // Address 0 is shown as unknown; facts index 3 is the probe address.
        QCOMPARE(buildReport({}, r).facts.at(3).value, QString("unknown"));
    }

    // Any other row is reported with its session: the neighbouring rows of
    // the same sensor and probe, each within an hour of the next.
    void sessionRows_data()
    {
        QTest::addColumn<QVector<CalibrationRecord>>("rows");
        QTest::addColumn<qint64>("selected"); // its id; 0 for a record the store does not hold
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("note");
        // Short name for the suspended solids sensor used in several rows below.
        const char *ss = RecordSensor::SuspendedSolids;
        // The ORP row before and the turbidity row after belong to other sensors. Id 4 is point 2,
        // index 2 after the electronic zero and point 1.
        QTest::newRow("five points and their zero")
            << history({row("2026-12-01T08:50:00Z", RecordSensor::Orp, "standard solution"),
                        row("2026-12-01T09:00:00Z", ss, "electronic zero"), row("2026-12-01T09:05:00Z", ss, "point 1"),
                        row("2026-12-01T09:10:00Z", ss, "point 2"), row("2026-12-01T09:15:00Z", ss, "point 3"),
                        row("2026-12-01T09:20:00Z", ss, "point 4"), row("2026-12-01T09:25:00Z", ss, "point 5"),
                        row("2026-12-01T09:30:00Z", RecordSensor::Turbidity, "electronic zero")})
            << qint64(4) << QStringList{"electronic zero", "point 1", "point 2", "point 3", "point 4", "point 5"} << 2
            << QString();
        // The ORP row between them ends the session, so the selected slope row stands alone.
        QTest::newRow("another sensor between")
            << history({row("2026-12-01T09:00:00Z", RecordSensor::DissolvedOxygen, "zero"),
                        row("2026-12-01T09:05:00Z", RecordSensor::Orp, "standard solution"),
                        row("2026-12-01T09:10:00Z", RecordSensor::DissolvedOxygen, "slope")})
            << qint64(3) << QStringList{"slope"} << 0 << QString();
        // The two rows are 1 h 1 s apart, just over the hour, so each is a session of its own.
        QTest::newRow("more than an hour apart")
            << history({row("2026-12-01T08:00:00Z", RecordSensor::Orp, "standard solution", "250"),
                        row("2026-12-01T09:00:01Z", RecordSensor::Orp, "standard solution", "251")})
            << qint64(2) << QStringList{"standard solution"} << 0 << QString();
        // The same sensor at addresses 2 and 1 counts as two probes, so only the selected probe's
        // row is shown.
        QTest::newRow("another probe")
            << history({row("2026-12-01T09:00:00Z", RecordSensor::Orp, "standard solution", "", "", 2),
                        row("2026-12-01T09:01:00Z", RecordSensor::Orp, "standard solution", "", "", 1)})
            << qint64(2) << QStringList{"standard solution"} << 0 << QString();
        // The acid row comes before the evaluation and is left out. Id 4 is neutral 7.00, row 1
        // after alkaline 10.00.
        QTest::newRow("a pH evaluation ends the points")
            << history({phPoint("2026-12-01T09:00:00Z", "acid 4.01", "170", "Successfully calibrated"),
                        evaluation("2026-12-01T09:01:00Z", kPoints),
                        phPoint("2026-12-01T09:02:00Z", "alkaline 10.00", "-170", "Successfully calibrated"),
                        phPoint("2026-12-01T09:03:00Z", "neutral 7.00", "0", "Successfully calibrated")})
            << qint64(4) << QStringList{"alkaline 10.00", "neutral 7.00"} << 1 << QString();

        QVector<CalibrationRecord> many;
        QStringList oldest12;
        // Twenty suspended solids rows one minute apart, 09:00 to 09:19 UTC, named point 1 to
        // point 20.
        for (int i = 0; i < 20; ++i) {
            const QString point = QStringLiteral("point %1").arg(i + 1);
            many << row("2026-12-01T09:00:00Z", ss, "");
            many.last().time = QDateTime(QDate(2026, 12, 1), QTime(9, i), Qt::UTC).toString(Qt::ISODate);
            many.last().point = point;
            if (i < 12)
                oldest12 << point;
        }
        // Id 5 is point 5. The table keeps 12 rows, here the oldest 12 with point 5 at index 4,
        // and the note counts the 20 - 12 = 8 left out.
        QTest::newRow("at most 12 rows around the one asked for")
            << history(many) << qint64(5) << oldest12 << 4
            << QString("8 more row(s) of this session are in the calibration history.");
        // Id 0 picks the turbidity record built in sessionRows at 09:10. It joins the stored 09:00
        // row as the newest and sits at index 1.
        QTest::newRow("a record the store does not hold is the newest")
            << history({row("2026-12-01T09:00:00Z", RecordSensor::Turbidity, "electronic zero")}) << qint64(0)
            << QStringList{"electronic zero", "standard solution"} << 1 << QString();
    }
    void sessionRows()
    {
        QFETCH(QVector<CalibrationRecord>, rows);
        QFETCH(qint64, selected);
        QFETCH(QStringList, points);
        QFETCH(int, selectedRow);
        QFETCH(QString, note);
        const CalibrationRecord chosen =
            selected ? byId(rows, selected)
                     : row("2026-12-01T09:10:00Z", RecordSensor::Turbidity, "standard solution", "400.0");
        const CalibrationReport r = buildReport(rows, chosen);
        QCOMPARE(r.tableHeader,
                 QStringList({"Time", "Point", "Entered", "Register written", "Register read back", "Result"}));
        QCOMPARE(column(r, 1), points);
        QCOMPARE(r.selectedRow, selectedRow);
        QCOMPARE(r.tableNote, note);
        // Only a pH evaluation gets figures and a plot; a session table has neither.
        QVERIFY(r.figures.isEmpty());
        QVERIFY(r.plot.points.isEmpty());
    }

    // 09:00Z shows as 17:00:00 local. Turbidity's entered value gains its NTU unit, and the older
    // wording of a success is shown in the current wording.
    void rowFields()
    {
        CalibrationRecord r = row("2026-12-01T09:00:00Z", RecordSensor::Turbidity, "standard solution", "400.0", "");
        r.written = QStringLiteral("4000");
        r.readBack = QStringLiteral("1");
        r.result = QStringLiteral("Calibrate successfully"); // as older records wrote it
        QCOMPARE(buildReport({}, r).tableRows, QVector<QStringList>({{"17:00:00", "standard solution", "400.0 NTU", "4000",
                                                                      "1", "Successfully calibrated"}}));
        r.written.clear();
        r.readBack.clear();
        // Columns 3 and 4 are the written and read-back registers; empty ones show the em dash.
        QCOMPARE(buildReport({}, r).tableRows.first().mid(3, 2), QStringList({"\u2014", "\u2014"}));
    }

    void defaultRecord()
    {
        const QVector<CalibrationRecord> h =
            history({evaluation("2026-12-01T08:00:00Z", kPoints),
                     row("2026-12-01T08:30:00Z", RecordSensor::Orp, "standard solution"),
                     phPoint("2026-12-01T09:00:00Z", "acid 4.01", "170", "Successfully calibrated"),
                     row("2026-12-01T09:30:00Z", RecordSensor::Orp, "standard solution")});
        // Ids here are evaluation 1, ORP 2, pH point 3, ORP 4. The default is the evaluation, even
        // though newer rows exist.
        QCOMPARE(h.at(defaultReportRecord(h)).id, qint64(1));
        // With a sensor named, the newest row of that sensor, id 4.
        QCOMPARE(h.at(defaultReportRecord(h, RecordSensor::Orp)).id, qint64(4));
        // No row of that sensor, or no rows at all, gives -1.
        QCOMPARE(defaultReportRecord(h, RecordSensor::Turbidity), -1);
        QCOMPARE(defaultReportRecord({}), -1);
    }

    // In Chinese the report's own words, the sensor and point names and the
    // results the pages wrote in English all show in Chinese.
    void chineseWhenTheProgramIsInChinese()
    {
        QTranslator zh;
        QVERIFY2(zh.load(builtTranslation()), kNoTranslation);
        // The translator is installed only while the reports are built and removed before the
        // comparisons, so later tests run in English.
        QCoreApplication::installTranslator(&zh);
        const QVector<CalibrationRecord> h =
            history({row("2026-12-01T09:00:00Z", RecordSensor::DissolvedOxygen, "zero", "0.02")});
        const CalibrationReport r = buildReport(h, h.first());
        const QVector<CalibrationRecord> ph = history({evaluation("2026-12-01T08:00:00Z", kPoints)});
        const QString rating = buildReport(ph, ph.first()).figures.last().value;
        QCoreApplication::removeTranslator(&zh);
        QCOMPARE(r.facts.last().value, QString("溶解氧"));
        QCOMPARE(r.tableRows.first().value(1), QString("零点"));
        QCOMPARE(r.tableRows.first().value(5), QString("标定成功"));
        QCOMPARE(rating, QString("传感器性能良好！"));
    }

    // One A4 page with everything on it, in English and in Chinese alike.
    void pdfHoldsOnePage_data()
    {
        QTest::addColumn<QVector<CalibrationRecord>>("rows");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("texts");
        const QVector<CalibrationRecord> ph =
            history({phPoint("2026-12-01T08:05:00Z", "alkaline 10.00", "-171.2", "Successfully calibrated"),
                     evaluation("2026-12-01T08:10:00Z", kPoints)});
        // Fourteen rows of one session with a long entered value, forcing wrapped cells. With at
        // most 12 rows shown, the note says 2 more.
        QVector<CalibrationRecord> many;
        for (int i = 0; i < 14; ++i) {
            many << row("2026-12-01T09:00:00Z", RecordSensor::SuspendedSolids, "point 1",
                        "a long entered value that has to wrap inside its narrow column of the table",
                        "Successfully calibrated");
            many.last().time = QDateTime(QDate(2026, 12, 1), QTime(9, i), Qt::UTC).toString(Qt::ISODate);
        }
        // Only the 10.00 point has its own row; the other buffers show "not recorded". 08:10Z
        // appears as 16:10:00 local.
        QTest::newRow("pH evaluation") << ph << false
                                       << QStringList{"Calibration report",
                                                      "multiprobe " MULTIPROBE_VERSION,
                                                      "2026-12-01 16:10:00 (UTC+08:00)",
                                                      "10.00",
                                                      "-171.2",
                                                      "not recorded",
                                                      "-57.5 mV/pH",
                                                      "97.2033 %",
                                                      "The performance of sensor is good!",
                                                      "pH",
                                                      "mV",
                                                      "Calibrated by",
                                                      "Reviewed by"};
        QTest::newRow("a long session") << history(many) << false
                                        << QStringList{"Suspended solids", "2 more row(s)", "Calibrated by"};
        QTest::newRow("pH evaluation in Chinese") << ph << true << QStringList{"传感器性能良好！", "结果", "pH"};
    }
    void pdfHoldsOnePage()
    {
        QFETCH(QVector<CalibrationRecord>, rows);
        QFETCH(bool, chinese);
        QFETCH(QStringList, texts);
        QTranslator zh;
        if (chinese) {
            QVERIFY2(zh.load(builtTranslation()), kNoTranslation);
            QCoreApplication::installTranslator(&zh);
        }
        const CalibrationReport report = buildReport(rows, rows.first());
        // Only building the report needs the translator; the PDF is drawn from the strings the
        // report already holds.
        if (chinese)
            QCoreApplication::removeTranslator(&zh);
        // Each data row writes its own file, named after its tag.
        const QString path = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QString error;
        QVERIFY2(writeReportPdf(report, path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Every PDF file starts with these five bytes.
        QVERIFY(file.read(5) == "%PDF-");

        REQUIRE_PDFTOTEXT();
        const QString text = pdfText(path);
        // pdftotext ends each page with a form feed, so exactly one means one page.
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
        for (const QString &t : texts)
            QVERIFY2(text.contains(t), qPrintable(QStringLiteral("%1 not in:\n%2").arg(t, text)));
        // kRightMarginPt is 20 / 25.4 * 72 - 1, about 55.7 pt. No word may lie past that margin.
        const QStringList past = pdfWordsPast(path, kRightMarginPt);
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char(' '))));
    }

    void unwritablePlaceSaysWhy()
    {
        const QVector<CalibrationRecord> h = history({evaluation("2026-12-01T08:10:00Z", kPoints)});
        QString error;
        QVERIFY(!writeReportPdf(buildReport(h, h.first()), QStringLiteral("/nonexistent-dir/r.pdf"), &error));
        QVERIFY(!error.isEmpty());
        // A failed write leaves no file behind.
        QVERIFY(!QFile::exists(QStringLiteral("/nonexistent-dir/r.pdf")));
    }

    // Who, which probe, with what, against which limits, due when, and the
    // row's chain hash: on the page, in the store's row as it was kept.
    void traceabilityOnThePage()
    {
        CalibrationRecord e = evaluation("2026-12-12T10:48:16Z", kPoints);
        e.operatorName = QStringLiteral("Li Wei");
        e.probeSerial = QStringLiteral("21A0457");
        e.probeName = QStringLiteral("River intake");
        e.port = QStringLiteral("/dev/ttyUSB0");
        e.solutionLot = QStringLiteral("2231");
        e.solutionExpiry = QStringLiteral("2026-11-30");
        e.solutionExpired = QStringLiteral("calibrated anyway");
        e.limits = QStringLiteral("slope 95–105 %, zero point ±30 mV");
        e.verdict = QStringLiteral("within limits");
        e.nextDue = QStringLiteral("2026-12-19");
        // A pH probe's as-found registers are longer than the page is wide.
        e.asFound = QStringLiteral("alkaline -171.2 / -170.8 mV, neutral 3.1 / 2.9 mV, acid 172.4 / 171.9 mV, "
                                   "choices 0x0001 0x0002, temperature 25.0 °C");
        const QString dir = m_dir.filePath(QStringLiteral("traceability"));
        QVERIFY(QDir().mkpath(dir));
        // The single row gets id 1, which is the 1 in "Record row and chain hash 1:".
        QVERIFY(makeStore(dir, {e}));
        const QString out = m_dir.filePath(QStringLiteral("traceability.pdf"));
        // The tool writes the page from the store, run as a headless script would run it.
        const Run r = cli({"--data-dir", dir, "--output", out});
        QCOMPARE(r.exitCode, 0);
        REQUIRE_PDFTOTEXT();
        // simplified() joins lines wrapped on the page, so each phrase matches as one string.
        const QString text = pdfText(out).simplified();
        for (const char *t : {"Calibrated by Li Wei", "SN 21A0457 (River intake)", "/dev/ttyUSB0",
                              "lot 2231, expires 2026-11-30 (calibrated anyway)", "slope 95–105 %, zero point ±30 mV",
                              "within limits", "2026-12-19", "Reviewed by", "Record row and chain hash 1:",
                              "alkaline -171.2 / -170.8 mV", "temperature 25.0 °C"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), qPrintable(QStringLiteral("%1 not in:\n%2").arg(t, text)));
        // The as-found registers and the chain hash wrap inside the margin.
        const QStringList past = pdfWordsPast(out, kRightMarginPt);
        QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char(' '))));
    }

    // A damaged or crafted store: the absurd point is named, not plotted, and
    // the axes stay those of a pH electrode; the page is written.
    void absurdValuesAreNamedNotDrawn()
    {
        // The 7.00 point is absurd at ten million mV, and slope and zero point are near the top of
        // the double range.
        CalibrationRecord e = evaluation("2026-12-01T08:10:00Z", "10.00: -171.2 mV; 7.00: 10000000 mV; 4.01: 173.0 mV");
        e.slope = QStringLiteral("1e308");
        e.zeroPoint = QStringLiteral("1e308");
        const QVector<CalibrationRecord> h = history({e});
        const CalibrationReport report = buildReport(h, h.first());
        // The absurd point is dropped from the plot, the line is not drawn, and the axes stay
        // within ±2000 mV.
        QCOMPARE(report.plot.points.size(), 2);
        QVERIFY(report.plot.yMax <= 2000 && report.plot.yMin >= -2000);
        QVERIFY(!report.plot.hasLine);
        // The note names the dropped value as printed, 1e+07 mV.
        QVERIFY2(report.tableNote.contains("1e+07 mV"), qPrintable(report.tableNote));
        QString error;
        QVERIFY2(writeReportPdf(report, m_dir.filePath(QStringLiteral("absurd.pdf")), &error), qPrintable(error));
    }

    void commandLine_data()
    {
        // The store name is also the data directory's name under m_dir, so each kind of store is
        // made once and shared by the rows that name it.
        QTest::addColumn<QString>("store"); // "full", "no evaluation" or "none"
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // in the output or the error
        QTest::addColumn<QString>("text");    // in the PDF, when one is written and can be read
        const QString out = m_dir.filePath(QStringLiteral("cli.pdf"));
        QTest::newRow("newest pH evaluation")
            << "full" << QStringList{"--output", out} << 0 << "calibration report written to " + out << "-57.5 mV/pH";
        QTest::newRow("a sensor by name") << "full" << QStringList{"--sensor", "suspended solids", "--output", out} << 0
                                          << "calibration report written to "
                                          << "point 2";
        QTest::newRow("in Chinese") << "full" << QStringList{"--lang", "zh", "--output", out} << 0
                                    << "calibration report written to "
                                    << "传感器性能良好！";
        QTest::newRow("no evaluation") << "no evaluation" << QStringList{"--output", out} << 2
                                       << "no pH evaluation recorded in " << QString();
        QTest::newRow("no such sensor's calibration") << "full" << QStringList{"--sensor", "ORP", "--output", out} << 2
                                                      << "no ORP calibration recorded in " << QString();
        QTest::newRow("no store") << "none" << QStringList{"--output", out} << 2 << "no settings store at "
                                  << QString();
        QTest::newRow("unwritable output") << "full" << QStringList{"--output", "/nonexistent-dir/r.pdf"} << 2
                                           << "cannot write the report to /nonexistent-dir/r.pdf: " << QString();
        // Writing to /dev/full fails with no space left, and that error must reach the message.
        QTest::newRow("a full device") << "full" << QStringList{"--output", "/dev/full"} << 2
                                       << "cannot write the report to /dev/full: No space left on device" << QString();
        QTest::newRow("no output") << "full" << QStringList{} << 1 << "report needs --output FILE.pdf" << QString();
        QTest::newRow("unknown option") << "full" << QStringList{"--json", "--output", out} << 1 << "unknown option --json for report"
                                        << QString();
        QTest::newRow("unknown sensor") << "full" << QStringList{"--sensor", "pressure", "--output", out} << 1
                                        << "--sensor takes pH|ORP|DO|turbidity|suspended solids, not \"pressure\""
                                        << QString();
        QTest::newRow("unknown language") << "full" << QStringList{"--lang", "fr", "--output", out} << 1
                                          << "--lang takes en or zh, not \"fr\"" << QString();
    }
    void commandLine()
    {
        QFETCH(QString, store);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QString, text);
        const QString dir = m_dir.filePath(store);
        // Created only on first use; a "none" directory gets no store file at all.
        if (!QDir(dir).exists()) {
            QVERIFY(QDir().mkpath(dir));
            if (store == QLatin1String("full"))
                QVERIFY(makeStore(dir, {evaluation("2026-12-01T08:10:00Z", kPoints),
                                        row("2026-12-01T09:00:00Z", RecordSensor::SuspendedSolids, "point 1"),
                                        row("2026-12-01T09:05:00Z", RecordSensor::SuspendedSolids, "point 2")}));
            else if (store == QLatin1String("no evaluation"))
                QVERIFY(makeStore(
                    dir, {phPoint("2026-12-01T08:05:00Z", "alkaline 10.00", "-171.2", "Successfully calibrated")}));
        }
        // Without the built translation the Chinese text cannot appear, so only the exit code and
        // the message are checked.
        if (text.contains(QStringLiteral("传")) && !QFile::exists(builtTranslation()))
            text.clear();
        // The old PDF is removed so that its existence afterwards proves this run wrote it.
        QFile::remove(m_dir.filePath(QStringLiteral("cli.pdf")));

        const Run r = cli(QStringList{"--data-dir", dir} + args);
        // A device is written to, never replaced by a file renamed over it.
        if (args.contains(QStringLiteral("/dev/full")))
            QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
        QVERIFY2(r.exitCode == exitCode, qPrintable(QStringLiteral("exit %1: %2%3").arg(r.exitCode).arg(r.out, r.err)));
        QVERIFY2((r.out + r.err).contains(message), qPrintable(r.out + r.err));
        // Failed runs end after the message check, and so does a row with no PDF text to look for.
        if (exitCode != 0)
            return;
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("cli.pdf"))));
        if (text.isEmpty())
            return;
        REQUIRE_PDFTOTEXT();
        QVERIFY2(pdfText(m_dir.filePath(QStringLiteral("cli.pdf"))).contains(text), qPrintable(text));
    }
};

// QTEST_MAIN sets up a QApplication, QGuiApplication or QCoreApplication depending on which Qt
// modules the test is built with.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
