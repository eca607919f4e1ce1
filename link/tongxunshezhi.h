#pragma once
// The communication settings page: the user picks the port, opens it, reads
// the probe's baud rate (and the digital sensor's slave address) and writes
// new ones. The page never touches the port: it fills the shared globals and
// asks the hub through its signals; the hub answers through its slots.
#include <QDialog>
#include <QPointer>

class chuankou;
class BusScanDialog;

namespace Ui {
class tongxunshezhi;
}

// The last Write, until a failed read clears it: the baud combo index
// (kNoBaudIndex, -1, when nothing is pending; 0 is a real write of 1200 baud)
// and the slave address (kNoAddress, 0, when nothing is pending).
extern int g_writtenBaudIndex;
extern int g_writtenAddress;

class tongxunshezhi : public QDialog
{
    Q_OBJECT
public:
    explicit tongxunshezhi(QWidget *parent = nullptr);
    ~tongxunshezhi() override;

    // Whether the page believes the port is open (Open pressed, no Close or failure since).
    bool isOpenSelected() const { return m_open; }
    // The hub "Scan bus..." asks through (the main window sets it).
    void setHub(chuankou *hub);
    // The scan's dialog while it is open.
    BusScanDialog *scanDialog() const;

signals:
    void tozhudakaimokuaishuxing(); // OK: the main window shows the live display
    void dakaichuankou();           // open or close the port with g_portName, g_baudRate
    void toduqubotelv();            // read the baud rate (and the sensor's address)
    void tozhuxianlvdeng();
    void tozhuxianhongdeng();
    void tomokuaixieru();           // send the 1000 module's write frame
    void tochuanganqixieru();       // send the digital sensor's write frame
    void calibrateProbes(const QList<int> &addresses); // the bus scan's "Calibrate these probes…"

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_queding_released();
    void on_bt_queding_pressed();
    void on_bt_xieru_released();
    void on_bt_xieru_pressed();
    void on_bt_duqu_released();
    void on_bt_duqu_pressed();
    void on_bt_xieru_clicked();
    void on_comboBox_leixing_currentIndexChanged(const QString &text);
    void on_bt_duqu_clicked();
    void on_bt_dakaichuankou_clicked();
    void on_bt_queding_clicked();
    void chuankoudabukai();
    void xianshishuju();
    void xianshiduqushibai();
    // The hub's port opened, closed or went away: the page shows that state,
    // whoever opened or closed it.
    void xianshichuankouzhuangtai(bool open);
    void showConnecting(const QString &endpoint);
    void chuankouduankai();
    // An operation of this page ended without its result.
    void xianshishibai(int code, int exception);
    // "Scan bus...": a dialog asks every address and lists the probes.
    void on_bt_saomiao_clicked();
    // A probe chosen from the scan: the page shows it as a Read that found it.
    void xianshisaomiaojieguo(int address, int baud);

private:
    // What to do once the port is open, for the module type chosen.
    QString readHint() const;
    void refreshPortList();
    // The address typed into the spin box, or 0 after refusing it with a box.
    int typedAddress();

    Ui::tongxunshezhi *ui;
    bool m_open = false;
    bool m_connecting = false; // a gateway's connection is under way
    QPointer<chuankou> m_hub;
    QPointer<BusScanDialog> m_scanDialog;
};
