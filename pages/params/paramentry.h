#pragma once
// A numeric entry of a parameter page as the register value it is written
// as: the text times the field's scale must be a whole number within the
// field's range. A text that is not a number, or has more decimals than the
// register holds, is refused like a range error instead of being written as 0.
#include <QString>

struct ScaledEntry {
    enum class Fault { None, NotANumber, TooManyDecimals, BelowMin, AboveMax };
    Fault fault = Fault::None;
    int registerValue = 0; // valid when fault is None
    bool ok() const { return fault == Fault::None; }
};

// text: as typed ("1.005", " 0.02 "); scale: 1000 for three decimals, 100 for
// two, 1 for a whole number; min and max in field units, inclusive. The
// product is rounded to 6 significant digits first, so 1.005 x 1000 counts as
// 1005 while 0.0385 x 1000 is not whole. A decimal comma is not a number.
ScaledEntry parseScaledEntry(const QString &text, double scale, double min, double max);

// The decimals a field of this scale takes: 1000 -> 3, 100 -> 2, 10 -> 1, 1 -> 0.
int decimalsOfScale(double scale);

// The warning text for a refused entry that is not a number or has too many
// decimals, from the field's range text: "Please fill in the value from
// 0-0.039 with at most 3 decimals!", or for whole numbers "Please fill in a
// whole number from 1-65535!".
QString entryFormatText(const QString &rangeText, int decimals);
