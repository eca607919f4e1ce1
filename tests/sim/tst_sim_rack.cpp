// Several virtual probes in one beaker, as a rack is calibrated: each reads
// the solution through electrodes of its own, read over the in-process line
// in virtual time, and all follow the one solution file of multiprobe-sim.
#include "clock.h"
#include "ptyprobe.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QTemporaryDir>
#include "bitwisecrc.h"
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QByteArray withCrc(QByteArray body)
{
    const quint16 crc = bitwiseCrc(body);
    return body.append(char(crc & 0xFF)).append(char(crc >> 8));
}

VirtualProbe::Solution buffer(double ph)
{
    return VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, ph};
}

// Probes at these addresses on one line at 9600 baud, on the test's clock.
struct Rack {
    ManualClock &clock;
    std::vector<std::unique_ptr<VirtualProbe>> probes;
    std::unique_ptr<SimSerialLine> line;

    Rack(ManualClock &c, const QList<int> &addresses)
        : clock(c)
    {
        for (int a : addresses) {
            probes.emplace_back(new VirtualProbe);
            probes.back()->setAddress(a);
        }
        line.reset(new SimSerialLine(probes.front().get()));
        for (size_t i = 1; i < probes.size(); ++i)
            line->addProbe(probes[i].get());
        line->giveOwnElectrodes();
        line->applySettings(LineSettings());
        line->open(QStringLiteral("rack"));
    }

    // The pH electrode's tenths of mV (0x000B) of one probe, asked over the
    // line; INT_MIN when no well-formed answer came.
    int mv(int address)
    {
        QByteArray body = QByteArray::fromHex("0003000B0001");
        body[0] = char(address);
        line->readAll();
        line->write(withCrc(body));
        clock.advance(100);
        const QByteArray reply = line->readAll();
        if (reply.size() != 7 || quint8(reply[0]) != address || withCrc(reply.left(5)) != reply)
            return INT_MIN;
        return int(qint16(quint16((quint8(reply[3]) << 8) | quint8(reply[4]))));
    }
};

} // namespace

class TestRack : public QObject
{
    Q_OBJECT
    ManualClock m_clock;

private slots:
    void initTestCase() { Clock::setInstance(&m_clock); }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    // Settled readings, worked out by hand at 25 degrees: mV = zero point -
    // share x 59.16 x (pH - 7). The first probe of a rack has the reference
    // pair a probe alone has (98.5 %, +1.2 mV); the others their address's
    // row (5: 100.4 %, -4.7 mV; 9: 98.8 %, -1.2 mV; 1: 97.8 %, +4.1 mV).
    void eachProbeReadsThroughItsOwnElectrode_data()
    {
        QTest::addColumn<QList<int>>("rack");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("at700"); // tenths of mV
        QTest::addColumn<int>("at401");

        const QList<int> rack{1, 5, 9};
        QTest::newRow("1,5,9: 1, the first") << rack << 1 << 12 << 1754;
        QTest::newRow("1,5,9: 5") << rack << 5 << -47 << 1729;
        QTest::newRow("1,5,9: 9") << rack << 9 << -12 << 1736;
        QTest::newRow("9,1: 9, the first") << QList<int>{9, 1} << 9 << 12 << 1754;
        QTest::newRow("9,1: 1") << QList<int>{9, 1} << 1 << 41 << 1771;
    }

    void eachProbeReadsThroughItsOwnElectrode()
    {
        QFETCH(QList<int>, rack);
        QFETCH(int, address);
        QFETCH(int, at700);
        QFETCH(int, at401);

        Rack r(m_clock, rack);
        // Jitter of a few tenths and the water's slow temperature swing.
        const QList<QPair<double, int>> buffers{{7.00, at700}, {4.01, at401}};
        for (const auto &b : buffers) {
            r.line->setSolution(buffer(b.first), true);
            const int expected = b.second;
            for (int i = 0; i < 5; ++i, m_clock.advance(7000)) {
                const int mv = r.mv(address);
                QVERIFY2(qAbs(mv - expected) <= 6, qPrintable(QString::number(mv)));
            }
        }

        // A probe alone at that address has the reference pair, as it always had.
        if (rack.first() != address) {
            Rack alone(m_clock, {address});
            alone.line->setSolution(buffer(4.01), true);
            QVERIFY(qAbs(alone.mv(address) - 1754) <= 6);
        }
    }

    // Moved from pH 7.00 to 4.01, the first two are within 0.5 mV of where
    // they settle after a minute; the third is still a dozen millivolts
    // short, and there only some minutes on.
    void thirdProbeSettlesSlowly()
    {
        const QList<int> addresses{1, 5, 9};
        Rack moved(m_clock, addresses);
        Rack settled(m_clock, addresses); // in 4.01 all along: the same jitter at the same time
        moved.line->setSolution(buffer(7.00), true);
        settled.line->setSolution(buffer(4.01), true);
        m_clock.advance(30000);
        moved.line->setSolution(buffer(4.01));
        const qint64 movedAt = m_clock.nowMs();

        // Tenths of mV the moved probe still has to go (the two reads of a
        // pair fall in the same second, so the jitter cancels).
        auto shortBy = [&](int address) { return settled.mv(address) - moved.mv(address); };
        auto at = [&](qint64 afterMs) { m_clock.advance(int(movedAt + afterMs - m_clock.nowMs())); };
        at(10000);
        QVERIFY(shortBy(1) > 300 && shortBy(5) > 300 && shortBy(9) > 1000); // all on their way
        at(60000);
        QVERIFY2(qAbs(shortBy(1)) <= 5 && qAbs(shortBy(5)) <= 5, "the others settled after a minute");
        const int slow = shortBy(9);
        QVERIFY2(slow > 100, qPrintable(QString::number(slow)));
        at(240000);
        QVERIFY2(qAbs(shortBy(9)) <= 5, "the slow one settled after four minutes");
    }

    // multiprobe-sim --address 1,5,9 --solution-file F: the probes added
    // after the file was taken stand in it, and all follow an edit of it.
    void rackFollowsTheSolutionFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("solution.txt"));
        auto put = [&](const char *text) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
        put("ph 4.01\n");
        PtyProbe bus;
        QVERIFY(bus.useSolutionFile(path));
        bus.setAddress(1);
        bus.addProbe(5);
        bus.addProbe(9);

        QList<int> mv;
        bus.withEachProbe([&](VirtualProbe &p) {
            QVERIFY(p.solution() == buffer(4.01));
            mv << int(qint16(p.registerValue(0x000B)));
        });
        // 5 and 9 stand a degree or two warmer than the first: steeper by that much.
        QCOMPARE(mv.size(), 3);
        QVERIFY2(qAbs(mv[0] - 1754) <= 6 && qAbs(mv[1] - 1737) <= 6 && qAbs(mv[2] - 1751) <= 6,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(mv[0]).arg(mv[1]).arg(mv[2])));

        put("ph 4.01\nph 7.00\n");
        QVERIFY(bus.takeSolutionFile());
        bus.withEachProbe([&](VirtualProbe &p) { QVERIFY(p.solution() == buffer(7.00)); });
    }
};

QTEST_GUILESS_MAIN(TestRack)
#include "tst_sim_rack.moc"
