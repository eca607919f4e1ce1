/*
 * Decides and saves a password change. checkPasswordChange is a pure check that turns the three
 * entries and the stored password into a PasswordChange verdict, and refuse builds the translated
 * title and text of each refusal. The dialog's OK handler feeds the checker the line edits and
 * effectivePassword() and shows any refusal. Otherwise it writes the trimmed new password to the
 * settings store and closes only when that write succeeded.
 */
#include "mimaxiugai.h"
#include "ui_mimaxiugai.h"

#include "messages.h"
#include "scaling.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
PasswordChange refuse(const char *title, const char *text)
{
    PasswordChange r;
    r.title = QCoreApplication::translate("mimaxiugai", title);
    r.text = QCoreApplication::translate("mimaxiugai", text);
    return r;
}
} // namespace

bool isPlainPassword(const QString &text)
{
    // Built once and shared by every call. \A and \z anchor the whole string and + needs at least
    // one character, so "abc_12" matches while "", "ab c" and any non-ASCII letter do not.
    static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_0-9]+\\z"));
    return plain.match(text).hasMatch();
}

PasswordChange checkPasswordChange(const QString &oldEntry, const QString &newEntry, const QString &confirmEntry,
                                   const QString &stored)
{
    // The length rule looks at the entry as typed, before anything is trimmed.
    if (newEntry.length() > 6)
        return refuse(QT_TRANSLATE_NOOP("mimaxiugai", "The password is set incorrectly"),
                      QT_TRANSLATE_NOOP("mimaxiugai", "The password must not exceed 6 digits!"));
    // Trimming comes after the length rule: "  12345" (7 characters) is refused as too long
    // although it trims to 5, while " 1234 " passes and is stored as "1234".
    const QString newPassword = newEntry.trimmed();
    if (oldEntry.trimmed() != stored.trimmed())
        return refuse(QT_TRANSLATE_NOOP("mimaxiugai", "Wrong password"),
                      QT_TRANSLATE_NOOP("mimaxiugai", "The entered password is incorrect!"));
    if (newPassword != confirmEntry.trimmed())
        return refuse(QT_TRANSLATE_NOOP("mimaxiugai", "Wrong password"),
                      QT_TRANSLATE_NOOP("mimaxiugai", "The new password is inconsistent!"));
    // A blank new password with a blank confirmation passes the two comparisons above, reaches
    // this check, and is refused here as a wrong format.
    if (!isPlainPassword(newPassword))
        return refuse(QT_TRANSLATE_NOOP("mimaxiugai", "Wrong format"),
                      QT_TRANSLATE_NOOP("mimaxiugai",
                                        "The new password must not contain Chinese or special symbols!"));
    PasswordChange r;
    r.accepted = true;
    r.newPassword = newPassword;
    return r;
}

mimaxiugai::mimaxiugai(QWidget *parent) : QDialog(parent), ui(new Ui::mimaxiugai)
{
    ui->setupUi(this);
    setWindowTitle(tr("Combined multi-parameter upper computer setting & calibration software"));
    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 495, 436, f);
    centreOnDesktop(this);
    ui->le_yuanmima->setEchoMode(QLineEdit::Password);
    ui->le_xinmima->setEchoMode(QLineEdit::Password);
    ui->le_queren->setEchoMode(QLineEdit::Password);
    ui->le_yuanmima->setFocus();
}

mimaxiugai::~mimaxiugai()
{
    delete ui;
}

void mimaxiugai::on_bt_queding_clicked()
{
    const PasswordChange change = checkPasswordChange(ui->le_yuanmima->text(), ui->le_xinmima->text(),
                                                      ui->le_queren->text(), effectivePassword());
    if (!change.accepted) {
        Messages::information(this, change.title, change.text);
        return;
    }
    // A store that refuses the write must not be reported as a saved password.
    if (!writeSetting(QStringLiteral("scooter1"), QStringLiteral("mima"), change.newPassword)) {
        Messages::information(this, tr("Save changes"), tr("The new password could not be saved!"));
        return;
    }
    Messages::information(this, tr("Save changes"), tr("New password saved!"));
    close();
}

// The leading :: picks the free function; without it the call would name this slot again and
// recurse.
void mimaxiugai::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}
