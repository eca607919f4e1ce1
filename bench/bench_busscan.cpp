// Duration of a whole bus scan (addresses 1..247) through the hub against
// three virtual probes on one pseudo terminal, at one rate: the budget is
// 30 s at 9600 baud (3 min for all four rates). Usage: bench_busscan [runs] [baud]
#include "busscan.h"
#include "chuankou.h"
#include "globals.h"
#include "ptyprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int baud = argc > 2 ? std::atoi(argv[2]) : 9600;

    PtyProbe bus;
    if (!bus.setBaudRate(baud)) {
        std::fprintf(stderr, "the baud rate must be 1200, 2400, 4800 or 9600\n");
        return 1;
    }
    bus.setAddress(1);
    bus.addProbe(100);
    bus.addProbe(247);
    QString why;
    if (!bus.start(&why)) {
        std::fprintf(stderr, "cannot start the virtual probes: %s\n", qPrintable(why));
        return 1;
    }

    chuankou hub;
    g_portName = bus.portPath();
    g_baudRate = QString::number(baud);
    hub.on_pushButton_clicked();
    if (!g_portOpen) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(g_portName));
        return 1;
    }

    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        BusScan scan(&hub);
        QEventLoop loop;
        QObject::connect(&scan, &BusScan::finished, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        scan.start({baud});
        if (scan.isRunning())
            loop.exec();
        seconds.push_back(double(t.elapsed()) / 1000.0);
        std::printf("run %d: %.2f s, %d probes found\n", run + 1, seconds.back(), int(scan.probes().size()));
        std::fflush(stdout);
    }
    std::sort(seconds.begin(), seconds.end());
    // All four rates together have 3 min; 9600 alone has 30 s.
    std::printf("scan of 247 addresses at %d baud: median %.2f s, worst %.2f s (per silent address %d ms%s)\n", baud,
                seconds[seconds.size() / 2], seconds.back(), BusScan::waitMs(baud), baud == 9600 ? "; budget 30 s" : "");
    return 0;
}
