// What each calibration puts in the record: the probe's address as the link
// keeps it, the names of its points, and the figures of the pH evaluation.
#include "phrules.h"
#include "recordrules.h"
#include "docalrules.h"

#include <QtTest>

class TestRecordRules : public QObject
{
    Q_OBJECT
private slots:
    // The slave address is read as hex and kept only in 1..247 (0x01..0xF7). 0xF8 and above, 00,
    // empty text and non-hex text all record 0.
    void address_data()
    {
        QTest::addColumn<QString>("slaveAddress");
        QTest::addColumn<int>("recorded");
        QTest::newRow("01") << "01" << 1;
        QTest::newRow("0A is ten") << "0A" << 10;
        QTest::newRow("f7 is the last") << "f7" << 247;
        QTest::newRow("F8 is no address") << "F8" << 0;
        QTest::newRow("00 is broadcast") << "00" << 0;
        QTest::newRow("none read yet") << "" << 0;
        QTest::newRow("not hex") << "zz" << 0;
    }
    void address()
    {
        QFETCH(QString, slaveAddress);
        QFETCH(int, recorded);
        const CalibrationRecord r = calibrationRecord(slaveAddress, RecordSensor::Orp, "standard solution");
        QCOMPARE(r.address, recorded);
        QCOMPARE(r.sensor, QString("ORP"));
        QCOMPARE(r.point, QString("standard solution"));
    }

    // pH buffers show two decimals, and DO point 0 matches no point, so its name is empty. SS
    // indices count from 0, so index 4 is "point 5". The temperature is rounded to one decimal:
    // 19.96 becomes 20.0.
    void pointNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("alkaline") << phPointName(PhPoint::Alkaline, 10.0) << "alkaline 10.00";
        QTest::newRow("neutral 6.86") << phPointName(PhPoint::Neutral, 6.86) << "neutral 6.86";
        QTest::newRow("acid") << phPointName(PhPoint::Acid, 4.01) << "acid 4.01";
        QTest::newRow("DO zero") << doPointName(DoCalPoint::Zero) << "zero";
        QTest::newRow("DO slope") << doPointName(DoCalPoint::Slope) << "slope";
        QTest::newRow("DO concentration") << doPointName(DoCalPoint::Concentration) << "known concentration";
        QTest::newRow("DO none") << doPointName(0) << "";
        QTest::newRow("SS first") << ssPointName(0) << "point 1";
        QTest::newRow("SS fifth") << ssPointName(4) << "point 5";
        QTest::newRow("temperature") << recordedTemperature(25) << "25.0";
        QTest::newRow("temperature rounds") << recordedTemperature(19.96) << "20.0";
    }
    void pointNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // An ideal electrode at 25 degrees: slope -59.2 mV/pH through 0 mV at pH 7.
    void evaluation()
    {
        // The fit through these points has slope -355/6 = -59.17, shown as -59.2. Against the
        // theoretical 59.155 at 25 degrees that is about 100.02 percent, hence the 0.1 tolerance
        // instead of an exact string.
        const QVector<QPointF> points{{10.0, -177.5}, {7.0, 0.0}, {4.0, 177.5}};
        const CalibrationRecord r = phEvaluationRecord("01", points, 25.0);
        QCOMPARE(r.sensor, QString("pH"));
        QCOMPARE(r.point, QString("evaluation"));
        QCOMPARE(r.entered, QString("10.00: -177.5 mV; 7.00: 0.0 mV; 4.00: 177.5 mV"));
        QCOMPARE(r.slope, QString("-59.2"));
        QCOMPARE(r.zeroPoint, QString("0.0"));
        QCOMPARE(r.temperature, QString("25.0"));
        QVERIFY2(qAbs(r.percentage.toDouble() - 100.0) < 0.1, qPrintable(r.percentage));
        QCOMPARE(r.result, QString("The performance of sensor is good!"));
        // An evaluation record carries neither written nor read-back values.
        QVERIFY(r.written.isEmpty() && r.readBack.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
