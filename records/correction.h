#pragma once
// A correction of a calibration row: never an edit, a new row that names the
// row it corrects, why and who, with the corrected result or verdict or a
// note. The old row stays as it was written; the chain runs on over both.
#include "calibrationrecord.h"

#include <QString>

struct CorrectionEntry {
    QString reason;  // why the row is corrected
    QString by;      // who corrects it
    QString result;  // the result as it should read (the row's own when unchanged)
    QString verdict; // the verdict as it should read
    QString note;    // anything else, may be empty
};

// The row that corrects original: original's fields with the result and
// verdict given, who corrected it as the operator, the row and the reason
// (with the note) in its correction fields. "" and *row set, or the problem
// worded for the technician ("Say why the row is corrected.").
QString correctionOf(const CalibrationRecord &original, const CorrectionEntry &entry, CalibrationRecord *row);
