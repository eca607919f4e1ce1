#pragma once
// "Limits and intervals": the acceptance limits, the due interval per sensor
// and the stability criterion, each shown as kept and changeable. OK keeps
// them only when every figure is sensible; a refusal names the figure and
// the dialog stays open on it. Reached from each calibration page's
// Details… and from the result page.
#include <QDialog>

namespace Ui {
class LimitsDialog;
}
class QLineEdit;

class LimitsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LimitsDialog(QWidget *parent = nullptr);
    ~LimitsDialog() override;

    // Shows the dialog over parent; true when the figures were kept.
    static bool edit(QWidget *parent);

    // The fields in the order of LimitsField (limitsrules.h).
    QList<QLineEdit *> fields() const;

public slots:
    void accept() override;

private:
    Ui::LimitsDialog *ui;
};
