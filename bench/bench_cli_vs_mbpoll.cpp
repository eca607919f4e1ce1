// The command-line tool's one live read (24 holding registers from 0x0002,
// slave 1, 9600 8N1) as a whole process, against mbpoll doing the same read,
// both on the virtual probe's pseudo terminal. Each run is the full process:
// loading, opening the port, the exchange and the exit.
//
// Usage: bench_cli_vs_mbpoll [--keep-line-open] [pairs (21)] [warm-up pairs (3)]
//   MULTIPROBE_CLI=path overrides build/cli/multiprobe-cli, MBPOLL=path mbpoll.
//
// While no one holds its port open the virtual probe looks again every 2 ms,
// so a request sent right after opening can wait up to that long before the
// probe reads it (mbpoll pauses 20 ms after opening anyway, the tool does
// not). --keep-line-open holds the port open in this process for the whole
// run, so the probe answers at once like a real one, for both.
#include "codec.h"
#include "pairedrun.h"
#include "ptyprobe.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

#include <fcntl.h>
#include <unistd.h>

namespace {

const int kBaud = 9600;
const int kRegisters = 24;
const double kGoal = 1.10;

std::string envOr(const char *name, const std::string &fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The tool prints the answer as one line of items: address, 03, byte count, data, CRC.
bool cliAnswered(const std::string &out)
{
    return std::regex_search(out, std::regex("(^|\n)01 03 30( [0-9A-F]{2}){50}\n"));
}

// mbpoll prints one "[reference]: value" line a register.
bool mbpollAnswered(const std::string &out)
{
    const std::regex line("(^|\n)\\[[0-9]+\\]:");
    return std::distance(std::sregex_iterator(out.begin(), out.end(), line), std::sregex_iterator()) == kRegisters;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool keepLineOpen = args.removeAll(QStringLiteral("--keep-line-open")) > 0;
    const int pairs = args.value(0, QStringLiteral("21")).toInt();
    const int warmUp = args.value(1, QStringLiteral("3")).toInt();
    if (pairs < 1 || warmUp < 0 || args.size() > 2) {
        std::fprintf(stderr, "usage: bench_cli_vs_mbpoll [--keep-line-open] [pairs] [warm-up pairs]\n");
        return 1;
    }

    // One probe for every run: its thread answers as the tool and mbpoll open
    // and close the port in turn.
    PtyProbe probe;
    QString why;
    probe.setAddress(1);
    if (!probe.setBaudRate(kBaud) || !probe.start(&why)) {
        std::fprintf(stderr, "cannot start the virtual probe: %s\n", qPrintable(why));
        return 1;
    }
    const std::string port = probe.portPath().toStdString();
    // Never read: the bytes stay for whoever reads them, the program under test.
    const int heldLine = keepLineOpen ? ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (keepLineOpen && heldLine < 0) {
        std::fprintf(stderr, "cannot hold %s open: %s\n", port.c_str(), std::strerror(errno));
        return 1;
    }

    // The tool sends the frame text as typed, so the CRC items go with it.
    const std::string frame = BuildFrame(QStringLiteral("01 03 00 02 00 18")).toStdString();
    const Command cli{"multiprobe-cli",
                      {envOr("MULTIPROBE_CLI", executableDir() + "/../cli/multiprobe-cli"), "exchange", "--port", port,
                       "--baud", std::to_string(kBaud), frame}};
    // -0: references are PDU addresses, so -r 2 is register 0x0002; -1: poll once and exit.
    const Command mbpoll{"mbpoll",
                         {envOr("MBPOLL", "mbpoll"), "-m", "rtu", "-a", "1", "-b", std::to_string(kBaud), "-d", "8",
                          "-s", "1", "-P", "none", "-t", "4", "-0", "-r", "2", "-c", std::to_string(kRegisters), "-1",
                          port}};

    for (const Command *c : {&cli, &mbpoll}) {
        std::string out;
        const RunResult r = captureProcess(*c, 20, &out);
        const bool answered = c == &cli ? cliAnswered(out) : mbpollAnswered(out);
        std::printf("%s:", c->label.c_str());
        for (const std::string &a : c->argv)
            std::printf(" %s", a.c_str());
        std::printf("\n  check run: %s, %s\n", r.describe().c_str(), answered ? "24 registers read" : "NO ANSWER");
        if (!r.ok() || !answered) {
            std::fprintf(stderr, "%s did not read the registers; its output:\n%s\n", c->label.c_str(), out.c_str());
            return 1;
        }
    }

    PairedTimes times;
    std::string error;
    if (!runPairs(cli, mbpoll, warmUp, pairs, 20, &times, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Both wait as long for the reply, sent at line speed (the pty hands the
    // request over at once): 5 + 2 x 24 bytes of 10 bits.
    std::printf("one read of %d registers at %d baud (the reply alone takes %.1f ms on the line), port %s\n",
                kRegisters, kBaud, (5 + 2 * kRegisters) * 10 * 1000.0 / kBaud,
                keepLineOpen ? "held open throughout" : "closed between runs");
    printPairedSummary(cli, mbpoll, times, warmUp, kGoal);
    return 0;
}
