// The frame text codec and the CRC, against values worked out independently.
#include "codec.h"
#include "messages.h"

#include <QtTest>

class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Messages::setRecording(true);
        Messages::clearRecorded();
    }

    void crcCheckValue()
    {
        // CRC-16/MODBUS check value over "123456789" is 0x4B37, sent as 37 4B.
        QCOMPARE(crc16Modbus(QByteArrayLiteral("123456789")), quint16(0x4B37));
    }

    void buildFrame_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("frame");
        QTest::newRow("read 0x0048") << "01 03 00 48 00 01" << "01 03 00 48 00 01 04 1c";
        QTest::newRow("live read, low CRC byte padded") << "01 03 00 02 00 18" << "01 03 00 02 00 18 e4 00";
        QTest::newRow("write 0x0050") << "01 06 00 50 00 01" << "01 06 00 50 00 01 48 1b";
        QTest::newRow("surrounding blanks trimmed") << " 01 03 00 48 00 01 " << "01 03 00 48 00 01 04 1c";
        QTest::newRow("lower-case items read alike") << "01 03 00 5e 00 04" << "01 03 00 5e 00 04 25 db";
    }
    void buildFrame()
    {
        QFETCH(QString, body);
        QFETCH(QString, frame);
        QCOMPARE(BuildFrame(body), frame);
    }

    void hexItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("value");
        QTest::newRow("48") << "48" << 0x48;
        QTest::newRow("5E") << "5E" << 0x5E;
        QTest::newRow("ff") << "ff" << 0xFF;
        QTest::newRow("single digit") << "7" << 7;
        QTest::newRow("empty keeps last") << "" << 0x33;
    }
    void hexItems()
    {
        QFETCH(QString, item);
        QFETCH(int, value);
        QCOMPARE(HexStrToByteArray(item, 0x33), value);
    }

    void convertHexChar()
    {
        QCOMPARE(int(ConvertHexChar('0')), 0);
        QCOMPARE(int(ConvertHexChar('a')), 10);
        QCOMPARE(int(ConvertHexChar('F')), 15);
        QCOMPARE(int(ConvertHexChar('G')), -1);
        QCOMPARE(int(ConvertHexChar(' ')), -1);
    }

    void textToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("frame") << "01 03 00 48 00 01 04 1c" << QByteArray::fromHex("010300480001041C") << true;
        QTest::newRow("single digits") << "1 3" << QByteArray::fromHex("0103") << true;
        QTest::newRow("runs of blanks") << "  01   03 " << QByteArray::fromHex("0103") << true;
        QTest::newRow("not hex") << "01 3G" << QByteArray() << false;
        QTest::newRow("over 255") << "01 100" << QByteArray() << false;
        QTest::newRow("empty") << "" << QByteArray() << false;
    }
    void textToBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        bool gotOk = !ok;
        QCOMPARE(HexTextToByteArray(text, &gotOk), bytes);
        QCOMPARE(gotOk, ok);
    }

    void prepareSendData()
    {
        QCOMPARE(PrepareSendData("01 03 00 48 00 01 04 1c", true), QByteArray::fromHex("010300480001041C"));
        QVERIFY(Messages::recorded().isEmpty());

        // Text mode writes the frame text's own characters.
        const QByteArray ascii = PrepareSendData("01 03 00 48 00 01 04 1c", false);
        QCOMPARE(ascii.size(), 23);
        QCOMPARE(ascii, QByteArray("01 03 00 48 00 01 04 1c"));

        QVERIFY(PrepareSendData("01 3G", true).isEmpty());
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Error"));
        QCOMPARE(Messages::recorded().first().text,
                 QString("Please enter the appropriate data, separate each data with a space."));
    }

    void responseText()
    {
        const QString text = toResponseText(QByteArray::fromHex("010302000AAB"));
        QCOMPARE(text, QString("01 03 02 00 0A AB"));
        QCOMPARE(text.size(), 3 * 6 - 1);
        QCOMPARE(responseByte(text, 4), QString("0A"));
        QCOMPARE(text.mid(12, 2), QString("0A"));
    }

    void shortAnswersReadEmpty()
    {
        const QString text = QStringLiteral("01 03 02");
        QCOMPARE(responseByte(text, 2), QString("02"));
        QVERIFY(responseByte(text, 3).isEmpty());
        QVERIFY(responseByte(text, 400).isEmpty());
        QVERIFY(responseByte(text, -1).isEmpty());
        QVERIFY(responseChar(text, 13).isEmpty());
        bool ok = true;
        QCOMPARE(int(responseWord(text, 3, &ok)), 0);
        QVERIFY(!ok);
        QCOMPARE(int(responseWord("01 03 02 04 D2", 3, &ok)), 0x04D2);
        QVERIFY(ok);
    }

    void registerTextIsLowerCaseAndPadded()
    {
        QCOMPARE(registerText(0x0004), QString("00 04"));
        QCOMPARE(registerText(0x270F), QString("27 0f"));
        QCOMPARE(registerText(0xFF38), QString("ff 38"));
    }
};

QTEST_MAIN(TestCodec)
#include "tst_codec.moc"
