#include "virtualprobe.h"

#include "codec.h"

#include <cmath>

namespace {

struct Range {
    quint16 first;
    quint16 last;
};

// Every register a page of the program reads or writes, with the gaps inside
// its block reads filled in, so that each of those reads succeeds.
const Range kMap[] = {
    {0x0002, 0x0019}, // live readings
    {0x0027, 0x0035}, // conductivity parameters, pH and ORP calibration
    {0x0038, 0x0058}, // turbidity calibration and parameters, DO calibration, electrodes
    {0x005E, 0x0061}, // DO compensation
    {0x0063, 0x0064}, // baud code / address
};

const quint16 kLiveFirst = 0x0002;
const quint16 kLiveLast = 0x0019;

// The registers that show a quantity of the stream as it is; setting one sets
// the value the quantity drifts around. The turbidity's pair is handled apart:
// it shows the stream in the unit chosen.
struct StreamRegister {
    quint16 reg;
    Electrodes::Quantity quantity;
};
const StreamRegister kStreamRegisters[] = {
    {0x0002, Electrodes::Conductivity}, {0x0008, Electrodes::Temperature},
    {0x0009, Electrodes::Ph},           {0x000C, Electrodes::Orp},
    {0x0012, Electrodes::DissolvedOxygen}, {0x0018, Electrodes::Pressure},
};

// The parameter registers: the value each holds as it leaves the factory and
// the values a write may put into it, the same bounds the pages enforce, so a
// writer that skips its checks gets "illegal data value" as from a real probe.
struct Parameter {
    quint16 reg;
    quint16 factory;
    quint16 lowest;
    quint16 highest;
    bool turbidity; // restored by the turbidity page's factory reset
};

const Parameter kParameters[] = {
    // Conductivity and TDS
    {0x0027, 0, 0, 1, false},         // temperature compensation: 0 enabled, 1 disabled
    {0x0028, 20, 0, 39, false},       // compensation coefficient 0.020
    {0x0029, 2, 2, 3, false},         // cell constant code 2 = 1.0, 3 = 10.0; 0 and 1 can only be held
    {0x002A, 1000, 800, 1200, false}, // effective cell value 1.000
    {0x002B, 200, 100, 700, false},   // TDS factor 2.00
    // Turbidity and wiper
    // 0x0049 is one register with two uses. The parameter page writes it as
    // the main unit (1 NTU or mg/L, 2 FNU or g/L, by the measuring mode in
    // 0x0048); the calibration page's "Enter into calibration" writes it as
    // the channel (1 turbidity, 2 suspended solids). They meet on the unit:
    // turbidity is calibrated in NTU, suspended solids in g/L (the unit of
    // its 0.000..50.000 points), and the unit stays so until the parameter
    // page saves another. Both write only 1 or 2, so the bounds serve both.
    {0x0049, 1, 1, 2, true},          // main unit: NTU (mg/L for suspended solids)
    {0x004A, 0, 0, 1, true},          // lens-scrape command: 1 starts a run; "Save" writes 0
    {0x004B, 30, 15, 1440, true},     // cleaning interval, minutes
    {0x004C, 0, 0, 0, true},          // wiper state, the probe's own; "Save" writes 0
    {0x004D, 0, 0, 0, true},          // reserved; "Save" writes 0
    {0x004E, 0, 0, 10000, true},      // offset magnitude 0.000
    {0x004F, 1, 1, 2, true},          // offset sign: 1 positive or zero, 2 negative
    {0x0050, 0, 1, 1, true},          // factory-reset command
    // Electrode coefficients
    {0x0057, 1050, 0, 9990, false},   // L 1.05
    {0x0058, 980, 0, 9990, false},    // H 0.98
    // Dissolved-oxygen compensation
    {0x005E, 5, 0, 10, false},        // filter constant
    {0x005F, 0xFFFF, 0xFFFF, 0xFFFF, false}, // unused, always written as FFFF
    {0x0060, 1013, 0, 9999, false},   // air pressure 101.3
    {0x0061, 0, 0, 400, false},       // salinity 0.0
};

const Parameter *parameter(quint16 reg)
{
    for (const Parameter &p : kParameters)
        if (p.reg == reg)
            return &p;
    return nullptr;
}

// Calibration data as it leaves the factory (not touched by a factory reset).
const QPair<quint16, quint16> kCalibrationDefaults[] = {
    {0x002C, quint16(-1770)}, // pH 10.00 buffer at -177.0 mV
    {0x002D, quint16(-1290)}, // pH 9.18 at -129.0 mV
    {0x002E, 0},              // pH 7.00 at 0.0 mV
    {0x002F, 83},             // pH 6.86 at 8.3 mV
    {0x0030, 1769},           // pH 4.01 at 176.9 mV
    {0x0031, 1775},           // pH 4.00 at 177.5 mV
    {0x0032, 0},              // ORP offset, whole mV
    {0x0033, 0x0101},         // neutral 7.00, alkaline 10.00
    {0x0034, 0x0001},         // acid 4.01
    {0x0035, 250},            // calibration temperature 25.0
    {0x003B, 8000},           // turbidity standard 800.0
    {0x003D, 1},              // one suspended-solids point
    {0x0048, 1},              // measuring turbidity
    {0x0051, 50},             // DO zero current 0.50 nA
    {0x0052, 456},            // DO slope current 45.6 nA
    {0x0053, 826},            // known concentration 8.26 mg/L
    {0x0054, 420},            // its current 42.0 nA
    {0x0055, 985},            // humidity 98.5 %
};

// Decimals digit in the high byte, unit code in the low byte.
const quint16 kCondFormat = 0x0202; // 2 decimals, mS/cm
const quint16 kTdsFormat = 0x0010;  // 0 decimals, ppm
const quint16 kPhFormat = 0x0200;   // 2 decimals
const quint16 kOrpFormat = 0x0100;  // 1 decimal
const quint16 kDoFormat = 0x0200;   // 2 decimals

// The optical channel: register 0x0048 chooses whether it reports turbidity
// or suspended solids, 0x0049 the unit. The reading (0x000E..0x000F) is in
// the unit 0x0010 names, with the decimals it names, so switching the unit
// rescales the value instead of relabelling it.
const quint16 kTurbidity = 0x000E; // 32-bit, high word first, in the unit's own decimals
// The stream's silt: about 1.5 mg/L of suspended solids per NTU, a usual
// ratio for river water (123.5 NTU is some 185 mg/L, 0.185 g/L).
const double kSsMgPerNtu = 1.5;
struct OpticalFormat {
    quint8 unitCode;
    int decimals;
    double perNtu; // the unit's value for 1 NTU
};
const OpticalFormat kNtu{0x16, 3, 1.0};
const OpticalFormat kFnu{0x17, 3, 1.0}; // formazin units: the same number as NTU here
const OpticalFormat kMgPerL{0x06, 1, kSsMgPerNtu};
const OpticalFormat kGPerL{0x28, 3, kSsMgPerNtu / 1000.0};

// Calibration values the pages write, with the bounds the pages hold them to,
// so that a writer that skips its checks is refused as by a real probe. The
// turbidity standard (0x003B) is not here: the probe judges it when the task
// runs, with result code 2. The DO currents have no bounds on the page.
struct CalibrationRange {
    quint16 reg;
    int lowest;
    int highest;
    bool isSigned;
};
const CalibrationRange kCalibrationRanges[] = {
    {0x002C, -2270, -1270, true}, // mV x 10 at pH 10.00
    {0x002D, -1790, -790, true},  // 9.18
    {0x002E, -500, 500, true},    // 7.00
    {0x002F, -420, 580, true},    // 6.86
    {0x0030, 1270, 2270, true},   // 4.01
    {0x0031, 1270, 2270, true},   // 4.00
    {0x0032, -100, 100, true},    // ORP offset, whole mV
    {0x0034, 0, 1, false},        // acid buffer choice
    {0x0035, 0, 1000, false},     // calibration temperature 0.0..100.0
    {0x003D, 1, 5, false},        // suspended-solids points
    {0x003F, 0, 50000, false},    // suspended-solids values 0.000..50.000
    {0x0041, 0, 50000, false},
    {0x0043, 0, 50000, false},
    {0x0045, 0, 50000, false},
    {0x0047, 0, 50000, false},
    {0x0053, 0, 2000, false},     // known DO concentration 0.00..20.00
};

quint16 clampToRegister(qint64 v)
{
    return quint16(qBound<qint64>(0, v, 0xFFFF));
}

quint16 word(const QByteArray &bytes, int at)
{
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

void appendWord(QByteArray &bytes, quint16 v)
{
    bytes.append(char(v >> 8));
    bytes.append(char(v & 0xFF));
}

} // namespace

VirtualProbe::VirtualProbe()
{
    for (const Range &r : kMap)
        for (int reg = r.first; reg <= r.last; ++reg)
            m_regs.insert(quint16(reg), 0);
    for (const auto &d : kCalibrationDefaults)
        m_regs[d.first] = d.second;
    restoreDefaults(false);
    advanceTo(0);
}

void VirtualProbe::setSolution(const Solution &solution, qint64 nowMs, bool atOnce)
{
    m_electrodes.setSolution(solution, nowMs, atOnce);
    advanceTo(nowMs);
}

void VirtualProbe::setElectrodes(const Electrodes::Character &character, qint64 nowMs)
{
    m_electrodes.setCharacter(character, nowMs);
    advanceTo(nowMs);
}

bool VirtualProbe::hasRegister(quint16 reg) const
{
    return m_regs.contains(reg);
}

quint16 VirtualProbe::registerValue(quint16 reg) const
{
    if (reg == 0x0063)
        return quint16((m_address << 8) | m_baudCode);
    if (reg == 0x0064)
        return quint16(m_address);
    if (reg == 0x004C && m_fault == Fault::WiperFault)
        return 0x00FE;
    if (m_doShown.contains(reg))
        return m_doShown.value(reg);
    return m_regs.value(reg);
}

void VirtualProbe::setRegister(quint16 reg, quint16 value)
{
    if (reg == kTurbidity || reg == kTurbidity + 1) {
        const quint32 base = quint32(m_electrodes.base(Electrodes::Turbidity));
        m_electrodes.setBase(Electrodes::Turbidity, int(reg == kTurbidity ? (quint32(value) << 16) | (base & 0xFFFF)
                                                                          : (base & 0xFFFF0000u) | value));
        advanceTo(m_nowMs);
        return;
    }
    for (const StreamRegister &s : kStreamRegisters) {
        if (s.reg != reg)
            continue;
        m_electrodes.setBase(s.quantity, reg == 0x000C ? int(qint16(value)) : int(value));
        advanceTo(m_nowMs);
        return;
    }
    if (reg == 0x0063 || reg == 0x0064) {
        if (reg == 0x0063)
            m_baudCode = value & 0x0F;
        else
            setAddress(value);
        return;
    }
    if (m_regs.contains(reg))
        m_regs[reg] = value;
}

void VirtualProbe::setAddress(int address)
{
    m_address = qBound(1, address, 247);
}

int VirtualProbe::baudRate() const
{
    switch (m_baudCode) {
    case 1: return 1200;
    case 2: return 2400;
    case 3: return 4800;
    default: return 9600;
    }
}

bool VirtualProbe::setBaudRate(int baud)
{
    switch (baud) {
    case 1200: m_baudCode = 1; return true;
    case 2400: m_baudCode = 2; return true;
    case 4800: m_baudCode = 3; return true;
    case 9600: m_baudCode = 4; return true;
    default: return false;
    }
}

QStringList VirtualProbe::faultNames()
{
    return {QStringLiteral("none"), QStringLiteral("silent"), QStringLiteral("bad-crc"),
            QStringLiteral("split"), QStringLiteral("exception-once"),
            QStringLiteral("exception-always"), QStringLiteral("wrong-slave"),
            QStringLiteral("garbage"), QStringLiteral("wiper-fault"), QStringLiteral("not-held"),
            QStringLiteral("task-fails"), QStringLiteral("task-hangs")};
}

bool VirtualProbe::faultFromName(const QString &name, Fault *fault)
{
    const int i = faultNames().indexOf(name.trimmed().toLower());
    if (i < 0)
        return false;
    *fault = Fault(i);
    return true;
}

void VirtualProbe::commitPending()
{
    if (m_pendingAddress)
        m_address = m_pendingAddress;
    if (m_pendingBaudCode)
        m_baudCode = m_pendingBaudCode;
    m_pendingAddress = 0;
    m_pendingBaudCode = 0;
}

void VirtualProbe::advanceTo(qint64 nowMs)
{
    m_nowMs = nowMs;

    const Electrodes &e = m_electrodes;
    const qint64 cond = qMax<qint64>(0, e.stream(Electrodes::Conductivity, nowMs));
    m_regs[0x0002] = clampToRegister(cond);
    m_regs[0x0003] = kCondFormat;
    m_regs[0x0006] = clampToRegister(cond * 5); // 0.5 ppm per uS/cm
    m_regs[0x0007] = kTdsFormat;
    m_regs[0x0008] = clampToRegister(e.stream(Electrodes::Temperature, nowMs));

    const double mv = e.phMvTenths(nowMs);
    m_regs[0x000B] = quint16(qint16(qBound(-32768.0, std::round(mv), 32767.0)));
    // The probe's pH from the electrode by the ideal line through 0 mV at 7.
    const qint64 ph = qRound64(700.0 - mv * 10.0 / Electrodes::kNernstMvAt25);
    m_regs[0x0009] = clampToRegister(qBound<qint64>(0, ph, 1400));
    m_regs[0x000A] = kPhFormat;

    const double orpRaw = e.orpMvTenths(nowMs);
    const qint64 orp = qRound64(orpRaw) + 10 * qint16(m_regs[0x0032]);
    m_regs[0x000C] = quint16(qint16(qBound<qint64>(-32768, orp, 32767)));
    m_regs[0x000D] = kOrpFormat;

    updateOptical();

    const qint64 dox = qMax<qint64>(0, e.stream(Electrodes::DissolvedOxygen, nowMs));
    const qint64 saturation = qRound64(double(dox) * 1000.0 / 826.0); // 8.26 mg/L = 100 %
    m_regs[0x0012] = clampToRegister(dox);
    m_regs[0x0013] = kDoFormat;
    m_regs[0x0014] = clampToRegister(saturation);
    m_regs[0x0016] = clampToRegister(qRound64(double(saturation) * 2.123)); // 212.3 mbar at 100 %
    m_regs[0x0018] = clampToRegister(e.stream(Electrodes::Pressure, nowMs));

    for (auto it = m_ramps.cbegin(); it != m_ramps.cend(); ++it) {
        const Ramp &r = it.value();
        const double done = m_taskDelayMs == 0
            ? 1.0
            : qBound(0.0, double(nowMs - r.startMs) / double(m_taskDelayMs), 1.0);
        m_doShown[it.key()] = clampToRegister(qRound64(r.from + (r.to - r.from) * done));
    }

    if (m_taskResultReg && nowMs >= m_taskDueMs && m_fault != Fault::TaskHangs) {
        m_regs[m_taskResultReg] = m_fault == Fault::TaskFails ? 2 : m_taskResult;
        m_taskResultReg = 0;
    }
    if (m_wiperRunning && nowMs >= m_wiperDueMs) {
        m_regs[0x004C] = 0; // low byte neither FF nor FE: cleaning completed
        m_wiperRunning = false;
    }
}

void VirtualProbe::updateOptical()
{
    const bool solids = m_regs.value(0x0048) == 2;
    const bool second = m_regs.value(0x0049) == 2;
    const OpticalFormat &f = solids ? (second ? kGPerL : kMgPerL) : (second ? kFnu : kNtu);
    const double ntu = double(qMax<qint64>(0, m_electrodes.stream(Electrodes::Turbidity, m_nowMs))) / 1000.0;
    const quint32 raw = quint32(qBound<qint64>(0, qRound64(ntu * f.perNtu * std::pow(10.0, f.decimals)), 0xFFFFFFFFll));
    m_regs[kTurbidity] = quint16(raw >> 16);
    m_regs[kTurbidity + 1] = quint16(raw & 0xFFFF);
    m_regs[0x0010] = quint16((f.decimals << 8) | f.unitCode);
}

QByteArray VirtualProbe::handle(const QByteArray &request, qint64 nowMs)
{
    commitPending();
    advanceTo(nowMs);
    m_splitAt = 0;

    if (m_fault == Fault::Silent)
        return {};

    const bool sensorQuery = request == QByteArray("\xEE\xDD\xCC", 3);
    if (!sensorQuery) {
        if (request.size() < 4)
            return {};
        const int n = request.size();
        const quint16 crc = quint16(quint8(request[n - 2]) | (quint8(request[n - 1]) << 8));
        if (crc16Modbus(request.left(n - 2)) != crc)
            return {};
        if (quint8(request[0]) != m_address)
            return {}; // another slave's, or a broadcast this probe ignores
    }

    QByteArray reply;
    if (m_fault == Fault::ExceptionOnce || m_fault == Fault::ExceptionAlways) {
        reply = exception(sensorQuery ? 0x03 : quint8(request[1]), DeviceFailure);
        if (m_fault == Fault::ExceptionOnce)
            m_fault = Fault::None;
    } else if (sensorQuery) {
        // The digital sensor answers as if register 0x0063 had been read.
        QByteArray frame;
        frame.append(char(m_address));
        frame.append(char(0x03));
        frame.append(char(0x02));
        appendWord(frame, registerValue(0x0063));
        reply = withCrc(frame);
    } else {
        reply = answer(request);
    }
    return withFaults(reply);
}

QByteArray VirtualProbe::answer(const QByteArray &request)
{
    const quint8 function = quint8(request[1]);
    switch (function) {
    case 0x03: return readRegisters(request);
    case 0x06: return writeSingle(request);
    case 0x10: return writeMultiple(request);
    default: return exception(function, IllegalFunction);
    }
}

QByteArray VirtualProbe::readRegisters(const QByteArray &request)
{
    if (request.size() != 8)
        return exception(0x03, IllegalValue);
    const quint16 start = word(request, 2);
    const quint16 count = word(request, 4);
    if (count < 1 || count > 125)
        return exception(0x03, IllegalValue);
    for (int reg = start; reg < start + count; ++reg)
        if (reg > 0xFFFF || !m_regs.contains(quint16(reg)))
            return exception(0x03, IllegalAddress);

    QByteArray frame;
    frame.append(char(m_address));
    frame.append(char(0x03));
    frame.append(char(count * 2));
    for (int reg = start; reg < start + count; ++reg)
        appendWord(frame, registerValue(quint16(reg)));
    return withCrc(frame);
}

QByteArray VirtualProbe::writeSingle(const QByteArray &request)
{
    if (request.size() != 8)
        return exception(0x06, IllegalValue);
    const quint16 reg = word(request, 2);
    const quint16 value = word(request, 4);
    if (const quint8 code = checkWrite(reg, value))
        return exception(0x06, code);
    if (m_fault != Fault::NotHeld)
        write(reg, value);
    return request; // the echo, CRC included
}

QByteArray VirtualProbe::writeMultiple(const QByteArray &request)
{
    if (request.size() < 9)
        return exception(0x10, IllegalValue);
    const quint16 start = word(request, 2);
    const quint16 count = word(request, 4);
    const int byteCount = quint8(request[6]);
    if (count < 1 || count > 123 || byteCount != 2 * count || request.size() != 9 + byteCount)
        return exception(0x10, IllegalValue);
    // All or nothing: every register is checked before any is written.
    for (int i = 0; i < count; ++i)
        if (const quint8 code = checkWrite(quint16(start + i), word(request, 7 + 2 * i)))
            return exception(0x10, code);
    if (m_fault != Fault::NotHeld)
        for (int i = 0; i < count; ++i)
            write(quint16(start + i), word(request, 7 + 2 * i));

    QByteArray frame = request.left(6);
    frame[0] = char(m_address);
    return withCrc(frame);
}

quint8 VirtualProbe::checkWrite(quint16 reg, quint16 value) const
{
    if (!m_regs.contains(reg) || (reg >= kLiveFirst && reg <= kLiveLast))
        return IllegalAddress;
    if (const Parameter *p = parameter(reg))
        return value >= p->lowest && value <= p->highest ? 0 : IllegalValue;
    for (const CalibrationRange &r : kCalibrationRanges) {
        if (r.reg != reg)
            continue;
        const int v = r.isSigned ? int(qint16(value)) : int(value);
        return v >= r.lowest && v <= r.highest ? 0 : IllegalValue;
    }
    switch (reg) {
    case 0x0033: return (value >> 8) <= 1 && (value & 0xFF) <= 1 ? 0 : IllegalValue;
    case 0x0063: return value >= 1 && value <= 4 ? 0 : IllegalValue;
    case 0x0064: return value >= 1 && value <= 247 ? 0 : IllegalValue;
    case 0x0038: return value <= 3 ? 0 : IllegalValue;
    case 0x0048: return value == 1 || value == 2 ? 0 : IllegalValue;
    case 0x0056: return value == 0 || (value >= 12 && value <= 14) ? 0 : IllegalValue;
    default: return 0;
    }
}

void VirtualProbe::write(quint16 reg, quint16 value)
{
    switch (reg) {
    case 0x0063:
        m_pendingBaudCode = value;
        return;
    case 0x0064:
        m_pendingAddress = value;
        return;
    case 0x0038:
        m_regs[reg] = value;
        startTask(value);
        return;
    case 0x003F: case 0x0041: case 0x0043: case 0x0045: case 0x0047:
        m_regs[reg] = value;
        if (m_regs.value(0x0038) == 3)
            startTask(3); // each suspended-solids point gets its own result
        return;
    case 0x0048:
    case 0x0049:
        m_regs[reg] = value;
        updateOptical();
        return;
    case 0x004A:
        // A command, it always reads 0. A second start while the wiper runs
        // does not lengthen the run; the 0 that "Save" writes does not stop it.
        if (value == 1 && !m_wiperRunning) {
            m_regs[0x004C] = 0x00FF; // cleaning
            m_wiperRunning = true;
            m_wiperDueMs = m_nowMs + m_taskDelayMs;
        }
        return;
    case 0x004C:
        if (!m_wiperRunning) // "Save" must not hide a run in progress
            m_regs[reg] = value;
        return;
    case 0x0050:
        restoreDefaults(true);
        return; // a command, it always reads 0
    case 0x0051: case 0x0052: case 0x0053: case 0x0054: case 0x0055:
        m_ramps.remove(reg); // the written value holds
        m_doShown.remove(reg);
        m_regs[reg] = value;
        return;
    case 0x0056:
        m_regs[reg] = value;
        startDoCalibration(value);
        return;
    default:
        m_regs[reg] = value;
        return;
    }
}

void VirtualProbe::startTask(quint16 task)
{
    static const quint16 resultOf[] = {0, 0x0039, 0x003A, 0x003C};
    m_taskResultReg = resultOf[task];
    if (!m_taskResultReg)
        return; // exit: a running task is abandoned
    // A standard outside 700.0..900.0 (or a value the page could not scale) fails.
    const quint16 standard = m_regs.value(0x003B);
    m_taskResult = task == 2 && (standard < 7000 || standard > 9000) ? 2 : 1;
    m_regs[m_taskResultReg] = 0; // not finished
    m_taskDueMs = m_nowMs + m_taskDelayMs;
}

void VirtualProbe::startDoCalibration(quint16 command)
{
    // The command chooses what 0x0051..0x0055 report: the sensor's live
    // values for its point (moving from an unsettled value to a settled one),
    // the stored calibration for the rest. A value written during the point
    // is the new calibration; "end" (0) or another point shows the stored
    // values again, so a point left without a write changes nothing.
    m_ramps.clear();
    m_doShown.clear();
    switch (command) {
    case 12:
        m_ramps.insert(0x0051, {300, 50, m_nowMs});
        break;
    case 13:
        m_ramps.insert(0x0055, {900, 985, m_nowMs});
        m_ramps.insert(0x0052, {300, 456, m_nowMs});
        break;
    case 14:
        m_ramps.insert(0x0053, {0, m_regs.value(0x0012), m_nowMs});
        m_ramps.insert(0x0054, {300, 420, m_nowMs});
        break;
    default:
        break;
    }
}

// The factory reset sits on the turbidity page, beside the parameters it
// restores; the other pages' settings and all calibration data stay.
void VirtualProbe::restoreDefaults(bool turbidityOnly)
{
    for (const Parameter &p : kParameters)
        if (p.turbidity || !turbidityOnly)
            m_regs[p.reg] = p.factory;
    m_wiperRunning = false;
    updateOptical();
}

QByteArray VirtualProbe::exception(quint8 function, quint8 code) const
{
    QByteArray frame;
    frame.append(char(m_address));
    frame.append(char(function | 0x80));
    frame.append(char(code));
    return withCrc(frame);
}

QByteArray VirtualProbe::withFaults(QByteArray reply)
{
    if (reply.isEmpty())
        return reply;
    switch (m_fault) {
    case Fault::BadCrc:
        reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0xFF);
        break;
    case Fault::Split:
        m_splitAt = reply.size() / 2;
        break;
    case Fault::WrongSlave:
        reply.chop(2);
        reply[0] = char(m_address % 247 + 1);
        reply = withCrc(reply);
        break;
    case Fault::Garbage: {
        QByteArray noise;
        const int n = 3 + int(m_noise % 4);
        for (int i = 0; i < n; ++i) {
            m_noise ^= m_noise << 13; // xorshift32
            m_noise ^= m_noise >> 17;
            m_noise ^= m_noise << 5;
            noise.append(char(m_noise & 0xFF));
        }
        reply.prepend(noise);
        break;
    }
    default:
        break;
    }
    return reply;
}

QByteArray VirtualProbe::collide(const QByteArray &a, const QByteArray &b)
{
    QByteArray out = a.size() >= b.size() ? a : b;
    const QByteArray &shorter = a.size() >= b.size() ? b : a;
    for (int i = 0; i < shorter.size(); ++i)
        out[i] = char(out[i] & shorter[i]);
    return out;
}

QByteArray VirtualProbe::withCrc(QByteArray frame)
{
    const quint16 crc = crc16Modbus(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}
