// multiprobe-cli: the program's link code from a terminal.
#include "commands.h"
#include "reportcommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The report is painted, which needs a QGuiApplication of its own.
    if (cliNeedsGui(args)) {
        const int help = answerCliHelp(args);
        return help >= 0 ? help : runReportCommand(argc, argv);
    }
    // The hub needs no widget: no screen, no window system, no form.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe-cli"));
    return runCli(app.arguments().mid(1));
}
