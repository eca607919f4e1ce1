// The frame text codec and the CRC, against values worked out independently.
#include "codec.h"

#include <QtTest>

// Each _data slot only fills a table. QtTest then runs the slot of the same name without the
// suffix once per row, and QFETCH reads that row's columns by name.
class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    void crcCheckValue()
    {
        // CRC-16/MODBUS check value over "123456789" is 0x4B37, sent as 37 4B.
        QCOMPARE(crc16Modbus(QByteArrayLiteral("123456789")), quint16(0x4B37));
    }

    // The expected frame is the body's bytes written back with single spaces, followed by the two
    // CRC bytes in lower-case hex. An empty string stands for a refused body, never for a partial
    // frame.
    void buildFrame_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("frame");
        QTest::newRow("read 0x0048") << "01 03 00 48 00 01" << "01 03 00 48 00 01 04 1c";
        // The CRC bytes here are e4 then 00, and the zero byte still takes two digits.
        QTest::newRow("live read, low CRC byte padded") << "01 03 00 02 00 18" << "01 03 00 02 00 18 e4 00";
        QTest::newRow("write 0x0050") << "01 06 00 50 00 01" << "01 06 00 50 00 01 48 1b";
        QTest::newRow("surrounding blanks trimmed") << " 01 03 00 48 00 01 " << "01 03 00 48 00 01 04 1c";
        QTest::newRow("lower-case items read alike") << "01 03 00 5e 00 04" << "01 03 00 5e 00 04 25 db";
        // White space inside the body: the CRC must still cover the bytes that
        // are sent, and the text comes back with single spaces.
        QTest::newRow("doubled space") << "01 03  00 48 00 01" << "01 03 00 48 00 01 04 1c";
        QTest::newRow("tab") << "01 03 00 02\t00 18" << "01 03 00 02 00 18 e4 00";
        QTest::newRow("line break") << "01 06 00 50\n00 01" << "01 06 00 50 00 01 48 1b";
        QTest::newRow("tab, line break and runs") << "\t01  06\r\n00 50 00   01\n" << "01 06 00 50 00 01 48 1b";
        // A body the converter refuses has no frame.
        QTest::newRow("not hex") << "01 3G" << "";
        QTest::newRow("signed item") << "01 03 +1 48 00 01" << "";
        QTest::newRow("0x item") << "01 03 0x1F" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << " \t " << "";
    }
    void buildFrame()
    {
        QFETCH(QString, body);
        QFETCH(QString, frame);
        QCOMPARE(BuildFrame(body), frame);
    }

    // HexStrToByteArray gives one item's value from 0 to 255, or -1 for anything refused. Its
    // second argument is what an empty item gives back.
    void hexItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("value");
        QTest::newRow("48") << "48" << 0x48;
        QTest::newRow("5E") << "5E" << 0x5E;
        QTest::newRow("ff") << "ff" << 0xFF;
        QTest::newRow("single digit") << "7" << 7;
        QTest::newRow("00") << "00" << 0;
        // 0x33 is the argument hexItems passes in, not a parsed value.
        QTest::newRow("empty keeps last") << "" << 0x33;
        // Everything else is refused; a long run must not overflow.
        QTest::newRow("long run of digits") << "123456789" << -1;
        // 100 hex is 256, one past the largest byte, even though every character is a hex digit.
        QTest::newRow("three digits") << "100" << -1;
        QTest::newRow("plus sign") << "+1" << -1;
        QTest::newRow("minus sign") << "-1" << -1;
        QTest::newRow("0x prefix") << "0x1F" << -1;
        QTest::newRow("blank inside") << "1 " << -1;
        QTest::newRow("not a digit") << "3G" << -1;
        QTest::newRow("single non-digit") << "g" << -1;
        QTest::newRow("non-Latin digit") << QString::fromUtf8("\xd9\xa1") << -1; // Arabic-Indic one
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

    // The text is split on any run of white space. One bad item, or no item at all, refuses the
    // whole text, giving an empty array and ok false.
    void textToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("frame") << "01 03 00 48 00 01 04 1c" << QByteArray::fromHex("010300480001041C") << true;
        QTest::newRow("single digits") << "1 3" << QByteArray::fromHex("0103") << true;
        QTest::newRow("runs of blanks") << "  01   03 " << QByteArray::fromHex("0103") << true;
        QTest::newRow("tabs and line breaks") << "01\t03\r\n00 48" << QByteArray::fromHex("01030048") << true;
        QTest::newRow("not hex") << "01 3G" << QByteArray() << false;
        QTest::newRow("over 255") << "01 100" << QByteArray() << false;
        QTest::newRow("plus sign") << "01 +1" << QByteArray() << false;
        QTest::newRow("plus sign with hex digit") << "+a 03" << QByteArray() << false;
        QTest::newRow("0x prefix") << "01 0x1F" << QByteArray() << false;
        QTest::newRow("long run of digits") << "123456789" << QByteArray() << false;
        QTest::newRow("empty") << "" << QByteArray() << false;
        QTest::newRow("blanks only") << " \t\n" << QByteArray() << false;
    }
    void textToBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        // The flag starts opposite to the expected value, so the check passes only if the function
        // really writes it.
        bool gotOk = !ok;
        QCOMPARE(HexTextToByteArray(text, &gotOk), bytes);
        QCOMPARE(gotOk, ok);
    }

    // Hex mode follows the rules above. Text mode sends the characters as they are and refuses
    // only an empty text.
    void prepareSendData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("hex frame") << "01 03 00 48 00 01 04 1c" << true << QByteArray::fromHex("010300480001041C")
                                   << true;
        QTest::newRow("hex refused") << "01 3G" << true << QByteArray() << false;
        QTest::newRow("hex empty") << "" << true << QByteArray() << false;
        // Text mode writes the frame text's own 23 characters.
        QTest::newRow("text") << "01 03 00 48 00 01 04 1c" << false << QByteArray("01 03 00 48 00 01 04 1c") << true;
        QTest::newRow("text that is not hex") << "01 3G" << false << QByteArray("01 3G") << true;
        QTest::newRow("text empty") << "" << false << QByteArray() << false;
    }
    void prepareSendData()
    {
        QFETCH(QString, text);
        QFETCH(bool, hex);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        bool gotOk = !ok;
        QCOMPARE(PrepareSendData(text, hex, &gotOk), bytes);
        QCOMPARE(gotOk, ok);
    }

    // Bytes become upper-case pairs joined by single spaces, so byte i starts at character 3 * i:
    // byte 4 starts at 12, and 6 bytes take 17 characters.
    void responseText()
    {
        const QString text = toResponseText(QByteArray::fromHex("010302000AAB"));
        QCOMPARE(text, QString("01 03 02 00 0A AB"));
        QCOMPARE(text.size(), 3 * 6 - 1);
        QCOMPARE(responseByte(text, 4), QString("0A"));
        QCOMPARE(text.mid(12, 2), QString("0A"));
    }

    // An index past the last byte, or below zero, gives an empty string.
    void shortAnswersReadEmpty()
    {
        const QString text = QStringLiteral("01 03 02");
        QCOMPARE(responseByte(text, 2), QString("02"));
        QVERIFY(responseByte(text, 3).isEmpty());
        QVERIFY(responseByte(text, 400).isEmpty());
        QVERIFY(responseByte(text, -1).isEmpty());
        QVERIFY(responseChar(text, 13).isEmpty());
        bool ok = true;
        // A word needs bytes 3 and 4, and this answer has only three bytes, so it gives 0 with ok
        // false. In the next call, 04 then D2 read high byte first give 0x04D2.
        QCOMPARE(int(responseWord(text, 3, &ok)), 0);
        QVERIFY(!ok);
        QCOMPARE(int(responseWord("01 03 02 04 D2", 3, &ok)), 0x04D2);
        QVERIFY(ok);
    }

    // Each value is split into its high and low byte, each written as two lower-case digits:
    // 0x270F gives 27 0f.
    void registerTextIsLowerCaseAndPadded()
    {
        QCOMPARE(registerText(0x0004), QString("00 04"));
        QCOMPARE(registerText(0x270F), QString("27 0f"));
        QCOMPARE(registerText(0xFF38), QString("ff 38"));
    }
};

QTEST_MAIN(TestCodec)
#include "tst_codec.moc"
