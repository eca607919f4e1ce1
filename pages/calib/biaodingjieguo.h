#pragma once
// The result of the last pH calibration: the line fitted through its three
// points, the slope as a percentage of the theoretical one, and a rating;
// beside them the fitted slope, the zero point and the points themselves.
// The page does not talk to the probe; it reads what the pH page left.
#include "calibrationrecorder.h"

#include <QDialog>
#include <QVector>

namespace Ui {
class biaodingjieguo;
}
class QMovie;
class QwtPlotCurve;
class QwtPlotGrid;

class biaodingjieguo : public QDialog
{
    Q_OBJECT
public:
    explicit biaodingjieguo(QWidget *parent = nullptr);
    ~biaodingjieguo() override;

    // Writes the report of the evaluation last recorded here to path; a box
    // says when it could not be written.
    bool saveReportTo(const QString &path);

    // True while the pH reading of a check is awaited.
    bool isChecking() const { return m_checking; }

signals:
    // Back to the module attributes page.
    void tozhudakaishezhijiaozhun();
    // Reads the probe's pH for the check standard.
    void tochuankouduph();

public slots:
    // The page is shown: evaluate the calibration points as they are now.
    void duqushuju();
    void resetGrid(QWidget *widget, double factorx, double factory);
    // Connected by name when the form is set up; never connect it again.
    void on_bt_queding_clicked();
    void on_bt_lishi_clicked();
    // Asks for a file and saves the report of the evaluation shown.
    void on_bt_baogao_clicked();
    // "Check with a buffer…": asks for the buffer's pH (and its lot), then
    // reads the probe's pH in it.
    void on_bt_jiancha_clicked();
    void on_bt_xianzhi_clicked();
    // The probe's pH for the check: its error, verdict and row.
    void xianshijianchaph();
    // A read of this page ended without its answer.
    void xianshishibai(int code, int exception);

private:
    void setupPlot();
    void setupPointTable();
    void showAnimation(int number);
    void showStatus(const QString &text, bool bad);

    Ui::biaodingjieguo *ui;
    QwtPlotGrid *m_grid = nullptr;
    QwtPlotCurve *m_line = nullptr;
    QVector<QwtPlotCurve *> m_points;
    QVector<QMovie *> m_movies; // biaoqing1.gif ... biaoqing5.gif
    CalibrationRecorder m_recorder;
    CalibrationRecord m_evaluation; // the row the page recorded; the report is made from it
    QString m_statusStyle;          // the status line's own look
    bool m_checking = false;        // a check's reading is awaited
    double m_checkBuffer = 7.0;     // the buffer of the last check
};
