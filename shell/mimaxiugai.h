#pragma once
// The password change dialog: the old password, the new one twice; the new
// password replaces the stored one only when every check passes and the store
// has taken it.
#include <QDialog>
#include <QString>

namespace Ui {
class mimaxiugai;
}

// The verdict on one change request: accepted, or the information box to show.
struct PasswordChange {
    bool accepted = false;
    QString title; // of the information box for a refusal
    QString text;
    QString newPassword; // trimmed, what is to be stored when accepted
};

// Checks a change request against the stored password, in the order the user
// should hear about the problems: length of the new entry (as typed), the old
// password, the confirmation, the characters allowed.
PasswordChange checkPasswordChange(const QString &oldEntry, const QString &newEntry, const QString &confirmEntry,
                                   const QString &stored);

// True when the whole text is one or more ASCII letters, digits or underscores.
bool isPlainPassword(const QString &text);

class mimaxiugai : public QDialog
{
    Q_OBJECT
public:
    explicit mimaxiugai(QWidget *parent = nullptr);
    ~mimaxiugai() override;

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_queding_clicked();
    bool panduanshifouyouzhongwen(QString filename) { return isPlainPassword(filename); }

private:
    Ui::mimaxiugai *ui;
};
