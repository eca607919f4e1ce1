#pragma once
// The pressure-to-depth factor: a local setting, not a probe parameter. The
// live display multiplies the pressure by it to show the depth.
#include <QDialog>

namespace Ui {
class yali_canshushezhi;
}

class yali_canshushezhi : public QDialog
{
    Q_OBJECT
public:
    explicit yali_canshushezhi(QWidget *parent = nullptr);
    ~yali_canshushezhi() override;

signals:
    void tozhudakaishezhijiaozhun();

public slots:
    // The page is opened: show the stored factor.
    void duqushuju();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // Connected by name when the form is set up; never connect them again.
    void on_bt_queding_clicked();
    void on_bt_xiayiye_clicked();

private:
    Ui::yali_canshushezhi *ui;
};
