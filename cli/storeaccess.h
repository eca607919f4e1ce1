#pragma once
// Read-only access to a data directory's settings store for the record
// commands (history --verify, due): the store is opened without write access,
// so they may run while the program does, and never create a missing store.
#include <QSqlDatabase>
#include <QString>
#include <functional>

// shuju.dat of dir, or of the default data directory when dir is empty.
QString storePathIn(const QString &dir);

// Opens shuju.dat of dir (the default data directory when empty) read only
// and runs body on it; body's exit code, or 2 after saying why the store
// could not be opened.
int withStoreReadOnly(const QString &dir, const std::function<int(QSqlDatabase &db, const QString &path)> &body);
