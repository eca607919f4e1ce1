#pragma once
// Collects the bytes of one answer until it is whole, then checks it.
//
// Modbus requests: the expected length follows from the request (function 03:
// 5 + 2 x registers; 06 and 10: 8; an exception reply: 5). Checks run in a
// fixed order: length, CRC, slave, function or exception bit, byte count (03)
// or echoed register and value / start and quantity (06 / 10).
//
// The digital sensor's EE DD CC: its answer is "addr 03 02 addr rate" with a
// CRC over those five bytes, or, from some sensors, the five bytes alone. The
// address (byte 3) must lie in 1..247. The short form cannot be told from a
// reply still under way, so feed() leaves it waiting and the caller takes it
// with takeShortSensorAnswer() once the line has gone quiet.
//
// A frame that fails is dropped and the search goes on in the bytes after it.
#include <QByteArray>
#include <QString>

#include <array>

class FrameAssembler
{
public:
    enum class Result { Incomplete, Complete, Exception };
    // Declaration order is the order dropSummary() names them in.
    enum class Drop { None, BadCrc, WrongSlave, BadAddress, WrongFunction, WrongCount, WrongEcho, TooShort, Refused };

    // Sets the expectation from the request bytes, forgets buffered bytes and
    // starts a new drop summary.
    void expect(const QByteArray &request);
    // Forgets buffered bytes; the expectation stays.
    void clearBuffer() { m_buffer.clear(); }
    // At the time-out: bytes still waiting for the rest of an answer were a
    // reply too short (one register short, say), dropped as such unless they
    // are what is left of a reply already counted. The buffer is emptied.
    void dropRemainder();

    // True when the request was a Modbus request this assembler understands.
    bool isModbus() const { return m_expectedLength > 0; }
    // True when the request was the digital sensor's EE DD CC.
    bool isSensorRequest() const { return m_sensor; }

    // Linear in the bytes fed: garbage costs no more than the same length of answers.
    Result feed(const QByteArray &bytes);
    // The buffer begins as the awaited answer would (its slave and function,
    // or the sensor's head): the bytes that came are progress, not noise.
    bool holdsAnswerStart() const;
    QByteArray frame() const { return m_frame; }
    QByteArray buffered() const { return m_buffer; }

    // The buffer holds exactly a five-byte sensor answer without CRC.
    bool holdsShortSensorAnswer() const;
    // Takes that answer into frame() (Complete); Incomplete when there is none.
    Result takeShortSensorAnswer();

    // The code byte of the last exception reply; 0 when none since expect().
    quint8 exceptionCode() const { return m_exceptionCode; }

    // Dropped replies over the assembler's lifetime.
    int droppedCount() const { return m_dropped; }
    Drop lastDrop() const { return m_lastDrop; }
    static QString dropText(Drop d);
    // "" when nothing was dropped since the last expect(), else for example
    // "2 replies dropped: bad CRC, wrong function code".
    QString dropSummary() const;
    // Replies of one kind dropped since the last expect().
    int droppedSinceExpect(Drop d) const { return m_droppedSinceExpect[size_t(d)]; }
    // The slave address of the last reply dropped as another slave's.
    int lastWrongSlave() const { return m_wrongSlave; }
    // That frame, whole and with a right CRC (a late answer of another address).
    QByteArray lastWrongSlaveFrame() const { return m_wrongSlaveFrame; }

private:
    static constexpr int kDropKinds = int(Drop::Refused) + 1;

    Result feedModbus();
    Result feedSensor();
    // Drops a whole frame whose boundaries are known.
    void dropFrame(Drop reason, int bytes);
    // Drops one byte to look for a frame boundary further on.
    void dropByte(Drop reason, int frameLength);
    void count(Drop reason);
    Result take(int length, Result result);

    QByteArray m_buffer;
    QByteArray m_frame;
    quint8 m_slave = 0;
    quint8 m_function = 0;
    int m_expectedLength = 0; // 0: not a Modbus request
    int m_expectedCount = 0;  // function 03: data bytes
    QByteArray m_echo;        // functions 06/10: request bytes 2..5, echoed
    bool m_sensor = false;
    quint8 m_exceptionCode = 0;
    int m_resyncBytes = 0; // bytes dropped one at a time since the last boundary
    int m_start = 0;       // within feed(): where the search stands in m_buffer
    int m_dropped = 0;
    std::array<int, kDropKinds> m_droppedSinceExpect{};
    Drop m_lastDrop = Drop::None;
    int m_wrongSlave = 0;
    QByteArray m_wrongSlaveFrame;
};

// The Modbus meaning of an exception code, in words.
QString exceptionMeaning(int code);
