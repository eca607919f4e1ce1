// Whether a run's readings have settled: the last three within 1.2 mV.
#include "stabilityrules.h"

#include <QtTest>

class TestStabilityRules : public QObject
{
    Q_OBJECT
private slots:
    void stable_data();
    void stable();
};

void TestStabilityRules::stable_data()
{
    QTest::addColumn<QVector<double>>("readings");
    QTest::addColumn<bool>("stable");

    QTest::newRow("no reading") << QVector<double>{} << false;
    QTest::newRow("one reading") << QVector<double>{180.7} << false;
    QTest::newRow("two equal readings") << QVector<double>{180.7, 180.7} << false;
    QTest::newRow("three equal readings") << QVector<double>{180.7, 180.7, 180.7} << true;
    QTest::newRow("span of exactly 1.2 mV") << QVector<double>{180.7, 179.5, 180.0} << true;
    QTest::newRow("span of 1.2 mV below zero") << QVector<double>{-0.6, 0.6, 0.0} << true;
    QTest::newRow("span of 1.3 mV") << QVector<double>{180.7, 180.0, 179.4} << false;
    QTest::newRow("span of 1.21 mV") << QVector<double>{-12.00, -13.21, -12.5} << false;
    QTest::newRow("middle reading out") << QVector<double>{250.0, 252.0, 250.0} << false;
    QTest::newRow("drift earlier in the run is forgotten") << QVector<double>{150.0, 170.0, 180.2, 180.7, 181.0}
                                                           << true;
    QTest::newRow("a jump in the last reading") << QVector<double>{180.7, 180.7, 180.7, 180.7, 183.0} << false;
}

void TestStabilityRules::stable()
{
    QFETCH(QVector<double>, readings);
    QFETCH(bool, stable);
    QCOMPARE(readingIsStable(readings), stable);
}

QTEST_APPLESS_MAIN(TestStabilityRules)
#include "tst_stabilityrules.moc"
