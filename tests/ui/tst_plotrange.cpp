// The trend plots' vertical axis: it holds what the plot shows, with room to
// spare, never narrower than the minimum span, its ends on round ticks.
#include "plotrange.h"

#include <QtTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(AxisRange)

namespace {
QVector<QPointF> sweep(const QVector<double> &values)
{
    QVector<QPointF> samples;
    for (int i = 0; i < values.size(); ++i)
        samples << QPointF(i * 5, values[i]);
    return samples;
}
} // namespace

class TestPlotRange : public QObject
{
    Q_OBJECT
private slots:
    void range_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<double>("minimumSpan");
        QTest::addColumn<AxisRange>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A steady reading is not zoomed into its tenths: 10 mV around it.
        QTest::newRow("flat -177.3") << QVector<double>{-177.3, -177.3, -177.3} << 10.0
                                     << AxisRange{-184, -172, 2};
        QTest::newRow("one sample at 0") << QVector<double>{0.0} << 10.0 << AxisRange{-6, 6, 2};
        QTest::newRow("spread under the minimum, centred") << QVector<double>{-1, 3} << 10.0 << AxisRange{-4, 6, 2};
        // From the pH 10 buffer to pH 7 within one sweep: both ends stay in sight.
        QTest::newRow("pH 10 to 7 mid-sweep") << QVector<double>{-177.3, -150, -60, -2, 0.4} << 10.0
                                              << AxisRange{-200, 50, 50};
        QTest::newRow("ORP rising 215.3 to 227.3") << QVector<double>{215.3, 221.3, 227.3} << 10.0
                                                   << AxisRange{210, 230, 5};
        QTest::newRow("whole register range") << QVector<double>{6000, -553.5} << 10.0
                                              << AxisRange{-2000, 8000, 2000};
        QTest::newRow("fine readings, small minimum") << QVector<double>{7.01, 7.02} << 1.0
                                                      << AxisRange{6.4, 7.6, 0.2};
        QTest::newRow("not a number left out") << QVector<double>{nan, 100} << 10.0 << AxisRange{94, 106, 2};
        QTest::newRow("nothing shown") << QVector<double>{} << 10.0 << AxisRange{-6, 6, 2};
        QTest::newRow("no minimum, flat") << QVector<double>{3, 3} << 0.0 << AxisRange{2.4, 3.6, 0.2};
    }
    void range()
    {
        QFETCH(QVector<double>, values);
        QFETCH(double, minimumSpan);
        QFETCH(AxisRange, expected);
        const AxisRange r = trendAxisRange(sweep(values), minimumSpan);
        QCOMPARE(r.min, expected.min);
        QCOMPARE(r.max, expected.max);
        QCOMPARE(r.step, expected.step);
        QVERIFY(r.max - r.min >= minimumSpan);
        // Every sample shown lies inside, off the edges where its symbol would be cut.
        for (double v : values) {
            if (std::isfinite(v))
                QVERIFY2(r.min < v && v < r.max, qPrintable(QString::number(v)));
        }
    }
};

QTEST_APPLESS_MAIN(TestPlotRange)
#include "tst_plotrange.moc"
