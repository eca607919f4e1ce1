#include "zhuodu_canshushezhi.h"
#include "ui_zhuodu_canshushezhi.h"

#include "catalogue.h"
#include "commsettings.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "livedecode.h"
#include "messages.h"
#include "scaling.h"


namespace {
// The operations this page asks for.
// This page's operations: from the parameter read to the wiper state read.
constexpr int kFirstCode = opCode(Op::ReadTurbidityParams);
constexpr int kLastCode = opCode(Op::ReadWiperState);
constexpr int kHeadingPoints = 30;
constexpr int kTextPoints = 12;
// The buttons are narrow ("Previous Page" in 91 pixels): a smaller font.
constexpr int kButtonPoints = 9;
} // namespace

zhuodu_canshushezhi::zhuodu_canshushezhi(QWidget *parent)
    : QDialog(parent), ui(new Ui::zhuodu_canshushezhi)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    // The fields sit on the panel, placed relative to it: they scale too, or
    // they would overflow a panel made smaller for a smaller screen.
    for (QWidget *child : ui->frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        resetGrid(child, f.x, f.y);
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    // Texts shrink with the page, so a smaller screen clips none of them.
    for (QWidget *w : findChildren<QWidget *>())
        setArialFont(w, kTextPoints, f.x);
    setArialFont(ui->label_1, kHeadingPoints, f.x);
    for (QAbstractButton *b : {ui->bt_huifuchuchang, ui->bt_guaxijingtou, ui->bt_guashuazhuangtai, ui->bt_queding,
                               ui->bt_xiayiye}) {
        setArialFont(b, kButtonPoints, f.x);
        Feedback::install(b);
    }
    m_procedure.setButtons({ui->bt_queding, ui->bt_huifuchuchang, ui->bt_guaxijingtou, ui->bt_guashuazhuangtai});
    m_procedure.setStatus(ui->lb_tishi, {opCode(Op::WriteTurbidityParams)});
    m_procedure.leaveWhenHidden(this);
}

zhuodu_canshushezhi::~zhuodu_canshushezhi()
{
    delete ui;
}

void zhuodu_canshushezhi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

bool zhuodu_canshushezhi::canSend()
{
    return readyToSend(this, ui->lb_tishi);
}

bool zhuodu_canshushezhi::modeUnknown() const
{
    return g_turbidityMode == kUnknownTurbidityMode;
}

QString zhuodu_canshushezhi::modeText() const
{
    return modeRegisterText(quint16(g_turbidityModeRegister));
}

void zhuodu_canshushezhi::duqushuju()
{
    ui->comboBox_zhudanwei->clear();
    ui->comboBox_zhudanwei->addItems(turbidityUnitNames(g_turbidityMode));
    // Neither set of units fits an unknown mode, the offset's included.
    if (modeUnknown())
        ui->label_8->clear();
    m_readAfterReset = false;
    if (!isSlaveAddressText(g_slaveAddress)) {
        ui->lb_tishi->setText(linkFailureText(LinkFailure::NoAddress));
        return;
    }
    ui->lb_tishi->setText(tr("Data reading..."));
    emit tochuankouduqucanshushezhi_zhuodu();
}

void zhuodu_canshushezhi::showParams(const TurbidityReading &r)
{
    if (r.unitIndex >= 0) {
        ui->comboBox_zhudanwei->setCurrentIndex(r.unitIndex);
        ui->label_8->setText(turbidityUnitNames(g_turbidityMode).value(r.unitIndex));
    }
    ui->le_qingxishijian->setText(r.intervalText);
    ui->le_qianyiliang->setText(r.offsetText);
}

void zhuodu_canshushezhi::xianshishuju()
{
    const TurbidityReading r = decodeTurbidityParams(g_response);
    // After a reset the line keeps saying what the user asked for: the reset.
    const bool afterReset = m_readAfterReset;
    m_readAfterReset = false;
    if (!r.complete) {
        ui->lb_tishi->setText(afterReset ? tr("Reset successfully; reading the parameters again failed")
                                         : tr("Data read failed"));
        return;
    }
    showParams(r);
    ui->lb_guashuazhuangtai->setText(r.wiperText);
    if (afterReset)
        ui->lb_tishi->setText(tr("Reset successfully; parameters read again"));
    else if (modeUnknown())
        ui->lb_tishi->setText(tr("Parameter setting read; the probe reports an unknown measuring mode (%1)")
                                  .arg(modeText()));
    else
        ui->lb_tishi->setText(tr("Parameter setting read successfully"));
}

void zhuodu_canshushezhi::on_bt_queding_clicked()
{
    // A new action: the last one's outcome, or a refusal's box, no longer stands beside it.
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    // The unit register means NTU or mg/L, FNU or g/L by the mode: with a
    // mode that is neither, no unit can be chosen and none is written.
    if (modeUnknown()) {
        Messages::warning(this, tr("Unknown measuring mode"),
                          tr("The probe reports an unknown measuring mode (%1). Choose turbidity or suspended "
                             "solids on the module attributes page first.")
                              .arg(modeText()));
        return;
    }
    TurbidityEntry entry;
    entry.unitIndex = ui->comboBox_zhudanwei->currentIndex();
    entry.interval = ui->le_qingxishijian->text();
    entry.offset = ui->le_qianyiliang->text();
    const TurbidityWrite w = buildTurbidityWriteFrame(g_slaveAddress, entry);
    if (!w.ok()) {
        QLineEdit *field = w.refused == TurbidityWrite::Field::Interval ? ui->le_qingxishijian
                         : w.refused == TurbidityWrite::Field::Offset   ? ui->le_qianyiliang
                                                                        : nullptr;
        // A range error puts the crossed bound in; an entry that is not a
        // number stays as typed, so the user sees what was refused.
        if (field && !w.fieldText.isEmpty())
            field->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    m_written = w.registers;
    payloadSlot(Op::WriteTurbidityParams) = w.frame;
    ui->lb_tishi->setText(tr("Data writing..."));
    m_procedure.begin();
    emit tochuankouxierushuzhi_zhuodu();
}

void zhuodu_canshushezhi::xianshijiaoyan_danweishijian()
{
    const TurbidityReading r = decodeTurbidityParams(g_response);
    if (r.complete)
        showParams(r);
    m_procedure.end();
    ui->lb_tishi->setText(turbidityHeld(m_written, r) ? tr("Parameter setting written successfully")
                                                       : tr("Parameter setting written failed"));
}

void zhuodu_canshushezhi::on_bt_huifuchuchang_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    // The reset cannot be undone: it is asked first, and No is the default.
    if (Messages::question(this, tr("Factory reset"), tr("Restore the probe's factory settings?"))
        != QMessageBox::Yes)
        return;
    ui->lb_tishi->setText(tr("Under factory reset..."));
    emit tochuankouhuifuchuchangshezhi_zhuodu();
}

void zhuodu_canshushezhi::xianshichuchanghuifuchenggong()
{
    // A refusal is reported by the hub as a failure, not as this answer;
    // still, only the probe's echo of the command counts as done.
    if (!isResetAccepted(g_response)) {
        ui->lb_tishi->setText(tr("Reset failed"));
        return;
    }
    ui->lb_tishi->setText(tr("Reset successfully"));
    // The fields still show the values before the reset: show what the probe holds now.
    m_readAfterReset = true;
    emit tochuankouduqucanshushezhi_zhuodu();
}

void zhuodu_canshushezhi::on_bt_guaxijingtou_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    ui->lb_tishi->setText(tr("Wiping the lens..."));
    emit tochuankouguaxijingtou_zhuodu();
}

void zhuodu_canshushezhi::guashuahouduquzhuangtai()
{
    on_bt_guashuazhuangtai_clicked();
}

void zhuodu_canshushezhi::on_bt_guashuazhuangtai_clicked()
{
    ui->lb_tishi->clear();
    if (!canSend())
        return;
    ui->lb_tishi->setText(tr("Reading Wiper status..."));
    emit tochuankouguashuazhuangtai_zhuodu();
}

void zhuodu_canshushezhi::xianshiguashuazhuangtai()
{
    const WiperReading w = decodeWiperStatus(g_response);
    if (!w.complete) {
        ui->lb_tishi->setText(tr("Data read failed"));
        return;
    }
    ui->lb_tishi->setText(tr("Wiper status reading completed"));
    ui->lb_guashuazhuangtai->setText(w.text);
}

void zhuodu_canshushezhi::xianshishibai(int code, int exception)
{
    if (code < kFirstCode || code > kLastCode)
        return;
    m_readAfterReset = false;
    if (Op(code) == Op::WriteTurbidityParams || Op(code) == Op::ReadBackTurbidityParams)
        m_procedure.end();
    ui->lb_tishi->setText(linkFailureText(exception));
}

void zhuodu_canshushezhi::on_bt_xiayiye_clicked()
{
    emit tozhudakaishezhijiaozhun();
}

void zhuodu_canshushezhi::showWaiting(int code, int)
{
    m_procedure.stepWaiting(code);
}
