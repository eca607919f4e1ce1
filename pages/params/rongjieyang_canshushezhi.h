#pragma once
// Dissolved-oxygen parameters: filter constant, air pressure and salinity,
// read, written and checked against what the probe then holds. The page owns
// the electrode-coefficient window and carries its requests to the hub and
// the hub's answers back to it.
#include "dorules.h"

#include "procedure.h"

#include <QDialog>

namespace Ui {
class rongjieyang_canshushezhi;
}
class dianjixishu;

class rongjieyang_canshushezhi : public QDialog
{
    Q_OBJECT
public:
    explicit rongjieyang_canshushezhi(QWidget *parent = nullptr);
    ~rongjieyang_canshushezhi() override;

signals:
    void tochuankouduqucanshushezhi_rongjieyang();
    void tochuankouxierushuzhi_rongjieyang();
    void tozhudakaishezhijiaozhun();
    // Relays between the electrode window and the hub.
    void tochuankoududianjishuju();
    void tochuankouxiedianjixishu();
    void todianjixianshuju();
    void todianjixishuxianshijiaoyan();
    void todianjixishuxianshijiaoyan2();
    void todianjixishuxianshishibai(int code, int exception);

public slots:
    // The hub waits for the probe to store a written value: say so.
    void showWaiting(int code, int ms);
    void duqushuju();
    void xianshishuju();
    void xianshijiaoyan1();
    void xianshijiaoyan2();
    void xianshijiaoyan3();
    // Connected by name when the form is set up; never connect them again.
    void on_bt_queding_clicked();
    void on_bt_xiayiye_clicked();
    void on_bt_dianjiduxie_clicked();
    void dianjitochuankoudushuju();
    void dianjitochuankouxieshuju();
    void chuankoutodianjixianshuju();
    void chuankoutodianjixianshijiaoyan();
    void chuankoutodianjixianshijiaoyan2();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // An operation of this page (11, 12, 13) or of the electrode window
    // (16, 17, 18, passed on to it) ended without a result.
    void xianshishibai(int code, int exception);

protected:
    // The electrode window goes with its page.
    void hideEvent(QHideEvent *event) override;

private:
    // A write under way; leaving the page ends it without its result.
    Procedure m_procedure;
    void showParams(const DoParams &p);

    DoRegisters m_written; // what the last "Save" wrote, for the read-back
    dianjixishu *m_dianjixishu = nullptr;
    Ui::rongjieyang_canshushezhi *ui;
};
