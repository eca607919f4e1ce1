#include "limitsdialog.h"
#include "ui_limitsdialog.h"

#include "calibrationsettings.h"
#include "messages.h"
#include "verdictrules.h"

namespace {
void showValues(Ui::LimitsDialog *ui, const AcceptanceLimits &l, const DueIntervals &d)
{
    ui->sb_slopeMin->setValue(l.phSlopeMinPercent);
    ui->sb_slopeMax->setValue(l.phSlopeMaxPercent);
    ui->sb_zero->setValue(l.phZeroMaxMv);
    ui->sb_orp->setValue(l.orpOffsetMaxMv);
    ui->sb_check->setValue(l.checkMaxErrorPh);
    ui->sb_dayPh->setValue(d.ph);
    ui->sb_dayOrp->setValue(d.orp);
    ui->sb_dayDo->setValue(d.dissolvedOxygen);
    ui->sb_dayTurbidity->setValue(d.turbidity);
    ui->sb_daySs->setValue(d.suspendedSolids);
}
} // namespace

LimitsDialog::LimitsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::LimitsDialog)
{
    ui->setupUi(this);
    showValues(ui, storedLimits(), storedIntervals());
}

LimitsDialog::~LimitsDialog()
{
    delete ui;
}

void LimitsDialog::on_bt_moren_clicked()
{
    showValues(ui, AcceptanceLimits(), DueIntervals());
}

void LimitsDialog::accept()
{
    if (ui->sb_slopeMin->value() > ui->sb_slopeMax->value()) {
        Messages::warning(this, windowTitle(), tr("The lowest slope is above the highest."));
        return;
    }
    AcceptanceLimits l;
    l.phSlopeMinPercent = ui->sb_slopeMin->value();
    l.phSlopeMaxPercent = ui->sb_slopeMax->value();
    l.phZeroMaxMv = ui->sb_zero->value();
    l.orpOffsetMaxMv = ui->sb_orp->value();
    l.checkMaxErrorPh = ui->sb_check->value();
    DueIntervals d;
    d.ph = ui->sb_dayPh->value();
    d.orp = ui->sb_dayOrp->value();
    d.dissolvedOxygen = ui->sb_dayDo->value();
    d.turbidity = ui->sb_dayTurbidity->value();
    d.suspendedSolids = ui->sb_daySs->value();
    QString error;
    if (!storeLimits(l, &error) || !storeIntervals(d, &error)) {
        Messages::warning(this, windowTitle(), tr("The limits could not be kept: %1").arg(error));
        return;
    }
    QDialog::accept();
}
