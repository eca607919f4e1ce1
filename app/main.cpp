#include "denglu.h"
#include "globals.h"
#include "serialline.h"
#include "settingsstore.h"
#include "startup.h"

#include "ptyprobe.h"

#include <QApplication>
#include <QTranslator>
#include <cstdio>

int main(int argc, char *argv[])
{
    // --help and --version only print: they must work without a screen too.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h" || a == "--help-all" || a == "--version" || a == "-v")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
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

    // A shuju.dat that cannot be used has been reported; the run goes on with
    // the default settings in memory. Only without any SQLite at all is there
    // nothing to run on.
    if (openSettingsStore() == SettingsSource::None)
        return 1;

    addKnownPort(options.port);
    if (!options.port.isEmpty())
        g_portName = options.port; // the communication page starts on it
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

    denglu login;
    login.show();
    return app.exec();
}
