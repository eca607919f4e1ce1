#pragma once
// The 61 operations of the probe, one row each: how the request is made,
// how often the hub polls for its answer, which repeat timer it (re)starts,
// and what the hub does with the answer.
#include <QString>

class chuankou;
class ClockTimer;

using HubSignal = void (chuankou::*)();

enum class Branch {
    None,       // no answer branch: the code stays pending
    Plain,      // [wait] [signal] [wait] [follow-up]
    Reopen,     // close and reopen the port, then read the settings again
    ByCalPoint, // follow-up 44 (zero) or 45 (slope, concentration) by g_doCalPoint
    ZeroPoll,   // electronic zero: done, or wait and ask again
};

enum class Repeat { None, DoZero, DoSlope, ElectronicZero, StandardLiquid, SsMeasure };

struct Operation {
    int code = 0;
    const char *slot = "";
    // Request: a fixed body after the slave address, or one picked by a
    // selector (nullptr: no body for the selector's value), or the payload slot.
    const char *literal = nullptr;
    const char *(*select)() = nullptr;
    bool payload = false;
    int pollMs = 500;
    int slotWaitMs = 0; // waited inside the slot, before the frame is made
    Repeat repeat = Repeat::None;
    int repeatMs = 0;
    bool repeatWhileUnconfirmed = false; // only while g_doCalConfirmed is 0
    Branch branch = Branch::Plain;
    int preWaitMs = 0;
    HubSignal signal = nullptr;
    int waitMs = 0;
    int followUp = 0;
};

// The row of a code 1..61; code 0 or out of range gives an empty row.
const Operation &operation(int code);

// The frame text an operation sends now (empty when there is nothing to send).
QString requestText(const Operation &op);

// The hub's repeat timer for a row.
ClockTimer *repeatTimer(Repeat r);

// Payload operation codes, for the pages that fill them.
namespace Payload {
constexpr int ModuleComm = 2;
constexpr int SensorComm = 3;
constexpr int ModuleAttribute = 5;
constexpr int Conductivity = 9;
constexpr int DissolvedOxygen = 12;
constexpr int Electrode = 17;
constexpr int Turbidity = 20;
constexpr int TurbidityOffset = 22;
constexpr int PhAlkaline = 29, PhAlkaline2 = 30;
constexpr int PhNeutral = 32, PhNeutral2 = 33;
constexpr int PhAcid = 35, PhAcid2 = 36;
constexpr int PhTemperature = 38;
constexpr int Orp = 41;
constexpr int DoCalibration = 47;
constexpr int StandardLiquid = 54;
constexpr int SsPoints = 57;
constexpr int SsValues = 60;
} // namespace Payload
