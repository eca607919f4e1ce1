#pragma once
// Turbidity / suspended-solids parameters: the main unit, the wiper's
// cleaning interval and the offset, read, written and read back; the wiper
// state, one lens-scrape run and the probe's factory reset.
#include "turbidityrules.h"

#include "procedure.h"

#include <QDialog>

namespace Ui {
class zhuodu_canshushezhi;
}

class zhuodu_canshushezhi : public QDialog
{
    Q_OBJECT
public:
    explicit zhuodu_canshushezhi(QWidget *parent = nullptr);
    ~zhuodu_canshushezhi() override;

signals:
    void tochuankouduqucanshushezhi_zhuodu();
    void tochuankouxierushuzhi_zhuodu();
    void tochuankouhuifuchuchangshezhi_zhuodu();
    void tochuankouguaxijingtou_zhuodu();
    void tochuankouguashuazhuangtai_zhuodu();
    void tozhudakaishezhijiaozhun();

public slots:
    // The hub waits for the probe to store a written value: say so.
    void showWaiting(int code, int ms);
    // The page is opened: fill the unit choices for the probe's mode and read.
    void duqushuju();
    // Answers: the parameters read, their read-back after "Save", the reset,
    // the lens-scrape run and the wiper state.
    void xianshishuju();
    void xianshijiaoyan_danweishijian();
    void xianshichuchanghuifuchenggong();
    void guashuahouduquzhuangtai();
    void xianshiguashuazhuangtai();
    // One of this page's operations (or a step of the write's chain) ended
    // without its result; other pages' codes are ignored.
    void xianshishibai(int code, int exception);

    // Connected by name when the form is set up; never connect them again.
    void on_bt_queding_clicked();
    void on_bt_huifuchuchang_clicked();
    void on_bt_guaxijingtou_clicked();
    void on_bt_guashuazhuangtai_clicked();
    void on_bt_xiayiye_clicked();
    void resetGrid(QWidget *widget, double factorx, double factory);

private:
    // A write under way; leaving the page ends it without its result.
    Procedure m_procedure;
    // The port is open and the probe's address known; otherwise says why.
    bool canSend();
    // The probe reports a measuring mode that is neither turbidity nor
    // suspended solids; modeText() is its value ("0x0003").
    bool modeUnknown() const;
    QString modeText() const;
    // Copies a decoded answer into the unit, interval and offset widgets.
    void showParams(const TurbidityReading &r);

    TurbidityRegisters m_written; // what "Save" wrote, for the read-back
    bool m_readAfterReset = false; // the running read follows an accepted reset

    Ui::zhuodu_canshushezhi *ui;
};
