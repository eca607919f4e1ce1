// The verdicts against the acceptance limits: each limit crossed named with
// its figure, the limits themselves belonging to "within".
#include "verdictrules.h"

#include <QtTest>

#include <limits>

class TestVerdictRules : public QObject
{
    Q_OBJECT
private slots:
    void phVerdicts_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("zero");
        QTest::addColumn<QString>("text");
        QTest::newRow("good electrode") << 98.5 << 1.2 << "within limits";
        QTest::newRow("at the low limit") << 95.0 << 0.0 << "within limits";
        // The slope is judged at one decimal: 94.96 shows as 95.0 and passes.
        QTest::newRow("rounds to the limit") << 94.96 << 0.0 << "within limits";
        QTest::newRow("at the high limit") << 105.0 << -30.0 << "within limits";
        QTest::newRow("slope low") << 91.2 << 1.0 << "outside limits: slope 91.2 % < 95 %";
        // 106.04 prints as 106.0, which is still above 105, so it fails.
        QTest::newRow("slope high") << 106.04 << 1.0 << "outside limits: slope 106.0 % > 105 %";
        // The zero point is judged by its size either way: -30.0 passes, -30.5 fails.
        QTest::newRow("zero off") << 99.0 << -30.5 << "outside limits: zero point -30.5 mV beyond ±30 mV";
        // Every limit crossed is listed, joined by a semicolon.
        QTest::newRow("both") << 80.0 << 45.0
                              << "outside limits: slope 80.0 % < 95 %; zero point 45.0 mV beyond ±30 mV";
        // A NaN slope fails with its own wording instead of a figure.
        QTest::newRow("no slope") << std::numeric_limits<double>::quiet_NaN() << 0.0 << "outside limits: no slope";
    }
    void phVerdicts()
    {
        QFETCH(double, percent);
        QFETCH(double, zero);
        QFETCH(QString, text);
        const Verdict v = phVerdict(percent, zero, AcceptanceLimits());
        QCOMPARE(v.text, text);
        // within must agree with the text: true exactly when the text reads "within limits".
        QCOMPARE(v.within, text == "within limits");
    }

    void otherVerdicts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("ORP small offset") << "orp" << 7.0 << 0.0 << "within limits";
        QTest::newRow("ORP at the limit") << "orp" << -50.0 << 0.0 << "within limits";
        QTest::newRow("ORP beyond") << "orp" << 51.0 << 0.0 << "outside limits: offset 51 mV beyond ±50 mV";
        QTest::newRow("check exact") << "check" << 9.18 << 9.18 << "within limits";
        QTest::newRow("check at the limit") << "check" << 9.23 << 9.18 << "within limits";
        // The error is the first value minus the second: 9.12 − 9.18 gives -0.06, beyond 0.05,
        // while 9.23 − 9.18 sits exactly at the limit.
        QTest::newRow("check beyond") << "check" << 9.12 << 9.18 << "outside limits: error -0.06 pH beyond ±0.05 pH";
    }
    void otherVerdicts()
    {
        QFETCH(QString, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(QString, text);
        const AcceptanceLimits limits;
        QCOMPARE((kind == "orp" ? orpVerdict(a, limits) : checkVerdict(a, b, limits)).text, text);
    }

    // Changed limits are the ones applied and printed.
    void changedLimitsApply()
    {
        AcceptanceLimits limits;
        limits.phSlopeMinPercent = 92;
        limits.phZeroMaxMv = 20;
        QCOMPARE(phLimitsText(limits), QString("slope 92–105 %, zero point ±20 mV"));
        // With the minimum lowered to 92, 93 % passes; a 25 mV zero point fails against ±20 mV.
        QCOMPARE(phVerdict(93.0, 1.0, limits).within, true);
        QCOMPARE(phVerdict(93.0, 25.0, limits).within, false);
    }
};

// Only QCoreApplication is created, since no widget is used.
QTEST_GUILESS_MAIN(TestVerdictRules)
#include "tst_verdictrules.moc"
