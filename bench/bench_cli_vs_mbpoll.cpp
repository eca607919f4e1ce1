// The command-line tool's one live read (24 holding registers from 0x0002,
// slave 1, 9600 8N1) as a whole process, against mbpoll doing the same read,
// both on the virtual probe's pseudo terminal. Each run is the full process:
// loading, opening the port, the exchange and the exit.
//
// Usage: bench_cli_vs_mbpoll [pairs (21)] [warm-up pairs (3)]
//   MULTIPROBE_CLI=path overrides build/cli/multiprobe-cli, MBPOLL=path mbpoll.
#include "codec.h"
#include "pairedrun.h"
#include "ptyprobe.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <regex>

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
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 21;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 3;
    if (pairs < 1 || warmUp < 0) {
        std::fprintf(stderr, "usage: bench_cli_vs_mbpoll [pairs] [warm-up pairs]\n");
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
    std::printf("one read of %d registers at %d baud (the reply alone takes %.1f ms on the line)\n", kRegisters,
                kBaud, (5 + 2 * kRegisters) * 10 * 1000.0 / kBaud);
    printPairedSummary(cli, mbpoll, times, warmUp, kGoal);
    return 0;
}
