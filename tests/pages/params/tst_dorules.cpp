// The dissolved-oxygen parameters and the electrode coefficients without any
// widget: decoding the probe's answers, the write frames made from typed
// texts (and the entries refused instead of written), and the read-back
// checks. Expected frames carry CRCs worked out apart from the code under test.
#include "dorules.h"

#include <QtTest>

// Enum types need a metatype declaration before they can be QTest columns or be fetched with
// QFETCH.
Q_DECLARE_METATYPE(DoField)
Q_DECLARE_METATYPE(ElectrodeField)

namespace {
// A probe's answer as response text; the decoders never look at the CRC items.
QString answer(const QString &dataBytes, int byteCount)
{
    // For example, answer("27 06 05 DC", 4) gives "01 03 04 27 06 05 DC 00 00". The byte count is
    // two hex digits, and the whole string is upper-cased.
    return QStringLiteral("01 03 %1 %2 00 00").arg(byteCount, 2, 16, QLatin1Char('0')).arg(dataBytes).toUpper();
}

const char *const kFilterTitle = "Filter constant value exceeds the range";
const char *const kPressureTitle = "The pressure value exceeds the range";
const char *const kSalinityTitle = "The salinity value exceeds the range";
const char *const kLTitle = "Electrode coefficient-L value exceeds the range";
const char *const kHTitle = "Electrode coefficient-H value exceeds the range";
const char *const kElectrodeRange = "Please fill in the value from 0.00 to 9.99!";
const char *const kElectrodeFormat = "Please fill in the value from 0.00 to 9.99 with at most 3 decimals!";
} // namespace

class TestDoRules : public QObject
{
    Q_OBJECT
private slots:
    void doWrite_data();
    void doWrite();
    void doDecode_data();
    void doDecode();
    void doHeld_data();
    void doHeld();

    void electrodeWrite_data();
    void electrodeWrite();
    void electrodeDecode_data();
    void electrodeDecode();
    void electrodeHeld_data();
    void electrodeHeld();
};

void TestDoRules::doWrite_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("salinity");
    QTest::addColumn<QString>("frame"); // empty: refused
    QTest::addColumn<QList<int>>("registers");
    QTest::addColumn<DoField>("refused");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldText"); // null: left as typed

    // From register 0x5E, four registers follow: 0x000A (filter 10), 0xFFFF for 0x005F, 0x03F5
    // (101.3 × 10) and 0x015E (35.0 × 10). The compare is exact, so the builder's lower-case data
    // bytes are part of what is checked.
    const QString typical = "01 10 00 5E 00 04 08 00 0a FF FF 03 f5 01 5e a5 68";
    QTest::newRow("10, 101.3 (0x03F5), 35.0; 0x005F as FF FF")
        << "01" << "10" << "101.3" << "35.0" << typical << QList<int>{10, 1013, 350} << DoField::None << QString()
        << QString() << QString();
    // Blanks around an entry are dropped, a trailing zero is allowed, and a whole 35 is read as
    // 35.0. The resulting frame is the same as the typical one.
    QTest::newRow("trailing zero and blanks accepted")
        << "01" << " 10 " << "101.30" << "35" << typical << QList<int>{10, 1013, 350} << DoField::None << QString()
        << QString() << QString();
    QTest::newRow("bounds: 0, 999.9 (0x270F), 40.0")
        << "01" << "0" << "999.9" << "40.0" << "01 10 00 5E 00 04 08 00 00 FF FF 27 0f 01 90 a4 3d"
        << QList<int>{0, 9999, 400} << DoField::None << QString() << QString() << QString();
    // The address text is copied into the frame's first item as given, lower case included.
    QTest::newRow("another address")
        << "0a" << "5" << "0" << "0.0" << "0a 10 00 5E 00 04 08 00 05 FF FF 00 00 00 00 81 71"
        << QList<int>{5, 0, 0} << DoField::None << QString() << QString() << QString();

    const QString filterRange = "Please fill in the value from 0 to 10";
    const QString filterFormat = "Please fill in a whole number from 0 to 10!";
    const QString pressureRange = "Please fill in the value from 0.0 to 999.9";
    const QString pressureFormat = "Please fill in the value from 0.0 to 999.9 with at most 1 decimal!";
    const QString salinityRange = "Please fill in the value from 0.0 to 40.0";
    const QString salinityFormat = "Please fill in the value from 0.0 to 40.0 with at most 1 decimal!";
    auto refused = [](const char *name, const char *filter, const char *pressure, const char *salinity, DoField f,
                      const char *title, const QString &text, const QString &fieldText) {
        // A refused row expects no frame and no registers.
        QTest::newRow(name) << "01" << filter << pressure << salinity << QString() << QList<int>{} << f << title
                            << text << fieldText;
    };
    // A value out of range puts the nearer bound into the field: 10 above, 0 below. A value that
    // cannot be read at all leaves fieldText null.
    refused("filter 10.5 above", "10.5", "101.3", "35.0", DoField::Filter, kFilterTitle, filterRange, "10");
    // A negative number reads as a number, so it gets the range text, not the format text.
    refused("filter -1 below", "-1", "101.3", "35.0", DoField::Filter, kFilterTitle, filterRange, "0");
    refused("filter 2.5 not whole", "2.5", "101.3", "35.0", DoField::Filter, kFilterTitle, filterFormat, QString());
    refused("filter abc", "abc", "101.3", "35.0", DoField::Filter, kFilterTitle, filterFormat, QString());
    refused("filter empty", "", "101.3", "35.0", DoField::Filter, kFilterTitle, filterFormat, QString());
    refused("pressure 1000 above", "10", "1000", "35.0", DoField::Pressure, kPressureTitle, pressureRange, "999.9");
    refused("pressure -0.1 below", "10", "-0.1", "35.0", DoField::Pressure, kPressureTitle, pressureRange, "0.0");
    refused("pressure 101.35", "10", "101.35", "35.0", DoField::Pressure, kPressureTitle, pressureFormat, QString());
    // Only a dot counts as the decimal sign, so "0,5" is a format error.
    refused("pressure decimal comma", "10", "0,5", "35.0", DoField::Pressure, kPressureTitle, pressureFormat,
            QString());
    refused("salinity 40.1 above", "10", "101.3", "40.1", DoField::Salinity, kSalinityTitle, salinityRange, "40.0");
    refused("salinity -5 below", "10", "101.3", "-5", DoField::Salinity, kSalinityTitle, salinityRange, "0.0");
    refused("salinity abc", "10", "101.3", "abc", DoField::Salinity, kSalinityTitle, salinityFormat, QString());
    // Every field is wrong here, but only the filter is reported. The checks run filter, then
    // pressure, then salinity, and stop at the first refusal.
    refused("the first refusal wins", "11", "abc", "41", DoField::Filter, kFilterTitle, filterRange, "10");
}

void TestDoRules::doWrite()
{
    QFETCH(QString, address);
    QFETCH(QString, filter);
    QFETCH(QString, pressure);
    QFETCH(QString, salinity);
    QFETCH(QString, frame);
    QFETCH(QList<int>, registers);
    QFETCH(DoField, refused);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, fieldText);

    const DoWrite w = buildDoWriteFrame(address, {filter, pressure, salinity});
    QCOMPARE(w.frame, frame);
    QCOMPARE(w.ok(), !frame.isEmpty());
    QCOMPARE(w.refused, refused);
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    QCOMPARE(w.fieldText, fieldText);
    // QString's == treats a null string as equal to an empty one. This compare tells "left as
    // typed" (null) apart from a field set to empty text.
    QCOMPARE(w.fieldText.isNull(), fieldText.isNull());
    if (w.ok())
        QCOMPARE((QList<int>{w.registers.filter, w.registers.pressure, w.registers.salinity}), registers);
}

void TestDoRules::doDecode_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("salinity");
    QTest::addColumn<QList<int>>("registers");

    QTest::newRow("10, 101.3, 35.0")
        << answer("00 0A FF FF 03 F5 01 5E", 8) << "10" << "101.3" << "35.0" << QList<int>{10, 1013, 350};
    // Register 0x005F sits between filter and pressure. Its value changes nothing that is decoded.
    QTest::newRow("0x005F is ignored")
        << answer("00 0A 12 34 03 F5 01 5E", 8) << "10" << "101.3" << "35.0" << QList<int>{10, 1013, 350};
    QTest::newRow("zeros") << answer("00 00 00 00 00 00 00 00", 8) << "0" << "0.0" << "0.0" << QList<int>{0, 0, 0};
    // 0x000F shows as 15. Pressure and salinity are a tenth of their registers: 9999 shows as
    // 999.9 and 400 as 40.0.
    QTest::newRow("largest values")
        << answer("00 0F FF FF 27 0F 01 90", 8) << "15" << "999.9" << "40.0" << QList<int>{15, 9999, 400};
    // The display takes the last hex digit; the register value stays whole.
    QTest::newRow("filter shows its low digit only")
        << answer("00 1A FF FF 03 F5 01 5E", 8) << "10" << "101.3" << "35.0" << QList<int>{26, 1013, 350};
    // A value missing from the answer is shown empty and gets -1 as its register.
    QTest::newRow("short answer") << "01 03 04 00 05 FF" << "5" << "" << "" << QList<int>{5, -1, -1};
    QTest::newRow("empty") << "" << "" << "" << "" << QList<int>{-1, -1, -1};
}

void TestDoRules::doDecode()
{
    QFETCH(QString, response);
    QFETCH(QString, filter);
    QFETCH(QString, pressure);
    QFETCH(QString, salinity);
    QFETCH(QList<int>, registers);
    const DoParams p = decodeDoParams(response);
    QCOMPARE(p.filter, filter);
    QCOMPARE(p.pressure, pressure);
    QCOMPARE(p.salinity, salinity);
    QCOMPARE((QList<int>{p.registers.filter, p.registers.pressure, p.registers.salinity}), registers);
}

void TestDoRules::doHeld_data()
{
    QTest::addColumn<QStringList>("entries"); // filter, pressure, salinity; empty: nothing written
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("held");

    const QStringList typical{"10", "101.3", "35.0"};
    QTest::newRow("10 read back as 10") << typical << answer("00 0A FF FF 03 F5 01 5E", 8) << true;
    QTest::newRow("0x005F not compared") << typical << answer("00 0A 00 00 03 F5 01 5E", 8) << true;
    QTest::newRow("bounds held") << QStringList{"0", "999.9", "40"} << answer("00 00 FF FF 27 0F 01 90", 8) << true;
    QTest::newRow("probe kept its filter") << typical << answer("00 05 FF FF 03 F5 01 5E", 8) << false;
    // Held compares registers, not text: 26 is not the 10 that was written, though both show as
    // "10".
    QTest::newRow("0x001A shows 10 but is not 10") << typical << answer("00 1A FF FF 03 F5 01 5E", 8) << false;
    QTest::newRow("pressure a tenth off") << typical << answer("00 0A FF FF 03 F4 01 5E", 8) << false;
    QTest::newRow("salinity a tenth off") << typical << answer("00 0A FF FF 03 F5 01 5F", 8) << false;
    QTest::newRow("short answer") << typical << "01 03 04 00 0A FF FF" << false;
    // Default registers stand for nothing written. They are not held even against an answer of all
    // zeros.
    QTest::newRow("nothing written") << QStringList{} << answer("00 00 00 00 00 00 00 00", 8) << false;
}

void TestDoRules::doHeld()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, response);
    QFETCH(bool, held);
    DoRegisters written;
    if (!entries.isEmpty()) {
        const DoWrite w = buildDoWriteFrame("01", {entries[0], entries[1], entries[2]});
        QVERIFY(w.ok());
        written = w.registers;
    }
    QCOMPARE(doParamsHeld(response, written), held);
}

void TestDoRules::electrodeWrite_data()
{
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QList<int>>("registers");
    QTest::addColumn<ElectrodeField>("refused");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldText");

    // Electrode values are sent in thousandths: 9.99 becomes 9990 (0x2706) and 1.5 becomes 1500
    // (0x05DC). Both go to the two registers from 0x57.
    QTest::newRow("9.99 as 9990 (0x2706), 1.5 as 1500")
        << "9.99" << "1.5" << "01 10 00 57 00 02 04 27 06 05 dc 5f 09" << QList<int>{9990, 1500}
        << ElectrodeField::None << QString() << QString() << QString();
    QTest::newRow("three decimals: 1.235 as 1235; 0")
        << "1.235" << "0" << "01 10 00 57 00 02 04 04 d3 00 00 47 bc" << QList<int>{1235, 0}
        << ElectrodeField::None << QString() << QString() << QString();
    QTest::newRow("1.005 as 1005, 1.20 as 1200")
        << "1.005" << "1.20" << "01 10 00 57 00 02 04 03 ed 04 b0 24 70" << QList<int>{1005, 1200}
        << ElectrodeField::None << QString() << QString() << QString();

    auto refused = [](const char *name, const char *l, const char *h, ElectrodeField f, const char *title,
                      const char *text, const QString &fieldText) {
        QTest::newRow(name) << l << h << QString() << QList<int>{} << f << title << text << fieldText;
    };
    const auto L = ElectrodeField::L, H = ElectrodeField::H;
    // The field takes the nearer bound, written with two decimals: "9.99" or "0.00".
    refused("9.991 above", "9.991", "1.5", L, kLTitle, kElectrodeRange, "9.99");
    refused("L below 0", "-0.01", "1.5", L, kLTitle, kElectrodeRange, "0.00");
    refused("H above", "1.5", "10", H, kHTitle, kElectrodeRange, "9.99");
    refused("H below 0", "1.5", "-1", H, kHTitle, kElectrodeRange, "0.00");
    // 1.2345 has four decimals, so it does not come to a whole number of thousandths. It is
    // refused for its format, not its range.
    refused("1.2345 is not whole in thousandths", "1.2345", "1.5", L, kLTitle, kElectrodeFormat, QString());
    refused("H abc", "1.5", "abc", H, kHTitle, kElectrodeFormat, QString());
    refused("L decimal comma", "0,5", "1.5", L, kLTitle, kElectrodeFormat, QString());
    refused("H empty", "1.5", "", H, kHTitle, kElectrodeFormat, QString());
}

void TestDoRules::electrodeWrite()
{
    QFETCH(QString, l);
    QFETCH(QString, h);
    QFETCH(QString, frame);
    QFETCH(QList<int>, registers);
    QFETCH(ElectrodeField, refused);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, fieldText);

    const ElectrodeWrite w = buildElectrodeWriteFrame("01", {l, h});
    QCOMPARE(w.frame, frame);
    QCOMPARE(w.ok(), !frame.isEmpty());
    QCOMPARE(w.refused, refused);
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    QCOMPARE(w.fieldText, fieldText);
    QCOMPARE(w.fieldText.isNull(), fieldText.isNull());
    if (w.ok())
        QCOMPARE((QList<int>{w.registers.l, w.registers.h}), registers);
}

void TestDoRules::electrodeDecode_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QList<int>>("registers");
    QTest::newRow("9.99, 1.50") << answer("27 06 05 DC", 4) << "9.99" << "1.50" << QList<int>{9990, 1500};
    // The display keeps two decimals: 1235 shows as "1.24". The register keeps 1235.
    QTest::newRow("1235 shown with 2 decimals") << answer("04 D3 00 00", 4) << "1.24" << "0.00" << QList<int>{1235, 0};
    // 65535 is far above 9990 and is still shown, as "65.53". Decoding does not check the range.
    QTest::newRow("above the range still shown") << answer("FF FF 00 01", 4) << "65.53" << "0.00"
                                                  << QList<int>{65535, 1};
    QTest::newRow("short answer") << "01 03 02 05 DC" << "1.50" << "" << QList<int>{1500, -1};
}

void TestDoRules::electrodeDecode()
{
    QFETCH(QString, response);
    QFETCH(QString, l);
    QFETCH(QString, h);
    QFETCH(QList<int>, registers);
    const ElectrodeCoefficients c = decodeElectrode(response);
    QCOMPARE(c.l, l);
    QCOMPARE(c.h, h);
    QCOMPARE((QList<int>{c.registers.l, c.registers.h}), registers);
}

void TestDoRules::electrodeHeld_data()
{
    QTest::addColumn<QString>("l"); // empty: nothing written
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("response");
    QTest::addColumn<bool>("held");
    // Shown as "1.24" against "1.235" typed: held all the same.
    QTest::newRow("1.235 held") << "1.235" << "0" << answer("04 D3 00 00", 4) << true;
    QTest::newRow("1.5 held") << "1.5" << "9.99" << answer("05 DC 27 06", 4) << true;
    QTest::newRow("probe kept its H") << "1.5" << "9.99" << answer("05 DC 03 E8", 4) << false;
    // Both read "1.23": the display cannot tell them apart, the registers can.
    QTest::newRow("1.231 written, 1.230 held") << "1.231" << "1" << answer("04 CE 03 E8", 4) << false;
    QTest::newRow("short answer") << "1.5" << "1.5" << "01 03 02 05 DC" << false;
    QTest::newRow("nothing written") << "" << "" << answer("00 00 00 00", 4) << false;
}

void TestDoRules::electrodeHeld()
{
    QFETCH(QString, l);
    QFETCH(QString, h);
    QFETCH(QString, response);
    QFETCH(bool, held);
    ElectrodeRegisters written;
    if (!l.isEmpty()) {
        const ElectrodeWrite w = buildElectrodeWriteFrame("01", {l, h});
        QVERIFY(w.ok());
        written = w.registers;
    }
    // The scope prefix is needed because the slot of the same name hides the free function inside
    // this class.
    QCOMPARE(::electrodeHeld(response, written), held);
}

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDoRules)
#include "tst_dorules.moc"
