#pragma once
// Which probe a page, a record or a file speaks of. Today only its slave
// address is known; when probes report a serial number or a name, this is the
// one place that adds it to every title and column.
#include <QString>

struct ProbeIdentity {
    int address = 0; // 1..247; 0 when no probe has been chosen
};

// The probe at g_slaveAddress's text: two hexadecimal digits ("0a" is 10).
ProbeIdentity probeAt(const QString &slaveAddressText);

// "Probe at address 5", or "No probe chosen yet", in the program's language.
QString probeTitle(const ProbeIdentity &probe);

// The live recording's column after the time: the address, empty when unknown.
QString probeColumnText(const ProbeIdentity &probe);
