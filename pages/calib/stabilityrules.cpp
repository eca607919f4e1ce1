#include "stabilityrules.h"

#include "calibrationsettings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// Readings come in tenths or hundredths of a mV: a span of exactly 1.2 mV
// must not fail on the binary rounding of its two ends.
constexpr double kRoundingMv = 1e-9;
} // namespace

bool readingIsStable(const QVector<double> &runReadingsMv)
{
    if (runReadingsMv.size() < kStableReadings)
        return false;
    const auto last = runReadingsMv.cend();
    const auto first = last - kStableReadings;
    const auto range = std::minmax_element(first, last);
    return *range.second - *range.first <= kStableSpanMv + kRoundingMv;
}

PointJudgement judgePoint(const QVector<TimedReading> &readings, qint64 startedMs, qint64 nowMs, double lowMv,
                          double highMv, const StabilityCriterion &c)
{
    PointJudgement j;
    const bool late = nowMs - startedMs >= c.longestWaitMs;
    if (readings.isEmpty()) {
        j.state = late ? PointState::TooSlow : PointState::Settling;
        return j;
    }
    const TimedReading &newest = readings.last();
    // Over the window ending at the newest reading; the run must reach back
    // that far, or a probe just put in its buffer would pass on two readings.
    const qint64 from = newest.ms - c.windowMs;
    double low = newest.mv;
    double high = newest.mv;
    bool covered = false;
    // Back to the last reading at or before the window's start, which holds
    // for it: readings further apart than the window still cover it.
    for (int i = readings.size() - 1; i >= 0 && !covered; --i) {
        const TimedReading &r = readings.at(i);
        low = qMin(low, r.mv);
        high = qMax(high, r.mv);
        covered = r.ms <= from;
    }
    j.driftMv = high - low;
    if (newest.mv < lowMv - kRoundingMv || newest.mv > highMv + kRoundingMv)
        j.state = PointState::NotInBuffer;
    else if (covered && j.driftMv <= c.maxDriftMv + kRoundingMv)
        j.state = PointState::Stable;
    else
        j.state = PointState::Settling;
    if (late && j.state != PointState::Stable)
        j.state = PointState::TooSlow;
    return j;
}

void addTimedReading(QVector<TimedReading> &readings, qint64 nowMs, double mv, int windowMs)
{
    readings.append({nowMs, mv});
    while (readings.size() > 1 && readings.at(1).ms <= nowMs - windowMs)
        readings.removeFirst();
}

StabilityCriterion storedStabilityCriterion()
{
    const StabilityCriterion d;
    StabilityCriterion c;
    c.maxDriftMv = storedNumber(QStringLiteral("stable_drift_mv"), d.maxDriftMv);
    c.windowMs = int(storedNumber(QStringLiteral("stable_window_ms"), d.windowMs));
    c.longestWaitMs = int(storedNumber(QStringLiteral("stable_longest_wait_ms"), d.longestWaitMs));
    // A damaged store never makes a point wait for ever or accept at once.
    if (!(c.maxDriftMv > 0) || c.windowMs <= 0 || c.longestWaitMs <= 0)
        return d;
    return c;
}

bool storeStabilityCriterion(const StabilityCriterion &c, QString *error)
{
    return writeCalibrationSetting(QStringLiteral("stable_drift_mv"), QString::number(c.maxDriftMv, 'g', 10), error)
           && writeCalibrationSetting(QStringLiteral("stable_window_ms"), QString::number(c.windowMs), error)
           && writeCalibrationSetting(QStringLiteral("stable_longest_wait_ms"), QString::number(c.longestWaitMs),
                                      error);
}

QString pointStateText(PointState state, const QString &buffer, const StabilityCriterion &c)
{
    switch (state) {
    case PointState::Settling:
        return QCoreApplication::translate("StabilityRules", "settling");
    case PointState::NotInBuffer:
        return QCoreApplication::translate("StabilityRules", "not in %1 yet").arg(buffer);
    case PointState::Stable:
        return QCoreApplication::translate("StabilityRules", "stable");
    case PointState::TooSlow:
        break;
    }
    if (c.longestWaitMs % 60000 == 0)
        return QCoreApplication::translate("StabilityRules", "not stable after %1 min").arg(c.longestWaitMs / 60000);
    return QCoreApplication::translate("StabilityRules", "not stable after %1 s")
        .arg(QString::number(c.longestWaitMs / 1000.0, 'g', 4));
}

QString stabilityNote(double readingMv, double driftMv, const StabilityCriterion &c)
{
    const QString seconds = QString::number(c.windowMs / 1000.0, 'g', 4);
    return QCoreApplication::translate("StabilityRules", "%1 mV, drift %2 mV over %3 s; criterion %4 mV over %3 s")
        .arg(QString::number(readingMv, 'f', 1), QString::number(driftMv, 'f', 1), seconds,
             QString::number(c.maxDriftMv, 'g', 4));
}
