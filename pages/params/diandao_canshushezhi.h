#pragma once
// Conductivity/TDS parameters: reads the probe's five registers when opened,
// writes them in one frame on "Save" and tells whether the probe now holds
// what was entered.
#include "procedure.h"

#include <QDialog>
#include <QVector>

namespace Ui {
class diandao_canshushezhi;
}
struct ConductivityParams;

class diandao_canshushezhi : public QDialog
{
    Q_OBJECT
public:
    explicit diandao_canshushezhi(QWidget *parent = nullptr);
    ~diandao_canshushezhi() override;

signals:
    void toduqucanshushezhi_diandao();
    void tochuankouxieruzhi_diandao();
    void tozhudakaishezhijiaozhun();

public slots:
    // The hub waits for the probe to store a written value: say so.
    void showWaiting(int code, int ms);
    // The page is opened: ask the probe for the parameters.
    void duqushuju();
    // The answer to the read.
    void xianshicanshu();
    // The answer to the read-back after a write.
    void xianshicanshujiaoyan();
    // An operation ended without its result; only this page's read, write and
    // read-back concern it.
    void xianshishibai(int code, int exception);
    void resetGrid(QWidget *widget, double factorx, double factory);
    // Connected by name when the form is set up; never connect them again.
    void on_bt_queding_clicked();
    void on_bt_lueguo_clicked();

private:
    // A write under way; leaving the page ends it without its result.
    Procedure m_procedure;
    void showParams(const ConductivityParams &p);

    // The registers of the write under way, compared with the read-back.
    QVector<quint16> m_written;
    Ui::diandao_canshushezhi *ui;
};
