// The conductivity/TDS rules and the pressure-to-depth factor rule: what an
// answer shows, what a "Save" writes or refuses, and when the probe holds it.
// Expected frames carry CRCs worked out apart from this code.
#include "codec.h"
#include "conductivityrules.h"

#include <QtTest>

// Tests the rules that turn a conductivity/TDS probe answer into displayed fields, turn typed
// fields into a five-register write frame or a refusal, and check whether a read-back shows the
// probe kept the write, plus the whole-number rule for the pressure-to-depth factor. Each `_data`
// slot feeds rows to its namesake through QFETCH. Answers are built from body text by `answer`, so
// every decode and hold check goes through the same frame-and-response path as live traffic. The
// metatype declaration lets `ConductivityWrite::Field` be a data column.
Q_DECLARE_METATYPE(ConductivityWrite::Field)
using Registers = QVector<quint16>;

namespace {

// The response text of an answer with the given body, as the hub stores it.
QString answer(const QString &body)
{
    bool ok = false;
    return toResponseText(HexTextToByteArray(BuildFrame(body), &ok));
}

// Packs the typed form fields into an entry. Per the row names, `cellIndex` 0 picks cell constant
// 1.0 and 1 picks 10.0, which changes both the register code and the allowed effective range.
ConductivityEntry entry(int switchIndex, const QString &coefficient, int cellIndex, const QString &effective,
                        const QString &tds)
{
    ConductivityEntry e;
    e.switchIndex = switchIndex;
    e.coefficient = coefficient;
    e.cellIndex = cellIndex;
    e.effectiveValue = effective;
    e.tds = tds;
    return e;
}

} // namespace

// Pairs each `_data` slot with a test of the same name. `frameText` has no data slot.
class TestConductivityRules : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void accepted_data();
    void accepted();
    void frameText();
    void refused_data();
    void refused();
    void held_data();
    void held();
    void depthFactor_data();
    void depthFactor();
    void storedDepthFactor_data();
    void storedDepthFactor();
};

void TestConductivityRules::decode_data()
{
    QTest::addColumn<QString>("data"); // the data bytes, ten or fewer
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("tds");
    QTest::addColumn<bool>("complete");
    // Data bytes decode pairwise. 00 14 is 20, shown as coefficient "0.020". Code 00 02 gives cell
    // index 0 and 03 E8 (1000) shows as "1". With code 00 03 the same 1000 shows as "10". 00 C8
    // (200) is TDS "2.00".
    QTest::newRow("constant 1.0, 1 shown as 1")
        << "00 00 00 14 00 02 03 E8 00 C8" << 0 << "0.020" << 0 << "1" << "2.00" << true;
    QTest::newRow("constant 10.0, 1000 shown as 10")
        << "00 01 00 27 00 03 03 E8 02 BC" << 1 << "0.039" << 1 << "10" << "7.00" << true;
    QTest::newRow("1005 shown as 1.005")
        << "00 00 00 00 00 02 03 ED 00 78" << 0 << "0.000" << 0 << "1.005" << "1.20" << true;
    // Codes 1 and 0 still scale the value, 1000 becoming "0.1" and "0.01", but give cell index -1,
    // so no combo entry is selected.
    QTest::newRow("code 1: tenth, no combo entry")
        << "00 00 00 14 00 01 03 E8 00 C8" << 0 << "0.020" << -1 << "0.1" << "2.00" << true;
    QTest::newRow("code 0: hundredth, no combo entry")
        << "00 00 00 14 00 00 03 E8 00 C8" << 0 << "0.020" << -1 << "0.01" << "2.00" << true;
    QTest::newRow("unknown code leaves the value")
        << "00 00 00 14 00 07 03 E8 00 C8" << 0 << "0.020" << -1 << "" << "2.00" << true;
    // Its CRC follows the sixth byte: that is no register.
    QTest::newRow("short answer: only what it holds")
        << "00 01 00 14 00 02" << 1 << "0.020" << 0 << "" << "" << false;
}

void TestConductivityRules::decode()
{
    QFETCH(QString, data);
    QFETCH(int, switchIndex);
    QFETCH(QString, coefficient);
    QFETCH(int, cellIndex);
    QFETCH(QString, effective);
    QFETCH(QString, tds);
    QFETCH(bool, complete);
    // Prefixes the byte count as two lowercase hex digits taken from the token count, so ten bytes
    // give "0a" and six give "06", and the body always matches its data.
    const QString count = QString("%1").arg(data.split(' ').size(), 2, 16, QChar('0'));
    const ConductivityParams p = decodeConductivity(answer("01 03 " + count + " " + data));
    QCOMPARE(p.switchIndex, switchIndex);
    QCOMPARE(p.coefficient, coefficient);
    QCOMPARE(p.cellIndex, cellIndex);
    QCOMPARE(p.effectiveValue, effective);
    QCOMPARE(p.tds, tds);
    // `complete()` is false when the answer stops before the effective value and TDS registers.
    // The fields it did hold are still filled.
    QCOMPARE(p.complete(), complete);
}

void TestConductivityRules::accepted_data()
{
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("tds");
    QTest::addColumn<Registers>("registers");
    QTest::addColumn<QByteArray>("wire");
    // Each row shows the scaling. The coefficient is ×1000 (0.02→20). The effective value is ×1000
    // under constant 1.0 (1→1000) and ×100 under 10.0 (10→1000). TDS is ×100 (2→200). Cell index 0
    // writes code 2 and index 1 writes code 3. The ten data bytes spell these registers in order,
    // and the last two wire bytes are the CRC.
    QTest::newRow("constant 1.0: 1 is 1000") << 0 << "0.02" << 0 << "1" << "2"
        << Registers{0, 20, 2, 1000, 200} << QByteArray::fromHex("0110002700050A00000014000203E800C88AF8");
    QTest::newRow("constant 10.0: 10 is 1000") << 1 << "0.020" << 1 << "10" << "7"
        << Registers{1, 20, 3, 1000, 700} << QByteArray::fromHex("0110002700050A00010014000303E802BCBBEF");
    QTest::newRow("coefficient 0") << 0 << "0" << 0 << "1" << "2"
        << Registers{0, 0, 2, 1000, 200} << QByteArray::fromHex("0110002700050A00000000000203E800C8DEF9");
    QTest::newRow("coefficient 0.039, disabled") << 1 << "0.039" << 0 << "1" << "2"
        << Registers{1, 39, 2, 1000, 200} << QByteArray::fromHex("0110002700050A00010027000203E800C8846B");
    QTest::newRow("1.005 is 1005, 1.20 is 120") << 0 << "0.02" << 0 << "1.005" << "1.20"
        << Registers{0, 20, 2, 1005, 120} << QByteArray::fromHex("0110002700050A00000014000203ED00789B4D");
    // The bound rows show the ranges are inclusive: 0.8 and 1.2 pass under constant 1.0, and 8 and
    // 12 pass under 10.0.
    QTest::newRow("lower bounds, constant 1.0") << 0 << "0.02" << 0 << "0.8" << "1"
        << Registers{0, 20, 2, 800, 100} << QByteArray::fromHex("0110002700050A000000140002032000640B7B");
    QTest::newRow("upper bounds, constant 1.0") << 0 << "0.02" << 0 << "1.2" << "7"
        << Registers{0, 20, 2, 1200, 700} << QByteArray::fromHex("0110002700050A00000014000204B002BC0B18");
    QTest::newRow("8 with constant 10.0") << 0 << "0.02" << 1 << "8" << "1"
        << Registers{0, 20, 3, 800, 100} << QByteArray::fromHex("0110002700050A0000001400030320006436BB");
    QTest::newRow("12 with constant 10.0") << 0 << "0.02" << 1 << "12" << "1"
        << Registers{0, 20, 3, 1200, 100} << QByteArray::fromHex("0110002700050A00000014000304B0006437E2");
}

void TestConductivityRules::accepted()
{
    QFETCH(int, switchIndex);
    QFETCH(QString, coefficient);
    QFETCH(int, cellIndex);
    QFETCH(QString, effective);
    QFETCH(QString, tds);
    QFETCH(Registers, registers);
    QFETCH(QByteArray, wire);
    const ConductivityWrite w = buildConductivityWrite("01", entry(switchIndex, coefficient, cellIndex, effective, tds));
    QVERIFY(w.ok());
    QCOMPARE(w.registers, registers);
    bool ok = false;
    // Compares parsed bytes rather than text, so hex case in the frame does not matter here.
    // `frameText` checks the exact text.
    QCOMPARE(HexTextToByteArray(w.frame, &ok), wire);
}

void TestConductivityRules::frameText()
{
    // The frame text as it goes into the payload slot, and none without an address.
    const ConductivityEntry e = entry(0, "0.02", 0, "1", "2");
    // Only the address and the two CRC bytes change between these frames. The text keeps the mixed
    // hex case shown.
    QCOMPARE(buildConductivityWrite("01", e).frame,
             QString("01 10 00 27 00 05 0A 00 00 00 14 00 02 03 e8 00 c8 8a f8"));
    QCOMPARE(buildConductivityWrite("0a", e).frame,
             QString("0a 10 00 27 00 05 0A 00 00 00 14 00 02 03 e8 00 c8 fd ca"));
    const ConductivityWrite noAddress = buildConductivityWrite("", e);
    // `ok()` reflects only the field checks. An empty address still passes them but yields no
    // frame text.
    QVERIFY(noAddress.ok());
    QVERIFY(noAddress.frame.isEmpty());
}

void TestConductivityRules::refused_data()
{
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("tds");
    QTest::addColumn<ConductivityWrite::Field>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // A number out of range gets the violated limit as its bound. Text that does not parse, or
    // carries too many decimals, gets an empty bound and the "at most N decimals" message instead.
    QTest::addColumn<QString>("bound"); // "" leaves the field as typed
    using F = ConductivityWrite::Field;
    const QString coef = "Temperature compensation exceeds the range";
    const QString cell = "The effective value of the conductivity cell exceeds the range";
    const QString tds = "TDS conversion coefficient is out of range";
    QTest::newRow("0.0391 above") << "0.0391" << 0 << "1" << "2" << F::Coefficient << coef
                                  << "Please fill in the value from 0-0.039!" << "0.039";
    QTest::newRow("-0.001 below") << "-0.001" << 0 << "1" << "2" << F::Coefficient << coef
                                  << "Please fill in the value from 0-0.039!" << "0";
    // 0.0385 lies inside 0–0.039 but needs four decimals, so it is refused on form, not range.
    QTest::newRow("0.0385 not whole") << "0.0385" << 0 << "1" << "2" << F::Coefficient << coef
                                      << "Please fill in the value from 0-0.039 with at most 3 decimals!" << "";
    QTest::newRow("abc") << "abc" << 0 << "1" << "2" << F::Coefficient << coef
                         << "Please fill in the value from 0-0.039 with at most 3 decimals!" << "";
    QTest::newRow("empty coefficient") << "" << 0 << "1" << "2" << F::Coefficient << coef
                                       << "Please fill in the value from 0-0.039 with at most 3 decimals!" << "";
    QTest::newRow("0.79 with 1.0") << "0.02" << 0 << "0.79" << "2" << F::EffectiveValue << cell
                                   << "Please fill in the value from 0.8-1.2!" << "0.8";
    QTest::newRow("1.21 with 1.0") << "0.02" << 0 << "1.21" << "2" << F::EffectiveValue << cell
                                   << "Please fill in the value from 0.8-1.2!" << "1.2";
    QTest::newRow("0.8005 not whole") << "0.02" << 0 << "0.8005" << "2" << F::EffectiveValue << cell
                                      << "Please fill in the value from 0.8-1.2 with at most 3 decimals!" << "";
    // The effective range follows the cell index. "1" passes under 1.0 but is below 8 under 10.0,
    // where only two decimals are allowed.
    QTest::newRow("7.9 with 10.0") << "0.02" << 1 << "7.9" << "2" << F::EffectiveValue << cell
                                   << "Please fill in the value from 8-12!" << "8";
    QTest::newRow("1 with 10.0") << "0.02" << 1 << "1" << "2" << F::EffectiveValue << cell
                                 << "Please fill in the value from 8-12!" << "8";
    QTest::newRow("12.5 with 10.0") << "0.02" << 1 << "12.5" << "2" << F::EffectiveValue << cell
                                    << "Please fill in the value from 8-12!" << "12";
    QTest::newRow("10.005 with 10.0") << "0.02" << 1 << "10.005" << "2" << F::EffectiveValue << cell
                                      << "Please fill in the value from 8-12 with at most 2 decimals!" << "";
    QTest::newRow("TDS 0.99") << "0.02" << 0 << "1" << "0.99" << F::Tds << tds
                              << "Please fill in the value from 1-7!" << "1";
    QTest::newRow("TDS 7.01") << "0.02" << 0 << "1" << "7.01" << F::Tds << tds
                              << "Please fill in the value from 1-7!" << "7";
    // A comma decimal separator does not parse, so it is refused on form with no bound.
    QTest::newRow("TDS 0,5") << "0.02" << 0 << "1" << "0,5" << F::Tds << tds
                             << "Please fill in the value from 1-7 with at most 2 decimals!" << "";
    QTest::newRow("TDS 2.005") << "0.02" << 0 << "1" << "2.005" << F::Tds << tds
                               << "Please fill in the value from 1-7 with at most 2 decimals!" << "";
    // All three fields are out of range here, yet only the coefficient is reported. Fields are
    // checked in the order coefficient, effective value, TDS, and the first failure stops the
    // check.
    QTest::newRow("first field wins") << "0.05" << 0 << "2" << "9" << F::Coefficient << coef
                                      << "Please fill in the value from 0-0.039!" << "0.039";
}

void TestConductivityRules::refused()
{
    QFETCH(QString, coefficient);
    QFETCH(int, cellIndex);
    QFETCH(QString, effective);
    QFETCH(QString, tds);
    QFETCH(ConductivityWrite::Field, field);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, bound);
    // The switch is fixed at 0. No row refuses on the switch.
    const ConductivityWrite w = buildConductivityWrite("01", entry(0, coefficient, cellIndex, effective, tds));
    QCOMPARE(w.refused, field);
    QCOMPARE(w.title, title);
    QCOMPARE(w.text, text);
    QCOMPARE(w.bound, bound);
    // A refused write carries no frame, so nothing can be sent for it.
    QVERIFY(w.frame.isEmpty());
}

void TestConductivityRules::held_data()
{
    QTest::addColumn<QString>("tds");
    QTest::addColumn<QString>("readBack"); // the answer without its CRC
    QTest::addColumn<bool>("held");
    QTest::newRow("as written") << "2" << "01 03 0A 00 00 00 14 00 02 03 E8 00 C8" << true;
    // The write of "1.20" is 120 (00 78), so a read-back of 120 is held even though the text
    // differed from "1.2".
    QTest::newRow("1.20 held as 1.2") << "1.20" << "01 03 0A 00 00 00 14 00 02 03 E8 00 78" << true;
    QTest::newRow("probe kept its TDS") << "2" << "01 03 0A 00 00 00 14 00 02 03 E8 00 64" << false;
    QTest::newRow("switch not held") << "2" << "01 03 0A 00 01 00 14 00 02 03 E8 00 C8" << false;
    QTest::newRow("cell constant not held") << "2" << "01 03 0A 00 00 00 14 00 03 03 E8 00 C8" << false;
    QTest::newRow("coefficient not held") << "2" << "01 03 0A 00 00 00 15 00 02 03 E8 00 C8" << false;
    // A byte count of 08 carries only four registers, so the TDS cannot be compared and the write
    // counts as not held.
    QTest::newRow("short answer") << "2" << "01 03 08 00 00 00 14 00 02 03 E8" << false;
}

void TestConductivityRules::held()
{
    QFETCH(QString, tds);
    QFETCH(QString, readBack);
    QFETCH(bool, held);
    // The written registers are {0, 20, 2, 1000, TDS×100}. Each read-back row differs from them in
    // at most one register.
    const ConductivityWrite w = buildConductivityWrite("01", entry(0, "0.020", 0, "1", tds));
    QVERIFY(w.ok());
    QCOMPARE(conductivityHeld(w.registers, answer(readBack)), held);
}

void TestConductivityRules::depthFactor_data()
{
    QTest::addColumn<QString>("text");
    // 0 marks a refused row because 0 itself is never accepted.
    QTest::addColumn<int>("value"); // 0: refused
    QTest::addColumn<QString>("bound");
    QTest::newRow("250") << "250" << 250 << "";
    QTest::newRow("1") << "1" << 1 << "";
    QTest::newRow("65535") << "65535" << 65535 << "";
    // Surrounding blanks are trimmed before parsing, so " 100 " is 100.
    QTest::newRow("blanks around") << " 100 " << 100 << "";
    // Non-numbers and decimals are refused with an empty bound. 0 and -5 get bound 1, and 65536
    // gets bound 65535.
    QTest::newRow("abc") << "abc" << 0 << "";
    QTest::newRow("1.5") << "1.5" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("0") << "0" << 0 << "1";
    QTest::newRow("-5") << "-5" << 0 << "1";
    QTest::newRow("65536") << "65536" << 0 << "65535";
}

void TestConductivityRules::depthFactor()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, bound);
    const DepthFactorEntry d = parseDepthFactor(text);
    QCOMPARE(d.ok(), value != 0);
    if (d.ok()) {
        QCOMPARE(d.value, value);
        return;
    }
    // Every refusal shares one title and message. Only the bound tells the cases apart.
    QCOMPARE(d.title, QString("The pressure depth conversion factor exceeds the range"));
    QCOMPARE(d.text, QString("Please fill in a whole number from 1-65535!"));
    QCOMPARE(d.bound, bound);
}

void TestConductivityRules::storedDepthFactor_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fresh store") << "100" << "100";
    QTest::newRow("65535") << "65535" << "65535";
    // A stored value that does not parse as a whole number is shown as "0" rather than as its
    // stored text.
    QTest::newRow("abc from before") << "abc" << "0";
    QTest::newRow("1.5 from before") << "1.5" << "0";
}

void TestConductivityRules::storedDepthFactor()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(depthFactorText(stored), shown);
}

// Runs the tests with a core application only, since no widgets are built. The moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestConductivityRules)
#include "tst_conductivityrules.moc"
