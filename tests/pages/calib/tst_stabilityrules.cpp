// Whether a run's readings have settled: the last three within 1.2 mV.
#include "stabilityrules.h"

#include <QtTest>

// Checks two stability rules against rows of readings. readingIsStable takes a run of millivolt
// readings and judges only the last three, which must span at most 1.2 mV. judgePoint takes
// readings stamped in milliseconds, the current time and a buffer's millivolt window, and returns
// a state and the drift it measured. shortWindow also checks that addTimedReading keeps the one
// reading older than the window, which judgePoint needs to cover the window's start.
class TestStabilityRules : public QObject
{
    Q_OBJECT
private slots:
    void stable_data();
    void stable();
    void pointJudged_data();
    void pointJudged();
    void shortWindow();
};

void TestStabilityRules::stable_data()
{
    QTest::addColumn<QVector<double>>("readings");
    QTest::addColumn<bool>("stable");

    // Fewer than three readings are never stable, even when they are equal.
    QTest::newRow("no reading") << QVector<double>{} << false;
    QTest::newRow("one reading") << QVector<double>{180.7} << false;
    QTest::newRow("two equal readings") << QVector<double>{180.7, 180.7} << false;
    QTest::newRow("three equal readings") << QVector<double>{180.7, 180.7, 180.7} << true;
    // The bound is inclusive: 180.7 minus 179.5 is exactly 1.2 and passes, while the 1.21 span
    // below fails.
    QTest::newRow("span of exactly 1.2 mV") << QVector<double>{180.7, 179.5, 180.0} << true;
    QTest::newRow("span of 1.2 mV below zero") << QVector<double>{-0.6, 0.6, 0.0} << true;
    QTest::newRow("span of 1.3 mV") << QVector<double>{180.7, 180.0, 179.4} << false;
    QTest::newRow("span of 1.21 mV") << QVector<double>{-12.00, -13.21, -12.5} << false;
    // Only the span counts, so a middle reading 2 mV off fails even though both ends agree.
    QTest::newRow("middle reading out") << QVector<double>{250.0, 252.0, 250.0} << false;
    // Only 180.2, 180.7 and 181.0 are judged, a span of 0.8 mV.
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

// Accepting a point by itself: stable over 10 s within 0.5 mV, inside the
// buffer's window (pH 10.00: -227 to -127 mV), or too slow after 3 min.
void TestStabilityRules::pointJudged_data()
{
    QTest::addColumn<QVector<double>>("readings"); // one every 2 s from 0 s
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("drift");
    const auto settled = QVector<double>{-171.2, -171.4, -171.5, -171.6, -171.5, -171.7};
    // The 0 to 10 s window holds all six readings, and -171.2 to -171.7 gives a drift of 0.5 mV,
    // which is still accepted.
    QTest::newRow("stable over 10 s") << settled << qint64(10000) << int(PointState::Stable) << 0.5;
    QTest::newRow("stable, but not 10 s of it yet")
        << QVector<double>{-171.5, -171.6, -171.5} << qint64(4000) << int(PointState::Settling) << 0.1;
    QTest::newRow("drifting 0.6 mV")
        << QVector<double>{-171.0, -171.2, -171.3, -171.4, -171.5, -171.6} << qint64(10000)
        << int(PointState::Settling) << 0.6;
    // At 14 s the window starts at 4 s, so the readings from the third one on are judged, again a
    // drift of 0.5 mV.
    QTest::newRow("earlier drift forgotten")
        << QVector<double>{-150.0, -165.0, -171.2, -171.4, -171.5, -171.6, -171.5, -171.7} << qint64(14000)
        << int(PointState::Stable) << 0.5;
    QTest::newRow("still in the previous buffer (pH 7.00)")
        << QVector<double>{1.2, 1.2, 1.1, 1.2, 1.2, 1.2} << qint64(10000) << int(PointState::NotInBuffer) << 0.1;
    // -127.0 is the window's upper bound and still counts as inside.
    QTest::newRow("at the window's edge") << QVector<double>{-127.0, -127.0, -127.0, -127.0, -127.0, -127.0}
                                          << qint64(10000) << int(PointState::Stable) << 0.0;
    QTest::newRow("never stable in 3 min")
        << QVector<double>{-170.0, -171.0, -172.0, -173.0, -174.0, -175.0} << qint64(180000)
        << int(PointState::TooSlow) << 5.0;
    // With no readings the drift is reported as 0, and the state is still TooSlow at 180 s.
    QTest::newRow("nothing read in 3 min") << QVector<double>{} << qint64(180000) << int(PointState::TooSlow) << 0.0;
}

// A window shorter than the time between readings is covered by the reading
// before it: two equal readings 5 s apart are stable over 1 s, not settling for ever.
void TestStabilityRules::shortWindow()
{
    StabilityCriterion c;
    c.windowMs = 1000;
    const QVector<TimedReading> two{{0, -171.5}, {5000, -171.6}};
    // The reading at 0 s lies before the 4 to 5 s window but covers its start, giving a 0.1 mV
    // drift; with one reading alone the window is not covered.
    QCOMPARE(int(judgePoint(two, 0, 5000, -227.0, -127.0, c).state), int(PointState::Stable));
    QCOMPARE(int(judgePoint(two.mid(1), 0, 5000, -227.0, -127.0, c).state), int(PointState::Settling));
    // The readings a page and the batch keep leave that earlier reading in.
    QVector<TimedReading> kept;
    for (const TimedReading &r : QVector<TimedReading>{{0, -160.0}, {5000, -171.5}, {10000, -171.6}})
        addTimedReading(kept, r.ms, r.mv, c.windowMs);
    // With a 1 s window, the -160.0 reading at 0 s is dropped and the reading at 5 s stays as the
    // one before the window.
    QCOMPARE(kept.size(), 2);
    QCOMPARE(int(judgePoint(kept, 0, 10000, -227.0, -127.0, c).state), int(PointState::Stable));
}

void TestStabilityRules::pointJudged()
{
    QFETCH(QVector<double>, readings);
    QFETCH(qint64, nowMs);
    QFETCH(int, state);
    QFETCH(double, drift);
    QVector<TimedReading> timed;
    for (int i = 0; i < readings.size(); ++i)
        timed.append({qint64(i) * 2000, readings.at(i)});
    const PointJudgement j = judgePoint(timed, 0, nowMs, -227.0, -127.0);
    QCOMPARE(int(j.state), state);
    // The drift is compared within 1e-6 because millivolt differences are not exact in floating
    // point, and the message shows the value that was measured.
    QVERIFY2(qAbs(j.driftMv - drift) < 1e-6, qPrintable(QString::number(j.driftMv)));
}

// The rules need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestStabilityRules)
#include "tst_stabilityrules.moc"
