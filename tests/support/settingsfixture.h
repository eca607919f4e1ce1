#pragma once
// A settings store of its own for a test: a temporary data directory as the
// working directory, the store opened in it with its tables and defaults.
#include "settingsstore.h"

#include <QDir>
#include <QTemporaryDir>

struct TempSettingsStore {
    QTemporaryDir dir;

    // Call from initTestCase(); false when any step failed.
    bool open()
    {
        if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !openSettingsStore())
            return false;
        initSettingsTables();
        return true;
    }
};
