#pragma once
// multiprobe-cli history: the calibration record of a data directory, as the
// program's "Calibration history" window lists it.
#include "calibrationrecord.h"

#include <QStringList>

// The records as a plain table: a heading line, then one line per record,
// columns padded to their widest entry (in characters).
QString historyTable(const QVector<CalibrationRecord> &records);

// history [--data-dir DIR] [--csv]: prints the records newest first; the exit code.
int runHistory(QStringList args);
