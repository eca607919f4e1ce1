#pragma once
// The ORP calibration as plain rules without any widget: what a live reading
// shows, the offset a calibration writes (or why it is refused), and whether
// the probe holds it.
#include "millivoltrules.h"

#include <QString>
#include <QtGlobal>

// One answer to the read of 0x000C..0x000D: the reading and its text.
struct OrpReading {
    bool ok = false; // false: the answer is too short to hold a reading
    double value = 0.0;
    QString text;    // with the decimals the probe gives ("250.0", "-20.0", "200")
};

// Register 0x000C signed as above, divided by 1, 10, 100 or 1000 for the
// decimals digit 0..3 (low hex digit of byte 5), by 10000 for any other digit;
// the text keeps those 0..4 decimals, so 246.0 stands as such beside 248.8.
OrpReading decodeOrpReading(const QString &response);

// A calibration write: the offset frame, or the refusal to show instead
// (nothing is sent then).
struct OrpOffsetWrite {
    QString title; // warning box of a refusal
    QString text;
    int offset = 0; // whole mV, valid when ok()
    // The complete frame text with its CRC items; "" when the slave address
    // is not a valid address text.
    QString frame;
    bool ok() const { return title.isEmpty(); }
};

// offset := (standard - measured) truncated toward zero; accepted in
// -100..100. Both fields must hold a number.
OrpOffsetWrite buildOrpOffsetWrite(const QString &slaveAddress, const QString &standard, const QString &measured);

// The offset the read-back of 0x0032 holds, in whole mV (16-bit two's
// complement); false when the answer lacks the register.
bool orpHeldOffset(const QString &response, int *offset);

// True when the read-back of 0x0032 holds the offset written (as its 16-bit
// two's complement for a negative offset).
bool orpOffsetHeld(int offset, const QString &response);

// The result line after the read-back: the verdict and the offset written,
// and on a failure what the probe holds instead when the answer says.
QString orpResultText(int offset, const QString &response);
