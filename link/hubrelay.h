#pragma once
// A page asks the hub with an argument-less signal; the relay, a child of the
// page, turns it into a request whose asker is that page. The hub never has
// to guess who asked, and leaving the page cancels exactly what it asked.
#include <QObject>
#include <QPointer>

class chuankou;

class HubRelay : public QObject
{
    Q_OBJECT
public:
    // code: the operation the page's signal asks for (0: the relay only stops repeats).
    HubRelay(chuankou *hub, QObject *asker, int code);

public slots:
    void ask();
    void stopRepeating(int code);

private:
    QPointer<chuankou> m_hub;
    QObject *m_asker;
    int m_code;
};

// The operation whose hub slot is named slotName ("shishixianshi_duzhi"), 0 if none.
int operationOfSlot(const QByteArray &slotName);
