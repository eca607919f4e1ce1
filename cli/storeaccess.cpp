/*
 * Finds a data directory's settings store and runs a caller's body on it through a read-only
 * SQLite connection that is opened and removed around that one call.
 */
#include "storeaccess.h"

#include "clicommon.h"
#include "storefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

QString storePathIn(const QString &dir)
{
    return QDir(dir.isEmpty() ? defaultDataDirectory() : dir).absoluteFilePath(QLatin1String(kStoreFileName));
}

int withStoreReadOnly(const QString &dir, const std::function<int(QSqlDatabase &, const QString &)> &body)
{
    const QString path = storePathIn(dir);
    // Checked first, so a missing store gets its own message rather than an open failure.
    if (!QFileInfo(path).isFile())
        return printError(QStringLiteral("no settings store at %1 (give the program's data directory with --data-dir)")
                              .arg(path));
    const QString connection = QStringLiteral("record command");
    int rc = 0;
    {
        // Scoped so this handle is gone before removeDatabase, which would otherwise find the
        // connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Waits up to 300 ms on a lock held by a running program.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=300"));
        rc = db.open() ? body(db, path)
                       : printError(QStringLiteral("cannot open %1: %2").arg(path, storeProblemText(db.lastError())));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return rc;
}
