#pragma once
// What main() does before the first window shows: options, the data
// directory, plug-in path, translator, codecs and the global font.
#include <QString>

#include <QLocale>
#include <QStringList>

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

// Whether the Chinese texts are wanted: --lang decides when given, else the
// system's language does.
bool wantsChinese(const QString &lang, const QLocale &system = QLocale::system());

// Where lang_zh.qm may be, first found wins: the data directory (the working
// directory), beside an installed program (<appDir>/../share/multiprobe), and
// in the build tree (<appDir>/../resources).
QStringList translationCandidates(const QString &appDir);

// Loads the first translation found when Chinese is wanted; true if one loaded.
// A missing file is not an error: the texts stay in English.
bool loadTranslation(QTranslator &translator, const QString &lang, const QString &appDir);

// Qt's own texts in Chinese (the message boxes' Yes, No, OK and Cancel, the
// file dialog) from Debian's qttranslations5-l10n, when Chinese is wanted;
// true if they loaded. Without them those few texts stay in English.
bool loadQtTranslation(QTranslator &translator, const QString &lang);

// Plug-in path, translator (kept installed for the whole run, loaded or not),
// codecs and font.
void prepareApplication(QApplication &app, QTranslator &translator, const QString &lang = QString());
