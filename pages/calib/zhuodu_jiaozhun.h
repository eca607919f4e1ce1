#pragma once
// Turbidity and suspended-solids calibration: the probe runs the calibration
// task; the page starts it, writes the standard values, shows the probe's
// measured value and its result code, and ends the task.
#include "asfoundrules.h"
#include "calibrationrecorder.h"
#include "procedure.h"
#include "turbcalrules.h"

#include <QDialog>

namespace Ui {
class zhuodu_jiaozhun;
}
enum class Op : int;
class QLabel;
class Step;
class QLineEdit;

class zhuodu_jiaozhun : public QDialog
{
    Q_OBJECT
public:
    explicit zhuodu_jiaozhun(QWidget *parent = nullptr);
    ~zhuodu_jiaozhun() override;

signals:
    // Reads what the probe holds before the first write ("as found").
    void tochuankouduyuanzhi();
    void tochuankoudanweixuanze();
    void tochuankoududianzilingdian();
    void tochuankoutuichurenwuhao();
    void tochuankoudubiaozhunye();
    void tochuankouxierushuju_biaoye();
    void tochuankouxiexfrenwuhao();
    void tochuankouduxfshicezhi();
    void tochuankouxierushuju_xf();
    void tozhudakaishezhijiaozhun();
    // This page's repeating reads stop (0: all of them).
    void stopRepeating(int code);

public slots:
    void xianshiyuanzhi();
    // The page is opened: the panel of the probe's channel.
    void duqushuju();
    // Answers of the hub's operations.
    void danweixuanzechenggong();
    void xianshidianzilingdian();
    void renwuhaotuichuchenggong();
    void xianshibiaozhunyeshicezhi();
    void xianshibiaoyezhijiaoyan();
    void xianshixfshicezhi();
    void xianshixfjiaozhun();
    // Kept as entry points; no signal reaches them.
    void xianshijindutiao();
    void xfrenwuhaowancheng();
    // One of this page's operations (or a step of its chain) ended without
    // its result; other pages' codes are ignored.
    void xianshishibai(int code, int exception);

    // Connected by name when the form is set up; never connect them again.
    void on_bt_zd_dianzi_clicked();
    void on_bt_xf_dianzi_clicked();
    void on_bt_zd_jinrujiaozhun_clicked();
    void on_bt_xf_jinrujiaozhun_clicked();
    void on_comboBox_zd_mulu_currentIndexChanged(int index);
    void on_comboBox_xf_mulu_currentIndexChanged(int index);
    void on_comboBox_xf_biaodigdianshu_currentIndexChanged(int index);
    void on_bt_zd_biaozhunyeduqu_clicked();
    void on_bt_zd_biaozhunyequeding_clicked();
    void on_bt_xf_renwuhao_clicked();
    void on_bt_xf_duqu_clicked();
    void on_bt_xf_queding_clicked();
    void on_bt_queding_clicked();
    // Who calibrates, the probe's serial, the solutions' lots: shown and changeable.
    void on_bt_xiangqing_clicked();
    void resetGrid(QWidget *widget, double factorx, double factory);

protected:
    // Leaving the page by any route ends its readings.
    void hideEvent(QHideEvent *event) override;

private:
    // Before a write: who, which probe, the solution (false: not to be
    // written).
    bool readyToWrite(bool withStandard = false);
    // Right before a write whose chain starts with writeCode: what the probe
    // holds is read first, once a calibration.
    void readAsFoundBefore(Op writeCode);
    AsFoundRead m_asFound;
    bool canSend();
    void startElectronicZero(QLabel *result);
    void enterCalibration();
    // Writes the number of points and starts the suspended-solids task.
    bool startSsTask();
    // The hub's repeat timers this page's operations start.
    void stopRepeatTimers();
    bool turbidityShown() const;
    QLabel *zeroResultLabel() const;
    void showPanelUnits();
    // A measured value on its panel, with the unit it is shown in.
    void showMeasured(TurbCalPanel panel, QLineEdit *field, QLabel *unit);
    void showResult(QLabel *label);
    void setCatalog(int index, const QList<QWidget *> &controls, const QList<QLabel *> &labels);
    // The calibration record of the step now under way: begun when it is
    // sent, saved once with its result (or its failure).
    void beginRecord(const char *sensor, const QString &point, const QString &entered = QString(),
                     const QString &written = QString());
    void finishRecord(const QString &readBack, const QString &result);

    Ui::zhuodu_jiaozhun *ui;
    CalibrationRecord m_record;
    bool m_recording = false;
    // A calibration step under way (its wait, write and read-back, or the
    // electronic zero's task): the page's other buttons wait for its end.
    Procedure m_procedure;
    Step *m_settle = nullptr;
    CalibrationRecorder m_recorder;
};
