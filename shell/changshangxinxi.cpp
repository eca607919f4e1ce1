/*
 * Shows the maker information dialog scaled to the screen. Its confirm button emits
 * tozhudakaitongxun only while the shared g_portOpen flag says the serial port is open, and
 * otherwise shows the port-not-open message.
 */
#include "changshangxinxi.h"
#include "ui_changshangxinxi.h"

#include "feedback.h"
#include "globals.h"
#include "messages.h"
#include "scaling.h"

changshangxinxi::changshangxinxi(QWidget *parent) : QDialog(parent), ui(new Ui::changshangxinxi)
{
    ui->setupUi(this);
    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label, 30, f.x);
    Feedback::install(ui->bt_queding);
}

changshangxinxi::~changshangxinxi()
{
    delete ui;
}

void changshangxinxi::on_bt_queding_clicked()
{
    if (!g_portOpen) {
        Messages::portNotOpen(this);
        return;
    }
    emit tozhudakaitongxun();
}

void changshangxinxi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}
