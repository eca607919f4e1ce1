// The command-line tool's commands, a library the tests call in process.
#include "commands.h"

#include "busscan.h"
#include "calibratecommand.h"
#include "chuankou.h"
#include "clicommon.h"
#include "codec.h"
#include "commsettings.h"
#include "globals.h"
#include "tcpline.h"
#include "duecommand.h"
#include "history.h"
#include "livedecode.h"
#include "livelog.h"
#include "paramcommands.h"
#include "reportcommand.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Each command's lines of the usage, and the options it takes: flags alone,
// the others with a value after them.
struct CommandHelp {
    // name is matched exactly against the first argument, and lines is printed verbatim in both
    // usage texts. flags and valued are space-separated lists read by answerHelpOrUnknown; a
    // valued option swallows the argument after it.
    const char *name;
    const char *lines;
    const char *flags;
    const char *valued;
};

// Shared by the commands that take only the link options. Commands with options of their own spell
// out the full list.
const char *const kLinkValues = "--port --baud --address";

// The full usage prints commands in this order. Any "--" argument absent from both of a command's
// lists is refused before the command runs, so a new option needs an entry here as well as in its
// parser. For example, "frame --port x" is refused.
const CommandHelp kCommands[] = {
    {"frame",
     "  frame \"01 03 00 48 00 01\"               print the frame text with its CRC items\n",
     "", ""},
    {"exchange",
     "  exchange --port P [--baud B] \"FRAME\"    send a frame text, print the answer\n",
     "", kLinkValues},
    {"scan",
     "  scan --port P [--address N]               find the probe's baud rate (and address)\n"
     "  scan --port P --all [--baud B|--all-rates] [--wait MS] [--json]\n"
     "                                            ask every address 1-247 (at B, default 9600, or at\n"
     "                                            each rate) and list the probes that answer; exit 4\n"
     "                                            when none does, 2 when the scan could not finish;\n"
     "                                            MS: the wait per address (default fitted to the rate)\n",
     "--all --all-rates --json", "--port --baud --address --wait"},
    {"live",
     "  live --port P [--baud B] [--address N] [--ratio R] [--json]\n"
     "                                            read and print the live values once\n"
     "  live --port P [--baud B] [--address N] [--ratio R] --log FILE [--interval S] [--count N]\n"
     "                                            read every S seconds (default 2), append CSV rows\n"
     "                                            to FILE and print them; N rows, or until Ctrl-C\n",
     "--json", "--port --baud --address --ratio --log --interval --count"},
    {"params",
     "  params --port P [--baud B] [--address N] [--json]\n"
     "                                            print the probe's parameters by group\n"
     "  params --port P ... --set GROUP.NAME=VALUE [--set ...] [--settle MS]\n"
     "                                            write them, read back, check the probe holds them\n",
     "--json", "--port --baud --address --set --settle"},
    {"backup",
     "  backup --port P [--baud B] [--address N]  print every settable parameter as JSON\n",
     "", kLinkValues},
    {"restore",
     "  restore --port P ... [--settle MS] FILE   write a backup (- for standard input) and check it\n",
     "", "--port --baud --address --settle"},
    {"history",
     "  history [--data-dir DIR] [--csv]          print the calibration record, newest first\n"
     "  history [--data-dir DIR] --verify         check the record's chain: exit 6 naming the first\n"
     "                                            row changed, deleted or inserted since written\n",
     "--csv --verify", "--data-dir"},
    {"due",
     "  due [--data-dir DIR] [--json]             each probe's calibrations and when they are due;\n"
     "                                            exit 6 when one is overdue\n",
     "--json", "--data-dir"},
    {"calibrate",
     "  calibrate ph --port P --address 3,17,200 [--baud B] [--data-dir DIR] [--buffers 10.00,7.00,4.01]\n"
     "            [--temperature T] [--operator NAME] [--stable MV/SECONDS] [--max-wait S]\n"
     "            [--report FILE.pdf] [--json] [--yes]\n"
     "  calibrate orp --port P --address ... --standard MV [the same options]\n"
     "                                            calibrate the probes together: each point is written\n"
     "                                            once that probe reads stable in the buffer (default\n"
     "                                            0.5 mV over 10 s, at most 180 s); asks to move the\n"
     "                                            probes on a terminal, follows them with --yes; exit 5\n"
     "                                            when a probe failed a point, 4 when one never answered\n",
     "--json --yes",
     "--port --baud --address --data-dir --buffers --temperature --operator --stable --max-wait --report "
     "--standard"},
    {"report",
     "  report [--data-dir DIR] [--sensor S] [--lang en|zh] --output FILE.pdf\n"
     "                                            write the calibration report of the newest pH\n"
     "                                            evaluation (or the newest calibration of S: pH,\n"
     "                                            ORP, DO, turbidity, \"suspended solids\") as a PDF\n",
     "", "--data-dir --sensor --lang --output"},
};

const char *kParameterHelp =
    "parameters: conductivity.{temperature_compensation, compensation_coefficient, cell_constant,\n"
    "            cell_effective_value, tds_factor}, dissolved_oxygen.{filter_constant, air_pressure,\n"
    "            salinity}, electrode.{l, h}, turbidity.{main_unit, cleaning_interval, offset}\n"
    "            (turbidity.wiper_status is shown, not set)\n";

const char *kOptionHelp =
    "options: --port a serial port, or tcp://HOST:PORT for a probe behind a network gateway\n"
    "         (RTU frames over TCP; the gateway sets the baud rate and scan asks once),\n"
    "         --baud 1200|2400|4800|9600 (default 9600), --address 1..247 (default 1),\n"
    "         --settle MS: how long a probe may take to hold a write (default 3000; waited\n"
    "         only when the read-back right after the write differs)\n";

// Codes 2, 3 and 4 are the ones printError and reportUnanswered return.
const char *kExitHelp =
    "exit codes: 0 answer (and, for a write, held), 1 usage or a value refused (nothing written),\n"
    "            2 error, 3 the probe refused (exception reply), 4 no answer,\n"
    "            5 written but not held, 6 the calibration record fails its check or a\n"
    "            calibration is overdue\n";

// A linear search returning a pointer into kCommands, which lives for the whole program, or null
// for a name not in the table.
const CommandHelp *findCommand(const QString &name)
{
    for (const CommandHelp &c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString usageText()
{
    // The commands' lines come first, in table order, then the general line and the three notes.
    QString text = QStringLiteral("usage: multiprobe-cli COMMAND ...\n");
    for (const CommandHelp &c : kCommands)
        text += QLatin1String(c.lines);
    return text + QStringLiteral("  COMMAND --help, --help, --version\n") + QLatin1String(kParameterHelp)
           + QLatin1String(kOptionHelp) + QLatin1String(kExitHelp);
}

// One command's usage, with only the notes that concern it.
QString commandUsageText(const CommandHelp &c)
{
    // Each note is added only where it applies. The parameter list goes to params and restore, the
    // option note to any command whose valued list has --port, and exit codes to every command but
    // frame. For example, history gets its lines plus the exit codes.
    QString text = QStringLiteral("usage:\n") + QLatin1String(c.lines);
    const QString name = QLatin1String(c.name);
    if (name == QLatin1String("params") || name == QLatin1String("restore"))
        text += QLatin1String(kParameterHelp);
    if (QString::fromLatin1(c.valued).contains(QLatin1String("--port")))
        text += QLatin1String(kOptionHelp);
    if (name != QLatin1String("frame"))
        text += QLatin1String(kExitHelp);
    return text;
}

// "--help" after a command answers for that command before anything else
// reads the arguments (a frame text, a file); an option the command does not
// know is named. -1 when neither applies, else the exit code.
int answerHelpOrUnknown(const QString &command, const QStringList &args)
{
    // An unknown command gives -1, so runCli can report it as an unknown command.
    const CommandHelp *c = findCommand(command);
    if (!c)
        return -1;
    // Checked before the option scan, so help wins even beside an unknown option. The match is
    // made anywhere in args, including where an option's value would stand.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(commandUsageText(*c).toUtf8().constData(), stdout);
        return 0;
    }
    const QStringList flags = QString::fromLatin1(c->flags).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList valued = QString::fromLatin1(c->valued).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A valued option skips its next argument, so in "--port --json" the --json is taken as the
    // port. Only arguments starting with "--" are checked; single-dash and positional arguments
    // pass on to the command.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (valued.contains(a)) {
            ++i; // its value may look like anything
            continue;
        }
        if (a.startsWith(QLatin1String("--")) && !flags.contains(a)) {
            std::fprintf(stderr, "multiprobe-cli: unknown option %s for %s (see multiprobe-cli %s --help)\n",
                         a.toUtf8().constData(), c->name, c->name);
            return 1;
        }
    }
    return -1;
}

int usage()
{
    // The full usage goes to standard error with exit 1, as for any misuse.
    std::fputs(usageText().toUtf8().constData(), stderr);
    return 1;
}

// One argument that is a frame text; 0 when it is, else the exit code.
int checkFrameArgument(const QStringList &args)
{
    // A frame text split over several arguments, or no argument at all, is a usage error.
    if (args.size() != 1)
        return usage();
    bool ok = false;
    // The text is decoded only to validate it; the bytes are discarded.
    HexTextToByteArray(args.first(), &ok);
    return ok ? 0 : printError(QStringLiteral("not a frame text: %1").arg(args.first()));
}

int runFrame(const QStringList &args)
{
    if (const int rc = checkFrameArgument(args))
        return rc;
    std::printf("%s\n", qPrintable(BuildFrame(args.first())));
    return 0;
}

// The exception code when reply is the probe's refusal of request (the
// request's slave, its function with the high bit set, the code, a good
// CRC), else 0.
int refusalCode(const QByteArray &request, const QByteArray &reply)
{
    // A refusal is exactly five bytes: slave, function with 0x80 set, exception code, then the CRC
    // low byte and high byte. For example, request 01 03 … with reply 01 83 02 and a good CRC
    // gives 2.
    if (request.size() < 2 || reply.size() != 5)
        return 0;
    // The CRC covers the first three bytes. A bad CRC gives 0, so the reply stays a plain answer.
    const quint16 crc = crc16Modbus(reply.left(3));
    if (quint8(reply[3]) != (crc & 0xFF) || quint8(reply[4]) != (crc >> 8))
        return 0;
    // Slave and function must echo the request, so another device's refusal is not taken for this
    // one.
    if (reply[0] != request[0] || quint8(reply[1]) != (quint8(request[1]) | 0x80))
        return 0;
    return quint8(reply[2]);
}

int runExchange(QStringList args)
{
    LinkOptions o;
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (const int rc = checkFrameArgument(args))
        return rc;

    chuankou hub;
    const QString err = openLink(hub, o);
    if (!err.isEmpty())
        return printError(err);
    // Cleared so that what is printed is only what this exchange leaves in g_response.
    g_response.clear();
    const QString frame = args.first();
    Result r = sendAndWait(hub, [&](QObject *asker) { return hub.sendFrame(frame, asker); });
    // The hub checks the answers of the functions the program sends (03, 06,
    // 10); a typed frame may carry any function, and the probe's refusal of
    // it arrives here as a plain answer.
    if (r.outcome == Outcome::Answer) {
        // Both the frame and the answer are decoded from hex text; the frame already passed
        // checkFrameArgument.
        r.exception = refusalCode(HexTextToByteArray(frame, nullptr), HexTextToByteArray(r.answer, nullptr));
        if (r.exception != 0)
            r.outcome = Outcome::Exception;
    }
    // A refusal is printed raw too, so the exception reply is visible before reportUnanswered
    // names it and returns 3.
    if (r.outcome == Outcome::Answer || r.outcome == Outcome::Exception)
        std::printf("%s\n", qPrintable(g_response));
    if (r.outcome == Outcome::Answer)
        return 0;
    // The silence text is used only when no replies were dropped.
    return reportUnanswered(r, o.port, QString(),
                            QStringLiteral("no answer from %1 within 10 s").arg(lineText(o)));
}

// Declared ahead because runBusScan, which comes before the definition, uses it.
bool takeOption(QStringList &args, const QString &name, QString *value);

// Every address of the bus, as the communication page's "Scan bus..." asks
// them: one line per probe (address, baud, temperature) on standard output,
// the problems (garbled answers, two probes at one address) on standard error.
int runBusScan(QStringList args)
{
    // Flags are removed first, so the leftover check after takeLinkOptions sees only what is left
    // unparsed.
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    const bool allRates = args.removeAll(QStringLiteral("--all-rates")) > 0;
    const bool baudGiven = args.contains(QStringLiteral("--baud"));
    QString waitText;
    if (!takeOption(args, QStringLiteral("--wait"), &waitText))
        return usage();
    bool waitOk = true;
    // An absent --wait gives 0. Text that is not a number, a negative value, or anything over
    // 60000 is refused.
    const int waitMs = waitText.isEmpty() ? 0 : waitText.toInt(&waitOk);
    if (!waitOk || waitMs < 0 || waitMs > 60000)
        return printError(QStringLiteral("--wait takes 1 to 60000 ms, not %1").arg(waitText));
    // --address is tested before takeLinkOptions removes it. So is --baud, which cannot be
    // combined with --all-rates. Either case is a usage error.
    if (args.contains(QStringLiteral("--address")) || (allRates && baudGiven))
        return usage();
    LinkOptions o;
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (!args.isEmpty())
        return usage();
    chuankou hub;
    const QString err = openLink(hub, o);
    if (!err.isEmpty())
        return printError(err);
    // Behind a gateway the line runs at the gateway's rate: one pass.
    const bool gateway = isTcpPortName(o.port);
    const QList<int> rates = allRates && !gateway ? QList<int>{1200, 2400, 4800, 9600} : QList<int>{o.baud.toInt()};
    BusScan scan(&hub);
    scan.setWaitMs(waitMs);
    // Where it has got to, on a terminal only: a script reads the list.
    const bool showProgress = !json && ::isatty(STDERR_FILENO);
    if (showProgress)
        QObject::connect(&scan, &BusScan::progressed, [&scan] {
            if (scan.isRunning())
                std::fprintf(stderr, "\raddress %3d at %4d baud, about %3d s left ", scan.currentAddress(),
                             scan.currentBaud(), (scan.msLeft() + 999) / 1000);
        });
    QEventLoop loop;
    QObject::connect(&scan, &BusScan::finished, &loop, &QEventLoop::quit);
    // If the scan finished within start, isRunning is false and the loop is skipped, since its
    // finished signal has already passed.
    if (!scan.start(rates))
        return printError(QStringLiteral("%1 is no longer open").arg(o.port));
    if (scan.isRunning())
        loop.exec();
    if (showProgress)
        std::fprintf(stderr, "\r%40s\r", "");
    const QList<BusScan::Entry> entries = scan.entries();
    // Refused addresses go into the probes list, with their exception code instead of a
    // temperature; every other kind is a problem. Temperature is in tenths, so 235 prints as
    // "23.5".
    if (json) {
        QStringList probes, problems;
        for (const BusScan::Entry &e : entries) {
            if (e.kind == BusScan::Kind::Probe)
                probes << QStringLiteral("{\"address\": %1, \"baud\": %2, \"temperature\": \"%3\"}")
                              .arg(e.address).arg(e.baud).arg(e.temperatureTenths / 10.0, 0, 'f', 1);
            else if (e.kind == BusScan::Kind::Refused)
                probes << QStringLiteral("{\"address\": %1, \"baud\": %2, \"exception\": %3}")
                              .arg(e.address).arg(e.baud).arg(e.exception);
            else
                problems << QStringLiteral("{\"address\": %1, \"baud\": %2, \"problem\": \"%3\"}")
                                .arg(e.address).arg(e.baud).arg(BusScan::describe(e));
        }
        std::printf("{\"probes\": [%s], \"problems\": [%s], \"complete\": %s}\n",
                    probes.join(QStringLiteral(", ")).toUtf8().constData(),
                    problems.join(QStringLiteral(", ")).toUtf8().constData(), scan.isComplete() ? "true" : "false");
    } else {
        for (const BusScan::Entry &e : entries) {
            const QByteArray line = QStringLiteral("address %1, %2 baud: %3")
                                        .arg(e.address).arg(e.baud).arg(BusScan::describe(e)).toUtf8();
            // Entries that isProbe accepts go to standard output and the rest to standard error,
            // so a script can read the list alone.
            std::fprintf(e.isProbe() ? stdout : stderr, "%s\n", line.constData());
        }
    }
    // A scan cut short never passes for a whole one: the addresses after it were not asked.
    if (!scan.isComplete()) {
        // Named as every other command names a port that went away.
        const QString why = hub.isPortOpen() ? scan.stopReason()
                                             : QStringLiteral("%1 is no longer open (%2)").arg(o.port, scan.stopReason());
        return printError(QStringLiteral("scan stopped at address %1: %2").arg(scan.stoppedAtAddress()).arg(why));
    }
    // Any probe found gives 0, even when problems were listed too.
    if (!scan.probes().isEmpty())
        return 0;
    // A port that vanished after a complete but empty scan exits 2 rather than 4.
    if (!hub.isPortOpen())
        return printError(QStringLiteral("%1 is no longer open").arg(o.port));
    // In JSON the empty probes list already says that no probe answered, so only the exit code
    // tells it.
    if (!json)
        printError(QStringLiteral("no probe answered on %1 at %2 baud")
                       .arg(o.port, allRates ? QStringLiteral("1200, 2400, 4800 or 9600") : o.baud));
    return 4;
}

// The communication page's search: the settings read at each rate in turn.
// Without --address the probe is asked as a digital sensor (EE DD CC), which
// reports its own address; with it, as a 1000 module at that address.
int runScan(QStringList args)
{
    // --all hands the remaining arguments, still including the link options, to the bus scan.
    if (args.removeAll(QStringLiteral("--all")) > 0)
        return runBusScan(args);
    LinkOptions o;
    // This must be tested before takeLinkOptions removes --address.
    const bool addressGiven = args.contains(QStringLiteral("--address"));
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (!args.isEmpty())
        return usage();
    // decodeCommReading below is given this same value, so the request and its decoding agree on
    // the form.
    g_moduleType = addressGiven ? 0 : 1;
    chuankou hub;
    QStringList dropped;
    // A gateway runs at its own rate: one pass.
    const bool gateway = isTcpPortName(o.port);
    const QStringList rates = gateway ? QStringList{o.baud} : QStringList{"1200", "2400", "4800", "9600"};
    // From the second rate on, the port is still open. The handler is called once to close it,
    // because openLink calls it again to open at the new rate.
    for (const QString &rate : rates) {
        o.baud = rate;
        if (hub.isPortOpen())
            hub.on_pushButton_clicked();
        const QString err = openLink(hub, o);
        if (!err.isEmpty())
            return printError(err);
        g_baudRate = QStringLiteral("1200"); // a silent read ends in a plain time-out, no reopening
        g_response.clear();
        const Result r = sendAndWait(hub, [&](QObject *asker) {
            hub.send(Op::ReadCommSettings, asker);
            return true;
        });
        // Silence moves on to the next rate, keeping any dropped-reply summary for the final
        // message. A refusal or a lost port stops the search at once.
        if (r.outcome == Outcome::NoAnswer && r.exception == 0) {
            if (!r.dropped.isEmpty())
                dropped << QStringLiteral("%1 baud: %2").arg(rate, r.dropped);
            continue;
        }
        if (r.outcome != Outcome::Answer)
            return reportUnanswered(r, o.port, QStringLiteral("at %1 baud").arg(rate), QString());
        const CommReading reading = decodeCommReading(r.answer, g_moduleType);
        static const char *const rates[] = {"1200", "2400", "4800", "9600"};
        // This array shadows the rates list in this scope. A negative baudIndex prints "?".
        const QString reported = reading.baudIndex >= 0 ? QLatin1String(rates[reading.baudIndex]) : QStringLiteral("?");
        // With --address the probe was asked at that address, which is echoed back. Otherwise the
        // probe's reported address is printed.
        const int address = addressGiven ? o.address : reading.address;
        const QString how = gateway ? QStringLiteral("through the gateway") : QStringLiteral("at %1 baud").arg(rate);
        std::printf("baud %s, address %d (answered %s)\n", qPrintable(reported), address, qPrintable(how));
        return 0;
    }
    // Any rate's dropped replies are appended, so a probe answering garbled is told apart from one
    // not answering at all.
    QString text = gateway ? QStringLiteral("no probe answered through the gateway %1").arg(o.port)
                           : QStringLiteral("no probe answered on %1 at 1200, 2400, 4800 or 9600 baud").arg(o.port);
    if (!dropped.isEmpty())
        text += QStringLiteral("; replies were dropped (%1)").arg(dropped.join(QStringLiteral("; ")));
    printError(text);
    return 4;
}

// Takes "--name VALUE" out of args; false when the name is there without a value.
bool takeOption(QStringList &args, const QString &name, QString *value)
{
    // Only the first occurrence is taken. A repeated option stays in args, and the callers'
    // leftover check refuses it.
    const int i = args.indexOf(name);
    if (i < 0)
        return true;
    // *value is left untouched when the option is absent, so callers preset their defaults.
    if (i + 1 >= args.size())
        return false;
    *value = args.at(i + 1);
    args.removeAt(i);
    args.removeAt(i);
    return true;
}

// The live display's opening read of the turbidity mode: a failure leaves the
// mode as it was (the live values do not depend on it); 2 when the port is gone.
int readMode(Probe &probe)
{
    QString mode;
    const int rc = probe.read(Op::ReadMeasuringMode, QStringLiteral("the measuring mode"), &mode);
    const TurbidityModeReading m = decodeTurbidityMode(mode);
    // g_turbidityMode keeps its value when the read fails or the reply is not a readable mode.
    if (rc == 0 && m.read)
        g_turbidityMode = m.mode;
    // 2 means the port is gone. A refusal (3) or silence (4) becomes 0, so logging starts anyway.
    return rc == 2 ? 2 : 0;
}

// Set by Ctrl-C while a row is being written: the row is finished first.
volatile std::sig_atomic_t g_inRow = 0;
// Checked after each row, so Ctrl-C during a row ends the loop once that row is written and
// printed.
volatile std::sig_atomic_t g_stop = 0;

// Only _exit and a sig_atomic_t store are used here. stdout is flushed after each row, so nothing
// already printed is lost by _exit.
void onInterrupt(int)
{
    // Between rows everything taken is on disk already.
    if (!g_inRow)
        ::_exit(0);
    g_stop = 1;
}

// live --log: a row every interval, a "no answer" row for a missing answer,
// until the count is reached, Ctrl-C, or the port is gone (exit 2).
int runLiveLog(const LinkOptions &o, int ratio, const QString &path, double intervalS, int count)
{
    // The log is opened before the port, so a bad path fails without touching the line.
    LiveLog log;
    QString error;
    if (!log.open(path, LiveLog::Mode::Append, &error))
        return printError(QStringLiteral("cannot record to %1").arg(error));
    ProbeIdentity asked;
    // The identity carries only the asked address.
    asked.address = o.address;
    log.setProbe(asked);
    Probe probe(o);
    if (const int rc = probe.open())
        return rc;
    // Handlers are installed only after the port opens, so an interrupt while opening ends the
    // process in the default way.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    if (readMode(probe) == 2)
        return 2;
    // Rows are timed from the start, not from the previous row, so a slow read does not delay
    // later rows. At 2 s, row 3 is due 6000 ms after start, and a row already late is read at
    // once.
    const qint64 intervalMs = qint64(intervalS * 1000.0);
    QElapsedTimer clock;
    clock.start();
    for (int row = 0; count == 0 || row < count; ++row) {
        if (row > 0) {
            const qint64 due = row * intervalMs - clock.elapsed();
            if (due > 0) {
                QEventLoop wait;
                QTimer::singleShot(int(due), &wait, &QEventLoop::quit);
                wait.exec();
            }
        }
        QString live;
        const int rc = probe.read(Op::ReadLiveValues, QStringLiteral("the live values"), &live);
        // Raised only after the read, so Ctrl-C during the wait or the read exits at once. It is
        // lowered after printing, so a row is never left half written.
        g_inRow = 1;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // A failed read still writes a gap row, so every pass of the loop leaves one row or ends
        // the command.
        const bool written = rc == 0 ? log.appendValues(now, decodeLive(live, ratio), g_turbidityMode, &error)
                                     : log.appendGap(now, LiveGap::NoAnswer, &error);
        if (written) {
            // The row's CRLF endings become plain newlines on the terminal.
            std::printf("%s\n", log.lastWritten().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8().constData());
            std::fflush(stdout);
        }
        g_inRow = 0;
        // A write failure stops recording even when the read succeeded.
        if (!written)
            return printError(QStringLiteral("recording stopped: cannot write %1").arg(error));
        // For a lost port the gap row is written before exiting with 2.
        if (rc == 2)
            return 2;
        if (g_stop)
            return 0;
    }
    return 0;
}

// The live display's two reads (the turbidity mode, then the 24 live
// registers), decoded by the live display's own functions.
int runLive(QStringList args)
{
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    // Defaults are preset because takeOption leaves the value alone when the option is absent. A
    // count of 0 means no limit.
    QString ratioText = QStringLiteral("100"), logPath, intervalText = QStringLiteral("2"), countText = QStringLiteral("0");
    if (!takeOption(args, QStringLiteral("--ratio"), &ratioText) || !takeOption(args, QStringLiteral("--log"), &logPath)
        || !takeOption(args, QStringLiteral("--interval"), &intervalText)
        || !takeOption(args, QStringLiteral("--count"), &countText))
        return usage();
    bool ok = false;
    const int ratio = ratioText.toInt(&ok);
    // Any whole number, including 0 or a negative one, is passed to decodeLive.
    if (!ok)
        return printError(QStringLiteral("--ratio takes a whole number, the pressure-to-depth ratio"));
    const double intervalS = intervalText.toDouble(&ok);
    if (!ok || intervalS < 0.1 || intervalS > 86400) {
        // printError's 2 is replaced by 1, the code for a refused value.
        printError(QStringLiteral("--interval takes seconds from 0.1 to 86400, not \"%1\"").arg(intervalText));
        return 1;
    }
    const int count = countText.toInt(&ok);
    if (!ok || count < 0) {
        printError(QStringLiteral("--count takes a whole number of rows, not \"%1\"").arg(countText));
        return 1;
    }
    LinkOptions o;
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (!args.isEmpty())
        return usage();
    // --json and --log together are a usage error, since logging prints CSV rows.
    if (!logPath.isEmpty())
        return json ? usage() : runLiveLog(o, ratio, logPath, intervalS, count);

    Probe probe(o);
    if (const int rc = probe.open())
        return rc;
    QString mode, live;
    // Unlike logging, a failed mode read here ends the command with its code.
    if (const int rc = probe.read(Op::ReadMeasuringMode, QStringLiteral("the measuring mode"), &mode))
        return rc;
    const TurbidityModeReading m = decodeTurbidityMode(mode);
    if (const int rc = probe.read(Op::ReadLiveValues, QStringLiteral("the live values"), &live))
        return rc;
    const LiveValues v = decodeLive(live, ratio);
    // A mode that is neither is named with its value, not taken for one of them.
    QString turbidityName = QStringLiteral("turbidity");
    if (m.mode == 2)
        turbidityName = QStringLiteral("suspended solids");
    else if (m.mode == kUnknownTurbidityMode)
        turbidityName = QStringLiteral("unknown mode %1").arg(modeRegisterText(m.value));
    // Each row is a name, the value text from decodeLive, and a unit. JSON therefore carries
    // values as strings, not numbers.
    const QList<QStringList> rows{
        {"conductivity", v.conductivity, v.conductivityUnit},
        {"TDS", v.tds, v.tdsUnit},
        {"depth", v.depth, "m"},
        {"pH", v.ph, ""},
        {"ORP", v.orp, "mV"},
        {turbidityName, v.turbidity, v.turbidityUnit},
        {"dissolved oxygen", v.dissolvedOxygen, "mg/L"},
        {"saturation", v.saturation, "%"},
        {"oxygen partial pressure", v.partialPressure, "mbar"},
        {"temperature", v.temperature, QString::fromUtf8("\u00B0C")},
    };
    if (json) {
        QStringList items;
        for (const QStringList &row : rows)
            items << QStringLiteral("\"%1\": {\"value\": \"%2\", \"unit\": \"%3\"}").arg(row[0], row[1], row[2]);
        std::printf("{%s}\n", items.join(QStringLiteral(", ")).toUtf8().constData());
    } else {
        // The name is left-aligned in 24 columns and the value right-aligned in 10.
        for (const QStringList &row : rows)
            std::printf("%-24s %10s %s\n", row[0].toUtf8().constData(), row[1].toUtf8().constData(),
                        row[2].toUtf8().constData());
    }
    return 0;
}

} // namespace

int answerCliHelp(const QStringList &args)
{
    // Help and unknown options are checked on the whole list before any command parses it; -1
    // means go on.
    return args.isEmpty() ? -1 : answerHelpOrUnknown(args.first(), args.mid(1));
}

bool cliNeedsGui(const QStringList &args)
{
    // report always needs a GUI application; calibrate needs one only when calibrateNeedsGui says
    // so.
    return !args.isEmpty()
           && (args.first() == QLatin1String("report")
               || (args.first() == QLatin1String("calibrate") && calibrateNeedsGui(args)));
}

int runCli(const QStringList &arguments)
{
    QStringList args = arguments;
    // Only known commands are handled there, so a bare --help, --version and unknown names fall
    // through to the checks below.
    const int help = answerCliHelp(args);
    if (help >= 0)
        return help;
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::fputs(usageText().toUtf8().constData(), stdout);
        // With no arguments the usage goes to standard output but exits 1; an explicit --help
        // exits 0.
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QLatin1String("--version")) {
        std::printf("multiprobe-cli %s\n", MULTIPROBE_VERSION);
        return 0;
    }
    // takeFirst leaves each command only its own arguments.
    const QString command = args.takeFirst();
    if (command == QLatin1String("frame"))
        return runFrame(args);
    if (command == QLatin1String("exchange"))
        return runExchange(args);
    if (command == QLatin1String("scan"))
        return runScan(args);
    if (command == QLatin1String("live"))
        return runLive(args);
    if (command == QLatin1String("params"))
        return runParams(args);
    if (command == QLatin1String("backup"))
        return runBackup(args);
    if (command == QLatin1String("restore"))
        return runRestore(args);
    if (command == QLatin1String("history"))
        return runHistory(args);
    if (command == QLatin1String("due"))
        return runDue(args);
    if (command == QLatin1String("calibrate"))
        return runCalibrate(args);
    // Known commands with unknown options were refused earlier, so only unknown command names
    // reach this point.
    std::fprintf(stderr, "multiprobe-cli: unknown command %s\n", command.toUtf8().constData());
    return usage();
}
