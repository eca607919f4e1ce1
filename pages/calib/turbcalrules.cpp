#include "turbcalrules.h"

#include "codec.h"
#include "commsettings.h"
#include "paramentry.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TurbCalRules", text);
}

// Data byte k of a function 03 answer is byte 3 + k.
constexpr int kFirstData = 3;
// The low digit of the first data byte's low byte: 3 items of 3 characters,
// then the high byte, then the low byte's second digit.
constexpr int kResultChar = 13;

constexpr double kStandardMin = 700.0;
constexpr double kStandardMax = 900.0;
constexpr double kStandardScale = 10.0;
constexpr double kSsMin = 0.0;
constexpr double kSsMax = 50.0;
constexpr double kSsScale = 1000.0;
constexpr int kSsPoints = 5;

// The value as the probe means it: raw / 10^places, written out exactly
// (a double would round the last digit of a large reading).
QString scaledText(quint32 raw, int places)
{
    if (places == 0)
        return QString::number(raw);
    quint32 divisor = 1;
    for (int i = 0; i < places; ++i)
        divisor *= 10;
    return QString::number(raw / divisor) + QLatin1Char('.')
           + QStringLiteral("%1").arg(raw % divisor, places, 10, QLatin1Char('0'));
}

// 1..3 decimals as sent; any other count is shown with two.
int shownDecimals(int decimals)
{
    return decimals >= 0 && decimals <= 3 ? decimals : 2;
}

const char *const kNtuCode = "16";
const char *const kGPerLCode = "28";
const char *const kMgPerLCode = "06";

// One write of a standard value: the refusal texts of its field, or the frame.
TurbCalWrite buildValueFrame(const QString &slaveAddress, const QString &registerItems, const QString &text,
                             double min, double max, double scale, const QString &rangeText,
                             const QString &outOfRangeText)
{
    TurbCalWrite w;
    const int decimals = decimalsOfScale(scale);
    const ScaledEntry e = parseScaledEntry(text, scale, min, max);
    switch (e.fault) {
    case ScaledEntry::Fault::None:
        break;
    case ScaledEntry::Fault::BelowMin:
    case ScaledEntry::Fault::AboveMax:
        w.refused = true;
        w.title = tr("Standard solution value is out of range");
        w.text = outOfRangeText;
        w.fieldText = QString::number(e.fault == ScaledEntry::Fault::BelowMin ? min : max, 'f', decimals);
        return w;
    case ScaledEntry::Fault::NotANumber:
    case ScaledEntry::Fault::TooManyDecimals:
        // Written as 0 it would calibrate the probe to nothing.
        w.refused = true;
        w.title = tr("Standard solution value is out of range");
        w.text = entryFormatText(rangeText, decimals);
        return w;
    }
    w.value = quint16(e.registerValue);
    if (isSlaveAddressText(slaveAddress))
        w.frame = BuildFrame(slaveAddress + QStringLiteral(" 06 ") + registerItems + QLatin1Char(' ')
                             + registerText(w.value));
    return w;
}

} // namespace

TurbMeasured decodeTurbMeasured(const QString &response)
{
    TurbMeasured m;
    bool okHigh = false, okLow = false, okUnit = false;
    const quint16 high = responseWord(response, kFirstData, &okHigh);
    const quint16 low = responseWord(response, kFirstData + 2, &okLow);
    const quint16 unitWord = responseWord(response, kFirstData + 4, &okUnit);
    m.complete = okHigh && okLow && okUnit;
    if (!m.complete)
        return m; // a value the answer lacks is not shown as 0

    m.raw = (quint32(high) << 16) | low;
    m.decimals = (unitWord >> 8) & 0xF;
    m.text = scaledText(m.raw, shownDecimals(m.decimals));
    m.unitCode = QStringLiteral("%1").arg(unitWord & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    m.unitText = turbUnitText(m.unitCode);
    return m;
}

QString turbUnitText(const QString &unitCode)
{
    const QString code = unitCode.toUpper();
    if (code == QLatin1String("06"))
        return tr("mg/L");
    if (code == QLatin1String("28"))
        return tr("g/L");
    if (code == QLatin1String("16"))
        return tr("NTU");
    if (code == QLatin1String("17"))
        return tr("FNU");
    return QString();
}

QString turbCalUnitCode(TurbCalPanel panel)
{
    return QLatin1String(panel == TurbCalPanel::Turbidity ? kNtuCode : kGPerLCode);
}

QString turbCalUnitText(TurbCalPanel panel)
{
    return turbUnitText(turbCalUnitCode(panel));
}

TurbCalReading turbCalReading(const TurbMeasured &m, TurbCalPanel panel)
{
    TurbCalReading r;
    if (!m.complete)
        return r;
    r.text = m.text;
    if (m.unitText.isEmpty())
        return r; // no unit to name: the label beside the value stays as it is
    r.unitText = turbCalUnitText(panel);
    if (m.unitCode == turbCalUnitCode(panel))
        return r;
    if (panel == TurbCalPanel::SuspendedSolids && m.unitCode == QLatin1String(kMgPerLCode)) {
        // 1 g/L is 1000 mg/L: the same digits, three places further right.
        r.text = scaledText(m.raw, shownDecimals(m.decimals) + 3);
        return r;
    }
    r.unitText = m.unitText;
    r.inPanelUnit = false;
    return r;
}

QString turbResultDigit(const QString &response)
{
    return responseChar(response, kResultChar);
}

QString turbResultText(const QString &digit)
{
    if (digit == QLatin1String("0"))
        return tr("Not calibrated this time");
    if (digit == QLatin1String("1"))
        return tr("Successfully calibrated");
    return tr("Calibration failed");
}

TurbCalWrite buildStandardLiquidFrame(const QString &slaveAddress, const QString &text)
{
    return buildValueFrame(slaveAddress, QStringLiteral("00 3B"), text, kStandardMin, kStandardMax, kStandardScale,
                           tr("700.0 to 900.0"), tr("Please fill in the data from 700.0 to 900.0"));
}

QString buildSsPointsFrame(const QString &slaveAddress, int pointCountIndex)
{
    if (pointCountIndex < 0 || pointCountIndex >= kSsPoints || !isSlaveAddressText(slaveAddress))
        return QString();
    return BuildFrame(slaveAddress + QStringLiteral(" 06 00 3D ") + registerText(quint16(pointCountIndex + 1)));
}

quint16 ssPointRegister(int pointIndex)
{
    if (pointIndex < 0 || pointIndex >= kSsPoints)
        return 0;
    return quint16(0x003F + 2 * pointIndex);
}

TurbCalWrite buildSsValueFrame(const QString &slaveAddress, int pointIndex, const QString &text)
{
    const quint16 reg = ssPointRegister(pointIndex);
    TurbCalWrite w = buildValueFrame(slaveAddress, registerText(reg).toUpper(), text, kSsMin, kSsMax, kSsScale,
                                     tr("0.000 to 50.000"), tr("Please fill in the data from 0.000 to 50.000!"));
    if (reg == 0)
        w.frame.clear(); // no point of that number: nothing to write
    return w;
}
