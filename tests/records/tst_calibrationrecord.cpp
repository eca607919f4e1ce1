// The calibration record in the settings store: rows kept whole and in order,
// the settings beside them untouched, the CSV a spreadsheet reads back.
#include "calibrationrecord.h"
#include "settingsfixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Every record built here has address 7, which is why the expected CSV lines below start with
// "time,7,". The time is left empty, so appendCalibration fills it in with the current UTC time,
// as the first test checks.
CalibrationRecord record(const char *sensor, const char *point, const char *result)
{
    CalibrationRecord r;
    r.address = 7;
    r.sensor = QLatin1String(sensor);
    r.point = QLatin1String(point);
    r.result = QLatin1String(result);
    return r;
}

// The three one-row settings tables, as the test compares them.
QStringList settingsRows()
{
    // Each row becomes "id=value", so comparing the lists before and after appending shows whether
    // appending left the scooter1, scooter2 and scooter3 tables unchanged.
    QStringList rows;
    // A default-constructed QSqlQuery runs on the default connection. The store that initTestCase
    // opens is on that connection, and so are the record functions called without one.
    QSqlQuery q;
    for (const char *sql : {"SELECT id, mima FROM scooter1", "SELECT id, diandaotds FROM scooter2",
                            "SELECT id, yalishendubi FROM scooter3"}) {
        q.exec(QLatin1String(sql));
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    }
    return rows;
}

} // namespace

class TestCalibrationRecord : public QObject
{
    Q_OBJECT
private:
    // Opened once for the whole run. Each test then works on that same database.
    TempSettingsStore m_store;

    // Dropping the table before each test means every test starts from a store without the record
    // table. So appendCalibration has to create the table on its first write.
    static void clearRecords() { QSqlQuery().exec(QStringLiteral("DROP TABLE IF EXISTS calibrations")); }

private slots:
    void initTestCase() { QVERIFY(m_store.open()); }
    void init() { clearRecords(); }

    // A store from before the record has no table: an empty history, not an error.
    void aStoreWithoutTheTableHasNoRecords()
    {
        bool ok = false;
        QString error;
        QVERIFY(readCalibrations(QString(), &ok, &error).isEmpty());
        QVERIFY2(ok, qPrintable(error));
    }

    // Every field comes back as saved; newest first; the filter keeps one sensor;
    // the settings tables keep their rows.
    void rowsComeBackNewestFirstAndFiltered()
    {
        const QStringList settingsBefore = settingsRows();
        CalibrationRecord full = record(RecordSensor::Ph, "evaluation", "The performance of sensor is good!");
        full.time = QStringLiteral("2026-12-12T10:00:00Z");
        full.entered = QStringLiteral("10.00: -171.2 mV; 7.00: 1.2 mV; 4.01: 173.0 mV");
        full.temperature = QStringLiteral("25.0");
        full.slope = QStringLiteral("-57.5");
        full.zeroPoint = QStringLiteral("1.0");
        full.percentage = QStringLiteral("97.2458");
        QVERIFY(appendCalibration(full));
        CalibrationRecord orp = record(RecordSensor::Orp, "standard solution", "Calibration failed");
        orp.entered = QStringLiteral("256");
        orp.written = QStringLiteral("-20");
        QVERIFY(appendCalibration(orp));
        QVERIFY(appendCalibration(record(RecordSensor::Ph, "acid 4.01", "No answer from the probe")));

        bool ok = false;
        const QVector<CalibrationRecord> all = readCalibrations(QString(), &ok);
        QVERIFY(ok);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.at(0).point, QString("acid 4.01"));
        QCOMPARE(all.at(1).written, QString("-20"));
        // The store assigns the id, so the expected record borrows it. The whole-record comparison
        // then checks every other field exactly as it was saved.
        full.id = all.at(2).id;
        QCOMPARE(all.at(2), full);
        // A time left empty is now, in UTC.
        const QDateTime saved = QDateTime::fromString(all.at(0).time, Qt::ISODate);
        QVERIFY2(saved.isValid() && all.at(0).time.endsWith('Z'), qPrintable(all.at(0).time));
        QVERIFY(qAbs(saved.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // Ids grow with each insertion. Seeing them descend confirms that the list is newest
        // first.
        QVERIFY(all.at(0).id > all.at(1).id && all.at(1).id > all.at(2).id);

        // Only the two pH rows remain. The older "evaluation" row is last, because newest-first
        // order holds inside the filter too.
        const QVector<CalibrationRecord> ph = readCalibrations(QLatin1String(RecordSensor::Ph), &ok);
        QVERIFY(ok);
        QCOMPARE(ph.size(), 2);
        QCOMPARE(ph.at(1).result, QString("The performance of sensor is good!"));
        QCOMPARE(settingsRows(), settingsBefore);
    }

    // A pH point's millivolts show their tenth wherever the record is shown
    // (window, command line, CSV); the store keeps the text as it was saved.
    void pointMillivoltsShowTheirTenth_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole number") << "pH" << "1" << "1.0";
        QTest::newRow("negative whole number") << "pH" << "-177" << "-177.0";
        QTest::newRow("minus zero") << "pH" << "-0" << "0.0";
        QTest::newRow("tenths as they are") << "pH" << "-177.3" << "-177.3";
        QTest::newRow("more decimals as typed") << "pH" << "-177.35" << "-177.35";
        QTest::newRow("evaluation list") << "pH" << "10.00: -171.2 mV; 7.00: 1.2 mV; 4.01: 173.0 mV"
                                         << "10.00: -171.2 mV; 7.00: 1.2 mV; 4.01: 173.0 mV";
        QTest::newRow("nothing entered") << "pH" << "" << "";
        QTest::newRow("ORP standard, whole mV") << "ORP" << "256" << "256";
        QTest::newRow("turbidity") << "turbidity" << "0" << "0";
    }
    void pointMillivoltsShowTheirTenth()
    {
        QFETCH(QString, sensor);
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        // The buffer from qPrintable lasts until the end of this full expression. That is long
        // enough, because record copies it into QString fields.
        CalibrationRecord r = record(qPrintable(sensor), "neutral 7.00", "Successfully calibrated");
        r.time = QStringLiteral("2026-12-12T10:00:00Z");
        r.entered = entered;
        // Index 4 is the "entered" column, the fifth one in the CSV header (time_utc, address,
        // sensor, point, entered).
        QCOMPARE(calibrationFields(r).at(4), shown);
        QVERIFY(calibrationsCsv({r}).contains(',' + shown + ','));
        QVERIFY(appendCalibration(r));
        // The store keeps the raw text: "-0" reads back as "-0" even though it is shown as "0.0",
        // and "1" stays "1", not "1.0".
        QCOMPARE(readCalibrations().value(0).entered, entered);
    }

    // A store that cannot be written or read says why; nothing half-done.
    void aRefusingStoreSaysWhy()
    {
        QSqlDatabase db = QSqlDatabase::database();
        // The default connection is reopened through SQLite's read-only open option. Appending
        // must then fail and pass on the driver's "readonly" message.
        db.close();
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QString error;
        QVERIFY(!appendCalibration(record(RecordSensor::Orp, "standard solution", "x"), &error));
        QVERIFY2(error.contains("readonly"), qPrintable(error));
        // Even with the connection read-only, opening the settings store is still expected to
        // report SettingsSource::File.
        QCOMPARE(openSettingsStore(), SettingsSource::File);

        {
            // The lock on shuju.dat lives only inside this block and is released at the closing
            // brace, before the next test drops the table.
            ExclusiveLock lock(QDir::current().absoluteFilePath(QStringLiteral("shuju.dat")));
            QVERIFY(lock.held());
            // ok starts as true, so the check below proves that readCalibrations sets it to false
            // on failure.
            bool ok = true;
            error.clear();
            readCalibrations(QString(), &ok, &error);
            QVERIFY(!ok);
            QVERIFY2(error.contains("locked"), qPrintable(error));
        }
    }

    void csvQuotesWhatNeedsIt_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("line");
        // Fields with a comma, a double quote or a line break are wrapped in quotes, and inner
        // quotes are doubled. Chinese text goes out unquoted. Each line ends with CRLF.
        QTest::newRow("plain") << "-177.3" << "2026-12-12T10:00:00Z,7,pH,acid 4.01,-177.3,,,,ok,,,\r\n";
        QTest::newRow("comma") << "1,5" << "2026-12-12T10:00:00Z,7,pH,acid 4.01,\"1,5\",,,,ok,,,\r\n";
        QTest::newRow("quote") << "a \"b\"" << "2026-12-12T10:00:00Z,7,pH,acid 4.01,\"a \"\"b\"\"\",,,,ok,,,\r\n";
        QTest::newRow("line break") << "a\nb" << "2026-12-12T10:00:00Z,7,pH,acid 4.01,\"a\nb\",,,,ok,,,\r\n";
        QTest::newRow("chinese") << QString::fromUtf8("标定成功")
                                 << QString::fromUtf8("2026-12-12T10:00:00Z,7,pH,acid 4.01,标定成功,,,,ok,,,\r\n");
    }
    void csvQuotesWhatNeedsIt()
    {
        QFETCH(QString, entered);
        QFETCH(QString, line);
        // The columns added since come after these, empty for a row that has none of them.
        line.chop(2);
        line += QString(17, QLatin1Char(',')) + QStringLiteral("\r\n");
        CalibrationRecord r = record(RecordSensor::Ph, "acid 4.01", "ok");
        r.time = QStringLiteral("2026-12-12T10:00:00Z");
        r.entered = entered;
        const QString csv = calibrationsCsv({r});
        QCOMPARE(csv, QStringLiteral("time_utc,address,sensor,point,entered,register_written,register_read_back,"
                                     "temperature_c,result,slope_mv_per_ph,zero_point_mv,percentage,row_id,operator,"
                                     "probe_serial,probe_name,port,solution_lot,solution_expiry,solution_expired,"
                                     "as_found,limits,verdict,check_standard,next_due,corrects_row,"
                                     "correction_reason,corrected_by_row,chain_hash\r\n")
                          + line);
    }

    // The file is written whole, as UTF-8 with a byte-order mark; a place that
    // cannot take it gives the reason.
    void exportWritesWholeFilesOnly()
    {
        CalibrationRecord r = record(RecordSensor::Turbidity, "electronic zero", "Calibrate successfully");
        r.time = QStringLiteral("2026-12-12T10:00:00Z");
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("out.csv"));
        // An empty string back means the file was written.
        QCOMPARE(writeCalibrationsCsv({r}, path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is the three UTF-8 byte-order-mark bytes followed by exactly the text
        // calibrationsCsv returns, encoded as UTF-8.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + calibrationsCsv({r}).toUtf8());
        file.close();

        // A missing directory must return a non-empty reason and leave no file behind.
        const QString error = writeCalibrationsCsv({r}, QStringLiteral("/nonexistent-dir/out.csv"));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/nonexistent-dir/out.csv")));
    }
};

// This runs under QCoreApplication, with no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCalibrationRecord)
#include "tst_calibrationrecord.moc"
