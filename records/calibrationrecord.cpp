#include "calibrationrecord.h"
#include "csv.h"

#include "storefile.h"

#include <QCoreApplication>
#include <QDateTime>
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

// The stored columns after id, in the order of calibrationFields().
const char *const kColumns[] = {"time", "address", "sensor", "point", "entered", "written", "read_back",
                                "temperature", "result", "slope", "zero_point", "percentage"};
constexpr int kColumnCount = int(sizeof kColumns / sizeof *kColumns);

// The CSV heading: stable names with their units, whatever the language.
const char *const kCsvNames[] = {"time_utc", "address", "sensor", "point", "entered", "register_written",
                                 "register_read_back", "temperature_c", "result", "slope_mv_per_ph",
                                 "zero_point_mv", "percentage"};
static_assert(sizeof kCsvNames / sizeof *kCsvNames == sizeof kColumns / sizeof *kColumns, "one name per column");

const char *const kCreate =
    "CREATE TABLE IF NOT EXISTS calibrations ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, address INTEGER NOT NULL, "
    "sensor TEXT NOT NULL, point TEXT NOT NULL, entered TEXT, written TEXT, read_back TEXT, "
    "temperature TEXT, result TEXT NOT NULL, slope TEXT, zero_point TEXT, percentage TEXT)";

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
            r.readBack, r.temperature, r.result, r.slope, r.zeroPoint, r.percentage};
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

bool appendCalibration(const CalibrationRecord &record, QString *error, QSqlDatabase db, qint64 *id)
{
    QSqlQuery query(db);
    if (!query.exec(QLatin1String(kCreate)))
        return fail(error, query.lastError());
    const QStringList names = columnList();
    query.prepare(QStringLiteral("INSERT INTO calibrations (%1) VALUES (%2)")
                      .arg(names.join(QLatin1Char(',')), QStringLiteral("?,").repeated(names.size()).chopped(1)));
    const QString time = record.time.isEmpty()
                             ? QDateTime::currentDateTimeUtc().toString(Qt::ISODate)
                             : record.time;
    query.addBindValue(time);
    query.addBindValue(record.address);
    const QStringList fields = storedFields(record);
    for (int i = 2; i < kColumnCount; ++i)
        query.addBindValue(stored(fields.at(i)));
    if (!query.exec())
        return fail(error, query.lastError());
    if (id)
        *id = query.lastInsertId().toLongLong();
    return true;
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
    QSqlQuery query(db);
    // Asked of the file, not of the driver's list, so a locked or damaged
    // store is an error rather than an empty history.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'calibrations'"))
        || !query.next()) {
        fail(error, query.lastError());
        return records;
    }
    const bool exists = query.value(0).toInt() > 0;
    query.finish();
    if (exists) {
        query.prepare(QStringLiteral("SELECT id, %1 FROM calibrations%2 ORDER BY id DESC")
                          .arg(columnList().join(QLatin1Char(',')),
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
            r.time = query.value(1).toString();
            r.address = query.value(2).toInt();
            QString *const texts[] = {&r.sensor, &r.point, &r.entered, &r.written, &r.readBack, &r.temperature,
                                      &r.result, &r.slope, &r.zeroPoint, &r.percentage};
            for (int i = 0; i < int(sizeof texts / sizeof *texts); ++i)
                *texts[i] = query.value(3 + i).toString();
            records.append(r);
        }
        if (query.lastError().isValid()) {
            fail(error, query.lastError());
            records.clear();
            return records;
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
            CalibrationRecordTexts::tr("Zero point (mV)"), CalibrationRecordTexts::tr("Percentage")};
}

QStringList calibrationFields(const CalibrationRecord &r)
{
    QStringList fields = storedFields(r);
    // A pH point's entry is its millivolts; the evaluation's is a list, left as it is.
    if (r.sensor == QLatin1String(RecordSensor::Ph))
        fields[4] = shownMillivolts(r.entered);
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
