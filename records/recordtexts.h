#pragma once
// The record's stored names (sensors, points, results) as the program shows
// them in its language. The store, the CSV export and the command-line
// history keep them as they are; the history window and the report show these.
#include <QString>
#include <QStringList>

// The sensors as stored, in the order the program lists them.
QStringList recordSensors();

// "pH", "DO", "suspended solids" ... as the sensor box names them.
QString shownSensor(const QString &stored);

// "alkaline 10.00" shows its word translated and its number as it is.
QString shownPoint(const QString &stored);

// A result the pages wrote in English shows in the program's language;
// records made before the wording was mended show as the pages say it now.
QString shownResult(const QString &stored);
