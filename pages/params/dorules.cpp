/*
 * Turns the probe's dissolved-oxygen and electrode-coefficient answers into register values and
 * display texts, and turns typed entries into write frames. Each entry goes through check, which
 * maps a parseScaledEntry fault to the refusal texts of its FieldRule. checkAll walks the fields
 * in order and stops at the first refusal, filling the write's refused field, box texts and
 * replacement text. The builders keep the register values they write, and the *Held functions
 * decode a read-back and compare its registers with those, so display rounding never decides the
 * outcome.
 */
#include "dorules.h"

#include "codec.h"
#include "paramentry.h"

#include <QCoreApplication>

namespace {

// The texts belong to the page (or window) that shows them, so a translation
// finds them under the form's context.
QString doTr(const char *text)
{
    return QCoreApplication::translate("rongjieyang_canshushezhi", text);
}
QString electrodeTr(const char *text)
{
    return QCoreApplication::translate("dianjixishu", text);
}

// One numeric field: its scale to the register, its inclusive bounds, the
// texts the field is set to when a bound is crossed, and its warning box.
struct FieldRule {
    double scale, min, max;
    const char *lowText, *highText;
    QString title, rangeBox, rangeText;
};

// The outcome for one field: the value when ok; otherwise the box title and text and, for a range
// fault only, the bound text that replaces the field.
struct Checked {
    bool ok = false;
    int value = 0;
    QString title, text, fieldText;
};

Checked check(const QString &typed, const FieldRule &rule)
{
    Checked c;
    const ScaledEntry e = parseScaledEntry(typed, rule.scale, rule.min, rule.max);
    switch (e.fault) {
    case ScaledEntry::Fault::None:
        c.ok = true;
        c.value = e.registerValue;
        return c;
    case ScaledEntry::Fault::BelowMin:
    case ScaledEntry::Fault::AboveMax:
        // A crossed bound puts that bound's own text into the field, so 12 typed as the filter
        // constant becomes "10".
        c.fieldText = QString::fromLatin1(e.fault == ScaledEntry::Fault::BelowMin ? rule.lowText : rule.highText);
        c.text = rule.rangeBox;
        break;
    // Pressure "101.35" times 10 is 1013.5, which is not whole, so the box asks for at most 1
    // decimal from "0.0 to 999.9" and the field text stays null.
    case ScaledEntry::Fault::NotANumber:
    case ScaledEntry::Fault::TooManyDecimals:
        // Left as typed: the user sees what was refused, and 0 is never sent for it.
        c.text = entryFormatText(rule.rangeText, decimalsOfScale(rule.scale));
        break;
    }
    c.title = rule.title;
    return c;
}

// Checks the typed texts in field order into values; the first one refused
// fills the write's refusal and ends the check.
template <typename Write, typename Field, int N>
bool checkAll(const QString (&typed)[N], const FieldRule (&rules)[N], const Field (&fields)[N], int (&values)[N],
              Write &w)
{
    for (int i = 0; i < N; ++i) {
        const Checked c = check(typed[i], rules[i]);
        if (!c.ok) {
            w.refused = fields[i];
            w.title = c.title;
            w.text = c.text;
            w.fieldText = c.fieldText;
            return false;
        }
        values[i] = c.value;
    }
    return true;
}

// Gives -1 when the answer has no readable word there, so a missing register stays distinct from a
// held 0.
int word(const QString &response, int hiByte)
{
    bool ok = false;
    const quint16 w = responseWord(response, hiByte, &ok);
    return ok ? int(w) : -1;
}

// -1 gives an empty text, and 1013 gives "101.3".
QString tenths(int raw)
{
    return raw < 0 ? QString() : QString::number(raw / 10.0, 'f', 1);
}

QString thousandthsWithTwoDecimals(int raw)
{
    return raw < 0 ? QString() : QString::number(raw / 1000.0, 'f', 2);
}

} // namespace

bool operator==(const DoRegisters &a, const DoRegisters &b)
{
    return a.filter == b.filter && a.pressure == b.pressure && a.salinity == b.salinity;
}

bool operator==(const ElectrodeRegisters &a, const ElectrodeRegisters &b)
{
    return a.l == b.l && a.h == b.h;
}

// Answer 01 03 08: 0x005E in bytes 3-4, 0x005F (ignored) 5-6, 0x0060 7-8, 0x0061 9-10.
DoParams decodeDoParams(const QString &response)
{
    DoParams p;
    // Positions count from the answer's first byte, so data starts at 3 after the address,
    // function and byte count; skipping 5 leaves out 0x005F.
    p.registers.filter = word(response, 3);
    p.registers.pressure = word(response, 7);
    p.registers.salinity = word(response, 9);
    // The display takes the register's last hex digit only.
    const QString digit = responseChar(response, 13);
    // A register of 0x000A shows "10", but 0x0012 shows "2" although it holds 18. A missing
    // character leaves the filter text empty.
    const int value = digit.isEmpty() ? -1 : ConvertHexChar(digit.at(0).toLatin1());
    if (value >= 0)
        p.filter = QString::number(value);
    p.pressure = tenths(p.registers.pressure);
    p.salinity = tenths(p.registers.salinity);
    return p;
}

DoWrite buildDoWriteFrame(const QString &slaveAddress, const DoEntries &entries)
{
    const FieldRule rules[] = {
        {1, 0, 10, "0", "10", doTr("Filter constant value exceeds the range"),
         doTr("Please fill in the value from 0 to 10"), QStringLiteral("0 to 10")},
        {10, 0, 999.9, "0.0", "999.9", doTr("The pressure value exceeds the range"),
         doTr("Please fill in the value from 0.0 to 999.9"), QStringLiteral("0.0 to 999.9")},
        {10, 0, 40.0, "0.0", "40.0", doTr("The salinity value exceeds the range"),
         doTr("Please fill in the value from 0.0 to 40.0"), QStringLiteral("0.0 to 40.0")},
    };
    const QString typed[] = {entries.filter, entries.pressure, entries.salinity};
    const DoField fields[] = {DoField::Filter, DoField::Pressure, DoField::Salinity};
    int values[3] = {};

    DoWrite w;
    if (!checkAll(typed, rules, fields, values, w))
        return w;
    // The values follow the rule scales: "101.3" gives 1013 for pressure and "35.0" gives 350 for
    // salinity.
    w.registers = {values[0], values[1], values[2]};
    // Function 10 writes 4 registers from 0x005E with a byte count of 8, in the order 0x005E,
    // 0x005F, 0x0060, 0x0061.
    const QString body = slaveAddress + QStringLiteral(" 10 00 5E 00 04 08 ") + registerText(quint16(values[0]))
                         + QStringLiteral(" FF FF ") + registerText(quint16(values[1])) + QLatin1Char(' ')
                         + registerText(quint16(values[2]));
    w.frame = BuildFrame(body.trimmed());
    return w;
}

bool doParamsHeld(const QString &response, const DoRegisters &written)
{
    // complete() keeps a page that has not written yet from passing, because its -1 values would
    // otherwise equal the -1s that a short answer decodes to.
    return written.complete() && decodeDoParams(response).registers == written;
}

// Answer 01 03 04: 0x0057 in bytes 3-4, 0x0058 in 5-6.
ElectrodeCoefficients decodeElectrode(const QString &response)
{
    ElectrodeCoefficients c;
    c.registers.l = word(response, 3);
    c.registers.h = word(response, 5);
    // 1500 read gives "1.50"; any rounding of a value such as 1235 happens in the text only, and
    // electrodeHeld compares 1235 itself.
    c.l = thousandthsWithTwoDecimals(c.registers.l);
    c.h = thousandthsWithTwoDecimals(c.registers.h);
    return c;
}

ElectrodeWrite buildElectrodeWriteFrame(const QString &slaveAddress, const ElectrodeEntries &entries)
{
    // Both coefficients share the 0.00 to 9.99 box text; at scale 1000 the register ranges from 0
    // to 9990.
    const QString range = electrodeTr("Please fill in the value from 0.00 to 9.99!");
    const FieldRule rules[] = {
        {1000, 0, 9.99, "0.00", "9.99", electrodeTr("Electrode coefficient-L value exceeds the range"), range,
         QStringLiteral("0.00 to 9.99")},
        {1000, 0, 9.99, "0.00", "9.99", electrodeTr("Electrode coefficient-H value exceeds the range"), range,
         QStringLiteral("0.00 to 9.99")},
    };
    const QString typed[] = {entries.l, entries.h};
    const ElectrodeField fields[] = {ElectrodeField::L, ElectrodeField::H};
    int values[2] = {};

    ElectrodeWrite w;
    if (!checkAll(typed, rules, fields, values, w))
        return w;
    w.registers = {values[0], values[1]};
    // Function 10 writes the 2 registers 0x0057 and 0x0058 with a byte count of 4.
    const QString body = slaveAddress + QStringLiteral(" 10 00 57 00 02 04 ") + registerText(quint16(values[0]))
                         + QLatin1Char(' ') + registerText(quint16(values[1]));
    w.frame = BuildFrame(body.trimmed());
    return w;
}

bool electrodeHeld(const QString &response, const ElectrodeRegisters &written)
{
    return written.complete() && decodeElectrode(response).registers == written;
}
