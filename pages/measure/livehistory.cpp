/*
 * Keeps a time-ordered deque of refresh rows, each holding one float per live quantity, and turns
 * them into plot points. Both add and addNoAnswer build a Row and pass it to push, which appends
 * it and drops rows older than kKeptMs before the newest one. samples finds the first row of the
 * requested span by binary search. It then returns every valid point, or, above maxPoints, the
 * lowest and highest point of each time slice, with NaN-y points marking outages.
 */
#include "livehistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Text that does not parse, including the empty text of a field missing from a short answer,
// becomes NaN, so the trend shows a gap instead of a zero.
float number(const QString &text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok ? v : std::numeric_limits<float>::quiet_NaN();
}

} // namespace

void LiveHistory::add(qint64 ms, const LiveValues &v)
{
    Row row{ms,
            {number(v.conductivity), number(v.tds), number(v.temperature), number(v.ph), number(v.orp),
             number(v.turbidity), number(v.dissolvedOxygen), number(v.saturation), number(v.partialPressure),
             number(v.depth)},
            true};
    push(row);
}

void LiveHistory::addNoAnswer(qint64 ms)
{
    Row row{ms, {}, false};
    // Every value is NaN, so no quantity draws a point here; answered false is what samples turns
    // into a break.
    std::fill(std::begin(row.values), std::end(row.values), std::numeric_limits<float>::quiet_NaN());
    push(row);
}

void LiveHistory::push(const Row &row)
{
    const qint64 ms = row.ms;
    // Trimming is measured from the row just added, not from the clock: a row 24 hours and 1 ms
    // older goes, one exactly 24 hours older stays.
    m_rows.push_back(row);
    while (!m_rows.empty() && m_rows.front().ms < ms - kKeptMs)
        m_rows.pop_front();
}

QVector<QPointF> LiveHistory::samples(LiveQuantity q, qint64 nowMs, qint64 spanMs, int maxPoints) const
{
    const int i = int(q);
    const qint64 from = nowMs - spanMs;
    // Rows are in time order.
    const auto first = std::lower_bound(m_rows.begin(), m_rows.end(), from,
                                        [](const Row &r, qint64 ms) { return r.ms < ms; });
    QVector<QPointF> out;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One break for an outage, and only between two drawn points.
    const auto breakAt = [&](qint64 ms) {
        if (!out.isEmpty() && !std::isnan(out.last().y()))
            out.append(QPointF((ms - nowMs) / 1000.0, nan));
    };
    const auto trimmed = [&] {
        if (!out.isEmpty() && std::isnan(out.last().y()))
            out.removeLast();
        return out;
    };
    const int count = int(m_rows.end() - first);
    // A maxPoints below 2, including the default 0, turns thinning off, since each slice yields up
    // to two points.
    if (maxPoints < 2 || count <= maxPoints) {
        out.reserve(count);
        for (auto it = first; it != m_rows.end(); ++it) {
            if (!it->answered)
                breakAt(it->ms);
            else if (!std::isnan(it->values[i]))
                out.append(QPointF((it->ms - nowMs) / 1000.0, it->values[i]));
        }
        return trimmed();
    }
    // For example, maxPoints 400 over a 3,600,000 ms span gives 200 slices of 18,000 ms each.
    const int slices = maxPoints / 2;
    const double sliceMs = double(spanMs) / slices;
    out.reserve(maxPoints);
    auto it = first;
    for (int slice = 0; slice < slices && it != m_rows.end(); ++slice) {
        const qint64 end = from + qint64((slice + 1) * sliceMs);
        const Row *low = nullptr;
        const Row *high = nullptr;
        qint64 outage = -1;
        // The last slice takes every remaining row, even one past its rounded end, so no row is
        // lost to the rounding of sliceMs.
        for (; it != m_rows.end() && (it->ms < end || slice == slices - 1); ++it) {
            if (!it->answered && outage < 0)
                outage = it->ms;
            if (std::isnan(it->values[i]))
                continue;
            if (!low || it->values[i] < low->values[i])
                low = &*it;
            if (!high || it->values[i] > high->values[i])
                high = &*it;
        }
        // Only the first unanswered row of a slice counts, and its break goes before the slice's
        // points even when the outage came after them.
        if (outage >= 0)
            breakAt(outage);
        if (!low)
            continue;
        // In time order, so the line runs through both.
        const Row *earlier = low->ms <= high->ms ? low : high;
        const Row *later = earlier == low ? high : low;
        out.append(QPointF((earlier->ms - nowMs) / 1000.0, earlier->values[i]));
        // When one row is both lowest and highest (a single valid value, or all equal), the slice
        // adds one point.
        if (later != earlier)
            out.append(QPointF((later->ms - nowMs) / 1000.0, later->values[i]));
    }
    return trimmed();
}
