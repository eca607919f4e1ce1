/*
 * Keeps the calibration pages' settings as text under slash-separated keys in one key/value table,
 * on the default database connection unless another one is passed. Reading never creates the
 * table, while writing creates it first, and each key holds one value that a later write replaces.
 * The typed helpers build their keys per probe (port and address), per solution name or per sensor
 * interval. When nothing usable is kept, they fall back to empty text or a default.
 */
#include "calibrationsettings.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The table name is put into the SQL text, while keys and values in this file are bound as
// parameters.
constexpr const char *kTable = "calibration_settings";

bool ensureTable(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // IF NOT EXISTS makes this do nothing on every write after the first; key is the primary key,
    // so each key has at most one row.
    if (q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value TEXT NOT NULL)")
                   .arg(QLatin1String(kTable))))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

QString probeKey(const QString &port, int address, const char *what)
{
    // Port "ttyS0", address 3 and "serial" give "probe/ttyS0/3/serial".
    return QStringLiteral("probe/%1/%2/%3").arg(port).arg(address).arg(QLatin1String(what));
}

QString solutionKey(const QString &solution, const char *what)
{
    return QStringLiteral("solution/%1/%2").arg(solution, QLatin1String(what));
}

QString setting(const QString &key)
{
    // Empty when nothing is kept, because readCalibrationSetting then leaves v untouched.
    QString v;
    readCalibrationSetting(key, &v);
    return v;
}

int storedDays(const QString &key, int fallback)
{
    bool ok = false;
    const int v = setting(key).toInt(&ok);
    // Zero, a negative count or text that is no integer gives the fallback: "0" and "abc" both do,
    // while "30" gives 30.
    return ok && v > 0 ? v : fallback;
}

} // namespace

bool readCalibrationSetting(const QString &key, QString *value, QSqlDatabase db)
{
    // Checked first, so reading a store that never had the table returns false without creating
    // the table or running a query that fails.
    if (!db.tables().contains(QLatin1String(kTable)))
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT value FROM %1 WHERE key = ?").arg(QLatin1String(kTable)));
    q.addBindValue(key);
    // A key with no row also returns false, and *value keeps what it held.
    if (!q.exec() || !q.next())
        return false;
    *value = q.value(0).toString();
    return true;
}

bool writeCalibrationSetting(const QString &key, const QString &value, QString *error, QSqlDatabase db)
{
    if (!ensureTable(db, error))
        return false;
    QSqlQuery q(db);
    // INSERT OR REPLACE on the primary key overwrites any earlier value under the same key.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?, ?)").arg(QLatin1String(kTable)));
    q.addBindValue(key);
    // An empty value is kept as empty text: a null QString would be bound as NULL.
    q.addBindValue(value.isNull() ? QStringLiteral("") : value);
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

QString storedOperator()
{
    return setting(QStringLiteral("operator"));
}

bool storeOperator(const QString &name, QString *error)
{
    return writeCalibrationSetting(QStringLiteral("operator"), name.trimmed(), error);
}

TypedProbe storedProbe(const QString &port, int address)
{
    // Without a port or a positive address there is no key to read, so an empty probe comes back
    // without touching the store.
    if (port.isEmpty() || address <= 0)
        return {};
    return {setting(probeKey(port, address, "serial")), setting(probeKey(port, address, "name"))};
}

bool storeProbe(const QString &port, int address, const TypedProbe &probe, QString *error)
{
    // The serial is written first; if that write fails, the name is not written.
    return writeCalibrationSetting(probeKey(port, address, "serial"), probe.serial.trimmed(), error)
           && writeCalibrationSetting(probeKey(port, address, "name"), probe.name.trimmed(), error);
}

SolutionLot storedSolution(const QString &solution)
{
    // An absent or malformed expiry parses to an invalid QDate, which SolutionLot treats as no
    // expiry given.
    return {setting(solutionKey(solution, "lot")),
            QDate::fromString(setting(solutionKey(solution, "expiry")), Qt::ISODate)};
}

bool storeSolution(const QString &solution, const SolutionLot &lot, QString *error)
{
    return writeCalibrationSetting(solutionKey(solution, "lot"), lot.lot.trimmed(), error)
           && writeCalibrationSetting(solutionKey(solution, "expiry"),
                                      lot.expiry.isValid() ? lot.expiry.toString(Qt::ISODate) : QString(), error);
}

DueIntervals storedIntervals()
{
    // A default-constructed DueIntervals supplies the fallback for each sensor.
    const DueIntervals d;
    DueIntervals i;
    i.ph = storedDays(QStringLiteral("interval/pH"), d.ph);
    i.orp = storedDays(QStringLiteral("interval/ORP"), d.orp);
    i.dissolvedOxygen = storedDays(QStringLiteral("interval/DO"), d.dissolvedOxygen);
    i.turbidity = storedDays(QStringLiteral("interval/turbidity"), d.turbidity);
    i.suspendedSolids = storedDays(QStringLiteral("interval/suspended solids"), d.suspendedSolids);
    return i;
}

bool storeIntervals(const DueIntervals &i, QString *error)
{
    const QPair<const char *, int> values[] = {{"pH", i.ph},
                                               {"ORP", i.orp},
                                               {"DO", i.dissolvedOxygen},
                                               {"turbidity", i.turbidity},
                                               {"suspended solids", i.suspendedSolids}};
    // Uses the same keys storedIntervals reads. The first failed write stops the loop, and the
    // intervals before it stay written.
    for (const auto &v : values)
        if (!writeCalibrationSetting(QStringLiteral("interval/%1").arg(QLatin1String(v.first)),
                                     QString::number(v.second), error))
            return false;
    return true;
}

double storedNumber(const QString &key, double fallback)
{
    bool ok = false;
    const double v = setting(key).toDouble(&ok);
    // Unlike storedDays, any number that parses is accepted, including zero and negatives; empty
    // text fails to parse and gives fallback.
    return ok ? v : fallback;
}
