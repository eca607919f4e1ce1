#include "stabilityrules.h"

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
