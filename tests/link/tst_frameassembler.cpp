// Whole answers are assembled from pieces and checked before anyone sees them.
#include "codec.h"
#include "frameassembler.h"

#include <QtTest>

namespace {
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
// Request: slave 01 reads 1 register at 0x0048.
const char *kRead1 = "010300480001041C";
// Its answer 01 03 02 00 01 with CRC 79 84.
const char *kAnswer1 = "0103020001" "7984";
} // namespace

class TestFrameAssembler : public QObject
{
    Q_OBJECT
private slots:
    void answerAtEveryOffset()
    {
        const QByteArray answer = bytes(kAnswer1);
        for (int cut = 0; cut <= answer.size(); ++cut) {
            FrameAssembler a;
            a.expect(bytes(kRead1));
            const auto first = a.feed(answer.left(cut));
            if (cut < answer.size())
                QCOMPARE(first, FrameAssembler::Result::Incomplete);
            const auto second = cut < answer.size() ? a.feed(answer.mid(cut)) : first;
            QCOMPARE(second, FrameAssembler::Result::Complete);
            QCOMPARE(a.frame(), answer);
        }
    }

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
        QTest::newRow("bad CRC waits on") << read1 << bytes("01030200017985") << int(R::Incomplete) << QByteArray()
                                          << int(D::BadCrc);
        QTest::newRow("other slave, then ours")
            << read1 << bytes("0203020001" "3d84") + good << int(R::Complete) << good << int(D::WrongSlave);
        QTest::newRow("garbage before the answer")
            << read1 << bytes("FF00") + good << int(R::Complete) << good << int(D::BadCrc);
        QTest::newRow("wrong byte count") << read1 << HexTextToByteArray(BuildFrame("01 03 03 00 01"), nullptr)
                                          << int(R::Incomplete) << QByteArray() << int(D::WrongCount);
        QTest::newRow("exception reply") << read1 << bytes("018302" "c0f1") << int(R::Exception)
                                         << bytes("018302" "c0f1") << int(D::None);
        const QByteArray write = bytes("010600500001481B");
        QTest::newRow("write echo") << write << write << int(R::Complete) << write << int(D::None);
        QTest::newRow("write echo of another register")
            << write << HexTextToByteArray(BuildFrame("01 06 00 51 00 01"), nullptr) << int(R::Incomplete)
            << QByteArray() << int(D::WrongCount);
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
        QCOMPARE(a.feed(bytes(kAnswer1) + bytes(kAnswer1)), FrameAssembler::Result::Complete);
        QCOMPARE(a.buffered(), bytes(kAnswer1));
    }

    void expectingForgetsStaleBytes()
    {
        FrameAssembler a;
        a.expect(bytes(kRead1));
        a.feed(bytes("0103"));
        a.expect(bytes(kRead1));
        QVERIFY(a.buffered().isEmpty());
        QCOMPARE(a.feed(bytes(kAnswer1)), FrameAssembler::Result::Complete);
    }

    void lengthFollowsTheRequest()
    {
        // 24 registers: 5 + 48 bytes.
        FrameAssembler a;
        a.expect(HexTextToByteArray(BuildFrame("01 03 00 02 00 18"), nullptr));
        QByteArray body = bytes("010330") + QByteArray(48, '\x11');
        const quint16 crc = crc16Modbus(body);
        const QByteArray answer = body + char(crc & 0xFF) + char(crc >> 8);
        QCOMPARE(answer.size(), 53);
        QCOMPARE(a.feed(answer.left(52)), FrameAssembler::Result::Incomplete);
        QCOMPARE(a.feed(answer.right(1)), FrameAssembler::Result::Complete);
    }

    void nonModbusRequestIsNotChecked()
    {
        FrameAssembler a;
        a.expect(bytes("EEDDCC"));
        QVERIFY(!a.isModbus());
        a.expect(QByteArray("01 03 00 48 00 01 04 1c"));
        QVERIFY(!a.isModbus());
    }
};

QTEST_MAIN(TestFrameAssembler)
#include "tst_frameassembler.moc"
