#include "shishixianshi.h"
#include "catalogue.h"
#include "ui_shishixianshi.h"

#include "calibrationrecord.h"
#include "clock.h"
#include "due.h"
#include "feedback.h"
#include "globals.h"
#include "linkfailure.h"
#include "livedecode.h"
#include "liverecorder.h"
#include "livetrend.h"
#include "messages.h"
#include "probename.h"
#include "scaling.h"
#include "settingsstore.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
constexpr int kLiveRefreshMs = 2000;
// The due line is read from the record again every minute of refreshes.
constexpr int kDueEveryRefreshes = 30;
} // namespace

shishixianshi::shishixianshi(QWidget *parent)
    : QDialog(parent), ui(new Ui::shishixianshi)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label, 30, f.x);
    for (QWidget *name : {ui->label_4, ui->label_5, ui->label_7, ui->label_8, ui->label_9, ui->label_10})
        setArialFont(name, 24, f.x);
    for (QWidget *value : {ui->le_diandaolv, ui->le_shendu, ui->le_ph, ui->le_orp, ui->le_zhuodu, ui->le_rongjieyang})
        setArialFont(value, 45, f.x);
    for (QWidget *unit : {ui->lbdanwei_diandaolv, ui->lbdanwei_shendu, ui->lbdanwei_orp, ui->lbdanwei_zhuodu,
                          ui->lbdanwei_rongjieyang})
        setArialFont(unit, 20, f.x);
    for (QWidget *small : {ui->lb_baohedu, ui->le_baohedu, ui->lbdanwei_baohedu, ui->lb_yangfenya, ui->le_yangfenya,
                           ui->lbdanwei_yangfenya, ui->lb_wendu, ui->le_wendu, ui->lbdanwei_wendu})
        setArialFont(small, 16, f.x);
    Feedback::install(ui->bt_queding);
    Feedback::install(ui->bt_jilu);
    Feedback::install(ui->bt_qushi);

    m_recorder = new LiveRecorder(this);
    connect(m_recorder, &LiveRecorder::failed, this, [this](const QString &why) {
        const QString text = tr("Recording stopped: cannot write %1").arg(why);
        stopRecording(text);
        Messages::critical(this, tr("Recording"), text);
    });

    for (QWidget *w : {ui->le_diandaolv, ui->lbdanwei_diandaolv, ui->le_shendu, ui->lbdanwei_shendu, ui->le_ph,
                       ui->le_orp, ui->lbdanwei_orp, ui->le_zhuodu, ui->lbdanwei_zhuodu, ui->le_rongjieyang,
                       ui->lbdanwei_rongjieyang, ui->le_baohedu, ui->lbdanwei_baohedu, ui->le_yangfenya,
                       ui->lbdanwei_yangfenya, ui->le_wendu, ui->lbdanwei_wendu})
        m_valueStyles.append({w, w->styleSheet()});

    m_timer = Clock::instance()->createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &shishixianshi::duqushuju);
}

shishixianshi::~shishixianshi()
{
    delete ui;
}

void shishixianshi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

// The answer to the mode register (0x0048): the page is being opened.
void shishixianshi::xianshicanshuleixing()
{
    // A mode that is neither 1 nor 2 is kept as unknown, with its value: no
    // page takes it for turbidity or suspended solids.
    const TurbidityModeReading r = decodeTurbidityMode(g_response);
    if (r.read) {
        g_turbidityMode = r.mode;
        g_turbidityModeRegister = r.value;
    }
    showDue();
    duqushuju();
    m_timer->start(kLiveRefreshMs);
}

void shishixianshi::showDue()
{
    m_refreshesSinceDue = 0;
    const ProbeIdentity probe = probeAt(g_slaveAddress, g_portName);
    const ProbeDueLine due = connectedProbeDue(latestDue(readCalibrations()), g_portOpen != 0, probe.serial,
                                               probe.address, QDate::currentDate());
    ui->lb_due->setText(due.text);
    ui->lb_due->setStyleSheet(dueStyleSheet(due.overdue));
}

void shishixianshi::showAge()
{
    ui->lb_tanzhen->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
    const qint64 ageMs = m_lastAnswerMs < 0 ? 0 : Clock::instance()->nowMs() - m_lastAnswerMs;
    const bool stale = ageMs > 2 * kLiveRefreshMs;
    if (stale != m_stale) {
        m_stale = stale;
        for (const auto &v : qAsConst(m_valueStyles))
            v.first->setStyleSheet(stale ? v.second + QStringLiteral("\ncolor: rgb(150, 150, 150);") : v.second);
    }
    ui->lb_shijian->setText(stale ? tr("Values read %1 s ago").arg((ageMs + 500) / 1000) : QString());
    ui->lb_shijian->setVisible(stale);
}

void shishixianshi::duqushuju()
{
    showAge();
    if (m_lineClaimed) {
        // The read would only wait behind the scan: the recording says why it has no values.
        m_recorder->takeGap(LiveGap::BusScan);
        return;
    }
    emit tochuankouduqushuju();
    if (++m_refreshesSinceDue >= kDueEveryRefreshes)
        showDue();
    ++m_polls;
    if (m_polls == 1)
        ui->lb_tishi->setText(tr("Data reading..."));
    if (m_polls == 100)
        m_polls = 2;
}

void shishixianshi::xianshishuju()
{
    // Both settings are read afresh, so a choice saved on another page shows at once.
    const int ratio = m_ratio.value().toInt();
    const LiveValues v = decodeLive(g_response, ratio);
    m_lastAnswerMs = Clock::instance()->nowMs();
    showValues(v);
    showAge();
    m_recorder->takeValues(v, g_turbidityMode);
    m_history.add(Clock::instance()->nowMs(), v);
    m_units.follow(v, g_turbidityMode);
    if (m_trend && m_trend->isVisible()) {
        m_trend->setUnits(m_units);
        m_trend->refresh();
    }
}

LiveTrend *shishixianshi::trend() const
{
    return m_trend;
}

// "Trend…": one window, brought back to front when it is open already.
void shishixianshi::on_bt_qushi_clicked()
{
    if (!m_trend)
        m_trend = new LiveTrend(&m_history, this);
    m_trend->setUnits(m_units);
    m_trend->refresh();
    m_trend->show();
    m_trend->raise();
    m_trend->activateWindow();
}

void shishixianshi::showValues(const LiveValues &v)
{
    ui->le_wendu->setText(v.temperature);
    ui->le_ph->setText(v.ph);
    ui->le_orp->setText(v.orp);
    ui->le_zhuodu->setText(v.turbidity);
    ui->le_rongjieyang->setText(v.dissolvedOxygen);
    ui->le_baohedu->setText(v.saturation);
    ui->le_yangfenya->setText(v.partialPressure);
    ui->le_shendu->setText(v.depth);

    const bool conductivity = m_conductivityChoice.value().toInt() == 1;
    ui->label_4->setText(conductivity ? tr("Conductivity") : tr("TDS"));
    ui->le_diandaolv->setText(conductivity ? v.conductivity : v.tds);
    const QString unit = conductivity ? v.conductivityUnit : v.tdsUnit;
    if (!unit.isEmpty())
        ui->lbdanwei_diandaolv->setText(unit);

    if (g_turbidityMode == 1)
        ui->label_9->setText(tr("Turbidity"));
    else if (g_turbidityMode == 2)
        ui->label_9->setText(tr("Suspended solids"));
    else if (g_turbidityMode == kUnknownTurbidityMode)
        ui->label_9->setText(tr("Unknown mode (%1)").arg(modeRegisterText(quint16(g_turbidityModeRegister))));
    if (!v.turbidityUnit.isEmpty())
        ui->lbdanwei_zhuodu->setText(v.turbidityUnit);

    ui->lb_tishi->setText(tr("Data read successfully"));
    // Said once: the values stand, computed with the settings read last.
    const bool ratioNotice = m_ratio.takeFailureNotice();
    if (m_conductivityChoice.takeFailureNotice() || ratioNotice)
        ui->lb_tishi->setText(settingsReadFailureText());
}

void shishixianshi::xianshiduqushibai()
{
    ui->lb_tishi->setText(tr("Data read failed"));
    showAge();
}

void shishixianshi::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    if (op != Op::ReadMeasuringMode && op != Op::ReadLiveValues)
        return;
    // A gap in the recording is a row that says so, never the last values again.
    if (op == Op::ReadLiveValues) {
        m_recorder->takeGap(LiveGap::NoAnswer);
        m_history.addNoAnswer(Clock::instance()->nowMs());
        showAge();
    }
    // The opening read of the mode failed or was refused: refresh all the
    // same, the live values do not depend on it.
    if (op == Op::ReadMeasuringMode) {
        duqushuju();
        m_timer->start(kLiveRefreshMs);
    }
    // Silence already shows as "Data read failed"; anything else says why.
    if (exception != LinkFailure::NoAnswer)
        ui->lb_tishi->setText(linkFailureText(exception));
}

void shishixianshi::xianshichuankouzhuangtai(bool open)
{
    // Requests to a closed port would only fail, and after a reopen they would
    // cut into the communication page's baud-rate search.
    if (!open) {
        m_timer->stop();
        if (m_recorder->isRecording())
            stopRecording(tr("Recording stopped: the port was closed"));
    }
    showDue();
}

void shishixianshi::showLineClaimed(bool claimed)
{
    m_lineClaimed = claimed;
    if (claimed)
        ui->lb_tishi->setText(tr("A bus scan is using the line: readings resume when it ends"));
}

bool shishixianshi::keepsReading() const
{
    return m_recorder->isRecording();
}

// "Record…" / "Stop recording"
void shishixianshi::on_bt_jilu_clicked()
{
    if (m_recorder->isRecording()) {
        stopRecording(tr("Recording stopped: %1 rows in %2").arg(m_recorder->rows()).arg(m_recorder->path()));
        return;
    }
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    const QString name = QStringLiteral("multiprobe-live-%1.csv")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = QFileDialog::getSaveFileName(this, tr("Record the live values"), QDir(folder).filePath(name),
                                                      tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        startRecording(path);
}

void shishixianshi::startRecording(const QString &path)
{
    QString error;
    if (!m_recorder->start(path, &error)) {
        const QString text = tr("The live values cannot be recorded to %1").arg(error);
        ui->lb_tishi->setText(text);
        Messages::critical(this, tr("Recording"), text);
        return;
    }
    ui->lb_tishi->setText(tr("Recording to %1").arg(path));
    showRecordingState();
    // The next refresh is the first row, even when the page was left between.
    if (!m_timer->isActive())
        m_timer->start(kLiveRefreshMs);
}

void shishixianshi::stopRecording(const QString &why)
{
    m_recorder->stop();
    ui->lb_tishi->setText(why);
    showRecordingState();
    // Out of sight, the page only read for the recording.
    if (!isVisible())
        m_timer->stop();
}

void shishixianshi::showRecordingState()
{
    ui->bt_jilu->setText(m_recorder->isRecording() ? tr("Stop recording") : tr("Record…"));
}

// "Next Page"
void shishixianshi::on_bt_queding_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    if (!keepsReading())
        m_timer->stop();
    emit tozhudakaimokuaishuxing();
}
