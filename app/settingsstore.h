#pragma once
// The local settings store "shuju.dat": three one-row tables holding the login
// password (scooter1.mima), the conductivity/TDS choice (scooter2.diandaotds)
// and the pressure-to-depth ratio (scooter3.yalishendubi).
#include <QString>

// Opens the default QSQLITE connection on "shuju.dat" in the working
// directory; on failure shows "Database Error" with the driver's text.
bool openSettingsStore();

// Creates every missing table with its default row, and gives an existing but
// empty table its default row. Existing rows are never touched.
void initSettingsTables();

// The first row's value of a one-row table ("" when there is none).
QString readSetting(const QString &table, const QString &column);
// Writes the first row's value; false (and nothing changed) when the store refused.
bool writeSetting(const QString &table, const QString &column, const QString &value);
