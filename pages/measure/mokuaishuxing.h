#pragma once
// Module attributes: the conductivity/TDS display choice (kept locally), the
// probe's turbidity/suspended-solids mode (written to the probe), and the way
// to every parameter and calibration page.
#include "settingsstore.h"

#include "procedure.h"

#include <QDialog>

namespace Ui {
class mokuaishuxing;
}

class mokuaishuxing : public QDialog
{
    Q_OBJECT
public:
    explicit mokuaishuxing(QWidget *parent = nullptr);
    ~mokuaishuxing() override;

signals:
    void tozhudakaishishixianshi();
    void tochuankouduqushuju();
    void toxinghaoxieru();
    void tozhudakaidiandaolv_canshu();
    void tozhudakaiyali_canshu();
    void tozhudakairongjieyang_canshu();
    void tozhudakaizhuodu_canshu();
    void tozhudakaiph_biaoding();
    void tozhudakaiorp_biaoding();
    void tozhudakairongjieyang_jiaozhun();
    void tozhudakaizhuodu_jiaozhun();
    // "Batch calibration…": the main window opens the batch over the hub.
    void tozhudakaipiliangbiaoding();

public slots:
    // The hub waits for the probe to store a written value: say so.
    void showWaiting(int code, int ms);
    // Connected by name when the form is set up; never connect them again.
    void on_bt_zhuodujiaozhun_clicked();
    void on_bt_rongjieyangjiaozhun_clicked();
    void on_bt_orpbiaoding_clicked();
    void on_bt_phbiaoding_clicked();
    void on_bt_piliangbiaoding_clicked();
    void on_bt_zhuoducanshu_clicked();
    void on_bt_rongjieyangcanshu_clicked();
    void on_bt_yalicanshu_clicked();
    void on_bt_diandaolvcanshu_clicked();
    void on_bt_diandaolvtdsxuanze_clicked();
    void on_bt_xiayiye_clicked();
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_zhuoduxuanfuxuanze_clicked();
    void duqushuju();
    void xianshishezhijieguo();
    // The mode write or its read-back ended without a result.
    void xianshishibai(int code, int exception);

private:
    // A write under way; leaving the page ends it without its result.
    Procedure m_procedure;
    void showTurbidityTexts(bool turbidity);
    int m_modeBeforeWrite = 0; // kept while a mode write is under way
    StoredSetting m_conductivityChoice{QStringLiteral("scooter2"), QStringLiteral("diandaotds"), QStringLiteral("1")};

    Ui::mokuaishuxing *ui;
};
