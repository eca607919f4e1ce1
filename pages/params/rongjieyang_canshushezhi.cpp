/*
 * Runs the dissolved-oxygen page. A read is requested from the hub by signal, and its answer,
 * taken from g_response, fills the fields. "Save" checks the fields with buildDoWriteFrame, keeps
 * the registers and the frame, and signals the write; the read-back is then compared with what was
 * written. m_procedure covers the write from begin to the read-back or a failure. The page also
 * owns the electrode-coefficient window, relaying its read and write requests to the hub and the
 * hub's answers and failures back to it.
 */
#include "rongjieyang_canshushezhi.h"
#include "ui_rongjieyang_canshushezhi.h"

#include "catalogue.h"
#include "commsettings.h"
#include "dianjixishu.h"
#include "escapeguard.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "messages.h"
#include "scaling.h"

#include <QHideEvent>

namespace {

constexpr int kTextPoints = 12;
} // namespace

rongjieyang_canshushezhi::rongjieyang_canshushezhi(QWidget *parent)
    : QDialog(parent), ui(new Ui::rongjieyang_canshushezhi)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    // The fields sit inside the panel, placed relative to it: they scale with it.
    for (QWidget *w : ui->frame_chuanganqi->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        ::resetGrid(w, f.x, f.y);
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    // The application's font is too large for the labels' design widths
    // ("Air pressure:" in 111 px): the texts get a size that fits, scaled alike.
    for (QWidget *w : findChildren<QWidget *>())
        setArialFont(w, kTextPoints, f.x);
    // This comes after the loop that gave every widget 12 points, so the title keeps its larger
    // size.
    setArialFont(ui->lb_chuanganqi, 30, f.x);
    for (QAbstractButton *b : {ui->bt_queding, ui->bt_xiayiye, ui->bt_dianjiduxie})
        Feedback::install(b);
    // Shown in the main window's page area: Esc would leave it empty.
    ignoreEscape(this);

    // The window is parented to the page, so Qt deletes it with the page. It is made once, so it
    // keeps its fields between openings.
    m_dianjixishu = new dianjixishu(this);
    connect(m_dianjixishu, &dianjixishu::tochuankouduqushuju, this, &rongjieyang_canshushezhi::dianjitochuankoudushuju);
    connect(m_dianjixishu, &dianjixishu::tochuankouxierushuju, this, &rongjieyang_canshushezhi::dianjitochuankouxieshuju);
    connect(this, &rongjieyang_canshushezhi::todianjixianshuju, m_dianjixishu, &dianjixishu::xianshishuju);
    connect(this, &rongjieyang_canshushezhi::todianjixishuxianshijiaoyan, m_dianjixishu, &dianjixishu::xianshijiaoyan);
    connect(this, &rongjieyang_canshushezhi::todianjixishuxianshijiaoyan2, m_dianjixishu, &dianjixishu::xianshijiaoyan2);
    connect(this, &rongjieyang_canshushezhi::todianjixishuxianshishibai, m_dianjixishu, &dianjixishu::xianshishibai);
    // The status label follows only the write's code, which matches begin() being called for the
    // write alone.
    m_procedure.setButtons({ui->bt_queding});
    m_procedure.setStatus(ui->lb_tishi, {opCode(Op::WriteOxygenParams)});
    m_procedure.leaveWhenHidden(this);
}

rongjieyang_canshushezhi::~rongjieyang_canshushezhi()
{
    delete ui;
}

void rongjieyang_canshushezhi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void rongjieyang_canshushezhi::duqushuju()
{
    ui->lb_tishi->setText(tr("Data reading..."));
    emit tochuankouduqucanshushezhi_rongjieyang();
}

void rongjieyang_canshushezhi::showParams(const DoParams &p)
{
    // A register missing from the answer leaves its field as it was.
    if (!p.filter.isEmpty())
        ui->le_lvbo->setText(p.filter);
    if (!p.pressure.isEmpty())
        ui->le_qiya->setText(p.pressure);
    if (!p.salinity.isEmpty())
        ui->le_yandu->setText(p.salinity);
}

void rongjieyang_canshushezhi::xianshishuju()
{
    showParams(decodeDoParams(g_response));
    ui->lb_tishi->setText(tr("Parameter setting read completed"));
}

void rongjieyang_canshushezhi::on_bt_queding_clicked()
{
    // A new action: the last one's outcome, or a refusal's box, no longer stands beside it.
    ui->lb_tishi->clear();
    if (!readyToSend(this, ui->lb_tishi))
        return;
    const DoWrite w = buildDoWriteFrame(g_slaveAddress, {ui->le_lvbo->text(), ui->le_qiya->text(), ui->le_yandu->text()});
    if (!w.ok()) {
        // Anything other than filter or pressure is salinity, the third field buildDoWriteFrame
        // can refuse.
        QLineEdit *field = w.refused == DoField::Filter     ? ui->le_lvbo
                           : w.refused == DoField::Pressure ? ui->le_qiya
                                                            : ui->le_yandu;
        // Salinity "45" is replaced by "40.0", while a text that is not a number stays as typed.
        if (!w.fieldText.isNull())
            field->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    // Kept before the signal, so the read-back, whenever it comes, is compared with this write.
    m_written = w.registers;
    // The frame goes into its slot before the emit, because a directly connected receiver runs
    // inside the emit.
    payloadSlot(Op::WriteOxygenParams) = w.frame;
    ui->lb_tishi->setText(tr("Writing..."));
    m_procedure.begin();
    emit tochuankouxierushuzhi_rongjieyang();
}

// The read-back after a write: the fields show what the probe holds, and the
// register values decide, not the display texts.
void rongjieyang_canshushezhi::xianshijiaoyan1()
{
    showParams(decodeDoParams(g_response));
    // The outcome text is set after end(), so it is what the label keeps whatever end() does to
    // the status.
    m_procedure.end();
    ui->lb_tishi->setText(doParamsHeld(g_response, m_written) ? tr("Parameter setting written successfully")
                                                              : tr("Parameter setting written failed"));
}

// Nothing answers to these: the second parameter block is never requested.
void rongjieyang_canshushezhi::xianshijiaoyan2() {}
void rongjieyang_canshushezhi::xianshijiaoyan3() {}

void rongjieyang_canshushezhi::xianshishibai(int code, int exception)
{
    switch (Op(code)) {
    case Op::ReadOxygenParams:
    case Op::WriteOxygenParams:
    case Op::ReadBackOxygenParams:
        m_procedure.end();
        ui->lb_tishi->setText(linkFailureText(exception));
        break;
    case Op::ReadElectrodeCoefficients:
    case Op::WriteElectrodeCoefficients:
    case Op::ReadBackElectrodeCoefficients:
        // The electrode window's failures pass through unchanged, and the window checks the code
        // again itself; codes of other pages fall to default and leave the label alone.
        emit todianjixishuxianshishibai(code, exception);
        break;
    default:
        break;
    }
}

void rongjieyang_canshushezhi::on_bt_xiayiye_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    emit tozhudakaishezhijiaozhun();
}

void rongjieyang_canshushezhi::on_bt_dianjiduxie_clicked()
{
    // Clears this page's status so an old outcome does not seem to belong to the window's action;
    // raise and activateWindow bring an already open window to the front.
    ui->lb_tishi->clear();
    m_dianjixishu->show();
    m_dianjixishu->raise();
    m_dianjixishu->activateWindow();
}

// Pure relays: each slot re-emits one signal, so the window never deals with the hub directly.
void rongjieyang_canshushezhi::dianjitochuankoudushuju() { emit tochuankoududianjishuju(); }
void rongjieyang_canshushezhi::dianjitochuankouxieshuju() { emit tochuankouxiedianjixishu(); }
void rongjieyang_canshushezhi::chuankoutodianjixianshuju() { emit todianjixianshuju(); }
void rongjieyang_canshushezhi::chuankoutodianjixianshijiaoyan() { emit todianjixishuxianshijiaoyan(); }
void rongjieyang_canshushezhi::chuankoutodianjixianshijiaoyan2() { emit todianjixishuxianshijiaoyan2(); }

void rongjieyang_canshushezhi::showWaiting(int code, int)
{
    // The wait time is not used; only the code goes to the procedure.
    m_procedure.stepWaiting(code);
}

void rongjieyang_canshushezhi::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide, one that comes from the window system, leaves the window open; a hide by
    // the program, as when another page takes the area, closes it.
    if (!event->spontaneous())
        m_dianjixishu->close();
}
