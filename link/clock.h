#pragma once
// Every timer and every wait of the hub and the pages runs on one Clock.
// The program uses real timers; tests use ManualClock and move virtual time,
// so no test waits for real seconds. Nothing ever sleeps: a wait the probe
// needs is a Step, a single-shot timer that resumes the procedure, so the
// window repaints and takes clicks meanwhile.
#include <QObject>
#include <QList>

#include <functional>

class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int ms) = 0; // (re)starts
    virtual void start() = 0;       // with the last interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    // A single-shot timer fires once and is then inactive; the default repeats.
    virtual void setSingleShot(bool singleShot) = 0;
signals:
    void timeout();
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual ClockTimer *createTimer(QObject *parent) = 0;
    virtual qint64 nowMs() const = 0;

    // The process-wide clock; a RealClock unless a test installs another.
    static Clock *instance();
    static void setInstance(Clock *clock); // not owned; nullptr restores the real clock
};

class RealClock : public Clock
{
public:
    ClockTimer *createTimer(QObject *parent) override;
    qint64 nowMs() const override;
};

class ManualTimer;

class ManualClock : public Clock
{
public:
    ClockTimer *createTimer(QObject *parent) override;
    qint64 nowMs() const override { return m_now; }

    // Fires every due timer in time order (those due at the same moment in
    // the order they were started) until ms have passed.
    void advance(int ms);
    // Moves to the earliest pending timer and fires it (with any due at the
    // same moment); false when no timer is pending.
    bool advanceToNextTimer();

private:
    friend class ManualTimer;
    qint64 m_now = 0;
    quint64 m_starts = 0;
    QList<ManualTimer *> m_timers;
};

// One pending wait of a procedure: after(ms, next) runs next once ms have
// passed on the Clock; a new after() or cancel() drops the pending one. The
// step belongs to its parent, so a page that goes away takes its steps along.
class Step : public QObject
{
    Q_OBJECT
public:
    explicit Step(QObject *parent);
    // ms <= 0 runs next at once.
    void after(int ms, std::function<void()> next);
    void cancel();
    bool isPending() const;

private:
    ClockTimer *m_timer;
    std::function<void()> m_next;
};
