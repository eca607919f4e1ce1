/*
 * Picks the left axis range of a trend plot from its samples. trendAxisRange takes the lowest and
 * highest finite y values and widens them by a tenth of their span on each side. It then centres
 * the range on at least minimumSpan and rounds the ends out to a step of 1, 2 or 5 times a power
 * of ten, giving about five ticks. followSamples hands that range and step to the plot.
 */
#include "plotrange.h"

#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMarginFraction = 0.1;
constexpr double kTicks = 5.0;

// The smallest of 1, 2, 5 times a power of ten that is at least raw.
double tickStep(double raw)
{
    // The power of ten at or below raw, e.g. 1 for raw 1.44, which then becomes 2.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        // The relative tolerance keeps a raw step that lands a hair above 1, 2 or 5 from jumping
        // to the next size.
        if (m * power >= raw * (1.0 - 1e-9))
            return m * power;
    }
    return 10.0 * power;
}

} // namespace

AxisRange trendAxisRange(const QVector<QPointF> &samples, double minimumSpan)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const QPointF &s : samples) {
        if (!std::isfinite(s.y()))
            continue;
        low = std::min(low, s.y());
        high = std::max(high, s.y());
    }
    // No finite sample (an empty vector or only NaN values) leaves low at +infinity above high, so
    // the range starts from zero.
    if (low > high)
        low = high = 0.0;
    const double margin = (high - low) * kMarginFraction;
    low -= margin;
    high += margin;
    // E.g. one value of 7 with minimumSpan 2 gives 6..8 before the rounding.
    if (high - low < minimumSpan) {
        const double centre = (low + high) / 2.0;
        low = centre - minimumSpan / 2.0;
        high = centre + minimumSpan / 2.0;
    }
    AxisRange r;
    if (!(high > low)) {
        // No span asked for and none in the data: one unit keeps the axis drawable.
        low -= 0.5;
        high += 0.5;
    }
    // E.g. y from 2 to 8: the margin gives 1.4..8.6 and a raw step of 1.44, so the step is 2 and
    // the axis runs from 0 to 10.
    r.step = tickStep((high - low) / kTicks);
    r.min = std::floor(low / r.step) * r.step;
    r.max = std::ceil(high / r.step) * r.step;
    return r;
}

void followSamples(QwtPlot *plot, const QVector<QPointF> &samples, double minimumSpan)
{
    const AxisRange r = trendAxisRange(samples, minimumSpan);
    plot->setAxisScale(QwtPlot::yLeft, r.min, r.max, r.step);
}
