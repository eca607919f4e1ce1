// A request is a value: made whole when a page asks, answered to that page,
// cancelled with it. The hub on a fake port and a manual clock.
#include "hubfixture.h"
#include "hubrelay.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}
QByteArray frameOf(const QString &body)
{
    return HubFixture::frame(body);
}
int countWrites(const FakeSerialLine *line, const QByteArray &frame)
{
    return int(std::count(line->writes.begin(), line->writes.end(), frame));
}
} // namespace

// A page: its request signal reaches the hub through the relay the main
// window's wiring makes, so the hub knows it as the asker.
class Page : public QObject
{
    Q_OBJECT
public:
    Page(chuankou *hub, int code)
    {
        connect(this, SIGNAL(ask()), new HubRelay(hub, this, code), SLOT(ask()));
    }
signals:
    void ask();
};

class TestRequests : public QObject
{
    Q_OBJECT
private slots:
    void leftPageRepeatsNoMore_data();
    void leftPageRepeatsNoMore();
    void probeTaskEndedOnceOnLeaving_data();
    void probeTaskEndedOnceOnLeaving();
    void requestKeepsWhatItWasAskedWith();
    void answerReachesItsAskerUnchanged();
    void timedOutWriteIsUnknownThenReadBack();
    void probesOfABusAskedTogether();
    void replyNamesItsRequest();
};

void TestRequests::leftPageRepeatsNoMore_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("electronic zero poll") << 50 << frameOf("01 03 02 00 00");
    QTest::newRow("standard solution reading") << 53 << frameOf("01 03 06 00 00 04 D2 02 16");
    QTest::newRow("suspended solids reading") << 59 << frameOf("01 03 06 00 00 04 D2 02 16");
    QTest::newRow("oxygen zero current") << 44 << frameOf("01 03 02 00 01");
}

void TestRequests::leftPageRepeatsNoMore()
{
    // The repeat belongs to the page that asked: leaving the page ends it,
    // whenever in the cycle that happens, and no frame of it leaves again.
    QFETCH(int, code);
    QFETCH(QByteArray, answer);
    for (int leaveAtMs : {0, 100, 1999, 2500}) {
        HubFixture f;
        Page page(f.hub.get(), code);
        emit page.ask();
        f.line->feed(answer);
        f.clock.advance(leaveAtMs);
        if (f.hub->isLineBusy() && f.line->writes.size() > 1)
            f.answer(answer);
        const int before = f.line->writes.size();
        f.hub->cancelRequestsOf(&page);
        f.clock.advance(60000);
        QVERIFY2(f.line->writes.size() <= before + 1, qPrintable(QString::number(leaveAtMs)));
        // Only a task's end may follow (the zero poll's page started none here).
        for (int i = before; i < f.line->writes.size(); ++i)
            QCOMPARE(quint8(f.line->writes.at(i).at(1)), quint8(0x06));
        QVERIFY(!f.hub->isRepeating(&page, code));
    }
}

void TestRequests::probeTaskEndedOnceOnLeaving_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QByteArray>("startAnswer");
    QTest::addColumn<QByteArray>("exitFrame");
    QTest::addColumn<int>("doCalPoint");
    QTest::newRow("electronic zero (0x0038)") << 49 << frameOf("01 06 00 38 00 01") << frameOf("01 06 00 38 00 00") << 0;
    QTest::newRow("dissolved-oxygen zero (0x0056)")
        << 43 << frameOf("01 06 00 56 00 0C") << frameOf("01 06 00 56 00 00") << 1;
}

void TestRequests::probeTaskEndedOnceOnLeaving()
{
    // A task the page started and did not end is ended with its exit write,
    // once, at every moment of the poll cycle; nothing reaches the page after.
    QFETCH(int, start);
    QFETCH(QByteArray, startAnswer);
    QFETCH(QByteArray, exitFrame);
    QFETCH(int, doCalPoint);
    for (int leaveAtMs : {0, 1500, 3000, 4200, 6100}) {
        HubFixture f;
        g_doCalPoint = doCalPoint;
        g_doCalConfirmed = 0;
        Page page(f.hub.get(), start);
        emit page.ask();
        f.answer(startAnswer);
        // The probe stays busy: every poll answers "not done" (register 0).
        for (int t = 0; t < leaveAtMs; t += 100) {
            f.clock.advance(100);
            if (f.hub->isLineBusy() && f.hub->pollInterval() > 0 && f.line->writes.size() > 1)
                f.answer(frameOf("01 03 02 00 00"));
        }
        f.log->clear();
        f.hub->cancelRequestsOf(&page);
        for (int t = 0; t < 60000; t += 500) {
            f.clock.advance(500);
            if (!f.line->writes.isEmpty() && f.line->writes.last() == exitFrame && f.hub->pollInterval() > 0)
                f.answer(exitFrame);
        }
        QVERIFY2(countWrites(f.line, exitFrame) == 1, qPrintable(QString::number(leaveAtMs)));
        QCOMPARE(f.line->writes.last(), exitFrame);
        // The page hears nothing more: no result, no task-ended text.
        QVERIFY(!f.log->names.contains("tozhuodujiaozhunxianshidianzijiaolingjieguo"));
        QVERIFY(!f.log->names.contains("tozhuodujiaozhunrenwuhaotuichuchenggong"));
        QVERIFY(!f.log->names.contains("torongjieyangjiaozhunxianshishuju_lingdian"));
        QVERIFY(!f.hub->isLineBusy());
    }
}

void TestRequests::requestKeepsWhatItWasAskedWith()
{
    // Asked while the line is busy, a request leaves later with the address,
    // the payload and the selector it was asked with, whatever they say now.
    HubFixture f;
    Page busy(f.hub.get(), 7);
    Page orp(f.hub.get(), 41);
    Page turbidity(f.hub.get(), 51);
    emit busy.ask();
    payloadSlot(41) = BuildFrame("05 06 00 32 00 27");
    g_slaveAddress = "05";
    g_turbidityMode = 1;
    emit orp.ask();
    emit turbidity.ask();
    // Another probe chosen, another payload filled, the mode read again.
    g_slaveAddress = "09";
    payloadSlot(41) = BuildFrame("09 06 00 32 00 11");
    g_turbidityMode = 2;
    f.answer(frameOf("01 03 30" + QString(" 00").repeated(48)));
    QCOMPARE(f.lastWrite(), frameOf("05 06 00 32 00 27"));
    // Its read-back, 3 s after the answer, goes to the same probe.
    f.line->feed(frameOf("05 06 00 32 00 27"));
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), frameOf("05 03 00 32 00 01"));
    f.answer(frameOf("05 03 02 00 27"));
    QCOMPARE(f.lastWrite(), frameOf("05 06 00 49 00 01"));
}

void TestRequests::answerReachesItsAskerUnchanged()
{
    // The page's slot reads g_response: it holds this request's answer when
    // the slot runs, even when something else was received in between.
    HubFixture f;
    QString seen;
    QObject::connect(f.hub.get(), &chuankou::tozhuodujiaozhunxianshibiaoyeshicezhi, [&seen] { seen = g_response; });
    f.hub->send(53);
    f.hub->stopRepeating(nullptr, 53);
    f.answer(frameOf("01 03 06 00 00 04 D2 02 16"));
    g_response = "01 03 02 00 00 B8 44"; // another answer, taken during the 200 ms before the slot
    f.clock.advance(200);
    QCOMPARE(seen, toResponseText(frameOf("01 03 06 00 00 04 D2 02 16")));
}

void TestRequests::timedOutWriteIsUnknownThenReadBack()
{
    // The probe is stalled: it takes the ORP write late. The page hears that
    // the outcome is unknown, never a late success; the read-back then tells
    // what the probe holds.
    HubFixture f;
    g_baudRate = "1200"; // the search is over, as after a successful Read
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    Page orp(f.hub.get(), 41);
    payloadSlot(41) = BuildFrame("01 06 00 32 00 27");
    emit orp.ask();
    f.clock.advance(10000 + f.gapMs()); // the time-out, then the line's silence
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first(), QVariantList({41, LinkFailure::MaybeTaken}));
    QCOMPARE(linkFailureText(LinkFailure::MaybeTaken), QString("No answer: the probe may have taken the value"));
    // The read-back leaves at once, for the same page.
    QCOMPARE(f.lastWrite(), frameOf("01 03 00 32 00 01"));
    f.log->clear();
    // The write's late echo is no answer to anything.
    f.answer(frameOf("01 06 00 32 00 27"));
    QVERIFY(!f.log->names.contains("toorpbiaodingxianshijiaoyan"));
    f.answer(frameOf("01 03 02 00 27"));
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", "toorpbiaodingxianshijiaoyan"}));
    QCOMPARE(g_response, toResponseText(frameOf("01 03 02 00 27")));

    // A probe silent to the read-back too: it is asked again once the probe
    // answers the page's next request, and the page is told nothing meanwhile.
    HubFixture s;
    g_baudRate = "1200";
    QSignalSpy silent(s.hub.get(), &chuankou::operationFailed);
    Page orp2(s.hub.get(), 41);
    Page reading(s.hub.get(), 40);
    payloadSlot(41) = BuildFrame("01 06 00 32 00 27");
    emit orp2.ask();
    s.clock.advance(20000);
    QCOMPARE(silent.size(), 1);
    QCOMPARE(countWrites(s.line, frameOf("01 03 00 32 00 01")), 1);
    emit reading.ask();
    s.line->feed(frameOf("01 03 04 00 00 00 10"));
    QCOMPARE(s.lastWrite(), frameOf("01 03 00 32 00 01"));
}

void TestRequests::replyNamesItsRequest()
{
    HubFixture f;
    QList<Reply> replies;
    QObject::connect(f.hub.get(), &chuankou::replied, [&replies](const Reply &r) { replies.append(r); });
    Page module(f.hub.get(), 4);
    emit module.ask();
    f.answer(frameOf("01 03 02 00 01"));
    QCOMPARE(replies.size(), 1);
    QVERIFY(replies.first().answered);
    QCOMPARE(replies.first().request.asker.data(), &module);
    QCOMPARE(replies.first().request.address(), QString("01"));
    QCOMPARE(replies.first().request.code, 4);
    QCOMPARE(replies.first().text(), QString("01 03 02 00 01 79 84"));
    // Refused: the reply says why.
    emit module.ask();
    f.answer(hex("018302" "C0F1"));
    QCOMPARE(replies.size(), 2);
    QVERIFY(!replies.last().answered);
    QCOMPARE(replies.last().exception, 2);
}

// Several probes on one bus, each asked with its own address and written
// value: every step of each chain reaches its asker with that probe's frames,
// no page hears any of it, the waits overlap, and a silent probe leaves the
// others' chains going.
void TestRequests::probesOfABusAskedTogether()
{
    HubFixture f;
    g_baudRate = "1200"; // a page's silence would start no search either
    QList<Reply> replies;
    QObject batch;
    connect(f.hub.get(), &chuankou::replied, this, [&](const Reply &r) {
        if (r.request.asker == &batch)
            replies << r;
    });
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    const QStringList addresses{"03", "11", "C8"};
    for (const QString &a : addresses) {
        RequestContext c;
        c.address = a;
        c.payloads.insert(41, BuildFrame(a + " 06 00 32 00 27"));
        f.hub->ask(41, &batch, c);
    }
    const qint64 start = f.clock.nowMs();
    f.answer(frameOf("03 06 00 32 00 27"));
    f.answer(frameOf("11 06 00 32 00 27"));
    // The third probe's write went during the first two chains' waits; it
    // is silent, and the two read-backs follow its time-out.
    QCOMPARE(f.lastWrite(), frameOf("C8 06 00 32 00 27"));
    f.clock.advance(10000 + f.gapMs());
    QCOMPARE(f.lastWrite(), frameOf("03 03 00 32 00 01"));
    f.answer(frameOf("03 03 02 00 27"));
    QCOMPARE(f.lastWrite(), frameOf("11 03 00 32 00 01"));
    f.answer(frameOf("11 03 02 00 28"));

    QStringList seen;
    for (const Reply &r : replies)
        seen << QString("%1 %2 %3").arg(r.request.address()).arg(r.request.code).arg(r.answered ? r.text() : "-");
    QCOMPARE(seen, (QStringList{"03 41 " + toResponseText(frameOf("03 06 00 32 00 27")),
                                "11 41 " + toResponseText(frameOf("11 06 00 32 00 27")),
                                "C8 41 -",
                                "03 42 " + toResponseText(frameOf("03 03 02 00 27")),
                                "11 42 " + toResponseText(frameOf("11 03 02 00 28"))}));
    QVERIFY(f.log->names.filter("orp").isEmpty()); // no page heard it
    QVERIFY(failed.isEmpty());
    QVERIFY(f.hub->isPortOpen());
    QVERIFY(f.clock.nowMs() - start < 10100);
    QCOMPARE(f.line->writes.size(), 5);
}

QTEST_MAIN(TestRequests)
#include "tst_requests.moc"
