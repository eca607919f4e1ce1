#pragma once
// Process-wide state shared by the hub and the pages. Signals carry no
// arguments; the data travels here. Everything starts empty or 0.
#include <QString>

extern int g_portOpen;        // 1 while the port is open
extern int g_requestCode;     // the operation whose answer is awaited, 0 for none
extern QString g_response;    // the last answer as response text
extern QString g_slaveAddress; // two hex digits, first item of every frame
extern QString g_portName;    // "COM1" ... or a system port name
extern QString g_baudRate;    // "1200", "2400", "4800" or "9600"
extern int g_moduleType;      // 0 "1000 module", 1 "Digital sensor"
extern int g_turbidityMode;   // 1 turbidity, 2 suspended solids, 0 not yet asked,
                              // kUnknownTurbidityMode: the probe reports a mode that is neither
extern int g_turbidityModeRegister; // register 0x0048 as the live page last read it, -1 not read
constexpr int kUnknownTurbidityMode = -1;
extern int g_doCalPoint;      // 1 zero, 2 slope, 3 known concentration
extern int g_doCalConfirmed;  // 0/1

// Payload slot of a write operation: the complete frame text the requesting
// page puts there before it asks the hub to send. Operations 12 and 14 share one.
QString &payloadSlot(int code);

// Puts every global back to its start value (tests start from a clean state).
void resetGlobals();
