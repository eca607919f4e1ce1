/*
 * Disables a page's buttons while a procedure runs and restores them afterwards, and drives its
 * status label; begin and end pair up, and hiding the watched page ends the procedure.
 */
#include "procedure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

void Procedure::setButtons(const QList<QWidget *> &buttons)
{
    m_buttons.clear();
    for (QWidget *b : buttons)
        m_buttons.append({b, true});
}

void Procedure::setStatus(QLabel *status, const QList<int> &writeCodes)
{
    m_status = status;
    m_writeCodes = writeCodes;
}

void Procedure::begin()
{
    // Without this, a second begin would record the already disabled buttons as the state to
    // restore.
    if (m_running)
        return;
    m_running = true;
    // Kept as they were: a page may have disabled some for reasons of its own.
    for (Button &b : m_buttons)
        if (b.widget) {
            b.wasEnabled = b.widget->isEnabled();
            b.widget->setEnabled(false);
        }
}

void Procedure::end()
{
    if (!m_running)
        return;
    m_running = false;
    for (const Button &b : qAsConst(m_buttons))
        if (b.widget)
            b.widget->setEnabled(b.wasEnabled);
}

void Procedure::stepWaiting(int writeCode)
{
    if (m_running && m_status && m_writeCodes.contains(writeCode))
        m_status->setText(storingText());
}

void Procedure::leave()
{
    // Text shown after end, such as a result, stays when the page is hidden.
    if (m_running && m_status)
        m_status->clear();
    end();
}

void Procedure::leaveWhenHidden(QWidget *page)
{
    page->installEventFilter(this);
}

bool Procedure::eventFilter(QObject *, QEvent *event)
{
    // Only hides made by the program count, not those from the window system; returning false lets
    // the page still handle the event.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        leave();
    return false;
}

QString Procedure::storingText()
{
    return QCoreApplication::translate("Procedure", "Waiting for the probe to store the value...");
}
