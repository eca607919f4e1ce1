// The meaning of the live answer and of the mode register, case by case.
// Expected texts are worked out by hand from the register values.
#include "livedecode.h"

#include <QMap>
#include <QtTest>

namespace {

using Registers = QMap<int, quint16>;

// Answer text of the 24-register read, registers not given are 0.
// The CRC items are placeholders: the decoder never looks at them.
QString answer(const Registers &regs, int registerCount = 24)
{
    // The header is slave 01, function 03 and byte count 0x30, which is 48 bytes or 24 registers
    // of two bytes each.
    QStringList items{"01", "03", "30"};
    for (int n = 0; n < registerCount; ++n) {
        const quint16 v = regs.value(n, 0);
        // Each register becomes two upper-case hex items, high byte first: 0x04D2 gives "04" and
        // "D2".
        items << QString("%1").arg(v >> 8, 2, 16, QChar('0')).toUpper()
              << QString("%1").arg(v & 0xFF, 2, 16, QChar('0')).toUpper();
    }
    // Only a full answer gets the two trailing items, so a shorter count gives a frame that stops
    // right after its last register, as in shortAnswerGivesEmptyTexts.
    if (registerCount == 24)
        items << "00" << "00";
    return items.join(' ');
}

// Lets each data row name the LiveValues member it checks as a string.
QString field(const LiveValues &v, const QString &name)
{
    const QMap<QString, QString> all{
        {"conductivity", v.conductivity}, {"conductivityUnit", v.conductivityUnit},
        {"tds", v.tds},                   {"tdsUnit", v.tdsUnit},
        {"temperature", v.temperature},   {"ph", v.ph},
        {"orp", v.orp},                   {"turbidity", v.turbidity},
        {"turbidityUnit", v.turbidityUnit}, {"dissolvedOxygen", v.dissolvedOxygen},
        {"saturation", v.saturation},     {"partialPressure", v.partialPressure},
        {"depth", v.depth},
    };
    // An unknown name stops a debug build here; in release the empty default would be compared
    // instead.
    Q_ASSERT(all.contains(name));
    return all.value(name);
}

} // namespace

class TestLiveDecode : public QObject
{
    Q_OBJECT
private slots:
    void liveAnswer_data();
    void liveAnswer();
    void shortAnswerGivesEmptyTexts();
    void turbidityMode_data();
    void turbidityMode();
    void modeWriteFrame_data();
    void modeWriteFrame();
    void modeReadBack_data();
    void modeReadBack();
};

void TestLiveDecode::liveAnswer_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    // The unit text is built from UTF-8 bytes, so the comparison does not depend on the source
    // file's encoding.
    const QString uS = QString::fromUtf8("\xce\xbcS/cm");
    // The ratio defaults to 100 because only the depth rows vary it.
    auto row = [](const char *name, const Registers &regs, const char *fieldName, const QString &expected,
                  int ratio = 100) {
        QTest::newRow(name) << answer(regs) << ratio << QString(fieldName) << expected;
    };
    // Conductivity: register 0, digit and unit in register 1.
    row("cond 1234 d2", {{0, 0x04D2}, {1, 0x0202}}, "conductivity", "12.34");
    // In register 1 the high byte holds the decimal digits and the low byte the unit code: 0x0202
    // means two decimals and unit 02, so 0x04D2 = 1234 reads "12.34" mS/cm.
    row("cond unit 02", {{0, 0x04D2}, {1, 0x0202}}, "conductivityUnit", "mS/cm");
    row("cond unit 01", {{0, 0x04D2}, {1, 0x0201}}, "conductivityUnit", uS);
    // Unit code 05 is none of the known ones, so the unit text is empty while the value still
    // decodes.
    row("cond unit unknown", {{0, 0x04D2}, {1, 0x0205}}, "conductivityUnit", "");
    row("cond d0", {{0, 0x04D2}, {1, 0x0002}}, "conductivity", "1234");
    row("cond d1", {{0, 0x04D2}, {1, 0x0102}}, "conductivity", "123.4");
    row("cond d3", {{0, 0x04D2}, {1, 0x0302}}, "conductivity", "1.234");
    // Digit 7 is outside 0 to 3 and falls back to one decimal: 1234 reads "123.4".
    row("cond other digit: tenths", {{0, 0x04D2}, {1, 0x0702}}, "conductivity", "123.4");
    // For high byte 0x12 only its low hex digit 2 counts, so the result matches the d2 row.
    row("cond low digit of byte", {{0, 0x04D2}, {1, 0x1202}}, "conductivity", "12.34");
    // Zero texts by digit.
    row("zero d0", {{1, 0x0002}}, "conductivity", "0");
    // Zero is written as "0" followed by as many zeros as the digit asks for, not by formatting
    // the number.
    row("zero d1", {{1, 0x0102}}, "conductivity", "0.0");
    row("zero d2", {{1, 0x0202}}, "conductivity", "0.00");
    row("zero d3", {{1, 0x0302}}, "conductivity", "0.000");
    // For zero, digit 9 gives two decimals, while a nonzero value with digit 7 got one.
    row("zero other digit", {{1, 0x0902}}, "conductivity", "0.00");
    // TDS: register 4, digit and unit in register 5.
    row("tds 789 d1", {{4, 0x0315}, {5, 0x0110}}, "tds", "78.9");
    row("tds unit 10", {{4, 0x0315}, {5, 0x0110}}, "tdsUnit", "ppm");
    row("tds unit 11", {{4, 0x0315}, {5, 0x0111}}, "tdsUnit", "ppt");
    // Code 02 means mS/cm for conductivity, but the TDS unit table does not know it.
    row("tds unit of conductivity is unknown", {{4, 0x0315}, {5, 0x0102}}, "tdsUnit", "");
    // Digit 8 falls back to two decimals: 789 reads "7.89".
    row("tds other digit: hundredths", {{4, 0x0315}, {5, 0x0810}}, "tds", "7.89");
    // Fixed scales.
    row("temperature 250", {{6, 0x00FA}}, "temperature", "25.0");
    row("temperature zero", {}, "temperature", "0.0");
    row("saturation 1000", {{18, 0x03E8}}, "saturation", "100.0");
    row("partial pressure 210", {{20, 0x00D2}}, "partialPressure", "21.0");
    // pH: register 7, digit in register 8.
    row("ph 700 d2", {{7, 0x02BC}, {8, 0x0200}}, "ph", "7.00");
    row("ph 700 d1", {{7, 0x02BC}, {8, 0x0100}}, "ph", "70.0");
    // Digit 0x0C falls back to two decimals.
    row("ph other digit: hundredths", {{7, 0x02BC}, {8, 0x0C00}}, "ph", "7.00");
    // ORP: register 10, digit in register 11.
    row("orp -200 d0", {{10, 0xFF38}, {11, 0x0000}}, "orp", "-200");
    // Trailing zeros are dropped from ORP text: 2000 with one decimal is 200.0 and reads "200";
    // 1250 with two decimals reads "12.5".
    row("orp 200 d1", {{10, 0x07D0}, {11, 0x0100}}, "orp", "200");
    row("orp -20.0 d1", {{10, 0xFF38}, {11, 0x0100}}, "orp", "-20");
    row("orp 60000 still positive", {{10, 0xEA60}, {11, 0x0000}}, "orp", "60000");
    row("orp 60001 negative", {{10, 0xEA61}, {11, 0x0000}}, "orp", "-5535");
    row("orp 12.5 d2", {{10, 0x04E2}, {11, 0x0200}}, "orp", "12.5");
    // Digit 7 falls back to four decimals for ORP: 2000 / 10000 reads "0.2".
    row("orp other digit: ten-thousandths", {{10, 0x07D0}, {11, 0x0700}}, "orp", "0.2");
    // Unlike the other fields, zero ORP reads "0" whatever the digit.
    row("orp zero", {{11, 0x0200}}, "orp", "0");
    // Turbidity: registers 12 (high half) and 13, digit and unit in register 14.
    row("turb 100000 d2", {{12, 0x0001}, {13, 0x86A0}, {14, 0x0216}}, "turbidity", "1000.00");
    row("turb high half", {{12, 0x0001}, {13, 0x0000}, {14, 0x0016}}, "turbidity", "65536");
    row("turb 999999 d0", {{12, 0x000F}, {13, 0x423F}, {14, 0x0016}}, "turbidity", "999999");
    // 0x000F4240 = 1000000, one past the largest accepted value, so the zero text for digit 1 is
    // shown instead.
    row("turb exponent falls back to zero text", {{12, 0x000F}, {13, 0x4240}, {14, 0x0116}}, "turbidity", "0.0");
    row("turb zero d3", {{14, 0x0316}}, "turbidity", "0.000");
    // Turbidity unit codes: 0x16 is NTU, 0x17 FNU, 0x06 mg/L, 0x28 g/L; any other code gives an
    // empty unit.
    row("turb unit 16", {{14, 0x0216}}, "turbidityUnit", "NTU");
    row("turb unit 17", {{14, 0x0217}}, "turbidityUnit", "FNU");
    row("turb unit 06", {{14, 0x0206}}, "turbidityUnit", "mg/L");
    row("turb unit 28", {{14, 0x0228}}, "turbidityUnit", "g/L");
    row("turb unit unknown", {{14, 0x0299}}, "turbidityUnit", "");
    // Dissolved oxygen: register 16, digit in register 17.
    row("do 865 d2", {{16, 0x0361}, {17, 0x0200}}, "dissolvedOxygen", "8.65");
    row("do other digit: hundredths", {{16, 0x0361}, {17, 0x0500}}, "dissolvedOxygen", "8.65");
    // Depth: register 22 in thousandths times the ratio.
    row("depth 1.234 x 2", {{22, 0x04D2}}, "depth", "2.47", 2);
    row("depth 1.234 x 100", {{22, 0x04D2}}, "depth", "123.40");
    row("depth zero pressure", {}, "depth", "0.00");
    row("depth ratio 0", {{22, 0x04D2}}, "depth", "0.00", 0);
}

void TestLiveDecode::liveAnswer()
{
    QFETCH(QString, response);
    QFETCH(int, ratio);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    // The leading :: is needed because the fetched QString named field hides the helper function.
    QCOMPARE(::field(decodeLive(response, ratio), field), expected);
}

void TestLiveDecode::shortAnswerGivesEmptyTexts()
{
    // Nothing beyond the header: every text empty, no crash.
    const LiveValues none = decodeLive("01 03 30 04", 100);
    for (const char *name : {"conductivity", "conductivityUnit", "tds", "tdsUnit", "temperature", "ph", "orp",
                             "turbidity", "turbidityUnit", "dissolvedOxygen", "saturation", "partialPressure",
                             "depth"})
        QVERIFY2(field(none, name).isEmpty(), name);
    // An empty answer behaves like a short one.
    QVERIFY(decodeLive(QString(), 100).orp.isEmpty());

    // Cut after register 12: what arrived is shown, the rest is empty.
    const LiveValues part = decodeLive(answer({{0, 0x04D2}, {1, 0x0202}, {10, 0xFF38}, {12, 0x0001}}, 13), 100);
    QCOMPARE(part.conductivity, QString("12.34"));
    QCOMPARE(part.orp, QString("-200"));
    QVERIFY(part.turbidity.isEmpty()); // half of its 32 bits is missing
    QVERIFY(part.dissolvedOxygen.isEmpty());
    QVERIFY(part.depth.isEmpty());
}

void TestLiveDecode::turbidityMode_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("valueText");
    // The rows expect this constant for any register value other than 1 and 2.
    const int unknown = kUnknownTurbidityMode;
    // A one-register answer: byte count 02, the value, then two CRC bytes.
    QTest::newRow("1 turbidity") << "01 03 02 00 01 79 84" << true << 1 << "0x0001";
    QTest::newRow("2 suspended solids") << "01 03 02 00 02 39 85" << true << 2 << "0x0002";
    QTest::newRow("0 unknown") << "01 03 02 00 00 B8 44" << true << unknown << "0x0000";
    QTest::newRow("3 unknown") << "01 03 02 00 03 F8 45" << true << unknown << "0x0003";
    // The low digit alone would read these as turbidity and suspended solids.
    QTest::newRow("0x0101 unknown") << "01 03 02 01 01 78 14" << true << unknown << "0x0101";
    QTest::newRow("0x0012 unknown") << "01 03 02 00 12 38 49" << true << unknown << "0x0012";
    QTest::newRow("0xFFFF unknown") << "01 03 02 FF FF B9 F4" << true << unknown << "0xFFFF";
    // A frame without the whole value, or an empty one, is not read and leaves mode 0.
    QTest::newRow("short") << "01 03 02 00" << false << 0 << "";
    QTest::newRow("empty") << "" << false << 0 << "";
}

void TestLiveDecode::turbidityMode()
{
    QFETCH(QString, response);
    QFETCH(bool, read);
    QFETCH(int, mode);
    QFETCH(QString, valueText);
    const TurbidityModeReading r = decodeTurbidityMode(response);
    QCOMPARE(r.read, read);
    QCOMPARE(r.mode, mode);
    // The value text is only checked when a value was read; it is "0x" plus four upper-case hex
    // digits.
    if (read)
        QCOMPARE(modeRegisterText(r.value), valueText);
}

void TestLiveDecode::modeWriteFrame_data()
{
    QTest::addColumn<QString>("slave");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("frame");
    // CRCs computed by hand (CRC-16/MODBUS, low byte first).
    QTest::newRow("SS slave 01") << "01" << 2 << "01 06 00 48 00 02 88 1d";
    QTest::newRow("turbidity slave 01") << "01" << 1 << "01 06 00 48 00 01 c8 1c";
    QTest::newRow("SS slave 0A") << "0A" << 2 << "0A 06 00 48 00 02 89 66";
}

void TestLiveDecode::modeWriteFrame()
{
    QFETCH(QString, slave);
    QFETCH(int, mode);
    QFETCH(QString, frame);
    QCOMPARE(buildModeWriteFrame(slave, mode), frame);
}

void TestLiveDecode::modeReadBack_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("turbidity");
    // read says the answer decoded, written says the register equals the chosen mode, and
    // turbidity says the register is 1; an unknown value clears both flags.
    QTest::newRow("SS chosen, turbidity read") << "01 03 02 00 01 79 84" << 2 << true << false << true;
    QTest::newRow("SS chosen, SS read") << "01 03 02 00 02 39 85" << 2 << true << true << false;
    QTest::newRow("turbidity chosen, read") << "01 03 02 00 01 79 84" << 1 << true << true << true;
    QTest::newRow("turbidity chosen, 0 read") << "01 03 02 00 00 B8 44" << 1 << true << false << false;
    QTest::newRow("turbidity chosen, 0x0101 read") << "01 03 02 01 01 78 14" << 1 << true << false << false;
    QTest::newRow("SS chosen, 0x0012 read") << "01 03 02 00 12 38 49" << 2 << true << false << false;
    QTest::newRow("short answer") << "01 03 02 00" << 2 << false << false << false;
}

void TestLiveDecode::modeReadBack()
{
    QFETCH(QString, response);
    QFETCH(int, chosen);
    QFETCH(bool, read);
    QFETCH(bool, written);
    QFETCH(bool, turbidity);
    const ModeReadBack r = checkModeReadBack(response, chosen);
    QCOMPARE(r.read, read);
    QCOMPARE(r.written, written);
    QCOMPARE(r.turbidity, turbidity);
}

QTEST_APPLESS_MAIN(TestLiveDecode)
#include "tst_livedecode.moc"
