#pragma once
// Dissolved-oxygen calibration: zero, slope in air and known concentration.
// "Read" puts the probe into the chosen calibration and the hub repeats the
// live reading every 2 s; "Confirm" writes the value shown, ends the
// calibration and judges the read-back.
#include "asfoundrules.h"
#include "calibrationrecorder.h"

#include <QDialog>

namespace Ui {
class rongjieyang_jiaozhun;
}
class QLabel;
class QLineEdit;

class rongjieyang_jiaozhun : public QDialog
{
    Q_OBJECT
public:
    explicit rongjieyang_jiaozhun(QWidget *parent = nullptr);
    ~rongjieyang_jiaozhun() override;

signals:
    // Reads what the probe holds before the first write ("as found").
    void tochuankouduyuanzhi();
    void tochuankouduqushuju();
    void tochuankouxierushuju();
    void tozhudakaishezhijiaozhun();
    // This page's repeating reads stop (0: all of them).
    void stopRepeating(int code);

public slots:
    void xianshiyuanzhi();
    void xianshishuju_lingdian();
    void xianshishuju_xielvnongdu();
    void xianshishuju_xielvnongdu2();
    // Connected by name when the form is set up; never connect them again.
    void on_bt_duqu_clicked();
    void on_bt_quedingjiaozhun_clicked();
    void on_bt_queding_clicked();
    // Who calibrates, the probe's serial, the solutions' lots: shown and changeable.
    void on_bt_xiangqing_clicked();
    void on_comboBox_mulu_currentIndexChanged(const QString &text);
    void duqushuju();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // An operation of this page (43..48) ended without a result.
    void xianshishibai(int code, int exception);

protected:
    void hideEvent(QHideEvent *event) override;
    // Opening the page starts afresh: no earlier result stands.
    void showEvent(QShowEvent *event) override;

private:
    // What the probe held before this calibration's first write.
    AsFoundRead m_asFound;
    enum class Phase {
        Idle,       // nothing running: "Confirm" needs a "Read" first
        Live,       // the probe is in m_point's calibration, its reading repeats
        Confirming, // the value is being written and read back
        Done,       // the result is shown
    };

    void applyLook(int index);
    // A result belongs to the calibration that produced it.
    void clearResult();
    void stopRepeatTimers();
    void leave();
    void judge(int readBack);

    Phase m_phase = Phase::Idle;
    int m_point = 0;   // the calibration read or confirmed (DoCalPoint)
    int m_written = -1; // the register value "Confirm" wrote
    // As they stood at "Confirm".
    QString m_rememberedCurrent, m_rememberedConcentration;
    CalibrationRecorder m_recorder;
    QString m_openingHint; // the status line as the page first showed it
    // The concentration a read last put into its field: a field still
    // holding it (or empty) takes the next read, one the technician typed
    // keeps what was typed and the probe's value shows beside it.
    QString m_readConcentration;
    void showConcentrationRead(const QString &text);
    // Keeps the confirmed calibration's result in the calibration record.
    void recordResult(const QString &readBack, const QString &result);
    Ui::rongjieyang_jiaozhun *ui;
};
