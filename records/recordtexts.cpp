/*
 * Maps the record's stored English keys for sensors, calibration points, entered values and
 * results to what the history window and report show. Sensor and point words come from tables
 * marked with QT_TRANSLATE_NOOP and are translated in the CalibrationHistory context. The
 * extraction tool sees them there, while the code still compares against the untranslated keys.
 * Results are first brought to the current wording, then looked up in each page's context until
 * one translates them.
 */
#include "recordtexts.h"

#include "calibrationrecord.h"

#include <QCoreApplication>

namespace
{

// The history window's context: its sensor box and columns use the same words.
QString translated(const char *text)
{
    return QCoreApplication::translate("CalibrationHistory", text);
}

// Pairs a stored sensor key with its English display text; the table order is the order
// recordSensors returns.
struct SensorName {
    const char *key;
    const char *text;
};

const SensorName kSensorNames[] = {
    {RecordSensor::Ph, QT_TRANSLATE_NOOP("CalibrationHistory", "pH")},
    {RecordSensor::Orp, QT_TRANSLATE_NOOP("CalibrationHistory", "ORP")},
    {RecordSensor::DissolvedOxygen, QT_TRANSLATE_NOOP("CalibrationHistory", "Dissolved oxygen")},
    {RecordSensor::Turbidity, QT_TRANSLATE_NOOP("CalibrationHistory", "Turbidity")},
    {RecordSensor::SuspendedSolids, QT_TRANSLATE_NOOP("CalibrationHistory", "Suspended solids")},
};

// Point words as the pages store them; they are only marked here and are translated when
// shownPoint finds a match.
const char *const kPointWords[] = {
    QT_TRANSLATE_NOOP("CalibrationHistory", "alkaline"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "neutral"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "acid"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "zero"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "slope"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "known concentration"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "electronic zero"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "standard solution"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "point"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "evaluation"),
};

// The contexts in which the pages word their results: the rating sentences,
// the calibration pages' verdicts and the link's failures.
const char *const kResultContexts[] = {"biaodingjieguo",  "ph_biaoding",  "orp_biaoding", "rongjieyang_jiaozhun",
                                       "zhuodu_jiaozhun", "TurbCalRules", "LinkFailure"};

} // namespace

QStringList recordSensors()
{
    QStringList keys;
    for (const SensorName &s : kSensorNames)
        keys << QLatin1String(s.key);
    return keys;
}

QString shownSensor(const QString &stored)
{
    for (const SensorName &s : kSensorNames)
        if (stored == QLatin1String(s.key))
            return translated(s.text);
    return stored;
}

QString shownPoint(const QString &stored)
{
    // Splits off a trailing number: "alkaline 10.00" gives the word "alkaline" and the tail "
    // 10.00"; "known concentration" has a tail that is not a number, so the whole text is the
    // word.
    const int space = stored.lastIndexOf(QLatin1Char(' '));
    bool number = false;
    if (space > 0)
        stored.mid(space + 1).toDouble(&number);
    const QString word = number ? stored.left(space) : stored;
    for (const char *w : kPointWords)
        if (word == QLatin1String(w))
            return translated(w) + (number ? stored.mid(space) : QString());
    // Unknown words come back as stored.
    return stored;
}

QString shownEntered(const CalibrationRecord &r)
{
    if (r.entered.isEmpty())
        return r.entered;
    QString unit;
    if (r.sensor == QLatin1String(RecordSensor::DissolvedOxygen))
        unit = r.point == QLatin1String("known concentration") ? QStringLiteral("mg/L") : QStringLiteral("nA");
    else if (r.sensor == QLatin1String(RecordSensor::Turbidity))
        unit = QStringLiteral("NTU");
    else if (r.sensor == QLatin1String(RecordSensor::SuspendedSolids))
        unit = QStringLiteral("g/L");
    return unit.isEmpty() ? r.entered : r.entered + QLatin1Char(' ') + unit;
}

QString shownResult(const QString &stored)
{
    // The turbidity page's earlier wordings; every page now says it one way.
    static const struct {
        const char *old, *now;
    } kMended[] = {{"Calibrate successfully", "Successfully calibrated"},
                   {"Calibrated successfully", "Successfully calibrated"},
                   {"Calibrate failed", "Calibration failed"}};
    // Old wordings are replaced before the lookup, so they find the current translation.
    QString text = stored;
    for (const auto &m : kMended)
        if (stored == QLatin1String(m.old))
            text = QLatin1String(m.now);
    const QByteArray source = text.toUtf8();
    // The first context whose translation differs wins; when none differs, as with no translation
    // loaded, the English text is returned.
    for (const char *context : kResultContexts) {
        const QString translated = QCoreApplication::translate(context, source.constData());
        if (translated != text)
            return translated;
    }
    return text;
}
