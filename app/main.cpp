#include "chuankou.h"
#include "globals.h"
#include "serialline.h"
#include "settingsstore.h"
#include "startup.h"

#ifdef MULTIPROBE_WITH_SIM
#include "ptyprobe.h"
#endif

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
#ifdef MULTIPROBE_WITH_SIM
    // --demo: a virtual probe on a pseudo terminal, listed with the real ports.
    PtyProbe demoProbe;
    if (options.demo) {
        QString why;
        if (!demoProbe.start(&why)) {
            std::fprintf(stderr, "multiprobe: the virtual probe could not start: %s\n", qPrintable(why));
            return 1;
        }
        addKnownPort(demoProbe.portPath());
        g_portName = demoProbe.portPath();
        std::printf("multiprobe: virtual probe at %s (address %d, %d baud)\n", qPrintable(demoProbe.portPath()),
                    demoProbe.address(), demoProbe.baudRate());
        std::fflush(stdout);
    }
#endif

    chuankou hub;
    hub.setWindowTitle(QObject::tr("Serial debugging assistant"));
    hub.show();
    return app.exec();
}
