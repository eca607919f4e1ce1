// The manual clock fires timers and steps in time order, as the real one does.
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

    void singleShotAndStepsInOrder()
    {
        ManualClock clock;
        Clock::setInstance(&clock);
        QObject owner;
        ClockTimer *once = clock.createTimer(&owner);
        once->setSingleShot(true);
        QStringList fired;
        connect(once, &ClockTimer::timeout, [&] { fired << QString("once@%1").arg(clock.nowMs()); });
        once->start(300);
        // A step that starts the next wait from inside itself, as a chain does.
        Step step(&owner);
        step.after(1000, [&] {
            fired << QString("step@%1").arg(clock.nowMs());
            step.after(3000, [&] { fired << QString("next@%1").arg(clock.nowMs()); });
        });
        // Due at the same moment: in the order they were started.
        Step same(&owner);
        same.after(1000, [&] { fired << QString("same@%1").arg(clock.nowMs()); });
        clock.advance(10000);
        QCOMPARE(fired, QStringList({"once@300", "step@1000", "same@1000", "next@4000"}));
        QVERIFY(!once->isActive());
        QVERIFY(!step.isPending());
        Clock::setInstance(nullptr);
    }

    void cancelledStepNeverRuns()
    {
        ManualClock clock;
        Clock::setInstance(&clock);
        QObject owner;
        Step step(&owner);
        int ran = 0;
        step.after(4000, [&] { ++ran; });
        clock.advance(3999);
        QVERIFY(step.isPending());
        step.cancel();
        clock.advance(10000);
        QCOMPARE(ran, 0);
        // A new wait replaces a pending one; a wait of 0 runs at once.
        step.after(100, [&] { ran += 10; });
        step.after(200, [&] { ran += 1; });
        step.after(0, [&] { ran += 100; });
        clock.advance(1000);
        QCOMPARE(ran, 100);
        Clock::setInstance(nullptr);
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
