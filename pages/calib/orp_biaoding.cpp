#include "orp_biaoding.h"
#include "ui_orp_biaoding.h"

#include "acceptrules.h"
#include "asfoundrules.h"
#include "calibrationsession.h"
#include "catalogue.h"
#include "clock.h"
#include "feedback.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"
#include "orprules.h"
#include "probename.h"
#include "plotrange.h"
#include "recordrules.h"
#include "scaling.h"
#include "sendguard.h"
#include "stabilitylabel.h"
#include "stabilityrules.h"
#include "timescaledraw.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <qwt_picker_machine.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_picker.h>
#include <qwt_symbol.h>

namespace {
constexpr int kReadingIntervalMs = 5000;
constexpr int kSettleMs = 4000;       // the electrode settles before the offset is taken
constexpr double kTimeStep = 5;       // seconds between the time axis's ticks, at least
const char *const kAcceptWhenStableKey = "accept_when_stable_orp";

} // namespace

orp_biaoding::orp_biaoding(QWidget *parent)
    : QDialog(parent), ui(new Ui::orp_biaoding)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label, 30, f.x);
    Feedback::install(ui->bt_queding);
    setUpPlot();

    m_timer = Clock::instance()->createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &orp_biaoding::duqumvzhi_orp);
    m_settle = new Step(this);
    m_procedure.setButtons({ui->bt_biaoding});
    m_procedure.setStatus(ui->lb_biaojieguo, {});
    m_openingHint = ui->lb_tishi->text();
    ui->checkBox_wendingjieshou->setChecked(storedAcceptWhenStable(QLatin1String(kAcceptWhenStableKey)));
}

orp_biaoding::~orp_biaoding()
{
    delete ui;
}

void orp_biaoding::setUpPlot()
{
    QwtPlot *plot = ui->qwtPlot;
    QPalette palette = plot->palette();
    palette.setColor(QPalette::All, QPalette::Window, Qt::white);
    palette.setColor(QPalette::All, QPalette::WindowText, Qt::black);
    plot->setPalette(palette);
    plot->setAutoFillBackground(true);
    plot->setTitle(tr("Measured value trend graph"));

    m_grid = new QwtPlotGrid;
    m_grid->setPen(QPen(Qt::blue, 0, Qt::DotLine));
    m_grid->enableX(true);
    m_grid->enableY(true);
    m_grid->enableXMin(true);
    m_grid->enableYMin(false);
    m_grid->attach(plot);

    m_curve = new QwtPlotCurve(tr("Measured value"));
    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_curve->setStyle(QwtPlotCurve::Lines);
    m_curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    m_curve->setPen(QPen(Qt::blue));
    m_curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow), QPen(Qt::red, 2), QSize(8, 8)));
    m_curve->attach(plot);

    plot->setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw);
    plot->setAxisScale(QwtPlot::xBottom, 0, 60, kTimeStep);
    // An empty plot shows the narrowest span around 0 mV, not an autoscaled 0 to 1000.
    followSamples(plot, {}, kMillivoltMinimumSpan);
    // The ticks read "10 s", so only the reading's axis needs its unit.
    plot->setAxisTitle(QwtPlot::yLeft, tr("mV"));

    auto *picker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                     QwtPicker::AlwaysOn, plot->canvas());
    picker->setStateMachine(new QwtPickerDragPointMachine);
    plot->replot();
}

void orp_biaoding::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void orp_biaoding::on_bt_biaoding_clicked()
{
    if (!readyToSend(this, ui->lb_tishi))
        return;

    if (!m_running) {
        Feedback::setRunning(ui->bt_biaoding, true);
        ui->bt_biaoding->setText(tr("Calibration\ncomplete"));
        m_running = true;
        m_counter = 0;
        ui->lb_biaojieguo->clear();
        m_readingFailureShown = false;
        m_series.clear();
        m_runReadings.clear();
        m_runStartMs = Clock::instance()->nowMs();
        m_timed.clear();
        m_criterion = storedStabilityCriterion();
        m_asked = false;
        m_acceptRefused = false;
        delete m_completeMark;
        m_completeMark = nullptr;
        m_curve->setSamples(m_series);
        followRun(ui->qwtPlot, m_series, kTimeStep);
        ui->qwtPlot->replot();
        if (ui->checkBox_wendingjieshou->isChecked())
            judgeRun();
        else
            showStability(ui->lb_wending, false);
        emit toduquorpmvzhi();
        m_timer->start(kReadingIntervalMs);
        return;
    }

    xierumvzhibiaoding();
}

void orp_biaoding::endRun()
{
    m_timer->stop();
    if (!m_running)
        return;
    m_running = false;
    ui->lb_wending->clear();
    Feedback::setRunning(ui->bt_biaoding, false);
    ui->bt_biaoding->setText(tr("Start of\ncalibration"));
}

void orp_biaoding::duqumvzhi_orp()
{
    emit toduquorpmvzhi();
}

void orp_biaoding::xianshishicemvzhi()
{
    const OrpReading r = decodeOrpReading(g_response);
    if (!r.ok)
        return;
    if (m_readingFailureShown) {
        ui->lb_biaojieguo->clear();
        m_readingFailureShown = false;
    }
    ui->le_shicezhi->setText(r.text);
    // An answer that arrives after the run ended says nothing about the next
    // one, and the curve of the run ended stays as it was.
    if (!m_running)
        return;
    m_runReadings.append(r.value);
    if (m_runReadings.size() > kStableReadings)
        m_runReadings.removeFirst();
    showStability(ui->lb_wending, readingIsStable(m_runReadings));

    // The plot keeps the whole run (its last 10 minutes), its time axis
    // counting the run's seconds.
    m_curve->setPen(QPen(Qt::blue));
    m_series.append(QPointF(m_counter * kReadingIntervalMs / 1000, r.value));
    ++m_counter;
    followRun(ui->qwtPlot, m_series, kTimeStep);
    m_curve->setSamples(m_series);
    // The scale follows the run shown, so a drifting reading stays in sight.
    followSamples(ui->qwtPlot, m_series, kMillivoltMinimumSpan);
    ui->qwtPlot->replot();

    addTimedReading(m_timed, Clock::instance()->nowMs(), r.value, m_criterion.windowMs);
    if (ui->checkBox_wendingjieshou->isChecked())
        judgeRun();
}

void orp_biaoding::judgeRun()
{
    const MvWindow window = orpAcceptWindow(ui->le_biaozhunzhi->text());
    if (!window.ok) {
        // Without a standard there is no offset to write, stable or not.
        showPointState(ui->lb_wending, PointState::NotInBuffer, tr("no standard value"));
        return;
    }
    const PointJudgement j = judgePoint(m_timed, m_runStartMs, Clock::instance()->nowMs(), window.lowMv,
                                        window.highMv, m_criterion);
    const QString standard = tr("the ORP standard");
    showPointState(ui->lb_wending, j.state, pointStateText(j.state, standard, m_criterion));
    // A box of the last step is still open, or the technician took over.
    if (m_deciding || m_acceptRefused || m_timed.isEmpty())
        return;
    const double mv = m_timed.last().mv;
    const QString note = stabilityNote(mv, j.driftMv, m_criterion);
    switch (acceptAction(j.state, m_asked)) {
    case AcceptAction::Wait:
        return;
    case AcceptAction::Accept:
        acceptRun(note);
        return;
    case AcceptAction::Ask:
        break;
    }
    m_asked = true;
    m_deciding = true;
    const QMessageBox::StandardButton answer = Messages::question(
        this, tr("Accept when stable"),
        tr("The reading in %1 is %2 (drift %3 mV over %4 s).\nTake the reading of %5 mV now?\n"
           "No: the calibration waits on and is taken once it is stable, or when you complete it.")
            .arg(standard, pointStateText(j.state, standard, m_criterion), QString::number(j.driftMv, 'f', 1),
                 QString::number(m_criterion.windowMs / 1000.0, 'g', 4), ui->le_shicezhi->text()));
    m_deciding = false;
    if (answer == QMessageBox::Yes)
        acceptRun(note);
}

void orp_biaoding::acceptRun(const QString &note)
{
    // As a click would: nothing while the button waits for a write, or once
    // the run has ended meanwhile.
    if (!m_running || !ui->bt_biaoding->isEnabled())
        return;
    m_deciding = true;
    m_acceptNote = note;
    on_bt_biaoding_clicked();
    m_acceptNote.clear();
    m_deciding = false;
    // Refused or cancelled: the run goes on, with no box every 5 s; the
    // technician completes it.
    if (m_running)
        m_acceptRefused = true;
}

void orp_biaoding::on_checkBox_wendingjieshou_toggled(bool on)
{
    QString error;
    if (!storeAcceptWhenStable(QLatin1String(kAcceptWhenStableKey), on, &error))
        ui->lb_tishi->setText(tr("\"Accept when stable\" could not be kept for the next run: %1").arg(error));
    // The running calibration's label says what now counts.
    if (!m_running)
        return;
    if (on)
        judgeRun();
    else
        showStability(ui->lb_wending, readingIsStable(m_runReadings));
}

void orp_biaoding::xierumvzhibiaoding()
{
    // Checked before the wait: a refused standard keeps the run (and its
    // minute of settling) going.
    const OrpOffsetWrite w = buildOrpOffsetWrite(g_slaveAddress, ui->le_biaozhunzhi->text(), ui->le_shicezhi->text());
    if (!w.ok()) {
        Messages::warning(this, w.title, w.text);
        return;
    }
    if (!CalibrationSession::ready(this, g_slaveAddress, g_portName, {CalibrationSession::orpStandard()})) {
        ui->lb_biaojieguo->setText(tr("Not calibrated: cancelled"));
        return;
    }
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    endRun();
    // The moment the technician judged the reading settled, on its curve.
    m_completeMark = markRunComplete(ui->qwtPlot, (Clock::instance()->nowMs() - m_runStartMs) / 1000.0,
                                     tr("Calibration complete"));
    ui->qwtPlot->replot();
    if (w.frame.isEmpty()) {
        ui->lb_biaojieguo->setText(linkFailureText(LinkFailure::NoAddress));
        return;
    }
    m_writtenOffset = w.offset;
    // A calibration that took itself keeps its stability beside the standard.
    m_enteredStandard = m_acceptNote.isEmpty() ? ui->le_biaozhunzhi->text()
                                               : ui->le_biaozhunzhi->text() + QStringLiteral("; ") + m_acceptNote;
    m_readingFailureShown = false;
    payloadSlot(Op::WriteOrpOffset) = w.frame;
    ui->lb_biaojieguo->setText(tr("Calibrating..."));
    m_procedure.begin();
    m_settle->after(kSettleMs, [this] {
        m_writing = true;
        if (m_asFound.askBefore(opCode(Op::WriteOrpOffset), g_portName, g_slaveAddress))
            emit tochuankouduyuanzhi();
        emit tochuankouxierumvzhibiaoding();
    });
}

void orp_biaoding::xianshibiaodingjieguo()
{
    const QString result = orpOffsetHeld(m_writtenOffset, g_response) ? tr("Successfully calibrated")
                                                                       : tr("Calibration failed");
    // The offset now in the probe stands beside the verdict; the record
    // keeps the verdict, and the offset in its own column.
    ui->lb_biaojieguo->setText(orpResultText(m_writtenOffset, g_response));
    m_procedure.end();
    int held = 0;
    recordResult(orpHeldOffset(g_response, &held) ? QString::number(held) : QString(), result);
}

void orp_biaoding::xianshiyuanzhi()
{
    m_asFound.answered(orpAsFoundText(g_response));
}

void orp_biaoding::recordResult(const QString &readBack, const QString &result)
{
    // One row per write: a late answer after the write's end adds none.
    if (!m_writing)
        return;
    m_writing = false;
    CalibrationRecord r = calibrationRecord(g_slaveAddress, RecordSensor::Orp, QLatin1String(kStandardSolutionPoint));
    r.entered = m_enteredStandard;
    r.written = QString::number(m_writtenOffset);
    r.readBack = readBack;
    r.result = result;
    markOrpCalibration(r, m_writtenOffset, !readBack.isEmpty() && readBack.toInt() == m_writtenOffset);
    r.asFound = m_asFound.text();
    CalibrationSession::stamp(r, g_portName, {CalibrationSession::orpStandard()});
    m_recorder.save(r, this);
}

void orp_biaoding::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    if (op == Op::ReadOrpAsFound) {
        // The write queued behind the read went with it: told as its own failure.
        if (const int write = m_asFound.failed(exception))
            xianshishibai(write, exception);
        return;
    }
    if (op != Op::ReadOrpMillivolts && op != Op::WriteOrpOffset && op != Op::ReadBackOrpOffset)
        return;
    m_readingFailureShown = op == Op::ReadOrpMillivolts;
    ui->lb_biaojieguo->setText(linkFailureText(exception));
    if (op != Op::ReadOrpMillivolts) {
        m_procedure.end();
        recordResult(QString(), linkFailureText(exception));
        // The write's outcome is unknown: the hub reads the offset back once
        // the probe answers again, and that answer is recorded too.
        if (exception == LinkFailure::MaybeTaken)
            m_writing = true;
    }
}

void orp_biaoding::on_bt_queding_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    endRun();
    emit orptozhudakaishezhijiaozhun();
}

void orp_biaoding::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (event->spontaneous())
        return;
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    m_asFound.reset();
    ui->lb_biaojieguo->clear();
    ui->le_shicezhi->clear();
    ui->lb_tishi->setText(m_openingHint);
    m_readingFailureShown = false;
}

void orp_biaoding::hideEvent(QHideEvent *event)
{
    // Another page in the dock or the main window closing: a run left behind
    // would keep taking the hub's one pending operation every 5 s, and a write
    // still settling never leaves. Its answer will not come to this page: no
    // "Calibrating..." stands on return.
    if (!event->spontaneous()) {
        endRun();
        m_settle->cancel();
        m_procedure.leave();
        m_writing = false; // the hub forgets the read-back of a page left
    }
    QDialog::hideEvent(event);
}

void orp_biaoding::on_bt_xiangqing_clicked()
{
    CalibrationSession::editDetails(this, g_slaveAddress, g_portName,
                                    {CalibrationSession::orpStandard()});
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
}
