#pragma once
// The electrode coefficients L and H of the dissolved-oxygen sensor, in a
// small window of their own. The dissolved-oxygen parameter page owns it and
// carries its requests to the hub and the answers back.
#include "dorules.h"

#include <QDialog>

namespace Ui {
class dianjixishu;
}

class dianjixishu : public QDialog
{
    Q_OBJECT
public:
    explicit dianjixishu(QWidget *parent = nullptr);
    ~dianjixishu() override;

signals:
    void tochuankouduqushuju();
    void tochuankouxierushuju();

public slots:
    void xianshishuju();
    void xianshijiaoyan();
    void xianshijiaoyan2();
    // Connected by name when the form is set up; never connect them again.
    void on_bt_duqu_clicked();
    void on_bt_queding_clicked();
    void on_bt_guanbi_clicked();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // The read (16), the write (17) or its read-back (18) ended without a result.
    void xianshishibai(int code, int exception);

private:
    void showCoefficients(const ElectrodeCoefficients &c);

    ElectrodeRegisters m_written; // what the last "Confirm" wrote, for the read-back
    Ui::dianjixishu *ui;
};
