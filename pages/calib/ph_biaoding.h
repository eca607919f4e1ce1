#pragma once
// pH calibration at three buffers (alkaline, neutral, acid): each point shows
// the electrode's live millivolts as a number and a trend plot while it runs,
// and writes them with the buffer choice when the technician declares the
// reading stable. Also reads and writes the calibration temperature, and
// hands the three points to the result page through the shared pH globals.
#include "asfoundrules.h"
#include "calibrationrecorder.h"
#include "calibrationsession.h"
#include "procedure.h"
#include "stabilityrules.h"

#include <QDialog>
#include <QPointF>
#include <QVector>

namespace Ui {
class ph_biaoding;
}
class ClockTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotMarker;
class Step;
struct PhPointWrite;
enum class PhPoint;

class ph_biaoding : public QDialog
{
    Q_OBJECT
public:
    explicit ph_biaoding(QWidget *parent = nullptr);
    ~ph_biaoding() override;

signals:
    void tochuankouduquwendu_phbiaoding();
    // Reads what the probe holds before the first write ("as found").
    void tochuankouduyuanzhi();
    void toduqumvzhi();
    void tochuankouxierumv_jian();
    void tochuankouxierumv_zhong();
    void tochuankouxierumv_suan();
    void tochuanxiewendu();
    void tozhudakaibiaodingjieguo();
    // "Previous page": back to the module attributes.
    void phtozhudakaishezhijiaozhun();

public slots:
    // The page is shown: read the calibration temperature.
    void duqushuju();
    // Connected by name when the form is set up; never connect them again.
    void on_bt_biaoding_jian_clicked();
    void on_bt_biaoding_zhong_clicked();
    void on_bt_biaoding_suan_clicked();
    void on_comboBox_jian_currentIndexChanged(const QString &text);
    void on_comboBox_zhong_currentIndexChanged(const QString &text);
    void on_comboBox_suan_currentIndexChanged(const QString &text);
    void on_bt_wendu_clicked();
    void on_bt_queding_clicked();
    // Who calibrates, the probe's serial, the solutions' lots: shown and changeable.
    void on_bt_xiangqing_clicked();
    void on_bt_fanhui_clicked();
    // Answers: the temperature read, a live mV reading, each point's
    // read-back, the temperature's read-back.
    void xianshiwendu();
    void xianshimvzhi();
    void xianshibiaodingjieguo_jian();
    void xianshibiaodingjieguo_zhong();
    void xianshibiaodingjieguo_suan();
    void xianshiwendujieguo();
    void xianshiyuanzhi();
    // An operation ended without its result; only this page's operations
    // (27..39) concern it.
    void xianshishibai(int code, int exception);
    // A point's write, after the second press of its button.
    void xierumvzhi_jian();
    void xierumvzhi_zhong();
    void xierumvzhi_suan();
    // Each point's timer: ask for the next live reading.
    void duqumvzhi_jian();
    void duqumvzhi_zhong();
    void duqumvzhi_suan();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // "Accept when stable": remembered at once.
    void on_checkBox_wendingjieshou_toggled(bool on);

protected:
    // Leaving the page by any route ends a running point without writing.
    void hideEvent(QHideEvent *event) override;
    // Opening the page starts a new calibration: no point counts as done.
    void showEvent(QShowEvent *event) override;

private:
    struct Point {
        QComboBox *combo = nullptr;
        QLineEdit *mv = nullptr;
        QLabel *result = nullptr;
        QPushButton *button = nullptr;
        QwtPlot *plot = nullptr;
        QwtPlotCurve *curve = nullptr;
        ClockTimer *timer = nullptr;
        bool running = false;
        int counter = 0;
        QVector<QPointF> series;
        QLabel *stability = nullptr;
        QVector<double> readings; // the run's latest, for the stability rule
        int written = 0; // mV x 10 of the last write
        QString entered; // the mV text of the last write
        QString reading; // the electrode's last reading, as the field showed it
        bool writing = false; // a write is under way: its end is recorded
        int flag = -1;   // buffer choice of the last write; -1 before one is sent
        bool calibrated = false; // its last write was read back as held, since the page opened
        qint64 runStartMs = 0;   // on the program's clock
        QwtPlotMarker *completeMark = nullptr; // where the last run was completed
        // Accepting the point when stable: the run's readings on the clock
        // (those of the criterion's window), the criterion as the run began,
        // the too-slow question asked, a completion or question under way
        // (their boxes are modal), the note the completion records, and a
        // completion refused or cancelled (the technician completes the run).
        QVector<TimedReading> timed;
        StabilityCriterion criterion;
        bool asked = false;
        bool deciding = false;
        QString acceptNote;
        bool acceptRefused = false;
    };

    void setUpPlot(Point &p);
    void toggleRun(PhPoint point);
    void endRun(Point &p);
    void endRuns();
    void writePoint(PhPoint point);
    // Checks a point's write at once; false (with the page's box) when refused.
    bool prepareWrite(PhPoint point, PhPointWrite *w);
    void sendPoint(PhPoint point, const PhPointWrite &w, const QString &entered);
    void forgetCalibrations();
    void showPointResult(PhPoint point);
    void chooseBuffer(PhPoint point);
    // The buffer choice register 0x0033 should keep for a point: its last
    // write's, or before one, its combo box's.
    int heldChoice(PhPoint point) const;
    // Keeps a point's result in the calibration record.
    void recordPoint(PhPoint point, const QString &readBack, const QString &result);
    // Before a write: who, which probe, the solution (false: not to be
    // written).
    bool readyToWrite(const QVector<CalibrationSession::Solution> &solutions);
    // Right before a write whose chain starts with writeCode: what the probe
    // holds is read first, once a calibration.
    void readAsFoundBefore(int writeCode);
    // With "Accept when stable" on: the running point's state after a
    // reading, and its completion or the question when it comes to that.
    void judgeRun(PhPoint point);
    void acceptPoint(PhPoint point, const QString &note);

    AsFoundRead m_asFound;
    Point m_points[3];
    int m_current = 0;
    double m_enteredTemperature = 0.0;
    CalibrationRecorder m_recorder;
    // A write under way (its settle, the frames, the read-back): the page's
    // other buttons wait for its end.
    Procedure m_procedure;
    Step *m_settle = nullptr;
    Ui::ph_biaoding *ui;
};
