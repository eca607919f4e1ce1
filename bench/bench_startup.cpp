// Start-up: from process start until the login window is painted on screen,
// the program against a bare dialog of the same size that loads the same
// libraries (bare_dialog). Both run with MULTIPROBE_QUIT_WHEN_SHOWN=1, which
// makes them exit right after that first paint, so each whole process time is
// its start-up time (plus an exit that both have).
//
// Usage: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup [pairs (21)] [warm-up pairs (3)] [baseline]
//   baseline: bare_dialog (default) or bare_dialog_noqwt, the same without Qwt.
//   MULTIPROBE=path overrides build/app/multiprobe.
#include "pairedrun.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
const double kGoal = 1.3;
const int kTimeLimitS = 60;

std::string envOr(const char *name, const std::string &fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? v : fallback;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 21;
    const int warmUp = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string baseline = argc > 3 ? argv[3] : "bare_dialog";
    if (pairs < 1 || warmUp < 0) {
        std::fprintf(stderr, "usage: bench_startup [pairs] [warm-up pairs] [bare_dialog|bare_dialog_noqwt]\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        std::fprintf(stderr, "bench_startup needs an X display of 1920x1080, e.g.\n"
                             "  xvfb-run -a -s \"-screen 0 1920x1080x24\" %s\n"
                             "(apt-get install xvfb xauth), and QT_QPA_PLATFORM unset\n",
                     argv[0]);
        return 1;
    }
    qputenv("MULTIPROBE_QUIT_WHEN_SHOWN", "1");

    // Separate data directories; the warm-up runs create what a first run creates.
    QTemporaryDir programDir, bareDir;
    if (!programDir.isValid() || !bareDir.isValid()) {
        std::fprintf(stderr, "cannot make temporary data directories\n");
        return 1;
    }
    const std::string dir = executableDir();
    const Command program{"multiprobe (login window)",
                          {envOr("MULTIPROBE", dir + "/../app/multiprobe"), "--data-dir", programDir.path().toStdString()}};
    const Command bare{baseline + " (same size)", {dir + "/" + baseline, "--data-dir", bareDir.path().toStdString()}};

    for (const Command *c : {&program, &bare}) {
        std::string out;
        const RunResult r = captureProcess(*c, kTimeLimitS, &out);
        std::printf("%s:", c->label.c_str());
        for (const std::string &a : c->argv)
            std::printf(" %s", a.c_str());
        std::printf("\n  check run: %s, %.0f ms\n", r.describe().c_str(), r.ms);
        if (!r.ok()) {
            std::fprintf(stderr, "%s did not exit 0 after its first paint (does it honour "
                                 "MULTIPROBE_QUIT_WHEN_SHOWN=1?); its output:\n%s\n",
                         c->label.c_str(), out.c_str());
            return 1;
        }
    }

    PairedTimes times;
    std::string error;
    if (!runPairs(program, bare, warmUp, pairs, kTimeLimitS, &times, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    printPairedSummary(program, bare, times, warmUp, kGoal);
    return 0;
}
