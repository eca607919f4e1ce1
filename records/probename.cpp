#include "probename.h"

#include <QCoreApplication>

ProbeIdentity probeAt(const QString &slaveAddressText)
{
    ProbeIdentity p;
    bool ok = false;
    const int address = slaveAddressText.toInt(&ok, 16);
    if (ok && slaveAddressText.size() == 2 && address >= 1 && address <= 247)
        p.address = address;
    return p;
}

QString probeTitle(const ProbeIdentity &probe)
{
    if (probe.address == 0)
        return QCoreApplication::translate("Probe", "No probe chosen yet");
    return QCoreApplication::translate("Probe", "Probe at address %1").arg(probe.address);
}

QString probeColumnText(const ProbeIdentity &probe)
{
    return probe.address > 0 ? QString::number(probe.address) : QString();
}
