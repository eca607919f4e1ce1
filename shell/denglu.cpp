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

    // The main window and the change dialog are built once this window has
    // been painted (paintEvent), not here: building every page and the hub
    // takes long enough to keep a blank screen.

    ui->le_mima->setEchoMode(QLineEdit::Password);
    ui->le_mima->setFocus();
    // Enter in the password field logs in, as the Login button does.
    connect(ui->le_mima, &QLineEdit::returnPressed, this, &denglu::on_bt_denglu_clicked);
}

denglu::~denglu()
{
    delete ui;
}

zhujiemian *denglu::mainWindow()
{
    buildWindows();
    return m_main.get();
}

mimaxiugai *denglu::passwordDialog()
{
    buildWindows();
    return m_change.get();
}

void denglu::buildWindows()
{
    if (!m_main)
        m_main.reset(new zhujiemian);
    if (!m_change)
        m_change.reset(new mimaxiugai);
}

void denglu::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Queued, so the painted window reaches the screen before the long build
    // starts; keys typed meanwhile wait in the event queue.
    if (!m_buildQueued) {
        m_buildQueued = true;
        QMetaObject::invokeMethod(this, &denglu::buildWindows, Qt::QueuedConnection);
    }
}

void denglu::on_bt_xiugai_clicked()
{
    buildWindows();
    m_change->show();
    m_change->raise();
    m_change->activateWindow();
}

void denglu::on_bt_denglu_clicked()
{
    // Read afresh: the password may have been changed since the window opened.
    // A password that cannot be read gives way to the default, never to "".
    if (loginAccepted(ui->le_mima->text(), effectivePassword())) {
        buildWindows();
        m_main->show();
        close();
        return;
    }
    Messages::warning(this, tr("warning"), tr("The password you entered is wrong, please log in again"));
    ui->le_mima->clear();
    ui->le_mima->setFocus();
}

void denglu::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}
