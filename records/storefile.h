#pragma once
// Where the local settings store lives, for the program and the command-line
// tool alike.
#include <QString>

// The store's file name inside the data directory.
constexpr const char *kStoreFileName = "shuju.dat";

// The per-user data directory when none is given: ~/.local/share/multiprobe
// (under $XDG_DATA_HOME when that is set), whichever program asks. Empty when
// the system names no data location.
QString defaultDataDirectory();
