#pragma once
// Shared pieces of the command-line tool: opening the hub on a port, sending
// a request and waiting for its one answer, the same way the program does.
#include "catalogue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class chuankou;
class QObject;
class SerialLine;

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
// The lines openLink opens from now on (tests: a virtual probe in the same
// process); an empty factory restores the real ports.
void setCliLineFactory(std::function<SerialLine *()> factory);

// The line as messages name it: "/dev/ttyUSB0 at 9600 baud", or only
// "tcp://HOST:PORT" behind a gateway, which sets the rate itself.
QString lineText(const LinkOptions &o);

enum class Outcome { Answer, Exception, NoAnswer, NotSent };
struct Result {
    Outcome outcome = Outcome::NoAnswer;
    int exception = 0;  // the probe's exception code when it refused (also in a dropped reply);
                        // a LinkFailure code below 0 when nothing went out
    QString dropped;    // "3 replies dropped: bad CRC" when replies were dropped, else ""
    QString answer;     // the answer as response text (Answer)
};
// Sends and runs the event loop until the hub reports an answer, a refusal,
// a time-out or that nothing went out. Every request of the tool goes through
// here: listening starts before sendIt runs, so a failure the hub reports
// inside the send (the write fails, the port is gone) is not missed. sendIt
// returns false when nothing went out and the hub will report nothing (a
// manual frame on a closed port); the result is then NotSent with
// LinkFailure::PortClosed.
// sendIt sends with the asker it is given, and the reply to that asker's request decides.
Result sendAndWait(chuankou &hub, const std::function<bool(QObject *asker)> &sendIt);

// Prints why a request was not answered, after "what: " when what is given,
// and returns the tool's exit code for it: 3 refused, 2 not sent (the port
// is gone), 4 no answer, told as silence says (with the replies dropped
// while waiting, when there were any).
int reportUnanswered(const Result &r, const QString &port, const QString &what, const QString &silence);

// The probe on the line, one operation or frame at a time. Each failure is
// printed once and comes back as the tool's exit code; 0 means answered.
class Probe
{
public:
    explicit Probe(const LinkOptions &o);
    ~Probe();

    int open();
    // An operation of the hub's catalogue; what names it in messages ("reading conductivity").
    int read(Op op, const QString &what, QString *answer);
    int write(const QString &frame, const QString &what);

private:
    int finish(const Result &r, const QString &what, QString *answer);

    LinkOptions m_o;
    std::unique_ptr<chuankou> m_hub;
};

// The text with its control characters written as escapes (\n, \t, \r,
// \u0000 for the rest), so a terminal shows them and a NUL cannot end the
// C string the text is printed as.
QString printableText(const QString &text);

// Prints "multiprobe-cli: text" (escaped) on standard error; returns 2.
int printError(const QString &text);
