#pragma once
// Every timer and every wait of the hub and the pages runs on one Clock.
// The program uses real timers and a real blocking sleep (the GUI thread
// blocks, nothing else fires meanwhile); tests use ManualClock and move
// virtual time, so no test waits for real seconds.
#include <QObject>
#include <QList>

class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int ms) = 0; // (re)starts, repeating
    virtual void start() = 0;       // with the last interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
signals:
    void timeout();
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual ClockTimer *createTimer(QObject *parent) = 0;
    virtual void sleep(int ms) = 0;
    virtual qint64 nowMs() const = 0;

    // The process-wide clock; a RealClock unless a test installs another.
    static Clock *instance();
    static void setInstance(Clock *clock); // not owned; nullptr restores the real clock
};

class RealClock : public Clock
{
public:
    ClockTimer *createTimer(QObject *parent) override;
    void sleep(int ms) override;
    qint64 nowMs() const override;
};

class ManualTimer;

class ManualClock : public Clock
{
public:
    ClockTimer *createTimer(QObject *parent) override;
    // Moves virtual time without firing anything, exactly like a blocked thread.
    void sleep(int ms) override;
    qint64 nowMs() const override { return m_now; }

    // Fires every due timer in time order until ms have passed. A timer that
    // fell due while a handler slept fires late, once, as a real one would.
    void advance(int ms);
    // Sum of all sleeps so far.
    qint64 sleptMs() const { return m_slept; }

private:
    friend class ManualTimer;
    qint64 m_now = 0;
    qint64 m_slept = 0;
    QList<ManualTimer *> m_timers;
};
