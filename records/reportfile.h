#pragma once
// Saving a calibration report from a window: where to put it, and telling
// how it went. The result page and the history window both save this way.
#include "calibrationrecord.h"

#include <QString>

class QWidget;

// Asks where to save a PDF: a save dialog titled title over parent that opens
// in the user's documents folder (the home folder without one) with
// fileName. Empty when cancelled; ".pdf" is added to a name without a suffix.
QString askPdfPath(QWidget *parent, const QString &title, const QString &fileName);

// Asks where to save the report of record: a save dialog over parent that
// opens in the user's documents folder with reportFileName(record). Empty
// when cancelled; ".pdf" is added to a name without a suffix.
QString askReportPath(QWidget *parent, const CalibrationRecord &record);

// Makes the report of selected from the calibration record as the store holds
// it now and writes it to path. A failure is told in a box over parent with
// the file and the reason; the caller says where a success went.
bool saveReport(QWidget *parent, const CalibrationRecord &selected, const QString &path);

// "The calibration report was saved to %1", for the caller's status line.
QString reportSavedText(const QString &path);
// The same in an information box over parent, for a page whose status line
// has a hint of its own.
void tellReportSaved(QWidget *parent, const QString &path);
