/*
 * Turns the command line into StartOptions, makes the data directory the working directory, then
 * installs translators, the locale codec and the global font. enterDataDirectory must run before
 * prepareApplication and the settings store, since both resolve relative paths such as "image",
 * "plugins" and "shuju.dat" against the working directory.
 */
#include "startup.h"

#include "popupcombobox.h"
#include "scaling.h"
#include "storefile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTextCodec>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

StartOptions parseStartOptions(QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Set up and calibrate a multi-parameter water-quality probe over a serial line."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QCoreApplication::translate("main", "Keep shuju.dat and the other local files in DIR."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QCoreApplication::translate("main", "Offer the serial port PATH, or a network gateway as tcp://HOST:PORT, in the port list."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QCoreApplication::translate("main", "Start a virtual probe and offer its port."));
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QCoreApplication::translate("main", "Show the program in LANG (en or zh) instead of the system's language."),
                                  QStringLiteral("LANG"));
    parser.addOption(dataDir);
    parser.addOption(port);
    parser.addOption(demo);
    parser.addOption(lang);
    // process() prints help or version and exits, and also exits with a message on an unknown
    // option or a missing value.
    parser.process(app);

    const QString language = parser.value(lang);
    // Checked only when given, so "--lang fr" ends the process with status 1, while no --lang
    // leaves the choice to the system's language.
    if (parser.isSet(lang) && language != QLatin1String("en") && language != QLatin1String("zh")) {
        std::fprintf(stderr, "multiprobe: %s\n",
                     qPrintable(QCoreApplication::translate("main", "--lang takes en or zh, not \"%1\"").arg(language)));
        std::exit(1);
    }

    StartOptions o;
    o.dataDir = parser.value(dataDir);
    o.port = parser.value(port);
    o.demo = parser.isSet(demo);
    o.lang = language;
    return o;
}

QString enterDataDirectory(const QString &requested)
{
    QString dir = requested;
    if (dir.isEmpty())
        dir = defaultDataDirectory();
    // Without --data-dir and without a default location, start-up stops with this text.
    if (dir.isEmpty())
        return QCoreApplication::translate("main", "No data directory could be found; give one with --data-dir.");
    // mkpath also succeeds when the directory already exists, so a reused directory passes.
    if (!QDir().mkpath(dir))
        return QCoreApplication::translate("main", "Cannot create the data directory %1").arg(dir);
    if (!QDir::setCurrent(dir))
        return QCoreApplication::translate("main", "Cannot enter the data directory %1").arg(dir);
    // An empty string means success; main checks isEmpty.
    return QString();
}

void prepareApplication(QApplication &app, QTranslator &translator, const QString &lang)
{
    // The window icon is read from the data directory; a new one gets ours.
    if (!QFile::exists(QStringLiteral("image/tubiao.ico")) && QDir().mkpath(QStringLiteral("image")))
        QFile::copy(QStringLiteral(":/images/images/tubiao.ico"), QStringLiteral("image/tubiao.ico"));

    // Plug-ins are also looked for in the data directory's "plugins" folder.
    QCoreApplication::addLibraryPath(QDir::current().absoluteFilePath(QStringLiteral("plugins")));
    loadTranslation(translator, lang, QCoreApplication::applicationDirPath());
    // Installed even when nothing loaded; an empty translator leaves the texts in English.
    app.installTranslator(&translator);
    // Static so it outlives this function; the application keeps only a pointer to an installed
    // translator.
    static QTranslator qtTexts; // installed for the whole run, like ours
    if (loadQtTranslation(qtTexts, lang))
        app.installTranslator(&qtTexts);
    // The codec is set only when one named "System" is found.
    if (QTextCodec *system = QTextCodec::codecForName("System"))
        QTextCodec::setCodecForLocale(system);
    QApplication::setFont(globalFont(desktopSize()));
    useReadableComboLists(app);
}
