#pragma once
// "Limits and intervals": the acceptance limits the verdicts are judged by
// and the days between calibrations, kept in the settings store.
#include <QDialog>

namespace Ui {
class LimitsDialog;
}

class LimitsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LimitsDialog(QWidget *parent = nullptr);
    ~LimitsDialog() override;

public slots:
    // Keeps the values shown and closes; a store that refuses says so and
    // the dialog stays open.
    void accept() override;
    // Puts the defaults in the fields (kept only with OK).
    void on_bt_moren_clicked();

private:
    Ui::LimitsDialog *ui;
};
