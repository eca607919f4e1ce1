// The dissolved-oxygen calibrations without any widget: the one-register
// answers as the page shows them, the calibration write made from what the
// page holds at "Confirm" (and the entries refused instead of written), and
// the read-back judgement. Expected frames carry CRCs worked out apart from
// the code under test.
#include "docalrules.h"

#include <QtTest>

// Declaring the enums as metatypes lets them be table columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(DoCalValue)
Q_DECLARE_METATYPE(DoCalField)

namespace {
// The two titles tell a refused current apart from a refused concentration, so each refused row
// names which field was wrong.
const char *const kCurrentTitle = "The current value exceeds the range";
const char *const kConcentrationTitle = "The input oxygen concentration value exceeds the range";
} // namespace

class TestDoCalRules : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void valuesByPoint();
    void write_data();
    void write();
    void held_data();
    void held();
};

void TestDoCalRules::decode_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<DoCalValue>("value");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    // Answers read as address 01, function 03, byte count 02, two data bytes, then two trailing
    // bytes. Every row here ends in 00 00 and still decodes, so this decoding does not judge those
    // last bytes. 0x04D2 = 1234 is shown in hundredths, as 12.34.
    QTest::newRow("zero current 0x04D2 -> 12.34") << "01 03 02 04 D2 00 00" << DoCalValue::ZeroCurrent << 1234 << "12.34";
    QTest::newRow("zero current 0 -> 0.00") << "01 03 02 00 00 00 00" << DoCalValue::ZeroCurrent << 0 << "0.00";
    // The slope current is shown in tenths: 1000 becomes 100.0.
    QTest::newRow("slope current 0x03E8 -> 100.0") << "01 03 02 03 E8 00 00" << DoCalValue::SlopeCurrent << 1000
                                                   << "100.0";
    // 0xFFFF decodes as 65535, not -1, so the register is read unsigned.
    QTest::newRow("largest register, unsigned") << "01 03 02 FF FF 00 00" << DoCalValue::ConcentrationCurrent
                                                << 65535 << "6553.5";
    QTest::newRow("concentration 0x07D0 -> 20.00") << "01 03 02 07 D0 00 00" << DoCalValue::Concentration << 2000
                                                   << "20.00";
    QTest::newRow("humidity 0x0385 -> 90.1") << "01 03 02 03 85 00 00" << DoCalValue::Humidity << 901 << "90.1";
    // An answer with fewer than two data bytes yields raw -1 and empty text. ok() must hold
    // exactly when raw is not negative.
    QTest::newRow("short answer: nothing") << "01 03 02 04" << DoCalValue::ZeroCurrent << -1 << "";
    QTest::newRow("empty answer: nothing") << "" << DoCalValue::Humidity << -1 << "";
}

void TestDoCalRules::decode()
{
    QFETCH(QString, response);
    QFETCH(DoCalValue, value);
    QFETCH(int, raw);
    QFETCH(QString, text);
    const DoCalReading r = decodeDoCalReading(response, value);
    QCOMPARE(r.raw, raw);
    QCOMPARE(r.text, text);
    QCOMPARE(r.ok(), raw >= 0);
}

// Slope and known concentration share the hub's two reads; the registers
// differ: 0x0055 then 0x0052, and 0x0053 then 0x0054.
void TestDoCalRules::valuesByPoint()
{
    // The zero point is judged only by its current; the slope point reads humidity first.
    QCOMPARE(doCalCurrentValue(DoCalPoint::Zero), DoCalValue::ZeroCurrent);
    QCOMPARE(doCalFirstValue(DoCalPoint::Slope), DoCalValue::Humidity);
    QCOMPARE(doCalCurrentValue(DoCalPoint::Slope), DoCalValue::SlopeCurrent);
    QCOMPARE(doCalFirstValue(DoCalPoint::Concentration), DoCalValue::Concentration);
    QCOMPARE(doCalCurrentValue(DoCalPoint::Concentration), DoCalValue::ConcentrationCurrent);
}

void TestDoCalRules::write_data()
{
    // Point 1 is zero, 2 is slope and 3 is concentration. A written frame is the address, function
    // 06, the register (0x0051, 0x0052 or 0x0053), the scaled value, and a CRC.
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("concentration");
    QTest::addColumn<QString>("frame"); // empty: refused
    QTest::addColumn<int>("value");
    QTest::addColumn<DoCalField>("refused");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldText"); // null: left as typed

    // A written row expects no refused field, and null title, text and fieldText.
    auto written = [](const char *name, int point, const char *current, const char *concentration,
                      const char *frame, int value, const char *address = "01") {
        QTest::newRow(name) << address << point << current << concentration << frame << value << DoCalField::None
                            << QString() << QString() << QString();
    };
    written("zero 12.34 nA -> 0x04D2", 1, "12.34", "", "01 06 00 51 04 d2 5a 86", 1234);
    written("zero 0.00 nA is a current", 1, "0.00", "", "01 06 00 51 00 00 d8 1b", 0);
    // 1.23 times 100 must give 123, not 122, even though the product is computed in floating
    // point.
    written("zero 1.23 nA, 6 significant digits absorb 1.23 x 100", 1, "1.23", "", "01 06 00 51 00 7b 98 38", 123);
    // 655.35 scales to 65535, the largest value a 16-bit register holds, so it is still written.
    written("zero largest register 655.35", 1, "655.35", "", "01 06 00 51 ff ff d9 ab", 65535);
    written("slope 100.0 nA -> 0x03E8", 2, "100.0", "", "01 06 00 52 03 e8 28 a5", 1000);
    written("slope on another address", 2, "6553.5", "", "0a 06 00 52 ff ff 28 d0", 65535, "0a");
    // The slope point takes only the current field, so a bad concentration text does not stop it.
    written("slope ignores the concentration", 2, "50", "abc", "01 06 00 52 01 f4 28 0c", 500);
    written("concentration 20.00 -> 0x07D0", 3, "", "20.00", "01 06 00 53 07 d0 7a 77", 2000);
    // The concentration point takes only the concentration field: "junk" in the current field is
    // ignored, and 0 is written as 0x0000.
    written("concentration 0 accepted, its current not written", 3, "junk", "0", "01 06 00 53 00 00 79 db", 0);
    // Blanks around the number are trimmed: 9 becomes 900, which is 0x0384.
    written("concentration 9 with blanks", 3, "", " 9 ", "01 06 00 53 03 84 79 48", 900);

    // A refused row expects an empty frame, a register value of -1, the named field, its title and
    // text, and possibly a replacement field text.
    auto refused = [](const char *name, int point, const char *current, const char *concentration, DoCalField field,
                      const char *title, const char *text, const QString &fieldText) {
        QTest::newRow(name) << "01" << point << current << concentration << QString() << -1 << field << title << text
                            << fieldText;
    };
    const DoCalField cur = DoCalField::Current, conc = DoCalField::Concentration;
    // Text that cannot be read gets these format messages; numbers outside the range get the
    // shorter range messages further down.
    const char *zeroFormat = "Please fill in the value from 0.00 to 655.35 with at most 2 decimals!";
    const char *slopeFormat = "Please fill in the value from 0.0 to 6553.5 with at most 1 decimal!";
    const char *concFormat = "Please fill in the value from 0.00 to 20.00 with at most 2 decimals!";
    // Each of these used to go out as 0.
    refused("zero 12.345 nA: one decimal too many", 1, "12.345", "", cur, kCurrentTitle, zeroFormat, QString());
    refused("zero empty (Confirm before any reading)", 1, "", "", cur, kCurrentTitle, zeroFormat, QString());
    refused("zero not a number", 1, "nA", "", cur, kCurrentTitle, zeroFormat, QString());
    // A decimal comma is refused here, although the check-standard buffer accepts "9,18".
    refused("zero decimal comma", 1, "12,34", "", cur, kCurrentTitle, zeroFormat, QString());
    refused("slope 100.05 nA", 2, "100.05", "", cur, kCurrentTitle, slopeFormat, QString());
    refused("slope empty", 2, "", "", cur, kCurrentTitle, slopeFormat, QString());
    refused("concentration empty", 3, "12.3", "", conc, kConcentrationTitle, concFormat, QString());
    refused("concentration not a number", 3, "12.3", "abc", conc, kConcentrationTitle, concFormat, QString());
    refused("concentration 8.125", 3, "12.3", "8.125", conc, kConcentrationTitle, concFormat, QString());
    // Beyond the 16-bit register: no bound to set a measured current to.
    refused("zero above the register", 1, "655.36", "", cur, kCurrentTitle, "Please fill in the value of 0.00~655.35!",
            QString());
    refused("slope negative", 2, "-0.1", "", cur, kCurrentTitle, "Please fill in the value of 0.0~6553.5!", QString());
    // Only an out-of-range concentration puts a corrected value back into the field (20.00 or
    // 0.00). An out-of-range current leaves its field null, as typed.
    refused("concentration 20.01 set to 20.00", 3, "", "20.01", conc, kConcentrationTitle,
            "Please fill in the value of 0.00~20.00!", "20.00");
    refused("concentration -1 set to 0.00", 3, "", "-1", conc, kConcentrationTitle,
            "Please fill in the value of 0.00~20.00!", "0.00");
}

void TestDoCalRules::write()
{
    QFETCH(QString, address);
    QFETCH(int, point);
    QFETCH(QString, current);
    QFETCH(QString, concentration);
    QFETCH(QString, frame);
    QFETCH(int, value);
    QFETCH(DoCalField, refused);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, fieldText);
    // The two entries are passed together in one brace list, current first and concentration
    // second.
    const DoCalWrite w = buildDoCalWriteFrame(address, point, {current, concentration});
    QCOMPARE(w.frame, frame);
    QCOMPARE(w.ok(), !frame.isEmpty());
    QCOMPARE(w.registerValue, value);
    QCOMPARE(w.refused, refused);
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    QCOMPARE(w.fieldText, fieldText);
    // QCOMPARE treats a null string and an empty string as equal. This separate check tells "leave
    // the field as typed" (null) apart from a replacement text.
    QCOMPARE(w.fieldText.isNull(), fieldText.isNull());
}

// Zero and concentration must read back exactly what was written. Slope passes within ten percent
// either way, inclusive: for 1000, anything from 900 to 1100.
void TestDoCalRules::held_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("readBack");
    QTest::addColumn<bool>("held");
    QTest::newRow("zero 0x04D2 back as written") << 1 << 1234 << 1234 << true;
    QTest::newRow("zero off by one hundredth") << 1 << 1234 << 1233 << false;
    QTest::newRow("zero 0 back as 0") << 1 << 0 << 0 << true;
    QTest::newRow("slope 100.0: 90.0 is inside") << 2 << 1000 << 900 << true;
    QTest::newRow("slope 100.0: 110.0 is inside") << 2 << 1000 << 1100 << true;
    QTest::newRow("slope 100.0: 100.0") << 2 << 1000 << 1000 << true;
    QTest::newRow("slope 100.0: 89.9 is outside") << 2 << 1000 << 899 << false;
    QTest::newRow("slope 100.0: 110.1 is outside") << 2 << 1000 << 1101 << false;
    // 333 × 0.9 = 299.7, so 299 falls outside. 333 × 1.1 = 366.3, so 366 is inside.
    QTest::newRow("slope 33.3: 29.9 is outside") << 2 << 333 << 299 << false;
    QTest::newRow("slope 33.3: 36.6 is inside") << 2 << 333 << 366 << true;
    QTest::newRow("concentration 20.00 back as 0x07D0") << 3 << 2000 << 2000 << true;
    QTest::newRow("concentration held its old value") << 3 << 2000 << 1999 << false;
    // -1 on either side, meaning no read-back or no write, never counts as held.
    QTest::newRow("no read-back") << 1 << 0 << -1 << false;
    QTest::newRow("nothing was written") << 2 << -1 << 0 << false;
}

void TestDoCalRules::held()
{
    QFETCH(int, point);
    QFETCH(int, written);
    QFETCH(int, readBack);
    QFETCH(bool, held);
    QCOMPARE(doCalHeld(point, written, readBack), held);
}

// QTEST_APPLESS_MAIN creates no application object, as these rules use no widgets or event loop.
QTEST_APPLESS_MAIN(TestDoCalRules)
#include "tst_docalrules.moc"
