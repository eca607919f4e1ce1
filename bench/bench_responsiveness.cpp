// How live the event loop stays while the probe's procedures run: a 10 ms
// timer ticks throughout, and the longest gap between two ticks is what a
// window would have gone without repainting or taking a click. Each procedure
// runs through the hub against the virtual probe in real time, with the
// pages' own 4 s settle before a calibration write. Last, a network gateway
// that never answers (by default an address of TEST-NET-1, which no one
// routes): the connection is tried in the background until it gives up.
//   build/bench/bench_responsiveness [HOST:PORT of a gateway that does not answer]
#include "chuankou.h"
#include "clock.h"
#include "codec.h"
#include "globals.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

struct Gaps {
    QElapsedTimer since;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    void reset()
    {
        since.restart();
        last = 0;
        longest = 0;
        ticks = 0;
    }
    void tick()
    {
        const qint64 now = since.elapsed();
        longest = qMax(longest, now - last);
        last = now;
        ++ticks;
    }
};

// Runs start() and the event loop until done fires (or 60 s pass).
template <typename Signal>
bool run(chuankou &hub, Signal done, Gaps &gaps, const std::function<void()> &start, qint64 *ms)
{
    QEventLoop loop;
    bool finished = false;
    const auto c = QObject::connect(&hub, done, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    gaps.reset();
    start();
    loop.exec();
    gaps.tick();
    QObject::disconnect(c);
    *ms = gaps.since.elapsed();
    return finished;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    VirtualProbe probe;
    chuankou hub;
    hub.setLineFactory([&probe] { return new SimSerialLine(&probe); });
    g_portName = QStringLiteral("COM1");
    g_baudRate = QStringLiteral("9600");
    g_slaveAddress = QStringLiteral("01");
    g_moduleType = 0;
    hub.on_pushButton_clicked();
    if (!hub.isPortOpen()) {
        std::fprintf(stderr, "bench_responsiveness: the virtual probe's line did not open\n");
        return 2;
    }
    // As the communication page does after a Write: the hub has reopened the port; read again.
    QObject::connect(&hub, &chuankou::totongxunshezhixinbotelv, &hub, &chuankou::duqubotelv);

    Gaps gaps;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] { gaps.tick(); });
    ticker.start(10);

    Step settle(&hub);
    auto afterSettle = [&settle](std::function<void()> write) { settle.after(4000, std::move(write)); };

    std::printf("%-58s %9s %12s %7s\n", "procedure", "took ms", "longest gap", "ticks");
    auto report = [&](const char *name, bool ok, qint64 ms) {
        std::printf("%-58s %9lld %9lld ms %7d%s\n", name, ms, gaps.longest, gaps.ticks, ok ? "" : "  (did not finish)");
    };
    qint64 ms = 0;
    bool ok = false;

    ok = run(hub, &chuankou::toxianshijiaoyancanshu_diandao, gaps, [&] {
        payloadSlot(Op::WriteConductivityParams) =
            BuildFrame(QStringLiteral("01 10 00 27 00 05 0A 00 00 00 14 00 02 03 E8 00 64"));
        hub.send(Op::WriteConductivityParams, nullptr);
    }, &ms);
    report("parameter Save: write, 3 s, read-back", ok, ms);

    // The three pH points one after the other, as a calibration runs them.
    struct PhPointRun {
        const char *name;
        Op choice, mv;
        const char *choiceFrame, *mvFrame;
        void (chuankou::*done)();
    };
    const PhPointRun points[] = {
        {"pH point 1: 4 s settle, two writes, 3 s, read-back", Op::WritePhAlkalineChoice,
         Op::WritePhAlkalineMv, "01 06 00 33 00 01", "01 06 00 2C F9 38", &chuankou::tophbiaodingxianshijianyan_jian},
        {"pH point 2: the same", Op::WritePhNeutralChoice, Op::WritePhNeutralMv, "01 06 00 33 01 01",
         "01 06 00 2E 00 0C", &chuankou::tophbiaodingxianshijianyan_zhong},
        {"pH point 3: the same", Op::WritePhAcidChoice, Op::WritePhAcidMv, "01 06 00 34 00 00",
         "01 06 00 30 06 DA", &chuankou::tophbiaodingxianshijianyan_suan},
    };
    for (const PhPointRun &pt : points) {
        ok = run(hub, pt.done, gaps, [&] {
            afterSettle([&] {
                payloadSlot(pt.choice) = BuildFrame(QLatin1String(pt.choiceFrame));
                payloadSlot(pt.mv) = BuildFrame(QLatin1String(pt.mvFrame));
                hub.send(pt.choice, nullptr);
            });
        }, &ms);
        report(pt.name, ok, ms);
    }

    ok = run(hub, &chuankou::toorpbiaodingxianshijiaoyan, gaps, [&] {
        afterSettle([&] {
            payloadSlot(Op::WriteOrpOffset) = BuildFrame(QStringLiteral("01 06 00 32 00 07"));
            hub.send(Op::WriteOrpOffset, nullptr);
        });
    }, &ms);
    report("ORP: 4 s settle, offset write, 3 s, read-back", ok, ms);

    ok = run(hub, &chuankou::tozhuodujiaozhunxianshibiaoyejiaoyan, gaps, [&] {
        afterSettle([&] {
            payloadSlot(Op::WriteStandardLiquid) = BuildFrame(QStringLiteral("01 06 00 3B 1F 40"));
            hub.send(Op::WriteStandardLiquid, nullptr);
        });
    }, &ms);
    report("turbidity standard: 4 s, write, 3 s, task, 6 s, result", ok, ms);

    ok = run(hub, &chuankou::tozhuodujiaozhunxianshidianzijiaolingjieguo, gaps,
             [&] { hub.send(Op::StartElectronicZero, nullptr); }, &ms);
    report("electronic zero: start, 3 s, polls every 3 s until done", ok, ms);

    ok = run(hub, &chuankou::totongxinshezhixianshishuju, gaps, [&] {
        payloadSlot(Op::WriteModuleComm) = BuildFrame(QStringLiteral("01 10 00 63 00 02 04 00 04 00 01"));
        hub.send(Op::WriteModuleComm, nullptr);
    }, &ms);
    report("communication Write: write, reopen twice at 200 ms, read", ok, ms);

    {
        chuankou gateway; // its own line: a tcp:// name makes a network line
        g_portName = QStringLiteral("tcp://") + app.arguments().value(1, QStringLiteral("192.0.2.77:502"));
        // Ends when the attempt gives up, or connects after all (something
        // answers there: choose another address to measure).
        bool connected = false;
        QEventLoop loop;
        QObject::connect(&gateway, &chuankou::totongxinshezhichuankoudabukai, &loop, &QEventLoop::quit);
        QObject::connect(&gateway, &chuankou::portStateChanged, &loop, [&](bool open) {
            connected = open;
            if (open)
                loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        gaps.reset();
        gateway.on_pushButton_clicked();
        if (gateway.isConnecting())
            loop.exec();
        gaps.tick();
        report(connected ? "gateway: it answered (give one that does not)"
                         : "gateway that does not answer: connecting until it gives up",
               !gateway.isConnecting(), gaps.since.elapsed());
    }
    return 0;
}
