#pragma once
// What main() does before the first window shows: options, the data
// directory, plug-in path, translator, codecs and the global font.
#include <QString>

class QApplication;
class QTranslator;

struct StartOptions {
    QString dataDir;
    QString port;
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

// Point size of the global font on a desktop w pixels wide: (int)(w / 1920.0 x 16).
int globalFontPointSize(int desktopWidth);

// Plug-in path, translator (kept installed for the whole run), codecs and font.
void prepareApplication(QApplication &app, QTranslator &translator);
