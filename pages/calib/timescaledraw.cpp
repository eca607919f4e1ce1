/*
 * Sizes and labels the time axis of run plots: TimeScaleDraw labels each tick in seconds and
 * runTimeAxis picks the visible range and step. followRun trims a plot's samples to the last
 * kRunWindowSeconds and applies that axis, and markRunComplete draws a completion line, widening
 * the axis through runTimeAxis when the line lies past it.
 */
#include "timescaledraw.h"

#include <qwt_plot.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>

#include <cmath>

QwtText TimeScaleDraw::label(double value) const
{
    return QwtText(QString::number(value, 'g', 6) + QStringLiteral(" s"));
}

RunAxis runTimeAxis(double lastSeconds, double baseStep)
{
    // Candidate steps in seconds, tried smallest first; if none meets both tests, the last (120)
    // stands.
    const double steps[] = {5, 10, 15, 20, 30, 60, 120};
    const double from = std::max(0.0, lastSeconds - kRunWindowSeconds);
    const double span = std::max(60.0, lastSeconds - from);
    RunAxis a;
    a.step = steps[sizeof steps / sizeof *steps - 1];
    for (const double s : steps) {
        // For lastSeconds 300 and baseStep 10: from is 0 and span 300; 10 gives 30 steps, 15 gives
        // 20, 20 gives 15, and 30 gives exactly 10, so the step is 30.
        if (s >= baseStep && span / s <= 12.0) {
            a.step = s;
            break;
        }
    }
    a.min = std::floor(from / a.step) * a.step;
    // Max is rounded up to a whole step but kept a minute past min, so a 20 s run with step 5
    // still spans 0 to 60.
    a.max = std::max(a.min + 60.0, std::ceil(lastSeconds / a.step) * a.step);
    return a;
}

void followRun(QwtPlot *plot, QVector<QPointF> &samples, double baseStep)
{
    const double last = samples.isEmpty() ? 0.0 : samples.last().x();
    while (!samples.isEmpty() && samples.first().x() < last - kRunWindowSeconds)
        samples.removeFirst();
    const RunAxis a = runTimeAxis(last, baseStep);
    plot->setAxisScale(QwtPlot::xBottom, a.min, a.max, a.step);
}

QwtPlotMarker *markRunComplete(QwtPlot *plot, double seconds, const QString &text)
{
    auto *marker = new QwtPlotMarker;
    marker->setLineStyle(QwtPlotMarker::VLine);
    marker->setLinePen(QPen(QColor(0, 128, 0), 2, Qt::DashLine));
    marker->setXValue(seconds);
    QwtText label(text);
    label.setColor(QColor(0, 128, 0));
    marker->setLabel(label);
    marker->attach(plot);
    // The moment stays in sight when it falls after the last reading.
    const QwtScaleDiv &div = plot->axisScaleDiv(QwtPlot::xBottom);
    if (seconds > div.upperBound()) {
        // The current step is passed as baseStep, so widening never makes the ticks finer.
        const RunAxis a = runTimeAxis(seconds, plot->axisStepSize(QwtPlot::xBottom));
        plot->setAxisScale(QwtPlot::xBottom, a.min, a.max, a.step);
    }
    // Its words on the side with room, so the plot's edge cuts none of them.
    const QwtScaleDiv &shown = plot->axisScaleDiv(QwtPlot::xBottom);
    const bool leftHalf = seconds < (shown.lowerBound() + shown.upperBound()) / 2;
    marker->setLabelAlignment((leftHalf ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return marker;
}
