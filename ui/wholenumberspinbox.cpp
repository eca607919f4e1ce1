/*
 * Accepts typed text only when it is digits alone, at most nine of them, within the range;
 * anything else stays Intermediate and is kept as typed. On focus loss, the spin box's usual
 * fix-up runs only when holdsWholeNumber() agrees.
 */
#include "wholenumberspinbox.h"

#include <QLineEdit>

namespace {
bool digitsOnly(const QString &text)
{
    // An emptied field is no number, so it stays Intermediate too.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

bool WholeNumberSpinBox::holdsWholeNumber() const
{
    const QString t = cleanText().trimmed();
    // Nine digits at most (999999999) always fit an int, so toInt() cannot overflow.
    if (!digitsOnly(t) || t.size() > 9)
        return false;
    const int v = t.toInt();
    return v >= minimum() && v <= maximum();
}

QValidator::State WholeNumberSpinBox::validate(QString &input, int &pos) const
{
    const QString t = input.trimmed();
    if (digitsOnly(t) && t.size() <= 9) {
        const int v = t.toInt();
        if (v >= minimum() && v <= maximum())
            return QValidator::Acceptable;
    }
    Q_UNUSED(pos)
    // Kept as typed, for the page to refuse.
    return QValidator::Intermediate;
}

void WholeNumberSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (holdsWholeNumber())
        QSpinBox::focusOutEvent(event);
    else
        QWidget::focusOutEvent(event); // no silent return to the previous value
}
