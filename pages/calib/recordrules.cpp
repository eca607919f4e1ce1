#include "recordrules.h"

#include "commsettings.h"
#include "docalrules.h"
#include "phrules.h"
#include "resultrules.h"
#include "verdictrules.h"

#include "calibrationsettings.h"
#include "due.h"

#include <QDateTime>

#include <QStringList>

CalibrationRecord calibrationRecord(const QString &slaveAddress, const char *sensor, const QString &point)
{
    CalibrationRecord r;
    r.address = isSlaveAddressText(slaveAddress) ? slaveAddress.toInt(nullptr, 16) : 0;
    r.sensor = QLatin1String(sensor);
    r.point = point;
    return r;
}

QString phPointName(PhPoint point, double bufferPh)
{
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
    return QStringLiteral("point %1").arg(index + 1);
}

QString recordedTemperature(double celsius)
{
    return oneDecimal(celsius);
}

CalibrationRecord phEvaluationRecord(const QString &slaveAddress, const QVector<QPointF> &points, double celsius)
{
    CalibrationRecord r = calibrationRecord(slaveAddress, RecordSensor::Ph, QLatin1String(kEvaluationPoint));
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
    const AcceptanceLimits limits = storedLimits();
    r.limits = phLimitsText(limits);
    r.verdict = phVerdict(e.ratio * 100.0, zeroPointMv(e.fit), limits).text;
    r.nextDue = nextDueDate(QDateTime::currentDateTimeUtc().date(), storedIntervals().ph).toString(Qt::ISODate);
    return r;
}

void markOrpCalibration(CalibrationRecord &r, int offsetWritten, bool held)
{
    const AcceptanceLimits limits = storedLimits();
    r.limits = orpLimitsText(limits);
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
    r.nextDue = nextDueDate(QDateTime::currentDateTimeUtc().date(), storedIntervals().forSensor(r.sensor))
                    .toString(Qt::ISODate);
}
