#pragma once
// Shared pieces of the command-line tool: opening the hub on a port and
// waiting for one answer, the same way the program does.
#include <QString>
#include <QStringList>

class chuankou;

struct LinkOptions {
    QString port;
    QString baud = QStringLiteral("9600");
    int address = 1;
};

// Parses --port P, --baud B and --address N out of args (removing them);
// an error text when one is malformed.
QString takeLinkOptions(QStringList &args, LinkOptions &o);

// Opens the hub's port with the options; an error text on failure.
QString openLink(chuankou &hub, const LinkOptions &o);

enum class Outcome { Answer, Exception, NoAnswer };
// Runs the event loop until the hub reports an answer, a refusal or a time-out.
Outcome waitForAnswer(chuankou &hub);

int printError(const QString &text);
