#pragma once
// When each sensor's next calibration is due, and how that is said. Plain
// functions on dates and records; the main window's header, the history
// window and `multiprobe-cli due` all word it the same way.
#include "calibrationrecord.h"

#include <QDate>
#include <QString>
#include <QVector>

// The days between calibrations per sensor (as the record names it); a
// sensor not listed has no interval (0).
struct DueIntervals {
    int ph = 7;
    int orp = 30;
    int dissolvedOxygen = 30;
    int turbidity = 90;
    int suspendedSolids = 90;
    int forSensor(const QString &sensor) const;
};

// The date the next calibration is due after one on calibrated; invalid when
// the interval is not positive or the date invalid.
QDate nextDueDate(const QDate &calibrated, int intervalDays);

// Days from today to due: negative when overdue.
int daysUntil(const QDate &due, const QDate &today);

// "pH due in 2 days", "pH due today", "DO overdue since 3 Dec" (with the year
// when it is not this year's); sensor is the name to show.
QString dueText(const QString &sensor, const QDate &due, const QDate &today);
// The date in such a text: "3 Dec", "30 Nov 2026"; in Chinese "12月3日",
// "2026年11月30日".
QString dueDateText(const QDate &due, const QDate &today);

// The newest calibration of one sensor of one probe that gave a due date.
struct SensorDue {
    QString probe;      // "SN 21A0457" or "address 5" when no serial was typed
    QString sensor;     // as stored
    QString lastTime;   // UTC, as stored
    QString verdict;    // as stored, may be empty
    QDate due;
    qint64 row = 0;
};

// Per probe (by serial, else by address) and sensor, the newest row with a
// due date, from records newest first as readCalibrations gives them; sorted
// by probe, then sensor.
QVector<SensorDue> latestDue(const QVector<CalibrationRecord> &records);

// How latestDue names a probe: "SN 21A0457", or "address 5" without a serial.
QString dueProbeKey(const QString &serial, int address);

// What is due for one probe, each sensor's dueText joined ("pH due in 2 days ·
// DO overdue since 3 Dec"); "" when nothing of it has a due date. *overdue
// tells whether any sensor is.
QString dueLine(const QVector<SensorDue> &due, const QString &probeKey, const QDate &today, bool *overdue);

// What the header, the live page and the history window show for the
// connected probe: only a probe whose serial was typed is known for sure (an
// address is no identity, probes move between buses), so without an open
// port or a serial the line is empty.
struct ProbeDueLine {
    QString text;
    bool overdue = false;
};
ProbeDueLine connectedProbeDue(const QVector<SensorDue> &due, bool portOpen, const QString &serial, int address,
                               const QDate &today);
// Every probe the record knows, one line each ("SN 21A0457: pH due in 2 days
// · DO overdue since 3 Dec"), for when no known probe is connected.
ProbeDueLine everyProbeDue(const QVector<SensorDue> &due, const QDate &today);
// How such a line looks: red when something is overdue, as in the header.
QString dueStyleSheet(bool overdue);
