#pragma once
// What the probe's answers mean for the live display and the module
// attributes page, as display texts. Plain functions, so the rules can be
// checked against a table of answers without any widget.
#include "globals.h"

#include <QString>
#include <QtGlobal>

// One answer of the 24-register live read (registers 0x0002..0x0019).
// A field whose registers are missing from a short answer is empty; an
// empty unit means the code is not one we know: leave the unit label as it is.
struct LiveValues {
    QString conductivity, conductivityUnit;
    QString tds, tdsUnit;
    QString temperature;
    QString ph;
    QString orp;
    QString turbidity, turbidityUnit; // turbidity or suspended solids, by the probe's mode
    QString dissolvedOxygen;
    QString saturation;
    QString partialPressure;
    QString pressure; // the raw pressure, thousandths
    QString depth;    // pressure x the pressure-to-depth ratio
};

LiveValues decodeLive(const QString &response, int depthRatio);

// The text shown for a zero reading with the decimals digit: "0", "0.0",
// "0.00", "0.000"; any other digit "0.00".
QString zeroText(const QString &digit);

// True when the raw value printed with 6 significant digits needs an exponent;
// such a reading is shown as the zero text.
bool needsExponent(double raw);

// A reading with its decimals digit ("0".."3"; any other digit gives
// defaultDecimals: 1 for conductivity, 2 for the others).
QString valueWithDecimals(quint32 raw, const QString &digit, int defaultDecimals);

// Temperature, saturation and oxygen partial pressure: tenths, "0.0" for zero.
QString tenthsText(quint16 raw);

// ORP: above 60000 the register is taken as negative; divided by 1, 10, 100,
// 1000 for the digits "0".."3", by 10000 for any other; up to 6 significant digits.
QString orpText(quint16 raw, const QString &digit);

// Pressure in thousandths ("0.0" for zero), and the depth with 2 decimals.
QString pressureText(quint16 raw);
QString depthText(const QString &pressure, int depthRatio);

// Unit codes as two upper-case hex digits; "" for a code not in the list.
QString conductivityUnit(const QString &code); // 01 uS/cm, 02 mS/cm
QString tdsUnit(const QString &code);          // 10 ppm, 11 ppt
QString turbidityUnit(const QString &code);    // 06 mg/L, 28 g/L, 16 NTU, 17 FNU

// Register 0x0048 as read. Only the whole register counts: 0x0101 is no
// more turbidity than 0 is suspended solids.
struct TurbidityModeReading {
    bool read = false; // the answer holds the register
    quint16 value = 0; // as the probe holds it
    // 1 turbidity, 2 suspended solids, kUnknownTurbidityMode for any other
    // value; 0 when nothing was read.
    int mode = 0;
};
TurbidityModeReading decodeTurbidityMode(const QString &response);

// A mode register value as the pages and the tool name it: "0x0101".
QString modeRegisterText(quint16 value);

// The write of register 0x0048 (mode 1 turbidity, 2 suspended solids) as frame text.
QString buildModeWriteFrame(const QString &slaveAddress, int mode);

// The read-back of register 0x0048 after writing chosenMode.
struct ModeReadBack {
    bool read = false;      // the answer holds the register
    quint16 value = 0;      // what it holds
    bool written = false;   // the probe holds the chosen mode
    bool turbidity = false; // the probe measures turbidity (else suspended solids, or a mode that is neither)
};
ModeReadBack checkModeReadBack(const QString &response, int chosenMode);
