/*
 * Turns a slave-address text and a port into a ProbeIdentity, looking up the typed serial and name
 * through storedProbe, and words that identity for titles and the address column.
 */
#include "probename.h"

#include "calibrationsettings.h"

#include <QCoreApplication>

ProbeIdentity probeAt(const QString &slaveAddressText, const QString &port)
{
    ProbeIdentity p;
    bool ok = false;
    const int address = slaveAddressText.toInt(&ok, 16);
    // Only exactly two hex digits in 1..247 are taken: "0a" gives 10, while "a", "00" or "ff"
    // (255) leave address 0.
    if (ok && slaveAddressText.size() == 2 && address >= 1 && address <= 247)
        p.address = address;
    p.port = port;
    // The lookup runs only for a valid address on a named port.
    if (p.address > 0 && !port.isEmpty()) {
        const TypedProbe typed = storedProbe(port, p.address);
        p.serial = typed.serial;
        p.name = typed.name;
    }
    return p;
}

QString probeTitle(const ProbeIdentity &probe)
{
    if (probe.address == 0)
        return QCoreApplication::translate("Probe", "No probe chosen yet");
    if (probe.serial.isEmpty())
        return QCoreApplication::translate("Probe", "Probe at address %1").arg(probe.address);
    if (probe.name.isEmpty())
        return QCoreApplication::translate("Probe", "Probe: SN %1 (address %2)").arg(probe.serial).arg(probe.address);
    return QCoreApplication::translate("Probe", "Probe: SN %1, %2 (address %3)")
        .arg(probe.serial, probe.name)
        .arg(probe.address);
}

QString probeColumnText(const ProbeIdentity &probe)
{
    return probe.address > 0 ? QString::number(probe.address) : QString();
}
