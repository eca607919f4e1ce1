#pragma once
// What the calibration pages remember between runs, kept in the settings
// store beside its one-row tables: who calibrates, the serial and name typed
// for each probe (by port and address, since probes move between buses), the
// lot and expiry of each standard solution, the acceptance limits and the
// due intervals. One key/value table, made on first use, so a store of an
// earlier version needs nothing done to it.
#include "due.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// A value kept under key; false (and *value untouched) when there is none
// or the store could not be read.
bool readCalibrationSetting(const QString &key, QString *value, QSqlDatabase db = QSqlDatabase::database());
// Keeps value under key; false when the store refused, with its reason in *error.
bool writeCalibrationSetting(const QString &key, const QString &value, QString *error = nullptr,
                             QSqlDatabase db = QSqlDatabase::database());

// "Calibrated by": the name typed last, empty before any.
QString storedOperator();
bool storeOperator(const QString &name, QString *error = nullptr);

// The serial and name typed for the probe at address on port; empty when
// none was typed there (a probe moved to another port or address is asked again).
struct TypedProbe {
    QString serial;
    QString name;
};
TypedProbe storedProbe(const QString &port, int address);
bool storeProbe(const QString &port, int address, const TypedProbe &probe, QString *error = nullptr);

// A standard solution as the technician described it; solution is its name
// as the pages show it ("Buffer 7.00", "ORP standard").
struct SolutionLot {
    QString lot;
    QDate expiry; // invalid when none was given
    bool expiredOn(const QDate &today) const { return expiry.isValid() && expiry < today; }
};
SolutionLot storedSolution(const QString &solution);
bool storeSolution(const QString &solution, const SolutionLot &lot, QString *error = nullptr);

// The due intervals as set in the limits dialog, each the default until set.
DueIntervals storedIntervals();
bool storeIntervals(const DueIntervals &intervals, QString *error = nullptr);

// A number kept under key, fallback when none is kept or it is no number.
double storedNumber(const QString &key, double fallback);
