#include "denglu.h"
#include "ui_denglu.h"

#include "messages.h"
#include "mimaxiugai.h"
#include "scaling.h"
#include "settingsstore.h"
#include "zhujiemian.h"

bool loginAccepted(const QString &entered, const QString &stored)
{
    const QString e = entered.trimmed();
    if (e.isEmpty())
        return false;
    return e == stored || e == QLatin1String(kFixedPassword);
}

denglu::denglu(QWidget *parent) : QWidget(parent), ui(new Ui::denglu)
{
    ui->setupUi(this);
    setWindowTitle(tr("Combined multi-parameter upper computer setting & calibration software"));

    const ScaleFactors f = screenScaleFactors();
    for (QWidget *w : {static_cast<QWidget *>(ui->bt_denglu), static_cast<QWidget *>(ui->bt_xiugai),
                       static_cast<QWidget *>(ui->frame), static_cast<QWidget *>(ui->label),
                       static_cast<QWidget *>(ui->label_2), static_cast<QWidget *>(ui->le_mima)})
        resetGrid(w, f.x, f.y);
    resetGrid(this, f.x, f.y);
    // Only a maximum: the login window may be made smaller.
    setMaximumSize(int(f.x * 1349.0), int(f.y * 796.0));
    setArialFont(ui->label_2, 24, f.x);
    centreOnDesktop(this);

    // The background picture. A plain QWidget paints a style-sheet background
    // only when asked to, and a QFrame selector would never match it.
    setObjectName(QStringLiteral("myframe"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#myframe{border-image:url(:/images/images/denglu.jpg)}"));
    setAutoFillBackground(true);

    m_main.reset(new zhujiemian);
    m_change.reset(new mimaxiugai);

    ui->le_mima->setEchoMode(QLineEdit::Password);
    ui->le_mima->setFocus();
    // Enter in the password field logs in, as the Login button does.
    connect(ui->le_mima, &QLineEdit::returnPressed, this, &denglu::on_bt_denglu_clicked);
}

denglu::~denglu()
{
    delete ui;
}

void denglu::on_bt_xiugai_clicked()
{
    m_change->show();
    m_change->raise();
    m_change->activateWindow();
}

void denglu::on_bt_denglu_clicked()
{
    // Read afresh: the password may have been changed since the window opened.
    // A password that cannot be read gives way to the default, never to "".
    if (loginAccepted(ui->le_mima->text(), effectivePassword())) {
        m_main->show();
        close();
        return;
    }
    Messages::warning(this, tr("warning"), tr("The password you entered is wrong, please log in again"),
                      QMessageBox::Yes);
    ui->le_mima->clear();
    ui->le_mima->setFocus();
}

void denglu::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}
