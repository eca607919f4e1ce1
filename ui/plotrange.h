#pragma once
// The vertical axis of a trend plot follows the samples it shows: it grows
// when the reading moves away and shrinks again when a new sweep starts, so
// a technician moving the electrode from one buffer to the next never loses
// the curve off the edge. A plain rule (samples in, axis out) and one helper
// that puts it on a plot, shared by every trend plot.
#include <QPointF>
#include <QVector>

class QwtPlot;

struct AxisRange {
    double min = 0.0;
    double max = 0.0;
    double step = 0.0; // between major ticks; min and max are multiples of it
};

// The smallest span shown for millivolts: a steady electrode wanders by a
// few tenths, which over a narrower axis would look like noise.
constexpr double kMillivoltMinimumSpan = 10.0;

// The range holding every finite y of samples with a tenth of their spread
// to spare on each side, at least minimumSpan wide (centred on the data),
// widened outward to whole tick steps (1, 2 or 5 times a power of ten, about
// five ticks), so the scale reads in round numbers. No finite sample:
// minimumSpan around 0.
AxisRange trendAxisRange(const QVector<QPointF> &samples, double minimumSpan);

// Sets the plot's left axis to trendAxisRange of samples; the caller replots.
void followSamples(QwtPlot *plot, const QVector<QPointF> &samples, double minimumSpan);
