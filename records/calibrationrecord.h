#pragma once
// The calibration record: one row per calibration that reached a result, kept
// in the table "calibrations" of the settings store beside its one-row
// settings tables, which it never touches. Plain functions on a database
// connection, without any widget, so the command-line tool prints the same rows.
//
// Rows are only ever appended: a correction is a new row naming the row it
// corrects, and each row carries a chain hash (chain.h) over its fields and
// the row before it, so an edit by hand shows.
#include "chain.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// The sensors as the record names them; stored as they are, whatever the
// program's language.
namespace RecordSensor {
constexpr const char *Ph = "pH";
constexpr const char *Orp = "ORP";
constexpr const char *DissolvedOxygen = "DO";
constexpr const char *Turbidity = "turbidity";
constexpr const char *SuspendedSolids = "suspended solids";
} // namespace RecordSensor

struct CalibrationRecord {
    qint64 id = 0;          // given by the store; 0 before the row is saved
    QString time;           // UTC, ISO 8601 ("2026-12-12T10:48:16Z"); now when saved empty
    int address = 0;        // the probe's slave address, 1..247; 0 when unknown
    QString sensor;         // one of RecordSensor
    QString point;          // "alkaline 10.00", "zero", "point 2", "evaluation", ...
    QString entered;        // the value the technician entered or confirmed
    QString written;        // the register value written
    QString readBack;       // the value read back
    QString temperature;    // °C, where the calibration has one
    QString result;         // the result as the page showed it
    QString slope;          // pH evaluation: mV/pH
    QString zeroPoint;      // pH evaluation: mV at pH 7.00
    QString percentage;     // pH evaluation: slope as % of the theoretical one

    QString operatorName;   // who calibrated ("Calibrated by")
    QString probeSerial;    // the serial printed on the probe, as typed
    QString probeName;      // its name or site, optional
    QString port;           // the port the probe was reached on
    QString solutionLot;    // the standard solution's lot number
    QString solutionExpiry; // its expiry date, yyyy-MM-dd
    QString solutionExpired; // the technician's answer when it had expired ("calibrated anyway")
    QString asFound;        // what the probe held before the first write
    QString limits;         // the acceptance limits applied
    QString verdict;        // "within limits" or "outside limits: ..."
    QString checkStandard;  // pH: the check against a fourth buffer
    QString nextDue;        // the date the next calibration is due, yyyy-MM-dd
    qint64 corrects = 0;    // the row this one corrects, 0 for none
    QString correctionReason; // why, for a correction
    QString chainHash;      // set by the store

    qint64 correctedBy = 0; // not stored: the newest row correcting this one, 0 for none

    bool operator==(const CalibrationRecord &o) const;
};

// The sensor name of the row that starts the chain in a store migrated from
// an earlier version.
constexpr const char *kRecordChainSensor = "record";

// Appends the record to the store behind db (the default connection when not
// given), creating or migrating the table on first use; time is set to now
// when empty; the chain hash is worked out here, whatever record holds.
// False when the store refused, with its reason in *error; the new row's id
// (and its hash) in *id (*hash) when it was kept.
bool appendCalibration(const CalibrationRecord &record, QString *error = nullptr,
                       QSqlDatabase db = QSqlDatabase::database(), qint64 *id = nullptr,
                       QString *hash = nullptr);

// Brings the table to this version: creates it when missing, and to a table
// of an earlier version adds the new columns (old rows keep every value) and
// a row that starts the chain over them, all in one transaction. A table it
// cannot migrate (a column missing, the file read-only) is left exactly as it
// was: false, with the reason in *error. True when there is nothing to do.
bool migrateCalibrations(QSqlDatabase db = QSqlDatabase::database(), QString *error = nullptr,
                         bool *migrated = nullptr);

// Whether the table (if any) still lacks this version's columns.
bool calibrationsNeedMigration(QSqlDatabase db = QSqlDatabase::database());

// Checks the chain of the whole record (see chain.h). *ok false (and *error
// says why) when the store could not be read.
ChainCheck verifyCalibrations(QSqlDatabase db = QSqlDatabase::database(), bool *ok = nullptr,
                              QString *error = nullptr);
// The one-line verdict: "N records, chain intact", or what is wrong.
QString chainVerdictText(const ChainCheck &check);

// The records, newest first; only one sensor's when sensor is not empty. A
// store without the table has none. *ok is false (and *error says why) when
// the store could not be read.
QVector<CalibrationRecord> readCalibrations(const QString &sensor = QString(), bool *ok = nullptr,
                                            QString *error = nullptr, QSqlDatabase db = QSqlDatabase::database());

// The column headings (in the program's language) and one record's fields in
// the same order, as the history window, the command-line tool and the CSV
// show them: a pH point's entered millivolts with at least one decimal ("1"
// as kept from before shows "1.0"); the store keeps its texts as saved.
QStringList calibrationColumnTitles();
QStringList calibrationFields(const CalibrationRecord &record);

// Comma-separated text: a heading line of fixed English names (time_utc,
// address, ...) that a spreadsheet or a script can rely on in any language,
// then one line per record. Fields with a comma, a quote or a line break are
// quoted, quotes doubled; lines end in CR LF.
QString calibrationsCsv(const QVector<CalibrationRecord> &records);

// Writes calibrationsCsv(records) to path as UTF-8, whole or not at all (an
// existing file is replaced only once the new one is complete). The reason
// when it failed, empty on success.
QString writeCalibrationsCsv(const QVector<CalibrationRecord> &records, const QString &path);
