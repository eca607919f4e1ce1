#pragma once
// multiprobe-cli history: the calibration record of a data directory, as the
// program's "Calibration history" window lists it.
#include "calibrationrecord.h"

#include <QStringList>

// The records as a plain table: a heading line, then one line per record,
// columns padded to their widest entry (in characters).
QString historyTable(const QVector<CalibrationRecord> &records);

// Reads the calibration record of the data directory dir (the default one
// when empty) without writing to it, newest first. 0 with the records and the
// store's path, else the exit code after saying why.
int readHistory(const QString &dir, QVector<CalibrationRecord> *records, QString *storePath);

// history [--data-dir DIR] [--csv]: prints the records newest first; the exit code.
int runHistory(QStringList args);
