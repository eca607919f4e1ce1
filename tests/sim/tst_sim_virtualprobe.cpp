// The virtual probe's replies, byte for byte, and its behaviours over
// (virtual) time. Every expected frame was worked out by hand, its CRC with
// the bitwise CRC-16/MODBUS below, not with the table-driven one the probe uses.
#include "virtualprobe.h"

#include <QtTest>

Q_DECLARE_METATYPE(VirtualProbe::Fault)

namespace {

quint16 bitwiseCrc(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A request body with its CRC, low byte first.
QByteArray frame(const QByteArray &body)
{
    const quint16 crc = bitwiseCrc(body);
    return body + char(crc & 0xFF) + char(crc >> 8);
}

QByteArray readRequest(quint8 slave, quint16 reg, quint16 count = 1)
{
    QByteArray b;
    b.append(char(slave)).append(char(0x03));
    b.append(char(reg >> 8)).append(char(reg & 0xFF));
    b.append(char(count >> 8)).append(char(count & 0xFF));
    return frame(b);
}

QByteArray writeRequest(quint16 reg, quint16 value)
{
    QByteArray b;
    b.append(char(0x01)).append(char(0x06));
    b.append(char(reg >> 8)).append(char(reg & 0xFF));
    b.append(char(value >> 8)).append(char(value & 0xFF));
    return frame(b);
}

// One register of slave 1 read through the wire protocol; -1 when the reply
// is not a well-formed one-register answer.
int readReg(VirtualProbe &probe, quint16 reg, qint64 nowMs)
{
    const QByteArray reply = probe.handle(readRequest(1, reg), nowMs);
    if (reply.size() != 7 || reply.left(3) != hex("010302") || frame(reply.left(5)) != reply)
        return -1;
    return (quint8(reply[3]) << 8) | quint8(reply[4]);
}

bool writeReg(VirtualProbe &probe, quint16 reg, quint16 value, qint64 nowMs)
{
    const QByteArray request = writeRequest(reg, value);
    return probe.handle(request, nowMs) == request;
}

} // namespace

class TestVirtualProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The reference CRC itself, against the published check value.
        QCOMPARE(bitwiseCrc("123456789"), quint16(0x4B37));
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");

        QTest::newRow("read turbidity mode")
            << hex("01 03 00 48 00 01 04 1C") << hex("01 03 02 00 01 79 84");
        QTest::newRow("read address and baud code")
            << hex("01 03 00 63 00 01 74 14") << hex("01 03 02 01 04 B8 17");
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
        QTest::newRow("write multiple")
            << hex("01 10 00 27 00 05 0A 00 01 00 14 00 03 03 E8 01 2C BB 73")
            << hex("01 10 00 27 00 05 B0 01");
        QTest::newRow("unsupported function")
            << hex("01 04 00 48 00 01 B1 DC") << hex("01 84 01 82 C0");
        QTest::newRow("read of an unknown register")
            << hex("01 03 00 36 00 01 64 04") << hex("01 83 02 C0 F1");
        QTest::newRow("read running past the map")
            << hex("01 03 00 19 00 02 15 CC") << hex("01 83 02 C0 F1");
        QTest::newRow("write to a live reading")
            << hex("01 06 00 02 00 01 E9 CA") << hex("01 86 02 C3 A1");
        QTest::newRow("baud code out of range")
            << hex("01 06 00 63 00 05 B9 D7") << hex("01 86 03 02 61");
        QTest::newRow("byte count not twice the count")
            << hex("01 10 00 27 00 02 03 00 01 00 C3 14") << hex("01 90 03 0C 01");
        QTest::newRow("another slave") << hex("02 03 00 48 00 01 04 2F") << QByteArray();
        QTest::newRow("broadcast") << hex("00 06 00 48 00 02 89 CC") << QByteArray();
        QTest::newRow("bad CRC") << hex("01 03 00 48 00 01 04 1D") << QByteArray();
        QTest::newRow("too short") << hex("01 03 00") << QByteArray();
    }

    void replies()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        VirtualProbe probe;
        QCOMPARE(probe.handle(request, 0).toHex(' '), reply.toHex(' '));
    }

    void writesAreStoredAllOrNothing()
    {
        VirtualProbe probe;
        QVERIFY(!probe.handle(hex("01 10 00 27 00 05 0A 00 01 00 14 00 03 03 E8 01 2C BB 73"), 0).isEmpty());
        QCOMPARE(probe.handle(readRequest(1, 0x0027, 5), 0).toHex(' '),
                 frame(hex("01 03 0A 00 01 00 14 00 03 03 E8 01 2C")).toHex(' '));

        // Mode 5 does not exist: the unit in the same frame must not be written either.
        QCOMPARE(probe.handle(frame(hex("01 10 00 48 00 02 04 00 05 00 02")), 0).toHex(' '),
                 hex("01 90 03 0C 01").toHex(' '));
        QCOMPARE(readReg(probe, 0x0048, 0), 1);
        QCOMPARE(readReg(probe, 0x0049, 0), 1);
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
        QCOMPARE(probe.address(), 1);
        probe.commitPending();
        QCOMPARE(probe.address(), 16);
        QVERIFY(probe.handle(hex("01 03 00 48 00 01 04 1C"), 0).isEmpty());
        QCOMPARE(probe.handle(hex("10 03 00 63 00 01 77 55"), 0).toHex(' '),
                 hex("10 03 02 10 04 48 44").toHex(' '));

        // Baud code alone: echoed at 9600, then 2400 from the next request on,
        // also when the front end never calls commitPending().
        VirtualProbe other;
        QCOMPARE(other.handle(hex("01 06 00 63 00 02 F8 15"), 0).toHex(' '),
                 hex("01 06 00 63 00 02 F8 15").toHex(' '));
        QCOMPARE(other.baudRate(), 9600);
        QCOMPARE(other.handle(hex("01 03 00 63 00 01 74 14"), 0).toHex(' '),
                 hex("01 03 02 01 02 38 15").toHex(' '));
        QCOMPARE(other.baudRate(), 2400);
    }

    void taskResult_data()
    {
        QTest::addColumn<quint16>("task");
        QTest::addColumn<quint16>("resultReg");
        QTest::addColumn<int>("standard"); // -1: leave 0x003B as it is
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("result");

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
        probe.setTaskDelayMs(delayMs);
        const qint64 start = 1000;
        if (standard >= 0)
            QVERIFY(writeReg(probe, 0x003B, quint16(standard), start));
        QVERIFY(writeReg(probe, 0x0038, task, start));
        if (delayMs > 0) {
            QCOMPARE(readReg(probe, resultReg, start), 0);
            QCOMPARE(readReg(probe, resultReg, start + delayMs - 1), 0);
        }
        QCOMPARE(readReg(probe, resultReg, start + delayMs), result);
        QCOMPARE(readReg(probe, resultReg, start + 10 * delayMs + 1), result);
    }

    void repeatedAndAbandonedTasks()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        QVERIFY(writeReg(probe, 0x0038, 1, 0));
        QCOMPARE(readReg(probe, 0x0039, 4000), 1);
        // A second run must not show the first run's success while it works.
        QVERIFY(writeReg(probe, 0x0038, 0, 5000));
        QVERIFY(writeReg(probe, 0x0038, 1, 6000));
        QCOMPARE(readReg(probe, 0x0039, 6000), 0);
        // Left before it finished: it never finishes.
        QVERIFY(writeReg(probe, 0x0038, 0, 7000));
        QCOMPARE(readReg(probe, 0x0039, 60000), 0);
    }

    void doCalibrationSettlesAndKeepsWrittenValue()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(4000);
        QVERIFY(writeReg(probe, 0x0056, 12, 0)); // zero point
        const int early = readReg(probe, 0x0051, 0);
        const int halfway = readReg(probe, 0x0051, 2000);
        const int settled = readReg(probe, 0x0051, 4000);
        QVERIFY2(early > halfway && halfway > settled, qPrintable(QStringLiteral("%1 %2 %3").arg(early).arg(halfway).arg(settled)));
        QCOMPARE(readReg(probe, 0x0051, 9000), settled);

        // The technician confirms another value: it must survive the end command.
        QVERIFY(writeReg(probe, 0x0056, 12, 10000));
        QVERIFY(writeReg(probe, 0x0051, 0x04D2, 11000));
        QCOMPARE(readReg(probe, 0x0051, 12000), 0x04D2);
        QVERIFY(writeReg(probe, 0x0056, 0, 12000));
        QCOMPARE(readReg(probe, 0x0051, 30000), 0x04D2);
    }

    void wiperCleansForTheTaskDelay()
    {
        VirtualProbe probe;
        probe.setTaskDelayMs(3000);
        QCOMPARE(readReg(probe, 0x004C, 0) & 0xFF, 0x00);
        QVERIFY(writeReg(probe, 0x004A, 1, 1000));
        QCOMPARE(readReg(probe, 0x004C, 1100) & 0xFF, 0xFF);
        QCOMPARE(readReg(probe, 0x004C, 3999) & 0xFF, 0xFF);
        const int done = readReg(probe, 0x004C, 4000) & 0xFF;
        QVERIFY(done != 0xFF && done != 0xFE);
    }

    void factoryResetRestoresParameters()
    {
        VirtualProbe probe;
        const int interval = readReg(probe, 0x004B, 0);
        const int compensation = readReg(probe, 0x0027, 0);
        const int filter = readReg(probe, 0x005E, 0);
        QVERIFY(writeReg(probe, 0x004B, interval + 60, 0));
        QVERIFY(writeReg(probe, 0x0027, compensation ^ 1, 0));
        QVERIFY(writeReg(probe, 0x005E, filter + 1, 0));
        QVERIFY(writeReg(probe, 0x0048, 2, 0));
        QCOMPARE(readReg(probe, 0x004B, 0), interval + 60);

        QCOMPARE(probe.handle(hex("01 06 00 50 00 01 48 1B"), 0).toHex(' '),
                 hex("01 06 00 50 00 01 48 1B").toHex(' '));
        QCOMPARE(readReg(probe, 0x004B, 0), interval);
        QCOMPARE(readReg(probe, 0x0027, 0), compensation);
        QCOMPARE(readReg(probe, 0x005E, 0), filter);
        QCOMPARE(readReg(probe, 0x0050, 0), 0); // a command, not a setting
        QCOMPARE(readReg(probe, 0x0048, 0), 2);  // the measuring mode is no parameter
        QCOMPARE(probe.address(), 1);
    }

    void calibrationWritesReadBack()
    {
        VirtualProbe probe;
        // pH: alkaline buffer 10.00 at -180.5 mV, both buffer choices, temperature 23.4.
        QVERIFY(writeReg(probe, 0x002C, 0xF8F3, 0));
        QVERIFY(writeReg(probe, 0x0033, 0x0101, 0));
        QVERIFY(writeReg(probe, 0x0035, 234, 0));
        const QByteArray block = probe.handle(readRequest(1, 0x002C, 9), 0);
        QCOMPARE(block.size(), 5 + 18);
        QCOMPARE(block.mid(3, 2), hex("F8 F3"));
        QCOMPARE(block.mid(17, 2), hex("01 01"));
        QCOMPARE(readReg(probe, 0x0035, 0), 234);

        // ORP offset of -50 mV moves the reading (tenths, 1 decimal) by -500.
        const int before = readReg(probe, 0x000C, 0);
        QVERIFY(writeReg(probe, 0x0032, 0xFFCE, 0));
        QCOMPARE(readReg(probe, 0x0032, 0), 0xFFCE);
        QCOMPARE(readReg(probe, 0x000C, 0), before - 500);
    }

    void turbidityUnitCode_data()
    {
        QTest::addColumn<quint16>("mode");
        QTest::addColumn<quint16>("unit");
        QTest::addColumn<int>("code");
        QTest::newRow("turbidity NTU") << quint16(1) << quint16(1) << 0x16;
        QTest::newRow("turbidity FNU") << quint16(1) << quint16(2) << 0x17;
        QTest::newRow("solids mg/L") << quint16(2) << quint16(1) << 0x06;
        QTest::newRow("solids g/L") << quint16(2) << quint16(2) << 0x28;
    }

    void turbidityUnitCode()
    {
        QFETCH(quint16, mode);
        QFETCH(quint16, unit);
        QFETCH(int, code);
        VirtualProbe probe;
        QVERIFY(writeReg(probe, 0x0048, mode, 0));
        QVERIFY(writeReg(probe, 0x0049, unit, 0));
        QCOMPARE(readReg(probe, 0x0010, 1000) & 0xFF, code);
        QCOMPARE(readReg(probe, 0x0010, 1000) >> 8, 3); // decimals untouched
    }

    void liveValuesDriftSlowlyAndRepeatably()
    {
        VirtualProbe a;
        VirtualProbe b;
        bool moved = false;
        for (qint64 t = 0; t <= 20 * 60 * 1000; t += 7000) {
            const QByteArray live = a.handle(readRequest(1, 0x0002, 24), t);
            QCOMPARE(live, b.handle(readRequest(1, 0x0002, 24), t));
            QCOMPARE(live.size(), 53);
            auto reg = [&](int n) { return (quint8(live[3 + 2 * n]) << 8) | quint8(live[4 + 2 * n]); };
            QVERIFY(qAbs(reg(0) - 1234) <= 10); // conductivity, hundredths
            QVERIFY(qAbs(reg(6) - 250) <= 5);   // temperature, tenths
            QVERIFY(qAbs(reg(7) - 700) <= 5);   // pH, hundredths
            QCOMPARE(reg(1), 0x0202);           // formats never drift
            QCOMPARE(reg(14), 0x0316);
            moved = moved || reg(0) != 1234 || reg(7) != 700;
        }
        QVERIFY(moved);
    }

    void faults_data()
    {
        QTest::addColumn<VirtualProbe::Fault>("fault");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");

        const QByteArray good = hex("01 03 02 00 01 79 84");
        const QByteArray failure = hex("01 83 04 40 F3");
        QTest::newRow("silent") << VirtualProbe::Fault::Silent << QByteArray() << QByteArray();
        QTest::newRow("bad CRC") << VirtualProbe::Fault::BadCrc << hex("01 03 02 00 01 79 7B") << hex("01 03 02 00 01 79 7B");
        QTest::newRow("wrong slave") << VirtualProbe::Fault::WrongSlave << hex("02 03 02 00 01 3D 84") << hex("02 03 02 00 01 3D 84");
        QTest::newRow("exception once") << VirtualProbe::Fault::ExceptionOnce << failure << good;
        QTest::newRow("exception always") << VirtualProbe::Fault::ExceptionAlways << failure << failure;
    }

    void faults()
    {
        QFETCH(VirtualProbe::Fault, fault);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        VirtualProbe probe;
        probe.setFault(fault);
        const QByteArray request = hex("01 03 00 48 00 01 04 1C");
        QCOMPARE(probe.handle(request, 0).toHex(' '), first.toHex(' '));
        QCOMPARE(probe.lastSplitAt(), 0);
        QCOMPARE(probe.handle(request, 10).toHex(' '), second.toHex(' '));
    }

    void splitAndGarbageKeepTheFrame()
    {
        const QByteArray request = hex("01 03 00 02 00 18 E4 00");
        VirtualProbe clean;
        const QByteArray good = clean.handle(request, 0);

        VirtualProbe split;
        split.setFault(VirtualProbe::Fault::Split);
        QCOMPARE(split.handle(request, 0), good);
        QVERIFY(split.lastSplitAt() > 0 && split.lastSplitAt() < good.size());

        VirtualProbe noisy;
        noisy.setFault(VirtualProbe::Fault::Garbage);
        const QByteArray reply = noisy.handle(request, 0);
        QVERIFY(reply.size() > good.size());
        QVERIFY(reply.endsWith(good));
        QCOMPARE(noisy.lastSplitAt(), 0);
    }

    void faultNamesRoundTrip()
    {
        const QStringList names = VirtualProbe::faultNames();
        QCOMPARE(names.size(), int(VirtualProbe::Fault::Garbage) + 1);
        for (int i = 0; i < names.size(); ++i) {
            VirtualProbe::Fault f = VirtualProbe::Fault::None;
            QVERIFY(VirtualProbe::faultFromName(names.at(i), &f));
            QCOMPARE(int(f), i);
        }
        VirtualProbe::Fault f = VirtualProbe::Fault::None;
        QVERIFY(!VirtualProbe::faultFromName(QStringLiteral("flaky"), &f));
    }
};

QTEST_GUILESS_MAIN(TestVirtualProbe)
#include "tst_sim_virtualprobe.moc"
