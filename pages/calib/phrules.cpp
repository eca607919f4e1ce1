#include "phrules.h"

#include "millivoltrules.h"

#include "codec.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

double g_phBufferAlkaline = 0, g_phBufferNeutral = 0, g_phBufferAcid = 0;
double g_mvAlkaline = 0, g_mvNeutral = 0, g_mvAcid = 0;
double g_calTemperature = 0;
QString g_phAsFound;

void resetPhCalibration()
{
    g_phBufferAlkaline = g_phBufferNeutral = g_phBufferAcid = 0;
    g_mvAlkaline = g_mvNeutral = g_mvAcid = 0;
    g_calTemperature = 0;
    g_phAsFound.clear();
}

namespace {

// The page's own translation context, so these texts are translated with its labels.
QString pageTr(const char *text)
{
    return QCoreApplication::translate("ph_biaoding", text);
}

bool parseNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(*value);
}

// Tenths truncated toward zero. A tenth as typed ("-177.3") may land a hair
// beside its whole number in binary; it counts as that number, so only real
// extra decimals are dropped.
int truncatedTenths(double value)
{
    const double scaled = value * 10.0;
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) < 1e-6)
        return int(nearest);
    return int(std::trunc(scaled));
}

QString choiceItem(int flag)
{
    return flag != 0 ? QStringLiteral("01") : QStringLiteral("00");
}

struct PointRow {
    double ph;
    double theoreticalMv;
    const char *hint;
    const char *mvRegister;
    double min, max;
    const char *rangeText;
};

// Point x combo index. The range texts are the probe's own messages, each as
// it has always been worded.
const PointRow kRows[3][2] = {
    {{10.0, -177.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 10"), "2C", -227, -127,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data from -227 to -127")},
     {9.18, -129.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 9.18"), "2D", -179, -79,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data of -179~-79")}},
    {{7.0, 0.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 7.00"), "2E", -50, 50,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data of -50~50")},
     {6.86, 8.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 6.86"), "2F", -42, 58,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data of -42~58")}},
    {{4.01, 177.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 4.01"), "30", 127, 227,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data from 127 to 227!")},
     {4.0, 177.0, QT_TRANSLATE_NOOP("ph_biaoding", "Put it in a buffer with a pH of 4.00"), "31", 127, 227,
      QT_TRANSLATE_NOOP("ph_biaoding", "Please fill in the data from 127 to 227!")}},
};

const PointRow &row(PhPoint point, int index)
{
    return kRows[int(point)][index == 0 ? 0 : 1];
}

} // namespace

double phSignedMv(quint16 value)
{
    return signedMillivoltRaw(value) / 10.0;
}

QString phMvText(double mv)
{
    return QString::number(mv, 'f', 1);
}

PhMvReading decodePhMv(const QString &response)
{
    PhMvReading r;
    const quint16 value = responseWord(response, 3, &r.ok);
    if (!r.ok)
        return r;
    r.mv = phSignedMv(value);
    r.text = phMvText(r.mv);
    return r;
}

PhTemperatureReading decodePhTemperature(const QString &response)
{
    PhTemperatureReading r;
    const quint16 value = responseWord(response, 3, &r.ok);
    if (!r.ok)
        return r;
    int decimals = 1;
    // The plain answer is 7 bytes (20 characters); a longer one names its decimals.
    if (response.size() >= 22) {
        r.editable = false;
        bool digitOk = false;
        const int d = responseChar(response, 5 * 3 + 1).toInt(&digitOk, 16);
        if (digitOk && d >= 0 && d <= 3)
            decimals = d;
    }
    r.text = QString::number(value / std::pow(10.0, decimals), 'f', decimals);
    r.value = r.text.toDouble();
    return r;
}

PhTemperatureWrite buildPhTemperatureWrite(const QString &slaveAddress, const QString &entry)
{
    PhTemperatureWrite w;
    if (!parseNumber(entry, &w.value)) {
        w.title = pageTr("The calibration temperature is not a number");
        w.text = pageTr("Please fill in the data of 0~100 for temperature, with at most 1 decimal");
        return w;
    }
    if (w.value > 100.0 || w.value < 0.0) {
        w.title = pageTr("Out of range");
        w.text = pageTr("Please fill in the data of 0~100 for temperature");
        return w;
    }
    w.registerValue = truncatedTenths(w.value);
    w.frame = BuildFrame(slaveAddress + QStringLiteral(" 06 00 35 ") + registerText(quint16(w.registerValue)));
    return w;
}

bool phTemperatureHeld(double entered, const QString &response)
{
    bool ok = false;
    const quint16 value = responseWord(response, 3, &ok);
    // Exactly: a temperature typed with two decimals is not what the probe holds.
    return ok && value / 10.0 == entered;
}

PhBuffer phBuffer(PhPoint point, int index)
{
    const PointRow &r = row(point, index);
    return {r.ph, r.theoreticalMv, pageTr(r.hint), r.min, r.max};
}

namespace {
// "-227" as a reader sees it, with a true minus sign.
QString signedText(const QString &number)
{
    QString t = number;
    return t.replace(QLatin1Char('-'), QChar(0x2212));
}
} // namespace

PhPointWrite buildPhPointWrite(const QString &slaveAddress, PhPoint point, int comboIndex, const QString &entry,
                               int otherChoice, bool fromElectrode)
{
    const PointRow &r = row(point, comboIndex);
    PhPointWrite w;
    w.bufferPh = r.ph;
    w.flag = phChoiceFlag(comboIndex);

    double mv = 0.0;
    if (!parseNumber(entry, &mv)) {
        // An empty field would otherwise be written as 0 mV, inside the neutral range.
        w.title = pageTr("The mV value of calibration point %1 is not a number").arg(int(point) + 1);
        w.text = pageTr("Please fill in the mV value from %1 to %2 with at most 1 decimal!").arg(r.min).arg(r.max);
        return w;
    }
    if (mv < r.min || mv > r.max) {
        w.title = pageTr("Out of range");
        // A reading out of the buffer's range is no typing error: most likely
        // the electrode stands in another buffer.
        const QString buffer = QString::number(r.ph, 'f', 2);
        w.text = fromElectrode ? pageTr("The electrode reads %1 mV, outside pH %2's range (%3 to %4 mV). Is the "
                                        "probe in the pH %2 buffer?")
                                     .arg(signedText(phMvText(mv)), buffer, signedText(QString::number(r.min)),
                                          signedText(QString::number(r.max)))
                               : pageTr(r.rangeText);
        return w;
    }

    w.value = truncatedTenths(mv);
    w.mvFrame = BuildFrame(slaveAddress + QStringLiteral(" 06 00 ") + QLatin1String(r.mvRegister) + QLatin1Char(' ')
                           + registerText(quint16(w.value)));
    QString choice;
    switch (point) {
    case PhPoint::Alkaline:
        choice = QStringLiteral(" 06 00 33 ") + choiceItem(otherChoice) + QLatin1Char(' ') + choiceItem(w.flag);
        break;
    case PhPoint::Neutral:
        choice = QStringLiteral(" 06 00 33 ") + choiceItem(w.flag) + QLatin1Char(' ') + choiceItem(otherChoice);
        break;
    case PhPoint::Acid:
        choice = QStringLiteral(" 06 00 34 00 ") + choiceItem(w.flag);
        break;
    }
    w.choiceFrame = BuildFrame(slaveAddress + choice);
    return w;
}

bool phValueHeld(quint16 readBack, int written)
{
    return int(readBack) == written || int(readBack) - written == 65536;
}

PhPointCheck checkPhPoint(PhPoint point, const QString &response, int written, int flag)
{
    // The byte of the answer holding the point's choice: alkaline in the low
    // byte of 0x0033, neutral in its high byte, acid in the low byte of 0x0034.
    static const int kChoiceByte[3] = {18, 13, 12};
    PhPointCheck c;
    const QString digit = responseChar(response, kChoiceByte[int(point)] * 3 + 1);
    if (digit.isEmpty())
        return c;
    const bool first = digit == QLatin1String("1");
    const quint16 value = responseWord(response, first ? 3 : 5, &c.ok);
    if (!c.ok)
        return c;
    // The acid read-back has always been taken without the sign step.
    c.held = point == PhPoint::Acid ? int(value) : signedMillivoltRaw(value);
    c.mv = c.held / 10.0;
    bool digitOk = false;
    const int held = digit.toInt(&digitOk, 16);
    c.success = digitOk && held == flag && phValueHeld(value, written);
    return c;
}
