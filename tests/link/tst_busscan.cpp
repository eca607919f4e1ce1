// The bus scan: its wait per address, what it makes of each kind of answer,
// its steps through the rates, and cancel; on a fake port and against
// virtual probes sharing one line, in virtual time.
#include "busscan.h"
#include "hubfixture.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QtTest>

Q_DECLARE_METATYPE(BusScan::Kind)

namespace {
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// Advances the clock until the scan has finished (or a day has passed).
void runToEnd(HubFixture &f, BusScan &scan)
{
    for (int i = 0; i < 24 * 3600 * 100 && scan.isRunning(); ++i)
        f.clock.advance(10);
}
} // namespace

class TestBusScan : public QObject
{
    Q_OBJECT
private slots:
    void waitFitsTheRate_data();
    void waitFitsTheRate();
    void wholeBusWithinItsBudget();
    void eachOutcome_data();
    void eachOutcome();
    void probesOnOneLineAreFound();
    void twoProbesAtOneAddressAreAProblem();
    void allRatesAreAskedAndTheLineRestored();
    void cancelEndsTheScanAtOnce();
    void portLostEndsTheScan();
    void otherRequestsWaitForTheScan();
    void slowProbeIsCreditedToItsAddress();
    void waitPerAddressCanBeSet();
};

void TestBusScan::waitFitsTheRate_data()
{
    // Expected: (request + answer) x 11 bits on the wire, rounded up, + 80 ms.
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("requestBytes");
    QTest::addColumn<int>("answerBytes");
    QTest::addColumn<int>("ms");
    QTest::newRow("9600, one register") << 9600 << 8 << 7 << 18 + 80;
    QTest::newRow("4800, one register") << 4800 << 8 << 7 << 35 + 80;
    QTest::newRow("2400, one register") << 2400 << 8 << 7 << 69 + 80;
    QTest::newRow("1200, one register") << 1200 << 8 << 7 << 138 + 80;
    QTest::newRow("9600, the live block") << 9600 << 8 << 53 << 70 + 80;
    QTest::newRow("1200, the live block") << 1200 << 8 << 53 << 560 + 80;
}

void TestBusScan::waitFitsTheRate()
{
    QFETCH(int, baud);
    QFETCH(int, requestBytes);
    QFETCH(int, answerBytes);
    QFETCH(int, ms);
    QCOMPARE(BusScan::waitMs(baud, requestBytes, answerBytes), ms);
}

void TestBusScan::wholeBusWithinItsBudget()
{
    // A silent bus costs every address its whole wait: 30 s at 9600, 3 min for all four rates.
    HubFixture f;
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({9600}));
    QVERIFY(scan.msLeft() <= 30000);
    runToEnd(f, scan);
    QCOMPARE(f.line->writes.size(), 247);
    QVERIFY2(f.clock.nowMs() <= 30000, qPrintable(QString::number(f.clock.nowMs())));
    QCOMPARE(f.line->writes.first(), hex("010300080001"
                                         "05c8"));
    QCOMPARE(f.line->writes.last().left(6), hex("f70300080001"));

    const qint64 before = f.clock.nowMs();
    QVERIFY(scan.start({1200, 2400, 4800, 9600}));
    QVERIFY(scan.msLeft() <= 180000);
    runToEnd(f, scan);
    QCOMPARE(scan.done(), 4 * 247);
    QVERIFY2(f.clock.nowMs() - before <= 180000, qPrintable(QString::number(f.clock.nowMs() - before)));
    // Silence is expected here: no baud-rate search, no page told of a failure.
    QCOMPARE(f.log->count("tochongxindakaichuankou"), 0);
    QCOMPARE(f.log->count("toshishixianshishibai"), 0);
    QCOMPARE(f.log->count("toxianshiduqushibai"), 0);
    QVERIFY(scan.entries().isEmpty());
}

void TestBusScan::eachOutcome_data()
{
    // What comes back when address 5 is asked, and what the list says about it.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<BusScan::Kind>("kind");
    QTest::addColumn<QString>("text");
    const auto frame = [](const char *body) { return HubFixture::frame(QString::fromLatin1(body)); };
    QTest::newRow("answer") << frame("05 03 02 00 fa") << true << BusScan::Kind::Probe << QString::fromUtf8("25.0 \u00B0C");
    QTest::newRow("silence") << QByteArray() << false << BusScan::Kind::Probe << QString();
    QByteArray badCrc = frame("05 03 02 00 fa");
    badCrc[6] = char(badCrc[6] ^ 0x01);
    QTest::newRow("bad CRC") << badCrc << true << BusScan::Kind::BadCrc
                             << "problem: an answer with a bad CRC (two probes answering at once?)";
    QTest::newRow("another address") << frame("06 03 02 00 fa") << true << BusScan::Kind::OtherAddress
                                     << "problem: address 6 answered instead";
    QTest::newRow("cut short") << frame("05 03 02 00 fa").left(4) << true << BusScan::Kind::BadCrc
                               << "problem: an answer with a bad CRC (two probes answering at once?)";
    QTest::newRow("wrong byte count") << frame("05 03 04 00 fa") << true << BusScan::Kind::Garbled
                                      << "problem: an answer of the wrong form";
    QTest::newRow("refused") << frame("05 83 02") << true << BusScan::Kind::Refused
                             << "answered, but refused the read (exception 02)";
}

void TestBusScan::eachOutcome()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, listed);
    QFETCH(BusScan::Kind, kind);
    QFETCH(QString, text);

    HubFixture f;
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({9600}));
    // Let addresses 1..4 pass in silence, then answer address 5 a little later.
    while (f.line->writes.size() < 5)
        f.clock.advance(10);
    QCOMPARE(quint8(f.line->writes.last().at(0)), quint8(5));
    f.clock.advance(20);
    if (!reply.isEmpty())
        f.answer(reply);
    // Whatever came, address 5 costs no more than its wait.
    f.clock.advance(BusScan::waitMs(9600));
    QVERIFY(f.line->writes.size() >= 6);
    QCOMPARE(quint8(f.line->writes.at(5).at(0)), quint8(6));
    scan.cancel();
    runToEnd(f, scan);

    const QList<BusScan::Entry> entries = scan.entries();
    QCOMPARE(entries.size(), listed ? 1 : 0);
    if (!listed)
        return;
    QCOMPARE(entries.first().address, 5);
    QCOMPARE(entries.first().baud, 9600);
    QCOMPARE(entries.first().kind, kind);
    QCOMPARE(BusScan::describe(entries.first()), text);
    QCOMPARE(scan.probes().size(), entries.first().isProbe() ? 1 : 0);
    // A problem never turns the pages' lamps red or tells them of a failure.
    QCOMPARE(f.log->count("tozhuxianhongdeng_chuankou"), 0);
    QCOMPARE(f.log->count("toshishixianshishibai"), 0);
}

void TestBusScan::probesOnOneLineAreFound()
{
    HubFixture f(false);
    VirtualProbe one, five, nine;
    five.setAddress(5);
    five.setRegister(0x0008, 263);
    nine.setAddress(9);
    nine.setRegister(0x0008, 180);
    f.hub->setLineFactory([&] {
        auto *line = new SimSerialLine(&one);
        line->addProbe(&five);
        line->addProbe(&nine);
        return line;
    });
    f.hub->on_pushButton_clicked();
    BusScan scan(f.hub.get());
    QSignalSpy found(&scan, &BusScan::found);
    QVERIFY(scan.start({9600}));
    runToEnd(f, scan);
    QCOMPARE(found.size(), 3);
    const QList<BusScan::Entry> probes = scan.probes();
    QCOMPARE(probes.size(), 3);
    QCOMPARE(probes.at(0).address, 1);
    QCOMPARE(probes.at(1).address, 5);
    QCOMPARE(probes.at(2).address, 9);
    // Each with its own reading, within the drift of the virtual probe.
    QVERIFY(qAbs(probes.at(1).temperatureTenths - 263) <= 3);
    QVERIFY(qAbs(probes.at(2).temperatureTenths - 180) <= 3);
    QVERIFY(!scan.wasCancelled());
}

void TestBusScan::twoProbesAtOneAddressAreAProblem()
{
    // Two probes set to address 3 answer together; their answers collide on the line.
    HubFixture f(false);
    VirtualProbe a, b;
    a.setAddress(3);
    b.setAddress(3);
    b.setRegister(0x0008, 180);
    f.hub->setLineFactory([&] {
        auto *line = new SimSerialLine(&a);
        line->addProbe(&b);
        return line;
    });
    f.hub->on_pushButton_clicked();
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({9600}));
    runToEnd(f, scan);
    QCOMPARE(scan.entries().size(), 1);
    QCOMPARE(scan.entries().first().address, 3);
    QVERIFY(!scan.entries().first().isProbe());
    QVERIFY(scan.probes().isEmpty());
}

void TestBusScan::allRatesAreAskedAndTheLineRestored()
{
    // A probe at 2400 is found at 2400 only; the line ends at the rate it was opened with.
    HubFixture f(false);
    g_baudRate = QStringLiteral("4800");
    VirtualProbe probe;
    probe.setAddress(200);
    probe.setBaudRate(2400);
    SimSerialLine *line = nullptr;
    f.hub->setLineFactory([&] { return line = new SimSerialLine(&probe); });
    f.hub->on_pushButton_clicked();
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({1200, 2400, 4800, 9600}));
    QCOMPARE(line->settings().baudRate, 1200);
    runToEnd(f, scan);
    QCOMPARE(line->writes.size(), 4 * 247);
    QCOMPARE(scan.probes().size(), 1);
    QCOMPARE(scan.probes().first().address, 200);
    QCOMPARE(scan.probes().first().baud, 2400);
    QCOMPARE(line->settings().baudRate, 4800);
    QCOMPARE(f.hub->openBaudRate(), QStringLiteral("4800"));
}

void TestBusScan::cancelEndsTheScanAtOnce()
{
    HubFixture f;
    BusScan scan(f.hub.get());
    QSignalSpy finished(&scan, &BusScan::finished);
    QVERIFY(scan.start({9600}));
    f.clock.advance(3 * (BusScan::waitMs(9600) + f.gapMs()) + 10); // each silence, then the line's gap
    QCOMPARE(f.line->writes.size(), 4);
    scan.cancel();
    QCOMPARE(finished.size(), 1);
    QVERIFY(scan.wasCancelled());
    QVERIFY(!scan.isComplete());
    QVERIFY(!scan.isRunning());
    // The read on the line keeps its wait inside the hub, so a late answer
    // to it is never taken for the next request's.
    f.hub->send(Op::ReadMeasuringMode, nullptr);
    QCOMPARE(f.line->writes.size(), 4);
    f.line->feed(HubFixture::frame("04 03 02 00 fa"));
    f.clock.advance(BusScan::waitMs(9600));
    QCOMPARE(f.line->writes.size(), 5);
    QCOMPARE(scan.done(), 3);
    QCOMPARE(f.log->count("tomokuaishuxingxianshishuju"), 0);
    f.answer(HubFixture::frame("01 03 02 00 01"));
    QCOMPARE(f.log->count("tomokuaishuxingxianshishuju"), 1);

    // A scan dropped in the middle (its dialog closed) leaves the line at its rate.
    {
        BusScan dropped(f.hub.get());
        QVERIFY(dropped.start({1200}));
        f.clock.advance(50); // the line's silence before its first read, at its rate
        QCOMPARE(f.line->settings.baudRate, 1200);
    }
    QCOMPARE(f.line->settings.baudRate, 9600);
    f.clock.advance(10000);
    QCOMPARE(f.line->writes.size(), 6);
}

void TestBusScan::portLostEndsTheScan()
{
    HubFixture f;
    BusScan scan(f.hub.get());
    QSignalSpy finished(&scan, &BusScan::finished);
    QVERIFY(scan.start({9600}));
    while (f.line->writes.size() < 50)
        f.clock.advance(10);
    f.line->loseDevice();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!scan.isRunning());
    // Cut short, and said so: never taken for a whole scan.
    QVERIFY(!scan.isComplete());
    QVERIFY(!scan.wasCancelled());
    QCOMPARE(scan.stoppedAtAddress(), 50);
    QVERIFY2(scan.stopReason().contains("lost"), qPrintable(scan.stopReason()));
    // A closed port cannot be scanned.
    QVERIFY(!scan.start({9600}));

    // The scan's read dropped unsent (the port closed while it waited its
    // turn behind a chain) ends the scan too.
    HubFixture g;
    payloadSlot(9) = BuildFrame("01 06 00 27 00 01");
    g.hub->send(9);
    BusScan queued(g.hub.get());
    QSignalSpy ended(&queued, &BusScan::finished);
    QVERIFY(queued.start({9600}));
    g.hub->on_pushButton_clicked(); // closed
    QCOMPARE(ended.size(), 1);
    QVERIFY(!queued.isComplete());
    QCOMPARE(queued.stoppedAtAddress(), 1);
}

void TestBusScan::otherRequestsWaitForTheScan()
{
    // The scan owns the line: a page's request made meanwhile waits until the
    // scan gives the line back, and then leaves at the rate it was made for.
    HubFixture f;
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({1200}));
    f.clock.advance(10);
    f.hub->send(Op::ReadMeasuringMode, nullptr);
    f.clock.advance(5 * BusScan::waitMs(1200));
    for (const QByteArray &w : qAsConst(f.line->writes))
        QCOMPARE(w.mid(1, 3), hex("030008"));
    QCOMPARE(f.line->settings.baudRate, 1200);
    scan.cancel();
    // Its read on the line ends first; then the page's request at 9600.
    f.clock.advance(BusScan::waitMs(1200));
    QCOMPARE(f.line->settings.baudRate, 9600);
    QCOMPARE(f.line->writes.last(), hex("010300480001"
                                        "041c"));
    f.answer(HubFixture::frame("01 03 02 00 01"));
    QCOMPARE(f.log->count("tomokuaishuxingxianshishuju"), 1);
}

void TestBusScan::slowProbeIsCreditedToItsAddress()
{
    // Address 5 answers 150 ms after its read, when address 6 is being asked:
    // it is listed as the probe at 5, not as a problem at 6.
    HubFixture f;
    BusScan scan(f.hub.get());
    QVERIFY(scan.start({9600}));
    while (f.line->writes.size() < 5)
        f.clock.advance(1);
    f.clock.advance(150);
    QCOMPARE(quint8(f.line->writes.last().at(0)), quint8(6));
    f.line->feed(HubFixture::frame("05 03 02 00 fa"));
    f.clock.advance(BusScan::waitMs(9600));
    scan.cancel();
    QCOMPARE(scan.entries().size(), 1);
    QCOMPARE(scan.entries().first().address, 5);
    QCOMPARE(scan.entries().first().kind, BusScan::Kind::Probe);
    QCOMPARE(scan.entries().first().temperatureTenths, 250);
}

void TestBusScan::waitPerAddressCanBeSet()
{
    HubFixture f;
    BusScan scan(f.hub.get());
    scan.setWaitMs(400);
    QVERIFY(scan.start({9600}));
    f.clock.advance(1000);
    QCOMPARE(f.line->writes.size(), 3);
    QCOMPARE(f.line->writeTimes.at(1) - f.line->writeTimes.at(0), qint64(400 + f.gapMs()));
    QCOMPARE(scan.addressWaitMs(9600), 400);
    scan.setWaitMs(0);
    QCOMPARE(scan.addressWaitMs(9600), BusScan::waitMs(9600));
    scan.cancel();
}

QTEST_GUILESS_MAIN(TestBusScan)
#include "tst_busscan.moc"
