#include "settingsstore.h"

#include "calibrationrecord.h"
#include "messages.h"
#include "storefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

struct TableDefault {
    const char *table;
    const char *column;
    const char *value;
};

constexpr TableDefault kTables[] = {
    {"scooter1", "mima", kDefaultPassword},
    {"scooter2", "diandaotds", "1"},
    {"scooter3", "yalishendubi", "100"},
};

// SQLite waits this long for another program's lock before a statement gives
// up. Qt's default of 5 s per statement froze the window for half a minute at
// start; a failed read is reported and the last value stands, so waiting
// longer gains nothing.
const char *const kConnectOptions = "QSQLITE_BUSY_TIMEOUT=300";

bool s_fallback = false;

// The translation context of the store's texts.
struct SettingsStore {
    Q_DECLARE_TR_FUNCTIONS(SettingsStore)
};

// SQLITE_BUSY and SQLITE_LOCKED: someone else holds the file for now.
bool isLockError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

// Creates the missing tables and fills the empty ones; the first failure's
// text, empty when every statement worked.
QString createMissingTables(QSqlDatabase &db)
{
    QString firstError;
    const auto note = [&firstError](const QSqlQuery &q) {
        if (firstError.isEmpty())
            firstError = storeProblemText(q.lastError());
    };
    const QStringList existing = db.tables();
    QSqlQuery query(db);
    for (const TableDefault &t : kTables) {
        const QString table = QLatin1String(t.table);
        const QString column = QLatin1String(t.column);
        if (!existing.contains(table)
            && !query.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, %2 VARCHAR(40) NOT NULL)")
                               .arg(table, column))) {
            note(query);
            continue;
        }
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !query.next()) {
            note(query);
            continue;
        }
        const bool empty = query.value(0).toInt() == 0;
        query.finish();
        if (empty
            && !query.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(table, column, QLatin1String(t.value))))
            note(query);
    }
    return firstError;
}

// Whether the open file can hold this program's settings; the problem in a
// few words when it cannot. *locked is set when another program holds the
// file, so nothing could be checked.
QString checkStore(QSqlDatabase &db, bool *locked)
{
    *locked = false;
    {
        // Fails with "file is not a database" on garbage, and finds damaged pages.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
            if (isLockError(query.lastError())) {
                *locked = true;
                return QString();
            }
            return storeProblemText(query.lastError());
        }
        if (!query.next())
            return storeProblemText(query.lastError());
        const QString verdict = query.value(0).toString();
        if (verdict != QLatin1String("ok"))
            return SettingsStore::tr("the file is damaged (%1)").arg(verdict);
    }
    const QStringList existing = db.tables();
    for (const TableDefault &t : kTables) {
        const QString table = QLatin1String(t.table);
        const QString column = QLatin1String(t.column);
        if (existing.contains(table) && !db.record(table).contains(column))
            return SettingsStore::tr("its table %1 has no column %2").arg(table, column);
    }
    // Every table must now give its row; a file that cannot take the missing
    // ones (read-only, say) is as unusable as a damaged one.
    const QString createError = createMissingTables(db);
    for (const TableDefault &t : kTables) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1")
                           .arg(QLatin1String(t.column), QLatin1String(t.table)))
            && query.next())
            continue;
        if (!createError.isEmpty())
            return createError;
        const QString readError = storeProblemText(query.lastError());
        return readError.isEmpty() ? SettingsStore::tr("its table %1 has no row").arg(QLatin1String(t.table))
                                   : readError;
    }
    return QString();
}

} // namespace

SettingsSource openSettingsStore()
{
    s_fallback = false;
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.close();
    db.setConnectOptions(QLatin1String(kConnectOptions));
    db.setDatabaseName(QLatin1String(kStoreFileName));
    // A file this start creates and cannot finish (a full disk) is removed,
    // so the next start does not find a broken store.
    const bool existedBefore = QFileInfo::exists(QLatin1String(kStoreFileName));

    QString problem;
    if (!db.open()) {
        problem = storeProblemText(db.lastError());
    } else {
        bool locked = false;
        problem = checkStore(db, &locked);
        if (locked)
            qWarning("settings store: %s is locked by another program; reads fail until it lets go", kStoreFileName);
    }
    if (problem.isEmpty()) {
        // The calibration record of an earlier version gains its new columns
        // and its chain now; one that cannot is left as it was, and its
        // calibrations are not recorded until it can be.
        QString recordProblem;
        if (!migrateCalibrations(db, &recordProblem)) {
            const QString path = QFileInfo(QLatin1String(kStoreFileName)).absoluteFilePath();
            qWarning("settings store: the calibration record in %s could not be migrated: %s", qPrintable(path),
                     qPrintable(recordProblem));
            Messages::warning(nullptr, SettingsStore::tr("Calibration record"),
                              SettingsStore::tr("The calibration record in %1 could not be brought to this "
                                                "version: %2.\nIt is left exactly as it was; new calibrations "
                                                "cannot be recorded until the file can be written.")
                                  .arg(path, recordProblem));
        }
        return SettingsSource::File;
    }

    // The file is kept as it is for the user (or a backup) to look at; this
    // run works on the defaults in memory instead.
    const QString path = QFileInfo(QLatin1String(kStoreFileName)).absoluteFilePath();
    qWarning("settings store: %s cannot be used: %s", qPrintable(path), qPrintable(problem));
    db.close();
    if (!existedBefore)
        QFile::remove(path);
    db.setConnectOptions();
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open() || !createMissingTables(db).isEmpty()) {
        Messages::warning(nullptr, SettingsStore::tr("Database Error"),
                          SettingsStore::tr("The local settings file %1 cannot be used: %2.").arg(path, problem));
        return SettingsSource::None;
    }
    s_fallback = true;
    Messages::warning(nullptr, SettingsStore::tr("Database Error"),
                      SettingsStore::tr("The local settings file %1 cannot be used: %2.\n"
                                        "It is left as it is. This run uses the default settings; "
                                        "changes made now are not kept.")
                          .arg(path, problem));
    return SettingsSource::InMemoryDefaults;
}

bool settingsStoreIsFallback()
{
    return s_fallback;
}

void initSettingsTables()
{
    QSqlDatabase db = QSqlDatabase::database();
    createMissingTables(db);
}

bool readSetting(const QString &table, const QString &column, QString *value)
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1").arg(column, table)) || !query.next())
        return false;
    *value = query.value(0).toString();
    return true;
}

QString readSetting(const QString &table, const QString &column)
{
    QString value;
    readSetting(table, column, &value);
    return value;
}

bool writeSetting(const QString &table, const QString &column, const QString &value)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = (SELECT id FROM %1 ORDER BY id LIMIT 1)")
                      .arg(table, column));
    query.addBindValue(value);
    return query.exec() && query.numRowsAffected() == 1;
}

QString effectivePassword()
{
    QString stored;
    if (!readSetting(QStringLiteral("scooter1"), QStringLiteral("mima"), &stored) || stored.trimmed().isEmpty())
        return QLatin1String(kDefaultPassword);
    return stored;
}

QString settingsReadFailureText()
{
    return SettingsStore::tr("The local settings could not be read; the last values read are used");
}

StoredSetting::StoredSetting(const QString &table, const QString &column, const QString &defaultValue)
    : m_table(table), m_column(column), m_last(defaultValue)
{
}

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

bool StoredSetting::takeFailureNotice()
{
    if (!m_failed || m_noticeGiven)
        return false;
    m_noticeGiven = true;
    return true;
}
