/*
 * Decides between Chinese and English texts and loads the Chinese translations when wanted.
 */
#include "translation.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

// An explicit "zh" or "en" wins; any other value, including empty, follows the system locale.
bool wantsChinese(const QString &lang, const QLocale &system)
{
    if (lang == QLatin1String("zh"))
        return true;
    if (lang == QLatin1String("en"))
        return false;
    return system.language() == QLocale::Chinese;
}

QStringList translationCandidates(const QString &appDir)
{
    const QString name = QStringLiteral("lang_zh.qm");
    return {QDir::current().absoluteFilePath(name),
            QDir::cleanPath(appDir + QStringLiteral("/../share/multiprobe/") + name),
            QDir::cleanPath(appDir + QStringLiteral("/../resources/") + name)};
}

bool loadTranslation(QTranslator &translator, const QString &lang, const QString &appDir)
{
    if (!wantsChinese(lang))
        return false;
    // Candidates are tried in order; one that exists but fails to load moves on to the next.
    for (const QString &path : translationCandidates(appDir)) {
        if (QFile::exists(path) && translator.load(path))
            return true;
    }
    return false;
}

bool loadQtTranslation(QTranslator &translator, const QString &lang)
{
    // Short-circuits: nothing is loaded unless Chinese is wanted.
    return wantsChinese(lang)
           && translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}
