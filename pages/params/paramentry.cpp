/*
 * Turns a typed parameter text into the whole register value it is written as. It also builds the
 * warning for texts refused for their form rather than their range.
 */
#include "paramentry.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

ScaledEntry parseScaledEntry(const QString &text, double scale, double min, double max)
{
    ScaledEntry e;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        e.fault = ScaledEntry::Fault::NotANumber;
        return e;
    }
    // The range is checked before the decimals, so 10.55 for a field up to 10 is refused as above
    // the maximum.
    if (value < min) {
        e.fault = ScaledEntry::Fault::BelowMin;
        return e;
    }
    if (value > max) {
        e.fault = ScaledEntry::Fault::AboveMax;
        return e;
    }
    // Six significant digits, as the register value has always been formed:
    // it absorbs the binary error of 1.005 x 1000 and keeps 800.5 a fraction.
    const QString product = QString::number(value * scale, 'g', 6);
    // 0.0385 x 1000 gives "38.5", which toInt refuses; a negative whole product such as "-1500"
    // passes.
    const int whole = product.toInt(&ok, 10);
    if (!ok) {
        e.fault = ScaledEntry::Fault::TooManyDecimals;
        return e;
    }
    e.registerValue = whole;
    return e;
}

int decimalsOfScale(double scale)
{
    // log10 of 1000 is 3; a scale of 1 or below takes no decimals.
    return scale > 1.0 ? int(std::lround(std::log10(scale))) : 0;
}

QString entryFormatText(const QString &rangeText, int decimals)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("ParamEntry", text); };
    if (decimals <= 0)
        return tr("Please fill in a whole number from %1!").arg(rangeText);
    if (decimals == 1)
        return tr("Please fill in the value from %1 with at most 1 decimal!").arg(rangeText);
    return tr("Please fill in the value from %1 with at most %2 decimals!").arg(rangeText).arg(decimals);
}
