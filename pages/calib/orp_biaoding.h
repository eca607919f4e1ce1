#pragma once
// ORP calibration at one point: the live millivolt reading as a number and a
// trend plot while a run lasts; completing the run writes the offset
// (standard minus measured, whole mV), reads it back and says whether the
// probe holds it.
#include "asfoundrules.h"
#include "calibrationrecorder.h"
#include "procedure.h"
#include "stabilityrules.h"

#include <QDialog>
#include <QVector>
#include <QPointF>

namespace Ui {
class orp_biaoding;
}
class ClockTimer;
class Step;
class QwtPlotCurve;
class QwtPlotGrid;

class orp_biaoding : public QDialog
{
    Q_OBJECT
public:
    explicit orp_biaoding(QWidget *parent = nullptr);
    ~orp_biaoding() override;

    bool isRunning() const { return m_running; }

signals:
    // Reads what the probe holds before the first write ("as found").
    void tochuankouduyuanzhi();
    void toduquorpmvzhi();
    void tochuankouxierumvzhibiaoding();
    void orptozhudakaishezhijiaozhun();

public slots:
    // The answer to a live reading.
    void xianshishicemvzhi();
    // Completing a run: the offset is checked at once and written after the
    // electrode's 4 s to settle (a step; the window stays live meanwhile).
    void xierumvzhibiaoding();
    // Each tick of the run's timer.
    void duqumvzhi_orp();
    // The answer to the read-back after the write.
    void xianshibiaodingjieguo();
    void xianshiyuanzhi();
    // An operation ended without its result; only this page's reading, write
    // and read-back concern it.
    void xianshishibai(int code, int exception);
    void resetGrid(QWidget *widget, double factorx, double factory);
    // Connected by name when the form is set up; never connect them again.
    void on_bt_biaoding_clicked();
    void on_bt_queding_clicked();
    // Who calibrates, the probe's serial, the solutions' lots: shown and changeable.
    void on_bt_xiangqing_clicked();
    // "Accept when stable": remembered at once.
    void on_checkBox_wendingjieshou_toggled(bool on);

protected:
    void hideEvent(QHideEvent *event) override;
    // Opening the page (after another probe was chosen, or just later)
    // starts afresh: no result of an earlier calibration stands.
    void showEvent(QShowEvent *event) override;

private:
    void setUpPlot();
    // Ends a run without writing: timer stopped, button back to its start.
    void endRun();
    // Keeps the calibration's result in the calibration record.
    void recordResult(const QString &readBack, const QString &result);
    // With "Accept when stable" on: the run's state after a reading, and its
    // completion or the question when it comes to that.
    void judgeRun();
    void acceptRun(const QString &note);

    bool m_running = false;
    Step *m_settle = nullptr;
    Procedure m_procedure;
    int m_counter = 0;
    QVector<QPointF> m_series;
    QVector<double> m_runReadings; // the run's latest readings, for the stability rule
    int m_writtenOffset = 0;
    // What the probe held before this calibration's write.
    AsFoundRead m_asFound;
    // Accepting the run when stable: its readings on the clock (those of the
    // criterion's window), the criterion as it began, the too-slow question
    // asked, a completion or question under way (their boxes are modal), the
    // note the completion records, and a completion refused or cancelled
    // (the technician completes the run).
    QVector<TimedReading> m_timed;
    StabilityCriterion m_criterion;
    bool m_asked = false;
    bool m_deciding = false;
    QString m_acceptNote;
    bool m_acceptRefused = false;
    QString m_enteredStandard; // the standard value of the last write
    bool m_writing = false;    // a write is under way: its end is recorded
    CalibrationRecorder m_recorder;
    // The result label shows a failed live reading, cleared by the next one.
    bool m_readingFailureShown = false;
    QString m_openingHint; // the status line as the page first showed it
    qint64 m_runStartMs = 0;                   // on the program's clock
    class QwtPlotMarker *m_completeMark = nullptr; // where the last run was completed
    ClockTimer *m_timer = nullptr;
    QwtPlotGrid *m_grid = nullptr;
    QwtPlotCurve *m_curve = nullptr;
    Ui::orp_biaoding *ui;
};
