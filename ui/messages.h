#pragma once
// Every warning, information and critical box of the program goes through
// here, so tests can record them instead of blocking on a modal dialog.
#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

namespace Messages {

enum class Kind { Warning, Information, Critical, Question };

struct Record {
    Kind kind;
    QString title;
    QString text;
    QMessageBox::StandardButton button; // the one button a box offers; a question's default
};

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButton button = QMessageBox::Ok);
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButton button = QMessageBox::Ok);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButton button = QMessageBox::Ok);

// A Yes/No question with No as the default, for what cannot be undone.
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text);

// A small form of text fields (a name, a serial, a lot): the values as
// typed, trimmed, or an empty list when it was cancelled. text says what is
// asked; labels name the fields (with their mnemonic), values fill them.
QStringList prompt(QWidget *parent, const QString &title, const QString &text, const QStringList &labels,
                   const QStringList &values);

// The box every page shows when asked to send while no port is open.
void portNotOpen(QWidget *parent);

// Recording mode: boxes are stored, not shown; each returns its single button,
// a question the answer set here (No unless set).
void setRecording(bool on);
void setQuestionAnswer(QMessageBox::StandardButton answer);
QList<Record> recorded();
// Prompts in recording mode take these answers in order (an empty list
// cancels); with none left, the values given are taken as typed. Prompts
// are kept apart from the boxes: prompted() lists their titles and texts.
void setPromptAnswers(const QList<QStringList> &answers);
QList<Record> prompted();
// In recording mode, each prompt's dialog is also built, handed to inspect
// as it would be shown, and closed (a layout test looks at it).
void setPromptInspector(const std::function<void(QDialog *)> &inspect);
void clearRecorded();

} // namespace Messages
