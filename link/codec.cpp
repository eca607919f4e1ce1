#include "codec.h"

#include "messages.h"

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
        const quint8 i = a ^ v;
        a = quint8(b ^ kTables.low[i]);
        b = quint8(kTables.high[i]);
    }
};

QString twoLowerDigits(int v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0'));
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
    if (str.isEmpty())
        return lastValue;
    const QByteArray s = str.toLatin1();
    int value = 0;
    for (char c : s) {
        if (c == ' ')
            continue;
        value = value * 16 + ConvertHexChar(c);
    }
    return value;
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
    const QString text = body.trimmed();
    CrcState crc;
    int last = 0;
    // Split at single spaces keeping empty items: a doubled space repeats the
    // previous item's value, as the item parser does.
    for (const QString &item : text.split(QLatin1Char(' '))) {
        last = HexStrToByteArray(item, last);
        crc.feed(quint8(last));
    }
    return text + QLatin1Char(' ') + twoLowerDigits(crc.a) + QLatin1Char(' ') + twoLowerDigits(crc.b);
}

QByteArray HexTextToByteArray(const QString &text, bool *ok)
{
    const QStringList items = text.simplified().split(QLatin1Char(' '));
    QByteArray out(items.size(), '\0');
    for (int k = 0; k < items.size(); ++k) {
        bool itemOk = false;
        const uint v = items.at(k).toUInt(&itemOk, 16);
        if (!itemOk || v > 255) {
            if (ok)
                *ok = false;
            return QByteArray();
        }
        out[k] = char(v);
    }
    if (ok)
        *ok = true;
    return out;
}

QByteArray PrepareSendData(const QString &text, bool hex)
{
    if (!hex)
        return text.toLatin1();
    bool ok = false;
    const QByteArray bytes = HexTextToByteArray(text, &ok);
    if (!ok)
        Messages::critical(nullptr, QObject::tr("Error"),
                           QObject::tr("Please enter the appropriate data, separate each data with a space."));
    return bytes;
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
    const bool good = hi.size() == 2 && lo.size() == 2 && okHi && okLo;
    if (ok)
        *ok = good;
    return good ? quint16((h << 8) | l) : 0;
}
