#include "frameassembler.h"

#include "codec.h"

#include <QObject>

void FrameAssembler::expect(const QByteArray &request)
{
    m_buffer.clear();
    m_frame.clear();
    m_expectedLength = 0;
    m_expectedCount = 0;
    m_echo.clear();
    if (request.size() < 8)
        return;
    // Only a request whose own CRC is right is a Modbus request; anything else
    // (the sensor's EE DD CC, frame text sent as characters) is not ours to check.
    const QByteArray body = request.left(request.size() - 2);
    const quint16 crc = crc16Modbus(body);
    if (quint8(request.at(request.size() - 2)) != (crc & 0xFF)
        || quint8(request.at(request.size() - 1)) != (crc >> 8))
        return;
    m_slave = quint8(request.at(0));
    m_function = quint8(request.at(1));
    switch (m_function) {
    case 0x03: {
        const int registers = (quint8(request.at(4)) << 8) | quint8(request.at(5));
        m_expectedCount = 2 * registers;
        m_expectedLength = 5 + m_expectedCount;
        break;
    }
    case 0x06:
    case 0x10:
        m_expectedLength = 8;
        m_echo = request.mid(2, 2);
        break;
    default:
        break;
    }
}

void FrameAssembler::drop(Drop reason, int bytes)
{
    m_buffer.remove(0, bytes);
    ++m_dropped;
    m_lastDrop = reason;
}

FrameAssembler::Result FrameAssembler::feed(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (!isModbus())
        return Result::Incomplete;
    for (;;) {
        if (m_buffer.size() < 2)
            return Result::Incomplete;
        const quint8 function = quint8(m_buffer.at(1));
        const bool exception = function == (m_function | 0x80);
        const int length = exception ? 5 : m_expectedLength;
        if (m_buffer.size() < length)
            return Result::Incomplete;
        const QByteArray candidate = m_buffer.left(length);
        const quint16 crc = crc16Modbus(candidate.left(length - 2));
        if (quint8(candidate.at(length - 2)) != (crc & 0xFF) || quint8(candidate.at(length - 1)) != (crc >> 8)) {
            // Not a frame boundary: move on by one byte and look again.
            drop(Drop::BadCrc, 1);
            continue;
        }
        if (quint8(candidate.at(0)) != m_slave) {
            drop(Drop::WrongSlave, length);
            continue;
        }
        if (exception) {
            m_frame = candidate;
            m_buffer.remove(0, length);
            return Result::Exception;
        }
        if (function != m_function) {
            drop(Drop::WrongFunction, length);
            continue;
        }
        const bool countOk = m_function == 0x03 ? quint8(candidate.at(2)) == m_expectedCount
                                                : candidate.mid(2, 2) == m_echo;
        if (!countOk) {
            drop(Drop::WrongCount, length);
            continue;
        }
        m_frame = candidate;
        m_buffer.remove(0, length);
        return Result::Complete;
    }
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
    case Drop::WrongFunction:
        return QObject::tr("wrong function code");
    case Drop::WrongCount:
        return QObject::tr("wrong byte count or register");
    }
    return QString();
}
