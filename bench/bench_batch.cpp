// How well the waits of a batch overlap: one pH calibration point run by the
// batch (each probe read every 5 s, judged stable, 4 s of settling, buffer
// choice and mV written, 3 s, read-back) for one probe, and for eight probes
// on one bus. While one probe waits, the line serves the others, so eight
// should take little longer than one. Virtual time on a manual clock, against
// virtual probes standing settled in pH 10.00 through electrodes of their own.
//   build/bench/bench_batch
#include "batchcalibration.h"
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "phrules.h"
#include "settingsstore.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Batch {
    qint64 pointMs = -1;  // from the start of the point to the last read-back; -1: it never ended
    qint64 afterStableMs = -1; // from the last probe judged stable to the last read-back
    int held = 0;
    QStringList lines;
};

Batch runBatch(int count)
{
    ManualClock clock;
    Clock::setInstance(&clock);
    resetGlobals();
    std::vector<std::unique_ptr<VirtualProbe>> probes;
    QList<int> addresses;
    for (int a = 1; a <= count; ++a) {
        probes.emplace_back(new VirtualProbe);
        probes.back()->setAddress(a);
        addresses << a;
    }
    Batch batch;
    {
        chuankou hub;
        hub.setLineFactory([&probes] {
            auto *line = new SimSerialLine(probes.front().get());
            for (size_t i = 1; i < probes.size(); ++i)
                line->addProbe(probes[i].get());
            line->giveOwnElectrodes();
            line->setSolution(VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, 10.00}, true);
            return line;
        });
        g_portName = QStringLiteral("rack");
        g_baudRate = QStringLiteral("9600");
        g_slaveAddress = QStringLiteral("01");
        hub.on_pushButton_clicked();

        BatchSetup setup;
        setup.port = g_portName;
        BatchCalibration run(&hub, setup, addresses);
        qint64 lastStable = -1;
        bool ended = false;
        QObject::connect(&run, &BatchCalibration::probeChanged, [&](int i) {
            if (run.probes().at(i).state == BatchProbe::Writing)
                lastStable = clock.nowMs();
        });
        QObject::connect(&run, &BatchCalibration::pointFinished, [&ended](int) { ended = true; });
        const qint64 start = clock.nowMs();
        run.startPoint(0);
        while (!ended && clock.nowMs() - start < 600000 && clock.advanceToNextTimer()) {
        }
        if (ended) {
            batch.pointMs = clock.nowMs() - start;
            batch.afterStableMs = clock.nowMs() - lastStable;
        }
        for (const BatchProbe &p : run.probes()) {
            batch.held += p.state == BatchProbe::Held;
            batch.lines << QStringLiteral("  probe %1: %2 mV, %3")
                               .arg(p.address)
                               .arg(phMvText(p.heldMv[0]), run.stateText(p));
        }
        run.stop();
    }
    Clock::setInstance(nullptr);
    return batch;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The batch records its rows: a store of its own, thrown away after.
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || openSettingsStore() != SettingsSource::File) {
        std::fprintf(stderr, "bench_batch: no settings store for the record\n");
        return 1;
    }
    const Batch one = runBatch(1);
    const Batch eight = runBatch(8);

    std::printf("one pH point per probe by the batch (readings every 5 s until stable, 4 s settle,\n"
                "choice and mV written, 3 s, read-back), 9600 baud, virtual time\n");
    std::printf("               whole point   after the last was stable\n");
    std::printf("  1 probe:   %8lld ms   %8lld ms\n", static_cast<long long>(one.pointMs),
                static_cast<long long>(one.afterStableMs));
    std::printf("  8 probes:  %8lld ms   %8lld ms\n", static_cast<long long>(eight.pointMs),
                static_cast<long long>(eight.afterStableMs));
    if (one.pointMs <= 0 || eight.pointMs < 0) {
        std::printf("goal: eight probes <= 1.5 x one probe: not met (the point never ended)\n");
        return 1;
    }
    const double ratio = double(eight.pointMs) / double(one.pointMs);
    std::printf("  ratio:     %8.2f\n", ratio);
    std::printf("goal: eight probes <= 1.5 x one probe: %s\n", ratio <= 1.5 ? "met" : "not met");
    std::printf("the eight:\n%s\n", qPrintable(eight.lines.join(QLatin1Char('\n'))));
    return ratio <= 1.5 && eight.held == 8 ? 0 : 1;
}
