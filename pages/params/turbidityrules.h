#pragma once
// The turbidity parameters and the wiper without any widget: what the probe's
// answers mean, the write frame made from what was typed, and whether the
// probe holds what was written. The page and the command-line tool share them.
//
// Registers 0x0049..0x004F: main unit (1 first unit, 2 second), lens-scrape
// command, cleaning interval in minutes, wiper state, a spare register, offset
// magnitude in thousandths, offset sign (1 positive or zero, 2 negative).
// 0x0050 is the factory-reset command.
#include "globals.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The main unit entries: "NTU", "FNU" when mode is 1 (turbidity); none for
// kUnknownTurbidityMode (the probe reports a mode that names neither set);
// otherwise "mg/L", "g/L" (suspended solids, also before the mode is asked).
// Entry i is written as register value i + 1.
QStringList turbidityUnitNames(int mode);
// The entry index of a unit name in that mode ("FNU" -> 1), -1 when not one of them.
int turbidityUnitIndex(const QString &name, int mode);

// The low byte of the wiper state register as the page words it: 0xFF
// "Cleaning", 0xFE "Wiper trouble", anything else "Cleaning completed".
QString wiperStatusText(quint16 wiperRegister);

// The registers the "Save" frame sets and the read-back compares.
struct TurbidityRegisters {
    quint16 unit = 0;            // 0x0049: 1 or 2
    quint16 interval = 0;        // 0x004B: minutes
    quint16 offsetMagnitude = 0; // 0x004E: |offset| x 1000
    quint16 offsetSign = 0;      // 0x004F: 1 positive or zero, 2 negative
};

// The answer to the read of the seven registers from 0x0049.
struct TurbidityReading {
    bool complete = false; // all seven registers are in the answer
    TurbidityRegisters registers;
    quint16 wiper = 0;     // 0x004C
    // The entry of the unit combo: the low digit of the unit register "1" -> 0,
    // "2" -> 1; -1 for any other digit (the page leaves combo and label alone).
    int unitIndex = -1;
    QString intervalText; // "30"
    QString wiperText;    // "Cleaning completed"
    // Thousandths with 3 decimals, "-" when the sign's low digit is 2;
    // a zero magnitude is "0.000" whatever the sign says.
    QString offsetText;
};
TurbidityReading decodeTurbidityParams(const QString &response);

// The answer to the read of the wiper state register alone.
struct WiperReading {
    bool complete = false;
    quint16 wiper = 0;
    QString text;
};
WiperReading decodeWiperStatus(const QString &response);

// What was typed on the page: the unit combo's index and the two field texts.
struct TurbidityEntry {
    int unitIndex = 0;
    QString interval; // whole minutes, 15..1440
    QString offset;   // -10.000..10.000, at most 3 decimals
};

// The "Save" frame, or why it is refused.
struct TurbidityWrite {
    enum class Field { None, Unit, Interval, Offset };
    Field refused = Field::None; // the first field that is refused
    // A refused entry: the warning box and, for a range error, the bound the
    // field is set to ("15"); empty when the field keeps what was typed.
    QString title;
    QString text;
    QString fieldText;
    TurbidityRegisters registers; // what the frame writes (when not refused)
    QString frame;                // complete frame text with its CRC items
    bool ok() const { return refused == Field::None; }
};
// slaveAddress + " 10 00 49 00 07 0E", then unit, 0 for the lens-scrape
// command, the interval, 0 for the wiper state and the spare register, the
// offset magnitude and its sign; each register as "hh ll", then the CRC.
// The interval is checked before the offset. A text that is not a number, or
// not whole after scaling (30.5 minutes, 0.0005), is refused like a range
// error instead of being written as 0. An address that is not two hex digits
// gives an empty frame.
TurbidityWrite buildTurbidityWriteFrame(const QString &slaveAddress, const TurbidityEntry &entry);

// The read-back after "Save": the probe holds the unit, the interval and the
// offset that were written, compared as register values. The offset's sign
// counts only when the magnitude is not zero (-0.000 is 0.000).
bool turbidityHeld(const TurbidityRegisters &written, const TurbidityReading &readBack);

// The answer to the factory-reset command is the probe's echo, not a refusal.
bool isResetAccepted(const QString &response);
