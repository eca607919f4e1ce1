#pragma once
// The operations of the probe, one row each: how the request is made,
// how often the hub polls for its answer, which repeat timer it (re)starts,
// and what the hub does with the answer.
#include <QString>

class chuankou;
struct RequestContext;

using HubSignal = void (chuankou::*)();

// The operations by name. The number is the operation's code, the value
// g_requestCode holds while its answer is awaited and operationFailed reports.
enum class Op : int {
    None = 0,
    ReadCommSettings = 1,       // 0x0063, or the sensor's EE DD CC
    WriteModuleComm,            // payload: address and baud rate, then the port is reopened
    WriteSensorComm,
    ReadMeasuringMode,          // 0x0048
    WriteMeasuringMode,         // payload
    ReadBackMeasuringMode,
    ReadLiveValues,             // 0x0002, 24 registers
    ReadConductivityParams,     // 0x0027, 5 registers
    WriteConductivityParams,
    ReadBackConductivityParams,
    ReadOxygenParams,           // 0x005E, 4 registers
    WriteOxygenParams,
    ReadBackOxygenParams,
    WriteOxygenParams2,         // nothing asks for 14 and 15
    ReadBackOxygenParams2,
    ReadElectrodeCoefficients,  // 0x0057, 2 registers
    WriteElectrodeCoefficients,
    ReadBackElectrodeCoefficients,
    ReadTurbidityParams,        // 0x0049, 7 registers
    WriteTurbidityParams,
    ReadBackTurbidityParams,
    WriteTurbidityOffset,       // nothing asks for 22 and 23
    ReadBackTurbidityOffset,
    ResetTurbidityParams,       // 0x0050 := 1
    StartWiper,                 // 0x004A := 1
    ReadWiperState,             // 0x004C
    ReadPhTemperature,          // 0x0035
    ReadPhMillivolts,           // 0x000B
    WritePhAlkalineChoice,      // each pH point: buffer choice, millivolts, read-back
    WritePhAlkalineMv,
    ReadBackPhAlkaline,
    WritePhNeutralChoice,
    WritePhNeutralMv,
    ReadBackPhNeutral,
    WritePhAcidChoice,
    WritePhAcidMv,
    ReadBackPhAcid,
    WritePhTemperature,
    ReadBackPhTemperature,
    ReadOrpMillivolts,          // 0x000C, 2 registers
    WriteOrpOffset,             // 0x0032
    ReadBackOrpOffset,
    StartOxygenCalibration,     // 0x0056 := 12, 13, 14 by g_doCalPoint
    ReadOxygenZero,             // 0x0051, repeating
    ReadOxygenSlopeFirst,       // 0x0055 or 0x0053
    ReadOxygenSlopeSecond,      // 0x0052 or 0x0054, repeating
    WriteOxygenCalibration,     // payload
    EndOxygenCalibrationWrite,  // 0x0056 := 0
    StartElectronicZero,        // 0x0038 := 1
    PollElectronicZero,         // 0x0039 until done
    ChooseTurbidityChannel,     // 0x0049 := 1 or 2
    ExitTurbidityTask,          // 0x0038 := 0
    ReadStandardLiquid,         // 0x000E, 3 registers, repeating
    WriteStandardLiquid,        // payload
    StartStandardLiquidTask,    // 0x0038 := 2
    ReadStandardLiquidResult,   // 0x003A
    WriteSsPoints,              // payload
    StartSsTask,                // 0x0038 := 3
    ReadSsMeasured,             // 0x000E, 3 registers, repeating
    WriteSsValue,               // payload
    ReadSsResult,               // 0x003C
    // What a calibration finds in the probe before its first write ("as found").
    ReadPhAsFound,              // 0x002C, 10 registers
    ReadOrpAsFound,             // 0x0032
    ReadOxygenAsFound,          // 0x0051, 3 registers
    ReadTurbidityAsFound,       // 0x003B, 13 registers
    // The result page's check standard: the probe's pH reading in a fourth buffer.
    ReadCheckPh,                // 0x0002, 24 registers, as the live values
};
constexpr int kLastOpCode = 66;
constexpr int opCode(Op op) { return int(op); }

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
    // What it does in plain words, for the traffic log ("read pH millivolts (0x000B)").
    const char *what = "";
    // Request: a fixed body after the slave address, or one picked by a
    // selector (nullptr: no body for the selector's value), or the payload slot.
    const char *literal = nullptr;
    const char *(*select)(const RequestContext &) = nullptr;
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
    // The read that shows what a write left in the probe: asked again when
    // the write goes unanswered, so the page can tell what the probe holds.
    int readBack = 0;
    // A probe task this operation starts, and the operation that ends it:
    // sent by the hub itself when the page that started the task is left.
    int taskExit = 0;
    bool endsTask = false;
};

// The row of a code 1..kLastOpCode; code 0 or out of range gives an empty row.
const Operation &operation(int code);
inline const Operation &operation(Op op) { return operation(opCode(op)); }

// "read pH millivolts (0x000B)": the operation in plain words, translated.
QString operationText(int code);

// The frame text an operation sends, made from what the asker's context
// says (empty when there is nothing to send).
QString requestText(const Operation &op, const RequestContext &context);

// The payload slot of a write operation (see globals.h).
QString &payloadSlot(int code);
inline QString &payloadSlot(Op op) { return payloadSlot(opCode(op)); }
