/*
 * Runs commands as child processes and times them. spawn looks up argv[0] on PATH before forking,
 * then the child redirects its output, arms an alarm and execs, and reap waits with wait4 for wall
 * time on a steady clock and CPU time from rusage. timeProcess and captureProcess each pair spawn
 * with reap; captureProcess also reads the child's output from a pipe until end of file. runPairs
 * alternates two commands, drops the warm-up pairs, and stops at the first failed run with the
 * tail of that run's output from a shared scratch file. printPairedSummary turns the kept times
 * into medians and per-pair ratios.
 */
#include "pairedrun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The steady clock's epoch is unspecified, so only the difference between two calls means
// anything.
double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Resolved before fork: between fork and exec a threaded parent's child may
// only make async-signal-safe calls, so no PATH search with allocations there.
std::string resolve(const std::string &name)
{
    // A name with a slash is already a path, relative or absolute, and is used as it stands.
    if (name.find('/') != std::string::npos)
        return name;
    const char *path = std::getenv("PATH");
    // An unset PATH falls back to /usr/bin:/bin.
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    // The test is <= so the entry after the last colon is tried too. For "/a:/b" (size 5): at 0
    // gives "/a/name", at 3 gives "/b/name", then at becomes 6 and the loop ends.
    while (at <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        at = end + 1;
    }
    // When nothing matches, the bare name is returned, so execv fails and the child exits 127,
    // which describe reports as not found.
    return name;
}

// Starts c with stdout and stderr on outFd (< 0: /dev/null); its pid, or -1.
pid_t spawn(const Command &c, int timeLimitS, int outFd, double *startMs)
{
    // at(0) throws on an empty argv, before anything is forked.
    const std::string path = resolve(c.argv.at(0));
    // These pointers point into c's strings, which the child's copy of memory still holds when
    // execv runs.
    std::vector<char *> argv;
    for (const std::string &a : c.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    *startMs = nowMs();
    const pid_t pid = ::fork();
    // In the child only async-signal-safe calls follow. If execv returns, _exit(127) ends the
    // child without running the parent's atexit handlers or flushing its buffers.
    if (pid == 0) {
        // With no outFd, the child writes to /dev/null, so its output does not mix with the
        // benchmark's own.
        const int fd = outFd >= 0 ? outFd : ::open("/dev/null", O_WRONLY);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        // An alarm survives exec: a command that hangs dies of it.
        ::alarm(unsigned(timeLimitS));
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    // In the parent, -1 means fork failed; reap turns that into status -1.
    return pid;
}

RunResult reap(pid_t pid, double startMs)
{
    RunResult r;
    // Status stays -1, which ok() treats as a failure and describe() reports as "could not start".
    if (pid < 0)
        return r;
    int status = 0;
    rusage usage{};
    // wait4 is retried when a signal interrupts it. Its rusage holds the reaped child's own user
    // and system time.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // Wall time runs until the reap, so the child's exit counts too.
    r.ms = nowMs() - startMs;
    r.status = status;
    // Converts a timeval to milliseconds: 1 s and 250000 µs give 1250 ms.
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return r;
}

} // namespace

bool RunResult::ok() const
{
    // Only a normal exit with code 0 passes; a death by signal or a nonzero code fails.
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string RunResult::describe() const
{
    if (status < 0)
        return "could not start";
    // 127 is the code spawn's child uses when execv fails.
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 127 ? "exit 127 (not found or not executable)"
                                          : "exit " + std::to_string(WEXITSTATUS(status));
    // SIGALRM comes from the alarm that spawn arms, so it is reported as the time limit.
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status))
            + (WTERMSIG(status) == SIGALRM ? " (time limit)" : "");
    return "status " + std::to_string(status);
}

RunResult timeProcess(const Command &c, int timeLimitS, int outFd)
{
    double start = 0;
    const pid_t pid = spawn(c, timeLimitS, outFd, &start);
    return reap(pid, start);
}

RunResult captureProcess(const Command &c, int timeLimitS, std::string *output)
{
    int fds[2];
    // O_CLOEXEC closes both pipe ends in the child at exec. The dup2 copies on stdout and stderr
    // do not carry the flag, so the child can still write.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return RunResult();
    double start = 0;
    // If spawn fails, the parent's close of the write end still leaves the reader at end of file,
    // and reap returns status -1. That close must come before reading, or read never returns 0.
    const pid_t pid = spawn(c, timeLimitS, fds[1], &start);
    ::close(fds[1]);
    char buffer[4096];
    for (;;) {
        // The output is read fully before reaping, so a child that fills the pipe buffer does not
        // block. The measured time includes this reading.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // A read interrupted by a signal (EINTR) is retried. End of file or any other error stops
        // the loop.
        if (n > 0)
            output->append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    return reap(pid, start);
}

bool runPairs(const Command &a, const Command &b, int warmUp, int pairs, int timeLimitS, PairedTimes *times,
              std::string *error)
{
    // Each run's output goes to a scratch file, kept only to show why a run failed.
    FILE *scratch = std::tmpfile();
    // Without a scratch file, each run writes to /dev/null and lastOutput returns nothing.
    const int log = scratch ? fileno(scratch) : -1;
    auto timed = [&](const Command &c) {
        // Each run empties and rewinds the shared file, so the file holds only that run's output.
        // If this fails, the run counts as not started.
        if (log >= 0 && (::ftruncate(log, 0) != 0 || ::lseek(log, 0, SEEK_SET) != 0))
            return RunResult();
        return timeProcess(c, timeLimitS, log);
    };
    // Returns at most the last 2000 bytes of the last run's output.
    auto lastOutput = [&] {
        std::string out;
        char buffer[4096];
        ssize_t n = 0;
        if (log >= 0 && ::lseek(log, 0, SEEK_SET) == 0)
            while ((n = ::read(log, buffer, sizeof buffer)) > 0)
                out.append(buffer, size_t(n));
        return out.size() > 2000 ? out.substr(out.size() - 2000) : out;
    };
    // Warm-up and kept pairs share the counter: warmUp 3 and pairs 21 give 24 rounds, and rounds 0
    // to 2 are dropped.
    for (int i = 0; i < warmUp + pairs; ++i) {
        // a goes first in even rounds and b in odd ones.
        const bool aFirst = i % 2 == 0;
        const Command &first = aFirst ? a : b;
        const Command &second = aFirst ? b : a;
        const RunResult r1 = timed(first);
        // When the first run fails, the second is not run at all.
        const RunResult r2 = r1.ok() ? timed(second) : RunResult();
        if (!r1.ok() || !r2.ok()) {
            // The error names whichever command failed and gives the pair number from 1, warm-up
            // pairs included.
            const bool firstFailed = !r1.ok();
            *error = (firstFailed ? first : second).label + ", pair " + std::to_string(i + 1) + ": "
                + (firstFailed ? r1 : r2).describe() + "; its output:\n" + lastOutput();
            if (scratch)
                std::fclose(scratch);
            return false;
        }
        if (i < warmUp)
            continue;
        // Times are stored by command, not by run order, so a[i] and b[i] always belong to the
        // same pair.
        times->a.push_back(aFirst ? r1.ms : r2.ms);
        times->b.push_back(aFirst ? r2.ms : r1.ms);
        times->aCpu.push_back(aFirst ? r1.cpuMs : r2.cpuMs);
        times->bCpu.push_back(aFirst ? r2.cpuMs : r1.cpuMs);
    }
    if (scratch)
        std::fclose(scratch);
    return true;
}

// v is taken by value, so sorting does not touch the caller's vector. {3,1,2,4} sorts to 1,2,3,4,
// giving (2+3)/2 = 2.5; an empty vector gives 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printPairedSummary(const Command &a, const Command &b, const PairedTimes &t, int warmUp, double goal)
{
    // One ratio per pair, a over b: 130 ms against 100 ms gives 1.3.
    std::vector<double> ratio;
    for (size_t i = 0; i < t.a.size(); ++i)
        ratio.push_back(t.a[i] / t.b[i]);
    const size_t width = std::max(a.label.size(), b.label.size());
    auto line = [&](const std::string &label, const std::vector<double> &v, const std::vector<double> &cpu) {
        std::printf("  %-*s  median %8.2f ms   min %8.2f   max %8.2f   (CPU median %.2f ms)\n", int(width),
                    label.c_str(), median(v), *std::min_element(v.begin(), v.end()),
                    *std::max_element(v.begin(), v.end()), median(cpu));
    };
    std::printf("%zu pairs after %d warm-up pairs, order swapped every other pair\n", t.a.size(), warmUp);
    line(a.label, t.a, t.aCpu);
    line(b.label, t.b, t.bCpu);
    // The goal is judged on the median of the per-pair ratios. The ratio of medians is printed
    // only for comparison.
    const double m = median(ratio);
    std::printf("  ratio per pair (first / second): median %.3f   min %.3f   max %.3f   (ratio of medians %.3f)\n", m,
                *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()),
                median(t.a) / median(t.b));
    std::printf("  goal: median ratio <= %.2f: %s\n", goal, m <= goal ? "met" : "NOT met");
}

std::string executableDir()
{
    // readlink does not add a terminating NUL, so the path is built from the n bytes it returned.
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return std::string();
    std::string path(buffer, size_t(n));
    // Cuts at the last slash: /x/build/bench/bench_startup gives /x/build/bench.
    return path.substr(0, path.rfind('/'));
}
