#pragma once
// The dissolved-oxygen parameters (registers 0x005E..0x0061: filter constant,
// air pressure, salinity) and the electrode coefficients of the oxygen sensor
// (0x0057 L, 0x0058 H): what the probe's answers mean, the write frames made
// from what was typed, and whether a read-back shows that the probe holds
// what was written. Plain functions, shared by the pages and the command line.
#include <QString>

// ---- Dissolved-oxygen parameters ------------------------------------------

// Register values as the probe holds them; -1 where the answer lacks one.
struct DoRegisters {
    int filter = -1;   // 0x005E, the filter constant itself (0..10)
    int pressure = -1; // 0x0060, air pressure x 10 (0..9999)
    int salinity = -1; // 0x0061, salinity x 10 (0..400)
    bool complete() const { return filter >= 0 && pressure >= 0 && salinity >= 0; }
};
bool operator==(const DoRegisters &a, const DoRegisters &b);
inline bool operator!=(const DoRegisters &a, const DoRegisters &b) { return !(a == b); }

// The answer to the read of 0x005E..0x0061 as the page shows it. A field
// whose register is missing from a short answer is empty.
struct DoParams {
    QString filter;   // the low hex digit of 0x005E as a whole number: "0".."15"
    QString pressure; // 0x0060 / 10 with 1 decimal: "101.3"
    QString salinity; // 0x0061 / 10 with 1 decimal: "35.0"
    DoRegisters registers;
};
DoParams decodeDoParams(const QString &response);

// The texts typed into the page.
struct DoEntries {
    QString filter, pressure, salinity;
};

enum class DoField { None, Filter, Pressure, Salinity };

// The write of all four registers with function 10, or the first entry that
// is refused (checked in the order filter, pressure, salinity).
struct DoWrite {
    QString frame;         // complete frame text with its CRC items; empty when refused
    DoRegisters registers; // the values the frame writes
    DoField refused = DoField::None;
    QString title, text;   // the warning box of a refusal
    QString fieldText;     // the refused field's new text (the bound crossed);
                           // a null text leaves the field as typed
    bool ok() const { return !frame.isEmpty(); }
};
// slaveAddress: two hex digits (callers check it with isSlaveAddressText).
// 0x005F, which the page does not use, always goes out as FF FF.
DoWrite buildDoWriteFrame(const QString &slaveAddress, const DoEntries &entries);

// True when the read-back answer holds exactly the register values written.
// 0x005F is not compared: the page neither shows nor keeps it.
bool doParamsHeld(const QString &response, const DoRegisters &written);

// ---- Electrode coefficients -------------------------------------------------

struct ElectrodeRegisters {
    int l = -1; // 0x0057, coefficient L x 1000 (0..9990)
    int h = -1; // 0x0058, coefficient H x 1000
    bool complete() const { return l >= 0 && h >= 0; }
};
bool operator==(const ElectrodeRegisters &a, const ElectrodeRegisters &b);
inline bool operator!=(const ElectrodeRegisters &a, const ElectrodeRegisters &b) { return !(a == b); }

// The answer to the read of 0x0057..0x0058: each register / 1000 with
// 2 decimals ("1.50"); empty where the answer lacks it.
struct ElectrodeCoefficients {
    QString l, h;
    ElectrodeRegisters registers;
};
ElectrodeCoefficients decodeElectrode(const QString &response);

struct ElectrodeEntries {
    QString l, h;
};

enum class ElectrodeField { None, L, H };

struct ElectrodeWrite {
    QString frame; // complete frame text with its CRC items; empty when refused
    ElectrodeRegisters registers;
    ElectrodeField refused = ElectrodeField::None;
    QString title, text;
    QString fieldText; // as in DoWrite
    bool ok() const { return !frame.isEmpty(); }
};
// Checks L, then H; the registers hold thousandths, so 1.235 is written as
// 1235 while the display shows two decimals.
ElectrodeWrite buildElectrodeWriteFrame(const QString &slaveAddress, const ElectrodeEntries &entries);

// True when the read-back answer holds exactly the register values written
// (1235 read for 1235 written, whatever the 2-decimal display shows).
bool electrodeHeld(const QString &response, const ElectrodeRegisters &written);
