#pragma once
// Shared pieces of the command-line tool: opening the hub on a port and
// waiting for one answer, the same way the program does.
#include <QString>
#include <QStringList>

#include <functional>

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
    int exception = 0;  // the probe's exception code when it refused (also in a dropped reply);
                        // a LinkFailure code below 0 when nothing went out
    QString dropped;    // "3 replies dropped: bad CRC" when replies were dropped, else ""
};
// Runs the event loop until the hub reports an answer, a refusal or a time-out.
Result waitForAnswer(chuankou &hub);
// The same around a send: listening starts first, so a failure the hub
// reports at once (the port gone) is not missed. sendIt returns false when
// nothing went out and the hub will report nothing (a manual frame on a
// closed port); the result is then NoAnswer with LinkFailure::PortClosed.
Result sendAndWait(chuankou &hub, const std::function<bool()> &sendIt);

// "no valid answer within 10 s; 3 replies dropped: bad CRC", or the plain
// "no answer ..." when nothing at all came back.
QString silenceText(const Result &r, const QString &plain);
// "the probe refused the request (exception 02: illegal data address)".
QString refusalText(int exception);

int printError(const QString &text);
