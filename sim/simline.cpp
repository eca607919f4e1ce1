/*
 * Stands in for the serial line in the same process. write hands each request to every probe whose
 * baud rate matches the line's, and merges their replies as a bus collision would. It queues the
 * merged bytes and starts a clock timer. When the timer fires, deliver moves the bytes into the
 * input buffer and emits readyRead. close stops the timer and drops anything in flight or unread.
 */
#include "simline.h"

#include "clock.h"

SimSerialLine::SimSerialLine(VirtualProbe *probe, QObject *parent)
    : SerialLine(parent)
    , m_probe(probe)
    , m_probes{probe}
    , m_delivery(Clock::instance()->createTimer(this))
{
    connect(m_delivery, &ClockTimer::timeout, this, &SimSerialLine::deliver);
}

void SimSerialLine::giveOwnElectrodes()
{
    for (int place = 0; place < m_probes.size(); ++place) {
        VirtualProbe *p = m_probes.at(place);
        p->setElectrodes(Electrodes::rackCharacter(p->address(), place), Clock::instance()->nowMs());
    }
}

void SimSerialLine::setSolution(const VirtualProbe::Solution &solution, bool atOnce)
{
    for (VirtualProbe *p : qAsConst(m_probes))
        p->setSolution(solution, Clock::instance()->nowMs(), atOnce);
}

bool SimSerialLine::open(const QString &)
{
    m_open = true;
    return true;
}

void SimSerialLine::close()
{
    m_open = false;
    m_delivery->stop();
    m_inFlight.clear();
    m_input.clear();
}

qint64 SimSerialLine::write(const QByteArray &bytes)
{
    if (!m_open)
        return -1;
    writes.append(bytes);
    QByteArray reply;
    for (VirtualProbe *probe : qAsConst(m_probes)) {
        if (m_settings.baudRate != probe->baudRate())
            continue; // the probe hears garbage and keeps quiet
        // Overlapping bytes of two replies are ANDed, as on a wired bus. commitPending runs after
        // handle, so an address or baud change written by this request applies only after its
        // reply has been built with the old settings.
        reply = VirtualProbe::collide(reply, probe->handle(bytes, Clock::instance()->nowMs()));
        probe->commitPending();
    }
    if (!reply.isEmpty()) {
        m_inFlight += reply;
        // 10 bits per byte, request and reply, plus a few milliseconds to think.
        const int lineMs = int((bytes.size() + reply.size()) * 10 * 1000 / m_settings.baudRate) + 5;
        m_delivery->start(lineMs);
    }
    return bytes.size();
}

QByteArray SimSerialLine::readAll()
{
    const QByteArray out = m_input;
    m_input.clear();
    return out;
}

void SimSerialLine::deliver()
{
    m_delivery->stop();
    if (m_inFlight.isEmpty())
        return;
    m_input += m_inFlight;
    m_inFlight.clear();
    emit readyRead();
}
