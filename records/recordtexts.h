#pragma once
// The record's stored names (sensors, points, results) as the program shows
// them in its language. The store, the CSV export and the command-line
// history keep them as they are; the history window and the report show these.
#include <QString>
#include <QStringList>

struct CalibrationRecord;

// The sensors as stored, in the order the program lists them.
QStringList recordSensors();

// "pH", "DO", "suspended solids" ... as the sensor box names them.
QString shownSensor(const QString &stored);

// "alkaline 10.00" shows its word translated and its number as it is.
QString shownPoint(const QString &stored);

// The value entered with the unit it was entered in, where the record's
// sensor and point say it: "12.34 nA" for a dissolved-oxygen zero, "800.0
// NTU" for a turbidity standard. Other rows show it as stored.
QString shownEntered(const CalibrationRecord &record);

// A result the pages wrote in English shows in the program's language;
// records made before the wording was mended show as the pages say it now.
QString shownResult(const QString &stored);
