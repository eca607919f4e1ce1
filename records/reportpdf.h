#pragma once
// The calibration report's page: draws what calibrationreport.h worked out on
// one A4 page of a PDF, with QPainter and fonts only (no widget), so the
// command-line tool makes the same page as the program.
#include "calibrationreport.h"

#include <QString>
#include <QVector>

// Draws the report on one A4 page and writes it to path, whole or not at all.
// False with the reason in *error when the file could not be written. Needs a
// QGuiApplication (fonts).
bool writeReportPdf(const CalibrationReport &report, const QString &path, QString *error = nullptr);
// Several reports, one A4 page each, in one PDF (a batch: its summary, then
// each probe's report), whole or not at all.
bool writeReportsPdf(const QVector<CalibrationReport> &reports, const QString &path, QString *error = nullptr);

// Writes bytes to path whole or not at all: through a temporary file renamed
// over path once complete, or, for a device such as /dev/full, straight to it
// with every byte checked. False with the reason in *error.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
