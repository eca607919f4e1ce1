#pragma once
// The turbidity and suspended-solids calibration without any widget: the
// probe's measured value, its result codes, and the frames that write the
// standard values and the number of suspended-solids points.
//
// Registers: 0x000E..0x000F measured value (32-bit, high word first), 0x0010
// decimals (low digit of the high byte) and unit code (low byte); 0x0038
// calibration task; 0x0039, 0x003A, 0x003C result codes; 0x003B turbidity
// standard value x 10; 0x003D number of suspended-solids points; 0x003F,
// 0x0041 ... 0x0047 suspended-solids value x 1000 of points 1 to 5.
#include <QString>
#include <QtGlobal>

// The answer to the read of the three registers from 0x000E.
struct TurbMeasured {
    bool complete = false; // all three registers are in the answer
    quint32 raw = 0;
    int decimals = 0;      // the low digit of the decimals byte, as sent
    QString text;          // "1234.5"
    QString unitCode;      // two upper-case hex digits, "16"
    QString unitText;      // "NTU"; empty for a code the page does not know
};
TurbMeasured decodeTurbMeasured(const QString &response);

// "06" mg/L, "28" g/L, "16" NTU, "17" FNU; empty for any other code.
QString turbUnitText(const QString &unitCode);

// The page's two panels. Each calibrates in one unit, the one its standard
// values are typed in: the turbidity standard (700.0..900.0) in NTU, the
// suspended-solids points (0.000..50.000) in g/L. "Enter into calibration"
// writes the channel into 0x0049, which is also the probe's main unit (1 is
// NTU; 2 is g/L while the probe measures suspended solids), so from then on
// the probe reports in the panel's unit.
enum class TurbCalPanel { Turbidity, SuspendedSolids };
QString turbCalUnitCode(TurbCalPanel panel); // "16", "28"
QString turbCalUnitText(TurbCalPanel panel); // "NTU", "g/L"

// A measured value as a panel shows it, and the unit beside it.
struct TurbCalReading {
    QString text;     // empty when the answer lacks the value
    QString unitText; // empty: leave the unit shown as it is
    bool inPanelUnit = true; // false: the probe reports a unit the panel does not calibrate in
};
// In the panel's unit when the probe reports in it, or in one that converts
// exactly (mg/L on the suspended-solids panel: three more decimals, every
// digit as sent, 185.2 mg/L is 0.1852 g/L). A unit that does not convert
// (FNU, or the other channel's) is shown as sent, beside its own unit. A
// code the page does not know: the value as sent and no unitText (the label
// beside it stays as it is).
TurbCalReading turbCalReading(const TurbMeasured &m, TurbCalPanel panel);

// The probe's result code of a calibration step: the low hex digit of the
// register's low byte (character 13 of the answer to a one-register read);
// empty when the answer is too short to hold it.
QString turbResultDigit(const QString &response);
// "0" not calibrated this time, "1" success, anything else failed.
QString turbResultText(const QString &digit);

// A standard value typed on the page, as the frame that writes it or why it
// is refused.
struct TurbCalWrite {
    bool refused = false;
    // The warning box and, for a value out of range, the bound the field is
    // set to ("700.0"); empty when the field keeps what was typed.
    QString title;
    QString text;
    QString fieldText;
    quint16 value = 0; // the register value written
    QString frame;     // complete frame text with its CRC items
    bool ok() const { return !refused; }
};

// slaveAddress + " 06 00 3B " + value x 10, for 700.0..900.0 NTU. A text that
// is not a number, or has more than one decimal (800.55), is refused instead
// of being written as 0. An address that is not two hex digits gives an
// empty frame.
TurbCalWrite buildStandardLiquidFrame(const QString &slaveAddress, const QString &text);

// slaveAddress + " 06 00 3D 00 0n" for n = pointCountIndex + 1 points (1..5);
// empty for any other index.
QString buildSsPointsFrame(const QString &slaveAddress, int pointCountIndex);

// The register holding the value of point pointIndex (0..4): 0x003F + 2 x index;
// 0 for any other index.
quint16 ssPointRegister(int pointIndex);

// slaveAddress + " 06 00 3F " (0x41, 0x43, 0x45, 0x47 for the later points)
// + value x 1000, for 0.000..50.000. Refused like the standard liquid value;
// more than three decimals (12.3456) counts as not a number of this field.
// A point index outside 0..4 gives an empty frame.
TurbCalWrite buildSsValueFrame(const QString &slaveAddress, int pointIndex, const QString &text);
