#include "rongjieyang_jiaozhun.h"
#include "ui_rongjieyang_jiaozhun.h"

#include "asfoundrules.h"
#include "calibrationsession.h"
#include "catalogue.h"
#include "clock.h"
#include "docalrules.h"
#include "escapeguard.h"
#include "feedback.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"
#include "probename.h"
#include "recordrules.h"
#include "scaling.h"
#include "sendguard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHideEvent>
#include <QShowEvent>

namespace {
// This page's operations: from the calibration's start to the end of its write.
constexpr int kFirstCode = opCode(Op::StartOxygenCalibration), kLastCode = opCode(Op::EndOxygenCalibrationWrite);
constexpr int kTextPoints = 12;
constexpr const char *kActiveEdit = "background-color: rgb(255, 255, 255);";
constexpr const char *kInactiveEdit = "background-color: rgb(188, 188, 141);";

void setActive(QLabel *label, QLabel *unit, QLineEdit *edit, bool active)
{
    for (QLabel *l : {label, unit}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, active ? Qt::black : Qt::gray); // every colour group
        l->setPalette(p);
    }
    edit->setStyleSheet(QLatin1String(active ? kActiveEdit : kInactiveEdit));
}
// "Known concentration calibration" is the longest choice: the combo reaches
// to the "Read" button and, should a translation still be too long, its font
// shrinks in quarter points, never below the smallest size, until every
// choice can be read whole. The list it opens keeps the page's text size.
void fitComboFont(QComboBox *combo)
{
    QFont font = combo->font();
    combo->view()->setFont(font);
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
    const int room = combo->width() - combo->height() - 6; // the arrow and the margins
    for (qreal pt = font.pointSizeF(); pt >= kMinimumPointSize; pt -= 0.25) {
        font.setPointSizeF(pt);
        const QFontMetrics m(font);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = qMax(widest, m.horizontalAdvance(combo->itemText(i)));
        if (widest <= room)
            break;
    }
    combo->setFont(font);
}
} // namespace

rongjieyang_jiaozhun::rongjieyang_jiaozhun(QWidget *parent) : QDialog(parent), ui(new Ui::rongjieyang_jiaozhun)
{
    ui->setupUi(this);
    g_doCalPoint = 0;
    g_doCalConfirmed = 0;

    const ScaleFactors f = screenScaleFactors();
    // The fields sit inside the panel, placed relative to it: they scale with it.
    for (QWidget *w : ui->frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        ::resetGrid(w, f.x, f.y);
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    for (QWidget *w : findChildren<QWidget *>())
        setArialFont(w, kTextPoints, f.x);
    setArialFont(ui->label_2, 30, f.x);
    fitComboFont(ui->comboBox_mulu);
    for (QAbstractButton *b : {ui->bt_duqu, ui->bt_quedingjiaozhun, ui->bt_queding})
        Feedback::install(b);
    // Shown in the main window's page area: Esc would leave it empty.
    ignoreEscape(this);

    applyLook(0);
    m_openingHint = ui->lb_tishi->text();
}

rongjieyang_jiaozhun::~rongjieyang_jiaozhun()
{
    delete ui;
}

void rongjieyang_jiaozhun::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

// Nothing to read on opening: the calibration starts with "Read".
void rongjieyang_jiaozhun::duqushuju() {}

void rongjieyang_jiaozhun::applyLook(int index)
{
    if (index != 1)
        ui->le_shiduzhi->clear();
    if (index != 2) {
        ui->le_yangnongdu->clear();
        m_readConcentration.clear();
        ui->lb_nongdu_tanzhen->clear();
    }
    setActive(ui->label_5, ui->label_8, ui->le_shiduzhi, index == 1);
    setActive(ui->label_4, ui->label_7, ui->le_yangnongdu, index == 2);
    // The humidity only shows a reading, which the next one would overwrite;
    // the concentration is typed for its own calibration only.
    ui->le_shiduzhi->setReadOnly(true);
    ui->le_yangnongdu->setReadOnly(index != 2);
}

void rongjieyang_jiaozhun::on_comboBox_mulu_currentIndexChanged(const QString &)
{
    applyLook(ui->comboBox_mulu->currentIndex());
    // The other calibration's current and verdict say nothing about this one;
    // a write under way still reports its own result.
    if (m_phase != Phase::Confirming) {
        leave();
        clearResult();
    }
}

void rongjieyang_jiaozhun::clearResult()
{
    ui->lb_shifouchenggong->clear();
    ui->lb_tishi->setText(m_openingHint);
}

void rongjieyang_jiaozhun::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window is no new opening.
    if (event->spontaneous())
        return;
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    m_asFound.reset();
    if (m_phase != Phase::Confirming)
        clearResult();
}

void rongjieyang_jiaozhun::stopRepeatTimers()
{
    emit stopRepeating(0);
}

void rongjieyang_jiaozhun::on_bt_duqu_clicked()
{
    if (!readyToSend(this, ui->lb_shifouchenggong))
        return;
    // The other calibration's reading would go on beside this one and put its
    // currents into this one's field.
    stopRepeatTimers();
    // "Read" starts the probe's calibration task, its first write.
    if (!CalibrationSession::ready(this, g_slaveAddress, g_portName, {})) {
        ui->lb_shifouchenggong->setText(tr("Not calibrated: cancelled"));
        return;
    }
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    g_doCalConfirmed = 0;
    g_doCalPoint = ui->comboBox_mulu->currentIndex() + 1;
    m_point = g_doCalPoint;
    m_phase = Phase::Live;
    m_written = -1;
    ui->lb_shifouchenggong->setText(tr("Calibrating..."));
    // Read before the probe enters its calibration, which writes.
    if (m_asFound.askBefore(opCode(Op::StartOxygenCalibration), g_portName, g_slaveAddress))
        emit tochuankouduyuanzhi();
    emit tochuankouduqushuju();
}

void rongjieyang_jiaozhun::on_bt_quedingjiaozhun_clicked()
{
    if (!readyToSend(this, ui->lb_shifouchenggong))
        return;
    // The value confirmed is the one on the screen: no reading replaces it now.
    stopRepeatTimers();
    g_doCalConfirmed = 1;
    m_rememberedCurrent = ui->le_dianliuzhi->text();

    const int point = ui->comboBox_mulu->currentIndex() + 1;
    if (m_phase != Phase::Live || m_point != point) {
        // Without the probe in this calibration the field holds nothing it
        // measured: an empty field or another calibration's current.
        m_phase = Phase::Idle;
        Messages::warning(this, tr("Calibration not started"),
                          tr("Please click \"Read\" for this calibration first."));
        return;
    }
    g_doCalPoint = point;
    if (point == DoCalPoint::Concentration)
        m_rememberedConcentration = ui->le_yangnongdu->text();

    const DoCalWrite w =
        buildDoCalWriteFrame(g_slaveAddress, point, {m_rememberedCurrent, ui->le_yangnongdu->text()});
    if (!w.ok()) {
        QLineEdit *field = w.refused == DoCalField::Concentration ? ui->le_yangnongdu : ui->le_dianliuzhi;
        if (!w.fieldText.isNull())
            field->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    m_written = w.registerValue;
    m_phase = Phase::Confirming;
    payloadSlot(Op::WriteOxygenCalibration) = w.frame;
    ui->lb_shifouchenggong->setText(tr("Calibrating..."));
    if (m_asFound.askBefore(opCode(Op::WriteOxygenCalibration), g_portName, g_slaveAddress))
        emit tochuankouduyuanzhi();
    emit tochuankouxierushuju();
}

void rongjieyang_jiaozhun::on_bt_queding_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    leave();
    emit tozhudakaishezhijiaozhun();
}

// The read-back decides by register value, not by the texts shown.
void rongjieyang_jiaozhun::judge(int readBack)
{
    const QString result = doCalHeld(m_point, m_written, readBack) ? tr("Successfully calibrated")
                                                                    : tr("Calibration failed");
    ui->lb_shifouchenggong->setText(result);
    m_phase = Phase::Done;
    recordResult(readBack >= 0 ? QString::number(readBack) : QString(), result);
}

void rongjieyang_jiaozhun::xianshiyuanzhi()
{
    m_asFound.answered(doAsFoundText(g_response));
}

void rongjieyang_jiaozhun::recordResult(const QString &readBack, const QString &result)
{
    CalibrationRecord r = calibrationRecord(g_slaveAddress, RecordSensor::DissolvedOxygen, doPointName(m_point));
    r.entered = m_point == DoCalPoint::Concentration ? m_rememberedConcentration : m_rememberedCurrent;
    r.written = QString::number(m_written);
    r.readBack = readBack;
    r.result = result;
    r.asFound = m_asFound.text();
    CalibrationSession::stamp(r, g_portName, {});
    markHeldCalibration(r, !readBack.isEmpty() && doCalHeld(m_point, m_written, readBack.toInt()));
    m_recorder.save(r, this);
}

void rongjieyang_jiaozhun::xianshishuju_lingdian()
{
    const DoCalReading r = decodeDoCalReading(g_response, DoCalValue::ZeroCurrent);
    if (r.ok())
        ui->le_dianliuzhi->setText(r.text);
    if (m_phase == Phase::Confirming && m_point == DoCalPoint::Zero)
        judge(r.raw);
}

void rongjieyang_jiaozhun::xianshishuju_xielvnongdu()
{
    if (g_doCalPoint != DoCalPoint::Slope && g_doCalPoint != DoCalPoint::Concentration)
        return;
    const DoCalReading r = decodeDoCalReading(g_response, doCalFirstValue(g_doCalPoint));
    if (r.ok() && g_doCalPoint == DoCalPoint::Slope)
        ui->le_shiduzhi->setText(r.text);
    else if (r.ok())
        showConcentrationRead(r.text);
    if (m_phase == Phase::Confirming && m_point == DoCalPoint::Concentration && g_doCalPoint == m_point)
        judge(r.raw);
}

void rongjieyang_jiaozhun::showConcentrationRead(const QString &text)
{
    const QString typed = ui->le_yangnongdu->text();
    if (typed.isEmpty() || typed == m_readConcentration || typed == text) {
        ui->le_yangnongdu->setText(text);
        m_readConcentration = text;
        ui->lb_nongdu_tanzhen->clear();
        return;
    }
    ui->lb_nongdu_tanzhen->setText(tr("The probe holds %1 mg/L").arg(text));
}

void rongjieyang_jiaozhun::xianshishuju_xielvnongdu2()
{
    if (g_doCalPoint != DoCalPoint::Slope && g_doCalPoint != DoCalPoint::Concentration)
        return;
    const DoCalReading r = decodeDoCalReading(g_response, doCalCurrentValue(g_doCalPoint));
    if (r.ok())
        ui->le_dianliuzhi->setText(r.text);
    if (m_phase == Phase::Confirming && m_point == DoCalPoint::Slope && g_doCalPoint == m_point)
        judge(r.raw);
}

void rongjieyang_jiaozhun::xianshishibai(int code, int exception)
{
    if (code == opCode(Op::ReadOxygenAsFound)) {
        // The write queued behind the read went with it: told as its own failure.
        if (const int write = m_asFound.failed(exception))
            xianshishibai(write, exception);
        return;
    }
    if (code < kFirstCode || code > kLastCode)
        return;
    // A reading that failed once is not repeated into silence every 2 s.
    stopRepeatTimers();
    if (m_phase == Phase::Live)
        m_phase = Phase::Idle;
    else if (m_phase == Phase::Confirming)
        m_phase = Phase::Done;
    else
        return; // what failed no longer belongs to a running calibration
    ui->lb_shifouchenggong->setText(linkFailureText(exception));
    if (m_phase == Phase::Done)
        recordResult(QString(), linkFailureText(exception));
}

void rongjieyang_jiaozhun::hideEvent(QHideEvent *event)
{
    // Left by any route (another page, the main window closed): a reading
    // repeating behind another page would take the hub from it.
    if (!event->spontaneous())
        leave();
    QDialog::hideEvent(event);
}

// The probe's calibration is no longer watched: a later "Confirm" needs a new
// "Read". A write already under way goes on to its result.
void rongjieyang_jiaozhun::leave()
{
    stopRepeatTimers();
    if (m_phase == Phase::Live) {
        m_phase = Phase::Idle;
        ui->lb_shifouchenggong->clear();
    }
}

void rongjieyang_jiaozhun::on_bt_xiangqing_clicked()
{
    CalibrationSession::editDetails(this, g_slaveAddress, g_portName,
                                    {});
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
}
