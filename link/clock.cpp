/*
 * Provides the process-wide clock and its timers in two kinds. RealTimer forwards to a QTimer and
 * RealClock reads a QElapsedTimer, while ManualTimer only records an active flag, a due time and a
 * start order that ManualClock::advance scans to fire timers in virtual time. Each ManualTimer
 * joins its clock's list when built and leaves it when destroyed. Step takes its timer from
 * Clock::instance() in its constructor, so a test clock must be installed before the Steps it
 * drives are created.
 */
#include "clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class RealTimer : public ClockTimer
{
public:
    explicit RealTimer(QObject *parent)
        : ClockTimer(parent)
        , m_timer(this)
    {
        // Waits of a few seconds are steps of the probe's procedures: the
        // default coarse timers could be 5 % late.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(int ms) override { m_timer.start(ms); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }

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
        // The destructor removes the timer from this list through m_clock, so the clock must
        // outlive every timer it created.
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
        // The due time counts from virtual now: started at 1000 with interval 250, the timer is
        // due at 1250; a restart replaces it.
        m_due = m_clock->m_now + m_interval;
        m_order = ++m_clock->m_starts;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }

    ManualClock *m_clock;
    bool m_active = false;
    bool m_singleShot = false;
    int m_interval = 0;
    qint64 m_due = 0;
    quint64 m_order = 0;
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

bool ManualClock::advanceToNextTimer()
{
    qint64 next = -1;
    for (ManualTimer *t : qAsConst(m_timers))
        if (t->m_active && (next < 0 || t->m_due < next))
            next = t->m_due;
    if (next < 0)
        return false;
    // An overdue timer gives a step of 0, which still fires it because advance takes every timer
    // due at or before its end.
    advance(int(qMax<qint64>(0, next - m_now)));
    return true;
}

void ManualClock::advance(int ms)
{
    // The end is fixed before firing, so a timer that a callback starts still fires in this call
    // if it falls due by end.
    const qint64 end = m_now + ms;
    for (;;) {
        ManualTimer *next = nullptr;
        // The list is scanned again after every firing because a callback may start, stop or
        // destroy timers. Ties on due time go to the lower start order.
        for (ManualTimer *t : qAsConst(m_timers))
            if (t->m_active && t->m_due <= end
                && (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_order < next->m_order)))
                next = t;
        if (!next)
            break;
        if (next->m_due > m_now)
            m_now = next->m_due;
        if (next->m_singleShot) {
            next->m_active = false;
        } else {
            // Repeating: the next period counts from this firing.
            next->m_due = m_now + qMax(1, next->m_interval);
            next->m_order = ++m_starts;
        }
        emit next->timeout();
    }
    // advance(100) from 0 with one single-shot timer due at 40 fires it at 40 and leaves now at
    // 100.
    if (m_now < end)
        m_now = end;
}

Step::Step(QObject *parent)
    : QObject(parent)
    , m_timer(Clock::instance()->createTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        // Taken first: the step may start the next wait itself.
        const std::function<void()> next = std::move(m_next);
        // Cleared explicitly because a moved-from std::function is left in an unspecified state.
        m_next = nullptr;
        if (next)
            next();
    });
}

void Step::after(int ms, std::function<void()> next)
{
    // cancel() comes first so a wait already pending cannot also fire later.
    if (ms <= 0) {
        cancel();
        if (next)
            next();
        return;
    }
    m_next = std::move(next);
    // start(ms) restarts a running timer, so a second after() replaces the first wait instead of
    // queueing behind it.
    m_timer->start(ms);
}

void Step::cancel()
{
    m_timer->stop();
    m_next = nullptr;
}

bool Step::isPending() const
{
    return m_timer->isActive();
}
