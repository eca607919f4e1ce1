#include "calibrationrecord.h"
#include "csv.h"

#include "storefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// The translation context of the record's texts.
struct CalibrationRecordTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationRecord)
};

// The stored columns after id, in the order of calibrationFields(). The
// first twelve are those of the first version of the record; the new ones
// follow, so a migrated table has the same order as a new one.
const char *const kColumns[] = {"time", "address", "sensor", "point", "entered", "written", "read_back",
                                "temperature", "result", "slope", "zero_point", "percentage",
                                "operator_name", "probe_serial", "probe_name", "port", "solution_lot",
                                "solution_expiry", "solution_expired", "as_found", "limits", "verdict",
                                "check_standard", "next_due", "corrects", "correction_reason"};
constexpr int kColumnCount = int(sizeof kColumns / sizeof *kColumns);
constexpr int kFirstVersionColumns = 12;

// The CSV heading: stable names with their units, whatever the language; the
// row's id, the new columns and the chain hash after the first version's, so
// scripts reading those keep working.
const char *const kCsvNames[] = {"time_utc", "address", "sensor", "point", "entered", "register_written",
                                 "register_read_back", "temperature_c", "result", "slope_mv_per_ph",
                                 "zero_point_mv", "percentage", "row_id",
                                 "operator", "probe_serial", "probe_name", "port", "solution_lot",
                                 "solution_expiry", "solution_expired", "as_found", "limits", "verdict",
                                 "check_standard", "next_due", "corrects_row", "correction_reason", "corrected_by_row",
                                 "chain_hash"};
static_assert(sizeof kCsvNames / sizeof *kCsvNames == sizeof kColumns / sizeof *kColumns + 3,
              "one name per column, the id, the correction and the hash");

const char *const kCreate =
    "CREATE TABLE IF NOT EXISTS calibrations ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, address INTEGER NOT NULL, "
    "sensor TEXT NOT NULL, point TEXT NOT NULL, entered TEXT, written TEXT, read_back TEXT, "
    "temperature TEXT, result TEXT NOT NULL, slope TEXT, zero_point TEXT, percentage TEXT, "
    "operator_name TEXT, probe_serial TEXT, probe_name TEXT, port TEXT, solution_lot TEXT, "
    "solution_expiry TEXT, solution_expired TEXT, as_found TEXT, limits TEXT, verdict TEXT, "
    "check_standard TEXT, next_due TEXT, corrects INTEGER, correction_reason TEXT, chain_hash TEXT)";

bool fail(QString *error, const QSqlError &e)
{
    if (error)
        *error = storeProblemText(e);
    return false;
}

QStringList columnList()
{
    QStringList names;
    for (const char *c : kColumns)
        names << QLatin1String(c);
    return names;
}

// An empty text is kept as NULL: "no value", not an empty entry.
QVariant stored(const QString &text)
{
    return text.isEmpty() ? QVariant(QVariant::String) : QVariant(text);
}

// The fields as stored, in the order of kColumns.
QStringList storedFields(const CalibrationRecord &r)
{
    return {r.time, r.address > 0 ? QString::number(r.address) : QString(), r.sensor, r.point, r.entered, r.written,
            r.readBack, r.temperature, r.result, r.slope, r.zeroPoint, r.percentage,
            r.operatorName, r.probeSerial, r.probeName, r.port, r.solutionLot, r.solutionExpiry,
            r.solutionExpired, r.asFound, r.limits, r.verdict, r.checkStandard, r.nextDue,
            r.corrects > 0 ? QString::number(r.corrects) : QString(), r.correctionReason};
}

// The text fields of a record in the order of kColumns from "sensor" on
// (index 2), except "corrects", which is a number.
QVector<QString *> textFields(CalibrationRecord &r)
{
    return {&r.sensor, &r.point, &r.entered, &r.written, &r.readBack, &r.temperature, &r.result, &r.slope,
            &r.zeroPoint, &r.percentage, &r.operatorName, &r.probeSerial, &r.probeName, &r.port, &r.solutionLot,
            &r.solutionExpiry, &r.solutionExpired, &r.asFound, &r.limits, &r.verdict, &r.checkStandard,
            &r.nextDue};
}
constexpr int kCorrectsColumn = 24;

bool tableExists(QSqlDatabase &db, bool *exists, QString *error)
{
    QSqlQuery query(db);
    // Asked of the file, not of the driver's list, so a locked or damaged
    // store is an error rather than an empty history.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'calibrations'"))
        || !query.next())
        return fail(error, query.lastError());
    *exists = query.value(0).toInt() > 0;
    return true;
}

// The table's column names, as the file has them.
QStringList tableColumns(QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(calibrations)")))
        while (query.next())
            names << query.value(1).toString();
    return names;
}

// Every row as the chain sees it, oldest first; false when it could not be read.
bool readChainRows(QSqlDatabase &db, QVector<ChainRow> *rows, qint64 *highestId, QString *error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, chain_hash, %1 FROM calibrations ORDER BY id")
                        .arg(columnList().join(QLatin1Char(',')))))
        return fail(error, query.lastError());
    while (query.next()) {
        ChainRow row;
        row.id = query.value(0).toLongLong();
        row.hash = query.value(1).toString();
        for (int i = 0; i < kColumnCount; ++i) {
            const QVariant v = query.value(2 + i);
            row.fields << (v.isNull() ? QString() : v.toString());
        }
        rows->append(row);
    }
    if (query.lastError().isValid())
        return fail(error, query.lastError());
    query.finish();
    *highestId = 0;
    if (query.exec(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'calibrations'")) && query.next())
        *highestId = query.value(0).toLongLong();
    return true;
}

// Inserts record (its time already set) and gives it its chain hash, inside
// the caller's transaction.
bool insertChained(QSqlDatabase &db, const CalibrationRecord &record, qint64 *id, QString *hash, QString *error)
{
    QSqlQuery query(db);
    // The tip is the last row's hash; a store whose chain has not begun
    // (only rows of an earlier version) is hashed once, here.
    QString previous;
    if (!query.exec(QStringLiteral("SELECT chain_hash FROM calibrations ORDER BY id DESC LIMIT 1")))
        return fail(error, query.lastError());
    const bool any = query.next();
    if (any)
        previous = query.value(0).toString();
    query.finish();
    if (any && previous.isEmpty()) {
        QVector<ChainRow> rows;
        qint64 highest = 0;
        if (!readChainRows(db, &rows, &highest, error))
            return false;
        previous = chainTip(rows);
    }

    const QStringList names = columnList();
    query.prepare(QStringLiteral("INSERT INTO calibrations (%1) VALUES (%2)")
                      .arg(names.join(QLatin1Char(',')), QStringLiteral("?,").repeated(names.size()).chopped(1)));
    const QStringList fields = storedFields(record);
    query.addBindValue(record.time);
    query.addBindValue(record.address);
    for (int i = 2; i < kColumnCount; ++i) {
        if (i == kCorrectsColumn)
            query.addBindValue(record.corrects > 0 ? QVariant(record.corrects) : QVariant(QVariant::LongLong));
        else
            query.addBindValue(stored(fields.at(i)));
    }
    if (!query.exec())
        return fail(error, query.lastError());
    const qint64 newId = query.lastInsertId().toLongLong();
    query.finish();

    // Hashed as the file gives the row back, so the check reads what was hashed.
    if (!query.exec(QStringLiteral("SELECT %1 FROM calibrations WHERE id = %2")
                        .arg(names.join(QLatin1Char(',')))
                        .arg(newId))
        || !query.next())
        return fail(error, query.lastError());
    QStringList storedBack;
    for (int i = 0; i < kColumnCount; ++i) {
        const QVariant v = query.value(i);
        storedBack << (v.isNull() ? QString() : v.toString());
    }
    query.finish();
    const QString newHash = chainHash(previous, newId, storedBack);
    query.prepare(QStringLiteral("UPDATE calibrations SET chain_hash = ? WHERE id = ?"));
    query.addBindValue(newHash);
    query.addBindValue(newId);
    if (!query.exec())
        return fail(error, query.lastError());
    if (id)
        *id = newId;
    if (hash)
        *hash = newHash;
    return true;
}

// Runs body in a transaction: committed when it succeeds, rolled back otherwise.
template <typename Body>
bool inTransaction(QSqlDatabase &db, QString *error, Body body)
{
    if (!db.transaction())
        return fail(error, db.lastError());
    if (!body()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        fail(error, db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

// Creates or migrates the table; for use inside a transaction.
bool bringUpToDate(QSqlDatabase &db, QString *error, bool *migrated)
{
    bool exists = false;
    if (!tableExists(db, &exists, error))
        return false;
    QSqlQuery query(db);
    if (!exists) {
        if (!query.exec(QLatin1String(kCreate)))
            return fail(error, query.lastError());
        return true;
    }
    const QStringList have = tableColumns(db);
    const QStringList names = columnList();
    for (int i = 0; i < kFirstVersionColumns; ++i)
        if (!have.contains(names.at(i))) {
            if (error)
                *error = CalibrationRecordTexts::tr("its table calibrations has no column %1").arg(names.at(i));
            return false;
        }
    QStringList missing;
    for (int i = kFirstVersionColumns; i < kColumnCount; ++i)
        if (!have.contains(names.at(i)))
            missing << names.at(i);
    if (!have.contains(QLatin1String("chain_hash")))
        missing << QStringLiteral("chain_hash");
    if (missing.isEmpty())
        return true;
    for (const QString &column : missing) {
        const QString type = column == QLatin1String("corrects") ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
        if (!query.exec(QStringLiteral("ALTER TABLE calibrations ADD COLUMN %1 %2").arg(column, type)))
            return fail(error, query.lastError());
    }
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM calibrations")) || !query.next())
        return fail(error, query.lastError());
    const int earlier = query.value(0).toInt();
    query.finish();
    // The chain starts here, over the rows kept as they were.
    CalibrationRecord start;
    start.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    start.sensor = QLatin1String(kRecordChainSensor);
    start.point = QStringLiteral("chain start");
    start.entered = QString::number(earlier);
    start.result = QStringLiteral("Record migrated to this version: %1 earlier rows kept as they were; "
                                  "the chain starts here and covers them")
                       .arg(earlier);
    if (!insertChained(db, start, nullptr, nullptr, error))
        return false;
    if (migrated)
        *migrated = true;
    return true;
}



// A pH point's millivolts read in tenths, as the page shows them: a whole
// number typed or kept before gains its ".0"; more decimals, as typed, stay.
QString shownMillivolts(const QString &stored)
{
    const QString text = stored.trimmed();
    bool number = false;
    const double mv = text.toDouble(&number);
    if (!number || !std::isfinite(mv) || text.contains(QLatin1Char('.')))
        return stored;
    // Adding 0.0 turns "-0" into 0.0, not "-0.0".
    return QString::number(mv + 0.0, 'f', 1);
}

} // namespace

bool CalibrationRecord::operator==(const CalibrationRecord &o) const
{
    return id == o.id && storedFields(*this) == storedFields(o);
}

bool appendCalibration(const CalibrationRecord &record, QString *error, QSqlDatabase db, qint64 *id, QString *hash)
{
    CalibrationRecord r = record;
    if (r.time.isEmpty())
        r.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return inTransaction(db, error, [&] {
        return bringUpToDate(db, error, nullptr) && insertChained(db, r, id, hash, error);
    });
}

bool migrateCalibrations(QSqlDatabase db, QString *error, bool *migrated)
{
    if (migrated)
        *migrated = false;
    if (!calibrationsNeedMigration(db))
        return true;
    return inTransaction(db, error, [&] { return bringUpToDate(db, error, migrated); });
}

bool calibrationsNeedMigration(QSqlDatabase db)
{
    const QStringList have = tableColumns(db);
    return !have.isEmpty() && !have.contains(QLatin1String("chain_hash"));
}

ChainCheck verifyCalibrations(QSqlDatabase db, bool *ok, QString *error)
{
    if (ok)
        *ok = false;
    bool exists = false;
    if (!tableExists(db, &exists, error))
        return ChainCheck();
    ChainCheck check;
    if (exists) {
        if (calibrationsNeedMigration(db)) {
            // Rows of an earlier version, before any chain: nothing proves them.
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM calibrations")) || !query.next()) {
                fail(error, query.lastError());
                return check;
            }
            check.rows = query.value(0).toInt();
        } else {
            QVector<ChainRow> rows;
            qint64 highest = 0;
            if (!readChainRows(db, &rows, &highest, error))
                return check;
            check = checkChain(rows, highest);
        }
    } else {
        check.started = true; // nothing recorded yet: nothing to doubt
    }
    if (ok)
        *ok = true;
    return check;
}

QString chainVerdictText(const ChainCheck &check)
{
    if (!check.intact)
        return CalibrationRecordTexts::tr("Chain broken: %1").arg(check.problem);
    if (!check.started && check.rows > 0)
        return CalibrationRecordTexts::tr("%n records from an earlier version, not yet chained "
                                          "(the program adds the chain at its next start)",
                                          nullptr, check.rows);
    return CalibrationRecordTexts::tr("%n records, chain intact", nullptr, check.rows);
}

QVector<CalibrationRecord> readCalibrations(const QString &sensor, bool *ok, QString *error, QSqlDatabase db)
{
    QVector<CalibrationRecord> records;
    if (ok)
        *ok = false;
    if (!db.isOpen()) {
        if (error)
            *error = CalibrationRecordTexts::tr("the store is not open");
        return records;
    }
    bool exists = false;
    if (!tableExists(db, &exists, error))
        return records;
    if (exists) {
        // A store of an earlier version (read by the tool, which never
        // migrates) lacks the new columns: they read as empty.
        const QStringList have = tableColumns(db);
        QStringList select{QStringLiteral("id"), have.contains(QLatin1String("chain_hash"))
                                                     ? QStringLiteral("chain_hash")
                                                     : QStringLiteral("NULL")};
        for (const QString &c : columnList())
            select << (have.contains(c) ? c : QStringLiteral("NULL"));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT %1 FROM calibrations%2 ORDER BY id DESC")
                          .arg(select.join(QLatin1Char(',')),
                               sensor.isEmpty() ? QString() : QStringLiteral(" WHERE sensor = ?")));
        if (!sensor.isEmpty())
            query.addBindValue(sensor);
        if (!query.exec()) {
            fail(error, query.lastError());
            return records;
        }
        while (query.next()) {
            CalibrationRecord r;
            r.id = query.value(0).toLongLong();
            r.chainHash = query.value(1).toString();
            r.time = query.value(2).toString();
            r.address = query.value(3).toInt();
            const QVector<QString *> texts = textFields(r);
            for (int i = 0; i < texts.size(); ++i)
                *texts[i] = query.value(4 + i).toString();
            r.corrects = query.value(2 + kCorrectsColumn).toLongLong();
            r.correctionReason = query.value(2 + kCorrectsColumn + 1).toString();
            records.append(r);
        }
        if (query.lastError().isValid()) {
            fail(error, query.lastError());
            records.clear();
            return records;
        }
        query.finish();
        // Which rows were corrected, and by which (the newest correction).
        if (have.contains(QLatin1String("corrects"))
            && query.exec(QStringLiteral("SELECT corrects, MAX(id) FROM calibrations WHERE corrects IS NOT NULL "
                                         "GROUP BY corrects"))) {
            QHash<qint64, qint64> by;
            while (query.next())
                by.insert(query.value(0).toLongLong(), query.value(1).toLongLong());
            for (CalibrationRecord &r : records)
                r.correctedBy = by.value(r.id);
        }
    }
    if (ok)
        *ok = true;
    return records;
}

QStringList calibrationColumnTitles()
{
    return {CalibrationRecordTexts::tr("Time (UTC)"), CalibrationRecordTexts::tr("Address"),
            CalibrationRecordTexts::tr("Sensor"), CalibrationRecordTexts::tr("Point"),
            CalibrationRecordTexts::tr("Entered"), CalibrationRecordTexts::tr("Register written"),
            CalibrationRecordTexts::tr("Register read back"), CalibrationRecordTexts::tr("Temperature (°C)"),
            CalibrationRecordTexts::tr("Result"), CalibrationRecordTexts::tr("Slope (mV/pH)"),
            CalibrationRecordTexts::tr("Zero point (mV)"), CalibrationRecordTexts::tr("Percentage"),
            CalibrationRecordTexts::tr("Row"), CalibrationRecordTexts::tr("Calibrated by"),
            CalibrationRecordTexts::tr("Probe serial"), CalibrationRecordTexts::tr("Probe name"),
            CalibrationRecordTexts::tr("Port"), CalibrationRecordTexts::tr("Solution lot"),
            CalibrationRecordTexts::tr("Solution expiry"), CalibrationRecordTexts::tr("Expired solution"),
            CalibrationRecordTexts::tr("As found"), CalibrationRecordTexts::tr("Limits"),
            CalibrationRecordTexts::tr("Verdict"), CalibrationRecordTexts::tr("Check standard"),
            CalibrationRecordTexts::tr("Next due"), CalibrationRecordTexts::tr("Corrects row"),
            CalibrationRecordTexts::tr("Correction reason"), CalibrationRecordTexts::tr("Corrected by row"),
            CalibrationRecordTexts::tr("Chain hash")};
}

QStringList calibrationFields(const CalibrationRecord &r)
{
    QStringList fields = storedFields(r);
    // A pH point's entry is its millivolts; the evaluation's is a list, left as it is.
    if (r.sensor == QLatin1String(RecordSensor::Ph))
        fields[4] = shownMillivolts(r.entered);
    fields.insert(kFirstVersionColumns, r.id > 0 ? QString::number(r.id) : QString());
    fields << (r.correctedBy > 0 ? QString::number(r.correctedBy) : QString()) << r.chainHash;
    return fields;
}

QString calibrationsCsv(const QVector<CalibrationRecord> &records)
{
    QStringList heading;
    for (const char *name : kCsvNames)
        heading << QLatin1String(name);
    QString text = csvLine(heading);
    for (const CalibrationRecord &r : records)
        text += csvLine(calibrationFields(r));
    return text;
}

QString writeCalibrationsCsv(const QVector<CalibrationRecord> &records, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The byte-order mark lets a spreadsheet read the Chinese texts as UTF-8.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + calibrationsCsv(records).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}
