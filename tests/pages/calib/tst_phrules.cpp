// The pH calibration rules: what the probe's answers mean, what a point's and
// the temperature's write send or refuse, and when the probe holds a point.
// Expected frames carry CRCs worked out apart from this code.
#include "codec.h"
#include "phrules.h"

#include <QtTest>

// Registers PhPoint with Qt's meta-type system so the data tables below can hold it in a column
// and QFETCH can read it back.
Q_DECLARE_METATYPE(PhPoint)

namespace {

// The response text of an answer with the given body, as the hub stores it.
QString answer(const QString &body)
{
    bool ok = false;
    // The built frame is turned into bytes and back into response text, so each decoder gets the
    // same text form the hub keeps rather than the hand-written body.
    return toResponseText(HexTextToByteArray(BuildFrame(body), &ok));
}

// A function 03 answer of the given data bytes from slave 01.
QString readAnswer(const QString &data)
{
    // The byte count is the number of space-separated data bytes, written as two hex digits. Nine
    // registers of 18 bytes give "12", so callers pass only the register data.
    const int count = data.split(' ', Qt::SkipEmptyParts).size();
    return answer(QStringLiteral("01 03 %1 ").arg(count, 2, 16, QChar('0')) + data);
}

} // namespace

class TestPhRules : public QObject
{
    Q_OBJECT
private slots:
    void liveMv_data();
    void liveMv();
    void temperatureAnswer_data();
    void temperatureAnswer();
    void temperatureWrite_data();
    void temperatureWrite();
    void temperatureHeld_data();
    void temperatureHeld();
    void pointWrite_data();
    void pointWrite();
    void pointRefused_data();
    void pointRefused();
    void pointCheck_data();
    void pointCheck();
};

// Each raw word is read as unsigned tenths of a millivolt. Values up to 60000 stay positive, and
// anything above has 65536 taken off. So F9 13 = 63763 → -1773 → -177.3 and EA 61 = 60001 → -5535
// → -553.5, while 80 00 = 32768 keeps 3276.8. The text always shows one decimal, even for whole
// values.
void TestPhRules::liveMv_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("mv");
    QTest::addColumn<QString>("text");
    QTest::newRow("F9 13 is -177.3") << "F9 13" << -177.3 << "-177.3";
    QTest::newRow("60000 stays positive") << "EA 60" << 6000.0 << "6000.0";
    QTest::newRow("60001 is negative") << "EA 61" << -553.5 << "-553.5";
    QTest::newRow("above 32767 still positive") << "80 00" << 3276.8 << "3276.8";
    QTest::newRow("FF FF is -0.1") << "FF FF" << -0.1 << "-0.1";
    QTest::newRow("a whole 177 keeps its tenth") << "06 EA" << 177.0 << "177.0";
    QTest::newRow("1.0, not 1") << "00 0A" << 1.0 << "1.0";
    QTest::newRow("zero") << "00 00" << 0.0 << "0.0";
}

void TestPhRules::liveMv()
{
    QFETCH(QString, data);
    QFETCH(double, mv);
    QFETCH(QString, text);
    const PhMvReading r = decodePhMv(readAnswer(data));
    QVERIFY(r.ok);
    QCOMPARE(r.mv, mv);
    QCOMPARE(r.text, text);
    // An answer with its count byte but no data bytes must not decode.
    QVERIFY(!decodePhMv(QStringLiteral("01 03 02")).ok);
}

// Two data bytes with no extra byte (seven bytes with the CRC) are tenths and leave the
// temperature editable. An eighth byte gives the number of decimals: 09 C4 = 2500 with 02 shows
// 25.00, and 00 19 = 25 with 00 shows 25. Such answers are never editable. The rows with 05 and 1A
// fall back to tenths.
void TestPhRules::temperatureAnswer_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("editable");
    QTest::newRow("7 bytes: tenths") << "01 03 02 00 FA" << "25.0" << 25.0 << true;
    QTest::newRow("7 bytes: zero") << "01 03 02 00 00" << "0.0" << 0.0 << true;
    QTest::newRow("8 bytes, 2 decimals") << "01 03 02 09 C4 02" << "25.00" << 25.0 << false;
    QTest::newRow("8 bytes, 0 decimals") << "01 03 02 00 19 00" << "25" << 25.0 << false;
    QTest::newRow("8 bytes, 3 decimals") << "01 03 02 61 A8 03" << "25.000" << 25.0 << false;
    QTest::newRow("8 bytes, digit 5: tenths") << "01 03 02 00 FB 05" << "25.1" << 25.1 << false;
    QTest::newRow("8 bytes, digit A: tenths") << "01 03 02 00 FB 1A" << "25.1" << 25.1 << false;
}

void TestPhRules::temperatureAnswer()
{
    QFETCH(QString, body);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, editable);
    const PhTemperatureReading r = decodePhTemperature(answer(body));
    QVERIFY(r.ok);
    QCOMPARE(r.text, text);
    QCOMPARE(r.value, value);
    QCOMPARE(r.editable, editable);
}

// The entry is trimmed and must be 0 to 100 inclusive. It is written by function 06 to register
// 0x0035 as whole tenths, with further digits cut off: 25.37 gives 253 (00 fd) and 100 gives 1000
// (03 e8). Text that is not a plain number gets the not-a-number title instead of a range check;
// this includes empty text, a decimal comma and nan.
void TestPhRules::temperatureWrite_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("frame"); // empty: refused
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString range = "Please fill in the data of 0~100 for temperature";
    const QString notNumber = "The calibration temperature is not a number";
    const QString format = "Please fill in the data of 0~100 for temperature, with at most 1 decimal";
    QTest::newRow("25.0") << "25.0" << "01 06 00 35 00 fa 19 87" << "" << "";
    QTest::newRow("25.37 truncated") << "25.37" << "01 06 00 35 00 fd 58 45" << "" << "";
    QTest::newRow("0") << "0" << "01 06 00 35 00 00 99 c4" << "" << "";
    QTest::newRow("100") << " 100 " << "01 06 00 35 03 e8 99 7a" << "" << "";
    QTest::newRow("100.1") << "100.1" << "" << "Out of range" << range;
    QTest::newRow("-0.1") << "-0.1" << "" << "Out of range" << range;
    QTest::newRow("empty is not 0") << "" << "" << notNumber << format;
    QTest::newRow("letters") << "abc" << "" << notNumber << format;
    QTest::newRow("decimal comma") << "25,3" << "" << notNumber << format;
    QTest::newRow("nan") << "nan" << "" << notNumber << format;
}

void TestPhRules::temperatureWrite()
{
    QFETCH(QString, entry);
    QFETCH(QString, frame);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const PhTemperatureWrite w = buildPhTemperatureWrite(QStringLiteral("01"), entry);
    QCOMPARE(w.frame, frame);
    // ok() must follow whether a title was set, so a refused entry is never also a sendable write.
    QCOMPARE(w.ok(), title.isEmpty());
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
}

void TestPhRules::temperatureHeld_data()
{
    QTest::addColumn<double>("entered");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("held");
    QTest::newRow("25.0 reads 25") << 25.0 << "00 FA" << true;
    QTest::newRow("25.3 reads 25.3") << 25.3 << "00 FD" << true;
    QTest::newRow("25.37 reads 25.3") << 25.37 << "00 FD" << false;
    QTest::newRow("probe kept 20.0") << 25.0 << "00 C8" << false;
    QTest::newRow("100") << 100.0 << "03 E8" << true;
}

void TestPhRules::temperatureHeld()
{
    QFETCH(double, entered);
    QFETCH(QString, data);
    QFETCH(bool, held);
    QCOMPARE(phTemperatureHeld(entered, readAnswer(data)), held);
}

// Each point has entries 0 and 1: registers 0x2C/0x2D for alkaline, 0x2E/0x2F for neutral and
// 0x30/0x31 for acid. The mV entry is cut to whole tenths and sent as a 16-bit two's-complement
// word, so -177.35 → -1773 → f9 13. The choice goes to 0x33 for alkaline and neutral and to 0x34
// for acid. Index 0 sends flag 1 and index 1 sends flag 0.
void TestPhRules::pointWrite_data()
{
    QTest::addColumn<PhPoint>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("otherChoice");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("mvFrame");
    QTest::addColumn<QString>("choiceFrame");
    const auto A = PhPoint::Alkaline, N = PhPoint::Neutral, S = PhPoint::Acid;
    QTest::newRow("-177.35 truncated to f9 13") << A << 0 << "-177.35" << 1 << -1773
                                               << "01 06 00 2C f9 13 4b 9e" << "01 06 00 33 01 01 b9 95";
    QTest::newRow("-177.3 exactly") << A << 0 << "-177.3" << 1 << -1773 << "01 06 00 2C f9 13 4b 9e"
                                    << "01 06 00 33 01 01 b9 95";
    QTest::newRow("alkaline -127 bound") << A << 0 << "-127" << 1 << -1270 << "01 06 00 2C fb 0a 8b 34"
                                         << "01 06 00 33 01 01 b9 95";
    QTest::newRow("alkaline -227 bound") << A << 0 << "-227" << 1 << -2270 << "01 06 00 2C f7 22 8e 2a"
                                         << "01 06 00 33 01 01 b9 95";
    // Index 1 sends flag 0, and with otherChoice 0 the shared word at 0x33 becomes 00 00.
    QTest::newRow("9.18 into 0x002D") << A << 1 << "-129" << 0 << -1290 << "01 06 00 2D fa f6 db 25"
                                      << "01 06 00 33 00 00 79 c5";
    // The alkaline frame keeps the neutral choice in the high byte.
    QTest::newRow("alkaline keeps neutral 6.86") << A << 0 << "-127" << 0 << -1270 << "01 06 00 2C fb 0a 8b 34"
                                                 << "01 06 00 33 00 01 b8 05";
    // Neutral puts its own flag in the high byte of 0x33 and otherChoice in the low byte, the
    // mirror of alkaline. So flag 1 with otherChoice 0 sends 01 00.
    QTest::newRow("neutral 7.00 after 10.00") << N << 0 << "0" << 1 << 0 << "01 06 00 2E 00 00 e9 c3"
                                              << "01 06 00 33 01 01 b9 95";
    QTest::newRow("neutral 7.00 after 9.18") << N << 0 << "0" << 0 << 0 << "01 06 00 2E 00 00 e9 c3"
                                             << "01 06 00 33 01 00 78 55";
    QTest::newRow("neutral 6.86 after 10.00") << N << 1 << "8" << 1 << 80 << "01 06 00 2F 00 50 b8 3f"
                                              << "01 06 00 33 00 01 b8 05";
    QTest::newRow("neutral negative") << N << 0 << "-2" << 1 << -20 << "01 06 00 2E ff ec a9 be"
                                      << "01 06 00 33 01 01 b9 95";
    // Acid's register 0x34 carries only its own flag, so otherChoice has no effect: 0 here and 1
    // below still give 00 01 and 00 00.
    QTest::newRow("acid 4.01") << S << 0 << "177" << 0 << 1770 << "01 06 00 30 06 ea 0b ea"
                               << "01 06 00 34 00 01 09 c4";
    QTest::newRow("acid 4.00 at 127") << S << 1 << "127" << 1 << 1270 << "01 06 00 31 04 f6 5a 83"
                                      << "01 06 00 34 00 00 c8 04";
}

void TestPhRules::pointWrite()
{
    QFETCH(PhPoint, point);
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(int, otherChoice);
    QFETCH(int, value);
    QFETCH(QString, mvFrame);
    QFETCH(QString, choiceFrame);
    const PhPointWrite w = buildPhPointWrite(QStringLiteral("01"), point, index, entry, otherChoice);
    QVERIFY2(w.ok(), qPrintable(w.text));
    QCOMPARE(w.value, value);
    QCOMPARE(w.flag, index == 0 ? 1 : 0);
    QCOMPARE(w.mvFrame, mvFrame);
    QCOMPARE(w.choiceFrame, choiceFrame);
}

// Ranges are inclusive and depend on point and index. Alkaline is -227..-127 for 10.00 and
// -179..-79 for 9.18. Neutral is -50..50 for 7.00 and -42..58 for 6.86. Acid is 127..227 for both
// 4.01 and 4.00. bufferPh still reports the chosen index's buffer when the write is refused.
void TestPhRules::pointRefused_data()
{
    QTest::addColumn<PhPoint>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("bufferPh");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromElectrode");
    const auto A = PhPoint::Alkaline, N = PhPoint::Neutral, S = PhPoint::Acid;
    // A reading from the electrode out of range asks about the buffer; a
    // typed value keeps the range message.
    QTest::newRow("electrode in 4.01 for 10.00")
        << A << 0 << "174.8" << 10.0 << "Out of range"
        << QString::fromUtf8("The electrode reads 174.8 mV, outside pH 10.00's range (\u2212227 to \u2212127 mV). "
                             "Is the probe in the pH 10.00 buffer?")
        << true;
    // The electrode message writes negative numbers with U+2212 minus, not an ASCII hyphen, in
    // both the reading and the range.
    QTest::newRow("electrode in 10.00 for 4.00")
        << S << 1 << "-173.6" << 4.0 << "Out of range"
        << QString::fromUtf8("The electrode reads \u2212173.6 mV, outside pH 4.00's range (127 to 227 mV). "
                             "Is the probe in the pH 4.00 buffer?")
        << true;
    QTest::newRow("-126.9 above 10.00") << A << 0 << "-126.9" << 10.0 << "Out of range"
                                        << "Please fill in the data from -227 to -127" << false;
    QTest::newRow("-227.1 below 10.00") << A << 0 << "-227.1" << 10.0 << "Out of range"
                                        << "Please fill in the data from -227 to -127" << false;
    QTest::newRow("-78 above 9.18") << A << 1 << "-78" << 9.18 << "Out of range"
                                    << "Please fill in the data of -179~-79" << false;
    QTest::newRow("51 above 7.00") << N << 0 << "51" << 7.0 << "Out of range" << "Please fill in the data of -50~50" << false;
    QTest::newRow("-43 below 6.86") << N << 1 << "-43" << 6.86 << "Out of range"
                                    << "Please fill in the data of -42~58" << false;
    QTest::newRow("227.1 above 4.01") << S << 0 << "227.1" << 4.01 << "Out of range"
                                      << "Please fill in the data from 127 to 227!" << false;
    QTest::newRow("126 below 4.00") << S << 1 << "126" << 4.0 << "Out of range"
                                    << "Please fill in the data from 127 to 227!" << false;
    // Empty would be 0 mV, inside the neutral range.
    QTest::newRow("empty neutral") << N << 0 << "" << 7.0 << "The mV value of calibration point 2 is not a number"
                                   << "Please fill in the mV value from -50 to 50 with at most 1 decimal!" << false;
    // The not-a-number title numbers alkaline as point 1 and neutral as point 2, whatever the
    // index.
    QTest::newRow("letters alkaline") << A << 1 << "x" << 9.18
                                      << "The mV value of calibration point 1 is not a number"
                                      << "Please fill in the mV value from -179 to -79 with at most 1 decimal!" << false;
}

void TestPhRules::pointRefused()
{
    QFETCH(PhPoint, point);
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(double, bufferPh);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, fromElectrode);
    // A refusal must send nothing, so both frames are checked to be empty.
    const PhPointWrite w = buildPhPointWrite(QStringLiteral("01"), point, index, entry, 1, fromElectrode);
    QVERIFY(!w.ok());
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    QCOMPARE(w.bufferPh, bufferPh);
    QVERIFY(w.mvFrame.isEmpty() && w.choiceFrame.isEmpty());
}

// The answer runs from the point's first register through 0x0034: nine registers (18 bytes) for
// alkaline, seven for neutral and five for acid. success needs both the probe's value and its
// choice to match what was written. The value is compared modulo 65536, since the read word is
// unsigned.
void TestPhRules::pointCheck_data()
{
    QTest::addColumn<PhPoint>("point");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("flag");
    QTest::addColumn<double>("mv");
    QTest::addColumn<bool>("success");
    const auto A = PhPoint::Alkaline, N = PhPoint::Neutral, S = PhPoint::Acid;
    // Alkaline: 0x002C .. 0x0034; the choice is the low byte of 0x0033.
    const QString alk10 = "F9 13 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01";
    const QString alk918 = "F9 13 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 00 00 01";
    // 0xF913 = 63763, and 63763 - (-1773) = 65536, so the unsigned read-back counts as the signed
    // -1773 that was written.
    QTest::newRow("U - written = 65536") << A << alk10 << -1773 << 1 << -177.3 << true;
    QTest::newRow("alkaline value differs") << A << alk10 << -1772 << 1 << -177.3 << false;
    // mv comes from the register the probe's choice byte selects, not from flag. With choice 00
    // that is 0x2D: FA F6 = 64246 → -1290 → -129.0.
    QTest::newRow("9.18 held: 0x002D") << A << alk918 << -1290 << 0 << -129.0 << true;
    // mv still shows the 0x2D value the probe holds, while success fails because written and flag
    // name the other entry.
    QTest::newRow("probe holds the other choice") << A << alk918 << -1773 << 1 << -129.0 << false;
    // Neutral: 0x002E .. 0x0034; the choice is the high byte of 0x0033.
    QTest::newRow("neutral 7.00") << N << "00 00 00 50 06 EA 04 F6 00 00 01 01 00 01" << 0 << 1 << 0.0 << true;
    QTest::newRow("neutral 6.86") << N << "00 00 00 50 06 EA 04 F6 00 00 00 01 00 01" << 80 << 0 << 8.0 << true;
    QTest::newRow("neutral negative") << N << "FF EC 00 50 06 EA 04 F6 00 00 01 01 00 01" << -20 << 1 << -2.0 << true;
    // Acid: 0x0030 .. 0x0034; the choice is the low byte of 0x0034.
    QTest::newRow("acid 4.01") << S << "06 EA 04 F6 00 00 01 01 00 01" << 1770 << 1 << 177.0 << true;
    QTest::newRow("acid 4.00") << S << "06 EA 04 F6 00 00 01 01 00 00" << 1270 << 0 << 127.0 << true;
    // Acid's mV skips the signed step, so F9 13 shows 6376.3. success still holds because the
    // value matches modulo 65536.
    QTest::newRow("acid without the sign step") << S << "F9 13 04 F6 00 00 01 01 00 01" << -1773 << 1 << 6376.3
                                               << true;
    QTest::newRow("acid flag differs") << S << "06 EA 04 F6 00 00 01 01 00 01" << 1770 << 0 << 177.0 << false;
}

void TestPhRules::pointCheck()
{
    QFETCH(PhPoint, point);
    QFETCH(QString, data);
    QFETCH(int, written);
    QFETCH(int, flag);
    QFETCH(double, mv);
    QFETCH(bool, success);
    const PhPointCheck c = checkPhPoint(point, readAnswer(data), written, flag);
    QVERIFY(c.ok);
    QCOMPARE(c.mv, mv);
    QCOMPARE(c.success, success);
    // An answer without the point's choice byte decides nothing.
    const PhPointCheck shortAnswer = checkPhPoint(point, readAnswer("F9 13"), written, flag);
    QVERIFY(!shortAnswer.ok);
    QVERIFY(!shortAnswer.success);
}

QTEST_MAIN(TestPhRules)
#include "tst_phrules.moc"
