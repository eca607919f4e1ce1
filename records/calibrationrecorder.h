#pragma once
// A calibration page's way to keep its results: the record is saved, and when
// the store refuses, the page's status line says so once. A calibration is
// never stopped or undone because its record could not be kept.
#include "calibrationrecord.h"

class QLabel;

class CalibrationRecorder
{
public:
    // Saves the record; false when the store refused. The status line is told
    // of the first refusal, then not again until a save has succeeded.
    bool save(const CalibrationRecord &record, QLabel *status);

private:
    bool m_told = false;
};
