// Due dates: the interval per sensor, the wording, and the newest
// calibration per probe and sensor that `due` and the header read.
#include "due.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestDue : public QObject
{
    Q_OBJECT
private slots:
    void dueDatesAndTexts_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QDate>("calibrated");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        // The rows imply these intervals: pH 7 days, DO 30, ORP 30 (across a 29-day February),
        // turbidity and suspended solids 90. One day left reads "1 day", zero reads "today", and
        // the year appears only when the due date falls in an earlier year than today.
        QTest::newRow("pH, fresh") << "pH" << QDate(2026, 12, 1) << QDate(2026, 12, 6) << "pH due in 2 days";
        QTest::newRow("pH, one day") << "pH" << QDate(2026, 12, 1) << QDate(2026, 12, 7) << "pH due in 1 day";
        QTest::newRow("pH, due today") << "pH" << QDate(2026, 12, 1) << QDate(2026, 12, 8) << "pH due today";
        QTest::newRow("pH, overdue") << "pH" << QDate(2026, 12, 1) << QDate(2026, 12, 9)
                                     << "pH overdue since 8 Dec";
        QTest::newRow("DO, 30 days") << "DO" << QDate(2026, 11, 3) << QDate(2026, 12, 12)
                                     << "DO overdue since 3 Dec";
        QTest::newRow("turbidity over the year") << "turbidity" << QDate(2026, 11, 1) << QDate(2027, 2, 10)
                                                 << "turbidity overdue since 30 Jan";
        QTest::newRow("ORP across a leap day") << "ORP" << QDate(2028, 2, 10) << QDate(2028, 3, 10)
                                               << "ORP due in 1 day";
        QTest::newRow("overdue from last year") << "suspended solids" << QDate(2026, 9, 1) << QDate(2027, 1, 5)
                                                << "suspended solids overdue since 30 Nov 2026";
    }
    void dueDatesAndTexts()
    {
        QFETCH(QString, sensor);
        QFETCH(QDate, calibrated);
        QFETCH(QDate, today);
        QFETCH(QString, text);
        // nextDueDate adds forSensor's day count to the calibration date. For pH, calibrating and
        // then checking five days later leaves 7 − 5 = 2 days.
        const QDate due = nextDueDate(calibrated, DueIntervals().forSensor(sensor));
        QVERIFY(due.isValid());
        QCOMPARE(dueText(sensor, due, today), text);
    }

    // The date of an overdue text in the program's language: English month
    // names in English, the Chinese way of writing a date in Chinese, whatever
    // the system's locale.
    void overdueDatesInBothLanguages_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::newRow("English, this year") << false << QDate(2026, 12, 3) << QDate(2026, 12, 12)
                                            << "DO overdue since 3 Dec";
        QTest::newRow("English, last year") << false << QDate(2026, 11, 30) << QDate(2027, 1, 5)
                                            << "DO overdue since 30 Nov 2026";
        QTest::newRow("Chinese, this year") << true << QDate(2026, 12, 3) << QDate(2026, 12, 12)
                                            << QString::fromUtf8("DO 已于 12月3日 逾期");
        QTest::newRow("Chinese, last year") << true << QDate(2026, 11, 30) << QDate(2027, 1, 5)
                                            << QString::fromUtf8("DO 已于 2026年11月30日 逾期");
        QTest::newRow("Chinese, January") << true << QDate(2027, 1, 2) << QDate(2027, 1, 5)
                                          << QString::fromUtf8("DO 已于 1月2日 逾期");
    }
    void overdueDatesInBothLanguages()
    {
        QFETCH(bool, chinese);
        QFETCH(QDate, due);
        QFETCH(QDate, today);
        QFETCH(QString, text);
        // The system's locale plays no part.
        QLocale::setDefault(QLocale(chinese ? QLocale::German : QLocale::Chinese));
        QTranslator zh;
        if (chinese) {
            // The .qm file is looked for two directories above the test binary. The failure
            // message says how to build it.
            const QString qm = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../resources/lang_zh.qm");
            QVERIFY2(zh.load(qm), "resources/lang_zh.qm was not built (lrelease, Debian package qttools5-dev-tools)");
            QCoreApplication::installTranslator(&zh);
        }
        const QString shown = dueText("DO", due, today);
        // The translator and locale are reset before QCOMPARE, because a failing QCOMPARE returns
        // early. Removing the translator also has to happen before the stack translator zh is
        // destroyed.
        QCoreApplication::removeTranslator(&zh);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown, text);
    }

    // The line the live page and the history window show: the connected
    // probe's only when its serial is known and the port open, in red when
    // overdue; every probe's, one line each, for when none is connected.
    void dueLineStates_data()
    {
        QTest::addColumn<bool>("portOpen");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("port closed") << false << "21A0457" << QDate(2026, 12, 6) << "" << false;
        QTest::newRow("no serial typed") << true << "" << QDate(2026, 12, 6) << "" << false;
        QTest::newRow("another probe") << true << "9Z" << QDate(2026, 12, 6) << "" << false;
        QTest::newRow("due soon") << true << "21A0457" << QDate(2026, 12, 6)
                                  << QString::fromUtf8("ORP due in 26 days · pH due in 2 days") << false;
        QTest::newRow("overdue") << true << "21A0457" << QDate(2026, 12, 10)
                                 << QString::fromUtf8("ORP due in 22 days · pH overdue since 8 Dec") << true;
    }
    void dueLineStates()
    {
        QFETCH(bool, portOpen);
        QFETCH(QString, serial);
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(bool, overdue);
        // Two rows belong to the key "SN 21A0457" and one to "address 3". The ORP date for address
        // 3 lies before every "today" in the data. The last field is the row id.
        QVector<SensorDue> due{{"SN 21A0457", "ORP", "", "", QDate(2027, 1, 1), 2},
                               {"SN 21A0457", "pH", "", "", QDate(2026, 12, 8), 4},
                               {"address 3", "ORP", "", "", QDate(2026, 11, 30), 1}};
        // Only rows whose key is "SN" plus the typed serial are shown. For "9Z" nothing is shown,
        // and neither is the address 3 row. A closed port or an empty serial gives an empty line.
        const ProbeDueLine line = connectedProbeDue(due, portOpen, serial, 5, today);
        QCOMPARE(line.text, text);
        QCOMPARE(line.overdue, overdue);
        // The red style sheet is applied exactly when the line is overdue.
        QCOMPARE(dueStyleSheet(line.overdue).contains("color: rgb(200, 0, 0)"), overdue);

        // everyProbeDue ignores the port and the serial and builds one "key: " + dueLine per
        // probe. Since address 3 is overdue in every row, the flag is always set.
        const ProbeDueLine every = everyProbeDue(due, today);
        QCOMPARE(every.text.split('\n'),
                 (QStringList{"SN 21A0457: " + dueLine(due, "SN 21A0457", today, nullptr),
                              "address 3: ORP overdue since 30 Nov"}));
        QVERIFY(every.overdue);
    }

    void noIntervalNoDate()
    {
        // An interval of 0 gives an invalid date. A sensor with no interval, such as "record",
        // gets 0.
        QVERIFY(!nextDueDate(QDate(2026, 12, 1), 0).isValid());
        QCOMPARE(DueIntervals().forSensor("record"), 0);
    }

    // The newest row with a due date counts, per probe (serial, else
    // address) and sensor; rows without one (a pH point, a failure) do not.
    void newestPerProbeAndSensor()
    {
        // Only the fields latestDue reads are filled in: id, serial, address, sensor and nextDue.
        auto row = [](qint64 id, const char *serial, int address, const char *sensor, const char *due) {
            CalibrationRecord r;
            r.id = id;
            r.probeSerial = QLatin1String(serial);
            r.address = address;
            r.sensor = QLatin1String(sensor);
            r.nextDue = QLatin1String(due);
            return r;
        };
        // Ids descend, in the newest-first order that readCalibrations returns.
        const QVector<CalibrationRecord> newestFirst{
            row(6, "21A0457", 5, "pH", ""),           // a point: no due date
            row(5, "21A0457", 7, "pH", "2026-12-20"), // same probe at another address
            row(4, "21A0457", 5, "pH", "2026-12-08"),
            row(3, "", 3, "ORP", "2026-12-30"),
            row(2, "21A0457", 5, "ORP", "2027-01-01"),
            row(1, "", 3, "ORP", "2026-11-30"),
        };
        // Three rows are expected. Row 2 is the SN ORP entry. Row 5 is the SN pH entry: the
        // serial, not address 7, decides the probe, so it replaces the older row 4. Row 3 beats
        // row 1 for address 3. Row 6 is skipped because it has no due date.
        const QVector<SensorDue> due = latestDue(newestFirst);
        QCOMPARE(due.size(), 3);
        QCOMPARE(due.at(0).probe, QString("SN 21A0457"));
        QCOMPARE(due.at(0).sensor, QString("ORP"));
        QCOMPARE(due.at(1).sensor, QString("pH"));
        QCOMPARE(due.at(1).row, qint64(5));
        QCOMPARE(due.at(2).probe, QString("address 3"));
        QCOMPARE(due.at(2).due, QDate(2026, 12, 30));

        // The header's line for one probe: its sensors only, red when one is overdue.
        bool overdue = true;
        // Two days before pH is due, ORP has 14 days left. Four days later, ORP has 10 days left
        // and pH has turned overdue.
        QCOMPARE(dueLine(due, dueProbeKey("21A0457", 5), QDate(2026, 12, 18), &overdue),
                 QString::fromUtf8("ORP due in 14 days \u00B7 pH due in 2 days"));
        QVERIFY(!overdue);
        QCOMPARE(dueLine(due, dueProbeKey("21A0457", 5), QDate(2026, 12, 22), &overdue),
                 QString::fromUtf8("ORP due in 10 days \u00B7 pH overdue since 20 Dec"));
        QVERIFY(overdue);
        // overdue was true from the previous call, so getting false back shows that an unknown
        // probe clears it and returns an empty line.
        QCOMPARE(dueLine(due, dueProbeKey("9Z", 5), QDate(2026, 12, 22), &overdue), QString());
        QVERIFY(!overdue);
    }

    // `due` exits 6 while a probe's pH calibration is older than its
    // interval, and 0 once a newer one is recorded.
    void commandExitsSixWhileSomethingIsOverdue()
    {
        QTemporaryDir dir;
        // A separate named connection in a temporary directory leaves the default connection
        // alone. The command reads the same shuju.dat through --data-dir.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "due");
        db.setDatabaseName(dir.filePath("shuju.dat"));
        QVERIFY(db.open());
        const QDate today = QDateTime::currentDateTimeUtc().date();
        CalibrationRecord r;
        r.address = 5;
        r.sensor = "pH";
        r.point = "evaluation";
        r.result = "The performance of sensor is good!";
        r.probeSerial = "21A0457";
        r.verdict = "within limits";
        // A calibration eight days ago with a seven-day interval was due yesterday, so pH is
        // overdue.
        r.time = today.addDays(-8).toString(Qt::ISODate) + "T09:00:00Z";
        r.nextDue = nextDueDate(today.addDays(-8), 7).toString(Qt::ISODate);
        QVERIFY(appendCalibration(r, nullptr, db));

        auto run = [&](const QStringList &extra) {
            QProcess p;
            // MULTIPROBE_CLI is the path to the command-line program, given at build time. Each
            // run waits up to 30 seconds and returns the exit code and stdout.
            p.start(QStringLiteral(MULTIPROBE_CLI), QStringList{"due", "--data-dir", dir.path()} + extra);
            p.waitForFinished(30000);
            return qMakePair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()));
        };
        auto out = run({});
        QCOMPARE(out.first, 6);
        QVERIFY2(out.second.contains("SN 21A0457  pH") && out.second.contains("pH overdue since"), qPrintable(out.second));
        out = run({"--json"});
        QCOMPARE(out.first, 6);
        QVERIFY2(out.second.contains("\"overdue\": true"), qPrintable(out.second));

        // A second row dated today becomes the newest one for this probe and sensor. The overdue
        // row stops counting, so the command exits with 0 and reports 7 days.
        r.time = today.toString(Qt::ISODate) + "T09:00:00Z";
        r.nextDue = nextDueDate(today, 7).toString(Qt::ISODate);
        QVERIFY(appendCalibration(r, nullptr, db));
        out = run({});
        QCOMPARE(out.first, 0);
        QVERIFY2(out.second.contains("pH due in 7 days"), qPrintable(out.second));
        db.close();
    }
};

// This runs without a GUI. The moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_GUILESS_MAIN(TestDue)
#include "tst_due.moc"
