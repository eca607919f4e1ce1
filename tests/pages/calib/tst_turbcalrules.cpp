// The turbidity calibration's rules without a widget: the measured value with
// its decimals and unit, the unit each panel shows it in, the result codes, and the frames of the standard
// values or why they are refused. CRC items were worked out apart from this code.
#include "codec.h"
#include "turbcalrules.h"

#include <QtTest>

namespace {
// The answer to the read of 0x000E..0x0010 around its 6 data bytes (the
// decoder does not look at the CRC).
QString measuredAnswer(const QString &data)
{
    // Builds slave 01, function 03 and byte count 06 around the six data bytes, with 00 00 where
    // the CRC would stand.
    return QStringLiteral("01 03 06 ") + data + QStringLiteral(" 00 00");
}
} // namespace

// Registers the panel enum with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(TurbCalPanel)

class TestTurbCalRules : public QObject
{
    Q_OBJECT
private slots:
    void measured_data();
    void measured();
    void panelUnit_data();
    void panelUnit();
    void resultCodes_data();
    void resultCodes();
    void standardLiquid_data();
    void standardLiquid();
    void ssPoints_data();
    void ssPoints();
    void ssValue_data();
    void ssValue();
    void noFrameWithoutAddress();
};

// Each row feeds one read answer and expects completeness, the decoded text, the raw unit code and
// the unit name; the data bytes are a 32-bit value with the high word first, a decimals byte and a
// unit byte.
void TestTurbCalRules::measured_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unitCode");
    QTest::addColumn<QString>("unitText");
    //                                     value        d  unit
    QTest::newRow("d 1, NTU") << measuredAnswer("00 00 30 39 01 16") << true << "1234.5" << "16" << "NTU";
    // 0x3039 is 12345: with 1 decimal it reads 1234.5, with 0 it stays 12345, and unit 0x17 names
    // FNU where 0x16 names NTU.
    QTest::newRow("d 0, FNU") << measuredAnswer("00 00 30 39 00 17") << true << "12345" << "17" << "FNU";
    QTest::newRow("d 2, mg/L") << measuredAnswer("00 00 30 39 02 06") << true << "123.45" << "06" << "mg/L";
    QTest::newRow("d 3, g/L, small value") << measuredAnswer("00 00 00 07 03 28") << true << "0.007" << "28" << "g/L";
    // A decimals digit outside 0 to 3 falls back to two places, so 12345 shows as 123.45.
    QTest::newRow("any other d shows two decimals") << measuredAnswer("00 00 30 39 07 16") << true << "123.45"
                                                    << "16" << "NTU";
    // Only the low hex digit of the decimals byte is read: 0xF1 counts as 1.
    QTest::newRow("only the low digit counts") << measuredAnswer("00 00 30 39 F1 16") << true << "1234.5" << "16"
                                               << "NTU";
    // The value is unsigned: FF FF FF FF is 4294967295, shown with 3 decimals as 4294967.295.
    QTest::newRow("high word, full 32 bits") << measuredAnswer("FF FF FF FF 03 16") << true << "4294967.295"
                                             << "16" << "NTU";
    // 00 01 00 00 puts the high word first, giving 65536; an unrecognised unit code keeps its two
    // hex digits but gets no unit name.
    QTest::newRow("unknown unit code") << measuredAnswer("00 01 00 00 00 3A") << true << "65536" << "3A" << "";
    // Five data bytes where six are announced leave the result incomplete, with every text empty.
    QTest::newRow("short answer") << QString("01 03 06 00 00 30 39 01") << false << "" << "" << "";
}

void TestTurbCalRules::measured()
{
    QFETCH(QString, response);
    QFETCH(bool, complete);
    QFETCH(QString, text);
    QFETCH(QString, unitCode);
    QFETCH(QString, unitText);
    const TurbMeasured m = decodeTurbMeasured(response);
    QCOMPARE(m.complete, complete);
    QCOMPARE(m.text, text);
    QCOMPARE(m.unitCode, unitCode);
    QCOMPARE(m.unitText, unitText);
}

// Checks how a decoded reading is shown on a given panel: its text, the unit beside it, and
// whether that unit is the panel's own.
void TestTurbCalRules::panelUnit_data()
{
    QTest::addColumn<TurbCalPanel>("panel");
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("inPanelUnit");
    const auto ss = TurbCalPanel::SuspendedSolids;
    const auto turbidity = TurbCalPanel::Turbidity;
    //                                               value        d  unit
    QTest::newRow("g/L on its panel") << ss << measuredAnswer("00 00 00 B9 03 28") << "0.185" << "g/L" << true;
    // mg/L is the same quantity: the digits as sent, three places on.
    QTest::newRow("mg/L, 1 decimal, as g/L") << ss << measuredAnswer("00 00 07 3C 01 06") << "0.1852" << "g/L"
                                             << true;
    // mg/L with 0 decimals becomes g/L by moving the point three places: 12345 reads 12.345.
    QTest::newRow("mg/L, 0 decimals, as g/L") << ss << measuredAnswer("00 00 30 39 00 06") << "12.345" << "g/L"
                                              << true;
    // For an unrecognised decimals digit the two fallback places get three more: 12345 becomes
    // 0.12345.
    QTest::newRow("mg/L, other d: two, then three more") << ss << measuredAnswer("00 00 30 39 07 06") << "0.12345"
                                                         << "g/L" << true;
    // The conversion keeps every digit of the full 32-bit value: 4294967295 with 3 + 3 places
    // reads 4294.967295.
    QTest::newRow("mg/L, full 32 bits, 3 decimals") << ss << measuredAnswer("FF FF FF FF 03 06") << "4294.967295"
                                                    << "g/L" << true;
    // Zero keeps its places too: 1 decimal plus 3 gives 0.0000.
    QTest::newRow("mg/L zero") << ss << measuredAnswer("00 00 00 00 01 06") << "0.0000" << "g/L" << true;
    // Turbidity does not become suspended solids, nor FNU NTU: shown as they are.
    QTest::newRow("NTU on the suspended-solids panel") << ss << measuredAnswer("00 01 E2 40 03 16") << "123.456"
                                                       << "NTU" << false;
    // 0x1F40 is 8000, so with 1 decimal it reads 800.0 on either turbidity unit; only NTU counts
    // as this panel's unit.
    QTest::newRow("NTU on its panel") << turbidity << measuredAnswer("00 00 1F 40 01 16") << "800.0" << "NTU"
                                      << true;
    QTest::newRow("FNU on the turbidity panel") << turbidity << measuredAnswer("00 00 1F 40 01 17") << "800.0"
                                                << "FNU" << false;
    // mg/L is only moved into g/L on the suspended-solids panel; here it stays 185.2 mg/L and is
    // flagged as another unit.
    QTest::newRow("mg/L on the turbidity panel") << turbidity << measuredAnswer("00 00 07 3C 01 06") << "185.2"
                                                 << "mg/L" << false;
    // An unknown unit code is not counted against the panel: the value is shown as decoded and
    // inPanelUnit stays true.
    QTest::newRow("unknown code: as sent, no unit") << ss << measuredAnswer("00 00 30 39 03 3A") << "12.345" << ""
                                                    << true;
    // An incomplete answer gives empty texts and is not flagged as another unit.
    QTest::newRow("short answer") << ss << QString("01 03 06 00 00 30 39 01") << "" << "" << true;
}

void TestTurbCalRules::panelUnit()
{
    QFETCH(TurbCalPanel, panel);
    QFETCH(QString, response);
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(bool, inPanelUnit);
    const TurbCalReading r = turbCalReading(decodeTurbMeasured(response), panel);
    QCOMPARE(r.text, text);
    QCOMPARE(r.unitText, unit);
    QCOMPARE(r.inPanelUnit, inPanelUnit);
}

// The result code sits in the one register answered; the first three rows cover codes 0, 1 and 2.
void TestTurbCalRules::resultCodes_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 not calibrated") << "01 03 02 00 00 B8 44" << "Not calibrated this time";
    QTest::newRow("1 success") << "01 03 02 00 01 79 84" << "Successfully calibrated";
    QTest::newRow("2 failed") << "01 03 02 00 02 39 85" << "Calibration failed";
    // Only the low hex digit of the low data byte is used: 0x12F1 yields 1, which reads as
    // success.
    QTest::newRow("low digit of the low byte only") << "01 03 02 12 F1 00 00" << "Successfully calibrated";
    // A truncated answer has no code to read and is reported as failure, not as success.
    QTest::newRow("short answer is no success") << "01 03 02 00" << "Calibration failed";
}

void TestTurbCalRules::resultCodes()
{
    QFETCH(QString, response);
    QFETCH(QString, text);
    // turbResultDigit takes the code out of the answer and turbResultText names it, so both are
    // checked in one comparison.
    QCOMPARE(turbResultText(turbResultDigit(response)), text);
}

// Columns shared by the two value writes.
static void valueColumns()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("wire"); // empty: refused, nothing to send
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldText"); // the bound put into the field
}

// Reads the current row's wire, text and fieldText with QFETCH, so it only works when called from
// a test function whose data rows have the columns valueColumns adds.
static void checkValueWrite(const TurbCalWrite &w)
{
    QFETCH(QByteArray, wire);
    QFETCH(QString, text);
    QFETCH(QString, fieldText);
    // An empty expected wire means the write must be refused; otherwise the frame text must
    // convert back to exactly the expected bytes.
    QCOMPARE(w.ok(), !wire.isEmpty());
    if (w.ok()) {
        bool ok = false;
        QCOMPARE(HexTextToByteArray(w.frame, &ok), wire);
        QVERIFY(ok);
        return;
    }
    // A refused write carries no frame, only the out-of-range title, the row's message and the
    // value to put back into the field.
    QVERIFY(w.frame.isEmpty());
    QCOMPARE(w.title, QString("Standard solution value is out of range"));
    QCOMPARE(w.text, text);
    QCOMPARE(w.fieldText, fieldText);
}

void TestTurbCalRules::standardLiquid_data()
{
    valueColumns();
    const QString range = "Please fill in the data from 700.0 to 900.0";
    const QString format = "Please fill in the value from 700.0 to 900.0 with at most 1 decimal!";
    // 800.0 with one decimal is scaled by 10 to 8000, which is 1F 40 in the frame's data.
    QTest::newRow("800.0 -> 1F 40") << "800.0" << QByteArray::fromHex("0106003b1f40f1c7") << "" << "";
    // The bounds themselves are accepted: 700 gives 7000, 1B 58.
    QTest::newRow("700 lower bound") << "700" << QByteArray::fromHex("0106003b1b58f30d") << "" << "";
    // A value outside 700.0 to 900.0 is refused, and the nearest bound is offered for the field.
    QTest::newRow("699.9 set to 700.0") << "699.9" << QByteArray() << range << "700.0";
    QTest::newRow("900.1 set to 900.0") << "900.1" << QByteArray() << range << "900.0";
    // Two decimals are refused outright rather than written, and the field gets no bound.
    QTest::newRow("800.55 not written as 0") << "800.55" << QByteArray() << format << "";
    QTest::newRow("empty") << "" << QByteArray() << format << "";
    QTest::newRow("not a number") << "abc" << QByteArray() << format << "";
    // Only a decimal point is accepted; with a comma the text does not read as a number.
    QTest::newRow("decimal comma") << "800,5" << QByteArray() << format << "";
}

void TestTurbCalRules::standardLiquid()
{
    QFETCH(QString, typed);
    checkValueWrite(buildStandardLiquidFrame("01", typed));
}

void TestTurbCalRules::ssPoints_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("wire");
    // The combo index is one less than the point count: index 0 writes 00 01 and index 4 writes 00
    // 05.
    QTest::newRow("one point") << 0 << QByteArray::fromHex("0106003d0001d9c6");
    QTest::newRow("five points") << 4 << QByteArray::fromHex("0106003d0005d805");
    // Indexes outside 0 to 4, including -1 for no selection, yield no frame.
    QTest::newRow("no such count") << 5 << QByteArray();
    QTest::newRow("none chosen") << -1 << QByteArray();
}

void TestTurbCalRules::ssPoints()
{
    QFETCH(int, index);
    QFETCH(QByteArray, wire);
    bool ok = false;
    QCOMPARE(HexTextToByteArray(buildSsPointsFrame("01", index), &ok), wire);
}

void TestTurbCalRules::ssValue_data()
{
    QTest::addColumn<int>("point");
    valueColumns();
    const QString range = "Please fill in the data from 0.000 to 50.000!";
    const QString format = "Please fill in the value from 0.000 to 50.000 with at most 3 decimals!";
    // 50.000 with three decimals is scaled by 1000 to 50000, C3 50; the point index picks the
    // register, so each point's frame and CRC differ.
    QTest::newRow("first point 50.000 -> C3 50") << 0 << "50.000" << QByteArray::fromHex("0106003fc350e90a") << ""
                                                 << "";
    QTest::newRow("fifth point 0.000 accepted") << 4 << "0.000" << QByteArray::fromHex("01060047000039df") << ""
                                                << "";
    QTest::newRow("second point 12.345") << 1 << "12.345" << QByteArray::fromHex("0106004130390dcc") << "" << "";
    // A whole number is accepted too: 5 becomes 5000, 13 88.
    QTest::newRow("third point 5") << 2 << "5" << QByteArray::fromHex("0106004313887548") << "" << "";
    // Every point has the range 0.000 to 50.000; a value beyond it is refused and the nearest
    // bound is offered.
    QTest::newRow("-0.001 set to 0.000") << 0 << "-0.001" << QByteArray() << range << "0.000";
    QTest::newRow("50.001 set to 50.000") << 0 << "50.001" << QByteArray() << range << "50.000";
    QTest::newRow("12.3456 not written as 0") << 0 << "12.3456" << QByteArray() << format << "";
    QTest::newRow("empty") << 0 << "" << QByteArray() << format << "";
    // Blanks count as empty and get the format message, not the range one.
    QTest::newRow("blank") << 0 << "  " << QByteArray() << format << "";
}

void TestTurbCalRules::ssValue()
{
    QFETCH(int, point);
    QFETCH(QString, typed);
    checkValueWrite(buildSsValueFrame("01", point, typed));
}

void TestTurbCalRules::noFrameWithoutAddress()
{
    // An empty address and a one-character address both produce no frame, for all three writes.
    QVERIFY(buildStandardLiquidFrame("", "800").frame.isEmpty());
    QVERIFY(buildSsValueFrame("1", 0, "10").frame.isEmpty());
    QVERIFY(buildSsPointsFrame("", 0).isEmpty());
    // Another address travels into the frame and its CRC.
    bool ok = false;
    // Address 07 replaces the leading byte and changes the CRC; 900.0 gives 9000, 23 28.
    QCOMPARE(HexTextToByteArray(buildStandardLiquidFrame("07", "900.0").frame, &ok),
             QByteArray::fromHex("0706003b2328e14f"));
}

QTEST_APPLESS_MAIN(TestTurbCalRules)
#include "tst_turbcalrules.moc"
