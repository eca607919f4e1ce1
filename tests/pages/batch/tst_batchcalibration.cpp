// A rack of virtual probes calibrated together on one line, in virtual time:
// each probe's point written with its own millivolts once it is stable, read
// back, evaluated and recorded; a probe that fails leaves the others going.
#include "batchcalibration.h"
#include "batchreport.h"
#include "catalogue.h"
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "messages.h"
#include "phrules.h"
#include "request.h"
#include "settingsfixture.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

VirtualProbe::Solution buffer(double ph)
{
    return VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, ph};
}

// Probes at addresses on one line at 9600 baud, a hub on the test's clock
// with the port open, and every request's frame by address as it left.
struct Bus {
    ManualClock &clock;
    std::vector<std::unique_ptr<VirtualProbe>> probes;
    SimSerialLine *line = nullptr; // owned by the hub
    std::unique_ptr<chuankou> hub;
    QHash<int, QStringList> frames; // by address, the requests' frame texts in order

    Bus(ManualClock &c, const QList<int> &addresses, double ph, bool settled) : clock(c)
    {
        resetGlobals();
        for (int a : addresses) {
            probes.emplace_back(new VirtualProbe);
            probes.back()->setAddress(a);
        }
        hub.reset(new chuankou);
        hub->setLineFactory([this, ph, settled] {
            line = new SimSerialLine(probes.front().get());
            for (size_t i = 1; i < probes.size(); ++i)
                line->addProbe(probes[i].get());
            line->giveOwnElectrodes();
            line->setSolution(buffer(ph), settled);
            return line;
        });
        QObject::connect(hub.get(), &chuankou::replied, hub.get(), [this](const Reply &r) {
            frames[r.request.address().toInt(nullptr, 16)] << r.request.text;
        });
        g_portName = QStringLiteral("rack");
        g_baudRate = QStringLiteral("9600");
        g_slaveAddress = qEnvironmentVariableIsSet("NOADDR") ? QString() : QStringLiteral("01");
        hub->on_pushButton_clicked();
    }
    VirtualProbe *probe(int address)
    {
        for (auto &p : probes)
            if (p->address() == address)
                return p.get();
        return nullptr;
    }
    // Runs the clock until the point ends (or limitMs pass); the time it took.
    qint64 runPoint(BatchCalibration &run, int point, qint64 limitMs = 600000)
    {
        bool ended = false;
        QMetaObject::Connection c =
            QObject::connect(&run, &BatchCalibration::pointFinished, [&ended](int) { ended = true; });
        const qint64 start = clock.nowMs();
        run.startPoint(point);
        while (!ended && clock.nowMs() - start < limitMs && clock.advanceToNextTimer()) {
        }
        QObject::disconnect(c);
        return ended ? clock.nowMs() - start : -1;
    }
};

BatchSetup phSetup()
{
    BatchSetup s;
    s.port = QStringLiteral("rack");
    s.temperature = QStringLiteral("25.0");
    return s;
}

// The frames of a pH point's write as the pH page builds them for address.
QStringList pointFrames(PhPoint point, int address, const QString &mv)
{
    const QString a = QStringLiteral("%1").arg(address, 2, 16, QLatin1Char('0'));
    const PhPointWrite w = buildPhPointWrite(a, point, 0, mv, 1, true);
    return {w.choiceFrame, w.mvFrame};
}

} // namespace

class TestBatchCalibration : public QObject
{
    Q_OBJECT
    ManualClock m_clock;
    TempSettingsStore m_store;

private slots:
    void initTestCase()
    {
        Clock::setInstance(&m_clock);
        QVERIFY(m_store.open());
        Messages::setRecording(true);
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    // Three probes through the three buffers: each writes its own
    // millivolts, holds them, is evaluated, and every row is recorded.
    void threeProbesThroughThreeBuffers()
    {
        Bus bus(m_clock, {1, 5, 9}, 10.00, false);
        BatchCalibration run(bus.hub.get(), phSetup(), {1, 5, 9});
        const double buffers[3] = {10.00, 7.00, 4.01};
        for (int point = 0; point < 3; ++point) {
            bus.line->setSolution(buffer(buffers[point]), false);
            QVERIFY2(bus.runPoint(run, point) >= 0, "the point never ended");
            for (const BatchProbe &p : run.probes())
                QVERIFY2(p.state == BatchProbe::Held, qPrintable(QStringLiteral("%1: %2").arg(p.address).arg(run.stateText(p))));
        }
        run.evaluate();

        QSet<QString> alkalineMv;
        for (const BatchProbe &p : run.probes()) {
            QVERIFY(p.evaluated);
            QVERIFY2(p.evaluation.ratio > 0.9 && p.evaluation.ratio < 1.05, qPrintable(p.evaluation.percent));
            QVERIFY(!p.asFound.isEmpty());
            alkalineMv << phMvText(p.heldMv[0]);
            // The point's frames to this probe are the pH page's frames for
            // this address, built from the millivolts it was written with.
            const QStringList sent = bus.frames.value(p.address);
            const QStringList expected = pointFrames(PhPoint::Alkaline, p.address, phMvText(p.heldMv[0]));
            const int at = sent.indexOf(expected.first());
            QVERIFY2(at >= 0, qPrintable(sent.join(QLatin1Char('\n'))));
            QCOMPARE(sent.value(at + 1), expected.at(1));
            QCOMPARE(sent.value(at + 2).simplified().left(14), QStringLiteral("%1 03 00 2C 00 09").arg(p.address, 2, 16, QLatin1Char('0')).toUpper().left(14));
        }
        // Each probe's own electrode: no two wrote the same millivolts.
        QCOMPARE(alkalineMv.size(), 3);
        // Three points and an evaluation per probe.
        QCOMPARE(run.rows().size(), 12);
        int evaluations = 0;
        for (const CalibrationRecord &r : run.rows()) {
            evaluations += r.point == QLatin1String("evaluation");
            QVERIFY(!r.chainHash.isEmpty());
        }
        QCOMPARE(evaluations, 3);
        QVERIFY(run.rows().first().entered.contains(QLatin1String("drift")));

        // The summary page gives each probe's slope and zero point as that
        // probe's own page of the report does.
        const QVector<CalibrationReport> pages = batchReports(run);
        QCOMPARE(pages.size(), 4);
        for (int i = 0; i < 3; ++i) {
            const QStringList row = pages.first().tableRows.value(i);
            QStringList figures;
            for (const ReportLine &l : pages[i + 1].figures)
                figures << l.value;
            QVERIFY2(figures.contains(row.value(2) + QLatin1String(" mV/pH")), qPrintable(figures.join(" | ") + " / " + row.join(" | ")));
            QVERIFY2(figures.contains(row.value(3) + QLatin1String(" mV")), qPrintable(figures.join(" | ") + " / " + row.join(" | ")));
        }
    }

    // One probe's trouble never holds up the others; it can be retried.
    void oneProbeFails_data()
    {
        QTest::addColumn<int>("fault"); // VirtualProbe::Fault on probe 5
        QTest::addColumn<int>("longestWaitMs");
        QTest::addColumn<QString>("failure");
        QTest::newRow("stops answering") << int(VirtualProbe::Fault::Silent) << 180000 << "No answer";
        QTest::newRow("read-back differs") << int(VirtualProbe::Fault::NotHeld) << 180000 << "Calibration failed";
    }
    void oneProbeFails()
    {
        QFETCH(int, fault);
        QFETCH(int, longestWaitMs);
        QFETCH(QString, failure);
        Bus bus(m_clock, {1, 5, 9}, 10.00, true);
        BatchSetup setup = phSetup();
        setup.criterion.longestWaitMs = longestWaitMs;
        BatchCalibration run(bus.hub.get(), setup, {1, 5, 9});
        // The probe fails once the batch has begun: its readings came.
        run.startPoint(0);
        m_clock.advance(6000);
        bus.probe(5)->setFault(VirtualProbe::Fault(fault));
        for (int i = 0; i < 600 && !run.pointComplete() && m_clock.advanceToNextTimer(); ++i) {
        }
        QVERIFY(run.pointComplete());
        const BatchProbe &failed = run.probes().at(run.indexOf(5));
        QCOMPARE(failed.state, BatchProbe::Failed);
        QVERIFY2(failed.failure.contains(failure), qPrintable(failed.failure));
        QCOMPARE(run.probes().at(run.indexOf(1)).state, BatchProbe::Held);
        QCOMPARE(run.probes().at(run.indexOf(9)).state, BatchProbe::Held);

        // Mended and retried, it is written and held like the others.
        bus.probe(5)->setFault(VirtualProbe::Fault::None);
        run.retry(5);
        for (int i = 0; i < 600 && !run.pointComplete() && m_clock.advanceToNextTimer(); ++i) {
        }
        QCOMPARE(run.probes().at(run.indexOf(5)).state, BatchProbe::Held);
    }

    // A probe's reading must be stable inside the buffer's window before it
    // is written; one outside it, or too slow, is never written by itself.
    void acceptedOnlyWhenStableInItsBuffer_data()
    {
        QTest::addColumn<double>("standsIn");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<int>("longestWaitMs");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("written");
        QTest::newRow("stable in 10.00") << 10.00 << true << 180000 << "written and held" << true;
        QTest::newRow("still in 7.00") << 7.00 << true << 60000 << "not stable after 1 min" << false;
        QTest::newRow("settling, too slow") << 10.00 << false << 12000 << "not stable after 12 s" << false;
    }
    void acceptedOnlyWhenStableInItsBuffer()
    {
        QFETCH(double, standsIn);
        QFETCH(bool, settled);
        QFETCH(int, longestWaitMs);
        QFETCH(QString, state);
        QFETCH(bool, written);
        Bus bus(m_clock, {1}, standsIn, settled);
        BatchSetup setup = phSetup();
        setup.criterion.longestWaitMs = longestWaitMs;
        BatchCalibration run(bus.hub.get(), setup, {1});
        QSignalSpy tooSlow(&run, &BatchCalibration::tooSlow);
        run.startPoint(0);
        const qint64 start = m_clock.nowMs();
        while (m_clock.nowMs() - start < longestWaitMs + 15000 && !run.pointComplete() && m_clock.advanceToNextTimer()) {
        }
        const BatchProbe &p = run.probes().first();
        QCOMPARE(run.stateText(p), state);
        QCOMPARE(bus.frames.value(1).join(QLatin1Char('\n')).contains(QLatin1String("06 00 33")), written);
        QCOMPARE(tooSlow.count(), written ? 0 : 1);
        run.stop();
    }

    // While one probe waits its 3 s before the read-back, the line serves
    // the others: eight stable probes take little longer than one.
    void waitsOverlap()
    {
        Bus one(m_clock, {1}, 10.00, true);
        BatchCalibration runOne(one.hub.get(), phSetup(), {1});
        const qint64 oneMs = one.runPoint(runOne, 0);
        QVERIFY(oneMs > 0);

        Bus eight(m_clock, {1, 2, 3, 4, 5, 6, 7, 8}, 10.00, true);
        BatchCalibration runEight(eight.hub.get(), phSetup(), {1, 2, 3, 4, 5, 6, 7, 8});
        const qint64 eightMs = eight.runPoint(runEight, 0);
        QVERIFY(eightMs > 0);
        for (const BatchProbe &p : runEight.probes())
            QCOMPARE(p.state, BatchProbe::Held);
        QVERIFY2(eightMs <= oneMs * 3 / 2, qPrintable(QStringLiteral("one %1 ms, eight %2 ms").arg(oneMs).arg(eightMs)));
    }
};

QTEST_MAIN(TestBatchCalibration)
#include "tst_batchcalibration.moc"
