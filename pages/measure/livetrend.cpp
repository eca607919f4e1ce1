/*
 * Draws one quantity from a LiveHistory in a dialog. Changing either combo box calls refresh.
 * refresh asks the history for thinned samples ending at the clock's present and hands them to a
 * GapCurve. The time axis is rebuilt only when the span changes. The vertical scale follows the
 * samples through followSamples, with a floor from minimumSpan. setUnits renames the quantity
 * entries but keeps the selection. The cb_span index selects the kSpans entry, so the two must
 * stay in the same order.
 */
#include "livetrend.h"
#include "ui_livetrend.h"

#include "clock.h"
#include "plotrange.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_draw.h>
#include <qwt_symbol.h>

#include <cmath>

namespace {

struct Span {
    const char *text;
    qint64 ms;
    double stepS; // between time ticks
};
// ms is the window's width and stepS the tick step in seconds, for example a tick every 600 s over
// the hour.
const Span kSpans[] = {
    {QT_TRANSLATE_NOOP("LiveTrend", "Last 10 minutes"), 10 * 60 * 1000LL, 120},
    {QT_TRANSLATE_NOOP("LiveTrend", "Last hour"), 3600 * 1000LL, 600},
    {QT_TRANSLATE_NOOP("LiveTrend", "Last 24 hours"), 24 * 3600 * 1000LL, 4 * 3600},
};

// Time before now: "-8 min", "-4 h", "now".
class AgoScaleDraw : public QwtScaleDraw
{
public:
    // hours is true for spans longer than an hour, which here is the 24-hour span alone.
    explicit AgoScaleDraw(bool hours) : m_hours(hours) {}
    QwtText label(double seconds) const override
    {
        // x is in seconds before now, so 0 reads "now". Otherwise -480 s reads "-8 min" and -14400
        // s reads "-4 h", with 3 significant digits.
        if (qFuzzyIsNull(seconds))
            return LiveTrend::tr("now");
        return m_hours ? LiveTrend::tr("%1 h").arg(seconds / 3600.0, 0, 'g', 3)
                       : LiveTrend::tr("%1 min").arg(seconds / 60.0, 0, 'g', 3);
    }

private:
    bool m_hours;
};

// A line broken where the history marks an outage (a point with a NaN y):
// each unbroken run is drawn on its own, so no line crosses the outage.
class GapCurve : public QwtPlotCurve
{
protected:
    void drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
                    int from, int to) const override
    {
        // A negative to means up to the last sample.
        if (to < 0)
            to = int(dataSize()) - 1;
        int start = from;
        // i runs one past to so the final run is drawn too. Each NaN, or the end, closes the run
        // that began at start: y values 1, 2, NaN, 4 draw samples 0..1, then 3..3.
        for (int i = from; i <= to + 1; ++i) {
            if (i <= to && !std::isnan(sample(i).y()))
                continue;
            // Empty runs, such as a NaN first or two in a row, draw nothing.
            if (i > start)
                QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, start, i - 1);
            start = i + 1;
        }
    }
};

// The narrowest vertical span worth showing: a steady reading's last digit
// would otherwise fill the plot as noise.
double minimumSpan(LiveQuantity q, const QVector<QPointF> &samples)
{
    switch (q) {
    case LiveQuantity::Ph:
        return 0.2;
    case LiveQuantity::Orp:
        return kMillivoltMinimumSpan;
    case LiveQuantity::Temperature:
        return 1.0;
    default:
        break;
    }
    // For other quantities the floor is 5% of the latest absolute value, at least 0.1: a last
    // reading of 12 gives 0.6.
    const double last = samples.isEmpty() ? 0.0 : qAbs(samples.last().y());
    return qMax(0.1, last * 0.05);
}

} // namespace

LiveTrend::LiveTrend(const LiveHistory *history, QWidget *parent)
    : QDialog(parent), ui(new Ui::LiveTrend), m_history(history)
{
    ui->setupUi(this);
    for (const Span &s : kSpans)
        ui->cb_span->addItem(tr(s.text));
    fillQuantities();

    QwtPlot *plot = ui->qwtPlot;
    plot->setCanvasBackground(Qt::white);
    // Tick labels as readable as the window's own text.
    QFont tickFont = font();
    // Three quarters of the window's font, never below 9 points.
    tickFont.setPointSize(qMax(9, tickFont.pointSize() * 3 / 4));
    for (const int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
        plot->setAxisFont(axis, tickFont);
    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(Qt::gray, 0, Qt::DotLine));
    grid->attach(plot);
    m_curve = new GapCurve;
    m_curve->setPen(QPen(QColor(9, 154, 199), 2));
    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_curve->attach(plot);

    connect(ui->cb_quantity, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LiveTrend::refresh);
    connect(ui->cb_span, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &LiveTrend::refresh);
    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);
    refresh();
}

LiveTrend::~LiveTrend()
{
    delete ui;
}

void LiveTrend::fillQuantities()
{
    // The index is kept so that a change of units leaves the chosen quantity selected.
    const int current = ui->cb_quantity->currentIndex();
    const QString turbidity = m_units.suspendedSolids ? tr("Suspended solids") : tr("Turbidity");
    const QStringList names{tr("Conductivity") + QStringLiteral(" (%1)").arg(m_units.conductivity),
                            tr("TDS") + QStringLiteral(" (%1)").arg(m_units.tds),
                            tr("Temperature") + QStringLiteral(" (\u00B0C)"),
                            tr("pH"),
                            tr("ORP") + QStringLiteral(" (mV)"),
                            turbidity + QStringLiteral(" (%1)").arg(m_units.turbidity),
                            tr("Dissolved oxygen") + QStringLiteral(" (mg/L)"),
                            tr("Saturation") + QStringLiteral(" (%)"),
                            tr("Oxygen partial pressure") + QStringLiteral(" (mbar)"),
                            tr("Depth") + QStringLiteral(" (m)")};
    // Signals are blocked, so filling or renaming the list starts no refresh.
    const QSignalBlocker quiet(ui->cb_quantity);
    // The first fill, into an empty box, adds the ten names and starts on pH.
    if (ui->cb_quantity->count() != names.size()) {
        ui->cb_quantity->clear();
        ui->cb_quantity->addItems(names);
        ui->cb_quantity->setCurrentIndex(int(LiveQuantity::Ph));
        return;
    }
    for (int i = 0; i < names.size(); ++i)
        ui->cb_quantity->setItemText(i, names.at(i));
    ui->cb_quantity->setCurrentIndex(current);
}

void LiveTrend::setUnits(const LiveUnits &units)
{
    m_units = units;
    fillQuantities();
}

qint64 LiveTrend::spanMs() const
{
    // qMax guards the -1 index of a box with nothing selected.
    return kSpans[qMax(0, ui->cb_span->currentIndex())].ms;
}

LiveQuantity LiveTrend::quantity() const
{
    return LiveQuantity(qMax(0, ui->cb_quantity->currentIndex()));
}

int LiveTrend::shownSamples() const
{
    return int(m_curve->dataSize());
}

void LiveTrend::refresh()
{
    const int spanIndex = qMax(0, ui->cb_span->currentIndex());
    const Span &span = kSpans[spanIndex];
    // About two points per pixel of the plot's width are all it can show.
    const QVector<QPointF> samples =
        m_history->samples(quantity(), Clock::instance()->nowMs(), span.ms, qMax(400, 2 * ui->qwtPlot->width()));
    m_curve->setSamples(samples);
    QwtPlot *plot = ui->qwtPlot;
    // m_spanShown starts at -1, so the first refresh always sets up the axis.
    if (m_spanShown != spanIndex) {
        plot->setAxisScaleDraw(QwtPlot::xBottom, new AgoScaleDraw(span.ms > 3600 * 1000LL));
        // x runs from -span seconds to 0, e.g. -600..0 for 10 minutes, ticking every stepS.
        plot->setAxisScale(QwtPlot::xBottom, -span.ms / 1000.0, 0, span.stepS);
        m_spanShown = spanIndex;
    }
    plot->setAxisTitle(QwtPlot::yLeft, ui->cb_quantity->currentText());
    followSamples(plot, samples, minimumSpan(quantity(), samples));
    plot->replot();
    // The count is of the points returned after thinning, outage markers included.
    ui->lb_tishi->setText(samples.isEmpty() ? tr("Nothing read in this span yet")
                                            : tr("Readings in this span: %1").arg(samples.size()));
}
