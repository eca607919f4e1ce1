#include "chuankou.h"
#include "globals.h"
#include "serialline.h"
#include "settingsstore.h"
#include "startup.h"

#include <QApplication>
#include <QShortcut>
#include <QTranslator>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MULTIPROBE_VERSION));
    const StartOptions options = parseStartOptions(app);

    const QString dirError = enterDataDirectory(options.dataDir);
    if (!dirError.isEmpty()) {
        std::fprintf(stderr, "multiprobe: %s\n", qPrintable(dirError));
        return 1;
    }

    QTranslator translator;
    prepareApplication(app, translator);

    if (!openSettingsStore())
        return 1;
    initSettingsTables();

    addKnownPort(options.port);

    chuankou hub;
    hub.setWindowTitle(QObject::tr("Serial debugging assistant"));
    hub.show();
    return app.exec();
}
