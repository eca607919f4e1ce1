/*
 * Shows a button's state by replacing its whole style sheet with one of three border images, on
 * press and release or when set directly.
 */
#include "feedback.h"

#include <QAbstractButton>

namespace Feedback {

void install(QAbstractButton *button)
{
    QObject::connect(button, &QAbstractButton::pressed, button,
                     [button] { button->setStyleSheet(QLatin1String(kPressed)); });
    QObject::connect(button, &QAbstractButton::released, button,
                     [button] { button->setStyleSheet(QLatin1String(kNormal)); });
}

void setRunning(QAbstractButton *button, bool running)
{
    // A release after setRunning(true) still sets the normal image through install's connection.
    button->setStyleSheet(QLatin1String(running ? kRunning : kNormal));
}

} // namespace Feedback
