#include "busscan.h"

#include "chuankou.h"
#include "codec.h"
#include "commsettings.h"
#include "frameassembler.h"
#include "globals.h"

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
            finish();
        }
    });
}

BusScan::~BusScan()
{
    // Gone in the middle (its dialog closed while a read was on the line):
    // the line goes back to its rate all the same.
    if (m_running && m_hub && m_hub->isPortOpen() && !m_startRate.isEmpty())
        m_hub->setLineRate(m_startRate);
}

int BusScan::waitMs(int baud, int requestBytes, int answerBytes)
{
    const int bits = (requestBytes + answerBytes) * 11;
    const int b = qMax(1, baud);
    return (bits * 1000 + b - 1) / b + kMarginMs;
}

QString BusScan::requestText(int address)
{
    return BuildFrame(slaveAddressText(address) + QStringLiteral(" 03 00 08 00 01"));
}

QString BusScan::temperatureText(int tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QStringLiteral(" \u2103");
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
    m_rates = rates;
    m_entries.clear();
    m_startRate = m_hub->openBaudRate();
    m_rateIndex = 0;
    m_address = kFirstAddress;
    m_done = 0;
    m_cancelled = false;
    m_running = true;
    next();
    return true;
}

void BusScan::cancel()
{
    if (!m_running)
        return;
    m_cancelled = true;
    // A read on the line is let finish, so its answer is not taken for the next request's.
    if (!m_waiting)
        finish();
}

int BusScan::msLeft() const
{
    if (!m_running)
        return 0;
    const int perRate = kLastAddress - kFirstAddress + 1;
    int ms = (kLastAddress - m_address + 1) * waitMs(currentBaud());
    for (int i = m_rateIndex + 1; i < m_rates.size(); ++i)
        ms += perRate * waitMs(m_rates.at(i));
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
    if (m_cancelled || !m_hub || !m_hub->isPortOpen()) {
        finish();
        return;
    }
    if (m_address > kLastAddress) {
        m_address = kFirstAddress;
        ++m_rateIndex;
    }
    if (m_rateIndex >= m_rates.size()) {
        finish();
        return;
    }
    m_hub->setLineRate(QString::number(currentBaud()));
    emit progressed();
    m_waiting = true;
    if (!m_hub->sendQuiet(requestText(m_address), waitMs(currentBaud()))) {
        m_waiting = false;
        finish();
    }
}

void BusScan::onDone(int result, int exception)
{
    if (!m_waiting)
        return;
    m_waiting = false;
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
        using Drop = FrameAssembler::Drop;
        const FrameAssembler &a = m_hub->assembler();
        if (a.droppedSinceExpect(Drop::WrongSlave) > 0) {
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

void BusScan::finish()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_hub && m_hub->isPortOpen() && !m_startRate.isEmpty())
        m_hub->setLineRate(m_startRate);
    emit progressed();
    emit finished();
}
