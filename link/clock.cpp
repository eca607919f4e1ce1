#include "clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

class RealTimer : public ClockTimer
{
public:
    explicit RealTimer(QObject *parent)
        : ClockTimer(parent)
        , m_timer(this)
    {
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(int ms) override { m_timer.start(ms); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

Clock *g_clock = nullptr;

} // namespace

class ManualTimer : public ClockTimer
{
public:
    ManualTimer(ManualClock *clock, QObject *parent)
        : ClockTimer(parent)
        , m_clock(clock)
    {
        m_clock->m_timers.append(this);
    }
    ~ManualTimer() override { m_clock->m_timers.removeAll(this); }
    void start(int ms) override
    {
        m_interval = ms;
        start();
    }
    void start() override
    {
        m_active = true;
        m_due = m_clock->m_now + m_interval;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

    ManualClock *m_clock;
    bool m_active = false;
    int m_interval = 0;
    qint64 m_due = 0;
};

Clock *Clock::instance()
{
    static RealClock real;
    return g_clock ? g_clock : &real;
}

void Clock::setInstance(Clock *clock)
{
    g_clock = clock;
}

ClockTimer *RealClock::createTimer(QObject *parent)
{
    return new RealTimer(parent);
}

void RealClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

qint64 RealClock::nowMs() const
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return since.elapsed();
}

ClockTimer *ManualClock::createTimer(QObject *parent)
{
    return new ManualTimer(this, parent);
}

void ManualClock::sleep(int ms)
{
    if (ms > 0) {
        m_now += ms;
        m_slept += ms;
    }
}

void ManualClock::advance(int ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        ManualTimer *next = nullptr;
        for (ManualTimer *t : qAsConst(m_timers))
            if (t->m_active && t->m_due <= end && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        if (next->m_due > m_now)
            m_now = next->m_due;
        // Repeating: the next period counts from this firing.
        next->m_due = m_now + qMax(1, next->m_interval);
        emit next->timeout();
    }
    if (m_now < end)
        m_now = end;
}
