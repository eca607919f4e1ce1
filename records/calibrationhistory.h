#pragma once
// "Calibration history": the calibration record, newest first, filtered by
// sensor, with "Export CSV…" and "Report…" for the selected row. One window for the whole program, opened from
// the main window (F11) and from the pH calibration result page.
#include <QDialog>
#include <QVector>

#include "calibrationrecord.h"
#include "correction.h"

namespace Ui {
class CalibrationHistory;
}

class CalibrationHistory : public QDialog
{
    Q_OBJECT
public:
    // Shows the one history window over parent's window, read afresh.
    static CalibrationHistory *open(QWidget *parent);
    // Reads the store again when the window is open, so a calibration just
    // recorded shows at once.
    static void refreshOpenWindow();

    explicit CalibrationHistory(QWidget *parent = nullptr);
    ~CalibrationHistory() override;

    // Reads the store again for the sensor chosen.
    void refresh();
    // Writes the rows shown to path; the status line or a box says how it went.
    bool exportTo(const QString &path);
    // Writes the report of the selected row to path; the status line or a
    // box says how it went. False too when no row is selected.
    bool reportTo(const QString &path);
    // The check of the record's chain, as the line at the top shows it.
    QString chainLine() const;
    // Appends a row correcting the selected one, as entry says; the status
    // line or a box says how it went. False too when no row is selected.
    bool correctSelected(const CorrectionEntry &entry);
    // The due line at the top, and whether it shows something overdue.
    QString dueText() const;
    // The rows shown now.
    const QVector<CalibrationRecord> &shown() const { return m_records; }

private slots:
    void exportAs();
    void reportAs();
    // "Correct…": asks why, who and what the row should read.
    void correctAs();
    void updateReportButton();

private:
    void showChainCheck();
    void showDue();
    // The record of the selected row; null when none is.
    const CalibrationRecord *selectedRecord() const;

    Ui::CalibrationHistory *ui;
    QVector<CalibrationRecord> m_records;
};
