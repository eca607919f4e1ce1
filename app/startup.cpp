#include "startup.h"

#include "scaling.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStandardPaths>
#include <QTextCodec>
#include <QTranslator>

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
                                  QCoreApplication::translate("main", "Offer the serial port PATH in the port list."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QCoreApplication::translate("main", "Start a virtual probe and offer its port."));
    parser.addOption(dataDir);
    parser.addOption(port);
    parser.addOption(demo);
    parser.process(app);

    StartOptions o;
    o.dataDir = parser.value(dataDir);
    o.port = parser.value(port);
    o.demo = parser.isSet(demo);
    return o;
}

QString enterDataDirectory(const QString &requested)
{
    QString dir = requested;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        return QCoreApplication::translate("main", "No data directory could be found; give one with --data-dir.");
    if (!QDir().mkpath(dir))
        return QCoreApplication::translate("main", "Cannot create the data directory %1").arg(dir);
    if (!QDir::setCurrent(dir))
        return QCoreApplication::translate("main", "Cannot enter the data directory %1").arg(dir);
    return QString();
}

int globalFontPointSize(int desktopWidth)
{
    return int(desktopWidth / 1920.0 * 16.0);
}

void prepareApplication(QApplication &app, QTranslator &translator)
{
    // The window icon is read from the data directory; a new one gets ours.
    if (!QFile::exists(QStringLiteral("image/tubiao.ico")) && QDir().mkpath(QStringLiteral("image")))
        QFile::copy(QStringLiteral(":/images/images/tubiao.ico"), QStringLiteral("image/tubiao.ico"));

    QCoreApplication::addLibraryPath(QDir::current().absoluteFilePath(QStringLiteral("plugins")));
    translator.load(QStringLiteral("lang_zh.qm")); // a missing file leaves the texts in English
    app.installTranslator(&translator);
    if (QTextCodec *system = QTextCodec::codecForName("System"))
        QTextCodec::setCodecForLocale(system);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(qMax(1, globalFontPointSize(desktopSize().width())));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    QApplication::setFont(font);
}
