// The trend plots' time axis reads in seconds and grows with the run.
#include "timescaledraw.h"

#include <QtTest>

// Checks the trend plots' time axis: how each tick value is labelled, and how the axis range and
// tick step follow the length of a run.
class TestTimeScaleDraw : public QObject
{
    Q_OBJECT
private slots:
    void labels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        // Whole seconds print without decimals and fractions keep theirs: 95.0 becomes "95 s"
        // while 2.5 becomes "2.5 s".
        QTest::newRow("0") << 0.0 << "0 s";
        QTest::newRow("95") << 95.0 << "95 s";
        QTest::newRow("2.5") << 2.5 << "2.5 s";
    }
    void labels()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(TimeScaleDraw().label(value).text(), label);
    }

    // Each row gives the last sample's time and the caller's base tick step, with the minimum,
    // maximum and step the axis must come out with.
    void axisFollowsTheRun_data()
    {
        QTest::addColumn<double>("last");
        QTest::addColumn<double>("baseStep");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::newRow("first minute") << 20.0 << 10.0 << 0.0 << 60.0 << 10.0;
        QTest::newRow("first minute, 5 s ticks") << 60.0 << 5.0 << 0.0 << 60.0 << 5.0;
        QTest::newRow("95 s") << 95.0 << 10.0 << 0.0 << 100.0 << 10.0;
        // At 95 s a 5 s step is not kept: the axis widens it to the same 10 s as the row above.
        QTest::newRow("95 s, 5 s ticks widen") << 95.0 << 5.0 << 0.0 << 100.0 << 10.0;
        QTest::newRow("5 minutes") << 300.0 << 10.0 << 0.0 << 300.0 << 30.0;
        // Past ten minutes the axis no longer starts at 0: for a run at 725 s it must run from 120
        // to 780 in 60 s steps.
        QTest::newRow("past 10 minutes: the last 10") << 725.0 << 10.0 << 120.0 << 780.0 << 60.0;
    }
    void axisFollowsTheRun()
    {
        QFETCH(double, last);
        QFETCH(double, baseStep);
        const RunAxis a = runTimeAxis(last, baseStep);
        QTEST(a.min, "min");
        QTEST(a.max, "max");
        QTEST(a.step, "step");
    }
};

QTEST_MAIN(TestTimeScaleDraw)
#include "tst_timescaledraw.moc"
