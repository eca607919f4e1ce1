#pragma once
// The line every calibration page shows under its probe title: who
// calibrates, and buttons to change the name, the probe's serial, the
// standard solutions' lots and the acceptance limits and intervals.
#include "calibrationsession.h"

#include <QWidget>

#include <functional>

namespace Ui {
class CalibrationBar;
}
class QLabel;

class CalibrationBar : public QWidget
{
    Q_OBJECT
public:
    explicit CalibrationBar(QWidget *parent = nullptr);
    ~CalibrationBar() override;

    // The page's label naming the probe, kept up to date here.
    void setProbeLabel(QLabel *label) { m_probeLabel = label; }
    // The solutions the page calibrates with now (they follow its choices).
    void setSolutions(std::function<QVector<CalibrationSession::Solution>()> solutions)
    {
        m_solutions = std::move(solutions);
    }
    // Shows the name and the probe as now known.
    void refresh();

private slots:
    void on_bt_caozuoyuan_clicked();
    void on_bt_tanzhen_clicked();
    void on_bt_biaozhunye_clicked();
    void on_bt_xianzhi_clicked();

private:
    QLabel *m_probeLabel = nullptr;
    std::function<QVector<CalibrationSession::Solution>()> m_solutions;
    Ui::CalibrationBar *ui;
};
