// The turbidity parameters' rules without a widget: what an answer shows,
// which frame "Save" sends or why it refuses, and when the probe holds it.
// Frames and their CRC items were worked out apart from this code.
#include "turbidityrules.h"

#include <QtTest>

// The refused-field enum is a column type, so it must be known to Qt's meta-type system before
// QFETCH can use it.
Q_DECLARE_METATYPE(TurbidityWrite::Field)

namespace {
// The answer to the read of 0x0049..0x004F around the 14 data bytes (its CRC
// is not looked at by the decoder).
QString paramsAnswer(const QString &data)
{
    // The byte count 0x0E is 14, matching the seven registers 0x0049 to 0x004F.
    return QStringLiteral("01 03 0E ") + data + QStringLiteral(" 00 00");
}
} // namespace

class TestTurbidityRules : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void unitNames();
    void writeFrame_data();
    void writeFrame();
    void refusedEntries_data();
    void refusedEntries();
    void noFrameWithoutAddress();
    void readBack_data();
    void readBack();
    void wiperStatus_data();
    void wiperStatus();
    void resetAnswer_data();
    void resetAnswer();
};

void TestTurbidityRules::decode_data()
{
    // unitIndex is -1 when no unit is chosen, and an answer that is too short leaves all three
    // texts empty.
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("wiper");
    QTest::addColumn<QString>("offset");
    //                                   unit  scrape interval wiper spare magnitude sign
    QTest::newRow("first unit, offset -2.5")
        << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 09 C4 00 02") << true << 0 << "30" << "Cleaning completed"
        << "-2.500";
    // A zero magnitude is shown as 0.000 even when the sign register holds 2.
    QTest::newRow("a zero offset has no sign")
        << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 00 00 00 02") << true << 0 << "30" << "Cleaning completed"
        << "0.000";
    // Unit register 2 maps to index 1; 0x05A0 is 1440 and 0x2710 is 10000, shown as 10.000.
    QTest::newRow("second unit, upper bounds")
        << paramsAnswer("00 02 00 00 05 A0 00 00 00 00 27 10 00 01") << true << 1 << "1440" << "Cleaning completed"
        << "10.000";
    // A low wiper byte of FF means cleaning; a magnitude of 1 is shown as 0.001.
    QTest::newRow("cleaning") << paramsAnswer("00 01 00 00 00 0F 00 FF 00 00 00 01 00 01") << true << 0 << "15"
                              << "Cleaning" << "0.001";
    QTest::newRow("wiper fault FE") << paramsAnswer("00 01 00 00 00 0F 00 FE 00 00 00 00 00 01") << true << 0
                                    << "15" << "Wiper trouble" << "0.000";
    // Only the low byte of the wiper register counts, so FF 00 reads as cleaning completed.
    QTest::newRow("wiper state is its low byte") << paramsAnswer("00 01 00 00 00 0F FF 00 00 00 00 00 00 01")
                                                 << true << 0 << "15" << "Cleaning completed" << "0.000";
    // A unit register of 3 matches neither unit, so no unit is chosen.
    QTest::newRow("unknown unit leaves the choice") << paramsAnswer("00 03 00 00 00 0F 00 00 00 00 00 00 00 01")
                                                    << true << -1 << "15" << "Cleaning completed" << "0.000";
    // Nine bytes hold fewer than the 14 data bytes, so nothing is decoded.
    QTest::newRow("short answer shows nothing") << "01 03 0E 00 01 00 00 00 1E" << false << -1 << "" << "" << "";
}

void TestTurbidityRules::decode()
{
    QFETCH(QString, response);
    QFETCH(bool, complete);
    QFETCH(int, unitIndex);
    QFETCH(QString, interval);
    QFETCH(QString, wiper);
    QFETCH(QString, offset);
    const TurbidityReading r = decodeTurbidityParams(response);
    QCOMPARE(r.complete, complete);
    QCOMPARE(r.unitIndex, unitIndex);
    QCOMPARE(r.intervalText, interval);
    QCOMPARE(r.wiperText, wiper);
    QCOMPARE(r.offsetText, offset);
}

void TestTurbidityRules::unitNames()
{
    // The two unit names depend on the mode; mode 0 gives the same pair as mode 2, and an unknown
    // mode gives no names at all.
    QCOMPARE(turbidityUnitNames(1), (QStringList{"NTU", "FNU"}));
    QCOMPARE(turbidityUnitNames(2), (QStringList{"mg/L", "g/L"}));
    QCOMPARE(turbidityUnitNames(0), (QStringList{"mg/L", "g/L"})); // mode not asked yet
    QCOMPARE(turbidityUnitNames(kUnknownTurbidityMode), QStringList()); // neither set fits
    // The index is the name's place in the pair for that mode, or -1 when the name does not belong
    // to that mode's pair.
    QCOMPARE(turbidityUnitIndex("g/L", 2), 1);
    QCOMPARE(turbidityUnitIndex("FNU", 1), 1);
    QCOMPARE(turbidityUnitIndex("NTU", 2), -1);
}

void TestTurbidityRules::writeFrame_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("frame");
    // Each frame writes seven registers from 0x0049: unit index 0 goes out as 1 and index 1 as 2,
    // the interval 30 as 0x001E, and the scrape, wiper and spare registers as 0.
    const QString negative = "01 10 00 49 00 07 0e 00 01 00 00 00 1e 00 00 00 00 09 c4 00 02 83 a4";
    const QString zero = "01 10 00 49 00 07 0e 00 02 00 00 00 0f 00 00 00 00 00 00 00 01 44 57";
    const QString upper = "01 10 00 49 00 07 0e 00 01 00 00 05 a0 00 00 00 00 27 10 00 01 e3 02";
    QTest::newRow("offset -2.5: 2500, sign 2") << "01" << 0 << "30" << "-2.5" << negative;
    QTest::newRow("offset 0: sign 1, interval 15") << "01" << 1 << "15" << "0" << zero;
    // "-0" gives the same frame as "0", so a zero offset always goes out with sign 1.
    QTest::newRow("-0 is a positive zero") << "01" << 1 << "15" << "-0" << zero;
    QTest::newRow("interval 1440, offset 10") << "01" << 0 << "1440" << "10" << upper;
    // Blanks and trailing zeros are accepted, so " 1440.0 " gives 1440 and "10.000" gives 10000,
    // the same bytes as the row above.
    QTest::newRow("written as typed with zeros") << "01" << 0 << " 1440.0 " << "10.000" << upper;
    // The address text becomes the first byte, so the CRC differs from a frame sent to address 01.
    QTest::newRow("offset -10, address 0a")
        << "0a" << 1 << "1440" << "-10.000" << "0a 10 00 49 00 07 0e 00 02 00 00 05 a0 00 00 00 00 27 10 00 02 1c bb";
}

void TestTurbidityRules::writeFrame()
{
    QFETCH(QString, address);
    QFETCH(int, unitIndex);
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(QString, frame);
    const TurbidityWrite w = buildTurbidityWriteFrame(address, {unitIndex, interval, offset});
    QVERIFY(w.ok());
    // The frame is lowered before the comparison, so upper- or lower-case hex from the builder
    // both pass.
    QCOMPARE(w.frame.toLower(), frame);
}

void TestTurbidityRules::refusedEntries_data()
{
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<TurbidityWrite::Field>("field");
    QTest::addColumn<QString>("fieldText"); // "": left as typed
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    using F = TurbidityWrite::Field;
    const QString intervalTitle = "The cleaning interval exceeds the range";
    const QString intervalRange = "Please fill the data from 15 to 1440";
    const QString intervalWhole = "Please fill in a whole number from 15 to 1440!";
    const QString offsetTitle = "Migration exceeds the range";
    const QString offsetRange = "Please fill the data from -10.000 to 10.000";
    const QString offsetDecimals = "Please fill in the value from -10.000 to 10.000 with at most 3 decimals!";
    QTest::newRow("interval 14") << 0 << "14" << "0" << F::Interval << "15" << intervalTitle << intervalRange;
    QTest::newRow("interval 1441") << 0 << "1441" << "0" << F::Interval << "1440" << intervalTitle << intervalRange;
    QTest::newRow("interval 30.5 is not whole") << 0 << "30.5" << "0" << F::Interval << "" << intervalTitle
                                                << intervalWhole;
    QTest::newRow("interval abc") << 0 << "abc" << "0" << F::Interval << "" << intervalTitle << intervalWhole;
    QTest::newRow("interval empty") << 0 << "" << "0" << F::Interval << "" << intervalTitle << intervalWhole;
    // The interval is checked before the offset, so when both are bad only the interval is
    // reported, set to its bound 15.
    QTest::newRow("interval first") << 0 << "5" << "abc" << F::Interval << "15" << intervalTitle << intervalRange;
    QTest::newRow("offset -10.001") << 0 << "30" << "-10.001" << F::Offset << "-10.000" << offsetTitle
                                    << offsetRange;
    QTest::newRow("offset 10.5") << 0 << "30" << "10.5" << F::Offset << "10.000" << offsetTitle << offsetRange;
    // A decimal comma is not accepted, so "0,5" gets the format message and not the range message.
    QTest::newRow("offset 0,5 with a decimal comma") << 0 << "30" << "0,5" << F::Offset << "" << offsetTitle
                                                     << offsetDecimals;
    QTest::newRow("offset abc") << 0 << "30" << "abc" << F::Offset << "" << offsetTitle << offsetDecimals;
    // 1.0005 lies within range but has four decimals, one more than the three allowed.
    QTest::newRow("offset 1.0005 has 4 decimals") << 0 << "30" << "1.0005" << F::Offset << "" << offsetTitle
                                                  << offsetDecimals;
    // With no unit chosen, index -1, Save is refused whatever the other entries hold.
    QTest::newRow("no unit chosen") << -1 << "30" << "0" << F::Unit << ""
                                    << "The main unit of measurement is not chosen"
                                    << "Please choose the main unit of measurement!";
}

void TestTurbidityRules::refusedEntries()
{
    QFETCH(int, unitIndex);
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(TurbidityWrite::Field, field);
    QFETCH(QString, fieldText);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const TurbidityWrite w = buildTurbidityWriteFrame("01", {unitIndex, interval, offset});
    QCOMPARE(w.refused, field);
    QCOMPARE(w.fieldText, fieldText);
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    // Every refusal leaves the frame empty, so no caller can send a partly built frame.
    QVERIFY(w.frame.isEmpty());
}

void TestTurbidityRules::noFrameWithoutAddress()
{
    // Each of these address texts leaves the frame empty even though the entries themselves are
    // valid.
    for (const char *address : {"", "00", "1", "f8"})
        QVERIFY2(buildTurbidityWriteFrame(address, {0, "30", "0"}).frame.isEmpty(), address);
}

void TestTurbidityRules::readBack_data()
{
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("held");
    //                                                     unit  scrape interval wiper spare magnitude sign
    QTest::newRow("held; wiper and spare do not count")
        << 0 << "30" << "-2.5" << paramsAnswer("00 01 00 01 00 1E 00 FF 00 07 09 C4 00 02") << true;
    // "2.50" and "-2.5" both scale to 2500 (0x09C4); the write and the answer are compared by
    // register value, not by text.
    QTest::newRow("2.50 held as 2500") << 1 << "15" << "2.50" << paramsAnswer("00 02 00 00 00 0F 00 00 00 00 09 C4 00 01")
                                       << true;
    QTest::newRow("unit differs") << 0 << "30" << "-2.5" << paramsAnswer("00 02 00 00 00 1E 00 00 00 00 09 C4 00 02")
                                  << false;
    // The unit register is compared as a whole 16-bit value, so 0x0101 does not match the 1 that
    // was written.
    QTest::newRow("unit register 0x0101 is not 1")
        << 0 << "30" << "-2.5" << paramsAnswer("01 01 00 00 00 1E 00 00 00 00 09 C4 00 02") << false;
    QTest::newRow("old interval kept") << 0 << "30" << "-2.5"
                                       << paramsAnswer("00 01 00 00 00 3C 00 00 00 00 09 C4 00 02") << false;
    QTest::newRow("magnitude differs") << 0 << "30" << "-2.5"
                                       << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 09 C5 00 02") << false;
    QTest::newRow("sign differs") << 0 << "30" << "-2.5" << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 09 C4 00 01")
                                  << false;
    // A zero offset counts as held even when the probe reports sign 2.
    QTest::newRow("zero with either sign") << 0 << "30" << "0"
                                           << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 00 00 00 02") << true;
    QTest::newRow("short answer") << 0 << "30" << "0" << "01 03 0E 00 01 00 00 00 1E" << false;
}

void TestTurbidityRules::readBack()
{
    QFETCH(int, unitIndex);
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(QString, response);
    QFETCH(bool, held);
    const TurbidityWrite w = buildTurbidityWriteFrame("01", {unitIndex, interval, offset});
    QVERIFY(w.ok());
    // The registers built for the write are compared with those decoded from the answer, so no
    // text formatting affects the result.
    QCOMPARE(turbidityHeld(w.registers, decodeTurbidityParams(response)), held);
}

void TestTurbidityRules::wiperStatus_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("text");
    // The wiper status answer carries a single register, and only its low byte chooses the text.
    QTest::newRow("FF cleaning") << "01 03 02 00 FF 00 00" << true << "Cleaning";
    QTest::newRow("FE fault") << "01 03 02 00 FE 00 00" << true << "Wiper trouble";
    QTest::newRow("00 completed") << "01 03 02 00 00 00 00" << true << "Cleaning completed";
    QTest::newRow("high byte ignored") << "01 03 02 FF 01 00 00" << true << "Cleaning completed";
    QTest::newRow("short") << "01 03 02 00" << false << "";
}

void TestTurbidityRules::wiperStatus()
{
    QFETCH(QString, response);
    QFETCH(bool, complete);
    QFETCH(QString, text);
    const WiperReading w = decodeWiperStatus(response);
    QCOMPARE(w.complete, complete);
    QCOMPARE(w.text, text);
}

void TestTurbidityRules::resetAnswer_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("accepted");
    // Only an exact echo of the single-register write (function 06) to 0x0050 counts as accepted;
    // an exception reply, an echo for another register and an empty answer all count as refused.
    QTest::newRow("echo") << "01 06 00 50 00 01 48 1B" << true;
    QTest::newRow("refused: exception 03") << "01 86 03 02 61" << false;
    QTest::newRow("another register") << "01 06 00 4A 00 01 69 DC" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestTurbidityRules::resetAnswer()
{
    QFETCH(QString, response);
    QFETCH(bool, accepted);
    QCOMPARE(isResetAccepted(response), accepted);
}

QTEST_GUILESS_MAIN(TestTurbidityRules)
#include "tst_turbidityrules.moc"
