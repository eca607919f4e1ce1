#pragma once
// The local settings store "shuju.dat": three one-row tables holding the login
// password (scooter1.mima), the conductivity/TDS choice (scooter2.diandaotds)
// and the pressure-to-depth ratio (scooter3.yalishendubi).
#include <QString>

// Where this run's local settings live.
enum class SettingsSource {
    None,             // not even the defaults could be set up
    File,             // shuju.dat in the working directory
    InMemoryDefaults, // shuju.dat could not be used: defaults, lost at exit
};

// Opens "shuju.dat" in the working directory as the default QSQLITE
// connection, checks it (an SQLite database whose tables have their columns)
// and gives it any missing table with its default row.
// A file that cannot be opened or used is left exactly as it is: a
// "Database Error" box names it and the problem, and the default connection
// becomes an in-memory store holding the defaults, so every page still works.
// A store locked by another program is kept: its reads fail for a moment, not
// for the whole run.
SettingsSource openSettingsStore();
// True while this run keeps its settings in memory because shuju.dat could
// not be used.
bool settingsStoreIsFallback();

// Creates every missing table with its default row, and gives an existing but
// empty table its default row. Existing rows are never touched.
void initSettingsTables();

// The first row's value of a one-row table into *value; false (and *value
// untouched) when the store could not be read or the table has no row.
bool readSetting(const QString &table, const QString &column, QString *value);
// The same, "" when it could not be read. Prefer the form above: this one
// cannot tell a failed read from an empty value.
QString readSetting(const QString &table, const QString &column);
// Writes the first row's value; false (and nothing changed) when the store refused.
bool writeSetting(const QString &table, const QString &column, const QString &value);

// The login password, used when the stored one is unreadable or empty.
constexpr const char *kDefaultPassword = "1389";
// The password a login or a password change is checked against: the stored
// one, or the default when the store cannot give one. An unreadable or empty
// stored value must never turn into an empty password that anyone can type.
QString effectivePassword();

// The status-line text for a page whose local settings could not be read.
QString settingsReadFailureText();

// One local setting, read afresh on every use. When the store cannot be read
// the last value read stands (the default before any read succeeded, never
// an empty or zero value), and the failure is reported once per run of
// failures.
class StoredSetting
{
public:
    StoredSetting(const QString &table, const QString &column, const QString &defaultValue);

    // Reads the store; the value read, or the last one when the read failed.
    QString value();
    // Whether the last read failed.
    bool failed() const { return m_failed; }
    // True once after a read has failed, then false until a read has
    // succeeded and a later one fails again: the caller tells the user once.
    bool takeFailureNotice();

private:
    QString m_table;
    QString m_column;
    QString m_last;
    bool m_failed = false;
    bool m_noticeGiven = false;
};
