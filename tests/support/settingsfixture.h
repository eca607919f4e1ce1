#pragma once
// A settings store of its own for a test: a temporary data directory as the
// working directory, the store opened in it with its tables and defaults.
#include "settingsstore.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

struct TempSettingsStore {
    QTemporaryDir dir;

    // Call from initTestCase(); false when any step failed or the store fell
    // back to the in-memory defaults.
    bool open()
    {
        return dir.isValid() && QDir::setCurrent(dir.path()) && openSettingsStore() == SettingsSource::File;
    }
};

// Another program in the middle of a write: a second connection on the same
// file holding an exclusive lock until it is destroyed.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name(), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }
    bool held() const { return m_held; }

private:
    static QString name() { return QStringLiteral("other program"); }
    bool m_held = false;
};
