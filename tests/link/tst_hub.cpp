// The serial hub on a fake port and a manual clock: what goes out on the wire,
// what each answer sets off, and how silence ends.
#include "hubfixture.h"
#include "hubrelay.h"
#include "linetiming.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}
// Answers of slave 01, CRCs worked out by hand.
const QByteArray kOneRegister1 = hex("0103020001" "7984"); // register value 1
const QByteArray kOneRegister0 = hex("0103020000" "B844"); // register value 0

// The probe's answer to a read request: as many registers as asked, all 0.
QByteArray answerTo(const QByteArray &request)
{
    const int registers = quint8(request.at(5));
    QByteArray answer = request.left(2) + char(2 * registers) + QByteArray(2 * registers, '\0');
    const quint16 crc = crc16Modbus(answer);
    return answer + char(crc & 0xFF) + char(crc >> 8);
}
} // namespace

// A page as the hub sees it: its request signal reaches the hub through a
// relay that names it as the asker, as the main window's wiring does.
class Asker : public QObject
{
    Q_OBJECT
public:
    Asker(chuankou *hub, int code) { connect(this, SIGNAL(ask()), new HubRelay(hub, this, code), SLOT(ask())); }
signals:
    void ask();
};

class TestHub : public QObject
{
    Q_OBJECT
private slots:
    void interFrameGap_data();
    void interFrameGap();
    void frameWaitsForTheLineToBeSilent_data();
    void frameWaitsForTheLineToBeSilent();
    void noiseDoesNotHoldOffTheTimeOut_data();
    void noiseDoesNotHoldOffTheTimeOut();
    void slowAnswerIsGivenTime();
    void chainHoldsItsProbeNotTheLine();
    void everyOperationOnTheWire_data();
    void everyOperationOnTheWire();
    void payloadOperationsSendTheirSlot();
    void digitalSensorRequest();
    void sensorAnswerThatIsNoAnswer_data();
    void sensorAnswerThatIsNoAnswer();
    void noBodyForAnUnknownSelector();
    void nothingLeavesWithoutAnAddress();

    void answerEmitsResultAndGreenLamp();
    void writeChains_data();
    void writeChains();
    void phPairIsSentBackToBack();
    void dissolvedOxygenChain();
    void electronicZeroPoll();
    void repeatTimers();
    void slotWaitBeforeFrame();
    void reopenAfterCommunicationWrite();

    void timeOut_data();
    void timeOut();
    void readSettingsTimesOutQuicklyWithoutRedLamp();
    void lateAnswerIsDropped();

    void splitReplyIsAssembled();
    void corruptOrForeignRepliesAreDropped();
    void staleBytesAreDiscardedBeforeSending();
    void exceptionReplyEndsWithoutSuccess();
    void operationsTakingTurnsStillTimeOut();
    void repeatedRequestStillTimesOut();
    void answerWithoutPendingOperation();

    void oneRequestAtATime_data();
    void oneRequestAtATime();
    void silentProbeEmptiesTheQueueOncePerPage();
    void leftPageSendsNoMoreSteps();

    void openCloseAndLineSettings();
    void openFailure_data();
    void openFailure();
    void requestWithoutPortDoesNotCrash();
    void lostPortIsClosedAndReported();
    void textSendingWritesCharacters();
};

void TestHub::interFrameGap_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("micros");
    QTest::addColumn<int>("ms");
    QTest::newRow("1200 8N1") << 1200 << 10 << 29167 << 30;
    QTest::newRow("9600 8N1") << 9600 << 10 << 3646 << 4;
    QTest::newRow("9600 8E1") << 9600 << 11 << 4011 << 5;
    QTest::newRow("19200 8N1") << 19200 << 10 << 1823 << 2;
    QTest::newRow("115200: fixed") << 115200 << 10 << 1750 << 2;
}

void TestHub::interFrameGap()
{
    QFETCH(int, baud);
    QFETCH(int, bits);
    QFETCH(int, micros);
    QFETCH(int, ms);
    QCOMPARE(interFrameGapMicroseconds(baud, bits), micros);
    QCOMPARE(interFrameGapMs(baud, bits), ms);
    LineSettings even;
    even.parity = QSerialPort::EvenParity;
    QCOMPARE(bitsPerCharacter(LineSettings()), 10);
    QCOMPARE(bitsPerCharacter(even), 11);
}

void TestHub::frameWaitsForTheLineToBeSilent_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("ending"); // how the first exchange ends
    QTest::addColumn<int>("gapMs");
    for (const auto &rate : {std::pair<const char *, int>{"1200", 30}, {"9600", 4}}) {
        for (const char *ending : {"answer", "refusal", "time-out"})
            QTest::newRow(qPrintable(QString("%1, %2").arg(rate.first, ending))) << rate.first << ending << rate.second;
    }
}

// A request queued behind another leaves 3.5 characters after the line fell
// silent, not the moment the first exchange ends.
void TestHub::frameWaitsForTheLineToBeSilent()
{
    QFETCH(QString, rate);
    QFETCH(QString, ending);
    QFETCH(int, gapMs);
    HubFixture f(false);
    g_baudRate = rate;
    f.hub->on_pushButton_clicked();
    g_baudRate = "1200"; // the baud-rate search is over: a silence starts none
    f.hub->send(Op::ReadMeasuringMode, nullptr);
    // Asked while the first is on the line (after a time-out: asked anew).
    if (ending != "time-out")
        f.hub->send(Op::ReadLiveValues, nullptr);
    QCOMPARE(f.line->writes.size(), 1);
    if (ending == "answer") {
        f.line->feed(kOneRegister1);
    } else if (ending == "refusal") {
        f.line->feed(hex("018302" "C0F1"));
    } else {
        f.clock.advance(10000);
        f.hub->send(Op::ReadLiveValues, nullptr);
    }
    const qint64 silentAt = f.clock.nowMs();
    f.clock.advance(gapMs - 1);
    QCOMPARE(f.line->writes.size(), 1);
    f.clock.advance(1);
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.line->writeTimes.last() - silentAt, qint64(gapMs));
}

void TestHub::noiseDoesNotHoldOffTheTimeOut_data()
{
    QTest::addColumn<QByteArray>("noise"); // fed every periodMs
    QTest::addColumn<int>("periodMs");
    QTest::newRow("a stray byte every 200 ms") << hex("55") << 200;
    QTest::newRow("endless garbage") << QByteArray(64, char(0xA5)) << 20;
    QTest::newRow("the slave's address alone") << hex("01") << 300;
    QTest::newRow("another slave's answers") << HubFixture::frame("02 03 02 00 01") << 500;
}

// The time-out runs from the write: bytes that are not the awaited answer
// never give it more time, so a noisy line still ends in "no answer".
void TestHub::noiseDoesNotHoldOffTheTimeOut()
{
    QFETCH(QByteArray, noise);
    QFETCH(int, periodMs);
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after the silence
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->send(Op::ReadMeasuringMode, nullptr);
    const qint64 sentAt = f.line->writeTimes.last();
    while (f.clock.nowMs() - sentAt < 9999 && failed.isEmpty()) {
        f.clock.advance(qMin<qint64>(periodMs, 9999 - (f.clock.nowMs() - sentAt)));
        f.line->feed(noise);
    }
    QVERIFY(failed.isEmpty());
    f.clock.advance(10000 - (f.clock.nowMs() - sentAt));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first(), QVariantList({int(Op::ReadMeasuringMode), LinkFailure::NoAnswer}));
}

// A chain's wait (3 s before the read-back) holds its probe's address, not
// the line: another probe's write and read-back go meanwhile, a request to
// the held probe waits for the chain, and both chains end in about the time
// of one.
void TestHub::chainHoldsItsProbeNotTheLine()
{
    HubFixture f;
    QObject first, second, other;
    QList<QObject *> askers; // of each reply, in order
    connect(f.hub.get(), &chuankou::replied, this, [&](const Reply &r) { askers << r.request.asker.data(); });
    payloadSlot(41) = BuildFrame("01 06 00 32 00 27");
    f.hub->send(41, &first);
    const qint64 start = f.clock.nowMs();
    f.answer(HubFixture::frame("01 06 00 32 00 27"));

    g_slaveAddress = "05";
    payloadSlot(41) = BuildFrame("05 06 00 32 00 27");
    f.hub->send(41, &second);
    QCOMPARE(f.lastWrite(), HubFixture::frame("05 06 00 32 00 27"));
    f.answer(HubFixture::frame("05 06 00 32 00 27"));
    g_slaveAddress = "01";
    f.hub->send(Op::ReadOrpMillivolts, &other); // the first probe is held by its chain
    QCOMPARE(f.line->writes.size(), 2);

    f.clock.advance(int(start + 3000 - f.clock.nowMs()));
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 03 00 32 00 01"));
    f.answer(HubFixture::frame("01 03 02 00 27"));
    // The first probe is free again: the read held for it goes at once.
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 03 00 0C 00 02"));
    f.answer(HubFixture::frame("01 03 04 07 0F 01 00"));
    // The second chain's read-back, 3 s after its own write's answer.
    f.clock.advance(3000 - int(f.clock.nowMs() - start) + 2 * f.gapMs());
    QCOMPARE(f.lastWrite(), HubFixture::frame("05 03 00 32 00 01"));
    f.answer(HubFixture::frame("05 03 02 00 27"));
    QVERIFY(f.clock.nowMs() - start < 3100);
    QCOMPARE(askers, (QList<QObject *>{&first, &second, &first, &other, &second}));
}

// The awaited answer coming in does give the time-out more time: a slow
// gateway's answer in two halves, 14 s after the write, is still taken.
void TestHub::slowAnswerIsGivenTime()
{
    HubFixture f;
    g_baudRate = "1200";
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->send(Op::ReadMeasuringMode, nullptr);
    f.clock.advance(6000);
    f.line->feed(kOneRegister1.left(3));
    f.clock.advance(8000);
    f.line->feed(kOneRegister1.mid(3));
    QVERIFY(failed.isEmpty());
    QCOMPARE(f.log->count("tomokuaishuxingxianshishuju"), 1);
}

void TestHub::everyOperationOnTheWire_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("wire");
    auto row = [](int code, const char *selector, int value, const char *wire) {
        QTest::addRow("op %d %s %d", code, selector, value) << code << QString(selector) << value << hex(wire);
    };
    row(1, "", 0, "0103006300017414");
    row(4, "", 0, "010300480001041C");
    row(6, "", 0, "010300480001041C");
    row(7, "", 0, "010300020018E400");
    row(8, "", 0, "01030027000535C2");
    row(10, "", 0, "01030027000535C2");
    row(11, "", 0, "0103005E000425DB");
    row(13, "", 0, "0103005E000425DB");
    row(15, "", 0, "010300600002C415");
    row(16, "", 0, "01030057000275DB");
    row(18, "", 0, "01030057000275DB");
    row(19, "", 0, "010300490007D5DE");
    row(21, "", 0, "010300490007D5DE");
    row(23, "", 0, "0103004E0002A41C");
    row(24, "", 0, "010600500001481B");
    row(25, "", 0, "0106004A000169DC");
    row(26, "", 0, "0103004C000145DD");
    row(27, "", 0, "0103003500019404");
    row(28, "", 0, "0103000B0001F5C8");
    row(31, "", 0, "0103002C00094405");
    row(34, "", 0, "0103002E00076401");
    row(37, "", 0, "01030030000585C6");
    row(39, "", 0, "0103003500019404");
    row(40, "", 0, "0103000C00020408");
    row(42, "", 0, "01030032000125C5");
    row(44, "", 0, "010300510001D5DB");
    row(48, "", 0, "01060056000069DA");
    row(49, "", 0, "010600380001C9C7");
    row(50, "", 0, "0103003900015407");
    row(52, "", 0, "0106003800000807");
    row(53, "", 0, "0103000E00036408");
    row(55, "", 0, "01060038000289C6");
    row(56, "", 0, "0103003A0001A407");
    row(58, "", 0, "0106003800034806");
    row(59, "", 0, "0103000E00036408");
    row(61, "", 0, "0103003C00014406");
    row(43, "g_doCalPoint", 1, "01060056000C69DF");
    row(43, "g_doCalPoint", 2, "01060056000DA81F");
    row(43, "g_doCalPoint", 3, "01060056000EE81E");
    row(45, "g_doCalPoint", 2, "010300550001941A");
    row(45, "g_doCalPoint", 3, "010300530001741B");
    row(46, "g_doCalPoint", 2, "01030052000125DB");
    row(46, "g_doCalPoint", 3, "010300540001C5DA");
    row(51, "g_turbidityMode", 1, "01060049000199DC");
    row(51, "g_turbidityMode", 2, "010600490002D9DD");
    row(51, "g_turbidityMode", 0, "010600490002D9DD");
}

void TestHub::everyOperationOnTheWire()
{
    QFETCH(int, code);
    QFETCH(QString, selector);
    QFETCH(int, value);
    QFETCH(QByteArray, wire);
    HubFixture f;
    if (selector == "g_doCalPoint")
        g_doCalPoint = value;
    else if (selector == "g_turbidityMode")
        g_turbidityMode = value;
    f.hub->send(code);
    QCOMPARE(g_requestCode, code);
    f.clock.advance(operation(code).slotWaitMs); // 56 and 61 wait before their frame
    QCOMPARE(f.line->writes.size(), 1);
    QCOMPARE(f.line->writes.first().toHex().toUpper(), wire.toHex().toUpper());
    QVERIFY(f.hub->pollInterval() > 0);
    QCOMPARE(f.hub->pollInterval(), code == 1 ? 20 : 500);
}

void TestHub::payloadOperationsSendTheirSlot()
{
    const QList<int> payloadCodes{2, 3, 5, 9, 12, 14, 17, 20, 22, 29, 30, 32, 33, 35, 36, 38, 41, 47, 54, 57, 60};
    for (int code : payloadCodes) {
        HubFixture f;
        payloadSlot(code) = BuildFrame(QStringLiteral("01 06 00 %1 00 07").arg(code, 2, 16, QLatin1Char('0')));
        f.hub->send(code);
        bool ok = false;
        QCOMPARE(f.lastWrite(), HexTextToByteArray(payloadSlot(code), &ok));
        QVERIFY(ok);
    }
    // 12 and 14 share one slot.
    QCOMPARE(&payloadSlot(12), &payloadSlot(14));
}

void TestHub::digitalSensorRequest()
{
    HubFixture f;
    g_moduleType = 1;
    f.hub->duqubotelv();
    QCOMPARE(f.lastWrite(), hex("EEDDCC"));
    // Address, 03, 02, address, rate and the CRC: taken as soon as it is whole.
    f.line->feed(hex("01"));
    f.clock.advance(20);
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 0);
    f.answer(hex("03020104B8"));
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 0); // the CRC is still missing
    f.answer(hex("17"));
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 1);
    QCOMPARE(g_response, QString("01 03 02 01 04 B8 17"));

    // A sensor that leaves the CRC off: its five bytes count once the line stays quiet.
    f.log->clear();
    f.hub->duqubotelv();
    f.answer(hex("0703020704"));
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 0);
    f.clock.advance(60);
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 1);
    QCOMPARE(g_response, QString("07 03 02 07 04"));
}

void TestHub::sensorAnswerThatIsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("bad CRC") << hex("01030201048817");
    QTest::newRow("exception reply") << hex("018304" "40F3");
    QTest::newRow("a stale request") << hex("010300480001041C");
    QTest::newRow("address 0") << hex("0003020004" "0000");
    QTest::newRow("address 248") << hex("F8030200F804");
    QTest::newRow("address 255, short") << hex("FF0302FF04");
    QTest::newRow("wrong count") << hex("0103040104");
    QTest::newRow("two addresses") << hex("0803020704" "67B6");
    QTest::newRow("noise") << hex("AB40269E12");
}

void TestHub::sensorAnswerThatIsNoAnswer()
{
    // Nothing but the sensor's own answer may set the address every later frame goes to.
    QFETCH(QByteArray, reply);
    HubFixture f;
    g_moduleType = 1;
    g_baudRate = "1200";
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->duqubotelv();
    f.line->feed(reply);
    f.clock.advance(400);
    QCOMPARE(f.log->count("totongxinshezhixianshishuju"), 0);
    QCOMPARE(f.log->names, QStringList({"toxianshiduqushibai"})); // the search goes on as for silence
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), LinkFailure::NoAnswer);
}

void TestHub::noBodyForAnUnknownSelector()
{
    HubFixture f;
    g_doCalPoint = 0;
    f.hub->send(45);
    QVERIFY(f.line->writes.isEmpty());
}

void TestHub::nothingLeavesWithoutAnAddress()
{
    // Before Read there is no address: no frame of any kind, and the page is told at once.
    HubFixture f;
    g_slaveAddress.clear();
    payloadSlot(5) = BuildFrame("06 00 48 00 02"); // what a page without an address would build
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    for (int code : {5, 7, 44}) {
        g_doCalConfirmed = 0;
        f.hub->send(code);
    }
    f.clock.advance(20000);
    QVERIFY(f.line->writes.isEmpty());
    QCOMPARE(failed.size(), 3);
    for (const QList<QVariant> &args : failed)
        QCOMPARE(args.at(1).toInt(), LinkFailure::NoAddress);
    QVERIFY(!f.hub->isRepeating(nullptr, 44));
    QCOMPARE(linkFailureText(LinkFailure::NoAddress), QString("Please click the read button first"));
}

void TestHub::answerEmitsResultAndGreenLamp()
{
    HubFixture f;
    f.hub->shishixianshi_duzhi();
    QByteArray answer = hex("010330") + QByteArray(48, '\0');
    const quint16 crc = crc16Modbus(answer);
    answer += char(crc & 0xFF);
    answer += char(crc >> 8);
    f.answer(answer);
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", "toshishixianshishuju"}));
    QCOMPARE(g_requestCode, 0);
    QCOMPARE(f.hub->pollInterval(), 0);
    QCOMPARE(g_response.size(), 53 * 3 - 1);
}

void TestHub::writeChains_data()
{
    QTest::addColumn<int>("write");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<QString>("result");
    QTest::newRow("5-6") << 5 << 6 << "tomokuaijianyancanshu";
    QTest::newRow("9-10") << 9 << 10 << "toxianshijiaoyancanshu_diandao";
    QTest::newRow("12-13") << 12 << 13 << "toxianshijiaoyancanshu_rongyang";
    QTest::newRow("17-18") << 17 << 18 << "todianjixishuxianshijiaoyan";
    QTest::newRow("20-21") << 20 << 21 << "toxianshijiaoyancanshu_zhuodu";
    QTest::newRow("38-39") << 38 << 39 << "tophbiaodingxianshijiaoyan_wendu";
    QTest::newRow("41-42") << 41 << 42 << "toorpbiaodingxianshijiaoyan";
}

void TestHub::writeChains()
{
    QFETCH(int, write);
    QFETCH(int, readBack);
    QFETCH(QString, result);
    HubFixture f;
    payloadSlot(write) = BuildFrame("01 06 00 10 00 01");
    f.hub->send(write);
    f.answer(HubFixture::frame("01 06 00 10 00 01"));
    // 3000 ms after the write's answer the read-back goes out.
    QCOMPARE(f.line->writes.size(), 1);
    f.clock.advance(3000);
    QCOMPARE(g_requestCode, readBack);
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.line->writeTimes.at(1) - f.line->writeTimes.at(0), qint64(3000));
    QCOMPARE(f.lastWrite(), HexTextToByteArray(requestText(operation(readBack), RequestContext::current(readBack)), nullptr));
    f.log->clear();
    const int registers = quint8(f.lastWrite().at(5));
    QByteArray answer = hex("0103") + char(2 * registers) + QByteArray(2 * registers, '\x01');
    const quint16 crc = crc16Modbus(answer);
    answer += char(crc & 0xFF);
    answer += char(crc >> 8);
    f.answer(answer);
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", result}));
}

void TestHub::phPairIsSentBackToBack()
{
    HubFixture f;
    payloadSlot(29) = BuildFrame("01 06 00 33 00 01");
    payloadSlot(30) = BuildFrame("01 06 00 2C 01 00");
    f.hub->send(29);
    f.answer(HubFixture::frame("01 06 00 33 00 01"));
    QCOMPARE(g_requestCode, 30);
    // No wait but the line's silence between frames.
    QCOMPARE(f.line->writeTimes.at(1) - f.line->writeTimes.at(0), qint64(f.gapMs()));
    f.line->feed(HubFixture::frame("01 06 00 2C 01 00"));
    f.clock.advance(3000);
    QCOMPARE(g_requestCode, 31);
    QCOMPARE(f.line->writeTimes.at(2) - f.line->writeTimes.at(1), qint64(3000));
}

void TestHub::dissolvedOxygenChain()
{
    HubFixture f;
    g_doCalPoint = 2;
    f.hub->jiaozhunduzhizong_rongjieyang();
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 06 00 56 00 0D"));
    f.answer(HubFixture::frame("01 06 00 56 00 0D"));
    // At once: the humidity read of 0x0055.
    QCOMPARE(g_requestCode, 45);
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 03 00 55 00 01"));
    const qint64 before = f.clock.nowMs();
    f.log->clear();
    f.answer(kOneRegister1);
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", "torongjieyangjiaozhunxianshishuju_xielvnongdu"}));
    // 1000 ms later the current of 0x0052, repeating every 2 s while unconfirmed.
    f.clock.advance(1000);
    QCOMPARE(g_requestCode, 46);
    QCOMPARE(f.line->writeTimes.last() - before, qint64(1000));
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 03 00 52 00 01"));
    QVERIFY(f.hub->isRepeating(nullptr, 46));

    // Payload write 47 is followed at once by 48, then 44 for the zero point.
    HubFixture z;
    g_doCalPoint = 1;
    g_doCalConfirmed = 1;
    payloadSlot(47) = BuildFrame("01 06 00 51 04 D2");
    z.hub->send(47);
    z.answer(HubFixture::frame("01 06 00 51 04 D2"));
    QCOMPARE(z.lastWrite(), HubFixture::frame("01 06 00 56 00 00"));
    z.answer(HubFixture::frame("01 06 00 56 00 00"));
    QCOMPARE(g_requestCode, 44);
    QVERIFY(!z.hub->isRepeating(nullptr, 44)); // confirmed: no repetition
}

void TestHub::electronicZeroPoll()
{
    HubFixture f;
    f.hub->send(50);
    QVERIFY(f.hub->isRepeating(nullptr, 50));
    f.answer(kOneRegister0);
    // Not finished: 3000 ms later it asks again (the repeat timer, due meanwhile, adds no frame).
    f.clock.advance(3000);
    QCOMPARE(g_requestCode, 50);
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.line->writeTimes.at(1) - f.line->writeTimes.at(0), qint64(3000));
    f.log->clear();
    const qint64 before = f.clock.nowMs();
    f.line->feed(kOneRegister1);
    QVERIFY(!f.hub->isRepeating(nullptr, 50));
    // The result 1000 ms after the answer.
    f.clock.advance(999);
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou"}));
    f.clock.advance(1);
    QCOMPARE(f.clock.nowMs() - before, qint64(1000));
    QCOMPARE(f.log->names,
             QStringList({"tozhuxianlvdeng_chuankou", "tozhuodujiaozhunxianshidianzijiaolingjieguo"}));
    QCOMPARE(f.line->writes.size(), 2);

    // The page stops its repeat when it is left: an unfinished zero is not asked again.
    HubFixture h;
    h.hub->send(50);
    h.hub->stopRepeating(nullptr, 50);
    h.line->feed(kOneRegister0);
    h.clock.advance(20000);
    QCOMPARE(h.line->writes.size(), 1);

    // 49 leads to 50 after 3000 ms.
    HubFixture g;
    g.hub->send(49);
    g.line->feed(HubFixture::frame("01 06 00 38 00 01"));
    g.clock.advance(3000);
    QCOMPARE(g_requestCode, 50);
    QCOMPARE(g.line->writeTimes.at(1) - g.line->writeTimes.at(0), qint64(3000));
}

void TestHub::repeatTimers()
{
    struct Case {
        int code;
        int interval;
    };
    for (const Case &c : {Case{44, 2000}, Case{46, 2000}, Case{53, 2000}, Case{59, 3000}}) {
        HubFixture f;
        g_doCalPoint = 2;
        f.hub->send(c.code);
        QVERIFY2(f.hub->isRepeating(nullptr, c.code), qPrintable(QString::number(c.code)));
        // Answered, the line is free when the repeat asks again, and not before.
        f.line->feed(HubFixture::frame(QString("01 03 %1").arg(c.code == 53 || c.code == 59 ? "06 00 00 04 D2 02 16" : "02 00 01")));
        f.clock.advance(c.interval - 1);
        QCOMPARE(f.line->writes.size(), 1);
        f.clock.advance(1);
        QCOMPARE(f.line->writes.size(), 2);
        QCOMPARE(f.line->writes.at(1), f.line->writes.at(0));
        f.hub->stopRepeating(nullptr, c.code);
    }
    // 53 shows its reading 200 ms after the answer.
    HubFixture f;
    f.hub->send(53);
    f.hub->stopRepeating(nullptr, 53);
    const qint64 before = f.clock.nowMs();
    f.line->feed(HubFixture::frame("01 03 06 00 00 04 D2 02 16"));
    f.clock.advance(199);
    QCOMPARE(f.log->count("tozhuodujiaozhunxianshibiaoyeshicezhi"), 0);
    f.clock.advance(1);
    QCOMPARE(f.clock.nowMs() - before, qint64(200));
    QCOMPARE(f.log->count("tozhuodujiaozhunxianshibiaoyeshicezhi"), 1);
}

void TestHub::slotWaitBeforeFrame()
{
    for (int code : {56, 61}) {
        HubFixture f;
        const qint64 before = f.clock.nowMs();
        f.hub->send(code);
        QVERIFY(f.line->writes.isEmpty());
        f.clock.advance(3000);
        QCOMPARE(f.line->writeTimes.first() - before, qint64(3000));
        QCOMPARE(g_requestCode, code);
    }
    // 54 -> 3000 -> 55 -> 3000 -> 56 (which waits 3000 more before sending).
    HubFixture f;
    payloadSlot(54) = BuildFrame("01 06 00 3B 1F 40");
    f.hub->send(54);
    f.line->feed(HubFixture::frame("01 06 00 3B 1F 40"));
    f.clock.advance(3000);
    QCOMPARE(g_requestCode, 55);
    f.line->feed(HubFixture::frame("01 06 00 38 00 02"));
    f.clock.advance(6000);
    QCOMPARE(g_requestCode, 56);
    QCOMPARE(f.line->writeTimes.at(2) - f.line->writeTimes.at(1), qint64(6000));
}

void TestHub::reopenAfterCommunicationWrite()
{
    HubFixture f;
    payloadSlot(3) = BuildFrame("01 10 00 63 00 02 04 00 04 00 10");
    f.hub->send(3);
    QSignalSpy state(f.hub.get(), &chuankou::portStateChanged);
    const qint64 before = f.clock.nowMs();
    f.line->feed(HubFixture::frame("01 10 00 63 00 02"));
    f.clock.advance(400);
    // The hub closes the port, opens it again 200 ms later, and 200 ms after
    // that asks the communication page to read at the new rate.
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", "totongxunshezhixinbotelv"}));
    QCOMPARE(f.clock.nowMs() - before, qint64(400));
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(state.size(), 2);
    QCOMPARE(state.at(0).at(0).toBool(), false);
    QCOMPARE(state.at(1).at(0).toBool(), true);
}

void TestHub::timeOut_data()
{
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QStringList>("signalsAfter");
    QTest::newRow("9600: reopen and try the next rate")
        << "9600"
        << QStringList({"tozhuxianhongdeng_chuankou", "toshishixianshishibai", "totongxunshezhixinbotelv"});
    QTest::newRow("1200: the search is over")
        << "1200" << QStringList({"toxianshiduqushibai", "tozhuxianhongdeng_chuankou", "toshishixianshishibai"});
}

void TestHub::timeOut()
{
    QFETCH(QString, baud);
    QFETCH(QStringList, signalsAfter);
    HubFixture f;
    g_baudRate = baud;
    f.hub->shishixianshi_duzhi();
    f.clock.advance(9999);
    QVERIFY(f.log->names.isEmpty());
    f.clock.advance(1);
    f.clock.advance(400); // the reopen's two steps of 200 ms
    QCOMPARE(f.log->names, signalsAfter);
    QCOMPARE(g_requestCode, 7); // kept
    QCOMPARE(f.hub->pollInterval(), 0);
}

void TestHub::readSettingsTimesOutQuicklyWithoutRedLamp()
{
    HubFixture f;
    g_baudRate = "1200";
    f.hub->duqubotelv();
    f.clock.advance(400);
    QCOMPARE(f.log->names, QStringList({"toxianshiduqushibai"}));
}

void TestHub::lateAnswerIsDropped()
{
    // An answer after the time-out is no result: the page has shown its
    // failure, and the answer is not taken for the next request either.
    HubFixture f;
    g_baudRate = "1200";
    f.hub->duquceliangcanshu();
    f.clock.advance(10000);
    f.log->clear();
    g_response.clear();
    f.answer(kOneRegister1);
    QVERIFY(f.log->names.isEmpty());
    QVERIFY(g_response.isEmpty());
    QVERIFY(f.hub->trafficLog().last().contains("late answer, dropped"));
    QCOMPARE(g_requestCode, 4);
}

void TestHub::splitReplyIsAssembled()
{
    HubFixture f;
    f.hub->duquceliangcanshu();
    f.line->feed(kOneRegister1.left(3));
    f.clock.advance(500); // a poll tick between the pieces
    QVERIFY(f.log->names.isEmpty());
    f.answer(kOneRegister1.mid(3));
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", "tomokuaishuxingxianshishuju"}));
    QCOMPARE(g_response, QString("01 03 02 00 01 79 84"));
    // Nothing of it is left to be taken as a second answer.
    f.log->clear();
    f.clock.advance(20000);
    QVERIFY(!f.log->names.contains("tomokuaishuxingxianshishuju"));

    // Bytes that arrived unannounced are taken at the next poll tick.
    HubFixture g;
    g.hub->duquceliangcanshu();
    g.line->feedQuietly(kOneRegister1);
    g.clock.advance(500);
    QCOMPARE(g.log->count("tomokuaishuxingxianshishuju"), 1);
}

void TestHub::corruptOrForeignRepliesAreDropped()
{
    HubFixture f;
    f.hub->duquceliangcanshu();
    f.answer(hex("0103020001" "7985"));   // bad CRC
    f.answer(hex("0203020001" "3D84"));   // slave 02 on the same bus
    QVERIFY(f.log->names.isEmpty());
    QCOMPARE(g_requestCode, 4);
    f.answer(kOneRegister1);
    QCOMPARE(f.log->count("tomokuaishuxingxianshishuju"), 1);
    QVERIFY(f.hub->assembler().droppedCount() >= 2);
}

void TestHub::staleBytesAreDiscardedBeforeSending()
{
    HubFixture f;
    f.line->feedQuietly(kOneRegister1); // a late reply to something earlier
    f.hub->duquceliangcanshu();
    QVERIFY(f.line->discards >= 1);
    f.clock.advance(500);
    QVERIFY(f.log->names.isEmpty());
}

void TestHub::exceptionReplyEndsWithoutSuccess()
{
    HubFixture f;
    g_baudRate = "9600";
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->canshuhuifuchuchangshezhi_zhuodu();
    f.answer(hex("018604" "43A3")); // 01 86 04: the probe refused the write
    QCOMPARE(f.log->names, QStringList({"tozhuxianhongdeng_chuankou", "toshishixianshishibai"}));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 24);
    QCOMPARE(failed.first().at(1).toInt(), 4);
    QCOMPARE(linkFailureText(4), QString("The probe refused the request (exception 04: slave device failure)"));
    QCOMPARE(f.hub->counters().refused, 1);
    QCOMPARE(g_requestCode, 0);
    QCOMPARE(f.hub->pollInterval(), 0);

    // A refused write is not read back.
    HubFixture w;
    payloadSlot(9) = BuildFrame("01 10 00 27 00 05 0A 00 00 00 14 00 02 03 E8 00 64");
    w.hub->send(9);
    w.line->feed(hex("019004" "4DC3"));
    w.clock.advance(20000);
    QCOMPARE(w.line->writes.size(), 1);
    QCOMPARE(w.hub->counters().sent, 1);
}

void TestHub::operationsTakingTurnsStillTimeOut()
{
    // A zero read and a slope read repeating side by side against a silent
    // probe: the count runs from the last answer, not from the last send.
    HubFixture f;
    g_baudRate = "1200";
    g_doCalPoint = 2;
    g_doCalConfirmed = 0;
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->send(44);
    f.clock.advance(1000);
    f.hub->send(46);
    f.clock.advance(10000);
    QVERIFY(f.log->count("tozhuxianhongdeng_chuankou") >= 1);
    QVERIFY(failed.size() >= 1);
    QCOMPARE(failed.first().at(1).toInt(), LinkFailure::NoAnswer);
}

void TestHub::repeatedRequestStillTimesOut()
{
    // The live display asks again every 2 s; a silent probe must still show.
    HubFixture f;
    g_baudRate = "1200";
    ClockTimer *refresh = f.clock.createTimer(f.hub.get());
    connect(refresh, &ClockTimer::timeout, f.hub.get(), &chuankou::shishixianshi_duzhi);
    f.hub->shishixianshi_duzhi();
    refresh->start(2000);
    f.clock.advance(11000);
    QVERIFY(f.log->count("toshishixianshishibai") >= 1);
}

void TestHub::answerWithoutPendingOperation()
{
    HubFixture f;
    f.hub->duquceliangcanshu();
    f.answer(kOneRegister1);
    f.log->clear();
    f.answer(kOneRegister0);
    // A second answer to a request already answered changes nothing.
    QVERIFY(f.log->names.isEmpty());
    QCOMPARE(g_response, QString("01 03 02 00 01 79 84"));
}

void TestHub::openCloseAndLineSettings()
{
    HubFixture f(false);
    QVERIFY(!f.hub->isPortOpen());
    g_portName = "COM3";
    g_baudRate = "19200"; // not one of the four: 9600
    f.hub->on_pushButton_clicked();
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(f.line->openedName, QString("COM3"));
    QCOMPARE(f.line->settings.baudRate, 9600);
    QCOMPARE(f.line->settings.dataBits, QSerialPort::Data8);
    QCOMPARE(f.line->settings.parity, QSerialPort::NoParity);
    QCOMPARE(f.line->settings.stopBits, QSerialPort::OneStop);
    f.hub->on_pushButton_clicked();
    QCOMPARE(g_portOpen, 0);
    g_baudRate = "2400";
    f.hub->on_pushButton_clicked();
    QCOMPARE(f.line->settings.baudRate, 2400);
    QCOMPARE(g_portOpen, 1);
}

void TestHub::openFailure_data()
{
    QTest::addColumn<bool>("permission");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("dialoutHint");
    QTest::newRow("no such port") << false << "COM1: No such file or directory" << false;
    QTest::newRow("no permission") << true << "COM1: Permission denied" << true;
}

void TestHub::openFailure()
{
    QFETCH(bool, permission);
    QFETCH(QString, reason);
    QFETCH(bool, dialoutHint);
    HubFixture f(false);
    f.hub->setLineFactory([permission] {
        auto *l = new FakeSerialLine;
        l->failOpen = !permission;
        l->failPermission = permission;
        return l;
    });
    QSignalSpy shown(f.hub.get(), &chuankou::userError);
    f.hub->on_pushButton_clicked();
    QCOMPARE(g_portOpen, 0);
    QVERIFY(!f.hub->isPortOpen());
    QCOMPARE(f.log->names, QStringList({"totongxinshezhichuankoudabukai"}));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().at(0).toString(), QString("Error"));
    // The known two lines, then the system's reason, then how to fix a permission.
    const QStringList lines = shown.first().at(1).toString().split('\n');
    QCOMPARE(lines.mid(0, 2), QStringList({"Cannot open the specified serial port",
                                           "Please check whether the serial port is occupied"}));
    QCOMPARE(lines.value(2), reason);
    QCOMPARE(lines.size() == 4 && lines.at(3).contains("dialout"), dialoutHint);
}

void TestHub::requestWithoutPortDoesNotCrash()
{
    HubFixture f(false);
    g_baudRate = "1200";
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    f.hub->shishixianshi_duzhi();
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), LinkFailure::PortClosed);
    f.clock.advance(10000); // nothing is waited for
    QVERIFY(f.log->names.isEmpty());
}

void TestHub::lostPortIsClosedAndReported()
{
    HubFixture f;
    QSignalSpy state(f.hub.get(), &chuankou::portStateChanged);
    f.hub->shishixianshi_duzhi();
    f.line->loseDevice();
    QCOMPARE(g_portOpen, 0);
    QVERIFY(!f.hub->isPortOpen());
    QVERIFY(!f.line->isOpen());
    QCOMPARE(f.hub->pollInterval(), 0);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.first().at(0).toBool(), false);
    QCOMPARE(f.log->names, QStringList({"tozhuxianhongdeng_chuankou", "totongxunshezhichuankouduankai",
                                        "toshishixianshishibai"}));
    // Shown once: later requests go nowhere and wait for nothing.
    f.log->clear();
    const int writes = f.line->writes.size();
    f.hub->shishixianshi_duzhi();
    f.clock.advance(20000);
    QCOMPARE(f.line->writes.size(), writes);
    QVERIFY(f.log->names.isEmpty());
    // Plugged back in, Open works again.
    f.hub->on_pushButton_clicked();
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(state.last().at(0).toBool(), true);
}

void TestHub::textSendingWritesCharacters()
{
    HubFixture f;
    chuankou::LineOptions o = f.hub->lineOptions();
    o.hexSend = false;
    f.hub->setLineOptions(o);
    f.hub->shishixianshi_duzhi();
    QCOMPARE(f.lastWrite(), QByteArray("01 03 00 02 00 18 e4 00"));
}

void TestHub::oneRequestAtATime_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("firstResult");
    QTest::addColumn<QString>("secondResult");
    QTest::newRow("live display, module attributes")
        << 7 << 4 << "toshishixianshishuju" << "tomokuaishuxingxianshishuju";
    QTest::newRow("pH millivolts, pH temperature")
        << 28 << 27 << "tophbiaodingxianshimvzhi" << "tophbiaodingxianshiwendu";
    QTest::newRow("ORP reading, pH millivolts")
        << 40 << 28 << "toorpbiaodingxianshimvzhi" << "tophbiaodingxianshimvzhi";
    QTest::newRow("conductivity read, turbidity read")
        << 8 << 19 << "toxianshicanshu_diandao" << "toxianshicanshu_zhuodu";
}

void TestHub::oneRequestAtATime()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, firstResult);
    QFETCH(QString, secondResult);
    HubFixture f;
    Asker a(f.hub.get(), first);
    Asker b(f.hub.get(), second);
    emit a.ask();
    emit b.ask();
    // The second waits its turn: the first stays the one awaited.
    QCOMPARE(f.line->writes.size(), 1);
    QCOMPARE(g_requestCode, first);
    QCOMPARE(f.hub->queuedCount(), 1);
    f.answer(answerTo(f.lastWrite()));
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", firstResult}));
    // Then, and only then, the second leaves.
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.lastWrite(), HexTextToByteArray(requestText(operation(second), RequestContext::current(second)), nullptr));
    QCOMPARE(g_requestCode, second);
    f.log->clear();
    f.answer(answerTo(f.lastWrite()));
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou", secondResult}));
    QVERIFY(!f.hub->isLineBusy());

    // A request made during a chain's wait goes after the chain's own read-back.
    HubFixture w;
    Asker c(w.hub.get(), first);
    payloadSlot(9) = BuildFrame("01 06 00 27 00 01");
    w.hub->send(9);
    w.line->feed(HubFixture::frame("01 06 00 27 00 01"));
    emit c.ask();
    w.clock.advance(3000);
    QCOMPARE(w.line->writes.size(), 2);
    QCOMPARE(g_requestCode, 10);
    w.line->feed(answerTo(w.lastWrite()));
    QCOMPARE(w.log->count("toxianshijiaoyancanshu_diandao"), 1);
    QCOMPARE(g_requestCode, first);
}

void TestHub::silentProbeEmptiesTheQueueOncePerPage()
{
    HubFixture f;
    g_baudRate = "1200";
    Asker live(f.hub.get(), 7);
    Asker ph(f.hub.get(), 28);
    QSignalSpy failed(f.hub.get(), &chuankou::operationFailed);
    emit live.ask();
    // Each page asks again and again while the probe stays silent.
    for (int i = 0; i < 20; ++i) {
        f.clock.advance(400);
        emit live.ask();
        emit ph.ask();
    }
    QCOMPARE(f.hub->queuedCount(), 2);
    f.clock.advance(2000); // 10 s after the first request left
    QCOMPARE(f.line->writes.size(), 1);
    QCOMPARE(failed.size(), 2);
    QCOMPARE(failed.at(0), QVariantList({7, LinkFailure::NoAnswer}));
    QCOMPARE(failed.at(1), QVariantList({28, LinkFailure::NoAnswer}));
    QCOMPARE(f.hub->queuedCount(), 0);
    QVERIFY(!f.hub->isLineBusy());

    // Closing the port tells the waiting pages too.
    HubFixture c;
    Asker a(c.hub.get(), 7);
    Asker b(c.hub.get(), 28);
    QSignalSpy closed(c.hub.get(), &chuankou::operationFailed);
    emit a.ask();
    emit b.ask();
    c.hub->on_pushButton_clicked();
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed.at(0), QVariantList({7, LinkFailure::PortClosed}));
    QCOMPARE(closed.at(1), QVariantList({28, LinkFailure::PortClosed}));
}

void TestHub::leftPageSendsNoMoreSteps()
{
    // The page that asked for a write is left during the probe's 3 s: the
    // read-back never leaves, and its own queued request goes too.
    HubFixture f;
    Asker page(f.hub.get(), 9);
    Asker pageRead(f.hub.get(), 8);
    Asker other(f.hub.get(), 7);
    payloadSlot(9) = BuildFrame("01 06 00 27 00 01");
    emit page.ask();
    f.answer(HubFixture::frame("01 06 00 27 00 01"));
    emit pageRead.ask();
    f.hub->cancelRequestsOf(&pageRead);
    f.hub->cancelRequestsOf(&page);
    f.clock.advance(20000);
    QCOMPARE(f.line->writes.size(), 1);
    QVERIFY(!f.hub->isLineBusy());

    // Left while its request is on the line: the answer is taken, its result
    // signal not given, and the next page's request follows.
    f.log->clear();
    emit pageRead.ask();
    emit other.ask();
    f.hub->cancelRequestsOf(&pageRead);
    f.answer(answerTo(f.lastWrite()));
    QCOMPARE(f.log->names, QStringList({"tozhuxianlvdeng_chuankou"}));
    QCOMPARE(g_requestCode, 7);
}

QTEST_MAIN(TestHub)
#include "tst_hub.moc"
