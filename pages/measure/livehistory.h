#pragma once
// What the live display has read since the program started, for the trend:
// the last 24 hours of refreshes, older ones dropped, so memory stays bounded
// however long the program runs.
#include "livedecode.h"

#include <QPointF>
#include <QVector>

#include <deque>

enum class LiveQuantity {
    Conductivity,
    Tds,
    Temperature,
    Ph,
    Orp,
    Turbidity, // or suspended solids, by the probe's mode
    DissolvedOxygen,
    Saturation,
    PartialPressure,
    Depth,
};
constexpr int kLiveQuantities = 10;

class LiveHistory
{
public:
    static constexpr qint64 kKeptMs = 24 * 3600 * 1000LL;

    // A refresh at ms (the program's clock); a value the page showed empty is
    // a gap, not a zero.
    void add(qint64 ms, const LiveValues &v);
    // A refresh the probe did not answer: the trend breaks there instead of
    // drawing a line across the outage.
    void addNoAnswer(qint64 ms);

    // The samples of the last spanMs before nowMs, x in seconds before now
    // (negative), oldest first; a point whose y is NaN marks an outage
    // between the points around it. More than maxPoints are thinned to the lowest
    // and highest of each of maxPoints / 2 equal time slices: a plot cannot
    // show more, and a spike still shows.
    QVector<QPointF> samples(LiveQuantity q, qint64 nowMs, qint64 spanMs, int maxPoints = 0) const;
    int size() const { return int(m_rows.size()); }

private:
    struct Row {
        qint64 ms;
        float values[kLiveQuantities];
        bool answered;
    };
    void push(const Row &row);
    std::deque<Row> m_rows;
};
