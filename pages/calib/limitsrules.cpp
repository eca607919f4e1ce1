/*
 * Converts between LimitsSettings and the thirteen dialog texts, and checks typed texts before
 * they become settings. figures and settingsOf map the same thirteen positions in LimitsField
 * order. kRules gives each position its display name, its upper bound and whether it must be
 * whole. The window is shown in seconds and the longest wait in minutes while the settings hold
 * milliseconds, so both convert on the way out and back.
 */
#include "limitsrules.h"

#include "calibrationsettings.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LimitsRules)
};

// name is an untranslated key in the LimitsRules context, looked up by fieldName.
struct FieldRule {
    const char *name; // as the messages name the field
    double max;       // the most a technician would ever set
    bool whole;
};

// In LimitsField order.
const std::array<FieldRule, kLimitsFields> kRules{{
    {QT_TRANSLATE_NOOP("LimitsRules", "Slope minimum"), 200, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "Slope maximum"), 200, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "Zero point"), 500, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "ORP offset"), 1000, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "Check standard"), 2, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "pH interval"), 3650, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "ORP interval"), 3650, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "Dissolved-oxygen interval"), 3650, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "Turbidity interval"), 3650, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "Suspended-solids interval"), 3650, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "Drift"), 100, false},
    {QT_TRANSLATE_NOOP("LimitsRules", "Window"), 3600, true},
    {QT_TRANSLATE_NOOP("LimitsRules", "Longest wait"), 120, false},
}};

QString fieldName(int i)
{
    return QCoreApplication::translate("LimitsRules", kRules[size_t(i)].name);
}

QString number(double v)
{
    // Up to six significant digits with no fixed decimals, so 95 shows as "95" and 0.05 as "0.05".
    return QString::number(v, 'g', 6);
}

std::array<double, kLimitsFields> figures(const LimitsSettings &s)
{
    // Milliseconds become seconds and minutes: a 30000 ms window shows 30 and a 600000 ms wait
    // shows 10.
    return {s.limits.phSlopeMinPercent,
            s.limits.phSlopeMaxPercent,
            s.limits.phZeroMaxMv,
            s.limits.orpOffsetMaxMv,
            s.limits.checkMaxErrorPh,
            double(s.intervals.ph),
            double(s.intervals.orp),
            double(s.intervals.dissolvedOxygen),
            double(s.intervals.turbidity),
            double(s.intervals.suspendedSolids),
            s.stability.maxDriftMv,
            s.stability.windowMs / 1000.0,
            s.stability.longestWaitMs / 60000.0};
}

LimitsSettings settingsOf(const std::array<double, kLimitsFields> &v)
{
    LimitsSettings s;
    s.limits.phSlopeMinPercent = v[0];
    s.limits.phSlopeMaxPercent = v[1];
    s.limits.phZeroMaxMv = v[2];
    s.limits.orpOffsetMaxMv = v[3];
    s.limits.checkMaxErrorPh = v[4];
    // int() truncates, but parseLimits has already refused days that are not whole.
    s.intervals.ph = int(v[5]);
    s.intervals.orp = int(v[6]);
    s.intervals.dissolvedOxygen = int(v[7]);
    s.intervals.turbidity = int(v[8]);
    s.intervals.suspendedSolids = int(v[9]);
    s.stability.maxDriftMv = v[10];
    s.stability.windowMs = int(v[11]) * 1000;
    // The wait may be fractional minutes and is rounded to the nearest millisecond: 1.5 gives
    // 90000.
    s.stability.longestWaitMs = int(std::lround(v[12] * 60000.0));
    return s;
}

} // namespace

QStringList limitsTexts(const LimitsSettings &settings)
{
    QStringList texts;
    for (double v : figures(settings))
        texts << number(v);
    return texts;
}

QString parseLimits(const QStringList &texts, LimitsSettings *settings, LimitsField *field)
{
    std::array<double, kLimitsFields> v{};
    // Records the refused field only when the caller passed a pointer, and hands the message back.
    auto refuse = [field](int i, const QString &why) {
        if (field)
            *field = LimitsField(i);
        return why;
    };
    // Checks stop at the first failing field in order, so later fields are not examined.
    for (int i = 0; i < kLimitsFields; ++i) {
        const QString typed = texts.value(i).trimmed();
        bool ok = false;
        // A decimal comma is taken as it is meant.
        const double d = QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        const FieldRule &rule = kRules[size_t(i)];
        if (!ok || !std::isfinite(d))
            return refuse(i, Texts::tr("%1: \"%2\" is not a number.").arg(fieldName(i), typed));
        // Zero is refused too, so no limit, interval or stability figure can be zero.
        if (d <= 0)
            return refuse(i, Texts::tr("%1 must be above zero.").arg(fieldName(i)));
        if (d > rule.max)
            return refuse(i, Texts::tr("%1 must be no more than %2.").arg(fieldName(i), number(rule.max)));
        if (rule.whole && d != std::floor(d))
            return refuse(i, Texts::tr("%1 must be a whole number.").arg(fieldName(i)));
        v[size_t(i)] = d;
    }
    // The cross-field checks run only once every field has passed; the first is reported on the
    // slope minimum, the second on the longest wait.
    if (v[0] >= v[1])
        return refuse(int(LimitsField::PhSlopeMin),
                      Texts::tr("The slope's minimum (%1 %) must be below its maximum (%2 %).")
                          .arg(number(v[0]), number(v[1])));
    // Compared in seconds: a 2 min wait against a 180 s window gives 120 < 180 and is refused.
    if (v[12] * 60 < v[11])
        return refuse(int(LimitsField::LongestWaitMin),
                      Texts::tr("The longest wait (%1 min) must be no shorter than the window (%2 s).")
                          .arg(number(v[12]), number(v[11])));
    // settings is written only on success and may be null, which checks the texts without keeping
    // them.
    if (settings)
        *settings = settingsOf(v);
    return QString();
}

LimitsSettings storedLimitsSettings()
{
    return {storedLimits(), storedIntervals(), storedStabilityCriterion()};
}

bool storeLimitsSettings(const LimitsSettings &settings, QString *error)
{
    // Stores in order and stops at the first refusal, so earlier groups may already be kept when a
    // later one fails.
    return storeLimits(settings.limits, error) && storeIntervals(settings.intervals, error)
           && storeStabilityCriterion(settings.stability, error);
}
