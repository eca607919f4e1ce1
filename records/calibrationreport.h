#pragma once
// What the calibration report says: the record's rows and figures that belong
// on it, worded (in the program's language) as plain data. reportpdf.h draws
// that data on the page; nothing here needs a widget or a font.
#include "calibrationrecord.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

struct ReportLine {
    QString label;
    QString value;
    bool operator==(const ReportLine &o) const { return label == o.label && value == o.value; }
};

// The pH fit as on the result page: the points and the fitted line over the
// axes' ranges.
struct ReportPlot {
    QString xTitle, yTitle; // "pH", "mV"
    double xMin = 0, xMax = 14, xStep = 1;
    double yMin = -600, yMax = 600, yStep = 200;
    QVector<QPointF> points;
    bool hasLine = false;
    double slope = 0;     // mV per pH
    double intercept = 0; // mV at pH 0
};

struct CalibrationReport {
    QString title;
    QVector<ReportLine> facts; // program, date and time, probe address, sensor
    QString tableTitle;
    QStringList tableHeader;
    QVector<QStringList> tableRows; // oldest first
    int selectedRow = -1;           // the row the report was asked for; -1 for none
    QString tableNote;              // what the table leaves out, or empty
    QVector<ReportLine> figures;    // pH evaluation: slope, zero point, percentage, rating
    ReportPlot plot;                // no points: no plot
    QStringList signatures;         // "Calibrated by", "Signature": lines to fill in by hand

    bool isEmpty() const { return title.isEmpty(); }
};

// The report of selected, with the rows of history (newest first, as
// readCalibrations returns it) that belong to it:
// - a pH evaluation: the newest row of each buffer (alkaline, neutral, acid)
//   recorded before it for the same address, beside the points it was fitted
//   to; its slope, zero point, percentage and rating; the fit drawn;
// - any other row: the calibration session it belongs to, i.e. the
//   neighbouring rows of the same sensor and address, unbroken by another
//   sensor, another address or a pH evaluation, each within an hour of the
//   next (at most 12 rows, nearest the selected one first).
// selected is found in history by its id (or, without one, as an equal row);
// a record not in history is taken as newer than every row there.
CalibrationReport buildReport(const QVector<CalibrationRecord> &history, const CalibrationRecord &selected);

// The record a report is made from when none is chosen: the newest pH
// evaluation for pH, the newest row for another sensor; -1 when there is none.
int defaultReportRecord(const QVector<CalibrationRecord> &history,
                        const QString &sensor = QLatin1String(RecordSensor::Ph));

// "calibration-report-YYYYMMDD-HHMMSS.pdf" with the calibration's local time.
QString reportFileName(const CalibrationRecord &record);
