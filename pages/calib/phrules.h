#pragma once
// The pH calibration's rules as plain functions without any widget: what the
// probe's answers mean (live millivolts, calibration temperature, the
// read-back of a point), what a point's or the temperature's write sends, and
// when such a write is refused. The page only copies values in and out.
#include <QString>
#include <QtGlobal>

enum class PhPoint { Alkaline = 0, Neutral = 1, Acid = 2 };

// The last pH calibration as the pH page leaves it for the result page: each
// point's buffer and millivolts, and the calibration temperature.
extern double g_phBufferAlkaline, g_phBufferNeutral, g_phBufferAcid;
extern double g_mvAlkaline, g_mvNeutral, g_mvAcid;
extern double g_calTemperature;
// What the probe held before this calibration's first write ("as found"),
// empty until read.
extern QString g_phAsFound;
void resetPhCalibration();

// Millivolts of a register holding mV x 10. The probe's two's complement is
// read with a threshold of 60000, not 32767: 60000 is +6000 mV, 60001 is
// -553.5 mV.
double phSignedMv(quint16 value);
// One decimal, the probe's tenths, as the page shows a millivolt value
// ("-177.3", "1.0"; never "1").
QString phMvText(double mv);

// The answer to the live electrode read (register 0x000B).
struct PhMvReading {
    bool ok = false; // false when the answer holds no register value
    double mv = 0.0;
    QString text;
};
PhMvReading decodePhMv(const QString &response);

// The answer to the calibration temperature read (register 0x0035). The
// usual 7-byte answer holds tenths of a degree and may be edited; an answer of
// 8 bytes or more carries its decimals in byte 5 and comes from a sensor that
// measures the temperature itself, so the field is locked.
struct PhTemperatureReading {
    bool ok = false;
    double value = 0.0; // the number shown
    QString text;
    bool editable = true;
};
PhTemperatureReading decodePhTemperature(const QString &response);

// "Confirm" of the calibration temperature: 0..100 degrees, written in tenths
// truncated toward zero (25.37 is written as 253 and then reported as not
// held). Text that is not a number is refused instead of being written as 0.
struct PhTemperatureWrite {
    QString title; // warning box of a refusal; empty when accepted
    QString text;
    double value = 0.0;    // the entered temperature
    int registerValue = 0; // tenths
    QString frame;         // complete frame text with its CRC items
    bool ok() const { return title.isEmpty(); }
};
PhTemperatureWrite buildPhTemperatureWrite(const QString &slaveAddress, const QString &entry);

// The read-back after a temperature write holds the entered value exactly.
bool phTemperatureHeld(double entered, const QString &response);

// One buffer of a point's combo box: its pH, the electrode's theoretical
// millivolts in it, and the hint telling the technician where to put the
// sensor. index 0 is the combo's first item; any other index is the second.
struct PhBuffer {
    double ph = 0.0;
    double theoreticalMv = 0.0;
    QString hint;
    // The millivolts a point in this buffer may be written with: a reading
    // outside is refused, and a point accepted when stable waits for it.
    double lowMv = 0.0;
    double highMv = 0.0;
};
PhBuffer phBuffer(PhPoint point, int index);

// The buffer-choice flag of a combo index: 1 for the first item, else 0.
inline int phChoiceFlag(int index) { return index == 0 ? 1 : 0; }

// A point's write, after its second press: the millivolts as typed, truncated
// toward zero to tenths (-177.35 -> -1773, sent as two's complement f9 13),
// and the buffer choice. Register 0x0033 holds the alkaline choice in its low
// byte and the neutral choice in its high byte, so each of those two frames
// carries otherChoice, the other point's flag (ignored for the acid point).
struct PhPointWrite {
    QString title; // warning box of a refusal; empty when accepted
    QString text;
    double bufferPh = 0.0; // set even when refused
    int flag = 0;          // this point's buffer-choice flag
    int value = 0;         // written value, mV x 10
    QString mvFrame;       // sent second
    QString choiceFrame;   // sent first
    bool ok() const { return title.isEmpty(); }
};
// fromElectrode: the entry is the electrode's reading, not a typed value;
// out of range, the refusal then asks whether the probe is in that buffer.
PhPointWrite buildPhPointWrite(const QString &slaveAddress, PhPoint point, int comboIndex, const QString &entry,
                               int otherChoice, bool fromElectrode = false);

// The probe holds the written value: equal, or the same 16 bits read back
// unsigned (63763 for -1773).
bool phValueHeld(quint16 readBack, int written);

// The read-back of a point's registers (alkaline: 9 from 0x002C, neutral: 7
// from 0x002E, acid: 5 from 0x0030). The choice held in 0x0033/0x0034 says
// which of the point's two mV registers counts.
struct PhPointCheck {
    bool ok = false;  // the answer holds the registers needed
    double mv = 0.0;  // the held calibration value (the acid point's without sign)
    int held = 0;     // the same as the register value, mV x 10
    bool success = false;
};
PhPointCheck checkPhPoint(PhPoint point, const QString &response, int written, int flag);
