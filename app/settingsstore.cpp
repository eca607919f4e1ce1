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

constexpr TableDefault kTables[] = {
    {"scooter1", "mima", "1389"},
    {"scooter2", "diandaotds", "1"},
    {"scooter3", "yalishendubi", "100"},
};

} // namespace

bool openSettingsStore()
{
    QSqlDatabase db = QSqlDatabase::contains() ? QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false)
                                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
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
        if (!existing.contains(table))
            query.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, %2 VARCHAR(40) NOT NULL)")
                           .arg(table, column));
        if (query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) && query.next()
            && query.value(0).toInt() == 0)
            query.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')").arg(table, column, QLatin1String(t.value)));
    }
}

QString readSetting(const QString &table, const QString &column)
{
    QSqlQuery query(QSqlDatabase::database());
    if (query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1").arg(column, table)) && query.next())
        return query.value(0).toString();
    return QString();
}

bool writeSetting(const QString &table, const QString &column, const QString &value)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = (SELECT id FROM %1 ORDER BY id LIMIT 1)")
                      .arg(table, column));
    query.addBindValue(value);
    return query.exec() && query.numRowsAffected() == 1;
}
