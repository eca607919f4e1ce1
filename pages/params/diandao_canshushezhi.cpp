/*
 * The conductivity parameter page: it reads the probe's five conductivity/TDS registers into the
 * form, and on "Save" it checks the entries, writes them and compares a read-back answer with what
 * was written. The main window carries the requests raised by the to… signals and answers through
 * xianshicanshu, xianshicanshujiaoyan, xianshishibai or showWaiting, with the answer in
 * g_response. m_written and m_procedure hold a write from the click until its read-back or a
 * failure ends it.
 */
#include "diandao_canshushezhi.h"
#include "ui_diandao_canshushezhi.h"

#include "catalogue.h"
#include "commsettings.h"
#include "conductivityrules.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "messages.h"
#include "scaling.h"


namespace {
// The only operations whose answers or failures this page acts on; xianshishibai ignores every
// other code.
constexpr Op kRead = Op::ReadConductivityParams;
constexpr Op kWrite = Op::WriteConductivityParams;
constexpr Op kReadBack = Op::ReadBackConductivityParams;
} // namespace

diandao_canshushezhi::diandao_canshushezhi(QWidget *parent)
    : QDialog(parent), ui(new Ui::diandao_canshushezhi)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    // The fields sit inside the panel, placed relative to it: they shrink with it.
    for (QWidget *w : ui->frame_canshu->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        ::resetGrid(w, f.x, f.y);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->lb_canshu, 30, f.x);
    Feedback::install(ui->bt_queding);
    Feedback::install(ui->bt_lueguo);
    // The Save button belongs to the write procedure, only the write op's waiting steps show in
    // lb_tishi, and hiding the page leaves the procedure.
    m_procedure.setButtons({ui->bt_queding});
    m_procedure.setStatus(ui->lb_tishi, {opCode(kWrite)});
    m_procedure.leaveWhenHidden(this);
}

diandao_canshushezhi::~diandao_canshushezhi()
{
    delete ui;
}

void diandao_canshushezhi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void diandao_canshushezhi::duqushuju()
{
    ui->lb_tishi->setText(tr("Data reading..."));
    emit toduqucanshushezhi_diandao();
}

void diandao_canshushezhi::showParams(const ConductivityParams &p)
{
    if (p.switchIndex >= 0)
        ui->comboBox_wenbu->setCurrentIndex(p.switchIndex);
    if (!p.coefficient.isEmpty())
        ui->le_buchangwendu->setText(p.coefficient);
    // Codes without an entry keep the combo as it was.
    if (p.cellIndex >= 0)
        ui->comboBox_biaocheng->setCurrentIndex(p.cellIndex);
    if (!p.effectiveValue.isEmpty())
        ui->le_biaocheng->setText(p.effectiveValue);
    if (!p.tds.isEmpty())
        ui->le_tdszhuanhuan->setText(p.tds);
}

void diandao_canshushezhi::xianshicanshu()
{
    // A short answer still fills the fields it holds but is reported as a failed read, since
    // complete() needs all five registers.
    const ConductivityParams p = decodeConductivity(g_response);
    showParams(p);
    ui->lb_tishi->setText(p.complete() ? tr("Parameter setting read completed") : tr("Data read failed"));
}

void diandao_canshushezhi::xianshicanshujiaoyan()
{
    showParams(decodeConductivity(g_response));
    // Register values, not display texts: 1.20 entered is held as 120 and shown as 1.20.
    const bool held = conductivityHeld(m_written, g_response);
    // Cleared before the procedure ends, so a later answer is never compared with values from this
    // write.
    m_written.clear();
    m_procedure.end();
    ui->lb_tishi->setText(held ? tr("Parameter setting written successfully") : tr("Parameter setting written failed"));
}

void diandao_canshushezhi::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    if (op != kRead && op != kWrite && op != kReadBack)
        return;
    // A failed plain read has no write to end; a failed write or read-back ends the one under way.
    if (op != kRead) {
        m_written.clear();
        m_procedure.end();
    }
    ui->lb_tishi->setText(linkFailureText(exception));
}

void diandao_canshushezhi::on_bt_queding_clicked()
{
    // A new action: the last one's outcome, or a refusal's box, no longer stands beside it.
    ui->lb_tishi->clear();
    if (!readyToSend(this, ui->lb_tishi))
        return;

    ConductivityEntry entry;
    entry.switchIndex = ui->comboBox_wenbu->currentIndex();
    entry.coefficient = ui->le_buchangwendu->text();
    entry.cellIndex = ui->comboBox_biaocheng->currentIndex();
    entry.effectiveValue = ui->le_biaocheng->text();
    entry.tds = ui->le_tdszhuanhuan->text();
    // With cell index 1 (constant 10.0), an effective value of "9.5" is scaled by 100 to register
    // 950 with code 3. "13" is refused, and the field is set to "12".
    const ConductivityWrite w = buildConductivityWrite(g_slaveAddress, entry);
    if (!w.ok()) {
        QLineEdit *field = w.refused == ConductivityWrite::Field::Coefficient      ? ui->le_buchangwendu
                           : w.refused == ConductivityWrite::Field::EffectiveValue ? ui->le_biaocheng
                                                                                   : ui->le_tdszhuanhuan;
        if (!w.bound.isEmpty())
            field->setText(w.bound);
        Messages::warning(this, w.title, w.text);
        return;
    }

    m_written = w.registers;
    // The frame is put in the write op's payload slot before the signal that has it sent.
    payloadSlot(Op::WriteConductivityParams) = w.frame;
    ui->lb_tishi->setText(tr("Data writing..."));
    m_procedure.begin();
    emit tochuankouxieruzhi_diandao();
}

void diandao_canshushezhi::on_bt_lueguo_clicked()
{
    // Going on to the next page needs an open port, as on the other pages.
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    emit tozhudakaishezhijiaozhun();
}

void diandao_canshushezhi::showWaiting(int code, int)
{
    m_procedure.stepWaiting(code);
}
