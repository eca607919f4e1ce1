#include "messages.h"
#include "ui_promptdialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <functional>

namespace Messages {
namespace {

bool g_recording = false;
QList<Record> g_records;
QMessageBox::StandardButton g_questionAnswer = QMessageBox::No;
QList<QStringList> g_promptAnswers;
QList<Record> g_prompts;

QMessageBox::StandardButton show(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                 QMessageBox::StandardButton button)
{
    if (g_recording) {
        g_records.append({kind, title, text, kind == Kind::Question ? QMessageBox::No : button});
        return button;
    }
    // Without a window system (a terminal tool) the text goes to the terminal.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return button;
    }
    // A box without a parent would appear wherever the system likes; put it
    // over the window the user is working in.
    if (!parent)
        parent = QApplication::activeWindow();
    switch (kind) {
    case Kind::Question:
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    case Kind::Warning:
        return QMessageBox::warning(parent, title, text, button);
    case Kind::Information:
        return QMessageBox::information(parent, title, text, button);
    case Kind::Critical:
        return QMessageBox::critical(parent, title, text, button);
    }
    return button;
}

} // namespace

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButton button)
{
    return show(Kind::Warning, parent, title, text, button);
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButton button)
{
    return show(Kind::Information, parent, title, text, button);
}

QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButton button)
{
    return show(Kind::Critical, parent, title, text, button);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text)
{
    if (g_recording) {
        g_records.append({Kind::Question, title, text});
        return g_questionAnswer;
    }
    return show(Kind::Question, parent, title, text, QMessageBox::No);
}

namespace {

std::function<void(QDialog *)> g_promptInspector;

// The prompt's form, its fields in the order of labels.
QList<QLineEdit *> buildPrompt(QDialog &dialog, const QString &title, const QString &text, const QStringList &labels,
                               const QStringList &values)
{
    Ui::PromptDialog form;
    form.setupUi(&dialog);
    dialog.setWindowTitle(title);
    form.lb_text->setText(text);
    QList<QLineEdit *> fields;
    for (int i = 0; i < labels.size(); ++i) {
        auto *field = new QLineEdit(values.value(i), &dialog);
        // Room for a name, a serial or a date as typed, not the few pixels the form would leave.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
        auto *label = new QLabel(labels.at(i), &dialog);
        label->setBuddy(field);
        // As tall as its field: a Chinese label's ink is taller than its font's line.
        label->setMinimumHeight(field->sizeHint().height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        form.formLayout->addRow(label, field);
        fields.append(field);
    }
    if (!fields.isEmpty())
        fields.first()->setFocus();
    // The dialog as tall as its wrapped text needs at its width.
    dialog.adjustSize();
    return fields;
}

} // namespace

QStringList prompt(QWidget *parent, const QString &title, const QString &text, const QStringList &labels,
                   const QStringList &values)
{
    QStringList typed;
    if (g_recording) {
        g_prompts.append({Kind::Question, title, text, QMessageBox::Ok});
        if (g_promptInspector) {
            QDialog dialog(parent);
            buildPrompt(dialog, title, text, labels, values);
            g_promptInspector(&dialog);
        }
        typed = g_promptAnswers.isEmpty() ? values : g_promptAnswers.takeFirst();
    } else if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QDialog dialog(parent ? parent : QApplication::activeWindow());
        const QList<QLineEdit *> fields = buildPrompt(dialog, title, text, labels, values);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        for (QLineEdit *field : fields)
            typed << field->text();
    } else {
        // A terminal tool has no one to ask: the values stand.
        typed = values;
    }
    for (QString &t : typed)
        t = t.trimmed();
    return typed;
}

void portNotOpen(QWidget *parent)
{
    warning(parent, QCoreApplication::translate("Messages", "Serial port problem"),
            QCoreApplication::translate("Messages", "The serial port is not open, please set!"));
}

void setRecording(bool on)
{
    g_recording = on;
}

void setQuestionAnswer(QMessageBox::StandardButton answer)
{
    g_questionAnswer = answer;
}

QList<Record> recorded()
{
    return g_records;
}

void clearRecorded()
{
    g_records.clear();
    g_prompts.clear();
}

void setPromptAnswers(const QList<QStringList> &answers)
{
    g_promptAnswers = answers;
}

QList<Record> prompted()
{
    return g_prompts;
}

void setPromptInspector(const std::function<void(QDialog *)> &inspect)
{
    g_promptInspector = inspect;
}

} // namespace Messages
