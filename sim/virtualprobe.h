#pragma once
// A water-quality probe that no one has to own: the register map, the Modbus
// RTU slave behaviour and the calibration tasks, without any I/O or threads.
// What the sensors read is electrodes.h's; this files it in the registers.
// Time is whatever the caller says it is (milliseconds on any steady clock),
// so every behaviour is deterministic and tests never wait.
#include "electrodes.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class VirtualProbe
{
public:
    // WiperFault: the wiper state reads 0xFE (wiper trouble) whatever the wiper
    // does. NotHeld: every write that would be accepted is acknowledged as
    // usual, but nothing of it is kept or carried out. TaskFails: every
    // turbidity calibration task ends with result code 2. TaskHangs: none
    // ever ends; its result register stays 0 (it ends once the fault is off).
    enum class Fault {
        None, Silent, BadCrc, Split, ExceptionOnce, ExceptionAlways, WrongSlave, Garbage,
        WiperFault, NotHeld, TaskFails, TaskHangs
    };

    // What the electrodes stand in: the water being measured, a pH buffer or
    // an ORP standard. The pH electrode shows in 0x000B, the ORP one in 0x000C.
    using Solution = Electrodes::Solution;

    VirtualProbe();

    // One complete request in, the reply bytes out (empty: the probe stays
    // silent). Live values and tasks are brought up to nowMs first; a pending
    // address or baud change from the previous request takes effect here.
    QByteArray handle(const QByteArray &request, qint64 nowMs);

    // Two probes' answers sent at once, as the pair carries them: a 0 bit
    // wins, and the longer answer goes on alone.
    static QByteArray collide(const QByteArray &a, const QByteArray &b);

    // Where the last reply is to be cut for the split fault: the front end
    // sends the first splitAt bytes, waits, then the rest. 0: send it whole.
    int lastSplitAt() const { return m_splitAt; }

    // An address or baud change written by the last request takes effect
    // only after its reply has left from the old address at the old rate.
    // The front end calls this once the reply is out; handle() calls it too.
    void commitPending();

    // Brings live values, running tasks and the wiper up to nowMs.
    void advanceTo(qint64 nowMs);

    int address() const { return m_address; }
    void setAddress(int address);       // 1..247
    int baudRate() const;               // 1200, 2400, 4800 or 9600
    bool setBaudRate(int baud);         // false for any other rate
    int baudCode() const { return m_baudCode; }

    Fault fault() const { return m_fault; }
    void setFault(Fault fault) { m_fault = fault; }
    static QStringList faultNames();    // "none", "silent", ... in enum order
    static bool faultFromName(const QString &name, Fault *fault);

    Solution solution() const { return m_electrodes.solution(); }
    // From nowMs on the electrodes move from what they show towards the new
    // solution; atOnce: they have stood in it long enough to show it already.
    void setSolution(const Solution &solution, qint64 nowMs, bool atOnce = false);

    // The probe's own electrodes (a rack's probes differ); from nowMs on they
    // show the solution through the new ones.
    const Electrodes::Character &electrodes() const { return m_electrodes.character(); }
    void setElectrodes(const Electrodes::Character &character, qint64 nowMs);

    // How long a calibration task, a DO calibration reading or a wiper run
    // takes to finish; 0 finishes them at the next request.
    qint64 taskDelayMs() const { return m_taskDelayMs; }
    void setTaskDelayMs(qint64 ms) { m_taskDelayMs = qMax<qint64>(0, ms); }

    // Direct register access, for tests and the demo. Setting a live register
    // sets the value it drifts around. No range check here: a test may make
    // the probe hold what no page would write (a cell-constant code of 1).
    bool hasRegister(quint16 reg) const;
    quint16 registerValue(quint16 reg) const;
    void setRegister(quint16 reg, quint16 value);

    enum : quint8 {
        IllegalFunction = 0x01,
        IllegalAddress = 0x02,
        IllegalValue = 0x03,
        DeviceFailure = 0x04,
    };

private:
    struct Ramp {        // a reading that settles on a value over the task delay
        int from;
        int to;
        qint64 startMs;
    };

    QByteArray answer(const QByteArray &request);
    QByteArray readRegisters(const QByteArray &request);
    QByteArray writeSingle(const QByteArray &request);
    QByteArray writeMultiple(const QByteArray &request);
    quint8 checkWrite(quint16 reg, quint16 value) const; // 0 or an exception code
    void write(quint16 reg, quint16 value);
    void startTask(quint16 task);
    void startDoCalibration(quint16 command);
    void restoreDefaults(bool turbidityOnly);
    void updateOptical(); // the optical reading and its format, by mode and unit
    QByteArray exception(quint8 function, quint8 code) const;
    QByteArray withFaults(QByteArray reply);
    static QByteArray withCrc(QByteArray frame);

    int m_address = 1;
    int m_baudCode = 4;
    int m_pendingAddress = 0;  // 0: none
    int m_pendingBaudCode = 0; // 0: none

    Electrodes m_electrodes;
    QMap<quint16, quint16> m_regs;
    QMap<quint16, Ramp> m_ramps;
    QMap<quint16, quint16> m_doShown; // what the DO command shows instead of the stored value
    qint64 m_nowMs = 0;

    qint64 m_taskDelayMs = 4000;

    quint16 m_taskResultReg = 0; // result register of the running task, 0: none
    qint64 m_taskDueMs = 0;
    quint16 m_taskResult = 1;
    bool m_wiperRunning = false;
    qint64 m_wiperDueMs = 0;

    Fault m_fault = Fault::None;
    int m_splitAt = 0;
    quint32 m_noise = 0x2545F491; // garbage generator state, fixed for repeatability
};
