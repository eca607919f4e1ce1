#include "yali_canshushezhi.h"
#include "ui_yali_canshushezhi.h"

#include "conductivityrules.h"
#include "feedback.h"
#include "messages.h"
#include "scaling.h"
#include "settingsstore.h"

namespace {
// The store is read and written with readSetting/writeSetting rather than a
// table model: a refused read or write must be reported, and the model's
// submit hides a refusal behind a plain false that is easy to ignore.
const QString kTable = QStringLiteral("scooter3");
const QString kColumn = QStringLiteral("yalishendubi");
} // namespace

yali_canshushezhi::yali_canshushezhi(QWidget *parent)
    : QDialog(parent), ui(new Ui::yali_canshushezhi)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    // The field and its label sit inside the panel, placed relative to it.
    for (QWidget *w : ui->frame_chuanganqi->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        ::resetGrid(w, f.x, f.y);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label, 30, f.x);
    Feedback::install(ui->bt_queding);
}

yali_canshushezhi::~yali_canshushezhi()
{
    delete ui;
}

void yali_canshushezhi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void yali_canshushezhi::duqushuju()
{
    // A page opens without another page's or panel's outcome.
    ui->lb_tishi->clear();
    QString stored;
    if (!readSetting(kTable, kColumn, &stored)) {
        // The field keeps what it showed; an empty or 0 factor would mislead.
        ui->lb_tishi->setText(settingsReadFailureText());
        return;
    }
    ui->le_zhuanhuanxishu->setText(depthFactorText(stored));
    ui->lb_tishi->setText(tr("Parameter setting read completed"));
}

void yali_canshushezhi::on_bt_queding_clicked()
{
    // A new action: the last one's outcome, or a refusal's box, no longer stands beside it.
    ui->lb_tishi->clear();
    const DepthFactorEntry d = parseDepthFactor(ui->le_zhuanhuanxishu->text());
    if (!d.ok()) {
        if (!d.bound.isEmpty())
            ui->le_zhuanhuanxishu->setText(d.bound);
        Messages::warning(this, d.title, d.text);
        return;
    }
    const QString value = QString::number(d.value);
    if (!writeSetting(kTable, kColumn, value)) {
        ui->lb_tishi->setText(tr("Parameter setting written failed"));
        return;
    }
    ui->le_zhuanhuanxishu->setText(value);
    ui->lb_tishi->setText(tr("Parameter setting written successfully"));
}

void yali_canshushezhi::on_bt_xiayiye_clicked()
{
    emit tozhudakaishezhijiaozhun();
}
