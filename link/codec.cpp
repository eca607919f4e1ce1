/*
 * Converts between frame text of space-separated hex items and bytes, and computes the Modbus CRC
 * from two 256-entry tables built at compile time. Every text-to-byte path goes through itemValue,
 * so the bytes a frame's CRC covers are exactly the bytes sent. Received bytes become upper-case
 * text, and the response helpers read fixed three-character positions from it, giving empty text
 * or ok false past the end.
 */
#include "codec.h"

#include <QStringList>
#include <array>

namespace {

// The classic Modbus RTU pair of tables: for byte i, the low and the high byte
// of its reflected CRC-16 with polynomial 0xA001.
struct CrcTables {
    std::array<quint32, 256> low{};
    std::array<quint32, 256> high{};
};

constexpr CrcTables makeTables()
{
    CrcTables t{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
        t.low[i] = crc & 0xFF;
        t.high[i] = crc >> 8;
    }
    return t;
}

constexpr CrcTables kTables = makeTables();

struct CrcState {
    quint8 a = 0xFF; // first byte on the wire
    quint8 b = 0xFF; // second byte on the wire
    void feed(quint8 v)
    {
        // This equals crc = (crc >> 8) ^ table[(crc ^ v) & 0xFF] with crc = a | b << 8, split into
        // its two bytes.
        const quint8 i = a ^ v;
        a = quint8(b ^ kTables.low[i]);
        b = quint8(kTables.high[i]);
    }
};

QString twoLowerDigits(int v)
{
    // The mask keeps two digits for any int: 0x1C4 gives "c4".
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0'));
}

// One frame item: one or two hex digits, nothing else; -1 when it is not that.
// QString::toUInt would also take signs, "0x" and long runs, which no frame has.
int itemValue(const QString &item)
{
    if (item.isEmpty() || item.size() > 2)
        return -1;
    int value = 0;
    for (const QChar ch : item) {
        // Characters above ASCII are refused before the char cast, which would otherwise cut them
        // down to a byte that could read as a digit.
        const int digit = ch.unicode() < 0x80 ? ConvertHexChar(char(ch.unicode())) : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

qint8 ConvertHexChar(char ch)
{
    if (ch >= '0' && ch <= '9')
        return qint8(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return qint8(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f')
        return qint8(ch - 'a' + 10);
    return -1;
}

int HexStrToByteArray(const QString &str, int lastValue)
{
    // Only an empty text gives lastValue; a lone blank is not empty and gives -1.
    if (str.isEmpty())
        return lastValue;
    return itemValue(str);
}

quint16 crc16Modbus(const QByteArray &bytes)
{
    CrcState crc;
    for (char c : bytes)
        crc.feed(quint8(c));
    return quint16(crc.a | (crc.b << 8));
}

QString BuildFrame(const QString &body)
{
    bool ok = false;
    const QByteArray bytes = HexTextToByteArray(body, &ok);
    if (!ok)
        return QString();
    const quint16 crc = crc16Modbus(bytes);
    // Body items keep their spelling, such as a one-digit item or upper-case letters; only the two
    // CRC items are normalized.
    return body.simplified() + QLatin1Char(' ') + twoLowerDigits(crc & 0xFF) + QLatin1Char(' ')
           + twoLowerDigits(crc >> 8);
}

QByteArray HexTextToByteArray(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    // simplified() turns every run of white space into one space and trims both ends, so split
    // never yields an empty item.
    const QString simple = text.simplified();
    if (simple.isEmpty())
        return QByteArray();
    const QStringList items = simple.split(QLatin1Char(' '));
    QByteArray out(items.size(), '\0');
    for (int k = 0; k < items.size(); ++k) {
        const int v = itemValue(items.at(k));
        // One bad item discards everything, and ok is still false from the start.
        if (v < 0)
            return QByteArray();
        out[k] = char(v);
    }
    if (ok)
        *ok = true;
    return out;
}

QByteArray PrepareSendData(const QString &text, bool hex, bool *ok)
{
    if (hex)
        return HexTextToByteArray(text, ok);
    if (ok)
        *ok = !text.isEmpty();
    return text.toLatin1();
}

QString ByteArrayToHexStr(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes)
        out += QStringLiteral("%1 ").arg(uint(quint8(c)), 2, 16, QLatin1Char('0'));
    return out.toUpper();
}

QString toResponseText(const QByteArray &bytes)
{
    // Trimming drops the final blank, so byte i starts at character 3i, the layout responseByte
    // reads.
    return ByteArrayToHexStr(bytes).trimmed();
}

QString registerText(quint16 value)
{
    return twoLowerDigits(value >> 8) + QLatin1Char(' ') + twoLowerDigits(value & 0xFF);
}

QString responseByte(const QString &response, int byteIndex)
{
    if (byteIndex < 0)
        return QString();
    // mid stops at the end: in "01 03" byte 1 is "03" and byte 2 is empty.
    return response.mid(3 * byteIndex, 2);
}

QString responseChar(const QString &response, int charIndex)
{
    if (charIndex < 0)
        return QString();
    return response.mid(charIndex, 1);
}

quint16 responseWord(const QString &response, int hiByteIndex, bool *ok)
{
    const QString hi = responseByte(response, hiByteIndex);
    const QString lo = responseByte(response, hiByteIndex + 1);
    bool okHi = false, okLo = false;
    const uint h = hi.toUInt(&okHi, 16);
    const uint l = lo.toUInt(&okLo, 16);
    // A half cut to one character parses but is refused. Bytes 3 and 4 of "01 03 02 01 2c" give
    // 0x012C = 300.
    const bool good = hi.size() == 2 && lo.size() == 2 && okHi && okLo;
    if (ok)
        *ok = good;
    return good ? quint16((h << 8) | l) : 0;
}
