// The live recording's file: its columns and rows, a header again when a unit
// changes, every row on disk as soon as it is taken, and a file that cannot
// be written.
#include "livelog.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kT0(QDate(2026, 12, 12), QTime(8, 0, 0, 5), Qt::UTC);

LiveValues values(const QString &condUnit = QString::fromUtf8("\xce\xbcS/cm"), const QString &turbUnit = "NTU")
{
    LiveValues v;
    v.conductivity = "1413.0";
    v.conductivityUnit = condUnit;
    v.tds = "706.50";
    v.tdsUnit = "ppm";
    v.temperature = "25.0";
    v.ph = "7.02";
    v.orp = "248.8";
    v.turbidity = "12.35";
    v.turbidityUnit = turbUnit;
    v.dissolvedOxygen = "8.26";
    v.saturation = "98.7";
    v.partialPressure = "207.4";
    v.depth = "1.25";
    return v;
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestLiveLog : public QObject
{
    Q_OBJECT
private slots:
    void headerNamesTheUnits_data()
    {
        QTest::addColumn<QString>("condUnit");
        QTest::addColumn<QString>("turbUnit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");

        const QString tail = ",temperature_C,ph,orp_mV,%1,dissolved_oxygen_mg_L,saturation_pct,"
                             "oxygen_partial_pressure_mbar,depth_m,status,probe_serial,probe_name";
        QTest::newRow("microsiemens, turbidity") << QString::fromUtf8("\xce\xbcS/cm") << "NTU" << 1
            << "time_utc,probe_address,conductivity_uS_cm,tds_ppm" + tail.arg("turbidity_NTU");
        QTest::newRow("millisiemens, FNU") << "mS/cm" << "FNU" << 1
            << "time_utc,probe_address,conductivity_mS_cm,tds_ppm" + tail.arg("turbidity_FNU");
        QTest::newRow("suspended solids in mg/L") << "mS/cm" << "mg/L" << 2
            << "time_utc,probe_address,conductivity_mS_cm,tds_ppm" + tail.arg("suspended_solids_mg_L");
        // A code the live display does not know leaves its label, and the
        // column, as they were; so does a mode read that failed.
        QTest::newRow("unknown units and mode keep the defaults") << "" << "" << 0
            << "time_utc,probe_address,conductivity_mS_cm,tds_ppm" + tail.arg("turbidity_NTU");
    }
    void headerNamesTheUnits()
    {
        QFETCH(QString, condUnit);
        QFETCH(QString, turbUnit);
        QFETCH(int, mode);
        QFETCH(QString, header);
        LiveUnits u;
        u.follow(values(condUnit, turbUnit), mode);
        QCOMPARE(liveLogHeader(u).join(','), header);
    }

    // Every row on disk as it is taken: the file read while the recording
    // goes on holds the header and each row; a gap is an empty row marked
    // "no answer", never the last values again; a unit change starts a new
    // header.
    void rowsAreOnDiskAsTheyAreTaken()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.csv");
        LiveLog log;
        QString error;
        QVERIFY(log.open(path, LiveLog::Mode::Replace, &error));
        ProbeIdentity probe;
        probe.address = 5;
        log.setProbe(probe);
        QVERIFY(log.appendValues(kT0, values(), 1, &error));
        QCOMPARE(fileLines(path).size(), 2);
        QVERIFY(log.appendGap(kT0.addSecs(2), LiveGap::NoAnswer, &error));
        QVERIFY(log.appendValues(kT0.addSecs(4), values("mS/cm"), 1, &error));
        QVERIFY(log.appendValues(kT0.addSecs(6), values("mS/cm"), 1, &error));

        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines[0].startsWith("time_utc,probe_address,conductivity_uS_cm,"));
        QCOMPARE(lines[1], QString("2026-12-12T08:00:00.005Z,5,1413.0,706.50,25.0,7.02,248.8,12.35,8.26,98.7,207.4,1.25,ok,,"));
        QCOMPARE(lines[2], QString("2026-12-12T08:00:02.005Z,5,,,,,,,,,,,no answer,,"));
        QVERIFY(lines[3].startsWith("time_utc,probe_address,conductivity_mS_cm,"));
        QVERIFY(lines[4].startsWith("2026-12-12T08:00:04.005Z,5,1413.0,"));
        QVERIFY(lines[5].startsWith("2026-12-12T08:00:06.005Z,"));
        QCOMPARE(log.rows(), 4);
        for (const QString &line : lines)
            QCOMPARE(line.count(','), 14);
    }

    // The serial and name typed for the probe follow status, quoted where
    // they need it; the columns before stay where they were.
    void rowsNameTheProbesSerial()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.csv");
        LiveLog log;
        QVERIFY(log.open(path, LiveLog::Mode::Replace, nullptr));
        ProbeIdentity probe;
        probe.address = 5;
        probe.serial = "21A0457";
        probe.name = "Tank 3, inlet";
        log.setProbe(probe);
        QVERIFY(log.appendValues(kT0, values(), 1, nullptr));
        QVERIFY(log.appendGap(kT0.addSecs(2), LiveGap::BusScan, nullptr));
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith(",depth_m,status,probe_serial,probe_name"));
        QCOMPARE(lines[1], QString("2026-12-12T08:00:00.005Z,5,1413.0,706.50,25.0,7.02,248.8,12.35,8.26,98.7,207.4,1.25,"
                                   "ok,21A0457,\"Tank 3, inlet\""));
        QCOMPARE(lines[2], QString("2026-12-12T08:00:02.005Z,5,,,,,,,,,,,bus scan,21A0457,\"Tank 3, inlet\""));
    }

    // Appending to a file keeps what it holds: no second header when the
    // units are the same, and a row cut short by a crash is ended first.
    void appendingContinuesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.csv");
        LiveLog first;
        QVERIFY(first.open(path, LiveLog::Mode::Replace, nullptr));
        QVERIFY(first.appendValues(kT0, values(), 1, nullptr));
        first.close();
        {
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::Append));
            cut.write("2026-12-12T08:00:01.000Z,14");
        }
        LiveLog second;
        QVERIFY(second.open(path, LiveLog::Mode::Append, nullptr));
        QVERIFY(second.appendValues(kT0.addSecs(2), values(), 1, nullptr));
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[2], QString("2026-12-12T08:00:01.000Z,14"));
        QVERIFY(lines[3].startsWith("2026-12-12T08:00:02.005Z,,1413.0,"));
    }

    // A file recorded before rows named their probe keeps its header and rows;
    // a new header row marks where the probe column begins.
    void olderFileGetsANewHeaderRow()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.csv");
        const QByteArray old = "time_utc,conductivity_mS_cm,tds_ppm,temperature_C,ph,orp_mV,turbidity_NTU,"
                               "dissolved_oxygen_mg_L,saturation_pct,oxygen_partial_pressure_mbar,depth_m,status\r\n"
                               "2026-12-12T07:00:00.000Z,12.40,6200,25.1,9.94,216.3,123.431,8.50,102.9,218.5,2.60,ok\r\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        LiveLog log;
        QVERIFY(log.open(path, LiveLog::Mode::Append, nullptr));
        ProbeIdentity probe;
        probe.address = 12;
        log.setProbe(probe);
        QVERIFY(log.appendValues(kT0, values("mS/cm"), 1, nullptr));
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 4);
        QCOMPARE((lines.mid(0, 2).join("\r\n") + "\r\n").toUtf8(), old);
        QVERIFY(lines[2].startsWith("time_utc,probe_address,conductivity_mS_cm,"));
        QVERIFY(lines[3].startsWith("2026-12-12T08:00:00.005Z,12,1413.0,"));
    }

    // A file that cannot be made or written stops the recording with the
    // file's name and the reason.
    void unwritableFileSaysWhich()
    {
        LiveLog log;
        QString error;
        QVERIFY(!log.open("/nonexistent-folder/live.csv", LiveLog::Mode::Replace, &error));
        QVERIFY2(error.startsWith("/nonexistent-folder/live.csv: "), qPrintable(error));

        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QVERIFY(log.open("/dev/full", LiveLog::Mode::Replace, &error));
        QVERIFY(!log.appendValues(kT0, values(), 1, &error));
        QVERIFY2(error.startsWith("/dev/full: "), qPrintable(error));
        QVERIFY(!log.isOpen());
        QCOMPARE(log.rows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLiveLog)
#include "tst_livelog.moc"
