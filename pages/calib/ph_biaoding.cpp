#include "ph_biaoding.h"
#include "ui_ph_biaoding.h"

#include "acceptrules.h"
#include "asfoundrules.h"
#include "catalogue.h"
#include "clock.h"
#include "escapeguard.h"
#include "feedback.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"
#include "phrules.h"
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
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_picker_machine.h>
#include <qwt_plot_picker.h>
#include <qwt_symbol.h>

namespace {

// Each point's chain: buffer choice, mV value, read-back.
constexpr Op kPointFirst[3] = {Op::WritePhAlkalineChoice, Op::WritePhNeutralChoice, Op::WritePhAcidChoice};
constexpr Op kPointLast[3] = {Op::ReadBackPhAlkaline, Op::ReadBackPhNeutral, Op::ReadBackPhAcid};
constexpr int kSampleMs = 5000;
constexpr double kTimeStep = 10; // seconds between the time axis's ticks, at least
constexpr int kSettleMs = 4000;
const char *const kAcceptWhenStableKey = "accept_when_stable_ph";


double &bufferGlobal(PhPoint point)
{
    switch (point) {
    case PhPoint::Alkaline: return g_phBufferAlkaline;
    case PhPoint::Neutral: return g_phBufferNeutral;
    case PhPoint::Acid: break;
    }
    return g_phBufferAcid;
}

double &mvGlobal(PhPoint point)
{
    switch (point) {
    case PhPoint::Alkaline: return g_mvAlkaline;
    case PhPoint::Neutral: return g_mvNeutral;
    case PhPoint::Acid: break;
    }
    return g_mvAcid;
}

} // namespace

ph_biaoding::ph_biaoding(QWidget *parent) : QDialog(parent), ui(new Ui::ph_biaoding)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label, 30, f.x);
    // Shown in the main window's page area: Esc would leave it empty.
    ignoreEscape(this);
    Feedback::install(ui->bt_queding);
    Feedback::install(ui->bt_wendu);
    Feedback::install(ui->bt_fanhui);

    m_points[0] = {ui->comboBox_jian, ui->le_mv_jian, ui->lb_biaojieguo_jian, ui->bt_biaoding_jian, ui->qwtPlot_jian};
    m_points[1] = {ui->comboBox_zhong, ui->le_mv_zhong, ui->lb_biaojieguo_zhong, ui->bt_biaoding_zhong,
                   ui->qwtPlot_zhong};
    m_points[2] = {ui->comboBox_suan, ui->le_mv_suan, ui->lb_biaojieguo_suan, ui->bt_biaoding_suan, ui->qwtPlot_suan};
    m_points[0].stability = ui->lb_wending_jian;
    m_points[1].stability = ui->lb_wending_zhong;
    m_points[2].stability = ui->lb_wending_suan;
    for (Point &p : m_points) {
        setUpPlot(p);
        p.timer = Clock::instance()->createTimer(this);
    }
    connect(m_points[0].timer, &ClockTimer::timeout, this, &ph_biaoding::duqumvzhi_jian);
    connect(m_points[1].timer, &ClockTimer::timeout, this, &ph_biaoding::duqumvzhi_zhong);
    connect(m_points[2].timer, &ClockTimer::timeout, this, &ph_biaoding::duqumvzhi_suan);

    g_phBufferAlkaline = 10.0;
    g_phBufferNeutral = 7.0;
    g_phBufferAcid = 4.01;
    g_mvAlkaline = -177.0;
    g_mvNeutral = 0.0;
    g_mvAcid = 177.0;
    g_calTemperature = 0.0;

    // The hints follow the points as they succeed: alkaline first.
    ui->lb_zhongtishi1->hide();
    ui->lb_zhongtishi2->hide();
    ui->lb_suantishi1->hide();
    ui->lb_suantishi2->hide();


    ui->checkBox_wendingjieshou->setChecked(storedAcceptWhenStable(QLatin1String(kAcceptWhenStableKey)));

    m_settle = new Step(this);
    m_procedure.setButtons({ui->bt_biaoding_jian, ui->bt_biaoding_zhong, ui->bt_biaoding_suan, ui->bt_wendu,
                            ui->bt_queding});
}

ph_biaoding::~ph_biaoding()
{
    delete ui;
}

void ph_biaoding::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void ph_biaoding::setUpPlot(Point &p)
{
    QwtPlot *plot = p.plot;
    const double factorx = screenScaleFactors().x;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(scaledPointSize(6, factorx));
    plot->setFont(font);
    QPalette palette = plot->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    plot->setPalette(palette);
    plot->setAutoFillBackground(true);
    // The library's own title font is fixed; scaled, the title keeps to one line.
    QwtText title(tr("Measured value trend graph"));
    QFont titleFont(QStringLiteral("Arial"), scaledPointSize(12, factorx), QFont::Bold);
    title.setFont(titleFont);
    plot->setTitle(title);

    auto *grid = new QwtPlotGrid;
    grid->setPen(Qt::blue, 0, Qt::DotLine);
    grid->enableX(true);
    grid->enableY(true);
    grid->enableXMin(true);
    grid->enableYMin(false);
    grid->attach(plot);

    p.curve = new QwtPlotCurve(tr("Measured value"));
    p.curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    p.curve->setStyle(QwtPlotCurve::Lines);
    p.curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    p.curve->setPen(Qt::blue);
    p.curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow), QPen(Qt::red, 2), QSize(8, 8)));
    // Attached items belong to the plot, which deletes them with itself.
    p.curve->attach(plot);

    plot->setAxisScaleDraw(QwtPlot::xBottom, new TimeScaleDraw);
    plot->setAxisScale(QwtPlot::xBottom, 0, 60, kTimeStep);
    // An empty plot shows the narrowest span around 0 mV, not an autoscaled 0 to 1000.
    followSamples(plot, {}, kMillivoltMinimumSpan);
    // The ticks read "10 s", so only the reading's axis needs its unit.
    QwtText unit(tr("mV"));
    unit.setFont(QFont(QStringLiteral("Arial"), scaledPointSize(10, factorx), QFont::Bold));
    plot->setAxisTitle(QwtPlot::yLeft, unit);

    // Parented to the canvas; the picker owns its state machine.
    auto *picker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                     QwtPicker::AlwaysOn, plot->canvas());
    picker->setStateMachine(new QwtPickerDragPointMachine);
    picker->setRubberBandPen(QPen(Qt::red));
    picker->setTrackerPen(QPen(Qt::black));
    plot->replot();
}

void ph_biaoding::forgetCalibrations()
{
    for (Point &p : m_points)
        p.calibrated = false;
}

void ph_biaoding::duqushuju()
{
    forgetCalibrations();
    ui->lb_tishi->setText(tr("Reading temperature value..."));
    emit tochuankouduquwendu_phbiaoding();
}

void ph_biaoding::xianshiwendu()
{
    const PhTemperatureReading r = decodePhTemperature(g_response);
    if (!r.ok) {
        ui->lb_tishi->setText(tr("Data read failed"));
        return;
    }
    ui->le_wendu->setText(r.text);
    // A sensor that reports its decimals measures the temperature itself.
    ui->le_wendu->setEnabled(r.editable);
    g_calTemperature = r.value;
    ui->lb_tishi->setText(tr("Temperature value read successfully"));
}

void ph_biaoding::on_bt_wendu_clicked()
{
    if (!readyToSend(this, ui->lb_tishi))
        return;
    const PhTemperatureWrite w = buildPhTemperatureWrite(g_slaveAddress, ui->le_wendu->text());
    if (!w.ok()) {
        Messages::warning(this, w.title, w.text);
        return;
    }
    if (!readyToWrite({}))
        return;
    m_enteredTemperature = w.value;
    g_calTemperature = w.value;
    payloadSlot(Op::WritePhTemperature) = w.frame;
    ui->lb_tishi->setText(tr("Writing temperature value..."));
    m_procedure.setStatus(nullptr, {}); // the status line keeps its last word on leaving
    m_procedure.begin();
    // 0x0035 is one of the registers read as found.
    readAsFoundBefore(opCode(Op::WritePhTemperature));
    emit tochuanxiewendu();
}

bool ph_biaoding::readyToWrite(const QVector<CalibrationSession::Solution> &solutions)
{
    if (!CalibrationSession::ready(this, g_slaveAddress, g_portName, solutions)) {
        ui->lb_tishi->setText(tr("Not calibrated: cancelled"));
        return false;
    }
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    return true;
}

void ph_biaoding::readAsFoundBefore(int writeCode)
{
    if (!m_asFound.askBefore(writeCode, g_portName, g_slaveAddress))
        return;
    g_phAsFound.clear();
    emit tochuankouduyuanzhi();
}

void ph_biaoding::xianshiyuanzhi()
{
    m_asFound.answered(phAsFoundText(g_response));
    g_phAsFound = m_asFound.text();
}

void ph_biaoding::xianshiwendujieguo()
{
    m_procedure.end();
    ui->lb_tishi->setText(phTemperatureHeld(m_enteredTemperature, g_response)
                              ? tr("Temperature value written successfully")
                              : tr("Failed to write temperature value"));
}

void ph_biaoding::chooseBuffer(PhPoint point)
{
    const PhBuffer b = phBuffer(point, m_points[int(point)].combo->currentIndex());
    bufferGlobal(point) = b.ph;
    mvGlobal(point) = b.theoreticalMv;
    QLabel *hint = point == PhPoint::Alkaline ? ui->lb_jiantishi2
                   : point == PhPoint::Neutral ? ui->lb_zhongtishi2
                                                : ui->lb_suantishi2;
    hint->setText(b.hint);
}

void ph_biaoding::on_comboBox_jian_currentIndexChanged(const QString &)
{
    chooseBuffer(PhPoint::Alkaline);
}

void ph_biaoding::on_comboBox_zhong_currentIndexChanged(const QString &)
{
    chooseBuffer(PhPoint::Neutral);
}

void ph_biaoding::on_comboBox_suan_currentIndexChanged(const QString &)
{
    chooseBuffer(PhPoint::Acid);
}

void ph_biaoding::on_bt_biaoding_jian_clicked()
{
    toggleRun(PhPoint::Alkaline);
}

void ph_biaoding::on_bt_biaoding_zhong_clicked()
{
    toggleRun(PhPoint::Neutral);
}

void ph_biaoding::on_bt_biaoding_suan_clicked()
{
    toggleRun(PhPoint::Acid);
}

void ph_biaoding::toggleRun(PhPoint point)
{
    if (!readyToSend(this, ui->lb_tishi))
        return;
    Point &p = m_points[int(point)];
    if (!p.running) {
        // One electrode, one point at a time: the other run's readings would
        // stop and its "Calibration complete" would write a stale value.
        for (int i = 0; i < 3; ++i) {
            if (i != int(point) && m_points[i].running) {
                endRun(m_points[i]);
                m_points[i].result->setText(tr("Stopped for point %1").arg(int(point) + 1));
            }
        }
        Feedback::setRunning(p.button, true);
        p.button->setText(tr("Calibration\ncomplete"));
        p.running = true;
        m_current = int(point);
        p.counter = 0;
        p.result->clear();
        p.series.clear();
        p.readings.clear();
        p.reading.clear();
        p.runStartMs = Clock::instance()->nowMs();
        p.timed.clear();
        p.criterion = storedStabilityCriterion();
        p.asked = false;
        p.acceptRefused = false;
        delete p.completeMark;
        p.completeMark = nullptr;
        p.curve->setSamples(p.series);
        followRun(p.plot, p.series, kTimeStep);
        p.plot->replot();
        if (ui->checkBox_wendingjieshou->isChecked())
            judgeRun(point);
        else
            showStability(p.stability, false);
        emit toduqumvzhi();
        p.timer->start(kSampleMs);
        return;
    }
    switch (point) {
    case PhPoint::Alkaline: xierumvzhi_jian(); break;
    case PhPoint::Neutral: xierumvzhi_zhong(); break;
    case PhPoint::Acid: xierumvzhi_suan(); break;
    }
}

void ph_biaoding::endRun(Point &p)
{
    p.timer->stop();
    if (!p.running)
        return;
    p.running = false;
    p.stability->clear();
    Feedback::setRunning(p.button, false);
    p.button->setText(tr("Start of\ncalibration"));
}

void ph_biaoding::endRuns()
{
    for (Point &p : m_points)
        endRun(p);
}

void ph_biaoding::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimising is no leaving; another page in the dock or a closed window is.
    if (!event->spontaneous()) {
        endRuns();
        // A write still settling never leaves, and an answer would not come
        // here: no "Calibrating..." stands when the user comes back.
        m_settle->cancel();
        m_procedure.leave();
        // The hub forgets the read-backs of a page left.
        for (Point &p : m_points)
            p.writing = false;
    }
}

void ph_biaoding::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (event->spontaneous())
        return;
    forgetCalibrations();
    m_asFound.reset();
    // No result of an earlier calibration (or of another probe) stands.
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    for (Point &p : m_points)
        p.result->clear();
    ui->lb_tishi->clear();
}

void ph_biaoding::duqumvzhi_jian()
{
    emit toduqumvzhi();
}

void ph_biaoding::duqumvzhi_zhong()
{
    emit toduqumvzhi();
}

void ph_biaoding::duqumvzhi_suan()
{
    emit toduqumvzhi();
}

void ph_biaoding::xianshimvzhi()
{
    const PhMvReading r = decodePhMv(g_response);
    if (!r.ok)
        return;
    Point &p = m_points[m_current == 0 || m_current == 1 ? m_current : 2];
    // An answer that arrives after the run ended belongs to no run: the
    // field may be about to be written and keeps the value the user saw.
    if (!p.running)
        return;
    p.mv->setText(r.text);
    p.reading = r.text;
    p.readings.append(r.mv);
    if (p.readings.size() > kStableReadings)
        p.readings.removeFirst();
    showStability(p.stability, readingIsStable(p.readings));
    // The plot keeps the whole run (its last 10 minutes), its time axis
    // counting the run's seconds.
    p.curve->setPen(Qt::blue);
    p.series.append(QPointF(p.counter * kSampleMs / 1000, r.mv));
    ++p.counter;
    followRun(p.plot, p.series, kTimeStep);
    p.curve->setSamples(p.series);
    // The scale follows the run shown, so a move to the next buffer stays in sight.
    followSamples(p.plot, p.series, kMillivoltMinimumSpan);
    p.plot->replot();

    addTimedReading(p.timed, Clock::instance()->nowMs(), r.mv, p.criterion.windowMs);
    if (ui->checkBox_wendingjieshou->isChecked())
        judgeRun(PhPoint(m_current == 0 || m_current == 1 ? m_current : 2));
}

void ph_biaoding::judgeRun(PhPoint point)
{
    Point &p = m_points[int(point)];
    const PhBuffer b = phBuffer(point, p.combo->currentIndex());
    const PointJudgement j =
        judgePoint(p.timed, p.runStartMs, Clock::instance()->nowMs(), b.lowMv, b.highMv, p.criterion);
    const QString buffer = tr("buffer %1").arg(b.ph, 0, 'f', 2);
    showPointState(p.stability, j.state, pointStateText(j.state, buffer, p.criterion));
    // A box of the last step is still open, or the technician took over.
    if (p.deciding || p.acceptRefused || p.timed.isEmpty())
        return;
    const double mv = p.timed.last().mv;
    const QString note = stabilityNote(mv, j.driftMv, p.criterion);
    switch (acceptAction(j.state, p.asked)) {
    case AcceptAction::Wait:
        return;
    case AcceptAction::Accept:
        acceptPoint(point, note);
        return;
    case AcceptAction::Ask:
        break;
    }
    p.asked = true;
    p.deciding = true;
    const QMessageBox::StandardButton answer = Messages::question(
        this, tr("Accept when stable"),
        tr("The reading in %1 is %2 (drift %3 mV over %4 s).\nTake the reading of %5 mV now?\n"
           "No: the point waits on and is taken once it is stable, or when you complete it.")
            .arg(buffer, pointStateText(j.state, buffer, p.criterion), QString::number(j.driftMv, 'f', 1),
                 QString::number(p.criterion.windowMs / 1000.0, 'g', 4), phMvText(mv)));
    p.deciding = false;
    if (answer == QMessageBox::Yes)
        acceptPoint(point, note);
}

void ph_biaoding::acceptPoint(PhPoint point, const QString &note)
{
    Point &p = m_points[int(point)];
    // As a click would: nothing while the page's buttons wait for a write,
    // or once the run has ended meanwhile.
    if (!p.running || m_current != int(point) || !p.button->isEnabled())
        return;
    p.deciding = true;
    p.acceptNote = note;
    toggleRun(point);
    p.acceptNote.clear();
    p.deciding = false;
    // Refused or cancelled: the run goes on, with no box every 5 s; the
    // technician completes it.
    if (p.running)
        p.acceptRefused = true;
}

void ph_biaoding::on_checkBox_wendingjieshou_toggled(bool on)
{
    QString error;
    if (!storeAcceptWhenStable(QLatin1String(kAcceptWhenStableKey), on, &error))
        ui->lb_tishi->setText(tr("\"Accept when stable\" could not be kept for the next run: %1").arg(error));
    // The running point's label says what now counts.
    for (int i = 0; i < 3; ++i) {
        Point &p = m_points[i];
        if (!p.running)
            continue;
        if (on)
            judgeRun(PhPoint(i));
        else
            showStability(p.stability, readingIsStable(p.readings));
    }
}

int ph_biaoding::heldChoice(PhPoint point) const
{
    const Point &p = m_points[int(point)];
    return p.flag >= 0 ? p.flag : phChoiceFlag(p.combo->currentIndex());
}

bool ph_biaoding::prepareWrite(PhPoint point, PhPointWrite *w)
{
    Point &p = m_points[int(point)];
    // Register 0x0033 holds both the alkaline and the neutral choice: the
    // frame of one carries the other as the probe should keep it.
    const int other = point == PhPoint::Alkaline  ? heldChoice(PhPoint::Neutral)
                      : point == PhPoint::Neutral ? heldChoice(PhPoint::Alkaline)
                                                  : 0;
    *w = buildPhPointWrite(g_slaveAddress, point, p.combo->currentIndex(), p.mv->text(), other,
                           !p.reading.isEmpty() && p.mv->text() == p.reading);
    bufferGlobal(point) = w->bufferPh;
    if (!w->ok()) {
        Messages::warning(this, w->title, w->text);
        return false;
    }
    return true;
}

void ph_biaoding::writePoint(PhPoint point)
{
    // Checked at the click: a refused value keeps the run (and its settling) going.
    PhPointWrite w;
    if (!prepareWrite(point, &w))
        return;
    if (!readyToWrite({CalibrationSession::phBufferSolution(w.bufferPh)}))
        return;
    Point &p = m_points[int(point)];
    endRun(p);
    // The moment the technician judged the reading settled, on its curve.
    p.completeMark = markRunComplete(p.plot, (Clock::instance()->nowMs() - p.runStartMs) / 1000.0,
                                     tr("Calibration complete"));
    p.plot->replot();
    p.result->setText(tr("Calibrating..."));
    m_procedure.setStatus(p.result, {});
    m_procedure.begin();
    // The electrode settles in the buffer before its value is taken: a step,
    // so the window stays live meanwhile. A point that took itself keeps
    // its stability beside the reading.
    const QString entered =
        p.acceptNote.isEmpty() ? p.mv->text() : p.mv->text() + QStringLiteral("; ") + p.acceptNote;
    m_settle->after(kSettleMs, [this, point, w, entered] { sendPoint(point, w, entered); });
}

void ph_biaoding::sendPoint(PhPoint point, const PhPointWrite &w, const QString &entered)
{
    Point &p = m_points[int(point)];
    p.written = w.value;
    p.flag = w.flag;
    p.entered = entered;
    p.writing = true;
    const int first = opCode(kPointFirst[int(point)]);
    payloadSlot(first) = w.choiceFrame;
    payloadSlot(first + 1) = w.mvFrame;
    readAsFoundBefore(first);
    switch (point) {
    case PhPoint::Alkaline: emit tochuankouxierumv_jian(); break;
    case PhPoint::Neutral: emit tochuankouxierumv_zhong(); break;
    case PhPoint::Acid: emit tochuankouxierumv_suan(); break;
    }
}

void ph_biaoding::xierumvzhi_jian()
{
    writePoint(PhPoint::Alkaline);
}

void ph_biaoding::xierumvzhi_zhong()
{
    writePoint(PhPoint::Neutral);
}

void ph_biaoding::xierumvzhi_suan()
{
    writePoint(PhPoint::Acid);
}

void ph_biaoding::showPointResult(PhPoint point)
{
    Point &p = m_points[int(point)];
    const PhPointCheck c = checkPhPoint(point, g_response, p.written, p.flag);
    if (c.ok)
        mvGlobal(point) = c.mv;
    if (p.writing)
        p.calibrated = c.success;
    const QString result = c.success ? tr("Successfully calibrated") : tr("Calibration failed");
    p.result->setText(result);
    m_procedure.end();
    recordPoint(point, c.ok ? QString::number(c.held) : QString(), result);
    if (!c.success)
        return;
    // The hints move on to the next point.
    if (point == PhPoint::Alkaline) {
        ui->lb_jiantishi1->hide();
        ui->lb_jiantishi2->hide();
        ui->lb_zhongtishi1->show();
        ui->lb_zhongtishi2->show();
    } else if (point == PhPoint::Neutral) {
        ui->lb_zhongtishi1->hide();
        ui->lb_zhongtishi2->hide();
        ui->lb_suantishi1->show();
        ui->lb_suantishi2->show();
    }
}

void ph_biaoding::xianshibiaodingjieguo_jian()
{
    showPointResult(PhPoint::Alkaline);
}

void ph_biaoding::xianshibiaodingjieguo_zhong()
{
    showPointResult(PhPoint::Neutral);
}

void ph_biaoding::xianshibiaodingjieguo_suan()
{
    showPointResult(PhPoint::Acid);
}

void ph_biaoding::xianshishibai(int code, int exception)
{
    QLabel *label = nullptr;
    const Op op = Op(code);
    if (op == Op::ReadPhAsFound) {
        // A write queued behind the read went with it: told as its own failure.
        const int write = m_asFound.failed(exception);
        g_phAsFound = m_asFound.text();
        if (write)
            xianshishibai(write, exception);
        return;
    }
    const bool temperatureOrReading = op == Op::ReadPhTemperature || op == Op::ReadPhMillivolts;
    if (temperatureOrReading || op == Op::WritePhTemperature || op == Op::ReadBackPhTemperature)
        label = ui->lb_tishi;
    int failedPoint = -1;
    for (int i = 0; i < 3; ++i)
        if (code >= opCode(kPointFirst[i]) && code <= opCode(kPointLast[i]))
            failedPoint = i;
    if (failedPoint >= 0)
        label = m_points[failedPoint].result;
    if (!label)
        return;
    label->setText(linkFailureText(exception));
    if (!temperatureOrReading)
        m_procedure.end();
    if (failedPoint >= 0 && m_points[failedPoint].writing)
        m_points[failedPoint].calibrated = false;
    if (failedPoint >= 0) {
        recordPoint(PhPoint(failedPoint), QString(), linkFailureText(exception));
        // The write's outcome is unknown: the hub reads the point back once
        // the probe answers again, and that answer is recorded too.
        if (exception == LinkFailure::MaybeTaken)
            m_points[failedPoint].writing = true;
    }
}

void ph_biaoding::recordPoint(PhPoint point, const QString &readBack, const QString &result)
{
    Point &p = m_points[int(point)];
    // One row per write: a late answer after the write's end adds none.
    if (!p.writing)
        return;
    p.writing = false;
    CalibrationRecord r = calibrationRecord(g_slaveAddress, RecordSensor::Ph, phPointName(point, bufferGlobal(point)));
    r.entered = p.entered;
    r.written = QString::number(p.written);
    r.readBack = readBack;
    r.temperature = recordedTemperature(g_calTemperature);
    r.result = result;
    r.asFound = g_phAsFound;
    CalibrationSession::stamp(r, g_portName, {CalibrationSession::phBufferSolution(bufferGlobal(point))});
    m_recorder.save(r, this);
}

void ph_biaoding::on_bt_queding_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    // The result page rates the three points this page calibrated; without
    // them it would rate the page's starting values.
    QStringList missing;
    for (int i = 0; i < 3; ++i) {
        if (!m_points[i].calibrated)
            missing << tr("point %1 (pH %2)").arg(i + 1).arg(bufferGlobal(PhPoint(i)), 0, 'f', 2);
    }
    if (!missing.isEmpty()) {
        Messages::warning(this, tr("Calibration result"),
                          tr("Calibrate these points first: %1").arg(missing.join(tr(", "))));
        return;
    }
    ui->lb_jiantishi1->show();
    ui->lb_jiantishi2->show();
    ui->lb_suantishi1->hide();
    ui->lb_suantishi2->hide();
    // The result page takes the dock: no point stays running behind it.
    endRuns();
    emit tozhudakaibiaodingjieguo();
}

void ph_biaoding::on_bt_fanhui_clicked()
{
    // The module attributes page takes the dock: no point stays running behind it.
    endRuns();
    emit phtozhudakaishezhijiaozhun();
}

void ph_biaoding::on_bt_xiangqing_clicked()
{
    CalibrationSession::editDetails(this, g_slaveAddress, g_portName,
                                    {CalibrationSession::phBufferSolution(bufferGlobal(PhPoint::Alkaline)),
                                     CalibrationSession::phBufferSolution(bufferGlobal(PhPoint::Neutral)),
                                     CalibrationSession::phBufferSolution(bufferGlobal(PhPoint::Acid))});
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
}
