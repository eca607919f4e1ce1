#pragma once
// The command-line tool's commands, callable in process: the program's main()
// and the tests run them the same way, on whatever clock and line factory
// are installed (see setCliLineFactory).
#include <QStringList>

// Runs one command line (without the program's name) and returns the exit
// code. Needs a QCoreApplication; the report command needs a QGuiApplication.
int runCli(const QStringList &args);

// Whether the arguments name a command that paints (needs a QGuiApplication).
bool cliNeedsGui(const QStringList &args);

// A command's --help, or an option it does not take: printed, with the exit
// code; -1 when the arguments ask for neither.
int answerCliHelp(const QStringList &args);
