#pragma once
// The maker information page: who made the probe and how to reach them. Its
// "Next page" closes the page cycle back to the communication settings.
#include <QDialog>

namespace Ui {
class changshangxinxi;
}

class changshangxinxi : public QDialog
{
    Q_OBJECT
public:
    explicit changshangxinxi(QWidget *parent = nullptr);
    ~changshangxinxi() override;

signals:
    void tozhudakaitongxun();

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_queding_clicked();

private:
    Ui::changshangxinxi *ui;
};
