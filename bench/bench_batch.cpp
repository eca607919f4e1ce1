// How well the waits of a batch overlap: one pH calibration point (buffer
// choice write, mV write, the 3 s wait, read-back) written to one probe, and
// to eight probes on one bus at once, each with exactly the pH page's frames
// for its address, asked of the hub together. While one chain waits its 3 s
// the line serves the others, so eight should take little longer than one.
// Virtual time on a manual clock, against virtual probes standing in pH
// 10.00 through electrodes of their own.
//   build/bench/bench_batch
#include "catalogue.h"
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "phrules.h"
#include "request.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct ProbeResult {
    int address = 0;
    QString written; // the mV the point wrote
    bool answered = false;
    bool held = false;
    double readBack = 0.0;
};

struct Batch {
    qint64 ms = -1; // from the asks to the last read-back; -1: some never came
    QList<ProbeResult> probes;
};

// Addresses 1..count on one line at 9600 baud, a hub on a manual clock.
Batch runBatch(int count)
{
    ManualClock clock;
    Clock::setInstance(&clock);
    resetGlobals();
    std::vector<std::unique_ptr<VirtualProbe>> probes;
    for (int a = 1; a <= count; ++a) {
        probes.emplace_back(new VirtualProbe);
        probes.back()->setAddress(a);
    }
    auto *hub = new chuankou;
    hub->setLineFactory([&probes] {
        auto *line = new SimSerialLine(probes.front().get());
        for (size_t i = 1; i < probes.size(); ++i)
            line->addProbe(probes[i].get());
        line->giveOwnElectrodes();
        line->setSolution(VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, 10.00}, true);
        return line;
    });
    g_portName = QStringLiteral("COM1");
    g_baudRate = QStringLiteral("9600");
    g_slaveAddress = QStringLiteral("01");
    hub->on_pushButton_clicked();

    Batch batch;
    QObject asker;
    QHash<int, PhPointWrite> writes; // by address
    int readBacks = 0;
    QObject::connect(hub, &chuankou::replied, &asker, [&](const Reply &r) {
        if (r.request.asker != &asker || r.request.code != opCode(Op::ReadBackPhAlkaline))
            return;
        ++readBacks;
        const int address = r.request.address().toInt(nullptr, 16);
        for (ProbeResult &p : batch.probes) {
            if (p.address != address)
                continue;
            const PhPointWrite &w = writes.value(address);
            const PhPointCheck c = checkPhPoint(PhPoint::Alkaline, r.text(), w.value, w.flag);
            p.answered = r.answered && c.ok;
            p.held = p.answered && c.success;
            p.readBack = c.mv;
        }
    });

    // Each probe's point from its own reading, as the page takes the
    // electrode's value into the field; the neutral choice held is the first buffer's.
    const qint64 start = clock.nowMs();
    for (const auto &probe : probes) {
        const QString address = QStringLiteral("%1").arg(probe->address(), 2, 16, QLatin1Char('0')).toUpper();
        const QString reading = phMvText(phSignedMv(probe->registerValue(0x000B)));
        const PhPointWrite w = buildPhPointWrite(address, PhPoint::Alkaline, 0, reading, 1, true);
        if (!w.ok()) {
            std::fprintf(stderr, "bench_batch: probe %d refused its point: %s\n", probe->address(),
                         qPrintable(w.text));
            continue;
        }
        writes.insert(probe->address(), w);
        ProbeResult p;
        p.address = probe->address();
        p.written = reading;
        batch.probes << p;

        RequestContext context;
        context.address = address;
        context.payloads.insert(opCode(Op::WritePhAlkalineChoice), w.choiceFrame);
        context.payloads.insert(opCode(Op::WritePhAlkalineMv), w.mvFrame);
        hub->ask(opCode(Op::WritePhAlkalineChoice), &asker, context);
    }
    // Two minutes of virtual time is far more than any batch here needs.
    while (readBacks < batch.probes.size() && clock.nowMs() - start < 120000 && clock.advanceToNextTimer()) {
    }
    if (readBacks == batch.probes.size() && batch.probes.size() == count)
        batch.ms = clock.nowMs() - start;

    delete hub;
    Clock::setInstance(nullptr);
    return batch;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Batch one = runBatch(1);
    const Batch eight = runBatch(8);

    std::printf("one pH point per probe (choice write, mV write, 3 s, read-back), 9600 baud, virtual time\n");
    std::printf("  1 probe:  %6lld ms\n", static_cast<long long>(one.ms));
    std::printf("  8 probes: %6lld ms\n", static_cast<long long>(eight.ms));
    if (one.ms <= 0 || eight.ms < 0) {
        std::printf("goal: eight probes <= 1.5 x one probe: not met (a read-back never came)\n");
        return 1;
    }
    const double ratio = double(eight.ms) / double(one.ms);
    std::printf("  ratio:    %6.2f\n", ratio);
    std::printf("goal: eight probes <= 1.5 x one probe: %s\n", ratio <= 1.5 ? "met" : "not met");

    bool allHeld = true;
    std::printf("read-back of the eight:\n");
    for (const ProbeResult &p : eight.probes) {
        std::printf("  probe %d: wrote %s mV, read back %s: %s\n", p.address, qPrintable(p.written),
                    p.answered ? qPrintable(phMvText(p.readBack) + QStringLiteral(" mV")) : "nothing",
                    p.held ? "held" : "NOT held");
        allHeld = allHeld && p.held;
    }
    return allHeld ? 0 : 1;
}
