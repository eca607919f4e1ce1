#pragma once
// "Details…" of a calibration page: who calibrates, the probe's serial and
// name, the lot and expiry of the page's solutions, each shown as kept with a
// button to change it, and the limits and intervals the calibrations are
// judged by. Esc or Close leaves it.
#include "calibrationsession.h"

#include <QDialog>

namespace Ui {
class DetailsDialog;
}

class DetailsDialog : public QDialog
{
    Q_OBJECT
public:
    DetailsDialog(QWidget *page, const QString &slaveAddress, const QString &port,
                  const QVector<CalibrationSession::Solution> &solutions);
    ~DetailsDialog() override;

    // Whether anything was given anew while it was open.
    bool changed() const { return m_changed; }

private:
    void showKept();

    Ui::DetailsDialog *ui;
    QString m_port;
    int m_address = 0;
    QVector<CalibrationSession::Solution> m_solutions;
    bool m_changed = false;
};
