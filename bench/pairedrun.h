#pragma once
// Whole-process timing of two commands run alternately, for the benchmarks
// that hold one of our programs against a reference program. Each run is
// fork/exec + waitpid around a steady clock, so loading, start-up, the work
// and the exit all count, as a user waiting at a terminal sees them.
#include <string>
#include <vector>

struct Command {
    std::string label;             // how the summary names it
    std::vector<std::string> argv; // argv[0] is looked up on PATH when it has no '/'
};

struct RunResult {
    int status = -1; // waitpid status
    double ms = 0;   // fork to reaped, wall time
    double cpuMs = 0; // user + system time of the process, from its rusage
    bool ok() const;
    std::string describe() const; // "exit 0", "exit 4", "killed by signal 14 (time limit)"
};

// One run with stdout and stderr on outFd (< 0: /dev/null). A run still
// going after timeLimitS seconds is killed by the alarm it inherits.
RunResult timeProcess(const Command &c, int timeLimitS, int outFd = -1);

// One run whose stdout and stderr are collected, for checking what a command
// answers before timing it.
RunResult captureProcess(const Command &c, int timeLimitS, std::string *output);

struct PairedTimes {
    std::vector<double> a, b;       // wall ms, pair i is a[i] and b[i]
    std::vector<double> aCpu, bCpu; // CPU ms of the same runs
};

// warmUp pairs (not kept), then pairs pairs; a goes first in even pairs, b in
// odd ones, so neither always profits from the other's warm caches. Stops at
// the first run that does not exit 0 and says which, with its output, in *error.
bool runPairs(const Command &a, const Command &b, int warmUp, int pairs, int timeLimitS, PairedTimes *times,
              std::string *error);

double median(std::vector<double> v);

// Medians, min and max of both, and the per-pair ratio a/b (median, min,
// max), then whether the median ratio is within goal. The CPU medians go
// with them: on a busy machine they tell waiting from working.
void printPairedSummary(const Command &a, const Command &b, const PairedTimes &t, int warmUp, double goal);

// The directory holding this executable ("" when unknown), to find the
// project's other programs in the same build tree.
std::string executableDir();
