#pragma once
// Which probe a page, a record or a file speaks of: its slave address, and
// the serial and name the technician typed for the probe at that port and
// address (calibrationsettings.h). This is the one place that words a probe
// for every title and column.
#include <QString>

struct ProbeIdentity {
    int address = 0; // 1..247; 0 when no probe has been chosen
    QString port;    // the port it is reached on, empty when not known
    QString serial;  // as typed, empty when none was
    QString name;    // its name or site, optional
};

// The probe at g_slaveAddress's text (two hexadecimal digits, "0a" is 10) on
// port, with the serial and name typed for it there, if any.
ProbeIdentity probeAt(const QString &slaveAddressText, const QString &port = QString());

// "Probe: SN 21A0457 (address 5)", "Probe: SN 21A0457, Tank 3 (address 5)";
// without a serial "Probe at address 5", or "No probe chosen yet"; in the
// program's language.
QString probeTitle(const ProbeIdentity &probe);

// The live recording's address column: the address, empty when unknown.
QString probeColumnText(const ProbeIdentity &probe);
