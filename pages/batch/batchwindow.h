#pragma once
// "Batch calibration": the probes of the bus in one table, each with its live
// millivolts, a stability lamp and the state of the current point; the run
// itself is BatchCalibration's, this is only its view.
#include <QDialog>
#include <QList>
#include <QPointer>

class BatchCalibration;
class chuankou;

namespace Ui {
class BatchWindow;
}

class BatchWindow : public QDialog
{
    Q_OBJECT
public:
    // addresses: the probes to start with (the last bus scan's), typed over as wished.
    BatchWindow(chuankou *hub, const QList<int> &addresses, QWidget *parent = nullptr);
    ~BatchWindow() override;

    BatchCalibration *run() const { return m_run; }

    // Opens the window over parent, deleted when closed.
    static BatchWindow *open(chuankou *hub, const QList<int> &addresses, QWidget *parent);

public slots:
    void reject() override;

private slots:
    void on_cb_sensor_currentIndexChanged(int index);
    void on_bt_start_clicked();
    void on_bt_accept_clicked();
    void on_bt_retry_clicked();
    void on_bt_skip_clicked();
    void on_bt_report_clicked();
    void on_bt_close_clicked();
    void on_bt_limits_clicked();

private:
    bool makeRun();
    void showProbe(int index);
    void pointFinished(int point);
    void showInstruction();
    int selectedAddress() const;
    void updateButtons();

    Ui::BatchWindow *ui;
    QPointer<chuankou> m_hub;
    BatchCalibration *m_run = nullptr;
    int m_nextPoint = 0;
    bool m_running = false; // a point is under way
};
