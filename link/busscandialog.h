#pragma once
// "Scan bus...": asks every address of the bus through the hub and lists the
// probes that answer; the one chosen becomes the probe every page talks to.
// The scanning itself is BusScan's; this is only its view.
#include "busscan.h"

#include <QDialog>

class chuankou;

namespace Ui {
class BusScanDialog;
}

class BusScanDialog : public QDialog
{
    Q_OBJECT
public:
    // baud: the rate the page has chosen, asked unless "All rates" is ticked.
    BusScanDialog(chuankou *hub, int baud, QWidget *parent = nullptr);
    ~BusScanDialog() override;

    BusScan &scan() { return m_scan; }
    // The addresses of the probes the last finished scan of this run found.
    static QList<int> lastFound();

signals:
    // "Use this probe": the line already runs at its rate.
    void probeChosen(int address, int baud);
    // "Calibrate these probes…": the probes found, to be calibrated together.
    void calibrateProbes(const QList<int> &addresses);

public slots:
    void reject() override;

private slots:
    void on_bt_start_clicked();
    void on_bt_cancel_clicked();
    void on_bt_use_clicked();
    void on_bt_calibrate_clicked();

private:
    void showProgress();
    void addEntry(const BusScan::Entry &e);
    void showFinished();
    void updateButtons();

    Ui::BusScanDialog *ui;
    chuankou *m_hub;
    int m_baud;
    bool m_gateway; // the line is a network gateway's: it holds the rate
    BusScan m_scan;
};
