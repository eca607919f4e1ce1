// The manual clock behaves like the real one with a blocking GUI thread.
#include "clock.h"

#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void timersFireInTimeOrder()
    {
        ManualClock clock;
        QObject owner;
        ClockTimer *fast = clock.createTimer(&owner);
        ClockTimer *slow = clock.createTimer(&owner);
        QStringList fired;
        connect(fast, &ClockTimer::timeout, [&] { fired << QString("fast@%1").arg(clock.nowMs()); });
        connect(slow, &ClockTimer::timeout, [&] { fired << QString("slow@%1").arg(clock.nowMs()); });
        fast->start(500);
        slow->start(1750);
        clock.advance(2000);
        QCOMPARE(fired, QStringList({"fast@500", "fast@1000", "fast@1500", "slow@1750", "fast@2000"}));
    }

    void sleepMovesTimeWithoutFiring()
    {
        ManualClock clock;
        QObject owner;
        ClockTimer *t = clock.createTimer(&owner);
        int fired = 0;
        connect(t, &ClockTimer::timeout, [&] { ++fired; });
        t->start(100);
        clock.sleep(1000);
        QCOMPARE(fired, 0);
        QCOMPARE(clock.nowMs(), qint64(1000));
        // Overdue: fires once, late, like a timer after a blocked thread.
        clock.advance(0);
        QCOMPARE(fired, 1);
    }

    void handlerThatSleepsDoesNotLoopForever()
    {
        ManualClock clock;
        QObject owner;
        ClockTimer *t = clock.createTimer(&owner);
        QList<qint64> fired;
        connect(t, &ClockTimer::timeout, [&] {
            fired << clock.nowMs();
            clock.sleep(3000);
        });
        t->start(2000);
        clock.advance(10000);
        // Each firing finds the next one overdue and fires it late, until the
        // period asked for is over.
        QCOMPARE(fired, QList<qint64>({2000, 5000, 8000, 11000}));
    }

    void stopAndRestart()
    {
        ManualClock clock;
        QObject owner;
        ClockTimer *t = clock.createTimer(&owner);
        int fired = 0;
        connect(t, &ClockTimer::timeout, [&] { ++fired; });
        t->start(500);
        clock.advance(400);
        t->start(500); // a restart counts from now
        clock.advance(400);
        QCOMPARE(fired, 0);
        clock.advance(100);
        QCOMPARE(fired, 1);
        t->stop();
        clock.advance(5000);
        QCOMPARE(fired, 1);
        QVERIFY(!t->isActive());
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
