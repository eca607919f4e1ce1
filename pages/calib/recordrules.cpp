/*
 * Fills calibration record rows. calibrationRecord makes the row with its address, sensor and
 * point name, and the name functions give each sensor's point its recorded text.
 * phEvaluationRecord adds the slope evaluation, limits, verdict and next due date. The two mark
 * functions add a verdict and due date only for a write the probe held. CalibrationSession::stamp
 * then adds the operator, the probe's identity and each standard solution's lot, expiry and
 * expired state.
 */
#include "recordrules.h"

#include "commsettings.h"
#include "docalrules.h"
#include "phrules.h"
#include "resultrules.h"
#include "verdictrules.h"

#include "calibrationsettings.h"
#include "due.h"

#include <QCoreApplication>
#include <QDateTime>
#include "probename.h"

#include <functional>

#include <QStringList>

CalibrationRecord calibrationRecord(const QString &slaveAddress, const char *sensor, const QString &point)
{
    CalibrationRecord r;
    // The address text is read as hexadecimal, so "1A" becomes 26. Text that is not an address
    // gives 0.
    r.address = isSlaveAddressText(slaveAddress) ? slaveAddress.toInt(nullptr, 16) : 0;
    r.sensor = QLatin1String(sensor);
    r.point = point;
    return r;
}

QString phPointName(PhPoint point, double bufferPh)
{
    // Any point that is neither alkaline nor neutral is named acid.
    const char *kind = point == PhPoint::Alkaline ? "alkaline" : point == PhPoint::Neutral ? "neutral" : "acid";
    return QStringLiteral("%1 %2").arg(QLatin1String(kind), QString::number(bufferPh, 'f', 2));
}

QString doPointName(int point)
{
    switch (point) {
    case DoCalPoint::Zero: return QStringLiteral("zero");
    case DoCalPoint::Slope: return QStringLiteral("slope");
    case DoCalPoint::Concentration: return QStringLiteral("known concentration");
    default: return QString();
    }
}

QString ssPointName(int index)
{
    // The index is zero-based, so index 4 is named "point 5".
    return QStringLiteral("point %1").arg(index + 1);
}

QString recordedTemperature(double celsius)
{
    return oneDecimal(celsius);
}

CalibrationRecord phEvaluationRecord(const QString &slaveAddress, const QVector<QPointF> &points, double celsius)
{
    CalibrationRecord r = calibrationRecord(slaveAddress, RecordSensor::Ph, QLatin1String(kEvaluationPoint));
    // Both the evaluation and the figures fit the same points. The row takes the signed
    // one-decimal slope from the figures and the percentage from the evaluation.
    const SlopeEvaluation e = evaluateSlope(points, celsius);
    const ElectrodeFigures f = electrodeFigures(points);
    QStringList entered;
    for (const CalibrationPointRow &p : f.points)
        entered << QStringLiteral("%1: %2 mV").arg(p.buffer, p.mv);
    r.entered = entered.join(QStringLiteral("; "));
    r.temperature = recordedTemperature(celsius);
    r.slope = f.slope;
    r.zeroPoint = f.zeroPoint;
    r.percentage = e.percent;
    r.result = ratingText(e.rating);
    // The limits are read once, so the limits text and the verdict use the same values.
    const AcceptanceLimits limits = storedLimits();
    r.limits = phLimitsText(limits);
    // The verdict gets the ratio as a percentage and the zero point of the same fit the rating
    // used.
    r.verdict = phVerdict(e.ratio * 100.0, zeroPointMv(e.fit), limits).text;
    // The due date counts from today's UTC date plus the stored pH interval and is kept as ISO
    // text.
    r.nextDue = nextDueDate(QDateTime::currentDateTimeUtc().date(), storedIntervals().ph).toString(Qt::ISODate);
    return r;
}

void markOrpCalibration(CalibrationRecord &r, int offsetWritten, bool held)
{
    const AcceptanceLimits limits = storedLimits();
    r.limits = orpLimitsText(limits);
    // The limits are recorded even for a write the probe did not hold. Only the verdict and due
    // date wait for a held write.
    if (!held)
        return;
    r.verdict = orpVerdict(offsetWritten, limits).text;
    r.nextDue = nextDueDate(QDateTime::currentDateTimeUtc().date(), storedIntervals().orp).toString(Qt::ISODate);
}

void markHeldCalibration(CalibrationRecord &r, bool held)
{
    if (!held)
        return;
    r.verdict = withinLimitsText();
    // The interval is chosen by the row's sensor name, so one function serves each sensor without
    // its own limits.
    r.nextDue = nextDueDate(QDateTime::currentDateTimeUtc().date(), storedIntervals().forSensor(r.sensor))
                    .toString(Qt::ISODate);
}

namespace CalibrationSession {
namespace {

struct Texts {
    // Gives tr() the "CalibrationSession" translation context for the solution titles.
    Q_DECLARE_TR_FUNCTIONS(CalibrationSession)
};

// "Buffer 7.00: 2231" for several solutions, the bare value for one.
QString joined(const QVector<Solution> &solutions, const std::function<QString(const Solution &)> &value)
{
    QStringList parts;
    for (const Solution &s : solutions) {
        const QString v = value(s);
        if (v.isEmpty())
            continue;
        // The check counts every solution, including those whose value is empty. With two buffers
        // and only one lot known, the row still reads "Buffer 7.00: 2231".
        parts << (solutions.size() == 1 ? v : QStringLiteral("%1: %2").arg(s.key, v));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

Solution phBufferSolution(double bufferPh)
{
    const QString value = QString::number(bufferPh, 'f', 2);
    // The key stays untranslated so stored lots are found in any language. Only the title is
    // translated.
    return {QStringLiteral("Buffer %1").arg(value), Texts::tr("Buffer %1").arg(value)};
}

Solution orpStandard()
{
    return {QStringLiteral("ORP standard"), Texts::tr("ORP standard")};
}

Solution turbidityStandard()
{
    return {QStringLiteral("Turbidity standard"), Texts::tr("Turbidity standard")};
}

Solution suspendedSolidsStandard()
{
    return {QStringLiteral("Suspended-solids standard"), Texts::tr("Suspended-solids standard")};
}

void stamp(CalibrationRecord &r, const QString &port, const QVector<Solution> &solutions)
{
    r.operatorName = storedOperator();
    // The probe is looked up by the address turned back into text together with the port.
    const ProbeIdentity probe = probeAt(slaveAddressText(r.address), port);
    r.port = port;
    r.probeSerial = probe.serial;
    r.probeName = probe.name;
    // The expiry check uses the local date.
    const QDate now = QDate::currentDate();
    r.solutionLot = joined(solutions, [](const Solution &s) { return storedSolution(s.key).lot; });
    r.solutionExpiry = joined(solutions, [](const Solution &s) {
        const QDate d = storedSolution(s.key).expiry;
        // A solution without a valid expiry date adds nothing to the expiry column.
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    });
    // Nothing is written with an expired solution unless the technician said
    // so: an expired one in the row was answered "Calibrate anyway".
    r.solutionExpired = joined(solutions, [now](const Solution &s) {
        return storedSolution(s.key).expiredOn(now) ? QStringLiteral("expired, calibrated anyway") : QString();
    });
}

} // namespace CalibrationSession
