#pragma once
// A page's procedure that waits on the probe (a write, the probe's wait, the
// read-back): while it runs, the buttons that would start another operation on
// the page are disabled; its end (a result, a failure, leaving the page)
// gives them back the state they had. The page's way back is never among them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;

class Procedure : public QObject
{
public:
    void setButtons(const QList<QWidget *> &buttons);
    // The status line that says what is waited for, and the write operations
    // after whose answer the probe is given its time to store the value.
    void setStatus(QLabel *status, const QList<int> &writeCodes);
    void begin();
    void end();
    bool isRunning() const { return m_running; }
    // The hub waits before the read-back of writeCode: the status line says so.
    void stepWaiting(int writeCode);
    // The page is left: its answers will not come back to it, so no
    // "...ing" text stays standing for the user's return.
    void leave();
    // Calls leave() whenever page is hidden by the program (another page in
    // the dock, the window closed); minimising is no leaving.
    void leaveWhenHidden(QWidget *page);
    bool eventFilter(QObject *watched, QEvent *event) override;

    static QString storingText(); // "Waiting for the probe to store the value..."

private:
    struct Button {
        QPointer<QWidget> widget;
        bool wasEnabled;
    };
    QList<Button> m_buttons;
    QPointer<QLabel> m_status;
    QList<int> m_writeCodes;
    bool m_running = false;
};
