// The trend's memory of the live values: the last 24 hours and no more, a
// span taken from the end, gaps left out rather than drawn as zero.
#include "livehistory.h"

#include <QtTest>

#include <cmath>

namespace {

LiveValues reading(double ph)
{
    LiveValues v;
    v.ph = QString::number(ph, 'f', 2);
    v.orp = "248.8";
    return v;
}

} // namespace

class TestLiveHistory : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheLastDayAndTakesSpans()
    {
        LiveHistory h;
        const qint64 day = LiveHistory::kKeptMs;
        const qint64 step = 2000;
        qint64 t = 0;
        for (; t <= day + 3600 * 1000LL; t += step)
            h.add(t, reading(7.0 + (t % 10000) / 10000.0));
        const qint64 now = t - step;
        QCOMPARE(h.size(), int(day / step) + 1);

        const QVector<QPointF> tenMinutes = h.samples(LiveQuantity::Ph, now, 10 * 60 * 1000LL);
        QCOMPARE(tenMinutes.size(), 301);
        QCOMPARE(tenMinutes.first().x(), -600.0);
        QCOMPARE(tenMinutes.last().x(), 0.0);
        QCOMPARE(h.samples(LiveQuantity::Ph, now, day).size(), h.size());

        // Thinned for a plot: the lowest and highest of each slice, in time
        // order, so the day's extremes still show.
        const QVector<QPointF> thin = h.samples(LiveQuantity::Ph, now, day, 1000);
        QVERIFY(thin.size() <= 1000 && thin.size() >= 990);
        double low = 99, high = 0;
        for (int n = 0; n < thin.size(); ++n) {
            low = qMin(low, thin[n].y());
            high = qMax(high, thin[n].y());
            if (n > 0)
                QVERIFY(thin[n].x() > thin[n - 1].x());
        }
        QCOMPARE(low, 7.0);
        QCOMPARE(high, double(7.8f));
    }

    // An outage breaks the line: one NaN point between the readings on
    // either side, none at the ends; thinned, the break stays.
    void outageBreaksTheLine_data()
    {
        QTest::addColumn<int>("maxPoints");
        QTest::newRow("every reading") << 0;
        QTest::newRow("thinned") << 4;
    }
    void outageBreaksTheLine()
    {
        QFETCH(int, maxPoints);
        LiveHistory h;
        h.addNoAnswer(0);
        h.add(2000, reading(7.0));
        h.add(4000, reading(7.1));
        for (qint64 t = 6000; t <= 30000; t += 2000)
            h.addNoAnswer(t);
        h.add(32000, reading(7.3));
        h.add(34000, reading(7.2));
        h.addNoAnswer(36000);
        const QVector<QPointF> s = h.samples(LiveQuantity::Ph, 36000, 40000, maxPoints);
        QVector<int> breaks;
        for (int i = 0; i < s.size(); ++i)
            if (std::isnan(s[i].y()))
                breaks << i;
        QCOMPARE(breaks.size(), 1);
        QVERIFY(breaks.first() > 0 && breaks.first() < s.size() - 1);
        QVERIFY(s[breaks.first() - 1].x() <= -32.0);
        QVERIFY(s[breaks.first() + 1].x() >= -4.0);
    }

    void emptyValuesAreGaps()
    {
        LiveHistory h;
        h.add(0, reading(7.0));
        h.add(2000, LiveValues()); // no value shown
        h.add(4000, reading(7.1));
        const QVector<QPointF> ph = h.samples(LiveQuantity::Ph, 4000, 60000);
        QCOMPARE(ph.size(), 2);
        QCOMPARE(ph.last(), QPointF(0.0, double(7.1f)));
        QVERIFY(h.samples(LiveQuantity::Turbidity, 4000, 60000).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLiveHistory)
#include "tst_livehistory.moc"
