#include "messages.h"
#include "ui_promptdialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>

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

QStringList prompt(QWidget *parent, const QString &title, const QString &text, const QStringList &labels,
                   const QStringList &values)
{
    QStringList typed;
    if (g_recording) {
        g_prompts.append({Kind::Question, title, text, QMessageBox::Ok});
        typed = g_promptAnswers.isEmpty() ? values : g_promptAnswers.takeFirst();
    } else if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QDialog dialog(parent ? parent : QApplication::activeWindow());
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
            form.formLayout->addRow(label, field);
            fields.append(field);
        }
        if (!fields.isEmpty())
            fields.first()->setFocus();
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

} // namespace Messages
