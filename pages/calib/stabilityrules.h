#pragma once
// Whether an electrode's live reading has settled, as a plain rule without
// any widget. The pH and ORP pages only show what it returns; the technician
// still decides when to take the point.
#include <QString>
#include <QVector>

// The readings compared and the spread they may show, in mV.
constexpr int kStableReadings = 3;
constexpr double kStableSpanMv = 1.2;

// True once the last three readings of the run (oldest first) lie within
// 1.2 mV of each other; a run with fewer than three has not settled yet.
bool readingIsStable(const QVector<double> &runReadingsMv);

// Accepting a point by itself once the electrode is stable, for several
// probes at once: the drift of the readings over a window of time, the
// buffer's window the reading must lie in, and the longest wait.
struct TimedReading {
    qint64 ms = 0; // on the program's clock
    double mv = 0.0;
};
struct StabilityCriterion {
    double maxDriftMv = 0.5;
    int windowMs = 10000;
    int longestWaitMs = 180000;
};
enum class PointState {
    Settling,    // in the buffer's window, not yet stable over the whole window
    NotInBuffer, // the newest reading lies outside the buffer's window
    Stable,      // may be accepted now
    TooSlow,     // not stable within the longest wait: the technician decides
};
struct PointJudgement {
    PointState state = PointState::Settling;
    double driftMv = 0.0; // highest minus lowest over the window (what was seen)
};
// readings oldest first, since the point started at startedMs; the newest
// must lie in [lowMv, highMv] (the pH page's window for that buffer).
PointJudgement judgePoint(const QVector<TimedReading> &readings, qint64 startedMs, qint64 nowMs, double lowMv,
                          double highMv, const StabilityCriterion &criterion = StabilityCriterion());

// Adds the reading taken at nowMs to a point's readings (oldest first) and
// forgets those no judgement over windowMs needs again: the newest at or
// before the window's start stays, as it covers the window when readings
// come further apart than the window is long.
void addTimedReading(QVector<TimedReading> &readings, qint64 nowMs, double mv, int windowMs);

// The criterion as set in the limits dialog, each figure the default until set.
StabilityCriterion storedStabilityCriterion();
// Keeps it; false when the store refused, with its reason in *error.
bool storeStabilityCriterion(const StabilityCriterion &criterion, QString *error = nullptr);

// A point's state as the pages, the batch window and the command line word
// it: "settling", "not in buffer 7.00 yet", "stable", "not stable after 3 min".
// buffer names the solution ("buffer 7.00", "the ORP standard").
QString pointStateText(PointState state, const QString &buffer, const StabilityCriterion &criterion);
// What the record keeps of a point accepted when stable: the reading, its
// drift and the criterion ("-171.8 mV, drift 0.3 mV over 10 s; criterion
// 0.5 mV over 10 s").
QString stabilityNote(double readingMv, double driftMv, const StabilityCriterion &criterion);
