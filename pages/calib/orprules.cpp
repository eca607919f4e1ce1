/*
 * Turns probe answers and typed fields into the ORP page's values, with no widget involved.
 * decodeOrpReading scales the signed register by the answer's decimals digit. buildOrpOffsetWrite
 * checks the two fields in order (blank, standard, measured, range) and only then builds the write
 * frame for register 0x0032. The read-back helpers all go through orpHeldOffset to compare that
 * register with the offset written.
 */
#include "orprules.h"

#include "codec.h"
#include "commsettings.h"

#include <QCoreApplication>
#include <cmath>

namespace {
QString tr(const char *text)
{
    // Translates under the dialog's context, so these texts share its translations.
    return QCoreApplication::translate("orp_biaoding", text);
}

// A number as typed; a blank, a sign alone, "inf" or "nan" is no number.
bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}
} // namespace


OrpReading decodeOrpReading(const QString &response)
{
    OrpReading r;
    bool ok = false;
    const quint16 raw = responseWord(response, 3, &ok);
    const QString format = responseByte(response, 5);
    if (!ok || format.size() != 2)
        return r;
    static const double divisors[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const int digit = ConvertHexChar(format.at(1).toLatin1());
    // Any digit outside 0..3 falls to four decimals: raw 25000 with digit 1 gives 2500.0, and raw
    // 65000 with digit 1 gives -536 / 10 = -53.6.
    const int decimals = digit >= 0 && digit <= 3 ? digit : 4;
    r.ok = true;
    r.value = signedMillivoltRaw(raw) / divisors[decimals];
    r.text = QString::number(r.value, 'f', decimals);
    return r;
}

OrpOffsetWrite buildOrpOffsetWrite(const QString &slaveAddress, const QString &standard, const QString &measured)
{
    OrpOffsetWrite w;
    // Blank fields are caught first, so they get "No value" rather than "not a number".
    if (standard.trimmed().isEmpty() || measured.trimmed().isEmpty()) {
        w.title = tr("No value");
        w.text = tr("Please fill in the correct value!");
        return w;
    }
    double s = 0.0;
    double m = 0.0;
    if (!parseNumber(standard, &s)) {
        w.title = tr("The standard value is not a number");
        w.text = tr("Please fill in the standard value in mV, within 100 mV of the measured value; "
                    "the difference is written in whole mV!");
        return w;
    }
    if (!parseNumber(measured, &m)) {
        w.title = tr("The measured value is not a number");
        w.text = tr("Please start the calibration and wait for the probe's reading!");
        return w;
    }
    // The readings carry at most four decimals; rounding the difference to
    // six first keeps 100.3 - 0.3 at 100 instead of 99.999... truncated to 99.
    const double difference = std::trunc(std::round((s - m) * 1e6) / 1e6);
    // Both bounds are inclusive: 250 - 149.5 = 100.5 truncates to 100 and is accepted.
    if (difference < -100.0 || difference > 100.0) {
        w.title = tr("Out of range");
        w.text = tr("The difference between the two data is not between -100 and +100!");
        return w;
    }
    w.offset = int(difference);
    if (isSlaveAddressText(slaveAddress))
        w.frame = BuildFrame(slaveAddress + QStringLiteral(" 06 00 32 ") + registerText(quint16(w.offset)));
    return w;
}

bool orpHeldOffset(const QString &response, int *offset)
{
    bool ok = false;
    const quint16 word = responseWord(response, 3, &ok);
    if (ok)
        *offset = qint16(word);
    return ok;
}

bool orpOffsetHeld(int offset, const QString &response)
{
    int held = 0;
    return orpHeldOffset(response, &held) && held == offset;
}

QString orpResultText(int offset, const QString &response)
{
    int held = 0;
    if (!orpHeldOffset(response, &held))
        return tr("Calibration failed");
    if (held == offset)
        return tr("Successfully calibrated; offset written: %1 mV").arg(offset);
    return tr("Calibration failed; offset written: %1 mV, the probe holds %2 mV").arg(offset).arg(held);
}
