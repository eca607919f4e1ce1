/*
 * Drives the turbidity and suspended-solids calibration page. Each button handler first checks
 * that the hub can take an operation (canSend) and, before a write, that the session is ready
 * (readyToWrite). It then emits a signal, and the serial side answers through one of the slots
 * that read g_response. The first write of a calibration is preceded by an as-found read held in
 * m_asFound, and a standard value is written only after a 4 s settle step. m_procedure marks a
 * step as under way from begin() until its result or its failure calls end(). m_record is begun
 * when a step is sent and saved once by finishRecord. Only the panel matching g_turbidityMode is
 * shown.
 */
#include "zhuodu_jiaozhun.h"
#include "ui_zhuodu_jiaozhun.h"

#include "asfoundrules.h"
#include "calibrationsession.h"
#include "catalogue.h"
#include "clock.h"
#include "escapeguard.h"
#include "feedback.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"
#include "probename.h"
#include "recordrules.h"
#include "scaling.h"
#include "sendguard.h"

#include <QHideEvent>

namespace {
// The operations this page asks for, and the steps of their chains.
// The standard solution's chain runs from its reading to its result, the
// suspended solids' from the points' write to the last point's result.
constexpr int kStandardFirst = opCode(Op::ReadStandardLiquid), kStandardLast = opCode(Op::ReadStandardLiquidResult);
// xianshishibai assigns a failure to a chain by a numeric range check, so every code from first to
// last counts as a step of that chain.
constexpr int kSsFirst = opCode(Op::WriteSsPoints), kSsLast = opCode(Op::ReadSsResult);
// The pending reading may still be answered: let it land before the write
// (a step: the window stays live).
constexpr int kSettleBeforeWriteMs = 4000;

// Point sizes handed to setArialFont together with the horizontal scale factor.
constexpr int kHeadingPoints = 30;
constexpr int kTextPoints = 12;
constexpr int kButtonPoints = 11;

// Styles for the fields and labels of a panel whose catalog choice is not index 1 (see
// setCatalog).
const char *const kDisabledField = "background-color: rgb(188, 188, 141);";
const char *const kEnabledField = "background-color: rgb(255, 255, 255);";
const char *const kDisabledLabel = "color: rgb(128, 128, 128);";
} // namespace

zhuodu_jiaozhun::zhuodu_jiaozhun(QWidget *parent) : QDialog(parent), ui(new Ui::zhuodu_jiaozhun)
{
    // The form's signals connected by name are live from here on.
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    // The controls sit on the two panels, placed relative to them: they scale too.
    for (QWidget *panel : {ui->frame_xf, ui->frame_zd})
        for (QWidget *child : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            ::resetGrid(child, f.x, f.y);
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    // Texts shrink with the page, so a smaller screen clips none of them.
    for (QWidget *w : findChildren<QWidget *>())
        setArialFont(w, kTextPoints, f.x);
    // Set after the loop over all children, so the heading and the buttons override the 12-point
    // text size given to every widget.
    setArialFont(ui->label_1, kHeadingPoints, f.x);
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        setArialFont(b, kButtonPoints, f.x);
        Feedback::install(b);
    }
    // Shown in the main window's page area: Esc would leave it empty.
    ignoreEscape(this);

    // xianshijindutiao sets these bars from the result digit of an answer.
    ui->progressBar_xf->setRange(0, 10);
    ui->progressBar_zd->setRange(0, 10);
    ui->progressBar_xf->hide();
    ui->progressBar_zd->hide();
    // Still enabled and disabled by setCatalog and held by m_procedure, but never shown.
    ui->bt_xf_renwuhao->hide();
    showPanelUnits();
    ui->comboBox_xf_mulu->setCurrentIndex(0);
    ui->comboBox_zd_mulu->setCurrentIndex(0);
    // Called directly, because setCurrentIndex(0) emits no change when the index is already 0.
    // This is what disables both panels' calibration controls at start.
    on_comboBox_xf_mulu_currentIndexChanged(0);
    on_comboBox_zd_mulu_currentIndexChanged(0);

    // m_procedure holds these buttons back while a step runs. Both panels' buttons are listed, so
    // a step on either panel blocks both.
    m_settle = new Step(this);
    m_procedure.setButtons({ui->bt_zd_dianzi, ui->bt_zd_jinrujiaozhun, ui->bt_zd_biaozhunyeduqu,
                            ui->bt_zd_biaozhunyequeding, ui->bt_xf_dianzi, ui->bt_xf_jinrujiaozhun,
                            ui->bt_xf_renwuhao, ui->bt_xf_duqu, ui->bt_xf_queding});
}

zhuodu_jiaozhun::~zhuodu_jiaozhun()
{
    delete ui;
}

void zhuodu_jiaozhun::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

bool zhuodu_jiaozhun::canSend()
{
    return readyToSend(this, ui->lb_tishi);
}

bool zhuodu_jiaozhun::turbidityShown() const
{
    // Only mode 1 shows the turbidity panel. Any other value, an unknown mode included, shows
    // suspended solids.
    return g_turbidityMode == 1;
}

QLabel *zhuodu_jiaozhun::zeroResultLabel() const
{
    // The electronic zero's outcome goes to the label of the visible panel.
    return turbidityShown() ? ui->lb_zd_shifouchenggong : ui->lb_xf_shifouchenggong;
}

void zhuodu_jiaozhun::stopRepeatTimers()
{
    emit stopRepeating(0);
}

void zhuodu_jiaozhun::hideEvent(QHideEvent *event)
{
    // Spontaneous hides, which come from the window system, leave the readings running. Only a
    // hide made by the application stops them.
    QDialog::hideEvent(event);
    // Readings left repeating would take the hub's one pending operation
    // from whatever page is shown next.
    if (!event->spontaneous()) {
        stopRepeatTimers();
        // A write still waiting never leaves, and its answer would not come
        // here: no "Calibrating..." stands when the user comes back.
        m_settle->cancel();
        // Both labels are cleared, because the step may have been started from either panel.
        if (m_procedure.isRunning()) {
            ui->lb_zd_shifouchenggong->clear();
            ui->lb_xf_shifouchenggong->clear();
            m_procedure.end();
        }
    }
}

void zhuodu_jiaozhun::showPanelUnits()
{
    // Each panel's one unit beside its standard and, until the probe reports
    // another, beside its reading.
    const QString ntu = turbCalUnitText(TurbCalPanel::Turbidity);
    // The units come from turbCalUnitText per panel, not from the probe's answer.
    const QString gPerL = turbCalUnitText(TurbCalPanel::SuspendedSolids);
    for (QLabel *l : {ui->label_7, ui->label_8})
        l->setText(ntu);
    for (QLabel *l : {ui->label_11, ui->label_13})
        l->setText(gPerL);
}

void zhuodu_jiaozhun::duqushuju()
{
    // A page opens without another page's, panel's or probe's outcome.
    ui->lb_tishi->clear();
    ui->lb_zd_shifouchenggong->clear();
    ui->lb_xf_shifouchenggong->clear();
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    // A fresh visit asks for an as-found read again before its first write.
    m_asFound.reset();
    ui->label_1->setText(turbidityShown() ? tr("Turbidity calibration") : tr("Suspended solids calibration"));
    showPanelUnits();
    // One panel at a time, so keyboard focus never lands on the hidden one.
    ui->frame_zd->setVisible(turbidityShown());
    ui->frame_xf->setVisible(!turbidityShown());
}

void zhuodu_jiaozhun::setCatalog(int index, const QList<QWidget *> &controls, const QList<QLabel *> &labels)
{
    // Only index 1 of a catalog combo enables calibration. Every other index disables the listed
    // controls and greys their labels.
    const bool calibrating = index == 1;
    for (QWidget *w : controls) {
        w->setEnabled(calibrating);
        // Buttons keep their own style; only fields get the background colour.
        if (!qobject_cast<QAbstractButton *>(w))
            w->setStyleSheet(QLatin1String(calibrating ? kEnabledField : kDisabledField));
    }
    for (QLabel *l : labels)
        l->setStyleSheet(calibrating ? QString() : QLatin1String(kDisabledLabel));
}

void zhuodu_jiaozhun::on_comboBox_zd_mulu_currentIndexChanged(int index)
{
    // A result belongs to the calibration that produced it (the constructor
    // sets up the first choice: its hint stays).
    if (isVisible() && !m_procedure.isRunning()) {
        ui->lb_zd_shifouchenggong->clear();
        ui->lb_tishi->clear();
    }
    setCatalog(index,
               {ui->bt_zd_biaozhunyeduqu, ui->bt_zd_biaozhunyequeding, ui->le_zd_shicezhi, ui->le_zd_biaoyezhi},
               {ui->label_4, ui->label_7, ui->label_6, ui->label_8});
}

void zhuodu_jiaozhun::on_comboBox_xf_mulu_currentIndexChanged(int index)
{
    if (isVisible() && !m_procedure.isRunning()) {
        ui->lb_xf_shifouchenggong->clear();
        ui->lb_tishi->clear();
    }
    setCatalog(index,
               {ui->bt_xf_renwuhao, ui->bt_xf_duqu, ui->bt_xf_queding, ui->le_xf_shicezhi, ui->le_xf_biaoyezhi,
                ui->comboBox_xf_biaodigdianshu, ui->comboBox_xf_biaodingdian},
               {ui->label_14, ui->label_15, ui->label_5, ui->label_11, ui->label_12, ui->label_13});
}

void zhuodu_jiaozhun::on_comboBox_xf_biaodigdianshu_currentIndexChanged(int index)
{
    // The point-count combo's index is the number of points minus one. Index 2, for example, fills
    // the point combo with "First point" to "Third point".
    static const char *const names[] = {QT_TR_NOOP("First point"), QT_TR_NOOP("Second point"),
                                        QT_TR_NOOP("Third point"), QT_TR_NOOP("Fourth point"),
                                        QT_TR_NOOP("Fifth point")};
    ui->comboBox_xf_biaodingdian->clear();
    // The bound i < 5 keeps an index above 4 from reading past names.
    for (int i = 0; i <= index && i < 5; ++i)
        ui->comboBox_xf_biaodingdian->addItem(tr(names[i]));
}

// --- Entering a calibration and the electronic zero -------------------------

void zhuodu_jiaozhun::enterCalibration()
{
    // A new action: the last one's outcome, or a refusal's box, no longer stands beside it.
    ui->lb_tishi->clear();
    // readyToWrite may ask the user and writes "Not calibrated: cancelled" on refusal, so it comes
    // after the cheaper canSend check.
    if (!canSend())
        return;
    if (!readyToWrite())
        return;
    ui->lb_tishi->setText(tr("User calibration is initializing..."));
    // The as-found read is emitted ahead of the channel choice, so it is queued first.
    readAsFoundBefore(Op::ChooseTurbidityChannel);
    emit tochuankoudanweixuanze();
}

void zhuodu_jiaozhun::on_bt_zd_jinrujiaozhun_clicked()
{
    enterCalibration();
}

void zhuodu_jiaozhun::on_bt_xf_jinrujiaozhun_clicked()
{
    enterCalibration();
}

void zhuodu_jiaozhun::danweixuanzechenggong()
{
    ui->lb_tishi->setText(tr("User calibration is initialized successfully"));
}

// The record is begun before the as-found read and the start signal. The result label keeps
// "Calibrating..." until xianshidianzilingdian or xianshishibai replaces it.
void zhuodu_jiaozhun::startElectronicZero(QLabel *result)
{
    if (!canSend() || !readyToWrite())
        return;
    result->setText(tr("Calibrating..."));
    ui->lb_tishi->clear();
    m_procedure.begin();
    beginRecord(turbidityShown() ? RecordSensor::Turbidity : RecordSensor::SuspendedSolids,
                QLatin1String(kElectronicZeroPoint));
    readAsFoundBefore(Op::StartElectronicZero);
    emit tochuankoududianzilingdian();
}

void zhuodu_jiaozhun::on_bt_zd_dianzi_clicked()
{
    ui->lb_tishi->clear();
    startElectronicZero(ui->lb_zd_shifouchenggong);
}

void zhuodu_jiaozhun::on_bt_xf_dianzi_clicked()
{
    ui->lb_tishi->clear();
    startElectronicZero(ui->lb_xf_shifouchenggong);
}

bool zhuodu_jiaozhun::readyToWrite(bool withStandard)
{
    const CalibrationSession::Solution standard = turbidityShown() ? CalibrationSession::turbidityStandard()
                                                                   : CalibrationSession::suspendedSolidsStandard();
    // withStandard adds the shown panel's standard solution to what the session checks. The
    // electronic zero and the suspended-solids task pass none.
    if (!CalibrationSession::ready(this, g_slaveAddress, g_portName,
                                   withStandard ? QVector<CalibrationSession::Solution>{standard}
                                                : QVector<CalibrationSession::Solution>{})) {
        ui->lb_tishi->setText(tr("Not calibrated: cancelled"));
        return false;
    }
    // On success the probe title is shown again, after the session check.
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    return true;
}

void zhuodu_jiaozhun::readAsFoundBefore(Op writeCode)
{
    // askBefore returns true only when an as-found read is due for this write code, port and
    // address. The read is then emitted before the caller's own write signal.
    if (m_asFound.askBefore(opCode(writeCode), g_portName, g_slaveAddress))
        emit tochuankouduyuanzhi();
}

void zhuodu_jiaozhun::xianshiyuanzhi()
{
    // The text kept here is copied into the record by finishRecord.
    m_asFound.answered(turbidityAsFoundText(g_response));
}

void zhuodu_jiaozhun::beginRecord(const char *sensor, const QString &point, const QString &entered,
                                  const QString &written)
{
    m_record = calibrationRecord(g_slaveAddress, sensor, point);
    m_record.entered = entered;
    m_record.written = written;
    m_recording = true;
}

void zhuodu_jiaozhun::finishRecord(const QString &readBack, const QString &result)
{
    // One row per step: a late answer after the step's end adds none.
    if (!m_recording)
        return;
    // Cleared before anything else, so a second answer for the same step returns at the check
    // above.
    m_recording = false;
    m_record.readBack = readBack;
    m_record.result = result;
    m_record.asFound = m_asFound.text();
    // The step is decided by its point name: every point other than the electronic zero is stamped
    // with its sensor's standard solution.
    const bool standard = m_record.point != QLatin1String(kElectronicZeroPoint);
    const CalibrationSession::Solution solution = m_record.sensor == QLatin1String(RecordSensor::Turbidity)
                                                      ? CalibrationSession::turbidityStandard()
                                                      : CalibrationSession::suspendedSolidsStandard();
    CalibrationSession::stamp(m_record, g_portName,
                              standard ? QVector<CalibrationSession::Solution>{solution}
                                       : QVector<CalibrationSession::Solution>{});
    // Only a read-back of "1" is passed as true. A failure's empty read-back passes false.
    markHeldCalibration(m_record, readBack == QLatin1String("1"));
    m_recorder.save(m_record, this);
}

void zhuodu_jiaozhun::showResult(QLabel *label)
{
    // The same digit feeds the label, the record's read-back and the record's result text.
    const QString digit = turbResultDigit(g_response);
    label->setText(turbResultText(digit));
    m_procedure.end();
    // The result is shown; the probe's task is ended in every case, before a
    // box about the record could hold it up.
    ui->lb_tishi->setText(tr("Exiting calibration..."));
    emit tochuankoutuichurenwuhao();
    finishRecord(digit, turbResultText(digit));
}

void zhuodu_jiaozhun::xianshidianzilingdian()
{
    // Undoes xianshijindutiao's swap of the result labels for a progress bar.
    ui->progressBar_zd->hide();
    ui->progressBar_xf->hide();
    ui->lb_zd_shifouchenggong->show();
    ui->lb_xf_shifouchenggong->show();
    showResult(zeroResultLabel());
}

void zhuodu_jiaozhun::renwuhaotuichuchenggong()
{
    ui->lb_tishi->setText(tr("Calibration task ended"));
}

// --- Measured values ----------------------------------------------------------

void zhuodu_jiaozhun::showMeasured(TurbCalPanel panel, QLineEdit *field, QLabel *unit)
{
    const TurbCalReading r = turbCalReading(decodeTurbMeasured(g_response), panel);
    // The read buttons clear the field first, so a missing value leaves it empty.
    if (r.text.isEmpty())
        return; // a value the answer lacks is not shown as 0
    field->setText(r.text);
    // The standard's unit stays the panel's: its range is set in it.
    if (!r.unitText.isEmpty())
        unit->setText(r.unitText);
    // Both units are named: the one the probe reports and the panel's own.
    if (!r.inPanelUnit)
        ui->lb_tishi->setText(tr("The probe reports in %1; this calibration is in %2")
                                  .arg(r.unitText, turbCalUnitText(panel)));
}

void zhuodu_jiaozhun::xianshibiaozhunyeshicezhi()
{
    showMeasured(TurbCalPanel::Turbidity, ui->le_zd_shicezhi, ui->label_7);
}

void zhuodu_jiaozhun::xianshixfshicezhi()
{
    showMeasured(TurbCalPanel::SuspendedSolids, ui->le_xf_shicezhi, ui->label_11);
}

// --- Turbidity standard solution ----------------------------------------------

void zhuodu_jiaozhun::on_bt_zd_biaozhunyeduqu_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    // The standard field and the reading are cleared, so the next answer fills them fresh. The
    // reading started here repeats until the confirm button stops it, or until stopRepeatTimers
    // runs when the page is left.
    ui->lb_zd_shifouchenggong->clear();
    ui->lb_tishi->clear();
    ui->le_zd_biaoyezhi->clear();
    ui->le_zd_shicezhi->clear();
    ui->progressBar_zd->hide();
    emit tochuankoudubiaozhunye();
}

void zhuodu_jiaozhun::on_bt_zd_biaozhunyequeding_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    // Checked before the wait: a refused value leaves the reading running.
    const TurbCalWrite w = buildStandardLiquidFrame(g_slaveAddress, ui->le_zd_biaoyezhi->text());
    // A rejected value may replace the field's text with w.fieldText before the warning box is
    // shown.
    if (!w.ok()) {
        if (!w.fieldText.isEmpty())
            ui->le_zd_biaoyezhi->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    if (!readyToWrite(true))
        return;
    // Only the standard reading's repetition is stopped; the settle step then lets its last answer
    // arrive.
    emit stopRepeating(opCode(Op::ReadStandardLiquid));
    ui->lb_zd_shifouchenggong->setText(tr("Calibrating..."));
    m_procedure.begin();
    const QString entered = ui->le_zd_biaoyezhi->text();
    // w and entered are captured by value, so edits to the field during the 4 s wait do not change
    // what is written or recorded. hideEvent cancels the step if the page is left.
    m_settle->after(kSettleBeforeWriteMs, [this, w, entered] {
        beginRecord(RecordSensor::Turbidity, QLatin1String(kStandardSolutionPoint), entered, QString::number(w.value));
        // The frame is placed in the operation's payload slot before the as-found read and the
        // write are emitted.
        payloadSlot(Op::WriteStandardLiquid) = w.frame;
        readAsFoundBefore(Op::WriteStandardLiquid);
        emit tochuankouxierushuju_biaoye();
    });
}

void zhuodu_jiaozhun::xianshibiaoyezhijiaoyan()
{
    showResult(ui->lb_zd_shifouchenggong);
}

// --- Suspended solids -------------------------------------------------------------

bool zhuodu_jiaozhun::startSsTask()
{
    // An empty frame returns false, and the caller then emits nothing.
    const QString frame = buildSsPointsFrame(g_slaveAddress, ui->comboBox_xf_biaodigdianshu->currentIndex());
    if (frame.isEmpty())
        return false;
    payloadSlot(Op::WriteSsPoints) = frame;
    return true;
}

void zhuodu_jiaozhun::on_bt_xf_renwuhao_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    if (!readyToWrite())
        return;
    ui->lb_tishi->setText(tr("Suspended solids calibration is initializing..."));
    if (startSsTask()) {
        readAsFoundBefore(Op::WriteSsPoints);
        emit tochuankouxiexfrenwuhao();
    }
}

// Unlike the turbidity reading, this reading rewrites the points frame first and needs
// readyToWrite.
void zhuodu_jiaozhun::on_bt_xf_duqu_clicked()
{
    ui->lb_tishi->clear();
    ui->lb_xf_shifouchenggong->clear();
    ui->lb_tishi->clear();
    ui->le_xf_biaoyezhi->clear();
    ui->le_xf_shicezhi->clear();
    if (!canSend() || !readyToWrite())
        return;
    if (startSsTask()) {
        readAsFoundBefore(Op::WriteSsPoints);
        emit tochuankouduxfshicezhi();
    }
}

void zhuodu_jiaozhun::on_bt_xf_queding_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    // Checked before the wait: a refused value leaves the reading running.
    const int point = ui->comboBox_xf_biaodingdian->currentIndex();
    const TurbCalWrite w = buildSsValueFrame(g_slaveAddress, point, ui->le_xf_biaoyezhi->text());
    if (!w.ok()) {
        if (!w.fieldText.isEmpty())
            ui->le_xf_biaoyezhi->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    if (w.frame.isEmpty() || !readyToWrite(true))
        return;
    emit stopRepeating(opCode(Op::ReadSsMeasured));
    ui->lb_xf_shifouchenggong->setText(tr("Calibrating..."));
    m_procedure.begin();
    const QString entered = ui->le_xf_biaoyezhi->text();
    // point is captured by value too, so the record names the point chosen at the click.
    m_settle->after(kSettleBeforeWriteMs, [this, w, entered, point] {
        beginRecord(RecordSensor::SuspendedSolids, ssPointName(point), entered, QString::number(w.value));
        payloadSlot(Op::WriteSsValue) = w.frame;
        readAsFoundBefore(Op::WriteSsValue);
        emit tochuankouxierushuju_xf();
    });
}

void zhuodu_jiaozhun::xianshixfjiaozhun()
{
    showResult(ui->lb_xf_shifouchenggong);
}

// --- Not reached by any signal -------------------------------------------------

void zhuodu_jiaozhun::xianshijindutiao()
{
    bool ok = false;
    // The digit is parsed as hex. A parse failure shows 0.
    const int value = turbResultDigit(g_response).toInt(&ok, 16);
    QProgressBar *bar = turbidityShown() ? ui->progressBar_zd : ui->progressBar_xf;
    // Both result labels are hidden while a bar stands in their place.
    ui->lb_zd_shifouchenggong->hide();
    ui->lb_xf_shifouchenggong->hide();
    bar->setValue(ok ? value : 0);
    bar->show();
}

void zhuodu_jiaozhun::xfrenwuhaowancheng()
{
    ui->lb_tishi->setText(tr("Suspended solids calibration initialization completed"));
}

// --- Failures ------------------------------------------------------------------------

void zhuodu_jiaozhun::xianshishibai(int code, int exception)
{
    QLabel *label = nullptr;
    // Any int is cast. Codes that match no branch below return without touching the page.
    const Op op = Op(code);
    if (op == Op::ReadTurbidityAsFound) {
        // The write queued behind the read went with it: told as its own failure.
        if (const int write = m_asFound.failed(exception))
            xianshishibai(write, exception);
        return;
    }
    // A failure of the start or of the poll also ends the polling's repetition.
    if (op == Op::StartElectronicZero || op == Op::PollElectronicZero) {
        emit stopRepeating(opCode(Op::PollElectronicZero));
        label = zeroResultLabel();
    } else if (op == Op::ChooseTurbidityChannel || op == Op::ExitTurbidityTask) {
        label = ui->lb_tishi;
    } else if (code >= kStandardFirst && code <= kStandardLast) {
        if (op == Op::ReadStandardLiquid)
            emit stopRepeating(code);
        label = ui->lb_zd_shifouchenggong;
    } else if (code >= kSsFirst && code <= kSsLast) {
        if (op == Op::ReadSsMeasured)
            emit stopRepeating(code);
        label = ui->lb_xf_shifouchenggong;
    } else {
        return;
    }
    // The result label may have been hidden for a progress display.
    ui->progressBar_zd->hide();
    ui->progressBar_xf->hide();
    ui->lb_zd_shifouchenggong->show();
    ui->lb_xf_shifouchenggong->show();
    label->setText(linkFailureText(exception));
    m_procedure.end();
    // Entering, leaving and the readings before a write are no calibration result.
    if (op != Op::ChooseTurbidityChannel && op != Op::ExitTurbidityTask && op != Op::ReadStandardLiquid
        && (code < kSsFirst || code > opCode(Op::ReadSsMeasured)))
        finishRecord(QString(), linkFailureText(exception));
}

void zhuodu_jiaozhun::on_bt_queding_clicked()
{
    // Readings are stopped before the signal to the main window, which leaves this page.
    stopRepeatTimers();
    emit tozhudakaishezhijiaozhun();
}

void zhuodu_jiaozhun::on_bt_xiangqing_clicked()
{
    // Both standards are offered, whichever panel is shown.
    CalibrationSession::editDetails(this, g_slaveAddress, g_portName,
                                    {CalibrationSession::turbidityStandard(), CalibrationSession::suspendedSolidsStandard()});
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
}
