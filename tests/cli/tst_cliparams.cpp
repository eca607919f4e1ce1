// The command-line tool's parameter names over the pages' rules: what a read
// shows, what a --set or a backup writes, and what a read-back reports.
// Answers and frames are written out by hand from the register map.
#include "codec.h"
#include "params.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Checks, without a device or a process, how the tool's parameter layer turns register answers
// into shown values and JSON, parses group.name=value assignments and backup files, builds a group
// write frame over the registers a probe holds, and judges a read-back. Inputs are register values
// as hex text, wrapped by answer() into a read frame from address 01. The shared path is answer()
// → decodeGroup → shown() or paramsJson for reads, and assignments() → buildGroupWrite → groupHeld
// / heldDifferences for writes. A backup test chains all of them: decode, JSON, parseBackup,
// write, read-back. The metatype lets ParamGroup serve as a data-table column.
Q_DECLARE_METATYPE(ParamGroup)

namespace {

// A read answer from address 01 holding these register values (hex text).
QString answer(const QString &registers)
{
    // The byte count is the number of space-separated items; simplified() first folds repeated or
    // trailing blanks, so they add no items. For kConductivity the 10 items become the count text
    // "0a".
    const int count = registers.simplified().split(QLatin1Char(' ')).size();
    // BuildFrame completes the frame from the address, function, count and register text; the
    // write tests' body column confirms it adds the CRC items.
    return BuildFrame(QStringLiteral("01 03 %1 %2").arg(count, 2, 16, QLatin1Char('0')).arg(registers));
}

// What the virtual probe holds after a factory start, group by group.
const QString kConductivity = QStringLiteral("00 00 00 14 00 02 03 E8 00 C8");
const QString kDo = QStringLiteral("00 05 FF FF 03 F5 00 00");
const QString kElectrode = QStringLiteral("04 1A 03 D4");
const QString kTurbidity = QStringLiteral("00 01 00 00 00 1E 00 00 00 00 00 00 00 01");

QString shown(const QVector<ParamValue> &values)
{
    // Values are joined with single spaces, and some texts such as "Wiper trouble" hold spaces
    // themselves, so the expected strings are compared whole rather than split.
    QStringList items;
    for (const ParamValue &v : values)
        items << v.name + QLatin1Char('=') + v.text;
    return items.join(QLatin1Char(' '));
}

QVector<Assignment> assignments(const QStringList &texts)
{
    QVector<Assignment> list;
    for (const QString &t : texts) {
        Assignment a;
        // An empty return means the text was accepted and a is filled.
        const QString bad = parseAssignment(t, &a);
        if (!bad.isEmpty())
            qFatal("bad test assignment %s: %s", qPrintable(t), qPrintable(bad));
        list << a;
    }
    return list;
}

QString currentOf(ParamGroup g)
{
    switch (g) {
    // Each group's answer is built from the factory-start register values above, so a write or
    // read-back built on currentOf starts from what the virtual probe holds.
    case ParamGroup::Conductivity: return answer(kConductivity);
    case ParamGroup::DissolvedOxygen: return answer(kDo);
    case ParamGroup::Electrode: return answer(kElectrode);
    case ParamGroup::Turbidity: return answer(kTurbidity);
    }
    // Reached only by a value outside the four enumerators; the empty text then goes on as the
    // held answer.
    return QString();
}

} // namespace

class TestCliParams : public QObject
{
    Q_OBJECT
private slots:
    void decodesAsThePagesShow_data()
    {
        QTest::addColumn<ParamGroup>("group");
        QTest::addColumn<QString>("registers");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("expected");

        // Columns: the group, its registers, the measuring mode passed to decodeGroup (2 in the
        // suspended-solids row, where the unit reads g/L), whether exact decimals are asked, and
        // the shown text expected.
        QTest::newRow("conductivity, constant 1.0") << ParamGroup::Conductivity << kConductivity << 1 << false
            << "temperature_compensation=enable compensation_coefficient=0.020 cell_constant=1.0 "
               "cell_effective_value=1 tds_factor=2.00";
        QTest::newRow("conductivity, constant 10.0") << ParamGroup::Conductivity << "00 01 00 27 00 03 04 1A 02 BC"
            << 1 << false
            << "temperature_compensation=disable compensation_coefficient=0.039 cell_constant=10.0 "
               "cell_effective_value=10.5 tds_factor=7.00";
        // Code 1 is read but has no combo entry: no cell constant, the value scaled by 1/10.
        QTest::newRow("conductivity, code without entry") << ParamGroup::Conductivity << "00 00 00 14 00 01 03 E8 00 C8"
            << 1 << false
            << "temperature_compensation=enable compensation_coefficient=0.020 cell_constant= "
               "cell_effective_value=0.1 tds_factor=2.00";
        QTest::newRow("dissolved oxygen, upper bounds") << ParamGroup::DissolvedOxygen << "00 0A FF FF 27 0F 01 90"
            << 1 << false << "filter_constant=10 air_pressure=999.9 salinity=40.0";
        // The page keeps two of the three decimals the register holds; a backup keeps all.
        QTest::newRow("electrode as shown") << ParamGroup::Electrode << "04 D3 00 00" << 1 << false << "l=1.24 h=0.00";
        // With exact set, the electrode values keep the register's three decimals, 1.235 rather
        // than the page's 1.24.
        QTest::newRow("electrode exact") << ParamGroup::Electrode << "04 D3 00 00" << 1 << true << "l=1.235 h=0.000";
        QTest::newRow("turbidity, negative offset") << ParamGroup::Turbidity
            << "00 02 00 00 05 A0 00 FE 00 00 09 C4 00 02" << 1 << false
            << "main_unit=FNU cleaning_interval=1440 offset=-2.500 wiper_status=Wiper trouble";
        QTest::newRow("suspended solids, cleaning") << ParamGroup::Turbidity
            << "00 02 00 00 00 0F 00 FF 00 00 00 00 00 02" << 2 << false
            << "main_unit=g/L cleaning_interval=15 offset=0.000 wiper_status=Cleaning";
        // Fed kUnknownTurbidityMode, decodeGroup names no unit even for registers that name NTU
        // under mode 1.
        QTest::newRow("unknown mode names no unit") << ParamGroup::Turbidity << kTurbidity << kUnknownTurbidityMode
            << false << "main_unit= cleaning_interval=30 offset=0.000 wiper_status=Cleaning completed";
        QTest::newRow("turbidity, unit code without entry") << ParamGroup::Turbidity
            << "00 03 00 00 00 1E 00 00 00 00 00 00 00 01" << 1 << false
            << "main_unit= cleaning_interval=30 offset=0.000 wiper_status=Cleaning completed";
    }
    void decodesAsThePagesShow()
    {
        QFETCH(ParamGroup, group);
        QFETCH(QString, registers);
        QFETCH(int, mode);
        QFETCH(bool, exact);
        QFETCH(QString, expected);
        // A row passes only if every field, its order and its text match, because the whole shown
        // line is compared.
        QCOMPARE(shown(decodeGroup(group, answer(registers), mode, exact)), expected);
    }

    // Numbers keep the page's decimals, choices are texts, a value the page
    // cannot show is null; the whole is JSON a script can read.
    void jsonKeepsThePagesDecimals()
    {
        QVector<GroupReading> groups;
        groups << GroupReading{ParamGroup::Conductivity,
                               decodeGroup(ParamGroup::Conductivity, answer("00 01 00 14 00 01 03 E8 00 C8"), 1)};
        // The whole text is compared, so the trailing zeros of 0.020 and 2.00 are pinned; parsing
        // the JSON back into doubles would lose them. The cell-constant code 1, which has no combo
        // entry, comes out as JSON null.
        QCOMPARE(paramsJson(groups), QString("{\n"
                                             "  \"conductivity\": {\n"
                                             "    \"temperature_compensation\": \"disable\",\n"
                                             "    \"compensation_coefficient\": 0.020,\n"
                                             "    \"cell_constant\": null,\n"
                                             "    \"cell_effective_value\": 0.1,\n"
                                             "    \"tds_factor\": 2.00\n"
                                             "  }\n"
                                             "}\n"));

        groups.clear();
        for (ParamGroup g : allParamGroups())
            groups << GroupReading{g, decodeGroup(g, currentOf(g), 1)};
        QJsonParseError error;
        // Every group is decoded from its factory answer under mode 1, and the output must parse
        // as JSON with no error.
        const QJsonObject all = QJsonDocument::fromJson(paramsJson(groups).toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject sorts its keys, so this checks which groups are present, not the order
        // paramsJson writes them in.
        QCOMPARE(all.keys(), QStringList({"conductivity", "dissolved_oxygen", "electrode", "turbidity"}));
        QCOMPARE(all["conductivity"].toObject()["cell_constant"].toDouble(), 1.0);
        // The value comes from kElectrode's second register and is checked here as a plain double.
        QCOMPARE(all["electrode"].toObject()["h"].toDouble(), 0.98);
        QCOMPARE(all["turbidity"].toObject()["main_unit"].toString(), QString("NTU"));
        QCOMPARE(all["turbidity"].toObject()["wiper_status"].toString(), QString("Cleaning completed"));
    }

    void assignmentsAreNamedAsDocumented_data()
    {
        QTest::addColumn<QString>("text");
        // The value column is only checked for accepted rows.
        QTest::addColumn<QString>("error"); // a part of the error text; empty: accepted
        QTest::addColumn<QString>("value");

        QTest::newRow("number") << "conductivity.tds_factor=3.5" << "" << "3.5";
        QTest::newRow("blanks around") << "electrode.l = 1.5 " << "" << "1.5";
        QTest::newRow("text with a slash") << "turbidity.main_unit=mg/L" << "" << "mg/L";
        // Only the first = splits name from value, so "salinity==3" keeps "=3" as the value.
        QTest::newRow("value holding =") << "dissolved_oxygen.salinity==3" << "" << "=3";
        QTest::newRow("no value") << "conductivity.tds_factor=" << "has no value" << "";
        QTest::newRow("no =") << "conductivity.tds_factor" << "takes group.name=value" << "";
        QTest::newRow("no group") << "tds_factor=3" << "takes group.name=value" << "";
        // The group part is checked before the name, and an unknown name's error lists the names
        // its group does have.
        QTest::newRow("unknown group") << "ph.slope=1" << "unknown group \"ph\"" << "";
        QTest::newRow("unknown name") << "electrode.m=1" << "unknown parameter \"electrode.m\" (electrode has l, h)"
                                      << "";
        QTest::newRow("shown, not set") << "turbidity.wiper_status=Cleaning" << "is shown, not set" << "";
        // A depth factor belongs to no probe parameter group here, so it is refused as an unknown
        // group.
        QTest::newRow("local setting") << "pressure.depth_factor=100" << "unknown group" << "";
    }
    void assignmentsAreNamedAsDocumented()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, value);
        Assignment a;
        const QString bad = parseAssignment(text, &a);
        // An accepted row must give no error and exactly the expected value; spaces around the
        // name and value are stripped, as the "blanks around" row shows.
        if (error.isEmpty()) {
            QVERIFY2(bad.isEmpty(), qPrintable(bad));
            QCOMPARE(a.value, value);
        } else {
            // For a refused row only a part of the error text is matched, so the wording around it
            // may change.
            QVERIFY2(bad.contains(error), qPrintable(bad));
        }
    }

    // A --set writes the whole group: what the probe holds, to every digit,
    // with the asked values over it, through the page's frame builder.
    void setWritesTheGroupOverWhatIsHeld_data()
    {
        QTest::addColumn<ParamGroup>("group");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("set");
        // Each body starts with the write of address 01 and lists every register in the group, and
        // BuildFrame adds the CRC items before the comparison.
        QTest::addColumn<QString>("body"); // the frame without its CRC items

        QTest::newRow("tds factor") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.tds_factor=3.5"} << "01 10 00 27 00 05 0a 00 00 00 14 00 02 03 e8 01 5e";
        // A JSON number names the combo entry: 10 is "10.0".
        QTest::newRow("cell constant 10 with its value") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.cell_constant=10", "conductivity.cell_effective_value=10.5",
                           "conductivity.temperature_compensation=Disable"}
            << "01 10 00 27 00 05 0a 00 01 00 14 00 03 04 1a 00 c8";
        // L is held as 1235: written back as 1235, not as the 1.24 the page shows.
        QTest::newRow("electrode keeps the third decimal") << ParamGroup::Electrode << "04 D3 03 D4" << 1
            << QStringList{"electrode.h=1"} << "01 10 00 57 00 02 04 04 d3 03 e8";
        QTest::newRow("salinity, 0x005F as FF FF") << ParamGroup::DissolvedOxygen << "00 0A 00 00 03 F5 00 00" << 1
            << QStringList{"dissolved_oxygen.salinity=35"} << "01 10 00 5e 00 04 08 00 0a ff ff 03 f5 01 5e";
        QTest::newRow("negative offset") << ParamGroup::Turbidity << kTurbidity << 1
            << QStringList{"turbidity.offset=-2.5"}
            << "01 10 00 49 00 07 0e 00 01 00 00 00 1e 00 00 00 00 09 c4 00 02";
        // G/L names the g/L entry regardless of case, and only mode 2 accepts it; 1440 goes out as
        // 05 a0.
        QTest::newRow("unit by name, case aside") << ParamGroup::Turbidity << kTurbidity << 2
            << QStringList{"turbidity.main_unit=G/L", "turbidity.cleaning_interval=1440"}
            << "01 10 00 49 00 07 0e 00 02 00 00 05 a0 00 00 00 00 00 00 00 01";
        // Both assignments go in; the later filter_constant=10 replaces the earlier 3 instead of
        // being refused as a duplicate.
        QTest::newRow("the last of two wins") << ParamGroup::DissolvedOxygen << kDo << 1
            << QStringList{"dissolved_oxygen.filter_constant=3", "dissolved_oxygen.filter_constant=10"}
            << "01 10 00 5e 00 04 08 00 0a ff ff 03 f5 00 00";
    }
    void setWritesTheGroupOverWhatIsHeld()
    {
        QFETCH(ParamGroup, group);
        QFETCH(QString, held);
        QFETCH(int, mode);
        QFETCH(QStringList, set);
        QFETCH(QString, body);
        // "01" is the probe address the frame is built for. The held registers arrive as a read
        // answer, the same way a device reply would.
        const GroupWrite w = buildGroupWrite(group, answer(held), assignments(set), "01", mode);
        QVERIFY2(w.ok(), qPrintable(w.refusal));
        // The built frame is lowered before the comparison, so only its bytes count, not the hex
        // case buildGroupWrite uses.
        QCOMPARE(w.frame.toLower(), BuildFrame(body));
    }

    // What a page refuses, a --set refuses with the page's words, naming the
    // parameter and whether the value was asked or is the probe's own.
    void setRefusesWhatThePageRefuses_data()
    {
        QTest::addColumn<ParamGroup>("group");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("set");
        // A refusal names the parameter, then the asked value or "(the probe's value)" when a held
        // value fails, then the page's own message.
        QTest::addColumn<QString>("refusal");

        QTest::newRow("above the range") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.tds_factor=7.5"}
            << "conductivity.tds_factor=7.5: TDS conversion coefficient is out of range. "
               "Please fill in the value from 1-7!";
        QTest::newRow("not whole after scaling") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.compensation_coefficient=0.0385"}
            << "conductivity.compensation_coefficient=0.0385: Temperature compensation exceeds the range. "
               "Please fill in the value from 0-0.039 with at most 3 decimals!";
        // A decimal comma is not read as a decimal point: 0,5 is refused as out of range, not as
        // malformed.
        QTest::newRow("decimal comma") << ParamGroup::Electrode << kElectrode << 1 << QStringList{"electrode.l=0,5"}
            << "electrode.l=0,5: Electrode coefficient-L value exceeds the range. "
               "Please fill in the value from 0.00 to 9.99 with at most 3 decimals!";
        QTest::newRow("filter of 2.5") << ParamGroup::DissolvedOxygen << kDo << 1
            << QStringList{"dissolved_oxygen.filter_constant=2.5"}
            << "dissolved_oxygen.filter_constant=2.5: Filter constant value exceeds the range. "
               "Please fill in a whole number from 0 to 10!";
        QTest::newRow("interval of 30.5") << ParamGroup::Turbidity << kTurbidity << 1
            << QStringList{"turbidity.cleaning_interval=30.5"}
            << "turbidity.cleaning_interval=30.5: The cleaning interval exceeds the range. "
               "Please fill in a whole number from 15 to 1440!";
        // The held effective value 1 does not fit the constant 10.0.
        QTest::newRow("probe's value out of the new range") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.cell_constant=10.0"}
            << "conductivity.cell_effective_value=1 (the probe's value): The effective value of the conductivity "
               "cell exceeds the range. Please fill in the value from 8-12!";
        QTest::newRow("cell constant not an entry") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.cell_constant=5"} << "conductivity.cell_constant=5: takes 1.0 or 10.0";
        // A held value that is not an entry also refuses the write, even when the asked field is
        // another one, because the whole group is written.
        QTest::newRow("held code without entry") << ParamGroup::Conductivity << "00 00 00 14 00 01 03 E8 00 C8" << 1
            << QStringList{"conductivity.tds_factor=3"}
            << "conductivity.cell_constant (the probe's value): the probe holds a cell-constant code with no "
               "setting; give 1.0 or 10.0";
        QTest::newRow("switch") << ParamGroup::Conductivity << kConductivity << 1
            << QStringList{"conductivity.temperature_compensation=on"}
            << "conductivity.temperature_compensation=on: takes enable or disable";
        // Mode 2 limits the unit to the suspended-solids entries, so NTU, valid under mode 1, is
        // refused here.
        QTest::newRow("unit of the other mode") << ParamGroup::Turbidity << kTurbidity << 2
            << QStringList{"turbidity.main_unit=NTU"}
            << "turbidity.main_unit=NTU: takes mg/L or g/L (the probe measures suspended solids)";
        // Even a write that leaves the unit alone sends the unit register.
        QTest::newRow("unknown mode") << ParamGroup::Turbidity << kTurbidity << kUnknownTurbidityMode
            << QStringList{"turbidity.offset=1"}
            << "turbidity.main_unit (the probe's value): the probe reports an unknown measuring mode, so no unit "
               "has a name; choose turbidity or suspended solids first";
    }
    void setRefusesWhatThePageRefuses()
    {
        QFETCH(ParamGroup, group);
        QFETCH(QString, held);
        QFETCH(int, mode);
        QFETCH(QStringList, set);
        QFETCH(QString, refusal);
        const GroupWrite w = buildGroupWrite(group, answer(held), assignments(set), "01", mode);
        QCOMPARE(w.refusal, refusal);
        // A refused write yields no frame, so a refusal can never go out to the probe.
        QVERIFY(w.frame.isEmpty());
    }

    // The read-back compares register values, and says what differs.
    void readBackComparesRegisters_data()
    {
        QTest::addColumn<ParamGroup>("group");
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QString>("readBack");
        // The differences text lists each field not held as "name holds X (asked Y)", joined with
        // "; ".
        QTest::addColumn<QString>("differences"); // empty: held

        QTest::newRow("electrode 1.235 held") << ParamGroup::Electrode << QStringList{"electrode.l=1.235"}
                                              << "04 D3 03 D4" << "";
        // A probe that rounds the asked value counts as not holding it, and the difference is
        // shown with three decimals.
        QTest::newRow("electrode rounded by the probe") << ParamGroup::Electrode << QStringList{"electrode.l=1.235"}
            << "04 D8 03 D4" << "l holds 1.240 (asked 1.235)";
        QTest::newRow("0x005F is not compared") << ParamGroup::DissolvedOxygen
            << QStringList{"dissolved_oxygen.salinity=35"} << "00 05 00 00 03 F5 01 5E" << "";
        // The read-back's last register differs from what the write sent, yet no difference is
        // reported.
        QTest::newRow("sign of a zero offset") << ParamGroup::Turbidity << QStringList{"turbidity.offset=0"}
            << "00 01 00 00 00 1E 00 00 00 00 00 00 00 02" << "";
        QTest::newRow("two fields not held") << ParamGroup::Conductivity
            << QStringList{"conductivity.tds_factor=3.5", "conductivity.temperature_compensation=disable"}
            << kConductivity << "temperature_compensation holds enable (asked disable); tds_factor holds 2.00 (asked 3.50)";
    }
    void readBackComparesRegisters()
    {
        QFETCH(ParamGroup, group);
        QFETCH(QStringList, set);
        QFETCH(QString, readBack);
        QFETCH(QString, differences);
        // Writes are built over the factory answer under mode 1, and then judged against the
        // read-back registers.
        const GroupWrite w = buildGroupWrite(group, currentOf(group), assignments(set), "01", 1);
        QVERIFY2(w.ok(), qPrintable(w.refusal));
        // groupHeld must be true exactly when heldDifferences finds nothing, so the two can never
        // disagree.
        QCOMPARE(groupHeld(w, answer(readBack)), differences.isEmpty());
        QCOMPARE(heldDifferences(w, answer(readBack), 1).join("; "), differences);
    }

    // A backup read from one probe, restored over another's values, writes
    // exactly the registers the first one holds.
    void backupRestoresTheSameRegisters()
    {
        // Each held[] entry is indexed by int(g), so the entries must follow the ParamGroup values
        // in the order allParamGroups yields them.
        const QString held[] = {"00 01 00 27 00 03 04 1A 02 BC", "00 0A FF FF 27 0F 01 90", "04 D3 00 01",
                                "00 02 00 00 05 A0 00 00 00 00 09 C5 00 02"};
        QVector<GroupReading> groups;
        for (ParamGroup g : allParamGroups()) {
            GroupReading r{g, {}};
            // Decoded with mode 2 and exact decimals, so the backup carries the registers' full
            // precision. Only names that parameterNames(g, true) lists are kept.
            for (const ParamValue &v : decodeGroup(g, answer(held[int(g)]), 2, true))
                if (parameterNames(g, true).contains(v.name))
                    r.values << v;
            groups << r;
        }
        QVector<Assignment> restored;
        // The backup travels through paramsJson text and back through parseBackup, as a saved file
        // would.
        const QString bad = parseBackup(paramsJson(groups).toUtf8(), &restored);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        // The four groups decode to 5 + 3 + 2 + 4 fields; all but the turbidity wiper status come
        // back, giving 5 + 3 + 2 + 3 = 13.
        QCOMPARE(restored.size(), 13);

        for (ParamGroup g : allParamGroups()) {
            // The whole restored list goes to each group's write, and each write takes up only its
            // own group's assignments, over the factory values of another probe.
            const GroupWrite w = buildGroupWrite(g, currentOf(g), restored, "01", 2);
            QVERIFY2(w.ok(), qPrintable(w.refusal));
            // Reading back the first probe's registers must match every written register; a
            // failure message lists the differences.
            QVERIFY2(groupHeld(w, answer(held[int(g)])),
                     qPrintable(heldDifferences(w, answer(held[int(g)]), 2).join("; ")));
        }
    }

    void backupFilesAreChecked_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("error"); // a part of the error text; empty: accepted
        QTest::addColumn<QString>("values");

        // The output of params --json restores: the wiper state is passed over.
        QTest::newRow("params output") << R"({"electrode": {"l": 1.05, "h": "0.98"},
                                             "turbidity": {"wiper_status": "Cleaning", "offset": -2.5}})"
                                       << "" << "electrode.h=0.98 electrode.l=1.05 turbidity.offset=-2.5";
        QTest::newRow("one group") << R"({"dissolved_oxygen": {"salinity": 35.0}})" << ""
                                   << "dissolved_oxygen.salinity=35";
        QTest::newRow("not JSON") << "{\"electrode\": " << "not JSON" << "";
        QTest::newRow("not an object") << "[1, 2]" << "a JSON object of groups" << "";
        QTest::newRow("unknown group") << R"({"ph": {"slope": 1}})" << "unknown group \"ph\"" << "";
        QTest::newRow("unknown name") << R"({"electrode": {"x": 1}})" << "unknown parameter \"electrode.x\"" << "";
        QTest::newRow("group not an object") << R"({"electrode": 1})" << "electrode is not a group" << "";
        // A null, which paramsJson writes for a value the page cannot show, is refused in a
        // backup, and so is a boolean.
        QTest::newRow("null") << R"({"conductivity": {"cell_constant": null}})"
                              << "conductivity.cell_constant has no value" << "";
        QTest::newRow("true") << R"({"electrode": {"l": true}})" << "electrode.l has no value" << "";
    }
    void backupFilesAreChecked()
    {
        QFETCH(QString, json);
        QFETCH(QString, error);
        QFETCH(QString, values);
        QVector<Assignment> list;
        const QString bad = parseBackup(json.toUtf8(), &list);
        if (!error.isEmpty()) {
            QVERIFY2(bad.contains(error), qPrintable(bad));
            return;
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
        QStringList got;
        for (const Assignment &a : list)
            got << groupName(a.group) + '.' + a.name + '=' + a.value;
        QCOMPARE(got.join(' '), values);
    }
};

// No application object is created, since nothing here needs an event loop or a process.
QTEST_APPLESS_MAIN(TestCliParams)
#include "tst_cliparams.moc"
