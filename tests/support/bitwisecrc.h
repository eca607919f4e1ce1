#pragma once
// The Modbus CRC-16 worked out bit by bit, as the protocol describes it: an
// independent source for the tests' expected frames, apart from the
// table-driven CRC the program uses.
#include <QByteArray>

inline quint16 bitwiseCrc(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
