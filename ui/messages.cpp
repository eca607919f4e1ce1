#include "messages.h"

#include <QApplication>
#include <cstdio>

namespace Messages {
namespace {

bool g_recording = false;
QList<Record> g_records;
QMessageBox::StandardButton g_questionAnswer = QMessageBox::No;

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
}

} // namespace Messages
