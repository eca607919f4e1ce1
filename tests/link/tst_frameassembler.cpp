// Whole answers are assembled from pieces and checked before anyone sees them.
#include "codec.h"
#include "frameassembler.h"

#include "bitwisecrc.h"
#include <QtTest>

namespace {
// Adjacent literals such as "0103020001" "7984" are joined by the compiler before they reach this
// helper, so the split only marks where the two CRC bytes begin.
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
// Request: slave 01 reads 1 register at 0x0048.
const char *kRead1 = "010300480001041C";
// Its answer 01 03 02 00 01 with CRC 79 84.
const char *kAnswer1 = "0103020001" "7984";
// The same answer with its last byte damaged.
const char *kBadCrc1 = "0103020001" "7985";

// CRC-16/MODBUS worked bit by bit, apart from the table-driven one under test.
// The body's bytes followed by their CRC, low byte first.
QByteArray withCrc(const QByteArray &hex)
{
    const QByteArray body = QByteArray::fromHex(hex);
    const quint16 crc = bitwiseCrc(body);
    // The low byte goes first, so the sensor answer checked in initTestCase ends B8 17 because its
    // CRC is 0x17B8.
    return body + char(crc & 0xFF) + char(crc >> 8);
}

// Three bytes that are not a Modbus frame; requestKinds shows that expecting them makes the
// assembler treat what follows as a sensor answer.
const QByteArray kSensorRequest = QByteArray::fromHex("EEDDCC");
// The sensor at address 01 reporting rate code 04.
const char *kSensorBody = "0103020104";
} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows that its
// same-named slot reads back with QFETCH.
class TestFrameAssembler : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every other test, so a faulty reference CRC fails here first instead of
    // quietly spoiling each row built with withCrc.
    void initTestCase()
    {
        // The reference CRC itself: the standard check value, and the virtual
        // probe's sensor answer 01 03 02 01 04 B8 17.
        QCOMPARE(bitwiseCrc("123456789"), quint16(0x4B37));
        QCOMPARE(withCrc(kSensorBody), bytes("01030201" "04B817"));
    }

    // The seven-byte answer is split at every point from 0 to 7, so the first piece ranges from
    // empty to the whole answer.
    void answerAtEveryOffset()
    {
        const QByteArray answer = bytes(kAnswer1);
        for (int cut = 0; cut <= answer.size(); ++cut) {
            FrameAssembler a;
            a.expect(bytes(kRead1));
            const auto first = a.feed(answer.left(cut));
            if (cut < answer.size())
                QCOMPARE(first, FrameAssembler::Result::Incomplete);
            // When cut equals the size, the first feed already held every byte, so its result
            // stands in for a second feed that would have nothing to give.
            const auto second = cut < answer.size() ? a.feed(answer.mid(cut)) : first;
            QCOMPARE(second, FrameAssembler::Result::Complete);
            QCOMPARE(a.frame(), answer);
        }
    }

    // In checks, an empty frame column skips the frame comparison, so an empty value in that
    // column means no frame is expected.
    void checks_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("drop");
        using R = FrameAssembler::Result;
        using D = FrameAssembler::Drop;
        const QByteArray read1 = bytes(kRead1);
        const QByteArray good = bytes(kAnswer1);

        QTest::newRow("good") << read1 << good << int(R::Complete) << good << int(D::None);
        // The damaged answer is counted as BadCrc, but the result stays Incomplete: the assembler
        // keeps waiting for a good reply until the caller's time-out.
        QTest::newRow("bad CRC waits on") << read1 << bytes("01030200017985") << int(R::Incomplete) << QByteArray()
                                          << int(D::BadCrc);
        // The reply from slave 02 is dropped and the answer after it still completes, so lastDrop
        // reports the last reason even when the result is Complete.
        QTest::newRow("other slave, then ours")
            << read1 << bytes("0203020001" "3d84") + good << int(R::Complete) << good << int(D::WrongSlave);
        // Two stray bytes in front of the answer are reported as BadCrc, not under a reason of
        // their own.
        QTest::newRow("garbage before the answer")
            << read1 << bytes("FF00") + good << int(R::Complete) << good << int(D::BadCrc);
        // One register needs a byte count of 02; the count 03 here is refused as WrongCount,
        // although the rest of the frame is valid.
        QTest::newRow("wrong byte count") << read1 << HexTextToByteArray(BuildFrame("01 03 03 00 01"), nullptr)
                                          << int(R::Incomplete) << QByteArray() << int(D::WrongCount);
        // Function 0x83 is 0x03 with its high bit set, which marks a Modbus exception; exception
        // code 02 follows, and the frame is kept with no drop.
        QTest::newRow("exception reply") << read1 << bytes("018302" "c0f1") << int(R::Exception)
                                         << bytes("018302" "c0f1") << int(D::None);
        // A single-register write (function 06) is answered by an exact echo, so the request and
        // the reply are the same bytes.
        const QByteArray write = bytes("010600500001481B");
        QTest::newRow("write echo") << write << write << int(R::Complete) << write << int(D::None);
        // The echo names register 0x51 instead of 0x50. In the next row, it carries value 2
        // instead of 1.
        QTest::newRow("write echo of another register")
            << write << HexTextToByteArray(BuildFrame("01 06 00 51 00 01"), nullptr) << int(R::Incomplete)
            << QByteArray() << int(D::WrongEcho);
        QTest::newRow("write echo of another value")
            << write << withCrc("010600500002") << int(R::Incomplete) << QByteArray() << int(D::WrongEcho);
        // Function 0x10 writes 2 registers from 0x0063 with 4 data bytes; its echo repeats only
        // the address and the quantity, six bytes before the CRC.
        const QByteArray writeMany = withCrc("0110006300020400040010");
        QTest::newRow("multiple write echo")
            << writeMany << withCrc("011000630002") << int(R::Complete) << withCrc("011000630002") << int(D::None);
        QTest::newRow("multiple write echo of another start")
            << writeMany << withCrc("011000640002") << int(R::Incomplete) << QByteArray() << int(D::WrongEcho);
        QTest::newRow("multiple write echo of another quantity")
            << writeMany << withCrc("011000630001") << int(R::Incomplete) << QByteArray() << int(D::WrongEcho);
        // A reply with function 04 to a function 03 request is refused, even though its shape and
        // CRC are valid.
        QTest::newRow("wrong function")
            << read1 << HexTextToByteArray(BuildFrame("01 04 02 00 01"), nullptr) << int(R::Incomplete)
            << QByteArray() << int(D::WrongFunction);
    }
    void checks()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, input);
        QFETCH(int, result);
        QFETCH(QByteArray, frame);
        QFETCH(int, drop);
        FrameAssembler a;
        a.expect(request);
        QCOMPARE(int(a.feed(input)), result);
        if (!frame.isEmpty())
            QCOMPARE(a.frame(), frame);
        QCOMPARE(int(a.lastDrop()), drop);
    }

    void twoFramesInOneChunk()
    {
        FrameAssembler a;
        a.expect(bytes(kRead1));
        // The first answer completes the result, and the second stays in buffered for a later feed
        // instead of being lost.
        QCOMPARE(a.feed(bytes(kAnswer1) + bytes(kAnswer1)), FrameAssembler::Result::Complete);
        QCOMPARE(a.buffered(), bytes(kAnswer1));
    }

    void expectingForgetsStaleBytes()
    {
        FrameAssembler a;
        a.expect(bytes(kRead1));
        // Two bytes left over from an earlier exchange; without the reset in expect they would sit
        // in front of the next answer and spoil it.
        a.feed(bytes("0103"));
        a.expect(bytes(kRead1));
        QVERIFY(a.buffered().isEmpty());
        QCOMPARE(a.feed(bytes(kAnswer1)), FrameAssembler::Result::Complete);
    }

    void lengthFollowsTheRequest()
    {
        // 24 registers: 5 + 48 bytes.
        FrameAssembler a;
        // 0x0018 is 24 registers, so the answer carries a byte count of 0x30 = 48, giving 3 header
        // bytes + 48 + 2 CRC bytes = 53.
        a.expect(HexTextToByteArray(BuildFrame("01 03 00 02 00 18"), nullptr));
        QByteArray body = bytes("010330") + QByteArray(48, '\x11');
        const quint16 crc = crc16Modbus(body);
        const QByteArray answer = body + char(crc & 0xFF) + char(crc >> 8);
        QCOMPARE(answer.size(), 53);
        // At 52 bytes the answer is still Incomplete, which shows that the expected length comes
        // from the request and not from a fixed size.
        QCOMPARE(a.feed(answer.left(52)), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.feed(answer.right(1)), FrameAssembler::Result::Complete);
    }

    void requestKinds()
    {
        FrameAssembler a;
        a.expect(kSensorRequest);
        QVERIFY(!a.isModbus());
        QVERIFY(a.isSensorRequest());
        a.expect(bytes(kRead1));
        QVERIFY(a.isModbus());
        QVERIFY(!a.isSensorRequest());

        // Frame text sent as characters: whatever comes back is not checked.
        a.expect(QByteArray("01 03 00 48 00 01 04 1c"));
        QVERIFY(!a.isModbus());
        QVERIFY(!a.isSensorRequest());
        // With a text request neither kind of check applies, so a valid sensor answer is only
        // buffered: it is never completed or dropped.
        QCOMPARE(a.feed(withCrc(kSensorBody)), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.buffered(), withCrc(kSensorBody));
        QVERIFY(!a.holdsShortSensorAnswer());
        QVERIFY(a.dropSummary().isEmpty());
    }

    // Whatever sits before the sensor's answer is dropped for its reason and the
    // answer after it is still found.
    void sensorAnswer_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("drop");
        using D = FrameAssembler::Drop;
        const QByteArray answer = withCrc(kSensorBody);

        QTest::newRow("answer") << QByteArray() << answer << int(D::None);
        // Address 247 (F7) is accepted while 0, 248 and 255 are refused; the first data byte
        // repeats the address, and the "two addresses" row shows a mismatch is WrongSlave.
        QTest::newRow("answer from 247") << QByteArray() << withCrc("F70302F701") << int(D::None);
        QTest::newRow("bad CRC") << bytes("0103020104" "B818") << answer << int(D::BadCrc);
        QTest::newRow("exception reply") << withCrc("018304") << answer << int(D::Refused);
        // An eight-byte read request has 00 where a count of 02 should be, so it is refused as
        // WrongCount before the answer is reached.
        QTest::newRow("stale request frame") << bytes("010300480001041C") << answer << int(D::WrongCount);
        QTest::newRow("own request echoed") << kSensorRequest << answer << int(D::WrongFunction);
        // The address byte FF would be out of range, but this row reports WrongFunction, so a
        // function byte other than 03 decides the reason here.
        QTest::newRow("line noise") << bytes("FF0055") << answer << int(D::WrongFunction);
        QTest::newRow("address 0") << withCrc("0003020004") << answer << int(D::BadAddress);
        QTest::newRow("address 248") << withCrc("F80302F804") << answer << int(D::BadAddress);
        QTest::newRow("address 255") << withCrc("FF0302FF04") << answer << int(D::BadAddress);
        QTest::newRow("count 04") << withCrc("0103040104") << answer << int(D::WrongCount);
        QTest::newRow("two addresses") << withCrc("0803020704") << answer << int(D::WrongSlave);
    }
    void sensorAnswer()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, answer);
        QFETCH(int, drop);
        const auto reason = FrameAssembler::Drop(drop);
        FrameAssembler a;
        a.expect(kSensorRequest);
        // Whatever comes in front is skipped, and the only frame reported is the answer with its
        // CRC.
        QCOMPARE(a.feed(before + answer), FrameAssembler::Result::Complete);
        QCOMPARE(a.frame(), answer);
        QVERIFY(a.buffered().isEmpty());
        if (reason == FrameAssembler::Drop::None)
            QVERIFY(a.dropSummary().isEmpty());
        else
            QVERIFY2(a.dropSummary().contains(FrameAssembler::dropText(reason)), qPrintable(a.dropSummary()));

        // Alone, the same bytes are never taken for an answer.
        if (!before.isEmpty()) {
            a.expect(kSensorRequest);
            QCOMPARE(a.feed(before), FrameAssembler::Result::Incomplete);
            QVERIFY(!a.holdsShortSensorAnswer());
            QVERIFY(!a.dropSummary().isEmpty());
            // A refusal keeps its code, so a search can say the probe refused.
            QCOMPARE(a.exceptionCode(), reason == FrameAssembler::Drop::Refused ? quint8(0x04) : quint8(0));
        }
    }

    void sensorAnswerAtEveryOffset()
    {
        const QByteArray answer = withCrc(kSensorBody);
        // The seven-byte answer is cut from 1 to 6, so both feeds always carry at least one byte.
        for (int cut = 1; cut < answer.size(); ++cut) {
            FrameAssembler a;
            a.expect(kSensorRequest);
            QCOMPARE(a.feed(answer.left(cut)), FrameAssembler::Result::Incomplete);
            // Five bytes so far could be the whole short form.
            QCOMPARE(a.holdsShortSensorAnswer(), cut == 5);
            QCOMPARE(a.feed(answer.mid(cut)), FrameAssembler::Result::Complete);
            QCOMPARE(a.frame(), answer);
            QVERIFY(!a.holdsShortSensorAnswer());
        }
    }

    void shortSensorAnswerThenQuiet()
    {
        FrameAssembler a;
        a.expect(kSensorRequest);
        // Before any bytes arrive there is nothing to take, so the result is Incomplete.
        QCOMPARE(a.takeShortSensorAnswer(), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.feed(bytes("010302")), FrameAssembler::Result::Incomplete);
        QVERIFY(!a.holdsShortSensorAnswer());
        QCOMPARE(a.feed(bytes("0104")), FrameAssembler::Result::Incomplete);
        QVERIFY(a.holdsShortSensorAnswer());
        // Taking the short form completes with only the five-byte body and no CRC, and it empties
        // the buffer.
        QCOMPARE(a.takeShortSensorAnswer(), FrameAssembler::Result::Complete);
        QCOMPARE(a.frame(), bytes(kSensorBody));
        QVERIFY(a.buffered().isEmpty());
        QVERIFY(!a.holdsShortSensorAnswer());
        QVERIFY(a.dropSummary().isEmpty());

        // Not for a Modbus request: five bytes there are just half an answer.
        a.expect(bytes(kRead1));
        // The same five bytes after a Modbus read request are left in place: taking them yields
        // Incomplete and they stay buffered.
        a.feed(bytes(kSensorBody));
        QVERIFY(!a.holdsShortSensorAnswer());
        QCOMPARE(a.takeShortSensorAnswer(), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.buffered(), bytes(kSensorBody));
    }

    void shortSensorAnswerFollowedByMore()
    {
        FrameAssembler a;
        a.expect(kSensorRequest);
        a.feed(bytes(kSensorBody));
        QVERIFY(a.holdsShortSensorAnswer());
        // Two more bytes that are not its CRC: a damaged long answer.
        QCOMPARE(a.feed(bytes("0000")), FrameAssembler::Result::Incomplete);
        QVERIFY(!a.holdsShortSensorAnswer());
        QCOMPARE(a.takeShortSensorAnswer(), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.dropSummary(), QString("1 reply dropped: bad CRC"));
    }

    // One bad reply counts once, however its bytes arrive and whatever follows.
    void dropSummary_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("summary");
        const QByteArray read1 = bytes(kRead1);
        const QByteArray good = bytes(kAnswer1);
        const QByteArray bad = bytes(kBadCrc1);
        const QByteArray otherSlave = withCrc("0203020001");
        const QByteArray wrongFunction = withCrc("0104020001");

        QTest::newRow("nothing dropped") << read1 << good << "";
        QTest::newRow("bad CRC alone") << read1 << bad << "1 reply dropped: bad CRC";
        QTest::newRow("bad CRC, then the answer") << read1 << bad + good << "1 reply dropped: bad CRC";
        QTest::newRow("two bad CRC") << read1 << bad + bad << "2 replies dropped: bad CRC";
        QTest::newRow("two bad CRC, then the answer") << read1 << bad + bad + good << "2 replies dropped: bad CRC";
        QTest::newRow("three bad CRC, then the answer")
            << read1 << bad + bad + bad + good << "3 replies dropped: bad CRC";
        QTest::newRow("another slave") << read1 << otherSlave + good << "1 reply dropped: another slave's reply";
        // Replies arrive as wrong function, other slave, then bad CRC, yet the summary names them
        // bad CRC, another slave's reply, wrong function code, while the count still includes each
        // reply.
        QTest::newRow("reasons in a fixed order")
            << read1 << wrongFunction + otherSlave + bad + good
            << "3 replies dropped: bad CRC, another slave's reply, wrong function code";
        // Two replies from another slave plus one bad CRC make three replies, but only two reasons
        // are listed.
        QTest::newRow("each reason named once")
            << read1 << otherSlave + bad + otherSlave + good << "3 replies dropped: bad CRC, another slave's reply";
        QTest::newRow("sensor, two bad CRC") << kSensorRequest << bytes("0103020104B818" "0103020104B819")
                                             << "2 replies dropped: bad CRC";
    }
    // The same input fed one byte at a time must give the same summary, so a bad reply whose bytes
    // trickle in is not counted again at each byte.
    void dropSummary()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, input);
        QFETCH(QString, summary);
        FrameAssembler whole;
        whole.expect(request);
        whole.feed(input);
        QCOMPARE(whole.dropSummary(), summary);

        FrameAssembler byteByByte;
        byteByByte.expect(request);
        for (int k = 0; k < input.size(); ++k)
            byteByByte.feed(input.mid(k, 1));
        QCOMPARE(byteByByte.dropSummary(), summary);
    }

    // What is still waiting at the time-out is a reply too short, unless it
    // is what is left of a reply already counted.
    void remainderAtTimeOut_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("summary");
        const QByteArray readTwo = withCrc("010300480002");

        // Two registers need 9 bytes; the seven-byte one-register answer is still waiting at the
        // time-out and is counted as too short.
        QTest::newRow("one register short") << readTwo << withCrc("0103020001") << "1 reply dropped: too short";
        QTest::newRow("cut off") << bytes(kRead1) << bytes(kAnswer1).left(4) << "1 reply dropped: too short";
        // The bad-CRC reply was already counted while it was fed, so the time-out adds nothing for
        // its bytes.
        QTest::newRow("rest of a bad CRC") << bytes(kRead1) << bytes(kBadCrc1) << "1 reply dropped: bad CRC";
        QTest::newRow("whole answer") << bytes(kRead1) << bytes(kAnswer1) << "";
        QTest::newRow("sensor cut off") << kSensorRequest << bytes("0103") << "1 reply dropped: too short";
    }
    void remainderAtTimeOut()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, input);
        QFETCH(QString, summary);
        FrameAssembler a;
        a.expect(request);
        a.feed(input);
        // It must empty the buffer as well as count what it held, as the check below requires.
        a.dropRemainder();
        QCOMPARE(a.dropSummary(), summary);
        QVERIFY(a.buffered().isEmpty());
    }

    void dropSummaryStartsAfreshOnExpect()
    {
        FrameAssembler a;
        a.expect(bytes(kRead1));
        a.feed(bytes(kBadCrc1) + bytes(kAnswer1));
        // droppedCount keeps its running total across expect (1, then 2), while dropSummary covers
        // only the current request.
        QCOMPARE(a.droppedCount(), 1);
        a.expect(bytes(kRead1));
        QVERIFY(a.dropSummary().isEmpty());
        a.feed(withCrc("0203020001"));
        QCOMPARE(a.dropSummary(), QString("1 reply dropped: another slave's reply"));
        QCOMPARE(a.droppedCount(), 2);
    }

    void exceptionCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("01") << 0x01 << "illegal function";
        QTest::newRow("02") << 0x02 << "illegal data address";
        QTest::newRow("03") << 0x03 << "illegal data value";
        QTest::newRow("04") << 0x04 << "slave device failure";
        QTest::newRow("05") << 0x05 << "acknowledge";
        QTest::newRow("06") << 0x06 << "slave device busy";
        // Code 07 and everything from 0C upward, as well as 00, have no meaning in the table, so
        // they fall back to "unknown exception".
        QTest::newRow("07") << 0x07 << "unknown exception";
        QTest::newRow("08") << 0x08 << "memory parity error";
        QTest::newRow("0A") << 0x0A << "gateway path unavailable";
        QTest::newRow("0B") << 0x0B << "gateway target device failed to respond";
        QTest::newRow("0C") << 0x0C << "unknown exception";
        QTest::newRow("00") << 0x00 << "unknown exception";
        QTest::newRow("FF") << 0xFF << "unknown exception";
    }
    void exceptionCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, meaning);
        FrameAssembler a;
        a.expect(bytes(kRead1));
        // QByteArray::number(code, 16) gives lowercase hex without padding, so 0x0A becomes "a"
        // and is padded to "0a"; fromHex accepts either case.
        const QByteArray reply = withCrc("0183" + QByteArray::number(code, 16).rightJustified(2, '0'));
        QCOMPARE(a.feed(reply), FrameAssembler::Result::Exception);
        QCOMPARE(int(a.exceptionCode()), code);
        QCOMPARE(exceptionMeaning(code), meaning);
    }
};

// QTEST_MAIN builds the application object and runs every slot; the moc include is needed because
// a Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrameAssembler)
#include "tst_frameassembler.moc"
