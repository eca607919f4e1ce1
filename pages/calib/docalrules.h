#pragma once
// The dissolved-oxygen calibrations (zero, slope in air, known concentration):
// what the probe's one-register answers mean, the write of the calibration
// value made from what the page shows, and whether the read-back after the
// write shows a calibration the probe took. Plain functions, no widgets.
#include <QString>

// The calibration, as g_doCalPoint holds it and the combo's index + 1 gives it.
namespace DoCalPoint {
constexpr int Zero = 1;
constexpr int Slope = 2;
constexpr int Concentration = 3;
} // namespace DoCalPoint

// The values the page reads, each one register of an answer 01 03 02 hh ll.
enum class DoCalValue {
    ZeroCurrent,          // 0x0051, nA x 100
    SlopeCurrent,         // 0x0052, nA x 10
    Concentration,        // 0x0053, mg/L x 100
    ConcentrationCurrent, // 0x0054, nA x 10
    Humidity,             // 0x0055, % x 10
};

struct DoCalReading {
    int raw = -1;  // the register value; -1 when the answer lacks it
    QString text;  // as shown: "12.34", "100.0"; empty when the answer lacks it
    bool ok() const { return raw >= 0; }
};
DoCalReading decodeDoCalReading(const QString &response, DoCalValue value);

// The value the first read of a chain shows (humidity for the slope, the
// stored concentration for the known concentration) and the current the
// second one shows, by calibration. Zero reads only its current.
DoCalValue doCalFirstValue(int point);
DoCalValue doCalCurrentValue(int point);

// What the page holds at "Confirm".
struct DoCalEntries {
    QString current;       // le_dianliuzhi
    QString concentration; // le_yangnongdu
};

enum class DoCalField { None, Current, Concentration };

// The write of the calibration value with function 06, or the refusal: the
// current for zero (0.00..655.35, 2 decimals) and slope (0.0..6553.5,
// 1 decimal), the concentration (0.00..20.00, 2 decimals) for the known
// concentration, whose current is not written. An empty or non-numeric
// entry, or one with more decimals than its register holds, is refused
// rather than written as 0.
struct DoCalWrite {
    QString frame;         // complete frame text with its CRC items; empty when refused
    int registerValue = -1; // the value the frame writes
    DoCalField refused = DoCalField::None;
    QString title, text;   // the warning box of a refusal
    QString fieldText;     // the refused field's new text (the bound crossed);
                           // a null text leaves the field as typed
    bool ok() const { return !frame.isEmpty(); }
};
// slaveAddress: two hex digits (callers check it with isSlaveAddressText);
// point: one of DoCalPoint (anything else is refused without a box).
DoCalWrite buildDoCalWriteFrame(const QString &slaveAddress, int point, const DoCalEntries &entries);

// Whether the register value read back after the write shows the calibration
// taken: zero and known concentration hold exactly what was written; the
// slope current is measured again and may lie within 10 % of it (bounds
// included). A missing read-back (-1) is a failure.
bool doCalHeld(int point, int written, int readBack);
