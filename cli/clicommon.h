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
struct Result {
    Outcome outcome = Outcome::NoAnswer;
    int exception = 0;  // the probe's exception code when it refused (also in a dropped reply)
    QString dropped;    // "3 replies dropped: bad CRC" when replies were dropped, else ""
};
// Runs the event loop until the hub reports an answer, a refusal or a time-out.
Result waitForAnswer(chuankou &hub);

// "no valid answer within 10 s; 3 replies dropped: bad CRC", or the plain
// "no answer ..." when nothing at all came back.
QString silenceText(const Result &r, const QString &plain);
// "the probe refused the request (exception 02: illegal data address)".
QString refusalText(int exception);

int printError(const QString &text);
