/*
 * Keeps small settings in one-row tables of an SQLite file, reached through Qt's default
 * connection, which openSettingsStore sets up and every other function here then uses.
 * initSettingsTables creates the tables listed in kTables and seeds each empty one with its
 * default. readSetting and writeSetting act on the row with the lowest id. StoredSetting keeps the
 * last value read, so a failed read still yields a value, and raises one notice per run of
 * failures.
 */
#include "settingsstore.h"

#include "messages.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

struct TableDefault {
    const char *table;
    const char *column;
    const char *value;
};

// Each entry names a table, its only column and the value written when that table has no row.
constexpr TableDefault kTables[] = {
    {"scooter1", "mima", "1389"},
    {"scooter2", "diandaotds", "1"},
    {"scooter3", "yalishendubi", "100"},
};

// SQLite waits this long for another program's lock before a statement gives
// up. Qt's default of 5 s per statement froze the window for half a minute at
// start; a failed read is reported and the last value stands, so waiting
// longer gains nothing.
const char *const kConnectOptions = "QSQLITE_BUSY_TIMEOUT=300";

// The translation context of the store's texts.
struct SettingsStore {
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)
};

} // namespace

bool openSettingsStore()
{
    // A second call finds the default connection already added and reuses it, without opening it,
    // instead of adding a duplicate.
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // Connect options take effect when the connection opens, so they must be set before open().
    db.setConnectOptions(QLatin1String(kConnectOptions));
    // A relative name, so the file is created or opened in the working directory current at
    // open().
    db.setDatabaseName(QStringLiteral("shuju.dat"));
    if (!db.open()) {
        Messages::warning(nullptr, QCoreApplication::translate("main", "Database Error"), db.lastError().text());
        return false;
    }
    return true;
}

void initSettingsTables()
{
    QSqlDatabase db = QSqlDatabase::database();
    const QStringList existing = db.tables();
    QSqlQuery query(db);
    for (const TableDefault &t : kTables) {
        const QString table = QLatin1String(t.table);
        const QString column = QLatin1String(t.column);
        // A failed CREATE is not checked; the COUNT below then fails too, and no insert is tried.
        if (!existing.contains(table))
            query.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, %2 VARCHAR(40) NOT NULL)")
                           .arg(table, column));
        // The default goes in only when the count succeeds and is 0, so existing rows are never
        // overwritten.
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && query.next()
            && query.value(0).toInt() == 0)
            query.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(table, column, QLatin1String(t.value)));
    }
}

bool readSetting(const QString &table, const QString &column, QString *value)
{
    QSqlQuery query(QSqlDatabase::database());
    // On a failed query or an empty table this returns false and leaves *value untouched.
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1").arg(column, table)) || !query.next())
        return false;
    *value = query.value(0).toString();
    return true;
}

// An empty string on failure, so it cannot tell a failed read from a stored empty value.
QString readSetting(const QString &table, const QString &column)
{
    QString value;
    readSetting(table, column, &value);
    return value;
}

bool writeSetting(const QString &table, const QString &column, const QString &value)
{
    QSqlQuery query(QSqlDatabase::database());
    // The subquery picks the same first row readSetting reads. On an empty table it yields NULL,
    // no row matches, numRowsAffected is 0 and the write reports false.
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = (SELECT id FROM %1 ORDER BY id LIMIT 1)")
                      .arg(table, column));
    query.addBindValue(value);
    return query.exec() && query.numRowsAffected() == 1;
}

QString settingsReadFailureText()
{
    return SettingsStore::tr("The local settings could not be read; the last values read are used");
}

StoredSetting::StoredSetting(const QString &table, const QString &column, const QString &defaultValue)
    : m_table(table), m_column(column), m_last(defaultValue)
{
}

// On success the cache and both flags are reset. On failure m_last stays, starting as the default
// given to the constructor.
QString StoredSetting::value()
{
    QString v;
    if (readSetting(m_table, m_column, &v)) {
        m_last = v;
        m_failed = false;
        m_noticeGiven = false;
    } else {
        m_failed = true;
    }
    return m_last;
}

// Returns true once per run of failures: fail, fail, fail gives true, false, false, and only a
// successful read in value() makes the next failure report again.
bool StoredSetting::takeFailureNotice()
{
    if (!m_failed || m_noticeGiven)
        return false;
    m_noticeGiven = true;
    return true;
}
