#pragma once
// A calibration page's way to keep its results: the record is saved, and when
// the store refuses, a box over the page says so once. A calibration is never
// stopped or undone because its record could not be kept.
#include "calibrationrecord.h"

class QWidget;

class CalibrationRecorder
{
public:
    // Saves the record; false when the store refused. The first refusal is
    // told in a box over page (a status line would be overwritten by the
    // page's next step), later ones not until a save has succeeded again.
    bool save(const CalibrationRecord &record, QWidget *page);

    // The record last given to save as the store keeps it: its time set,
    // and its id when the store took it (0 when it refused).
    const CalibrationRecord &lastSaved() const { return m_last; }

private:
    bool m_told = false;
    CalibrationRecord m_last;
};
