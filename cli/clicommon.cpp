/*
 * Turns command-line link options into the hub's global settings, opens the port, and waits on the
 * hub's signals until one request is settled. openLink writes g_portName, g_baudRate and
 * g_slaveAddress before asking the hub to open, so the options must already have been parsed by
 * takeLinkOptions. sendAndWait is where a request is sent and its reply sorted into an Outcome.
 * reportUnanswered and Probe::finish turn that Result into a printed message and an exit code.
 * Probe owns its own hub and must be opened before read or write.
 */
#include "clicommon.h"

#include "chuankou.h"
#include "globals.h"
#include "linkfailure.h"
#include "tcpline.h"

#include <QEventLoop>
#include <cstdio>

namespace {

// "the probe refused the request (exception 02: illegal data address)".
QString refusalText(int exception)
{
    // The code is printed as two upper-case hex digits, so exception 2 becomes "02" and 10 becomes
    // "0A".
    return QStringLiteral("the probe refused the request (exception %1: %2)")
        .arg(QStringLiteral("%1").arg(exception, 2, 16, QLatin1Char('0')).toUpper(), exceptionMeaning(exception));
}

} // namespace

QString takeLinkOptions(QStringList &args, LinkOptions &o)
{
    // The index only advances past arguments that are kept. After a matched option, both it and
    // its value are removed at i, so the next argument slides into place. An option given last
    // without a value stays in args for the caller's leftover check.
    for (int i = 0; i < args.size();) {
        const QString a = args.at(i);
        if ((a == QLatin1String("--port") || a == QLatin1String("--baud") || a == QLatin1String("--address"))
            && i + 1 < args.size()) {
            const QString v = args.at(i + 1);
            if (a == QLatin1String("--port")) {
                o.port = v;
            } else if (a == QLatin1String("--baud")) {
                // The rate is compared and kept as text, because g_baudRate is later assigned from
                // it directly.
                if (!QStringList({"1200", "2400", "4800", "9600"}).contains(v))
                    return QStringLiteral("--baud takes 1200, 2400, 4800 or 9600, not %1").arg(v);
                o.baud = v;
            } else {
                bool ok = false;
                // A non-numeric value leaves ok false. The range check refuses 0 and 248 alike.
                // When the value is refused, o.address has already been overwritten, but the
                // caller only gets the error text.
                o.address = v.toInt(&ok);
                if (!ok || o.address < 1 || o.address > 247)
                    return QStringLiteral("--address takes 1 to 247, not %1").arg(v);
            }
            args.removeAt(i);
            args.removeAt(i);
            continue;
        }
        ++i;
    }
    return QString();
}

namespace {
// A function-local static, so setCliLineFactory and openLink share one instance that exists from
// its first use.
std::function<SerialLine *()> &lineFactory()
{
    static std::function<SerialLine *()> factory;
    return factory;
}
} // namespace

void setCliLineFactory(std::function<SerialLine *()> factory)
{
    lineFactory() = std::move(factory);
}

QString openLink(chuankou &hub, const LinkOptions &o)
{
    // The factory is handed over before the open, so the open itself uses the substitute line. An
    // empty factory leaves the hub with its own lines.
    if (lineFactory())
        hub.setLineFactory(lineFactory());
    if (o.port.isEmpty())
        return QStringLiteral("give the serial port with --port, for example --port /dev/ttyUSB0 "
                              "(or --port tcp://HOST:PORT for a network gateway)");
    g_portName = o.port;
    g_baudRate = o.baud;
    // The address becomes two lower-case hex digits: 17 gives "11" and 200 gives "c8".
    g_slaveAddress = QStringLiteral("%1").arg(o.address, 2, 16, QLatin1Char('0'));
    // The hub's button handler opens the port from the globals, so the three assignments above
    // must come first.
    hub.on_pushButton_clicked();
    if (hub.isConnecting()) {
        // A gateway connects in the background: wait for it, or its reason.
        QEventLoop loop;
        // Either signal ends the wait. Success or failure is then judged from g_portOpen alone.
        QObject::connect(&hub, &chuankou::portStateChanged, &loop, &QEventLoop::quit);
        QObject::connect(&hub, &chuankou::totongxinshezhichuankoudabukai, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!g_portOpen)
        return QStringLiteral("cannot open %1: %2").arg(o.port, hub.lastOpenError());
    return QString();
}

QString lineText(const LinkOptions &o)
{
    if (isTcpPortName(o.port))
        return o.port;
    return QStringLiteral("%1 at %2 baud").arg(o.port, o.baud);
}

// The stack QObject only serves as an identity. Replies are matched by its pointer, so answers to
// other requests on the same hub are ignored.
Result sendAndWait(chuankou &hub, const std::function<bool(QObject *asker)> &sendIt)
{
    QEventLoop loop;
    QObject asker;
    Result r;
    bool done = false;
    // The reply to our own request: answered, refused, silent until the
    // time-out, or not sent at all. Nothing else on the line decides it.
    const auto c1 = QObject::connect(&hub, &chuankou::replied, &loop, [&](const Reply &reply) {
        // done keeps a later reply from overwriting a result already settled, including one set by
        // the synchronous failure path below.
        if (done || reply.request.asker != &asker)
            return;
        const int exception = reply.exception;
        // Positive codes are the probe's refusals. Negative codes are LinkFailure values meaning
        // nothing went out, except MaybeTaken, which counts as silence because the request may
        // have left. Zero without an answer is a plain time-out.
        r.outcome = reply.answered ? Outcome::Answer
                    : exception > 0 ? Outcome::Exception
                    : (exception < 0 && exception != LinkFailure::MaybeTaken) ? Outcome::NotSent
                                                                             : Outcome::NoAnswer;
        // Clearing MaybeTaken to 0 makes reportUnanswered treat it as silence, not as a refusal or
        // a closed port.
        r.exception = reply.answered || exception == LinkFailure::MaybeTaken ? 0 : exception;
        r.answer = reply.text();
        done = true;
        loop.quit();
    });
    // If the hub already replied inside sendIt, done is set and this branch is skipped. Otherwise
    // a false return means no reply will come, so the loop must not be entered.
    if (!sendIt(&asker) && !done) {
        done = true;
        r.outcome = Outcome::NotSent;
        r.exception = LinkFailure::PortClosed;
    }
    // The loop runs only while nothing is settled. A quit issued before exec would not end it.
    if (!done)
        loop.exec();
    QObject::disconnect(c1);
    r.dropped = hub.assembler().dropSummary();
    // The sensor's request is not Modbus, so a refusal of it arrives as a dropped reply.
    if (r.outcome == Outcome::NoAnswer && r.exception == 0 && hub.assembler().exceptionCode() != 0)
        r.exception = hub.assembler().exceptionCode();
    return r;
}

// The order of these checks matters. A refusal code wins over NotSent and silence, so a refusal
// recovered from a dropped reply still exits with 3.
int reportUnanswered(const Result &r, const QString &port, const QString &what, const QString &silence)
{
    const QString lead = what.isEmpty() ? QString() : what + QStringLiteral(": ");
    if (r.exception > 0) {
        printError(lead + refusalText(r.exception));
        return 3;
    }
    // printError returns 2, which is the exit code for a port that is gone.
    if (r.outcome == Outcome::NotSent)
        return printError(lead + QStringLiteral("%1 is no longer open").arg(port));
    // When replies were dropped, their summary replaces the caller's silence text.
    printError(lead + (r.dropped.isEmpty() ? silence : QStringLiteral("no valid answer within 10 s; %1").arg(r.dropped)));
    return 4;
}

Probe::Probe(const LinkOptions &o)
    : m_o(o)
    , m_hub(new chuankou)
{
}

Probe::~Probe() = default;

int Probe::open()
{
    const QString err = openLink(*m_hub, m_o);
    if (!err.isEmpty())
        return printError(err);
    // A silent probe ends in a plain time-out, not in the hub's search for another rate.
    g_baudRate = QStringLiteral("1200");
    return 0;
}

int Probe::read(Op op, const QString &what, QString *answer)
{
    // The lambda always returns true, so any failure of a catalogue operation has to come back
    // from the hub as a reply.
    const Result r = sendAndWait(*m_hub, [&](QObject *asker) {
        m_hub->send(op, asker);
        return true;
    });
    return finish(r, QStringLiteral("reading ") + what, answer);
}

int Probe::write(const QString &frame, const QString &what)
{
    // The echo is collected only because finish requires a target for the answer; it is then
    // discarded.
    QString echo;
    const Result r = sendAndWait(*m_hub, [&](QObject *asker) { return m_hub->sendFrame(frame, asker); });
    return finish(r, QStringLiteral("writing ") + what, &echo);
}

int Probe::finish(const Result &r, const QString &what, QString *answer)
{
    // answer must not be null whenever the request can be answered.
    if (r.outcome == Outcome::Answer) {
        *answer = r.answer;
        return 0;
    }
    return reportUnanswered(r, m_o.port, what,
                            QStringLiteral("no answer from %1, address %2").arg(lineText(m_o)).arg(m_o.address));
}

QString printableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

int printError(const QString &text)
{
    // The text is converted to the local 8-bit encoding for the terminal. Returning 2 lets callers
    // write "return printError(...)".
    std::fprintf(stderr, "multiprobe-cli: %s\n", printableText(text).toLocal8Bit().constData());
    return 2;
}
