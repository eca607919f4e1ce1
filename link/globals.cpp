/*
 * Defines every shared global at its start value and keeps the payload slots in one vector of 62
 * strings, built on first use, which resetGlobals() empties along with the rest.
 */
#include "globals.h"

#include <QVector>

int g_portOpen = 0;
int g_requestCode = 0;
QString g_response;
QString g_slaveAddress;
QString g_portName;
QString g_baudRate;
int g_moduleType = 0;
int g_turbidityMode = 0;
int g_turbidityModeRegister = -1;
int g_doCalPoint = 0;
int g_doCalConfirmed = 0;

namespace {
QVector<QString> &slots()
{
    static QVector<QString> s(62);
    return s;
}
} // namespace

// Code 14 is sent to slot 12. Any code outside 0..61 falls back to slot 0, so an unknown code
// shares that slot instead of indexing past the vector.
QString &payloadSlot(int code)
{
    if (code == 14)
        code = 12;
    if (code < 0 || code > 61)
        code = 0;
    return slots()[code];
}

void resetGlobals()
{
    g_portOpen = 0;
    g_requestCode = 0;
    g_response.clear();
    g_slaveAddress.clear();
    g_portName.clear();
    g_baudRate.clear();
    g_moduleType = 0;
    g_turbidityMode = 0;
    g_turbidityModeRegister = -1;
    g_doCalPoint = 0;
    g_doCalConfirmed = 0;
    for (QString &s : slots())
        s.clear();
}
