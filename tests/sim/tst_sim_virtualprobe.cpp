// The virtual probe's replies, byte for byte, and its behaviours over
// (virtual) time. Every expected frame was worked out by hand, its CRC with
// the bitwise CRC-16/MODBUS below, not with the table-driven one the probe uses.
#include "ptyprobe.h"
#include "virtualprobe.h"

#include "bitwisecrc.h"
#include <QtTest>

// Drives the virtual probe through its Modbus RTU byte interface and checks its replies, and how
// it behaves over a clock that each call passes in as milliseconds. The helpers build requests
// with the bitwise reference CRC and send them through handle(). They unpack replies to -1 or an
// empty array whenever a frame is malformed, so a bad frame fails a comparison instead of slipping
// through. Each test makes its own VirtualProbe, so nothing carries over between tests. PtyProbe
// appears only where the solution file is followed. Declaring the fault enum as a metatype lets it
// serve as a data column.
Q_DECLARE_METATYPE(VirtualProbe::Fault)
Q_DECLARE_METATYPE(QList<quint16>)

namespace {

QByteArray hex(const char *text)
{
    // QByteArray::fromHex skips characters that are not hex digits, which is why the expected
    // frames can be written with spaces between the bytes.
    return QByteArray::fromHex(text);
}

// A request body with its CRC, low byte first.
QByteArray frame(const QByteArray &body)
{
    // The CRC covers the whole body, address byte included. The two CRC bytes are appended after
    // it and are not part of their own checksum.
    const quint16 crc = bitwiseCrc(body);
    // For example, the body 01 03 00 48 00 01 gets 04 1C appended, so its CRC value is 0x1C04 with
    // the low byte sent first.
    return body + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray readRequest(quint8 slave, quint16 reg, quint16 count = 1)
{
    // The frame is address, function 03, then the register and the count, each big-endian. For
    // example, readRequest(1, 0x0048) gives 01 03 00 48 00 01 04 1C, the "read turbidity mode" row
    // below.
    QByteArray b;
    b.append(char(slave)).append(char(0x03));
    b.append(char(reg >> 8)).append(char(reg & 0xFF));
    b.append(char(count >> 8)).append(char(count & 0xFF));
    return frame(b);
}

QByteArray writeRequest(quint16 reg, quint16 value)
{
    QByteArray b;
    // The address is fixed at slave 1 and the function is 06 (write single register). Register and
    // value are big-endian, just as in readRequest.
    b.append(char(0x01)).append(char(0x06));
    b.append(char(reg >> 8)).append(char(reg & 0xFF));
    b.append(char(value >> 8)).append(char(value & 0xFF));
    return frame(b);
}

// One register of slave 1 read through the wire protocol; -1 when the reply
// is not a well-formed one-register answer.
int readReg(VirtualProbe &probe, quint16 reg, qint64 nowMs)
{
    // A one-register answer is 7 bytes: address, function, byte count 2, two data bytes and two
    // CRC bytes.
    const QByteArray reply = probe.handle(readRequest(1, reg), nowMs);
    // Rebuilding the frame from the first five bytes and comparing it to the whole reply checks
    // the CRC the probe sent against the reference CRC.
    if (reply.size() != 7 || reply.left(3) != hex("010302") || frame(reply.left(5)) != reply)
        return -1;
    // Big-endian data, so the result lies in 0..65535 and -1 can never be mistaken for a register
    // value.
    return (quint8(reply[3]) << 8) | quint8(reply[4]);
}

bool writeReg(VirtualProbe &probe, quint16 reg, quint16 value, qint64 nowMs)
{
    const QByteArray request = writeRequest(reg, value);
    // A successful function 06 write is answered with an exact echo of the request. An exception
    // reply or silence makes this false.
    return probe.handle(request, nowMs) == request;
}

// The four parameter blocks as the pages read them, and their factory values.
struct Block {
    quint16 first;
    quint16 count;
    // Hex text of the block's factory contents, two bytes per register. For example, the first
    // block has 5 registers and so 10 bytes.
    const char *factory;
};
// The blocks are read and compared in this order by parameterBlocks, and
// factoryResetRestoresTurbidityOnly reaches them by index.
const Block kBlocks[] = {
    {0x0027, 5, "00 00 00 14 00 02 03 E8 00 C8"},             // enabled, 0.020, 1.0, 1.000, 2.00
    {0x0049, 7, "00 01 00 00 00 1E 00 00 00 00 00 00 00 01"}, // NTU, 30 min, idle, +0.000
    {0x0057, 2, "04 1A 03 D4"},                               // L 1.05, H 0.98
    {0x005E, 4, "00 05 FF FF 03 F5 00 00"},                   // 5, -, 101.3, 0.0
};

// Good writes of each block (the pages' Save frames), without their CRC.
const char *const kSaveUpperBounds[] = {
    "01 10 00 27 00 05 0A 00 01 00 27 00 03 04 B0 02 BC",
    "01 10 00 49 00 07 0E 00 02 00 00 05 A0 00 00 00 00 27 10 00 02",
    "01 10 00 57 00 02 04 27 06 27 06",
    "01 10 00 5E 00 04 08 00 0A FF FF 27 0F 01 90",
};

// The data bytes of a read answer; empty when the answer is not one.
QByteArray readBlock(VirtualProbe &probe, quint16 first, quint16 count, qint64 nowMs = 0)
{
    // The expected size is 3 header bytes, 2*count data bytes and 2 CRC bytes. For count 5 that is
    // 15 bytes.
    const QByteArray reply = probe.handle(readRequest(1, first, count), nowMs);
    // Only the address and function bytes are checked by value; the data length follows from the
    // size check, and the CRC is checked by rebuilding the frame.
    if (reply.size() != 5 + 2 * count || reply.left(2) != hex("0103") || frame(reply.left(reply.size() - 2)) != reply)
        return {};
    // The data starts after address, function and byte count, hence offset 3.
    return reply.mid(3, 2 * count);
}

VirtualProbe::Solution solutionOf(const char *text)
{
    VirtualProbe::Solution s;
    // qFatal aborts the whole test run, so solutionOf is meant only for literal texts that are
    // known to parse.
    if (!Electrodes::solutionFromText(QString::fromLatin1(text), &s))
        qFatal("not a solution: %s", text);
    return s;
}

int signedReg(VirtualProbe &probe, quint16 reg, qint64 nowMs)
{
    // The register's 16 bits are reinterpreted as two's complement. For example, 0xF916 becomes
    // -1770 (-177.0 mV). A malformed reply's -1 also comes out as -1 here.
    return int(qint16(quint16(readReg(probe, reg, nowMs))));
}

QList<QByteArray> parameterBlocks(VirtualProbe &probe)
{
    // One entry per kBlocks row, in that order. A read that fails leaves an empty entry, so any
    // comparison of the list still fails.
    QList<QByteArray> blocks;
    for (const Block &b : kBlocks)
        blocks << readBlock(probe, b.first, b.count);
    return blocks;
}

} // namespace

class TestVirtualProbe : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase before every other test, so a broken reference CRC shows up before
    // any frame that depends on it is judged.
    void initTestCase()
    {
        // The reference CRC itself, against the published check value.
        QCOMPARE(bitwiseCrc("123456789"), quint16(0x4B37));
    }

    void replies_data()
    {
        // An empty expected reply means the probe must stay silent.
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");

        // Function 03 replies are address, 03, a byte count of 2 per register, the data and the
        // CRC.
        QTest::newRow("read turbidity mode")
            << hex("01 03 00 48 00 01 04 1C") << hex("01 03 02 00 01 79 84");
        QTest::newRow("read address and baud code")
            << hex("01 03 00 63 00 01 74 14") << hex("01 03 02 01 04 B8 17");
        // This three-byte query is not a Modbus frame, yet it is answered with the same frame as
        // the 0x0063 read just above.
        QTest::newRow("digital sensor query")
            << hex("EE DD CC") << hex("01 03 02 01 04 B8 17");
        // At time 0 every live value sits on its base: 12.34 mS/cm, 6170 ppm,
        // 25.0, pH 7.00 and 0 mV, ORP 215.3, 123.456 NTU, 8.40 mg/L, 101.7 %,
        // 215.9 mbar, pressure 0.025.
        QTest::newRow("read the 24 live registers")
            << hex("01 03 00 02 00 18 E4 00")
            << hex("01 03 30 04 D2 02 02 00 00 00 00 18 1A 00 10 00 FA 02 BC 02 00 00 00"
                   " 08 69 01 00 00 01 E2 40 03 16 00 00 03 48 02 00 03 F9 00 00 08 6F"
                   " 00 00 00 19 00 00 E2 CE");
        QTest::newRow("write single is echoed")
            << hex("01 06 00 48 00 02 88 1D") << hex("01 06 00 48 00 02 88 1D");
        // A function 10 reply echoes only the address, function, first register and count, then
        // adds its own CRC.
        QTest::newRow("write multiple")
            << hex("01 10 00 27 00 05 0A 00 01 00 14 00 03 03 E8 01 2C BB 73")
            << hex("01 10 00 27 00 05 B0 01");
        // Exception replies set the top bit of the function code and give the standard Modbus
        // exception code: 01 for an illegal function, 02 for an illegal data address, 03 for an
        // illegal data value.
        QTest::newRow("unsupported function")
            << hex("01 04 00 48 00 01 B1 DC") << hex("01 84 01 82 C0");
        QTest::newRow("read of an unknown register")
            << hex("01 03 00 36 00 01 64 04") << hex("01 83 02 C0 F1");
        // 0x0019 is the last live register, so a two-register read there asks for 0x001A as well
        // and fails as a whole.
        QTest::newRow("read running past the map")
            << hex("01 03 00 19 00 02 15 CC") << hex("01 83 02 C0 F1");
        QTest::newRow("write to a live reading")
            << hex("01 06 00 02 00 01 E9 CA") << hex("01 86 02 C3 A1");
        QTest::newRow("baud code out of range")
            << hex("01 06 00 63 00 05 B9 D7") << hex("01 86 03 02 61");
        // The byte count 03 does not match 2 registers times 2 bytes, so the frame is refused with
        // code 03 rather than partly stored.
        QTest::newRow("byte count not twice the count")
            << hex("01 10 00 27 00 02 03 00 01 00 C3 14") << hex("01 90 03 0C 01");
        // Frames for another address, broadcasts to address 0, frames with a bad CRC and frames
        // that are too short all get no answer at all.
        QTest::newRow("another slave") << hex("02 03 00 48 00 01 04 2F") << QByteArray();
        QTest::newRow("broadcast") << hex("00 06 00 48 00 02 89 CC") << QByteArray();
        QTest::newRow("bad CRC") << hex("01 03 00 48 00 01 04 1D") << QByteArray();
        QTest::newRow("too short") << hex("01 03 00") << QByteArray();
    }

    void replies()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        // A fresh probe for each row, at time 0, so the live values sit on their base values as
        // described above.
        VirtualProbe probe;
        // Comparing hex text makes a failure print both frames in readable form.
        QCOMPARE(probe.handle(request, 0).toHex(' '), reply.toHex(' '));
    }

    void writesAreStoredAllOrNothing()
    {
        VirtualProbe probe;
        // The write must be answered before the read-back below means anything.
        QVERIFY(!probe.handle(hex("01 10 00 27 00 05 0A 00 01 00 14 00 03 03 E8 01 2C BB 73"), 0).isEmpty());
        QCOMPARE(probe.handle(readRequest(1, 0x0027, 5), 0).toHex(' '),
                 frame(hex("01 03 0A 00 01 00 14 00 03 03 E8 01 2C")).toHex(' '));

        // Mode 5 does not exist: the unit in the same frame must not be written either.
        QCOMPARE(probe.handle(frame(hex("01 10 00 48 00 02 04 00 05 00 02")), 0).toHex(' '),
                 hex("01 90 03 0C 01").toHex(' '));
        // The refused frame left the mode at its factory 1 and the unit, the second register of
        // the same frame, untouched too.
        QCOMPARE(readReg(probe, 0x0048, 0), 1);
        QCOMPARE(readReg(probe, 0x0049, 0), 1);
        // The same two registers with a mode that exists are stored together, and the reply echoes
        // only the header.
        QCOMPARE(probe.handle(frame(hex("01 10 00 48 00 02 04 00 02 00 02")), 0).toHex(' '),
                 frame(hex("01 10 00 48 00 02")).toHex(' '));
        QCOMPARE(readReg(probe, 0x0049, 0), 2);
    }

    void addressAndBaudChange()
    {
        VirtualProbe probe;
        // New baud code and address in one write: the reply still comes from
        // address 1 and the probe keeps its old rate until the reply is out.
        QCOMPARE(probe.handle(hex("01 10 00 63 00 02 04 00 04 00 10 F5 9F"), 0).toHex(' '),
                 hex("01 10 00 63 00 02 B1 D6").toHex(' '));
        // Until commitPending() the probe still answers at address 1.
        QCOMPARE(probe.address(), 1);
        probe.commitPending();
        QCOMPARE(probe.address(), 16);
        // After the commit, a request to the old address 1 goes unanswered.
        QVERIFY(probe.handle(hex("01 03 00 48 00 01 04 1C"), 0).isEmpty());
        // The reply comes from address 0x10 and shows 10 in the first data byte of 0x0063.
        QCOMPARE(probe.handle(hex("10 03 00 63 00 01 77 55"), 0).toHex(' '),
                 hex("10 03 02 10 04 48 44").toHex(' '));

        // Baud code alone: echoed at 9600, then 2400 from the next request on,
        // also when the front end never calls commitPending().
        VirtualProbe other;
        QCOMPARE(other.handle(hex("01 06 00 63 00 02 F8 15"), 0).toHex(' '),
                 hex("01 06 00 63 00 02 F8 15").toHex(' '));
        // The echo itself still went out at the old rate.
        QCOMPARE(other.baudRate(), 9600);
        // The next request is handled without commitPending(), and by then the rate has moved to
        // 2400.
        QCOMPARE(other.handle(hex("01 03 00 63 00 01 74 14"), 0).toHex(' '),
                 hex("01 03 02 01 02 38 15").toHex(' '));
        QCOMPARE(other.baudRate(), 2400);
    }

    void taskResult_data()
    {
        QTest::addColumn<quint16>("task");
        QTest::addColumn<quint16>("resultReg");
        // 0x003B is the standard-solution register. Its written value decides whether task 2
        // succeeds.
        QTest::addColumn<int>("standard"); // -1: leave 0x003B as it is
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("result");

        // In the result column, 1 means the task succeeded and 2 means it failed. The row with
        // standard 0 expects 2.
        QTest::newRow("electronic zero") << quint16(1) << quint16(0x0039) << -1 << 5000 << 1;
        QTest::newRow("standard solution") << quint16(2) << quint16(0x003A) << 8000 << 5000 << 1;
        QTest::newRow("standard that was written as 0") << quint16(2) << quint16(0x003A) << 0 << 5000 << 2;
        QTest::newRow("suspended solids") << quint16(3) << quint16(0x003C) << -1 << 5000 << 1;
        QTest::newRow("no delay") << quint16(1) << quint16(0x0039) << -1 << 0 << 1;
    }

    void taskResult()
    {
        QFETCH(quint16, task);
        QFETCH(quint16, resultReg);
        QFETCH(int, standard);
        QFETCH(int, delayMs);
        QFETCH(int, result);

        VirtualProbe probe;
        // The delay is how long a task takes in virtual time from the write that starts it.
        probe.setTaskDelayMs(delayMs);
        const qint64 start = 1000;
        if (standard >= 0)
            QVERIFY(writeReg(probe, 0x003B, quint16(standard), start));
        // Writing the task number to 0x0038 starts the task at time start.
        QVERIFY(writeReg(probe, 0x0038, task, start));
        if (delayMs > 0) {
            // While a task runs, its result register reads 0. This is checked at the very start
            // and one millisecond before the delay ends. For example, with a delay of 5000 the
            // checks are at 1000 and 5999.
            QCOMPARE(readReg(probe, resultReg, start), 0);
            QCOMPARE(readReg(probe, resultReg, start + delayMs - 1), 0);
        }
        // The result appears exactly when the delay has passed, and with no delay at once. It then
        // holds well afterwards.
        QCOMPARE(readReg(probe, resultReg, start + delayMs), result);
        QCOMPARE(readReg(probe, resultReg, start + 10 * delayMs + 1), result);
    }

    void repeatedAndAbandonedTasks()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        QVERIFY(writeReg(probe, 0x0038, 1, 0));
        // Started at 0 with a 4000 ms delay, the task is done exactly at 4000.
        QCOMPARE(readReg(probe, 0x0039, 4000), 1);
        // A second run must not show the first run's success while it works.
        QVERIFY(writeReg(probe, 0x0038, 0, 5000));
        QVERIFY(writeReg(probe, 0x0038, 1, 6000));
        QCOMPARE(readReg(probe, 0x0039, 6000), 0);
        // Left before it finished: it never finishes.
        QVERIFY(writeReg(probe, 0x0038, 0, 7000));
        // 60000 is far past 6000 + 4000, so a result here could only come from the abandoned run.
        QCOMPARE(readReg(probe, 0x0039, 60000), 0);
    }

    void doCalibrationSettlesAndKeepsWrittenValue()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        // Command 12 written to 0x0056 starts the zero-point calibration, whose current shows in
        // 0x0051.
        QVERIFY(writeReg(probe, 0x0056, 12, 0)); // zero point
        const int early = readReg(probe, 0x0051, 0);
        const int halfway = readReg(probe, 0x0051, 2000);
        const int settled = readReg(probe, 0x0051, 4000);
        // The value must fall steadily over the 4000 ms delay. The message prints all three values
        // so a failure shows how it moved.
        QVERIFY2(early > halfway && halfway > settled, qPrintable(QStringLiteral("%1 %2 %3").arg(early).arg(halfway).arg(settled)));
        // After the delay the value stays put.
        QCOMPARE(readReg(probe, 0x0051, 9000), settled);

        // The technician confirms another value: it must survive the end command.
        QVERIFY(writeReg(probe, 0x0056, 12, 10000));
        // A value written to 0x0051 during a running command replaces the settling value at once.
        QVERIFY(writeReg(probe, 0x0051, 0x04D2, 11000));
        QCOMPARE(readReg(probe, 0x0051, 12000), 0x04D2);
        QVERIFY(writeReg(probe, 0x0056, 0, 12000));
        // Ending the command with 0 at 12000 must keep the written 0x04D2, even long afterwards.
        QCOMPARE(readReg(probe, 0x0051, 30000), 0x04D2);
    }

    void parameterDefaults()
    {
        VirtualProbe probe;
        for (const Block &b : kBlocks)
            QCOMPARE(readBlock(probe, b.first, b.count).toHex(' '), hex(b.factory).toHex(' '));
        // 0x0050 reads 0 on a fresh probe.
        QCOMPARE(readReg(probe, 0x0050, 0), 0);
    }

    void parameterWritesAreEchoedAndHeld_data()
    {
        QTest::addColumn<QByteArray>("request"); // without its CRC
        QTest::addColumn<quint16>("first");
        QTest::addColumn<quint16>("count");
        QTest::addColumn<QByteArray>("held");

        // The three upper-bound rows are the Save frames from kSaveUpperBounds, so other tests can
        // rely on these frames being accepted.
        QTest::newRow("conductivity, upper bounds") << hex(kSaveUpperBounds[0]) << quint16(0x0027) << quint16(5)
            << hex("00 01 00 27 00 03 04 B0 02 BC");
        QTest::newRow("conductivity, lower bounds") << hex("01 10 00 27 00 05 0A 00 00 00 00 00 02 03 20 00 64")
            << quint16(0x0027) << quint16(5) << hex("00 00 00 00 00 02 03 20 00 64");
        // The scrape command and the wiper state read 0 whatever "Save" wrote there.
        QTest::newRow("turbidity, upper bounds") << hex(kSaveUpperBounds[1]) << quint16(0x0049) << quint16(7)
            << hex("00 02 00 00 05 A0 00 00 00 00 27 10 00 02");
        QTest::newRow("turbidity, lower bounds") << hex("01 10 00 49 00 07 0E 00 01 00 00 00 0F 00 00 00 00 00 00 00 01")
            << quint16(0x0049) << quint16(7) << hex("00 01 00 00 00 0F 00 00 00 00 00 00 00 01");
        // A negative offset is carried as a magnitude, 0x09C4 (2500), with the sign in the block's
        // last register. It is held as written.
        QTest::newRow("turbidity, offset -2.5") << hex("01 10 00 49 00 07 0E 00 01 00 00 00 3C 00 00 00 00 09 C4 00 02")
            << quint16(0x0049) << quint16(7) << hex("00 01 00 00 00 3C 00 00 00 00 09 C4 00 02");
        QTest::newRow("electrode, upper bounds") << hex(kSaveUpperBounds[2]) << quint16(0x0057) << quint16(2)
            << hex("27 06 27 06");
        QTest::newRow("electrode, lower bounds") << hex("01 10 00 57 00 02 04 00 00 00 00")
            << quint16(0x0057) << quint16(2) << hex("00 00 00 00");
        QTest::newRow("dissolved oxygen, upper bounds") << hex(kSaveUpperBounds[3]) << quint16(0x005E) << quint16(4)
            << hex("00 0A FF FF 27 0F 01 90");
        QTest::newRow("dissolved oxygen, lower bounds") << hex("01 10 00 5E 00 04 08 00 00 FF FF 00 00 00 00")
            << quint16(0x005E) << quint16(4) << hex("00 00 FF FF 00 00 00 00");
        // Single-register rows use function 06 with a count of 1, so the held value is just the
        // written value.
        QTest::newRow("single: cell constant 10.0") << hex("01 06 00 29 00 03") << quint16(0x0029) << quint16(1) << hex("00 03");
        QTest::newRow("single: interval 1440") << hex("01 06 00 4B 05 A0") << quint16(0x004B) << quint16(1) << hex("05 A0");
        QTest::newRow("single: suspended-solids unit g/L") << hex("01 06 00 49 00 02") << quint16(0x0049) << quint16(1) << hex("00 02");
        QTest::newRow("single: salinity 40.0") << hex("01 06 00 61 01 90") << quint16(0x0061) << quint16(1) << hex("01 90");
    }

    void parameterWritesAreEchoedAndHeld()
    {
        QFETCH(QByteArray, request);
        QFETCH(quint16, first);
        QFETCH(quint16, count);
        QFETCH(QByteArray, held);

        VirtualProbe probe;
        // Function 06 is echoed in full. Function 10 is echoed as its first 6 bytes (address,
        // function, first register, count) with a fresh CRC.
        const QByteArray echo = quint8(request[1]) == 0x06 ? frame(request) : frame(request.left(6));
        QCOMPARE(probe.handle(frame(request), 0).toHex(' '), echo.toHex(' '));
        // The read-back is at 1000 ms, so the values must also survive time passing.
        QCOMPARE(readBlock(probe, first, count, 1000).toHex(' '), held.toHex(' '));
    }

    void valuesThePagesRefuseChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("request"); // without its CRC

        // Every row uses a value that the pages would not send. Block rows put the bad value in
        // the last register, so storing the earlier registers first would show up as a change.
        QTest::newRow("compensation switch 2") << hex("01 06 00 27 00 02");
        QTest::newRow("coefficient 40") << hex("01 06 00 28 00 28");
        QTest::newRow("cell-constant code 7") << hex("01 06 00 29 00 07");
        QTest::newRow("cell-constant code 1") << hex("01 06 00 29 00 01");
        QTest::newRow("effective value 799") << hex("01 06 00 2A 03 1F");
        QTest::newRow("effective value 1201") << hex("01 06 00 2A 04 B1");
        QTest::newRow("TDS factor 99") << hex("01 06 00 2B 00 63");
        QTest::newRow("TDS factor 701 at the end of a block")
            << hex("01 10 00 27 00 05 0A 00 00 00 00 00 02 03 20 02 BD");
        QTest::newRow("unit 0") << hex("01 06 00 49 00 00");
        QTest::newRow("unit 3") << hex("01 06 00 49 00 03");
        QTest::newRow("scrape command 2") << hex("01 06 00 4A 00 02");
        QTest::newRow("cleaning interval 5 in the page's block")
            << hex("01 10 00 49 00 07 0E 00 01 00 00 00 05 00 00 00 00 00 00 00 01");
        QTest::newRow("cleaning interval 14") << hex("01 06 00 4B 00 0E");
        QTest::newRow("cleaning interval 1441") << hex("01 06 00 4B 05 A1");
        QTest::newRow("wiper state FF") << hex("01 06 00 4C 00 FF");
        QTest::newRow("reserved 0x004D 1") << hex("01 06 00 4D 00 01");
        QTest::newRow("offset 10.001") << hex("01 06 00 4E 27 11");
        QTest::newRow("offset sign 3 at the end of a block")
            << hex("01 10 00 49 00 07 0E 00 01 00 00 00 0F 00 00 00 00 00 00 00 03");
        QTest::newRow("factory reset 0") << hex("01 06 00 50 00 00");
        QTest::newRow("factory reset 2") << hex("01 06 00 50 00 02");
        QTest::newRow("electrode H 9991 after a good L") << hex("01 10 00 57 00 02 04 00 00 27 07");
        QTest::newRow("filter constant 11") << hex("01 06 00 5E 00 0B");
        QTest::newRow("0x005F not FF FF") << hex("01 10 00 5E 00 04 08 00 00 00 00 00 00 00 00");
        QTest::newRow("air pressure 1000.0") << hex("01 06 00 60 27 10");
        QTest::newRow("salinity 40.1 at the end of a block") << hex("01 10 00 5E 00 04 08 00 00 FF FF 00 00 01 91");
    }

    void valuesThePagesRefuseChangeNothing()
    {
        QFETCH(QByteArray, request);

        // Away from the factory values, so that a refused reset would show too.
        VirtualProbe probe;
        // All four blocks are set to their upper bounds first, so that a refused factory reset,
        // which would restore factory values, cannot go unnoticed.
        for (const char *save : kSaveUpperBounds)
            QVERIFY(!probe.handle(frame(hex(save)), 0).isEmpty());
        const QList<QByteArray> before = parameterBlocks(probe);

        QByteArray refusal;
        // The expected refusal is address 1, the function with its top bit set (06 becomes 86, 10
        // becomes 90) and exception code 03.
        refusal.append(char(0x01)).append(char(quint8(request[1]) | 0x80)).append(char(0x03));
        QCOMPARE(probe.handle(frame(request), 0).toHex(' '), frame(refusal).toHex(' '));
        // All four blocks must match the snapshot byte for byte.
        QCOMPARE(parameterBlocks(probe), before);
    }

    void wiperRunOverVirtualTime()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(3000);
        // The wiper state is 0 before any run.
        QCOMPARE(readReg(probe, 0x004C, 0), 0);
        QVERIFY(writeReg(probe, 0x004A, 1, 1000)); // "Scrape the lens"
        // Only the low byte of 0x004C is compared. 0xFF there means a run is in progress.
        QCOMPARE(readReg(probe, 0x004C, 1000) & 0xFF, 0xFF);
        QCOMPARE(readReg(probe, 0x004A, 1000), 0); // a command, not a setting

        // "Save" writes 0 to the command and the state: the run goes on. A
        // second start does not lengthen it.
        QVERIFY(!probe.handle(frame(hex(kSaveUpperBounds[1])), 2000).isEmpty());
        // Restarted at 3000, the run still ends at 1000 + 3000. The next check one millisecond
        // before that sees it still running.
        QVERIFY(writeReg(probe, 0x004A, 1, 3000));
        // 0x004C is the fourth register of the block from 0x0049, so its bytes are at offsets 6
        // and 7, and offset 7 is its low byte.
        QCOMPARE(readBlock(probe, 0x0049, 7, 3999).mid(7, 1), hex("FF"));

        // At 4000 the run is over. The state must then be neither running (FF) nor failed (FE); no
        // particular value is required.
        const int done = readReg(probe, 0x004C, 4000) & 0xFF;
        QVERIFY2(done != 0xFF && done != 0xFE, qPrintable(QString::number(done, 16)));
        // The finished state stays the same long afterwards.
        QCOMPARE(readReg(probe, 0x004C, 60000) & 0xFF, done);

        // And the wiper can be run again.
        QVERIFY(writeReg(probe, 0x004A, 1, 61000));
        // A new command starts a new run, which shows FF again at once.
        QCOMPARE(readReg(probe, 0x004C, 61000) & 0xFF, 0xFF);
    }

    void factoryResetRestoresTurbidityOnly()
    {
        VirtualProbe probe;
        for (const char *save : kSaveUpperBounds)
            QVERIFY(!probe.handle(frame(hex(save)), 0).isEmpty());
        // Mode 2 is written after the blocks, so the reset can be shown to leave the mode alone.
        QVERIFY(writeReg(probe, 0x0048, 2, 0));
        const QList<QByteArray> written = parameterBlocks(probe);

        // The reset is a function 06 write of 1 to 0x0050, echoed in full like any single write.
        QCOMPARE(probe.handle(hex("01 06 00 50 00 01 48 1B"), 0).toHex(' '),
                 hex("01 06 00 50 00 01 48 1B").toHex(' '));
        const QList<QByteArray> after = parameterBlocks(probe);
        // Blocks 0, 2 and 3 keep what was written; only block 1, the turbidity one, returns to its
        // factory text.
        QCOMPARE(after.at(0), written.at(0));
        QCOMPARE(after.at(1).toHex(' '), hex(kBlocks[1].factory).toHex(' '));
        QCOMPARE(after.at(2), written.at(2));
        QCOMPARE(after.at(3), written.at(3));
        QCOMPARE(readReg(probe, 0x0050, 0), 0);     // a command, not a setting
        QCOMPARE(readReg(probe, 0x0048, 0), 2);     // the measuring mode is no parameter
        QCOMPARE(readReg(probe, 0x0010, 0) & 0xFF, 0x06); // unit back to mg/L
        QCOMPARE(readReg(probe, 0x002C, 0), 0xF916); // calibration data stays (-177.0 mV)
        QCOMPARE(probe.address(), 1);
    }

    void wiperFaultShowsWhateverTheWiperDoes()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(3000);
        // With the wiper fault set, the state reads FE even before any run is started.
        probe.setFault(VirtualProbe::Fault::WiperFault);
        QCOMPARE(readBlock(probe, 0x0049, 7, 0).mid(7, 1), hex("FE"));
        QVERIFY(writeReg(probe, 0x004A, 1, 1000));
        QCOMPARE(readReg(probe, 0x004C, 1000) & 0xFF, 0xFE);
        // The fault state does not change over time, even past the 3000 ms a run would take.
        QCOMPARE(readReg(probe, 0x004C, 10000) & 0xFF, 0xFE);
        // Only the wiper state is affected. The unit register in the same block still reads its
        // factory 1.
        QCOMPARE(readReg(probe, 0x0049, 10000), 1); // other reads as usual

        probe.setFault(VirtualProbe::Fault::None);
        // Once the fault is cleared, the run started at 1000 is long over, so the state must be
        // neither running nor failed.
        const int state = readReg(probe, 0x004C, 11000) & 0xFF;
        QVERIFY(state != 0xFF && state != 0xFE);
    }

    void notHeldAcknowledgesAndKeepsOldValues()
    {
        VirtualProbe probe;
        probe.setFault(VirtualProbe::Fault::NotHeld);
        const QList<QByteArray> before = parameterBlocks(probe);
        for (const char *save : kSaveUpperBounds) {
            const QByteArray request = hex(save);
            // Under NotHeld every Save frame still gets its normal echo.
            QCOMPARE(probe.handle(frame(request), 0).toHex(' '), frame(request.left(6)).toHex(' '));
        }
        // A single write of a valid value is acknowledged too, yet it is not kept either.
        QVERIFY(writeReg(probe, 0x0029, 3, 0));
        QCOMPARE(parameterBlocks(probe), before);
        // What no probe would take is still refused.
        QCOMPARE(probe.handle(frame(hex("01 06 00 29 00 07")), 0).toHex(' '), frame(hex("01 86 03")).toHex(' '));

        // After the fault is cleared, the same write is kept.
        probe.setFault(VirtualProbe::Fault::None);
        QVERIFY(writeReg(probe, 0x0029, 3, 0));
        QCOMPARE(readReg(probe, 0x0029, 0), 3);
    }

    void calibrationWritesReadBack()
    {
        VirtualProbe probe;
        // pH: alkaline buffer 10.00 at -180.5 mV, both buffer choices, temperature 23.4.
        QVERIFY(writeReg(probe, 0x002C, 0xF8F3, 0));
        QVERIFY(writeReg(probe, 0x0033, 0x0101, 0));
        QVERIFY(writeReg(probe, 0x0035, 234, 0));
        // Nine registers, 0x002C to 0x0034, give 18 data bytes and a 23-byte reply.
        const QByteArray block = probe.handle(readRequest(1, 0x002C, 9), 0);
        QCOMPARE(block.size(), 5 + 18);
        // 0x002C is the first register, at offset 3.
        QCOMPARE(block.mid(3, 2), hex("F8 F3"));
        // 0x0033 is the eighth register (index 7), at offset 3 + 2*7 = 17.
        QCOMPARE(block.mid(17, 2), hex("01 01"));
        QCOMPARE(readReg(probe, 0x0035, 0), 234);

        // ORP offset of -50 mV moves the reading (tenths, 1 decimal) by -500.
        const int before = readReg(probe, 0x000C, 0);
        // 0xFFCE is -50 as a signed 16-bit value.
        QVERIFY(writeReg(probe, 0x0032, 0xFFCE, 0));
        QCOMPARE(readReg(probe, 0x0032, 0), 0xFFCE);
        // -50 mV in the 0x000C reading, which counts tenths, is -500.
        QCOMPARE(readReg(probe, 0x000C, 0), before - 500);
    }

    // Settled readings in each buffer and standard, worked out by hand: a pH
    // electrode of 98.5 % of 59.16 mV per pH at 25 degrees (58.27) with +1.2 mV
    // at pH 7, an ORP electrode 6.8 mV low. The tolerance covers the jitter of
    // a few tenths and the water's slow temperature swing.
    void electrodeSettlesOnTheSolution_data()
    {
        QTest::addColumn<QString>("solution");
        QTest::addColumn<quint16>("reg");
        QTest::addColumn<int>("tenthsOfMv");
        QTest::addColumn<int>("phReading"); // hundredths, -1: not checked

        // For example, pH 10.00 gives (7.00 - 10.00) * 58.27 + 1.2 = -173.61 mV, that is -1736
        // tenths. pH 4.01 gives 2.99 * 58.27 + 1.2 = 175.43 mV, that is 1754.
        QTest::newRow("pH 10.00") << "ph 10.00" << quint16(0x000B) << -1736 << 993;
        QTest::newRow("pH 9.18") << "ph 9.18" << quint16(0x000B) << -1258 << 913;
        QTest::newRow("pH 7.00") << "ph 7.00" << quint16(0x000B) << 12 << 698;
        QTest::newRow("pH 6.86") << "ph 6.86" << quint16(0x000B) << 94 << 684;
        QTest::newRow("pH 4.01") << "ph 4.01" << quint16(0x000B) << 1754 << 403;
        QTest::newRow("pH 4.00") << "ph 4.00" << quint16(0x000B) << 1760 << 402;
        // ORP rows: 256 - 6.8 = 249.2 mV (2492 tenths) and -150 - 6.8 = -156.8 mV (-1568).
        QTest::newRow("ORP 256 mV") << "orp 256" << quint16(0x000C) << 2492 << -1;
        QTest::newRow("ORP -150 mV") << "orp -150" << quint16(0x000C) << -1568 << -1;
    }

    void electrodeSettlesOnTheSolution()
    {
        QFETCH(QString, solution);
        QFETCH(quint16, reg);
        QFETCH(int, tenthsOfMv);
        QFETCH(int, phReading);

        VirtualProbe probe;
        VirtualProbe::Solution s;
        QVERIFY(Electrodes::solutionFromText(solution, &s));
        // The electrodes are moved into the solution at 1000 ms. The samples start 89 s later, so
        // settling time is part of the check.
        probe.setSolution(s, 1000);
        for (qint64 t = 90000; t <= 150000; t += 5000) { // the pH page's samples, a minute on
            const int mv = signedReg(probe, reg, t);
            // A tolerance of 6 tenths of a mV covers the jitter and the temperature swing
            // described above. The message gives the reading and the time.
            QVERIFY2(qAbs(mv - tenthsOfMv) <= 6, qPrintable(QStringLiteral("%1 at %2 ms").arg(mv).arg(t)));
            if (phReading >= 0)
                QVERIFY(qAbs(readReg(probe, 0x0009, t) - phReading) <= 2);
        }
        // Placed in it at once, it shows it from the start.
        VirtualProbe placed;
        // The third argument places the electrodes in the solution from the start, with no
        // settling.
        placed.setSolution(s, 0, true);
        QVERIFY(qAbs(signedReg(placed, reg, 0) - tenthsOfMv) <= 6);
    }

    void electrodeMovesOverTensOfSeconds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<quint16>("reg");

        QTest::newRow("pH 10.00 to 4.01") << "ph 10.00" << "ph 4.01" << quint16(0x000B);
        QTest::newRow("pH 4.01 to 7.00") << "ph 4.01" << "ph 7.00" << quint16(0x000B);
        QTest::newRow("ORP: stream to 470 mV") << "sample" << "orp 470" << quint16(0x000C);
        QTest::newRow("ORP: 256 mV to 470 mV") << "orp 256" << "orp 470" << quint16(0x000C);
    }

    void electrodeMovesOverTensOfSeconds()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(quint16, reg);

        VirtualProbe a;
        VirtualProbe b;
        VirtualProbe::Solution first;
        VirtualProbe::Solution second;
        QVERIFY(Electrodes::solutionFromText(before, &first));
        QVERIFY(Electrodes::solutionFromText(after, &second));
        // Two probes given the same history must give identical readings at every time. The moved
        // lambda checks this.
        for (VirtualProbe *p : {&a, &b}) {
            p->setSolution(first, 0, true);
            // The switch happens at 30000 ms.
            p->setSolution(second, 30000);
        }
        VirtualProbe settled;
        // A probe that has stood in the second solution all along gives the target value at any
        // time.
        settled.setSolution(second, 0, true);

        const int from = signedReg(a, reg, 30000);
        const int to = signedReg(settled, reg, 30000);
        // The gap must exceed 400 tenths (40 mV), so that jitter cannot distort the shares
        // computed from it.
        QVERIFY(qAbs(to - from) > 400);
        auto moved = [&](qint64 afterMs) {
            const qint64 t = 30000 + afterMs;
            const int v = signedReg(a, reg, t);
            if (v != signedReg(b, reg, t))
                return -1.0; // the same clock must give the same reading
            // The share of the way covered, from 0 at the switch to 1 at the settled value. A -1.0
            // here fails the first check below.
            return double(v - from) / double(to - from);
        };
        const double at5 = moved(5000), at10 = moved(10000), at20 = moved(20000), at40 = moved(40000);
        const QString shares = QStringLiteral("%1 %2 %3 %4").arg(at5).arg(at10).arg(at20).arg(at40);
        // The shares must rise at 5, 10, 20 and 40 s after the switch, and already exceed a fifth
        // after 5 s.
        QVERIFY2(at5 > 0.2 && at5 < at10 && at10 < at20 && at20 < at40, qPrintable(shares));
        QVERIFY2(at20 < 0.97, qPrintable(shares)); // still visibly moving after 20 s
        QVERIFY2(at40 > 0.9, qPrintable(shares));
        for (qint64 t = 100000; t < 160000; t += 5000)
            QVERIFY(qAbs(signedReg(a, reg, t) - signedReg(settled, reg, t)) <= 12); // two jitters
    }

    void bufferReadingsJitterButStay()
    {
        VirtualProbe probe;
        probe.setSolution(solutionOf("ph 7.00"), 0, true);
        QSet<int> seen;
        for (qint64 t = 0; t < 60000; t += 1000) {
            const int mv = signedReg(probe, 0x000B, t);
            // The expected 12 tenths is the +1.2 mV offset at pH 7. Jitter may move it by up to 4.
            QVERIFY(qAbs(mv - 12) <= 4);
            // A reading at t + 999 falls in the same second as t and must equal the reading at t.
            QCOMPARE(signedReg(probe, 0x000B, t + 999), mv); // one draw a second, however often read
            seen << mv;
        }
        // At least three distinct readings over the 60 one-second steps show that the jitter
        // actually moves.
        QVERIFY(seen.size() >= 3);
    }

    // The settled buffers, as the pH page takes them, through the result
    // page's least-squares slope against the theoretical slope at 25.0:
    // the rating must come out "good" (0.95..1.05).
    void threeBufferCalibrationRatesGood()
    {
        const double buffers[] = {10.00, 7.00, 4.01};
        double mv[3];
        for (int i = 0; i < 3; ++i) {
            VirtualProbe probe;
            // Without the third argument the electrodes start settling at 0. By 60000 they are
            // expected to be settled.
            probe.setSolution(VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, buffers[i]}, 0);
            mv[i] = signedReg(probe, 0x000B, 60000) / 10.0;
        }
        // The slope is the least-squares fit sxy / sxx of mV against pH over the three points.
        const double xm = (buffers[0] + buffers[1] + buffers[2]) / 3, ym = (mv[0] + mv[1] + mv[2]) / 3;
        double sxy = 0, sxx = 0;
        for (int i = 0; i < 3; ++i) {
            sxy += (buffers[i] - xm) * (mv[i] - ym);
            sxx += (buffers[i] - xm) * (buffers[i] - xm);
        }
        // The divisor is R times ln 10 over F, in mV per pH at 298.15 K, about 59.16. With the
        // 58.27 slope above the ratio comes out near 0.985.
        const double ratio = qAbs(sxy / sxx) / ((25.0 + 273.15) * 19.14373326 / 96.487);
        // The accepted window is narrower than the page's 0.95..1.05, so it pins the probe's slope
        // near its intended value.
        QVERIFY2(ratio > 0.97 && ratio < 0.995, qPrintable(QString::number(ratio)));
    }

    void orpOffsetCorrectsTheStandard()
    {
        VirtualProbe probe;
        probe.setSolution(solutionOf("orp 256"), 0, true);
        const int measured = signedReg(probe, 0x000C, 1000); // about 249.2
        // Integer division truncates toward zero. For example, (2560 - 2492) / 10 = 6, not 6.8.
        const int offset = (2560 - measured) / 10;            // the page's whole mV
        // The 5..8 range leaves room for jitter in the measured value.
        QVERIFY(offset >= 5 && offset <= 8);
        QVERIFY(writeReg(probe, 0x0032, quint16(offset), 2000));
        // With a 6 mV offset the reading comes to about 2552, within 15 tenths of the standard's
        // 2560.
        QVERIFY(qAbs(signedReg(probe, 0x000C, 3000) - 2560) <= 15);
    }

    void solutionFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");

        QTest::newRow("sample") << "sample" << true << int(VirtualProbe::Solution::Sample) << 0.0;
        QTest::newRow("pH buffer") << "ph 4.01" << true << int(VirtualProbe::Solution::PhBuffer) << 4.01;
        QTest::newRow("as on the command line") << "pH:9.18" << true << int(VirtualProbe::Solution::PhBuffer) << 9.18;
        QTest::newRow("ORP standard") << "orp 256" << true << int(VirtualProbe::Solution::OrpStandard) << 256.0;
        QTest::newRow("negative ORP") << "  orp -150  " << true << int(VirtualProbe::Solution::OrpStandard) << -150.0;
        QTest::newRow("the last line, among comments and blank lines")
            << "# note\n\nph 7\r\nph 4.01\n  # more\n\n" << true << int(VirtualProbe::Solution::PhBuffer) << 4.01;
        QTest::newRow("pH 0 and 14 are the ends") << "ph 14" << true << int(VirtualProbe::Solution::PhBuffer) << 14.0;
        QTest::newRow("pH above 14") << "ph 14.01" << false << 0 << 0.0;
        QTest::newRow("no value") << "ph" << false << 0 << 0.0;
        QTest::newRow("not a number") << "ph seven" << false << 0 << 0.0;
        QTest::newRow("ORP beyond 1999") << "orp 2000" << false << 0 << 0.0;
        QTest::newRow("unknown solution") << "redox 200" << false << 0 << 0.0;
        // A bad last line makes the whole text fail, even though an earlier line was valid.
        QTest::newRow("a last line that is wrong") << "ph 4.01\nph 40" << false << 0 << 0.0;
        QTest::newRow("only comments") << "# ph 4.01\n" << false << 0 << 0.0;
    }

    void solutionFromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, kind);
        QFETCH(double, value);

        // This starting value is not among the good rows, so a failed parse that still wrote to s
        // would show in the value check.
        VirtualProbe::Solution s{VirtualProbe::Solution::OrpStandard, 999};
        QCOMPARE(Electrodes::solutionFromText(text, &s), ok);
        if (!ok) {
            QCOMPARE(s.value, 999.0); // left as it was
            return;
        }
        QCOMPARE(int(s.kind), kind);
        QCOMPARE(s.value, value);
        // The file a user is given names the same solution again.
        VirtualProbe::Solution again;
        // The text written for a solution must parse back to an equal solution.
        QVERIFY(Electrodes::solutionFromText(Electrodes::solutionFileText(s), &again));
        QVERIFY(again == s);
    }

    // The demo's file: written when missing, followed when edited, and a
    // file being half-written or mistyped leaves the electrodes where they are.
    void solutionFileIsFollowed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("virtual-solution.txt"));
        PtyProbe probe;
        // The second argument places the electrodes in the solution from the start, as in
        // VirtualProbe::setSolution.
        probe.setSolution(solutionOf("ph 10.00"), true);
        // The file does not exist yet. useSolutionFile must create it, and the next line checks
        // that.
        QVERIFY(probe.useSolutionFile(path));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!probe.takeSolutionFile()); // it names what the probe stands in

        auto put = [&](const char *text) {
            // f closes when the lambda returns, so the text is on disk before takeSolutionFile
            // reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        };
        auto current = [&] {
            VirtualProbe::Solution s;
            probe.withProbe([&](VirtualProbe &p) { s = p.solution(); });
            return s;
        };
        put("# moved on\nph 7.00\n");
        // takeSolutionFile is true only when it moved the electrodes to a new solution.
        QVERIFY(probe.takeSolutionFile());
        QVERIFY(current() == solutionOf("ph 7.00"));
        // The file has not changed since the last take, so this one returns false.
        QVERIFY(!probe.takeSolutionFile());
        // A mistyped value and an empty file are both ignored, and the solution stays at pH 7.00.
        put("ph 7.0x\n");
        QVERIFY(!probe.takeSolutionFile());
        put("");
        QVERIFY(!probe.takeSolutionFile());
        QVERIFY(current() == solutionOf("ph 7.00"));
        // With two valid lines, the last one, orp 256, is the one taken.
        put("ph 7.00\norp 256"); // appended
        QVERIFY(probe.takeSolutionFile());
        QVERIFY(current() == solutionOf("orp 256"));

        // A file left from an earlier run: the electrodes have stood in it all along.
        PtyProbe next;
        QVERIFY(next.useSolutionFile(path));
        next.withProbe([](VirtualProbe &p) {
            QVERIFY(p.solution() == solutionOf("orp 256"));
            // A new PtyProbe that finds the file stands in that solution at once. Its ORP register
            // already reads near the settled 2492 tenths.
            QVERIFY(qAbs(int(qint16(p.registerValue(0x000C))) - 2492) <= 6);
        });
    }

    void doCommandChoosesWhatIsReported_data()
    {
        QTest::addColumn<quint16>("command");
        QTest::addColumn<QList<quint16>>("live");

        // Each row lists the registers in 0x0051..0x0055 that must change while that command runs.
        // All the others must keep their stored values.
        QTest::newRow("zero: its current") << quint16(12) << QList<quint16>{0x0051};
        QTest::newRow("slope: current and humidity") << quint16(13) << QList<quint16>{0x0052, 0x0055};
        QTest::newRow("known concentration: concentration and current") << quint16(14) << QList<quint16>{0x0053, 0x0054};
    }

    void doCommandChoosesWhatIsReported()
    {
        QFETCH(quint16, command);
        QFETCH(QList<quint16>, live);

        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        // A snapshot of the stored calibration, taken before any command.
        const QByteArray stored = readBlock(probe, 0x0051, 5, 0);
        QVERIFY(writeReg(probe, 0x0056, command, 1000));
        // Started at 1000 with a 4000 ms delay, the command is half way at 3000.
        const QByteArray during = readBlock(probe, 0x0051, 5, 3000); // half way to settled
        for (quint16 reg = 0x0051; reg <= 0x0055; ++reg) {
            // Byte offset of the register within the five-register block. For example, 0x0053 is
            // at offset 4.
            const int at = 2 * (reg - 0x0051);
            if (live.contains(reg))
                QVERIFY2(during.mid(at, 2) != stored.mid(at, 2), qPrintable(QString::number(reg, 16)));
            else
                QCOMPARE(during.mid(at, 2).toHex(' '), stored.mid(at, 2).toHex(' '));
        }
        // Ended without a write: the stored calibration shows again, unchanged.
        QVERIFY(writeReg(probe, 0x0056, 0, 4000));
        QCOMPARE(readBlock(probe, 0x0051, 5, 5000).toHex(' '), stored.toHex(' '));
        // The stored values must stay the same after one further second and after 59.
        QCOMPARE(readBlock(probe, 0x0051, 5, 60000).toHex(' '), stored.toHex(' '));
    }

    void taskFaults_data()
    {
        QTest::addColumn<VirtualProbe::Fault>("fault");
        QTest::addColumn<quint16>("task");
        QTest::addColumn<quint16>("resultReg");

        QTest::newRow("electronic zero fails") << VirtualProbe::Fault::TaskFails << quint16(1) << quint16(0x0039);
        QTest::newRow("standard solution fails") << VirtualProbe::Fault::TaskFails << quint16(2) << quint16(0x003A);
        QTest::newRow("suspended solids fails") << VirtualProbe::Fault::TaskFails << quint16(3) << quint16(0x003C);
        QTest::newRow("electronic zero hangs") << VirtualProbe::Fault::TaskHangs << quint16(1) << quint16(0x0039);
        QTest::newRow("standard solution hangs") << VirtualProbe::Fault::TaskHangs << quint16(2) << quint16(0x003A);
        QTest::newRow("suspended solids hangs") << VirtualProbe::Fault::TaskHangs << quint16(3) << quint16(0x003C);
    }

    void taskFaults()
    {
        QFETCH(VirtualProbe::Fault, fault);
        QFETCH(quint16, task);
        QFETCH(quint16, resultReg);

        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        probe.setFault(fault);
        // Started at 1000 with a 4000 ms delay, so a normal result would appear at 5000.
        QVERIFY(writeReg(probe, 0x0038, task, 1000)); // the standard is the factory's good 800.0
        QCOMPARE(readReg(probe, resultReg, 4999), 0);
        if (fault == VirtualProbe::Fault::TaskFails) {
            // A failing task shows 2 exactly when a good one would show 1.
            QCOMPARE(readReg(probe, resultReg, 5000), 2);
            return;
        }
        // A hanging task still reads 0 ten minutes later.
        QCOMPARE(readReg(probe, resultReg, 10 * 60 * 1000), 0);
        QCOMPARE(readReg(probe, 0x0048, 10 * 60 * 1000), 1); // everything else answers as usual
        probe.setFault(VirtualProbe::Fault::None);
        // Once the fault is cleared, the hung task finishes at the very next read.
        QCOMPARE(readReg(probe, resultReg, 10 * 60 * 1000 + 1), 1);
    }

    void fiveSuspendedSolidsPointsEachGetAResult()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        QVERIFY(writeReg(probe, 0x0048, 2, 0)); // measuring suspended solids
        QVERIFY(writeReg(probe, 0x0049, 2, 0)); // calibration channel: suspended solids
        // 0x003D holds the number of suspended-solids points, here 5.
        QVERIFY(writeReg(probe, 0x003D, 5, 0));
        QVERIFY(writeReg(probe, 0x0038, 3, 3000));
        // The point registers lie two apart, from 0x003F to 0x0047.
        const quint16 points[] = {0x003F, 0x0041, 0x0043, 0x0045, 0x0047};
        qint64 t = 10000;
        for (int i = 0; i < 5; ++i, t += 10000) {
            // The values written are 2500, 12500, 22500, 32500 and 42500, one every 10 s starting
            // at 10000.
            QVERIFY(writeReg(probe, points[i], quint16(10000 * i + 2500), t));
            // Writing a point starts its measurement. The result register 0x003C reads 0 just
            // after the write and 1 once the 4000 ms delay has passed, checked 6000 ms after the
            // write.
            QCOMPARE(readReg(probe, 0x003C, t + 1), 0);
            QCOMPARE(readReg(probe, 0x003C, t + 6000), 1);
        }
        // Writing 0 ends task 3, at t = 60000 after the loop.
        QVERIFY(writeReg(probe, 0x0038, 0, t));
        // The points and their count are kept after the task ends.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(readReg(probe, points[i], t + 1000), 10000 * i + 2500);
        QCOMPARE(readReg(probe, 0x003D, t + 1000), 5);
        QCOMPARE(readReg(probe, 0x0010, t + 1000) & 0xFF, 0x28); // g/L, the points' unit
    }

    void calibrationValuesWithinThePagesBounds_data()
    {
        QTest::addColumn<quint16>("reg");
        QTest::addColumn<quint16>("value");
        QTest::addColumn<bool>("accepted");

        // quint16 of a negative number gives its two's complement bits. For example, -2270 is
        // stored as 0xF722, which signedReg reads back as -2270.
        QTest::newRow("pH 10.00 at -227.0") << quint16(0x002C) << quint16(-2270) << true;
        QTest::newRow("pH 10.00 at -127.0") << quint16(0x002C) << quint16(-1270) << true;
        // Each pair of rows sits on both sides of the bound the page uses. For pH 10.00 the value
        // -127.0 is accepted and -126.9 is refused.
        QTest::newRow("pH 10.00 at -126.9") << quint16(0x002C) << quint16(-1269) << false;
        QTest::newRow("pH 10.00 at -177.3") << quint16(0x002C) << quint16(0xF913) << true;
        QTest::newRow("pH 9.18 at -79.1") << quint16(0x002D) << quint16(-791) << true;
        QTest::newRow("pH 9.18 at -78.9") << quint16(0x002D) << quint16(-789) << false;
        QTest::newRow("pH 7.00 at 50.0") << quint16(0x002E) << quint16(500) << true;
        QTest::newRow("pH 7.00 at -50.1") << quint16(0x002E) << quint16(-501) << false;
        QTest::newRow("pH 6.86 at 58.0") << quint16(0x002F) << quint16(580) << true;
        QTest::newRow("pH 6.86 at -42.1") << quint16(0x002F) << quint16(-421) << false;
        QTest::newRow("pH 4.01 at 227.0") << quint16(0x0030) << quint16(2270) << true;
        QTest::newRow("pH 4.00 at 126.9") << quint16(0x0031) << quint16(1269) << false;
        QTest::newRow("ORP offset -100") << quint16(0x0032) << quint16(-100) << true;
        QTest::newRow("ORP offset 101") << quint16(0x0032) << quint16(101) << false;
        QTest::newRow("both buffer choices") << quint16(0x0033) << quint16(0x0101) << true;
        QTest::newRow("neutral choice 2") << quint16(0x0033) << quint16(0x0201) << false;
        QTest::newRow("alkaline choice 2") << quint16(0x0033) << quint16(0x0102) << false;
        QTest::newRow("acid choice 2") << quint16(0x0034) << quint16(2) << false;
        QTest::newRow("temperature 100.0") << quint16(0x0035) << quint16(1000) << true;
        QTest::newRow("temperature 100.1") << quint16(0x0035) << quint16(1001) << false;
        QTest::newRow("standard 0: judged by the task") << quint16(0x003B) << quint16(0) << true;
        QTest::newRow("no suspended-solids point") << quint16(0x003D) << quint16(0) << false;
        QTest::newRow("six points") << quint16(0x003D) << quint16(6) << false;
        QTest::newRow("point 50.000") << quint16(0x0047) << quint16(50000) << true;
        QTest::newRow("point 50.001") << quint16(0x003F) << quint16(50001) << false;
        QTest::newRow("concentration 20.00") << quint16(0x0053) << quint16(2000) << true;
        QTest::newRow("concentration 20.01") << quint16(0x0053) << quint16(2001) << false;
        QTest::newRow("zero current 655.35") << quint16(0x0051) << quint16(0xFFFF) << true;
    }

    void calibrationValuesWithinThePagesBounds()
    {
        QFETCH(quint16, reg);
        QFETCH(quint16, value);
        QFETCH(bool, accepted);

        VirtualProbe probe;
        // The value before the write, for comparison when the write is refused.
        const int before = readReg(probe, reg, 0);
        const QByteArray request = writeRequest(reg, value);
        const QByteArray reply = probe.handle(request, 0);
        if (accepted) {
            QCOMPARE(reply.toHex(' '), request.toHex(' '));
            QCOMPARE(readReg(probe, reg, 1000), int(value));
        } else {
            // A refused single write gets exception 03, and the register keeps its earlier value.
            QCOMPARE(reply.toHex(' '), frame(hex("01 86 03")).toHex(' '));
            QCOMPARE(readReg(probe, reg, 1000), before);
        }
    }

    // The optical reading follows the mode and the unit, rescaled, never just
    // relabelled. At time 0 the water is at 123.456 NTU; its suspended solids
    // at 1.5 mg/L per NTU are 185.184 mg/L.
    void opticalReadingInItsUnit_data()
    {
        QTest::addColumn<quint16>("mode");
        QTest::addColumn<quint16>("unit");
        QTest::addColumn<QByteArray>("registers"); // 0x000E..0x0010
        // 0x000E and 0x000F form a 32-bit value, high word first. For example, 0x0001E240 is
        // 123456, or 123.456.
        QTest::newRow("turbidity NTU") << quint16(1) << quint16(1) << hex("00 01 E2 40 03 16");  // 123.456
        QTest::newRow("turbidity FNU") << quint16(1) << quint16(2) << hex("00 01 E2 40 03 17");  // 123.456
        // In solids mode the value is rescaled, not relabelled: 0x073C is 1852 for 185.2 mg/L, and
        // in g/L 0xB9 is 185 for 0.185.
        QTest::newRow("solids mg/L") << quint16(2) << quint16(1) << hex("00 00 07 3C 01 06");    // 185.2
        QTest::newRow("solids g/L") << quint16(2) << quint16(2) << hex("00 00 00 B9 03 28");     // 0.185
    }

    void opticalReadingInItsUnit()
    {
        QFETCH(quint16, mode);
        QFETCH(quint16, unit);
        QFETCH(QByteArray, registers);
        VirtualProbe probe;
        // Both the mode and the unit are written before the reading is taken, all at time 0.
        QVERIFY(writeReg(probe, 0x0048, mode, 0));
        QVERIFY(writeReg(probe, 0x0049, unit, 0));
        QCOMPARE(readBlock(probe, 0x000E, 3, 0).toHex(' '), registers.toHex(' '));
    }

    void liveValuesDriftSlowlyAndRepeatably()
    {
        VirtualProbe a;
        VirtualProbe b;
        bool moved = false;
        // Twenty minutes in 7 s steps, 172 reads in all.
        for (qint64 t = 0; t <= 20 * 60 * 1000; t += 7000) {
            const QByteArray live = a.handle(readRequest(1, 0x0002, 24), t);
            // Two probes read at the same time must give the same 24 registers byte for byte.
            QCOMPARE(live, b.handle(readRequest(1, 0x0002, 24), t));
            // 3 header bytes, 48 data bytes and 2 CRC bytes.
            QCOMPARE(live.size(), 53);
            // Register n of the block starts at byte 3 + 2n. So reg(0) is 0x0002, reg(6) is 0x0008
            // and reg(7) is 0x0009.
            auto reg = [&](int n) { return (quint8(live[3 + 2 * n]) << 8) | quint8(live[4 + 2 * n]); };
            QVERIFY(qAbs(reg(0) - 1234) <= 10); // conductivity, hundredths
            QVERIFY(qAbs(reg(6) - 250) <= 5);   // temperature, tenths
            QVERIFY(qAbs(reg(7) - 700) <= 5);   // pH, hundredths
            QCOMPARE(reg(1), 0x0202);           // formats never drift
            QCOMPARE(reg(14), 0x0316);
            moved = moved || reg(0) != 1234 || reg(7) != 700;
        }
        // At least one read must show the conductivity or the pH off its base, so that the bounds
        // above are tested against values that actually drift.
        QVERIFY(moved);
    }

    void faults_data()
    {
        QTest::addColumn<VirtualProbe::Fault>("fault");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");

        const QByteArray good = hex("01 03 02 00 01 79 84");
        // Exception code 04 is the standard Modbus server-device failure.
        const QByteArray failure = hex("01 83 04 40 F3");
        QTest::newRow("silent") << VirtualProbe::Fault::Silent << QByteArray() << QByteArray();
        // Only the last CRC byte differs from the good reply: 7B instead of 84.
        QTest::newRow("bad CRC") << VirtualProbe::Fault::BadCrc << hex("01 03 02 00 01 79 7B") << hex("01 03 02 00 01 79 7B");
        QTest::newRow("wrong slave") << VirtualProbe::Fault::WrongSlave << hex("02 03 02 00 01 3D 84") << hex("02 03 02 00 01 3D 84");
        // ExceptionOnce fails only the first request; the second gets the normal answer.
        QTest::newRow("exception once") << VirtualProbe::Fault::ExceptionOnce << failure << good;
        QTest::newRow("exception always") << VirtualProbe::Fault::ExceptionAlways << failure << failure;
        // The last two faults leave this read of 0x0048 exactly as without a fault.
        QTest::newRow("wiper fault") << VirtualProbe::Fault::WiperFault << good << good;
        QTest::newRow("not held") << VirtualProbe::Fault::NotHeld << good << good;
    }

    void faults()
    {
        QFETCH(VirtualProbe::Fault, fault);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        VirtualProbe probe;
        probe.setFault(fault);
        // The same request as the "read turbidity mode" row, so the good reply is known from
        // there.
        const QByteArray request = hex("01 03 00 48 00 01 04 1C");
        QCOMPARE(probe.handle(request, 0).toHex(' '), first.toHex(' '));
        // No fault in this table splits the reply, so the recorded split point stays 0.
        QCOMPARE(probe.lastSplitAt(), 0);
        // A second request 10 ms later shows whether the fault lasts or passes.
        QCOMPARE(probe.handle(request, 10).toHex(' '), second.toHex(' '));
    }

    void splitAndGarbageKeepTheFrame()
    {
        const QByteArray request = hex("01 03 00 02 00 18 E4 00");
        VirtualProbe clean;
        // A clean probe's reply is the reference. Any two probes at time 0 answer alike, as
        // liveValuesDriftSlowlyAndRepeatably shows.
        const QByteArray good = clean.handle(request, 0);

        VirtualProbe split;
        split.setFault(VirtualProbe::Fault::Split);
        // Split changes only how the reply is delivered, not its bytes. The split point must fall
        // strictly inside the frame.
        QCOMPARE(split.handle(request, 0), good);
        QVERIFY(split.lastSplitAt() > 0 && split.lastSplitAt() < good.size());

        VirtualProbe noisy;
        noisy.setFault(VirtualProbe::Fault::Garbage);
        const QByteArray reply = noisy.handle(request, 0);
        // Garbage puts extra bytes before a complete good frame and records no split.
        QVERIFY(reply.size() > good.size());
        QVERIFY(reply.endsWith(good));
        QCOMPARE(noisy.lastSplitAt(), 0);
    }

    void faultNamesRoundTrip()
    {
        const QStringList names = VirtualProbe::faultNames();
        // The names cover every enumerator from 0 to TaskHangs, and a name's index is its
        // enumerator's value.
        QCOMPARE(names.size(), int(VirtualProbe::Fault::TaskHangs) + 1);
        // From WiperFault onward the names are fixed here, so these command-line spellings cannot
        // change unnoticed.
        QCOMPARE(names.mid(int(VirtualProbe::Fault::WiperFault)),
                 QStringList({QStringLiteral("wiper-fault"), QStringLiteral("not-held"),
                              QStringLiteral("task-fails"), QStringLiteral("task-hangs")}));
        for (int i = 0; i < names.size(); ++i) {
            VirtualProbe::Fault f = VirtualProbe::Fault::None;
            QVERIFY(VirtualProbe::faultFromName(names.at(i), &f));
            QCOMPARE(int(f), i);
        }
        VirtualProbe::Fault f = VirtualProbe::Fault::None;
        // An unknown name is refused.
        QVERIFY(!VirtualProbe::faultFromName(QStringLiteral("flaky"), &f));
    }
};

// Runs the tests on a QCoreApplication, with no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestVirtualProbe)
#include "tst_sim_virtualprobe.moc"
