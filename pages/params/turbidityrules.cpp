/*
 * Handles the turbidity probe's parameter block. It gives the unit names for each mode, turns the
 * seven-register answer into texts and register values, and reports the wiper status. It builds
 * the write frame from the page's entries after checking unit, interval and offset in that order.
 * turbidityHeld compares a read-back's registers with those written, and isResetAccepted
 * recognises the echo of the reset write.
 */
#include "turbidityrules.h"

#include "codec.h"
#include "commsettings.h"
#include "paramentry.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TurbidityRules", text);
}

// Data byte k of a function 03 answer is byte 3 + k.
constexpr int kFirstData = 3;

// The interval bounds are in the register's own units; the offset is at most 10 either way and is
// held in thousandths as a magnitude and a sign.
constexpr int kIntervalMin = 15;
constexpr int kIntervalMax = 1440;
constexpr double kOffsetLimit = 10.0;
constexpr double kOffsetScale = 1000.0;

} // namespace

QStringList turbidityUnitNames(int mode)
{
    // Mode 1 offers NTU and FNU, the unknown mode offers none, and every other mode offers mg/L
    // and g/L; a list index is the unit register minus 1.
    if (mode == 1)
        return {tr("NTU"), tr("FNU")};
    if (mode == kUnknownTurbidityMode)
        return {};
    return {tr("mg/L"), tr("g/L")};
}

int turbidityUnitIndex(const QString &name, int mode)
{
    return turbidityUnitNames(mode).indexOf(name.trimmed());
}

QString wiperStatusText(quint16 wiperRegister)
{
    // Only the low byte counts, so 0x01FF reads as cleaning and any value other than FF or FE as
    // completed.
    switch (wiperRegister & 0xFF) {
    case 0xFF:
        return tr("Cleaning");
    case 0xFE:
        return tr("Wiper trouble");
    default:
        return tr("Cleaning completed");
    }
}

TurbidityReading decodeTurbidityParams(const QString &response)
{
    TurbidityReading r;
    bool ok[7] = {};
    quint16 reg[7] = {};
    for (int i = 0; i < 7; ++i)
        reg[i] = responseWord(response, kFirstData + 2 * i, &ok[i]);
    r.complete = std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; });
    if (!r.complete)
        return r; // a field the answer lacks is not shown as 0

    // The second and fifth registers are read but not kept.
    r.registers.unit = reg[0];
    r.registers.interval = reg[2];
    r.wiper = reg[3];
    r.registers.offsetMagnitude = reg[5];
    r.registers.offsetSign = reg[6];

    // The unit and the sign are read by their low hex digit, as the probe's
    // documentation has always been followed.
    const int unitDigit = reg[0] & 0xF;
    // A unit register of 0x0001 gives index 0 and 0x0002 gives index 1; anything else gives -1,
    // which selects no unit.
    r.unitIndex = unitDigit == 1 ? 0 : unitDigit == 2 ? 1 : -1;
    r.intervalText = QString::number(reg[2]);
    r.wiperText = wiperStatusText(reg[3]);
    r.offsetText = QString::number(reg[5] / kOffsetScale, 'f', 3);
    // 1234 gives "1.234", shown as "-1.234" when the sign's low digit is 2; a zero magnitude stays
    // "0.000" whatever its sign.
    if (reg[5] != 0 && (reg[6] & 0xF) == 2)
        r.offsetText.prepend(QLatin1Char('-'));
    return r;
}

WiperReading decodeWiperStatus(const QString &response)
{
    WiperReading w;
    w.wiper = responseWord(response, kFirstData, &w.complete);
    if (w.complete)
        w.text = wiperStatusText(w.wiper);
    return w;
}

TurbidityWrite buildTurbidityWriteFrame(const QString &slaveAddress, const TurbidityEntry &entry)
{
    TurbidityWrite w;
    if (entry.unitIndex != 0 && entry.unitIndex != 1) {
        w.refused = TurbidityWrite::Field::Unit;
        w.title = tr("The main unit of measurement is not chosen");
        w.text = tr("Please choose the main unit of measurement!");
        return w;
    }

    // With scale 1, "20.5" is refused for its decimals and "10" is replaced by "15".
    const ScaledEntry interval = parseScaledEntry(entry.interval, 1, kIntervalMin, kIntervalMax);
    if (!interval.ok()) {
        w.refused = TurbidityWrite::Field::Interval;
        w.title = tr("The cleaning interval exceeds the range");
        if (interval.fault == ScaledEntry::Fault::BelowMin || interval.fault == ScaledEntry::Fault::AboveMax) {
            w.text = tr("Please fill the data from 15 to 1440");
            w.fieldText = QString::number(interval.fault == ScaledEntry::Fault::BelowMin ? kIntervalMin : kIntervalMax);
        } else {
            w.text = entryFormatText(tr("15 to 1440"), 0);
        }
        return w;
    }

    // "-2.5" becomes -2500, written below as magnitude 2500 with sign 2; "1.0005" gives 1000.5 and
    // is refused for its fourth decimal.
    const ScaledEntry offset = parseScaledEntry(entry.offset, kOffsetScale, -kOffsetLimit, kOffsetLimit);
    if (!offset.ok()) {
        w.refused = TurbidityWrite::Field::Offset;
        w.title = tr("Migration exceeds the range");
        if (offset.fault == ScaledEntry::Fault::BelowMin || offset.fault == ScaledEntry::Fault::AboveMax) {
            w.text = tr("Please fill the data from -10.000 to 10.000");
            w.fieldText = offset.fault == ScaledEntry::Fault::BelowMin ? QStringLiteral("-10.000")
                                                                        : QStringLiteral("10.000");
        } else {
            w.text = entryFormatText(tr("-10.000 to 10.000"), decimalsOfScale(kOffsetScale));
        }
        return w;
    }

    // Index 0 or 1 becomes unit 1 or 2, the values that decodeTurbidityParams maps back to the
    // same index.
    w.registers.unit = quint16(entry.unitIndex + 1);
    w.registers.interval = quint16(interval.registerValue);
    // The sign follows the value, so "-0" is written as a positive zero.
    w.registers.offsetMagnitude = quint16(qAbs(offset.registerValue));
    w.registers.offsetSign = offset.registerValue < 0 ? 2 : 1;

    // Function 10 writes 7 registers from 0x0049 with a byte count of 0x0E; the second, fourth and
    // fifth go out as zero.
    const QString body = slaveAddress + QStringLiteral(" 10 00 49 00 07 0E ") + registerText(w.registers.unit)
        + QStringLiteral(" 00 00 ") + registerText(w.registers.interval) + QStringLiteral(" 00 00 00 00 ")
        + registerText(w.registers.offsetMagnitude) + QLatin1Char(' ') + registerText(w.registers.offsetSign);
    // No frame goes out addressed to nobody.
    if (isSlaveAddressText(slaveAddress))
        w.frame = BuildFrame(body);
    return w;
}

bool turbidityHeld(const TurbidityRegisters &written, const TurbidityReading &readBack)
{
    if (!readBack.complete)
        return false;
    const TurbidityRegisters &held = readBack.registers;
    // The sign is compared only for a nonzero offset, since a zero is shown without one; the wiper
    // register is not compared.
    return held.unit == written.unit && held.interval == written.interval
        && held.offsetMagnitude == written.offsetMagnitude
        && (written.offsetMagnitude == 0 || held.offsetSign == written.offsetSign);
}

// Characters 3 to 16 of the answer text must read as function 06 for register 0x0050 with value 1,
// compared case-insensitively, so "01 06 00 50 00 01 ..." counts.
bool isResetAccepted(const QString &response)
{
    // An exception reply carries function 0x86 and is shorter; only the echo counts.
    return response.mid(3, 14).compare(QLatin1String("06 00 50 00 01"), Qt::CaseInsensitive) == 0;
}
