/*
 * Judges calibration results against acceptance limits and words the verdicts. phVerdict,
 * orpVerdict and checkVerdict each collect problem texts, which fromProblems turns into one
 * pass/fail Verdict, and the *LimitsText functions word the limits themselves. storedLimits and
 * storeLimits read and write the limits through the calibration settings store, walking the one
 * kLimitKeys table so both use the same keys.
 */
#include "verdictrules.h"

#include "calibrationsettings.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {
// Gives these free functions a tr() in the VerdictRules context, so their texts translate as one
// group.
struct VerdictTexts {
    Q_DECLARE_TR_FUNCTIONS(VerdictRules)
};

// A limit as typed: no trailing zeros ("95", "0.05").
QString limit(double v)
{
    return QString::number(v, 'g', 6);
}

// An empty list passes; otherwise every problem is listed, joined by semicolons, as in "outside
// limits: no slope; no zero point".
Verdict fromProblems(const QStringList &problems)
{
    if (problems.isEmpty())
        return {true, VerdictTexts::tr("within limits")};
    return {false, VerdictTexts::tr("outside limits: %1").arg(problems.join(QStringLiteral("; ")))};
}
} // namespace

QString withinLimitsText()
{
    return fromProblems({}).text;
}

QString phLimitsText(const AcceptanceLimits &l)
{
    return VerdictTexts::tr("slope %1–%2 %, zero point ±%3 mV")
        .arg(limit(l.phSlopeMinPercent), limit(l.phSlopeMaxPercent), limit(l.phZeroMaxMv));
}

QString orpLimitsText(const AcceptanceLimits &l)
{
    return VerdictTexts::tr("offset ±%1 mV").arg(limit(l.orpOffsetMaxMv));
}

QString checkLimitsText(const AcceptanceLimits &l)
{
    return VerdictTexts::tr("error ±%1 pH").arg(limit(l.checkMaxErrorPh));
}

Verdict phVerdict(double slopePercent, double zeroPointMv, const AcceptanceLimits &l)
{
    // Slope and zero point are judged separately, so one verdict can name both problems; a NaN or
    // infinite slope is reported as no slope instead of being compared.
    QStringList problems;
    // Example of the rounding: a slope of 94.96 becomes 950 against 950 for a 95 % minimum, so it
    // passes and reads 95.0.
    if (!std::isfinite(slopePercent))
        problems << VerdictTexts::tr("no slope");
    // Compared as shown, to one decimal, so the text never reads "95.0 % < 95 %".
    else if (std::round(slopePercent * 10) < std::round(l.phSlopeMinPercent * 10))
        problems << VerdictTexts::tr("slope %1 % < %2 %").arg(QString::number(slopePercent, 'f', 1), limit(l.phSlopeMinPercent));
    else if (std::round(slopePercent * 10) > std::round(l.phSlopeMaxPercent * 10))
        problems << VerdictTexts::tr("slope %1 % > %2 %").arg(QString::number(slopePercent, 'f', 1), limit(l.phSlopeMaxPercent));
    if (!std::isfinite(zeroPointMv))
        problems << VerdictTexts::tr("no zero point");
    else if (std::abs(zeroPointMv) > l.phZeroMaxMv)
        problems << VerdictTexts::tr("zero point %1 mV beyond ±%2 mV")
                        .arg(QString::number(zeroPointMv, 'f', 1), limit(l.phZeroMaxMv));
    return fromProblems(problems);
}

Verdict orpVerdict(double offsetMv, const AcceptanceLimits &l)
{
    if (!std::isfinite(offsetMv))
        return fromProblems({VerdictTexts::tr("no offset")});
    // An offset exactly at the limit passes; only one strictly beyond it fails. The offset is
    // printed with up to six significant digits.
    if (std::abs(offsetMv) > l.orpOffsetMaxMv)
        return fromProblems({VerdictTexts::tr("offset %1 mV beyond ±%2 mV").arg(limit(offsetMv), limit(l.orpOffsetMaxMv))});
    return fromProblems({});
}

Verdict checkVerdict(double readingPh, double bufferPh, const AcceptanceLimits &l)
{
    // A non-finite reading or buffer makes the error non-finite, so this one test covers both.
    const double error = readingPh - bufferPh;
    if (!std::isfinite(error))
        return fromProblems({VerdictTexts::tr("no reading")});
    // Compared in thousandths, so 0.05 off against a limit of 0.05 is within.
    if (std::llround(std::abs(error) * 1000) > std::llround(l.checkMaxErrorPh * 1000))
        return fromProblems({VerdictTexts::tr("error %1 pH beyond ±%2 pH")
                                 .arg(QString::number(error, 'f', 2), limit(l.checkMaxErrorPh))});
    return fromProblems({});
}

namespace {
// Pairs a settings key with a pointer to the AcceptanceLimits field it holds, so reading and
// writing walk the same table.
struct LimitKey {
    const char *key;
    double AcceptanceLimits::*field;
};
constexpr LimitKey kLimitKeys[] = {
    {"limit/pH slope min %", &AcceptanceLimits::phSlopeMinPercent},
    {"limit/pH slope max %", &AcceptanceLimits::phSlopeMaxPercent},
    {"limit/pH zero mV", &AcceptanceLimits::phZeroMaxMv},
    {"limit/ORP offset mV", &AcceptanceLimits::orpOffsetMaxMv},
    {"limit/check pH", &AcceptanceLimits::checkMaxErrorPh},
};
} // namespace

AcceptanceLimits storedLimits()
{
    AcceptanceLimits l;
    for (const LimitKey &k : kLimitKeys)
        l.*k.field = storedNumber(QLatin1String(k.key), l.*k.field);
    return l;
}

bool storeLimits(const AcceptanceLimits &l, QString *error)
{
    // Stops at the first key the store refuses, leaving the earlier keys already written; each
    // value keeps ten significant digits.
    for (const LimitKey &k : kLimitKeys)
        if (!writeCalibrationSetting(QLatin1String(k.key), QString::number(l.*k.field, 'g', 10), error))
            return false;
    return true;
}
