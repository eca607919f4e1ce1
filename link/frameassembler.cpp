#include "frameassembler.h"

#include "codec.h"

#include <QObject>
#include <QStringList>

namespace {

// The sensor's answer: addr 03 02 addr rate, then the CRC when it sends one.
constexpr int kSensorShort = 5;
constexpr int kSensorLong = 7;

quint8 at(const QByteArray &bytes, int i)
{
    return quint8(bytes.at(i));
}

bool crcHolds(const QByteArray &frame)
{
    const int n = frame.size();
    const quint16 crc = crc16Modbus(frame.left(n - 2));
    return at(frame, n - 2) == (crc & 0xFF) && at(frame, n - 1) == (crc >> 8);
}

// Why the bytes at the start of the buffer cannot begin a sensor answer, as
// far as they go; None when they still can.
FrameAssembler::Drop sensorHeadFault(const QByteArray &b)
{
    using Drop = FrameAssembler::Drop;
    if (b.size() >= 2 && at(b, 1) != 0x03)
        return Drop::WrongFunction;
    if (b.size() >= 3 && at(b, 2) != 0x02)
        return Drop::WrongCount;
    if (b.size() >= 4 && (at(b, 3) < 1 || at(b, 3) > 247))
        return Drop::BadAddress;
    // The sensor names itself twice; a reply that disagrees is not its answer.
    if (b.size() >= 4 && at(b, 0) != at(b, 3))
        return Drop::WrongSlave;
    return Drop::None;
}

} // namespace

void FrameAssembler::expect(const QByteArray &request)
{
    m_buffer.clear();
    m_frame.clear();
    m_expectedLength = 0;
    m_expectedCount = 0;
    m_echo.clear();
    m_sensor = false;
    m_exceptionCode = 0;
    m_resyncBytes = 0;
    m_droppedSinceExpect.fill(0);
    if (request == QByteArray::fromHex("eeddcc")) {
        m_sensor = true;
        return;
    }
    if (request.size() < 8)
        return;
    // Only a request whose own CRC is right is a Modbus request; anything else
    // (frame text sent as characters) is not ours to check.
    if (!crcHolds(request))
        return;
    m_slave = at(request, 0);
    m_function = at(request, 1);
    switch (m_function) {
    case 0x03: {
        const int registers = (at(request, 4) << 8) | at(request, 5);
        m_expectedCount = 2 * registers;
        m_expectedLength = 5 + m_expectedCount;
        break;
    }
    case 0x06: // echoes register and value
    case 0x10: // echoes start and quantity
        m_expectedLength = 8;
        m_echo = request.mid(2, 4);
        break;
    default:
        break;
    }
}

void FrameAssembler::count(Drop reason)
{
    ++m_dropped;
    ++m_droppedSinceExpect[size_t(reason)];
}

void FrameAssembler::dropFrame(Drop reason, int bytes)
{
    m_start += bytes;
    m_lastDrop = reason;
    m_resyncBytes = 0;
    count(reason);
}

// Byte-by-byte drops come in runs while the search looks for a boundary, so
// bytes are not replies. A run counts one dropped reply for its first byte and
// one more each time it has removed another whole frame length: one bad reply
// counts once even when a good one follows, two bad replies back to back count
// twice. A run ends when a frame is taken or dropped whole, and on expect();
// it goes on across feed() calls, since a bad reply is removed only as the
// following bytes arrive.
void FrameAssembler::dropByte(Drop reason, int frameLength)
{
    ++m_start;
    m_lastDrop = reason;
    if (m_resyncBytes % qMax(frameLength, 1) == 0)
        count(reason);
    ++m_resyncBytes;
}

void FrameAssembler::dropRemainder()
{
    if (!m_buffer.isEmpty() && (isModbus() || m_sensor)) {
        const int frameLength = m_sensor ? kSensorLong : m_expectedLength;
        if (m_resyncBytes % qMax(frameLength, 1) == 0)
            count(Drop::TooShort);
        m_lastDrop = Drop::TooShort;
    }
    m_buffer.clear();
    m_resyncBytes = 0;
}

FrameAssembler::Result FrameAssembler::take(int length, Result result)
{
    m_frame = m_buffer.mid(m_start, length);
    m_start += length;
    m_resyncBytes = 0;
    return result;
}

FrameAssembler::Result FrameAssembler::feed(const QByteArray &bytes)
{
    m_buffer += bytes;
    // The search moves a start mark and the consumed bytes go once at the
    // end: removing them one at a time made garbage cost the square of its length.
    m_start = 0;
    Result r = Result::Incomplete;
    if (m_sensor)
        r = feedSensor();
    else if (isModbus())
        r = feedModbus();
    m_buffer.remove(0, m_start);
    m_start = 0;
    return r;
}

bool FrameAssembler::holdsAnswerStart() const
{
    if (m_buffer.isEmpty())
        return false;
    if (m_sensor)
        return sensorHeadFault(m_buffer.left(4)) == Drop::None;
    if (!isModbus())
        return true;
    if (at(m_buffer, 0) != m_slave)
        return false;
    return m_buffer.size() < 2 || at(m_buffer, 1) == m_function || at(m_buffer, 1) == (m_function | 0x80);
}

FrameAssembler::Result FrameAssembler::feedModbus()
{
    for (;;) {
        const int available = m_buffer.size() - m_start;
        if (available < 2)
            return Result::Incomplete;
        const quint8 function = at(m_buffer, m_start + 1);
        const bool exception = function == (m_function | 0x80);
        const int length = exception ? 5 : m_expectedLength;
        if (available < length)
            return Result::Incomplete;
        const QByteArray candidate = m_buffer.mid(m_start, length);
        if (!crcHolds(candidate)) {
            // Not a frame boundary: move on by one byte and look again.
            dropByte(Drop::BadCrc, m_expectedLength);
            continue;
        }
        if (at(candidate, 0) != m_slave) {
            m_wrongSlave = at(candidate, 0);
            m_wrongSlaveFrame = candidate;
            dropFrame(Drop::WrongSlave, length);
            continue;
        }
        if (exception) {
            m_exceptionCode = at(candidate, 2);
            return take(length, Result::Exception);
        }
        if (function != m_function) {
            dropFrame(Drop::WrongFunction, length);
            continue;
        }
        if (m_function == 0x03) {
            if (at(candidate, 2) != m_expectedCount) {
                dropFrame(Drop::WrongCount, length);
                continue;
            }
        } else if (candidate.mid(2, 4) != m_echo) {
            dropFrame(Drop::WrongEcho, length);
            continue;
        }
        return take(length, Result::Complete);
    }
}

FrameAssembler::Result FrameAssembler::feedSensor()
{
    for (;;) {
        const int available = m_buffer.size() - m_start;
        const QByteArray head = m_buffer.mid(m_start, kSensorLong);
        // A probe that refuses the request is no answer either, but it is
        // worth telling apart from noise: its code is kept for the report.
        if (available >= 2 && available < 5 && at(head, 1) == 0x83)
            return Result::Incomplete;
        if (available >= 5 && at(head, 1) == 0x83 && at(head, 0) >= 1 && at(head, 0) <= 247
            && crcHolds(head.left(5))) {
            m_exceptionCode = at(head, 2);
            dropFrame(Drop::Refused, 5);
            continue;
        }
        // Without an address in the request nothing marks where the answer
        // starts, so every failure moves on by one byte.
        const Drop fault = sensorHeadFault(head);
        if (fault != Drop::None) {
            dropByte(fault, kSensorLong);
            continue;
        }
        if (available < kSensorLong)
            return Result::Incomplete;
        if (!crcHolds(head)) {
            dropByte(Drop::BadCrc, kSensorLong);
            continue;
        }
        return take(kSensorLong, Result::Complete);
    }
}

bool FrameAssembler::holdsShortSensorAnswer() const
{
    return m_sensor && m_buffer.size() == kSensorShort && sensorHeadFault(m_buffer) == Drop::None;
}

FrameAssembler::Result FrameAssembler::takeShortSensorAnswer()
{
    if (!holdsShortSensorAnswer())
        return Result::Incomplete;
    m_start = 0;
    const Result r = take(kSensorShort, Result::Complete);
    m_buffer.remove(0, m_start);
    m_start = 0;
    return r;
}

QString FrameAssembler::dropText(Drop d)
{
    switch (d) {
    case Drop::None:
        return QString();
    case Drop::BadCrc:
        return QObject::tr("bad CRC");
    case Drop::WrongSlave:
        return QObject::tr("another slave's reply");
    case Drop::BadAddress:
        return QObject::tr("address outside 1..247");
    case Drop::WrongFunction:
        return QObject::tr("wrong function code");
    case Drop::WrongCount:
        return QObject::tr("wrong byte count");
    case Drop::WrongEcho:
        return QObject::tr("echo differs from the request");
    case Drop::TooShort:
        return QObject::tr("too short");
    case Drop::Refused:
        return QObject::tr("refused (exception reply)");
    }
    return QString();
}

QString FrameAssembler::dropSummary() const
{
    int total = 0;
    QStringList reasons;
    for (int k = int(Drop::None) + 1; k < kDropKinds; ++k) {
        const int n = m_droppedSinceExpect[size_t(k)];
        if (n == 0)
            continue;
        total += n;
        reasons << dropText(Drop(k));
    }
    if (total == 0)
        return QString();
    const QString list = reasons.join(QStringLiteral(", "));
    if (total == 1)
        return QObject::tr("1 reply dropped: %1").arg(list);
    return QObject::tr("%1 replies dropped: %2").arg(QString::number(total), list);
}

QString exceptionMeaning(int code)
{
    switch (code) {
    case 0x01:
        return QObject::tr("illegal function");
    case 0x02:
        return QObject::tr("illegal data address");
    case 0x03:
        return QObject::tr("illegal data value");
    case 0x04:
        return QObject::tr("slave device failure");
    case 0x05:
        return QObject::tr("acknowledge");
    case 0x06:
        return QObject::tr("slave device busy");
    case 0x08:
        return QObject::tr("memory parity error");
    case 0x0A:
        return QObject::tr("gateway path unavailable");
    case 0x0B:
        return QObject::tr("gateway target device failed to respond");
    default:
        return QObject::tr("unknown exception");
    }
}
