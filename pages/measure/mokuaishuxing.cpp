/*
 * The module attributes page has buttons that open calibration and parameter pages through
 * signals, a conductivity/TDS choice kept in the local settings store, and a turbidity/suspended
 * solids choice written into the probe. The mode write runs as a procedure. The confirm click
 * saves the global mode, sets g_turbidityMode to the choice, puts the write frame in the
 * WriteMeasuringMode payload slot and emits toxinghaoxieru. xianshishezhijieguo checks the
 * read-back, and xianshishibai restores the saved mode when the write or read-back fails.
 * m_procedure ties the confirm button and the status label to these steps.
 */
#include "mokuaishuxing.h"
#include "ui_mokuaishuxing.h"

#include "catalogue.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "commsettings.h"
#include "livedecode.h"
#include "messages.h"
#include "scaling.h"
#include "settingsstore.h"


mokuaishuxing::mokuaishuxing(QWidget *parent)
    : QDialog(parent), ui(new Ui::mokuaishuxing)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    for (QWidget *title : {ui->lb_maduiying, ui->lb_kongzhi, ui->lb_chuanganqi})
        setArialFont(title, 20, f.x);
    for (QAbstractButton *b : {ui->bt_zhuodujiaozhun, ui->bt_rongjieyangjiaozhun, ui->bt_orpbiaoding,
                               ui->bt_phbiaoding, ui->bt_zhuoducanshu, ui->bt_rongjieyangcanshu,
                               ui->bt_yalicanshu, ui->bt_diandaolvcanshu, ui->bt_piliangbiaoding})
        Feedback::install(b);
    // The mode confirm button is the one button given to the procedure.
    m_procedure.setButtons({ui->bt_zhuoduxuanfuxuanze});
    m_procedure.setStatus(ui->lb_tishi, {opCode(Op::WriteMeasuringMode)});
    m_procedure.leaveWhenHidden(this);
}

mokuaishuxing::~mokuaishuxing()
{
    delete ui;
}

void mokuaishuxing::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void mokuaishuxing::showTurbidityTexts(bool turbidity)
{
    ui->bt_zhuoducanshu->setText(turbidity ? tr("Turbidity") : tr("Suspended solids"));
    ui->bt_zhuodujiaozhun->setText(turbidity ? tr("Turbidity calibration") : tr("Suspended solids calibration"));
}

// The page is shown: local state only, nothing goes to the probe.
void mokuaishuxing::duqushuju()
{
    // Any mode but 1, including 0 before anything was read, shows suspended solids.
    const bool turbidity = g_turbidityMode == 1;
    ui->comboBox_zhuoduxuanfu->setCurrentIndex(turbidity ? 0 : 1);
    showTurbidityTexts(turbidity);

    // A stored 1 means conductivity; any other stored value shows TDS.
    const bool conductivity = m_conductivityChoice.value().toInt() == 1;
    ui->comboBox_diandaotds->setCurrentIndex(conductivity ? 0 : 1);
    ui->bt_diandaolvcanshu->setText(conductivity ? tr("Conductivity") : tr("TDS"));
    if (m_conductivityChoice.takeFailureNotice())
        ui->lb_tishi->setText(settingsReadFailureText());
}

// Confirm conductivity/TDS: kept in the local store only, no port needed.
void mokuaishuxing::on_bt_diandaolvtdsxuanze_clicked()
{
    const int i = ui->comboBox_diandaotds->currentIndex();
    // The index is stored plus one, 1 conductivity and 2 TDS, matching how duqushuju reads it
    // back.
    if (!writeSetting(QStringLiteral("scooter2"), QStringLiteral("diandaotds"), QString::number(i + 1))) {
        ui->lb_tishi->setText(tr("Failed to save the choice!"));
        return;
    }
    ui->bt_diandaolvcanshu->setText(i == 0 ? tr("Conductivity") : tr("TDS"));
    ui->lb_tishi->setText(tr("Write successfully!"));
}

// Confirm turbidity/suspended solids: written into the probe, then read back.
void mokuaishuxing::on_bt_zhuoduxuanfuxuanze_clicked()
{
    // When sending is refused, nothing here changes.
    if (!readyToSend(this, ui->lb_tishi))
        return;
    ui->lb_tishi->setText(tr("Data writing..."));
    m_procedure.begin();
    // Kept so that xianshishibai can put the mode back if the probe does not take the choice.
    m_modeBeforeWrite = g_turbidityMode;
    // The global changes before the probe confirms, because the read-back is checked against it.
    g_turbidityMode = ui->comboBox_zhuoduxuanfu->currentIndex() == 0 ? 1 : 2;
    payloadSlot(Op::WriteMeasuringMode) = buildModeWriteFrame(g_slaveAddress, g_turbidityMode);
    emit toxinghaoxieru();
}

// The read-back of the mode register; the buttons follow what the probe holds.
void mokuaishuxing::xianshishezhijieguo()
{
    // The texts change only when the register was read, and then they follow what the probe holds,
    // even when that is not the choice.
    const ModeReadBack r = checkModeReadBack(g_response, g_turbidityMode);
    m_procedure.end();
    ui->lb_tishi->setText(r.written ? tr("Data written successfully!") : tr("Failed to write data!"));
    if (r.read)
        showTurbidityTexts(r.turbidity);
}

void mokuaishuxing::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    // Failures of other operations are left to other pages.
    if (op != Op::WriteMeasuringMode && op != Op::ReadBackMeasuringMode)
        return;
    // The probe did not take the choice: the mode stays what it was.
    m_procedure.end();
    g_turbidityMode = m_modeBeforeWrite;
    // The combo box goes back with the mode, so the page shows what the probe kept.
    ui->comboBox_zhuoduxuanfu->setCurrentIndex(g_turbidityMode == 1 ? 0 : 1);
    showTurbidityTexts(g_turbidityMode == 1);
    ui->lb_tishi->setText(linkFailureText(exception));
}

void mokuaishuxing::on_bt_xiayiye_clicked()
{
    // The live display needs an open port, so the page does not move on without one.
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    emit tozhudakaishishixianshi();
}

void mokuaishuxing::on_bt_zhuodujiaozhun_clicked() { emit tozhudakaizhuodu_jiaozhun(); }
void mokuaishuxing::on_bt_rongjieyangjiaozhun_clicked() { emit tozhudakairongjieyang_jiaozhun(); }
void mokuaishuxing::on_bt_orpbiaoding_clicked() { emit tozhudakaiorp_biaoding(); }
void mokuaishuxing::on_bt_phbiaoding_clicked() { emit tozhudakaiph_biaoding(); }
void mokuaishuxing::on_bt_piliangbiaoding_clicked() { emit tozhudakaipiliangbiaoding(); }
void mokuaishuxing::on_bt_zhuoducanshu_clicked() { emit tozhudakaizhuodu_canshu(); }
void mokuaishuxing::on_bt_rongjieyangcanshu_clicked() { emit tozhudakairongjieyang_canshu(); }
void mokuaishuxing::on_bt_yalicanshu_clicked() { emit tozhudakaiyali_canshu(); }
void mokuaishuxing::on_bt_diandaolvcanshu_clicked() { emit tozhudakaidiandaolv_canshu(); }

void mokuaishuxing::showWaiting(int code, int)
{
    // The exception code is not used while waiting; only the operation code goes to the procedure.
    m_procedure.stepWaiting(code);
}
