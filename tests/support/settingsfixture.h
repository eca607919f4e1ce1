#pragma once
// A settings store of its own for a test: a temporary data directory as the
// working directory, the store opened in it with its tables and defaults.
#include "settingsstore.h"

#include <QDir>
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
