#pragma once
// Every warning, information and critical box of the program goes through
// here, so tests can record them instead of blocking on a modal dialog.
#include <QList>
#include <QMessageBox>
#include <QString>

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

// The box every page shows when asked to send while no port is open.
void portNotOpen(QWidget *parent);

// Recording mode: boxes are stored, not shown; each returns its single button,
// a question the answer set here (No unless set).
void setRecording(bool on);
void setQuestionAnswer(QMessageBox::StandardButton answer);
QList<Record> recorded();
void clearRecorded();

} // namespace Messages
