#pragma once
// A page's procedure that waits on the probe (a write, the probe's wait, the
// read-back): while it runs, the buttons that would start another operation on
// the page are disabled; its end (a result, a failure, leaving the page)
// gives them back the state they had. The page's way back is never among them.
#include <QList>
#include <QPointer>
#include <QWidget>

class Procedure
{
public:
    void setButtons(const QList<QWidget *> &buttons);
    void begin();
    void end();
    bool isRunning() const { return m_running; }

private:
    struct Button {
        QPointer<QWidget> widget;
        bool wasEnabled;
    };
    QList<Button> m_buttons;
    bool m_running = false;
};
