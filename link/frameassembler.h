#pragma once
// Collects the bytes of one Modbus answer until it is whole, then checks it.
// The expected length follows from the request (function 03: 5 + 2 x registers;
// 06 and 10: 8; an exception reply: 5). Checks run in a fixed order: length,
// CRC, slave, function or exception bit, byte count (or echoed register).
// A frame that fails is dropped and the search goes on in the bytes after it.
#include <QByteArray>
#include <QString>

class FrameAssembler
{
public:
    enum class Result { Incomplete, Complete, Exception };
    enum class Drop { None, BadCrc, WrongSlave, WrongFunction, WrongCount };

    // Sets the expectation from the request bytes and forgets buffered bytes.
    void expect(const QByteArray &request);
    // Forgets buffered bytes; the expectation stays.
    void clearBuffer() { m_buffer.clear(); }

    // True when the request was a Modbus request this assembler understands.
    bool isModbus() const { return m_expectedLength > 0; }

    Result feed(const QByteArray &bytes);
    QByteArray frame() const { return m_frame; }
    QByteArray buffered() const { return m_buffer; }

    int droppedCount() const { return m_dropped; }
    Drop lastDrop() const { return m_lastDrop; }
    static QString dropText(Drop d);

private:
    void drop(Drop reason, int bytes);

    QByteArray m_buffer;
    QByteArray m_frame;
    quint8 m_slave = 0;
    quint8 m_function = 0;
    int m_expectedLength = 0; // 0: not a Modbus request
    int m_expectedCount = 0;  // function 03: data bytes
    QByteArray m_echo;        // functions 06/10: register address echoed
    int m_dropped = 0;
    Drop m_lastDrop = Drop::None;
};
