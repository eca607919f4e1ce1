#pragma once
// Where the local settings store lives and how its failures are worded, for
// the program and the command-line tool alike.
#include <QString>

class QSqlError;

// The store's file name inside the data directory.
constexpr const char *kStoreFileName = "shuju.dat";

// The per-user data directory when none is given: ~/.local/share/multiprobe
// (under $XDG_DATA_HOME when that is set), whichever program asks. Empty when
// the system names no data location.
QString defaultDataDirectory();

// The database's own words for what went wrong, without the driver's generic
// prefix or a closing full stop: "attempt to write a readonly database".
QString storeProblemText(const QSqlError &error);
