#pragma once
// The time axis of the calibration trend plots: the seconds of a run,
// labelled "0 s", "10 s" ... as far as the run has gone. One class and one
// rule for every plot that shows a run over time.
#include <QPointF>
#include <QVector>
#include <qwt_scale_draw.h>

class QwtPlot;

class TimeScaleDraw : public QwtScaleDraw
{
public:
    QwtText label(double value) const override;
};

// A plot keeps the last 10 minutes of a run.
constexpr double kRunWindowSeconds = 600.0;

struct RunAxis {
    double min = 0.0;
    double max = 60.0;
    double step = 10.0;
};

// The time axis for a run whose last sample is at lastSeconds: at least the
// first minute, growing with the run (its last 10 minutes once longer), in
// steps of at least baseStep and never more than 12 of them.
RunAxis runTimeAxis(double lastSeconds, double baseStep);

// Drops the samples older than the run's last 10 minutes and sets the plot's
// time axis to them; the caller replots.
void followRun(QwtPlot *plot, QVector<QPointF> &samples, double baseStep);

class QwtPlotMarker;
// A vertical line on the run's curve where "Calibration complete" was
// pressed, labelled with text; attached to the plot, which owns it.
QwtPlotMarker *markRunComplete(QwtPlot *plot, double seconds, const QString &text);
