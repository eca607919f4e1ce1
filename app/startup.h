#pragma once
// What main() does before the first window shows: options, the data
// directory, plug-in path, translator, codecs and the global font.
#include "translation.h"

#include <QString>

class QApplication;
class QTranslator;

struct StartOptions {
    QString dataDir;
    QString port;
    QString lang; // "en", "zh", or empty for the system's language
    bool demo = false;
};

// Parses the command line; exits the process for --help and --version, and
// with a message for a bad option.
StartOptions parseStartOptions(QApplication &app);

// The data directory: the one given, else the per-user application data
// location. It is created when missing and becomes the working directory, so
// "shuju.dat", "lang_zh.qm", "plugins" and "image/tubiao.ico" are found there.
// Returns an error text, empty on success.
QString enterDataDirectory(const QString &requested);

// Plug-in path, translator (kept installed for the whole run, loaded or not),
// codecs and font.
void prepareApplication(QApplication &app, QTranslator &translator, const QString &lang = QString());
