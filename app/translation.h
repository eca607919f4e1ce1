#pragma once
// Which language the texts are in, and where the Chinese ones are found. No
// widget: the command-line tool writes its report in the same language.
#include <QLocale>
#include <QString>
#include <QStringList>

class QTranslator;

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
