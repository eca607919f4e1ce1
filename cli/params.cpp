/*
 * Maps the probe's four parameter groups to named, typed values and back again. rowsOf fixes each
 * group's parameter names and their order. decodeGroup turns a read answer into values paired with
 * those rows by index, and paramsJson and paramsTable print the result. For writes,
 * parseAssignment and parseBackup turn --set texts or a backup JSON object into assignments.
 * buildGroupWrite lays these over the probe's current exact values and asks the page builders for
 * a frame, giving a refusal instead when any value is rejected. After a write, groupHeld compares
 * the read-back with the registers written, and heldDifferences names the parameters that differ
 * by decoding an answer built from those registers.
 */
#include "params.h"

#include "codec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

// One parameter of a group. number marks a value written bare, unquoted, in JSON. settable marks
// whether --set and restore may name it.
struct NameRow {
    const char *name;
    bool number;
    bool settable;
};

QVector<NameRow> rowsOf(ParamGroup g)
{
    // Each list's order must match the order in which decodeGroup appends texts and units, because
    // the two are paired by index.
    switch (g) {
    case ParamGroup::Conductivity:
        return {{"temperature_compensation", false, true},
                {"compensation_coefficient", true, true},
                {"cell_constant", true, true},
                {"cell_effective_value", true, true},
                {"tds_factor", true, true}};
    case ParamGroup::DissolvedOxygen:
        return {{"filter_constant", true, true}, {"air_pressure", true, true}, {"salinity", true, true}};
    case ParamGroup::Electrode:
        return {{"l", true, true}, {"h", true, true}};
    case ParamGroup::Turbidity:
        return {{"main_unit", false, true},
                {"cleaning_interval", true, true},
                {"offset", true, true},
                {"wiper_status", false, false}};
    }
    // Reached only for a value outside the enum, which has no parameters.
    return {};
}

// The combo texts of the conductivity page, index by index.
const QStringList kSwitchTexts{QStringLiteral("enable"), QStringLiteral("disable")};
// A decoded index outside these lists gives an empty text through value(), which then prints as -
// or null.
const QStringList kCellTexts{QStringLiteral("1.0"), QStringLiteral("10.0")};

QString thousandths(int raw)
{
    // A negative raw value gives an empty text. Otherwise the register counts thousandths, so 1234
    // gives "1.234".
    return raw < 0 ? QString() : QString::number(raw / 1000.0, 'f', 3);
}

// A read answer holding these register values, so the pages' decoders can
// show what a write asked for (the CRC is never looked at).
QString answerHolding(const QVector<quint16> &registers)
{
    // The byte count is two hex digits, twice the number of registers: two registers give "01 03
    // 04".
    QString body = QStringLiteral("01 03 %1").arg(registers.size() * 2, 2, 16, QLatin1Char('0'));
    for (quint16 r : registers)
        body += QLatin1Char(' ') + registerText(r);
    return BuildFrame(body);
}

QVector<quint16> registersWritten(const GroupWrite &w)
{
    switch (w.group) {
    case ParamGroup::Conductivity:
        return w.conductivity;
    case ParamGroup::DissolvedOxygen:
        // The layout must match what decodeDoParams reads from an answer, or heldDifferences would
        // compare the wrong registers.
        return {quint16(w.dissolvedOxygen.filter), 0xFFFF, quint16(w.dissolvedOxygen.pressure),
                quint16(w.dissolvedOxygen.salinity)};
    case ParamGroup::Electrode:
        return {quint16(w.electrode.l), quint16(w.electrode.h)};
    case ParamGroup::Turbidity: {
        const TurbidityRegisters &t = w.turbidity;
        // The zeros fill the answer positions that the write does not carry, so
        // decodeTurbidityParams finds unit, interval and offset where it reads them.
        return {t.unit, 0, t.interval, 0, 0, t.offsetMagnitude, t.offsetSign};
    }
    }
    return {};
}

QString jsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// The choice a text names, case aside; -1 when none.
int choiceIndex(const QStringList &choices, const QString &text)
{
    // The text is trimmed for each comparison, so " Enable " matches index 0 of kSwitchTexts.
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString orList(const QStringList &choices)
{
    // Needs at least one choice, because takeLast must not be called on an empty list.
    // {"enable","disable"} gives "enable or disable", and three choices give "a, b or c".
    QStringList shown = choices;
    const QString last = shown.takeLast();
    return shown.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Builds the refusal text of one parameter. given: the text the write would
// use; fromProbe: it was not asked for but is what the probe holds now.
QString refusalOf(ParamGroup g, const QString &name, const QString &given, bool fromProbe, const QString &why)
{
    // Example: the conductivity group, tds_factor, "0.3" and fromProbe give
    // "conductivity.tds_factor=0.3 (the probe's value): " followed by the reason.
    QString who = groupName(g) + QLatin1Char('.') + name;
    if (!given.isEmpty())
        who += QLatin1Char('=') + given;
    if (fromProbe)
        who += QStringLiteral(" (the probe's value)");
    return who + QStringLiteral(": ") + why;
}

QString pageRefusal(const QString &title, const QString &text)
{
    QString t = title.trimmed();
    // A full stop is added only when the title ends without '.' or '!', so the title and the text
    // read as two sentences. An empty title leaves only the text.
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('.')) && !t.endsWith(QLatin1Char('!')))
        t += QLatin1Char('.');
    return t.isEmpty() ? text : t + QLatin1Char(' ') + text;
}

} // namespace

const QVector<ParamGroup> &allParamGroups()
{
    // This order is the order in which groups are read, printed, backed up and written.
    static const QVector<ParamGroup> groups{ParamGroup::Conductivity, ParamGroup::DissolvedOxygen,
                                            ParamGroup::Electrode, ParamGroup::Turbidity};
    return groups;
}

QString groupName(ParamGroup g)
{
    switch (g) {
    case ParamGroup::Conductivity: return QStringLiteral("conductivity");
    case ParamGroup::DissolvedOxygen: return QStringLiteral("dissolved_oxygen");
    case ParamGroup::Electrode: return QStringLiteral("electrode");
    case ParamGroup::Turbidity: return QStringLiteral("turbidity");
    }
    return QString();
}

bool groupFromName(const QString &name, ParamGroup *g)
{
    // Names must match exactly, case included.
    for (ParamGroup candidate : allParamGroups())
        if (groupName(candidate) == name) {
            *g = candidate;
            return true;
        }
    return false;
}

QStringList parameterNames(ParamGroup g, bool settableOnly)
{
    QStringList names;
    // With settableOnly false every row is listed; with true, rows not marked settable are
    // dropped.
    for (const NameRow &row : rowsOf(g))
        if (row.settable || !settableOnly)
            names << QString::fromLatin1(row.name);
    return names;
}

Op groupReadOperation(ParamGroup g)
{
    switch (g) {
    case ParamGroup::Conductivity: return Op::ReadConductivityParams;
    case ParamGroup::DissolvedOxygen: return Op::ReadOxygenParams;
    case ParamGroup::Electrode: return Op::ReadElectrodeCoefficients;
    case ParamGroup::Turbidity: return Op::ReadTurbidityParams;
    }
    // Op::None is returned only for a value outside the enum.
    return Op::None;
}

QVector<ParamValue> decodeGroup(ParamGroup g, const QString &response, int turbidityMode, bool exact)
{
    QStringList texts;
    QStringList units;
    switch (g) {
    case ParamGroup::Conductivity: {
        const ConductivityParams p = decodeConductivity(response);
        // The texts follow rowsOf's order: switch, coefficient, cell, effective value, then TDS.
        texts << kSwitchTexts.value(p.switchIndex) << p.coefficient << kCellTexts.value(p.cellIndex)
              << p.effectiveValue << p.tds;
        break;
    }
    case ParamGroup::DissolvedOxygen: {
        const DoParams p = decodeDoParams(response);
        // The page shows the register's last hex digit; a backup keeps the register.
        const QString filter = exact && p.registers.filter >= 0 ? QString::number(p.registers.filter) : p.filter;
        texts << filter << p.pressure << p.salinity;
        // Units line up with the texts by index. Rows with no unit entry get an empty unit through
        // value().
        units << QString() << QString() << QString::fromUtf8("\u2030");
        break;
    }
    case ParamGroup::Electrode: {
        const ElectrodeCoefficients c = decodeElectrode(response);
        // exact prints the raw registers as thousandths instead of the page's texts, so a backup
        // restores the same register values.
        if (exact)
            texts << thousandths(c.registers.l) << thousandths(c.registers.h);
        else
            texts << c.l << c.h;
        break;
    }
    case ParamGroup::Turbidity: {
        const TurbidityReading t = decodeTurbidityParams(response);
        // An index outside the mode's unit list gives an empty name, which also leaves the offset
        // without a unit.
        const QString unit = turbidityUnitNames(turbidityMode).value(t.unitIndex);
        texts << unit << t.intervalText << t.offsetText << t.wiperText;
        units << QString() << QStringLiteral("min") << unit << QString();
        break;
    }
    }

    QVector<ParamValue> values;
    const QVector<NameRow> rows = rowsOf(g);
    // Each row takes the text and unit at the same index. A missing text becomes empty, which
    // prints as null or -.
    for (int i = 0; i < rows.size(); ++i)
        values.append({QString::fromLatin1(rows[i].name), texts.value(i), rows[i].number, units.value(i)});
    return values;
}

QString paramsJson(const QVector<GroupReading> &groups)
{
    QStringList groupTexts;
    for (const GroupReading &group : groups) {
        QStringList items;
        for (const ParamValue &v : group.values) {
            // An empty text becomes null, a number row is written bare, and any other text is
            // quoted and escaped.
            const QString value = v.text.isEmpty() ? QStringLiteral("null") : v.number ? v.text : jsonString(v.text);
            items << QStringLiteral("    %1: %2").arg(jsonString(v.name), value);
        }
        // The JSON is built by hand so that it keeps the order of allParamGroups and rowsOf, which
        // a QJsonObject would sort by key.
        groupTexts << QStringLiteral("  %1: {\n%2\n  }").arg(jsonString(groupName(group.group)),
                                                           items.join(QStringLiteral(",\n")));
    }
    return QStringLiteral("{\n%1\n}\n").arg(groupTexts.join(QStringLiteral(",\n")));
}

QString paramsTable(const QVector<GroupReading> &groups)
{
    QStringList blocks;
    for (const GroupReading &group : groups) {
        QString block = groupName(group.group) + QLatin1Char('\n');
        for (const ParamValue &v : group.values) {
            QString value = v.text.isEmpty() ? QStringLiteral("-") : v.text;
            if (!v.unit.isEmpty() && !v.text.isEmpty())
                value += QLatin1Char(' ') + v.unit;
            // A negative field width of 25 left-aligns the name, so the values start in one
            // column.
            block += QStringLiteral("  %1 %2\n").arg(v.name, -25).arg(value);
        }
        blocks << block;
    }
    // Groups are separated by an empty line, since each block already ends in a line break.
    return blocks.join(QLatin1Char('\n'));
}

QString parseAssignment(const QString &text, Assignment *a)
{
    const int eq = text.indexOf(QLatin1Char('='));
    const int dot = text.indexOf(QLatin1Char('.'));
    // The first dot must come before the first '='. For "conductivity.cell_constant=1.0" the dot
    // is at 12 and the '=' at 26, and later dots belong to the value.
    if (eq < 0 || dot < 0 || dot > eq)
        return QStringLiteral("--set takes group.name=value, not \"%1\"").arg(text);
    const QString group = text.left(dot).trimmed();
    const QString name = text.mid(dot + 1, eq - dot - 1).trimmed();
    if (!groupFromName(group, &a->group)) {
        QStringList groups;
        for (ParamGroup g : allParamGroups())
            groups << groupName(g);
        return QStringLiteral("unknown group \"%1\" (the groups are %2)").arg(group, orList(groups));
    }
    const QString full = group + QLatin1Char('.') + name;
    // An unknown name and a shown-only name get different messages. The unknown case lists the
    // settable names.
    if (!parameterNames(a->group).contains(name))
        return QStringLiteral("unknown parameter \"%1\" (%2 has %3)")
            .arg(full, group, parameterNames(a->group, true).join(QStringLiteral(", ")));
    if (!parameterNames(a->group, true).contains(name))
        return QStringLiteral("%1 is shown, not set").arg(full);
    a->name = name;
    // The value is only trimmed here. Whether it is acceptable is decided later, by
    // buildGroupWrite.
    a->value = text.mid(eq + 1).trimmed();
    if (a->value.isEmpty())
        return QStringLiteral("%1 has no value").arg(full);
    return QString();
}

QString parseBackup(const QByteArray &json, QVector<Assignment> *out)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // error.offset is a byte position in the input, not a character position.
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset);
    if (!doc.isObject())
        return QStringLiteral("not a backup: a JSON object of groups is expected");
    const QJsonObject top = doc.object();
    // Every top-level key is checked before any value is taken, so one unknown group rejects the
    // whole file.
    for (auto it = top.begin(); it != top.end(); ++it) {
        ParamGroup g;
        if (!groupFromName(it.key(), &g))
            return QStringLiteral("unknown group \"%1\"").arg(it.key());
    }
    // Groups are walked in allParamGroups order. A group absent from the file yields no assignment
    // and is not written.
    for (ParamGroup g : allParamGroups()) {
        const QJsonValue groupValue = top.value(groupName(g));
        if (groupValue.isUndefined())
            continue;
        if (!groupValue.isObject())
            return QStringLiteral("%1 is not a group of parameters").arg(groupName(g));
        const QJsonObject params = groupValue.toObject();
        for (auto it = params.begin(); it != params.end(); ++it) {
            Assignment a;
            // parseAssignment checks the group and the name here; its value x is replaced below by
            // the JSON value.
            const QString typed = QStringLiteral("%1.%2=x").arg(groupName(g), it.key());
            const QString bad = parseAssignment(typed, &a);
            // A refused name that belongs to the group can only be a shown-only one and is
            // skipped. Any other refusal fails the whole backup.
            if (!bad.isEmpty()) {
                if (parameterNames(g).contains(it.key()))
                    continue; // shown only, such as the wiper state of params --json
                return bad;
            }
            const QJsonValue v = it.value();
            a.value.clear();
            // Numbers take the shortest text that reads back the same, so 10.00 in the file
            // becomes "10". Booleans, null, arrays and objects leave the value empty and are
            // refused below.
            if (v.isDouble())
                a.value = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
            else if (v.isString())
                a.value = v.toString().trimmed();
            if (a.value.isEmpty())
                return QStringLiteral("%1.%2 has no value").arg(groupName(g), it.key());
            out->append(a);
        }
    }
    return QString();
}

GroupWrite buildGroupWrite(ParamGroup g, const QString &currentAnswer, const QVector<Assignment> &assignments,
                           const QString &slaveAddress, int turbidityMode)
{
    // What the probe holds, to every digit of its registers, with what was asked over it.
    QMap<QString, QString> v;
    QMap<QString, bool> asked;
    for (const ParamValue &held : decodeGroup(g, currentAnswer, turbidityMode, true))
        v[held.name] = held.text;
    // An assignment overwrites the probe's value, so a later assignment to the same name wins.
    // asked records which names the user gave, for the refusal text.
    for (const Assignment &a : assignments)
        if (a.group == g) {
            v[a.name] = a.value;
            asked[a.name] = true;
        }
    GroupWrite w;
    w.group = g;
    // refuse stores the text in w and returns a copy of w, so a case can return it directly. The
    // value shown is the merged one, marked as the probe's when it was not asked for.
    auto refuse = [&](const QString &name, const QString &why) {
        w.refusal = refusalOf(g, name, v.value(name), !asked.value(name), why);
        return w;
    };
    auto choose = [&](const QString &name, const QStringList &choices, int *index) {
        *index = choiceIndex(choices, v.value(name));
        if (*index >= 0)
            return true;
        // Assignments never carry an empty value, so an empty text here is the probe's.
        // decodeGroup found no choice text for it, so the message asks for a setting instead of
        // calling the value wrong.
        if (v.value(name).isEmpty())
            refuse(name, QStringLiteral("the probe holds a value with no setting; give %1").arg(orList(choices)));
        else
            refuse(name, QStringLiteral("takes %1").arg(orList(choices)));
        return false;
    };

    switch (g) {
    case ParamGroup::Conductivity: {
        ConductivityEntry e;
        if (!choose(QStringLiteral("temperature_compensation"), kSwitchTexts, &e.switchIndex))
            return w;
        // The cell constant is a number in JSON: 1 and 10.00 name the same entries.
        const QString cell = v.value(QStringLiteral("cell_constant"));
        bool isNumber = false;
        const double constant = QLocale::c().toDouble(cell.trimmed(), &isNumber);
        // Compared as numbers in the C locale: "1", "1.0" and "1e1" pick indexes 0, 0 and 1.
        // Anything else, a non-number included, gives -1.
        e.cellIndex = !isNumber ? -1 : constant == 1.0 ? 0 : constant == 10.0 ? 1 : -1;
        if (e.cellIndex < 0) {
            // An empty text can only be the probe's: decodeGroup found no entry for its cell code.
            if (cell.isEmpty())
                return refuse(QStringLiteral("cell_constant"),
                              QStringLiteral("the probe holds a cell-constant code with no setting; give 1.0 or 10.0"));
            return refuse(QStringLiteral("cell_constant"), QStringLiteral("takes 1.0 or 10.0"));
        }
        e.coefficient = v.value(QStringLiteral("compensation_coefficient"));
        e.effectiveValue = v.value(QStringLiteral("cell_effective_value"));
        e.tds = v.value(QStringLiteral("tds_factor"));
        const ConductivityWrite c = buildConductivityWrite(slaveAddress, e);
        if (!c.ok()) {
            using F = ConductivityWrite::Field;
            // Any refused field other than these two is reported as tds_factor.
            const QString name = c.refused == F::Coefficient      ? QStringLiteral("compensation_coefficient")
                                 : c.refused == F::EffectiveValue ? QStringLiteral("cell_effective_value")
                                                                  : QStringLiteral("tds_factor");
            return refuse(name, pageRefusal(c.title, c.text));
        }
        w.frame = c.frame;
        w.conductivity = c.registers;
        break;
    }
    case ParamGroup::DissolvedOxygen: {
        const DoWrite d = buildDoWriteFrame(slaveAddress, {v.value(QStringLiteral("filter_constant")),
                                                           v.value(QStringLiteral("air_pressure")),
                                                           v.value(QStringLiteral("salinity"))});
        if (d.refused != DoField::None) {
            // Any refused field other than filter and pressure is reported as salinity.
            const QString name = d.refused == DoField::Filter     ? QStringLiteral("filter_constant")
                                 : d.refused == DoField::Pressure ? QStringLiteral("air_pressure")
                                                                  : QStringLiteral("salinity");
            return refuse(name, pageRefusal(d.title, d.text));
        }
        w.frame = d.frame;
        w.dissolvedOxygen = d.registers;
        break;
    }
    case ParamGroup::Electrode: {
        const ElectrodeWrite e =
            buildElectrodeWriteFrame(slaveAddress, {v.value(QStringLiteral("l")), v.value(QStringLiteral("h"))});
        if (e.refused != ElectrodeField::None)
            return refuse(e.refused == ElectrodeField::L ? QStringLiteral("l") : QStringLiteral("h"),
                          pageRefusal(e.title, e.text));
        w.frame = e.frame;
        w.electrode = e.registers;
        break;
    }
    case ParamGroup::Turbidity: {
        TurbidityEntry e;
        // The unit register is written with the group: by a name only the mode gives it.
        if (turbidityMode == kUnknownTurbidityMode)
            return refuse(QStringLiteral("main_unit"),
                          QStringLiteral("the probe reports an unknown measuring mode, so no unit has a name; "
                                         "choose turbidity or suspended solids first"));
        const QStringList units = turbidityUnitNames(turbidityMode);
        // When choose fails, w.refusal already holds its text. The measuring mode is added so the
        // user sees which unit list applied.
        if (!choose(QStringLiteral("main_unit"), units, &e.unitIndex)) {
            if (turbidityMode == 1)
                w.refusal += QStringLiteral(" (the probe measures turbidity)");
            else if (turbidityMode == 2)
                w.refusal += QStringLiteral(" (the probe measures suspended solids)");
            return w;
        }
        e.interval = v.value(QStringLiteral("cleaning_interval"));
        e.offset = v.value(QStringLiteral("offset"));
        const TurbidityWrite t = buildTurbidityWriteFrame(slaveAddress, e);
        if (!t.ok()) {
            using F = TurbidityWrite::Field;
            // Any refused field other than unit and interval is reported as offset.
            const QString name = t.refused == F::Unit       ? QStringLiteral("main_unit")
                                 : t.refused == F::Interval ? QStringLiteral("cleaning_interval")
                                                            : QStringLiteral("offset");
            return refuse(name, pageRefusal(t.title, t.text));
        }
        w.frame = t.frame;
        w.turbidity = t.registers;
        break;
    }
    }
    // The check comes after the switch, so it covers every group: a builder that accepted the
    // values but made no frame is reported against the slave address.
    if (w.frame.isEmpty())
        w.refusal = QStringLiteral("%1: no frame for slave address \"%2\"").arg(groupName(g), slaveAddress);
    return w;
}

bool groupHeld(const GroupWrite &w, const QString &readBack)
{
    // Each group compares what was written with the read-back in its own way. Turbidity compares
    // decoded values instead of passing the raw answer.
    switch (w.group) {
    case ParamGroup::Conductivity:
        return conductivityHeld(w.conductivity, readBack);
    case ParamGroup::DissolvedOxygen:
        return doParamsHeld(readBack, w.dissolvedOxygen);
    case ParamGroup::Electrode:
        return electrodeHeld(readBack, w.electrode);
    case ParamGroup::Turbidity:
        return turbidityHeld(w.turbidity, decodeTurbidityParams(readBack));
    }
    return false;
}

QStringList heldDifferences(const GroupWrite &w, const QString &readBack, int turbidityMode)
{
    // Both sides are decoded exactly, so the asked and held texts compare digit for digit. The
    // asked side is a read answer rebuilt from the written registers.
    const QVector<ParamValue> asked = decodeGroup(w.group, answerHolding(registersWritten(w)), turbidityMode, true);
    const QVector<ParamValue> held = decodeGroup(w.group, readBack, turbidityMode, true);
    const QStringList settable = parameterNames(w.group, true);
    QStringList differences;
    // Both lists have one entry per row of rowsOf. Parameters that are not settable, such as
    // wiper_status, are never reported.
    for (int i = 0; i < asked.size() && i < held.size(); ++i) {
        if (!settable.contains(asked[i].name) || asked[i].text == held[i].text)
            continue;
        // An empty held text is shown as "nothing", giving for example "salinity holds nothing
        // (asked 35)".
        const QString holds = held[i].text.isEmpty() ? QStringLiteral("nothing") : held[i].text;
        differences << QStringLiteral("%1 holds %2 (asked %3)").arg(asked[i].name, holds, asked[i].text);
    }
    return differences;
}
