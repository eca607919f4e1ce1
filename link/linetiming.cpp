#include "linetiming.h"

int bitsPerCharacter(const LineSettings &s)
{
    int bits = 1 + int(s.dataBits);
    if (s.parity != QSerialPort::NoParity)
        ++bits;
    // One and a half stop bits count as two: the gap errs on the long side.
    bits += s.stopBits == QSerialPort::OneStop ? 1 : 2;
    return bits;
}

int interFrameGapMicroseconds(qint32 baud, int bitsPerChar)
{
    if (baud > 19200)
        return 1750;
    const qint64 rate = qMax<qint32>(baud, 1);
    // 3.5 characters, rounded up to the next microsecond.
    return int((qint64(7) * bitsPerChar * 1000000 + 2 * rate - 1) / (2 * rate));
}

int interFrameGapMs(qint32 baud, int bitsPerChar)
{
    return (interFrameGapMicroseconds(baud, bitsPerChar) + 999) / 1000;
}

int shortAnswerQuietMs(qint32 baud)
{
    const int rate = qMax(1200, baud);
    return (4 * 11 * 1000 + rate - 1) / rate;
}
