#include "docalrules.h"

#include "codec.h"
#include "paramentry.h"

#include <QCoreApplication>

namespace {

// The texts belong to the page that shows them, so a translation finds them
// under the form's context.
QString tr(const char *text)
{
    return QCoreApplication::translate("rongjieyang_jiaozhun", text);
}

struct ValueRule {
    double scale;
    int decimals;
};

ValueRule ruleOf(DoCalValue value)
{
    switch (value) {
    case DoCalValue::ZeroCurrent:
    case DoCalValue::Concentration:
        return {100, 2};
    case DoCalValue::SlopeCurrent:
    case DoCalValue::ConcentrationCurrent:
    case DoCalValue::Humidity:
        return {10, 1};
    }
    return {1, 0};
}

// One entry written to a register: its scale and bounds, the texts the field
// is set to when a bound is crossed (null: left as typed), and its boxes.
struct EntryRule {
    DoCalField field;
    const char *registerText; // " 06 00 51 " ...
    double scale, min, max;
    const char *lowText, *highText;
    QString title, rangeBox, rangeText;
};

} // namespace

DoCalReading decodeDoCalReading(const QString &response, DoCalValue value)
{
    DoCalReading r;
    bool ok = false;
    const quint16 word = responseWord(response, 3, &ok);
    if (!ok)
        return r;
    const ValueRule rule = ruleOf(value);
    r.raw = word;
    r.text = QString::number(word / rule.scale, 'f', rule.decimals);
    return r;
}

DoCalValue doCalFirstValue(int point)
{
    return point == DoCalPoint::Concentration ? DoCalValue::Concentration : DoCalValue::Humidity;
}

DoCalValue doCalCurrentValue(int point)
{
    switch (point) {
    case DoCalPoint::Zero: return DoCalValue::ZeroCurrent;
    case DoCalPoint::Concentration: return DoCalValue::ConcentrationCurrent;
    default: return DoCalValue::SlopeCurrent;
    }
}

DoCalWrite buildDoCalWriteFrame(const QString &slaveAddress, int point, const DoCalEntries &entries)
{
    // A measured current has no bound to be set to: a refused one stays as
    // shown. The register is 16 bits wide, which bounds it all the same.
    const QString currentTitle = tr("The current value exceeds the range");
    const EntryRule zero{DoCalField::Current, " 06 00 51 ", 100, 0, 655.35, nullptr, nullptr, currentTitle,
                         tr("Please fill in the value of 0.00~655.35!"), QStringLiteral("0.00 to 655.35")};
    const EntryRule slope{DoCalField::Current, " 06 00 52 ", 10, 0, 6553.5, nullptr, nullptr, currentTitle,
                          tr("Please fill in the value of 0.0~6553.5!"), QStringLiteral("0.0 to 6553.5")};
    const EntryRule concentration{DoCalField::Concentration, " 06 00 53 ", 100, 0, 20, "0.00", "20.00",
                                  tr("The input oxygen concentration value exceeds the range"),
                                  tr("Please fill in the value of 0.00~20.00!"), QStringLiteral("0.00 to 20.00")};

    DoCalWrite w;
    const EntryRule *rule = nullptr;
    QString typed;
    switch (point) {
    case DoCalPoint::Zero: rule = &zero; typed = entries.current; break;
    case DoCalPoint::Slope: rule = &slope; typed = entries.current; break;
    case DoCalPoint::Concentration: rule = &concentration; typed = entries.concentration; break;
    default: return w;
    }

    const ScaledEntry e = parseScaledEntry(typed, rule->scale, rule->min, rule->max);
    switch (e.fault) {
    case ScaledEntry::Fault::None:
        break;
    case ScaledEntry::Fault::BelowMin:
    case ScaledEntry::Fault::AboveMax: {
        const char *bound = e.fault == ScaledEntry::Fault::BelowMin ? rule->lowText : rule->highText;
        if (bound)
            w.fieldText = QString::fromLatin1(bound);
        w.refused = rule->field;
        w.title = rule->title;
        w.text = rule->rangeBox;
        return w;
    }
    case ScaledEntry::Fault::NotANumber:
    case ScaledEntry::Fault::TooManyDecimals:
        w.refused = rule->field;
        w.title = rule->title;
        w.text = entryFormatText(rule->rangeText, decimalsOfScale(rule->scale));
        return w;
    }
    w.registerValue = e.registerValue;
    w.frame = BuildFrame(slaveAddress + QLatin1String(rule->registerText) + registerText(quint16(e.registerValue)));
    return w;
}

bool doCalHeld(int point, int written, int readBack)
{
    if (written < 0 || readBack < 0)
        return false;
    if (point == DoCalPoint::Slope) // 0.9 x written <= read <= 1.1 x written, in whole tenths
        return 10 * readBack >= 9 * written && 10 * readBack <= 11 * written;
    return readBack == written;
}
