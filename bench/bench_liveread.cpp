// Round trip of the live read (24 registers) through the hub against the
// virtual probe on a pseudo terminal, and the time from the answer's last
// byte on the line to its dispatch. Usage: bench_liveread [count] [baud]
//
// The probe stamps each write after it returns, so the hub can dispatch
// before the last stamp is stored; the difference is taken only once the
// probe has reported the exchange done, never against the previous chunk.
#include "chuankou.h"
#include "globals.h"
#include "ptyprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const int baud = argc > 2 ? std::atoi(argv[2]) : 9600;

    PtyProbe probe;
    QString why;
    if (!probe.start(&why) || !probe.setBaudRate(baud)) {
        std::fprintf(stderr, "cannot start the virtual probe: %s\n", qPrintable(why));
        return 1;
    }

    chuankou hub;
    g_portName = probe.portPath();
    g_baudRate = QString::number(baud);
    g_slaveAddress = QStringLiteral("01");
    hub.on_pushButton_clicked();
    if (!g_portOpen) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(g_portName));
        return 1;
    }

    // Counted in the probe's thread, after the reply's last write was stamped.
    std::atomic<int> exchanges{0};
    QObject::connect(&probe, &PtyProbe::exchanged, &probe, [&] { ++exchanges; }, Qt::DirectConnection);

    std::vector<double> roundTripMs, dispatchMs;
    qint64 sentNs = 0, dispatchedNs = 0;
    int failures = 0, unreported = 0;
    QEventLoop loop;
    QObject::connect(&hub, &chuankou::toshishixianshishuju, &loop, [&] {
        dispatchedNs = nowNs();
        roundTripMs.push_back(double(dispatchedNs - sentNs) / 1e6);
        loop.quit();
    });
    QObject::connect(&hub, &chuankou::toshishixianshishibai, &loop, [&] {
        ++failures;
        loop.quit();
    });
    for (int i = 0; i < count; ++i) {
        const int before = exchanges;
        dispatchedNs = 0;
        sentNs = nowNs();
        hub.shishixianshi_duzhi();
        loop.exec();
        if (!dispatchedNs)
            continue;
        const qint64 giveUpNs = nowNs() + 1000000000;
        while (exchanges == before && nowNs() < giveUpNs)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (exchanges == before) {
            ++unreported;
            continue;
        }
        dispatchMs.push_back(double(dispatchedNs - probe.lastWriteNs()) / 1e6);
    }
    probe.stop(); // its thread counts into a local that goes before it does
    const double lineMs = 53 * 10.0 * 1000.0 / baud; // a pty delivers the request at once
    std::printf("live read (operation 7, 24 registers) at %d baud, %d round trips, %d failed\n", baud, count, failures);
    std::printf("  round trip: median %.1f ms, 95th percentile %.1f ms (the 53 reply bytes alone take %.1f ms)\n",
                median(roundTripMs), percentile(roundTripMs, 0.95), lineMs);
    std::printf("  last byte to dispatch: median %.2f ms, 95th percentile %.2f ms, max %.2f ms (%zu measured)\n",
                median(dispatchMs), percentile(dispatchMs, 0.95), percentile(dispatchMs, 1.0), dispatchMs.size());
    if (unreported)
        std::printf("  %d replies the probe did not report done within 1 s, left out\n", unreported);
    return failures || unreported ? 1 : 0;
}
