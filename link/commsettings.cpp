/*
 * Widget-free helpers of the communication settings page. decodeCommReading pulls the rate code
 * and, for a digital sensor, the slave address out of a response text; commReadHint compares that
 * reading with what was last written to choose the hint; the remaining helpers check input and
 * build both write frames through BuildFrame. Combo index 0..3 and probe code 1..4 map to each
 * other both ways.
 */
#include "commsettings.h"

#include "codec.h"

#include <QCoreApplication>

#include <cctype>

namespace {
QString tr(const char *text)
{
    // The page's own texts: translated in its context.
    return QCoreApplication::translate("tongxunshezhi", text);
}

const char *const kRates[] = {"1200", "2400", "4800", "9600"};
} // namespace

CommReading decodeCommReading(const QString &response, int moduleType)
{
    CommReading r;
    // Byte i starts at character 3i: in "01 03 04 00 03" character 13 is '3', giving index 2.
    const QString digit = responseChar(response, 3 * 4 + 1); // low digit of byte 4
    if (digit == QLatin1String("1"))
        r.baudIndex = 0;
    else if (digit == QLatin1String("2"))
        r.baudIndex = 1;
    else if (digit == QLatin1String("3"))
        r.baudIndex = 2;
    else if (digit == QLatin1String("4"))
        r.baudIndex = 3;

    if (moduleType != 0) {
        bool ok = false;
        // Byte 3 is read in base 16, so "0a" gives 10; a missing byte is empty, fails to parse and
        // leaves kNoAddress.
        const int address = responseByte(response, 3).toInt(&ok, 16);
        // An address no probe can have is no address: frames would go to it.
        if (ok && address >= 1 && address <= 247)
            r.address = address;
    }
    return r;
}

QString commReadHint(int moduleType, const CommReading &reading, int writtenBaudIndex, int writtenAddress)
{
    const bool baudPending = writtenBaudIndex != kNoBaudIndex;
    const bool addressPending = writtenAddress != kNoAddress;
    // A rate the answer did not tell never confirms a pending write.
    const bool baudMatches = reading.baudIndex != kNoBaudIndex && reading.baudIndex == writtenBaudIndex;

    if (moduleType != 0) {
        // For the digital sensor every pending write must show in the reading, so a pending rate
        // alone still needs a match.
        if ((addressPending && writtenAddress != reading.address) || (baudPending && !baudMatches))
            return tr("Failed to write slave address");
        if (baudPending)
            return tr("Information modified successfully");
        return tr("Reading successfully, normal communication with the lower-computer");
    }
    if (!baudPending)
        return tr("Reading successfully, normal communication with the lower-computer");
    return baudMatches ? tr("Information modified successfully") : tr("Information modified failed!");
}

QString slaveAddressText(int address)
{
    return QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0'));
}

bool isSlaveAddressText(const QString &text)
{
    if (text.size() != 2)
        return false;
    for (const QChar c : text)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return false;
    const int address = text.toInt(nullptr, 16);
    // Two digits reach 0xff, so this still rejects "00" and "f8" to "ff".
    return address >= 1 && address <= 247;
}

int parseSlaveAddress(const QString &text)
{
    const QString t = text.trimmed();
    // Only decimal digits pass, so signs, inner blanks, points and letters give 0 before toInt; an
    // empty text fails in toInt.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int address = t.toInt(&ok, 10);
    return ok && address >= 1 && address <= 247 ? address : 0;
}

QString nextBaudRate(const QString &rate)
{
    for (int i = 0; i < 4; ++i)
        if (rate == QLatin1String(kRates[i]))
            return QLatin1String(kRates[(i + 1) % 4]);
    return rate;
}

QString baudCodeText(int baudIndex)
{
    if (baudIndex < 0 || baudIndex > 3)
        return QString();
    return registerText(quint16(baudIndex + 1));
}

QPair<QString, QString> buildCommWriteFrames(const QString &slaveAddress, int baudIndex, int newAddress)
{
    const QString baud = baudCodeText(baudIndex);
    if (baud.isEmpty() || newAddress < 1 || newAddress > 247)
        return {};
    // The new address fills a whole register with a zero high byte: 10 gives "00 0a".
    const QString address = QStringLiteral("00 ") + slaveAddressText(newAddress);
    // The slave address text is used as given; if BuildFrame cannot convert it, that frame comes
    // back empty.
    return {BuildFrame(slaveAddress + QStringLiteral(" 06 00 63 ") + baud),
            BuildFrame(slaveAddress + QStringLiteral(" 10 00 63 00 02 04 ") + baud + QLatin1Char(' ') + address)};
}
