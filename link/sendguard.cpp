/*
 * The port is checked before the address, so with the port closed only the box appears and the
 * status line stays as it was.
 */
#include "sendguard.h"

#include "commsettings.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"

#include <QLabel>

bool readyToSend(QWidget *page, QLabel *statusLine)
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(page);
        return false;
    }
    if (!isSlaveAddressText(g_slaveAddress)) {
        statusLine->setText(linkFailureText(LinkFailure::NoAddress));
        return false;
    }
    return true;
}
