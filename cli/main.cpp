// multiprobe-cli: the program's link code from a terminal.
#include "commands.h"
#include "reportcommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The report is painted, which needs a QGuiApplication of its own.
    if (cliNeedsGui(args)) {
        const int help = answerCliHelp(args);
        if (help >= 0)
            return help;
        if (args.first() == QLatin1String("report"))
            return runReportCommand(argc, argv);
        // calibrate --report paints the batch's PDF; no screen is needed for that.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("multiprobe-cli"));
        return runCli(app.arguments().mid(1));
    }
    // The hub needs no widget: no screen, no window system, no form.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe-cli"));
    return runCli(app.arguments().mid(1));
}
