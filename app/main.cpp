#include "denglu.h"
#include "globals.h"
#include "serialline.h"
#include "settingsstore.h"
#include "startup.h"

#include "ptyprobe.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

namespace {
// MULTIPROBE_QUIT_WHEN_SHOWN=1: the process ends once the login window has
// been painted, so its whole time is the start-up time (bench/bench_startup).
// At once, not by quit(), which would first run the main window's build
// that the same paint queues.
struct QuitWhenPainted : QObject {
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { std::fflush(nullptr); std::_Exit(0); });
        return false;
    }
};
} // namespace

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
    prepareApplication(app, translator, options.lang);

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
        // Its electrodes start in the pH page's first buffer; editing this
        // file moves them, as a technician moves the probe between beakers.
        demoProbe.setSolution({VirtualProbe::Solution::PhBuffer, 10.0}, true);
        const QString solutionFile = QDir::current().absoluteFilePath(QStringLiteral("virtual-solution.txt"));
        if (demoProbe.useSolutionFile(solutionFile, &why))
            std::printf("multiprobe: its electrodes stand in the solution named in %s\n", qPrintable(solutionFile));
        else
            std::fprintf(stderr, "multiprobe: %s cannot be written (%s)\n", qPrintable(solutionFile), qPrintable(why));
        std::fflush(stdout);
    }

    denglu login;
    QuitWhenPainted quitWhenPainted;
    if (qEnvironmentVariableIntValue("MULTIPROBE_QUIT_WHEN_SHOWN") == 1)
        login.installEventFilter(&quitWhenPainted);
    login.show();
    return app.exec();
}
