/*
 * Parses the check buffer's typed pH, judges the probe's reading against it and builds the check's
 * record row. checkOutcome feeds checkStandardRecord, whose row reuses the outcome's reading,
 * error, verdict and summary text, with each pH formatted to two decimals by ph.
 */
#include "checkstandardrules.h"

#include "recordrules.h"

#include <QCoreApplication>

#include <cmath>

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CheckStandardRules)
};

QString ph(double v)
{
    return QString::number(v, 'f', 2);
}

// Two-decimal rounding decides the zero case: -0.004 formats as "-0.00" and is shown as "0.00",
// while 0.03 becomes "+0.03".
QString signedPh(double v)
{
    // "+0.03", "-0.04", and "0.00" rather than "-0.00".
    const QString t = ph(v);
    if (t == QLatin1String("-0.00") || t == QLatin1String("0.00"))
        return QStringLiteral("0.00");
    return v > 0 ? QLatin1Char('+') + t : t;
}
} // namespace

QString parseCheckBuffer(const QString &typed, double *bufferPh)
{
    const QString text = typed.trimmed();
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (text.isEmpty())
        return Texts::tr("Type the pH value printed on the buffer.");
    // isfinite keeps out any infinite or NaN value that parsed as a number.
    if (!ok || !std::isfinite(v))
        return Texts::tr("\"%1\" is no pH value: type it as 7.00.").arg(text);
    if (v < 0 || v > 14)
        return Texts::tr("A buffer's pH lies between 0 and 14, not %1.").arg(text);
    // Two decimals are checked on the hundredfold value, with a small tolerance for binary
    // rounding: 9.18 passes, while 9.185 gives 918.5 and is refused.
    if (std::abs(v * 100 - std::round(v * 100)) > 1e-6)
        return Texts::tr("A buffer's pH has at most two decimals, not %1.").arg(text);
    *bufferPh = v;
    return QString();
}

CheckOutcome checkOutcome(const QString &readingText, double bufferPh, const AcceptanceLimits &limits)
{
    CheckOutcome o;
    bool ok = false;
    // Unlike the buffer, the reading takes no decimal comma.
    const double reading = readingText.trimmed().toDouble(&ok);
    o.read = ok && std::isfinite(reading);
    // A missing or non-numeric reading becomes NaN in both reading and error, and checkVerdict
    // receives that NaN.
    o.readingPh = o.read ? reading : std::nan("");
    o.errorPh = o.read ? reading - bufferPh : std::nan("");
    o.verdict = checkVerdict(o.readingPh, bufferPh, limits);
    o.text = o.read ? Texts::tr("Buffer %1: pH %2, error %3 pH, %4")
                          .arg(ph(bufferPh), ph(reading), signedPh(o.errorPh), o.verdict.text)
                    : Texts::tr("Buffer %1: no pH reading, %2").arg(ph(bufferPh), o.verdict.text);
    return o;
}

CalibrationRecord checkStandardRecord(const QString &slaveAddress, double bufferPh, const CheckOutcome &outcome,
                                      const AcceptanceLimits &limits)
{
    CalibrationRecord r =
        calibrationRecord(slaveAddress, RecordSensor::Ph, QLatin1String(kCheckPointPrefix) + ph(bufferPh));
    r.entered = ph(bufferPh);
    r.readBack = outcome.read ? ph(outcome.readingPh) : QString();
    r.result = outcome.read ? Texts::tr("error %1 pH").arg(signedPh(outcome.errorPh)) : Texts::tr("no reading");
    r.limits = checkLimitsText(limits);
    r.verdict = outcome.verdict.text;
    r.checkStandard = outcome.text;
    return r;
}
