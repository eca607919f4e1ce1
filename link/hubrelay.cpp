/*
 * Forwards a page's ask or cancel to the hub with the page as asker; once the hub has been
 * destroyed, both do nothing.
 */
#include "hubrelay.h"

#include "catalogue.h"
#include "chuankou.h"

HubRelay::HubRelay(chuankou *hub, QObject *asker, int code)
    : QObject(asker)
    , m_hub(hub)
    , m_asker(asker)
    , m_code(code)
{
}

void HubRelay::ask()
{
    if (m_hub)
        m_hub->send(m_code, m_asker);
}

void HubRelay::stopRepeating(int code)
{
    if (m_hub)
        m_hub->stopRepeating(m_asker, code);
}

int operationOfSlot(const QByteArray &slotName)
{
    // The first matching code in 1..kLastOpCode wins.
    for (int code = 1; code <= kLastOpCode; ++code)
        if (slotName == operation(code).slot)
            return code;
    return 0;
}
