#include "procedure.h"

void Procedure::setButtons(const QList<QWidget *> &buttons)
{
    m_buttons.clear();
    for (QWidget *b : buttons)
        m_buttons.append({b, true});
}

void Procedure::begin()
{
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
