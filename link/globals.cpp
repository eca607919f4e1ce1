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
double g_phBufferAlkaline = 0, g_phBufferNeutral = 0, g_phBufferAcid = 0;
double g_mvAlkaline = 0, g_mvNeutral = 0, g_mvAcid = 0;
double g_calTemperature = 0;

ClockTimer *g_pollTimer = nullptr;
ClockTimer *g_doZeroTimer = nullptr;
ClockTimer *g_doSlopeTimer = nullptr;
ClockTimer *g_electronicZeroTimer = nullptr;
ClockTimer *g_standardLiquidTimer = nullptr;
ClockTimer *g_ssMeasureTimer = nullptr;

namespace {
QVector<QString> &slots()
{
    static QVector<QString> s(62);
    return s;
}
} // namespace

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
    g_phBufferAlkaline = g_phBufferNeutral = g_phBufferAcid = 0;
    g_mvAlkaline = g_mvNeutral = g_mvAcid = 0;
    g_calTemperature = 0;
    for (QString &s : slots())
        s.clear();
}
