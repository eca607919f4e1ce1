#include "busscan.h"

#include "chuankou.h"
#include "codec.h"
#include "commsettings.h"
#include "frameassembler.h"
#include "globals.h"
#include "tcpline.h"

BusScan::BusScan(chuankou *hub, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
{
    qRegisterMetaType<BusScan::Entry>();
    connect(hub, &chuankou::quietRequestDone, this, &BusScan::onDone);
    connect(hub, &chuankou::portStateChanged, this, [this](bool open) {
        // The port went away under the scan: nothing more can be asked.
        if (!open && m_running) {
            m_waiting = false;
            stop(m_hub ? m_hub->lastCloseReason() : tr("the port was closed"));
        }
    });
}

BusScan::~BusScan()
{
    // Gone in the middle (its dialog closed while a read was on the line):
    // the line goes back to its rate and to the others all the same.
    if (m_running && m_hub) {
        m_hub->cancelRequestsOf(this);
        m_hub->releaseLine(this);
    }
}

int BusScan::waitMs(int baud, int requestBytes, int answerBytes)
{
    const int bits = (requestBytes + answerBytes) * 11;
    const int b = qMax(1, baud);
    return (bits * 1000 + b - 1) / b + kMarginMs;
}

int BusScan::addressWaitMs(int baud) const
{
    if (m_fixedWaitMs > 0)
        return m_fixedWaitMs;
    return waitMs(baud) + (m_gateway ? kGatewayMarginMs : 0);
}

QString BusScan::requestText(int address)
{
    return BuildFrame(slaveAddressText(address) + QStringLiteral(" 03 00 08 00 01"));
}

QString BusScan::temperatureText(int tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral(" \u00B0C");
}

QString BusScan::describe(const Entry &e)
{
    switch (e.kind) {
    case Kind::Probe:
        return temperatureText(e.temperatureTenths);
    case Kind::Refused:
        return tr("answered, but refused the read (exception %1)")
            .arg(QStringLiteral("%1").arg(e.exception, 2, 16, QLatin1Char('0')).toUpper());
    case Kind::BadCrc:
        return tr("problem: an answer with a bad CRC (two probes answering at once?)");
    case Kind::OtherAddress:
        return tr("problem: address %1 answered instead").arg(e.otherAddress);
    case Kind::Garbled:
        return tr("problem: an answer of the wrong form");
    }
    return QString();
}

bool BusScan::start(const QList<int> &rates)
{
    if (m_running || !m_hub || !m_hub->isPortOpen() || rates.isEmpty())
        return false;
    m_gateway = isTcpPortName(m_hub->openPortName());
    // Behind a gateway the line runs at the gateway's rate: one pass.
    m_rates = m_gateway ? rates.mid(0, 1) : rates;
    m_entries.clear();
    m_rateIndex = 0;
    m_address = kFirstAddress;
    m_done = 0;
    m_cancelled = false;
    m_complete = false;
    m_stoppedAt = 0;
    m_stopReason.clear();
    m_running = true;
    // Requests of the pages wait until the scan is over.
    m_hub->claimLine(this);
    next();
    return true;
}

void BusScan::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    // The read on the line is taken by the hub without telling us: its
    // answer is never mistaken for the next request's.
    m_waiting = false;
    if (m_hub)
        m_hub->cancelRequestsOf(this);
    finish();
}

int BusScan::msLeft() const
{
    if (!m_running)
        return 0;
    const int perRate = kLastAddress - kFirstAddress + 1;
    int ms = (kLastAddress - m_address + 1) * addressWaitMs(currentBaud());
    for (int i = m_rateIndex + 1; i < m_rates.size(); ++i)
        ms += perRate * addressWaitMs(m_rates.at(i));
    return ms;
}

QList<BusScan::Entry> BusScan::probes() const
{
    QList<Entry> out;
    for (const Entry &e : m_entries)
        if (e.isProbe())
            out.append(e);
    return out;
}

void BusScan::next()
{
    if (m_cancelled)
        return finish();
    if (!m_hub || !m_hub->isPortOpen())
        return stop(tr("the port was closed"));
    if (m_address > kLastAddress) {
        m_address = kFirstAddress;
        ++m_rateIndex;
    }
    if (m_rateIndex >= m_rates.size()) {
        m_complete = true;
        finish();
        return;
    }
    emit progressed();
    m_waiting = true;
    // The gateway sets its own rate: our reads go at the rate the port has.
    const QString rate = m_gateway ? m_hub->openBaudRate() : QString::number(currentBaud());
    if (!m_hub->sendQuiet(requestText(m_address), addressWaitMs(currentBaud()), rate, this)) {
        m_waiting = false;
        stop(tr("the read could not be sent"));
    }
}

bool BusScan::creditLateAnswer(const QByteArray &frame)
{
    // A whole read answer (address, 03, 02, value, CRC) of an address this
    // pass has asked and heard nothing from: that probe was only slow.
    if (frame.size() != kAnswerBytes || quint8(frame.at(1)) != 0x03 || quint8(frame.at(2)) != 0x02)
        return false;
    const int address = quint8(frame.at(0));
    if (address < kFirstAddress || address >= m_address)
        return false;
    for (const Entry &e : qAsConst(m_entries))
        if (e.address == address && e.baud == currentBaud())
            return false;
    Entry e;
    e.address = address;
    e.baud = currentBaud();
    e.temperatureTenths = (quint8(frame.at(3)) << 8) | quint8(frame.at(4));
    m_entries.append(e);
    emit found(e);
    return true;
}

void BusScan::onDone(int result, int exception)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (result == chuankou::QuietDropped) {
        // Our read never got its turn: the line went away under it.
        stop(m_hub && !m_hub->isPortOpen() ? tr("the port was closed") : tr("the read was dropped"));
        return;
    }
    using Drop = FrameAssembler::Drop;
    const FrameAssembler &a = m_hub->assembler();
    // A slow probe's answer may come while the next address is asked.
    const bool credited = a.droppedSinceExpect(Drop::WrongSlave) > 0 && creditLateAnswer(a.lastWrongSlaveFrame());
    Entry e;
    e.address = m_address;
    e.baud = currentBaud();
    bool keep = true;
    if (result == chuankou::QuietAnswered) {
        bool ok = false;
        const quint16 raw = responseWord(g_response, 3, &ok);
        e.temperatureTenths = ok ? raw : -1;
    } else if (result == chuankou::QuietRefused) {
        e.kind = Kind::Refused;
        e.exception = exception;
    } else {
        // Silence, unless something came that the hub's checks turned away.
        if (credited) {
            keep = false;
        } else if (a.droppedSinceExpect(Drop::WrongSlave) > 0) {
            e.kind = Kind::OtherAddress;
            e.otherAddress = a.lastWrongSlave();
        } else if (a.droppedSinceExpect(Drop::BadCrc) > 0 || a.droppedSinceExpect(Drop::TooShort) > 0) {
            e.kind = Kind::BadCrc;
        } else if (a.droppedSinceExpect(Drop::WrongFunction) > 0 || a.droppedSinceExpect(Drop::WrongCount) > 0
                   || a.droppedSinceExpect(Drop::WrongEcho) > 0) {
            e.kind = Kind::Garbled;
        } else {
            keep = false;
        }
    }
    if (keep) {
        m_entries.append(e);
        emit found(e);
    }
    ++m_done;
    ++m_address;
    next();
}

void BusScan::stop(const QString &reason)
{
    if (!m_running)
        return;
    m_stoppedAt = m_address;
    m_stopReason = reason;
    finish();
}

void BusScan::finish()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_hub)
        m_hub->releaseLine(this);
    emit progressed();
    emit finished();
}
