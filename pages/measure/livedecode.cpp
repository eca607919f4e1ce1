/*
 * Turns hex-text answers of the probe's register reads into display strings. decodeLive reads each
 * value's 16-bit word at a fixed byte offset; turbidity is built from a pair of words instead. It
 * scales each value by a decimals digit taken from another byte and maps unit-code bytes to unit
 * names. A missing byte gives "" rather than 0. The mode helpers read the turbidity-mode value
 * from the answer's first data word, format it, build the write of a chosen mode and compare the
 * read-back with that choice.
 */
#include "livedecode.h"

#include "codec.h"

namespace {

// The mode register is the only one of its answer.
constexpr int kModeData = 3;

// The decimals digit is the low hex digit of its byte; "" when the byte is missing.
QString lowDigit(const QString &response, int byteIndex)
{
    // The second character of the byte's two-character text: "A2" gives "2".
    return responseByte(response, byteIndex).mid(1, 1).toUpper();
}

QString unitCode(const QString &response, int byteIndex)
{
    return responseByte(response, byteIndex).toUpper();
}

// 0..3 for the digits "0".."3", -1 for any other.
int knownDecimals(const QString &digit)
{
    // Digits above 3 give -1, so the callers fall back to a default.
    if (digit.size() == 1 && digit.at(0) >= QLatin1Char('0') && digit.at(0) <= QLatin1Char('3'))
        return digit.at(0).unicode() - '0';
    return -1;
}

double scale(int decimals)
{
    // 10 to the power decimals, for example 2 gives 100.
    double s = 1.0;
    for (int i = 0; i < decimals; ++i)
        s *= 10.0;
    return s;
}

// A 16-bit reading at byte hi: the text made by format, or "" when missing.
template <typename Format>
QString word(const QString &response, int hi, Format format)
{
    bool ok = false;
    const quint16 raw = responseWord(response, hi, &ok);
    return ok ? format(raw) : QString();
}

} // namespace

QString zeroText(const QString &digit)
{
    // Both an unknown digit and "2" give "0.00".
    switch (knownDecimals(digit)) {
    case 0: return QStringLiteral("0");
    case 1: return QStringLiteral("0.0");
    case 3: return QStringLiteral("0.000");
    default: return QStringLiteral("0.00");
    }
}

bool needsExponent(double raw)
{
    // Format 'g' with 6 significant digits switches to an exponent with '+' from 1e6 up: 1234567
    // gives "1.23457e+06". Only the 32-bit turbidity can reach that.
    return QString::number(raw, 'g', 6).contains(QLatin1Char('+'));
}

QString valueWithDecimals(quint32 raw, const QString &digit, int defaultDecimals)
{
    // For example, raw 1234 with digit "2" gives "12.34". A digit of "7" uses defaultDecimals
    // instead.
    if (raw == 0 || needsExponent(raw))
        return zeroText(digit);
    int decimals = knownDecimals(digit);
    if (decimals < 0)
        decimals = defaultDecimals;
    return QString::number(raw / scale(decimals), 'f', decimals);
}

QString tenthsText(quint16 raw)
{
    if (raw == 0 || needsExponent(raw))
        return QStringLiteral("0.0");
    return QString::number(raw / 10.0, 'f', 1);
}

QString orpText(quint16 raw, const QString &digit)
{
    const QString t = (raw == 0 || needsExponent(raw)) ? zeroText(digit) : QString::number(raw);
    double v = t.toDouble();
    // Values above 60000 are read as negative 16-bit numbers. Raw 65000 becomes -536, and with
    // digit "1" the result is "-53.6". An unknown digit divides by 10^4.
    if (v > 60000.0)
        v -= 65536.0;
    const int decimals = knownDecimals(digit);
    v /= scale(decimals < 0 ? 4 : decimals);
    return QString::number(v, 'g', 6);
}

QString pressureText(quint16 raw)
{
    if (raw == 0)
        return QStringLiteral("0.0");
    // The raw value is in thousandths: 1500 gives "1.500".
    return QString::number(raw / 1000.0, 'f', 3);
}

QString depthText(const QString &pressure, int depthRatio)
{
    if (pressure.isEmpty())
        return QString();
    // Depth is pressure times the ratio, with 2 decimals. It stays empty when the pressure is
    // missing.
    return QString::number(pressure.toDouble() * depthRatio, 'f', 2);
}

QString conductivityUnit(const QString &code)
{
    if (code == QLatin1String("01"))
        return QString::fromUtf8("\xce\xbcS/cm");
    if (code == QLatin1String("02"))
        return QStringLiteral("mS/cm");
    return QString();
}

QString tdsUnit(const QString &code)
{
    if (code == QLatin1String("10"))
        return QStringLiteral("ppm");
    if (code == QLatin1String("11"))
        return QStringLiteral("ppt");
    return QString();
}

QString turbidityUnit(const QString &code)
{
    if (code == QLatin1String("06"))
        return QStringLiteral("mg/L");
    if (code == QLatin1String("28"))
        return QStringLiteral("g/L");
    if (code == QLatin1String("16"))
        return QStringLiteral("NTU");
    if (code == QLatin1String("17"))
        return QStringLiteral("FNU");
    return QString();
}

LiveValues decodeLive(const QString &r, int depthRatio)
{
    // Register n of the answer is bytes 3 + 2n (high) and 4 + 2n (low).
    LiveValues v;
    // Each value's decimals digit sits two bytes after its word's high byte.
    const auto withDigit = [&r](int hi, int digitByte, int defaultDecimals) {
        const QString digit = lowDigit(r, digitByte);
        return word(r, hi, [&](quint16 raw) { return valueWithDecimals(raw, digit, defaultDecimals); });
    };
    v.conductivity = withDigit(3, 5, 1);
    v.conductivityUnit = conductivityUnit(unitCode(r, 6));
    v.tds = withDigit(11, 13, 2);
    v.tdsUnit = tdsUnit(unitCode(r, 14));
    v.temperature = word(r, 15, tenthsText);
    v.ph = withDigit(17, 19, 2);
    const QString orpDigit = lowDigit(r, 25);
    v.orp = word(r, 23, [&](quint16 raw) { return orpText(raw, orpDigit); });

    // Turbidity is one 32-bit number over registers 12 (high half) and 13.
    bool okHigh = false, okLow = false;
    const quint32 high = responseWord(r, 27, &okHigh);
    const quint32 low = responseWord(r, 29, &okLow);
    if (okHigh && okLow)
        v.turbidity = valueWithDecimals((high << 16) | low, lowDigit(r, 31), 2);
    v.turbidityUnit = turbidityUnit(unitCode(r, 32));

    v.dissolvedOxygen = withDigit(35, 37, 2);
    v.saturation = word(r, 39, tenthsText);
    v.partialPressure = word(r, 43, tenthsText);
    v.pressure = word(r, 47, pressureText);
    v.depth = depthText(v.pressure, depthRatio);
    return v;
}

TurbidityModeReading decodeTurbidityMode(const QString &response)
{
    TurbidityModeReading r;
    r.value = responseWord(response, kModeData, &r.read);
    if (r.read)
        r.mode = r.value == 1 || r.value == 2 ? r.value : kUnknownTurbidityMode;
    return r;
}

QString modeRegisterText(quint16 value)
{
    // Four upper-case hex digits: 2 gives "0x0002".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString buildModeWriteFrame(const QString &slaveAddress, int mode)
{
    // The mode is placed after a fixed "0", as one digit: mode 1 ends the frame's text in "00 01".
    return BuildFrame(slaveAddress + QStringLiteral(" 06 00 48 00 0%1").arg(mode));
}

ModeReadBack checkModeReadBack(const QString &response, int chosenMode)
{
    ModeReadBack result;
    result.value = responseWord(response, kModeData, &result.read);
    if (!result.read)
        return result; // nothing read back: not written, and no mode to follow
    // written holds only when the read-back equals the chosen mode. turbidity follows the value 1
    // alone, whatever was chosen.
    result.written = result.value == chosenMode;
    result.turbidity = result.value == 1;
    return result;
}
