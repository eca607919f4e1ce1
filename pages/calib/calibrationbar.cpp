/*
 * Shows who calibrates and which probe is chosen, and hands each button to a session dialog or the
 * limits dialog; the name and probe buttons call refresh afterwards so the line shows what was
 * entered.
 */
#include "calibrationbar.h"
#include "ui_calibrationbar.h"

#include "globals.h"
#include "limitsdialog.h"
#include "messages.h"
#include "probename.h"

CalibrationBar::CalibrationBar(QWidget *parent) : QWidget(parent), ui(new Ui::CalibrationBar)
{
    ui->setupUi(this);
}

CalibrationBar::~CalibrationBar()
{
    delete ui;
}

void CalibrationBar::refresh()
{
    const QString name = storedOperator();
    ui->lb_caozuoyuan->setText(name.isEmpty() ? tr("Calibrated by: not given yet") : tr("Calibrated by: %1").arg(name));
    // Without a probe label only the operator line is updated.
    if (m_probeLabel)
        m_probeLabel->setText(probeTitle(probeAt(g_slaveAddress, g_portName)));
}

void CalibrationBar::on_bt_caozuoyuan_clicked()
{
    CalibrationSession::askOperator(this);
    refresh();
}

void CalibrationBar::on_bt_tanzhen_clicked()
{
    const ProbeIdentity probe = probeAt(g_slaveAddress, g_portName);
    // Address 0 or an empty port means no probe has been chosen, so nothing is asked.
    if (probe.address == 0 || probe.port.isEmpty()) {
        Messages::information(this, tr("Probe identity"), tr("Choose a port and a probe address first."));
        return;
    }
    CalibrationSession::askProbe(this, probe.port, probe.address);
    refresh();
}

void CalibrationBar::on_bt_biaozhunye_clicked()
{
    // Before setSolutions is called the button does nothing.
    if (m_solutions)
        CalibrationSession::askSolutions(this, m_solutions());
}

void CalibrationBar::on_bt_xianzhi_clicked()
{
    LimitsDialog dialog(this);
    dialog.exec();
}
