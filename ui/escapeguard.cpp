/*
 * Makes a dialog ignore Esc by giving it a filter that swallows Escape key presses and passes
 * every other event on.
 */
#include "escapeguard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {
class EscapeGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void ignoreEscape(QWidget *dialog)
{
    // The dialog is the filter's parent, so the filter is deleted with it.
    dialog->installEventFilter(new EscapeGuard(dialog));
}
