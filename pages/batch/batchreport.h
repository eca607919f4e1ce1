#pragma once
// The batch's report: a summary page (each probe, its figures and verdict),
// then each probe's own calibration report as the result page makes it, in
// one PDF. Needs a QGuiApplication (fonts), as every report does.
#include "calibrationreport.h"

#include <QString>
#include <QVector>

class BatchCalibration;

// The summary page of run, in the program's language.
CalibrationReport batchSummary(const BatchCalibration &run);
// The summary, then the report of each probe's last row in this run (pH: its
// evaluation), from the record as the store holds it.
QVector<CalibrationReport> batchReports(const BatchCalibration &run);
// Writes them to path, whole or not at all; false with the reason in *error.
bool writeBatchReport(const BatchCalibration &run, const QString &path, QString *error = nullptr);
