/*
 * Shows the stored limits, intervals and stability figures as texts in thirteen line edits and
 * keeps them only through accept. fields() fixes the order that limitsTexts and parseLimits share,
 * so the index of a refused LimitsField picks its line edit.
 */
#include "limitsdialog.h"
#include "ui_limitsdialog.h"

#include "limitsrules.h"
#include "messages.h"

LimitsDialog::LimitsDialog(QWidget *parent) : QDialog(parent), ui(new Ui::LimitsDialog)
{
    ui->setupUi(this);
    const QStringList texts = limitsTexts(storedLimitsSettings());
    const QList<QLineEdit *> all = fields();
    // Room for a figure such as "105.5" however long the labels beside it run.
    const int figure = fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) + 12;
    for (int i = 0; i < all.size(); ++i) {
        // value() leaves a field empty if fewer texts came back than there are fields.
        all[i]->setText(texts.value(i));
        all[i]->setMinimumWidth(figure);
    }
    all.first()->setFocus();
    adjustSize();
}

LimitsDialog::~LimitsDialog()
{
    delete ui;
}

bool LimitsDialog::edit(QWidget *parent)
{
    LimitsDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

QList<QLineEdit *> LimitsDialog::fields() const
{
    return {ui->le_slopeMin, ui->le_slopeMax, ui->le_zero,     ui->le_orp,     ui->le_check,
            ui->le_phDays,   ui->le_orpDays,  ui->le_doDays,   ui->le_turbDays, ui->le_ssDays,
            ui->le_drift,    ui->le_window,   ui->le_wait};
}

void LimitsDialog::accept()
{
    QStringList texts;
    for (QLineEdit *field : fields())
        texts << field->text();
    LimitsSettings settings;
    LimitsField wrong = LimitsField::PhSlopeMin;
    const QString problem = parseLimits(texts, &settings, &wrong);
    if (!problem.isEmpty()) {
        Messages::warning(this, windowTitle(), problem);
        // parseLimits sets wrong when it refuses; the dialog stays open with the faulty text
        // selected for retyping.
        QLineEdit *field = fields().value(int(wrong));
        field->setFocus();
        field->selectAll();
        return;
    }
    QString error;
    if (!storeLimitsSettings(settings, &error)) {
        Messages::warning(this, windowTitle(), tr("The limits and intervals could not be kept: %1").arg(error));
        return;
    }
    // Reached only after a successful store, so edit returns true only when the figures were kept.
    QDialog::accept();
}
