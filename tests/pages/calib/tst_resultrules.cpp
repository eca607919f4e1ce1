// The evaluation of a pH calibration: fit, theoretical slope, ratio and rating.
// Expected values are worked out by hand from the points, not by the code.
#include "resultrules.h"

#include <QtTest>

#include <limits>

// Registers SensorRating so it can be a QTest column and be fetched.
Q_DECLARE_METATYPE(SensorRating)

namespace {
// Builds the three calibration points as (pH, mV) pairs, kept in the given order.
QVector<QPointF> points(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return {QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)};
}
} // namespace

class TestResultRules : public QObject
{
    Q_OBJECT
private slots:
    void evaluation_data();
    void evaluation();
    void bands_data();
    void bands();
    void ratingPresentation_data();
    void ratingPresentation();
    void theoretical_data();
    void theoretical();
    void exactLine();
    void electrodeFigures_data();
    void electrodeFigures();
    void oneDecimal_data();
    void oneDecimal();
    void sameBuffers();
};

void TestResultRules::evaluation_data()
{
    QTest::addColumn<QVector<QPointF>>("pts");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("measured");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<SensorRating>("rating");

    QTest::newRow("defaults at 25: good") << points(10, -177, 7, 0, 4.01, 177) << 25.0 << 59.098
                                          << "99.90" << SensorRating::Good;
    QTest::newRow("150 mV at 25: average") << points(10, -150, 7, 0, 4.01, 150) << 25.0 << 50.083
                                           << "84.66" << SensorRating::Average;
    QTest::newRow("positive slope rates as negative") << points(10, 177, 7, 0, 4.01, -177) << 25.0 << 59.098
                                                      << "99.90" << SensorRating::Good;
    // At 0 C the theoretical slope is 54.195, so the same electrode gives 59.098/54.195 = 1.0905.
    // That is above the good band and rates Average.
    QTest::newRow("temperature never set is 0 C") << points(10, -177, 7, 0, 4.01, 177) << 0.0 << 59.098
                                                  << "109.05" << SensorRating::Average;
    QTest::newRow("130 mV: qualified low") << points(10, -130, 7, 0, 4.01, 130) << 25.0 << 43.406
                                           << "73.38" << SensorRating::Qualified;
    QTest::newRow("230 mV: qualified high") << points(10, -230, 7, 0, 4.01, 230) << 25.0 << 76.795
                                            << "129.82" << SensorRating::Qualified;
    QTest::newRow("100 mV: replace") << points(10, -100, 7, 0, 4.01, 100) << 25.0 << 33.389
                                     << "56.44" << SensorRating::Replace;
    // At 40 C the ratio is 67.364/62.131 = 1.0842, which lands in the upper Average band.
    QTest::newRow("other buffers at 40 C") << points(9.18, -180, 6.86, -8, 4.0, 170) << 40.0 << 67.364
                                           << "108.42" << SensorRating::Average;
}

void TestResultRules::evaluation()
{
    QFETCH(QVector<QPointF>, pts);
    QFETCH(double, celsius);
    QFETCH(double, measured);
    QFETCH(QString, percent);
    QFETCH(SensorRating, rating);

    const SlopeEvaluation e = evaluateSlope(pts, celsius);
    QCOMPARE(e.measured, measured);
    QCOMPARE(e.percent, percent);
    QCOMPARE(e.rating, rating);
}

// Good is 0.95..1.05, Average reaches out to 0.8 and 1.2, and Qualified to 0.7 and 1.3. Anything
// else is Replace, including 0 and NaN, which fails every comparison.
void TestResultRules::bands_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<SensorRating>("rating");

    // Every limit belongs to the band nearer to 1; just past it is the next band.
    QTest::newRow("1.0") << 1.0 << SensorRating::Good;
    QTest::newRow("0.95") << 0.95 << SensorRating::Good;
    QTest::newRow("1.05") << 1.05 << SensorRating::Good;
    QTest::newRow("0.9499") << 0.9499 << SensorRating::Average;
    QTest::newRow("1.0501") << 1.0501 << SensorRating::Average;
    QTest::newRow("0.8") << 0.8 << SensorRating::Average;
    QTest::newRow("1.2") << 1.2 << SensorRating::Average;
    QTest::newRow("0.7999") << 0.7999 << SensorRating::Qualified;
    QTest::newRow("1.2001") << 1.2001 << SensorRating::Qualified;
    QTest::newRow("0.7") << 0.7 << SensorRating::Qualified;
    QTest::newRow("1.3") << 1.3 << SensorRating::Qualified;
    QTest::newRow("0.6999") << 0.6999 << SensorRating::Replace;
    QTest::newRow("1.3001") << 1.3001 << SensorRating::Replace;
    QTest::newRow("0") << 0.0 << SensorRating::Replace;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << SensorRating::Replace;
}

void TestResultRules::bands()
{
    QFETCH(double, ratio);
    QFETCH(SensorRating, rating);
    QCOMPARE(rateRatio(ratio), rating);
}

// Each rating maps to a fixed message and animation number. Qualified uses 5 and replace uses 4,
// so the numbers do not follow the rating order.
void TestResultRules::ratingPresentation_data()
{
    QTest::addColumn<SensorRating>("rating");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("animation");
    QTest::newRow("good") << SensorRating::Good << "The performance of sensor is good!" << 1;
    QTest::newRow("average") << SensorRating::Average << "Average performance of the sensor!" << 2;
    QTest::newRow("qualified") << SensorRating::Qualified << "Qualified performance or the sensor!" << 5;
    QTest::newRow("replace") << SensorRating::Replace << "The sensor must be replaced!" << 4;
}

void TestResultRules::ratingPresentation()
{
    QFETCH(SensorRating, rating);
    QFETCH(QString, text);
    QFETCH(int, animation);
    QCOMPARE(ratingText(rating), text);
    QCOMPARE(ratingAnimation(rating), animation);
}

void TestResultRules::theoretical_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("slope"); // (t + 273.15) x 0.198406...
    // 298.15 × 0.198406 = 59.155 at 25 C and 273.15 × 0.198406 = 54.195 at 0 C. The expected
    // values carry three decimals, hence the 0.0005 tolerance below.
    QTest::newRow("25 C") << 25.0 << 59.155;
    QTest::newRow("0 C") << 0.0 << 54.195;
    QTest::newRow("40 C") << 40.0 << 62.131;
}

void TestResultRules::theoretical()
{
    QFETCH(double, celsius);
    QFETCH(double, slope);
    QVERIFY2(qAbs(theoreticalSlope(celsius) - slope) < 0.0005, qPrintable(QString::number(theoreticalSlope(celsius))));
}

void TestResultRules::exactLine()
{
    // Three points on y = -2x + 18, given in any order.
    const LineFit fit = fitLine(points(7, 4, 10, -2, 4, 10));
    // The points lie exactly on the line, so slope and intercept are compared exactly, and the
    // result must not depend on the order the points come in.
    QCOMPARE(fit.slope, -2.0);
    QCOMPARE(fit.intercept, 18.0);

    // The samples are one point per whole pH from 0 to 13, 14 in all, each on the fitted line. At
    // 13 that is -2 × 13 + 18 = -8.
    const QVector<QPointF> line = fittedLineSamples(fit);
    QCOMPARE(line.size(), 14);
    QCOMPARE(line.first(), QPointF(0, 18));
    QCOMPARE(line.last(), QPointF(13, -8));
}

void TestResultRules::sameBuffers()
{
    // No spread in pH gives no slope: a flat line through the mean and a
    // replacement, never "nan" on the page.
    const SlopeEvaluation e = evaluateSlope(points(7, -10, 7, 0, 7, 40), 25);
    QCOMPARE(e.fit.slope, 0.0);
    QCOMPARE(e.fit.intercept, 10.0);
    QCOMPARE(e.percent, QString("0.00"));
    QCOMPARE(e.rating, SensorRating::Replace);
}

// Slope and zero point are one-decimal text, and the zero point is the fitted mV at pH 7.00. Each
// row shows the buffer with two decimals and the entered mV with one, in input order.
void TestResultRules::electrodeFigures_data()
{
    QTest::addColumn<QVector<QPointF>>("pts");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("zeroPoint");
    QTest::addColumn<QStringList>("buffers");
    QTest::addColumn<QStringList>("mvs");

    // On a straight line the fit is the line: mV at 7.00 read straight off it.
    QTest::newRow("ideal line through 0 mV") << points(10, -150, 7, 0, 4, 150) << "-50.0" << "0.0"
                                             << QStringList{"10.00", "7.00", "4.00"}
                                             << QStringList{"-150.0", "0.0", "150.0"};
    QTest::newRow("zero point drifted to +30 mV") << points(10, -120, 7, 30, 4, 180) << "-50.0" << "30.0"
                                                  << QStringList{"10.00", "7.00", "4.00"}
                                                  << QStringList{"-120.0", "30.0", "180.0"};
    QTest::newRow("59 mV/pH offset by 7 mV") << points(10, -170, 7, 7, 4, 184) << "-59.0" << "7.0"
                                             << QStringList{"10.00", "7.00", "4.00"}
                                             << QStringList{"-170.0", "7.0", "184.0"};
    // Mean pH 7.0033, mean 0 mV: the line is 59.098 x 0.0033 = 0.197 mV above 0 at 7.00.
    QTest::newRow("defaults, not quite symmetric") << points(10, -177, 7, 0, 4.01, 177) << "-59.1" << "0.2"
                                                   << QStringList{"10.00", "7.00", "4.01"}
                                                   << QStringList{"-177.0", "0.0", "177.0"};
    // Mean pH 6.68, mean -6 mV: -6 - 67.364 x 0.32 = -27.56 mV at 7.00.
    QTest::newRow("other buffers") << points(9.18, -180, 6.86, -8, 4.0, 170) << "-67.4" << "-27.6"
                                   << QStringList{"9.18", "6.86", "4.00"}
                                   << QStringList{"-180.0", "-8.0", "170.0"};
    // The fitted value at 7.00 is -0.04, and oneDecimal shows it as 0.0 without a minus.
    QTest::newRow("a zero point just below 0 shows no sign")
        << points(10, -150.04, 7, -0.04, 4, 149.96) << "-50.0" << "0.0" << QStringList{"10.00", "7.00", "4.00"}
        << QStringList{"-150.0", "0.0", "150.0"};
    // Unlike measured in the evaluation, the slope keeps its sign here. The zero point mirrors the
    // symmetric case, -0.197 → -0.2.
    QTest::newRow("rising line") << points(10, 177, 7, 0, 4.01, -177) << "59.1" << "-0.2"
                                 << QStringList{"10.00", "7.00", "4.01"}
                                 << QStringList{"177.0", "0.0", "-177.0"};
    // No slope without two different buffers: flat through the mean.
    QTest::newRow("same buffers") << points(7, 10, 7, 20, 7, 30) << "0.0" << "20.0"
                                  << QStringList{"7.00", "7.00", "7.00"} << QStringList{"10.0", "20.0", "30.0"};
}

void TestResultRules::electrodeFigures()
{
    QFETCH(QVector<QPointF>, pts);
    QFETCH(QString, slope);
    QFETCH(QString, zeroPoint);
    QFETCH(QStringList, buffers);
    QFETCH(QStringList, mvs);

    // The leading :: picks the free function, which the slot of the same name in this class would
    // otherwise hide.
    const ElectrodeFigures e = ::electrodeFigures(pts);
    QCOMPARE(e.slope, slope);
    QCOMPARE(e.zeroPoint, zeroPoint);
    QStringList shownBuffers, shownMvs;
    for (const CalibrationPointRow &row : e.points) {
        shownBuffers << row.buffer;
        shownMvs << row.mv;
    }
    QCOMPARE(shownBuffers, buffers);
    QCOMPARE(shownMvs, mvs);
}

// Rounds to one decimal and drops the minus from anything that rounds to zero, including -0.0.
// -0.06 rounds to -0.1 and keeps its sign.
void TestResultRules::oneDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 177.0 << "177.0";
    QTest::newRow("rounded down") << 59.149 << "59.1";
    QTest::newRow("rounded up") << -59.16 << "-59.2";
    QTest::newRow("small positive") << 0.04 << "0.0";
    QTest::newRow("small negative") << -0.04 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "0.0";
    QTest::newRow("just past a tenth below 0") << -0.06 << "-0.1";
}

void TestResultRules::oneDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    // The leading :: reaches the free function past the slot of the same name.
    QCOMPARE(::oneDecimal(value), text);
}

QTEST_MAIN(TestResultRules)
#include "tst_resultrules.moc"
