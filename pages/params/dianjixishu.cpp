#include "dianjixishu.h"
#include "ui_dianjixishu.h"

#include "catalogue.h"
#include "commsettings.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "messages.h"
#include "scaling.h"

// A window of its own, opened and left at will: Close or Esc closes it, and
// "Read and write" brings it back. It closes with its page.
dianjixishu::dianjixishu(QWidget *parent)
    : QDialog(parent), ui(new Ui::dianjixishu)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    setMaximumSize(int(371 * f.x), int(377 * f.y));
    // The application's font is too large for the design widths
    // ("Electrode coefficient-L:" in 211 px): the texts get a size that fits.
    for (QWidget *w : findChildren<QWidget *>())
        setArialFont(w, 12, f.x);
    setArialFont(ui->label, 16, f.x);
    for (QAbstractButton *b : {ui->bt_duqu, ui->bt_queding, ui->bt_guanbi})
        Feedback::install(b);
    centreOnDesktop(this);
}

dianjixishu::~dianjixishu()
{
    delete ui;
}

void dianjixishu::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void dianjixishu::on_bt_guanbi_clicked()
{
    close();
}

void dianjixishu::on_bt_duqu_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    ui->lb_tishi->setText(tr("Data reading..."));
    emit tochuankouduqushuju();
}

void dianjixishu::showCoefficients(const ElectrodeCoefficients &c)
{
    // A register missing from the answer leaves its field as it was.
    if (!c.l.isEmpty())
        ui->le_dianjil->setText(c.l);
    if (!c.h.isEmpty())
        ui->le_dianjih->setText(c.h);
}

void dianjixishu::xianshishuju()
{
    showCoefficients(decodeElectrode(g_response));
    ui->lb_tishi->setText(tr("Electrode coefficient read successfully!"));
}

void dianjixishu::on_bt_queding_clicked()
{
    if (!readyToSend(this, ui->lb_tishi))
        return;
    const ElectrodeWrite w = buildElectrodeWriteFrame(g_slaveAddress, {ui->le_dianjil->text(), ui->le_dianjih->text()});
    if (!w.ok()) {
        QLineEdit *field = w.refused == ElectrodeField::L ? ui->le_dianjil : ui->le_dianjih;
        if (!w.fieldText.isNull())
            field->setText(w.fieldText);
        Messages::warning(this, w.title, w.text);
        return;
    }
    m_written = w.registers;
    payloadSlot(Op::WriteElectrodeCoefficients) = w.frame;
    ui->lb_tishi->setText(tr("Data writing..."));
    emit tochuankouxierushuju();
}

// The read-back: the fields show two decimals, but the registers decide, so
// 1.235 written as 1235 and held as 1235 is a success.
void dianjixishu::xianshijiaoyan()
{
    showCoefficients(decodeElectrode(g_response));
    ui->lb_tishi->setText(electrodeHeld(g_response, m_written) ? tr("Electrode coefficient written successfully")
                                                               : tr("Electrode coefficient write failed"));
}

// Nothing reaches this one: its hub answer does not exist.
void dianjixishu::xianshijiaoyan2() {}

void dianjixishu::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    if (op != Op::ReadElectrodeCoefficients && op != Op::WriteElectrodeCoefficients
        && op != Op::ReadBackElectrodeCoefficients)
        return;
    ui->lb_tishi->setText(linkFailureText(exception));
}
