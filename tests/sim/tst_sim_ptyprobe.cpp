// The virtual probe on a pseudo terminal, as the program meets it: through
// QSerialPort, in real time (short waits only).
#include "ptyprobe.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

namespace {

// Everything the port delivers until `expected` bytes are in or the time is up.
QByteArray readFor(QSerialPort &port, int expected, int timeoutMs)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    // Waits in 20 ms slices, so the deadline is checked at least that often even when nothing
    // arrives, and the loop ends once `expected` bytes are in.
    while (got.size() < expected && clock.elapsed() < timeoutMs) {
        if (port.waitForReadyRead(20))
            got += port.readAll();
    }
    // A last readAll picks up bytes that came in after the final wait, so a reply longer than
    // `expected` is still seen whole.
    return got + port.readAll();
}

bool openAt(QSerialPort &port, const QString &path, int baud)
{
    port.setPortName(path);
    port.setBaudRate(baud);
    return port.open(QIODevice::ReadWrite);
}

const QByteArray kReadMode = QByteArray::fromHex("01 03 00 48 00 01 04 1C");
// The reply the probe sends to kReadMode; the tests compare it byte for byte.
const QByteArray kModeReply = QByteArray::fromHex("01 03 02 00 01 79 84");

} // namespace

class TestPtyProbe : public QObject
{
    Q_OBJECT

private slots:
    // Length 0 means more bytes are needed, -1 an unknown function code, otherwise the size of the
    // first frame only. So a read followed by part of another still gives 8. For write multiple,
    // the seventh byte's count of 4 gives 7 header bytes plus 4 data plus 2 CRC, which is 13.
    void requestLength_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::newRow("sensor query") << QByteArray::fromHex("EE DD CC") << 3;
        QTest::newRow("one byte") << QByteArray::fromHex("01") << 0;
        QTest::newRow("read, incomplete") << QByteArray::fromHex("01 03 00 48 00 01 04") << 0;
        QTest::newRow("read") << kReadMode << 8;
        QTest::newRow("read and the next one") << kReadMode + kReadMode.left(3) << 8;
        QTest::newRow("write multiple, no count yet") << QByteArray::fromHex("01 10 00 63 00 02") << 0;
        QTest::newRow("write multiple, short")
            << QByteArray::fromHex("01 10 00 63 00 02 04 00 04 00 10 F5") << 0;
        QTest::newRow("write multiple")
            << QByteArray::fromHex("01 10 00 63 00 02 04 00 04 00 10 F5 9F") << 13;
        QTest::newRow("unknown function") << QByteArray::fromHex("01 2B 0E 01 00") << -1;
    }

    void requestLength()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QCOMPARE(PtyProbe::requestLength(bytes), length);
    }

    // The second round opens a fresh QSerialPort on the same path, so the probe must still answer
    // after the first port was closed.
    void answersAtItsRateAcrossReopen()
    {
        PtyProbe probe;
        QString error;
        QVERIFY2(probe.start(&error), qPrintable(error));

        for (int round = 0; round < 2; ++round) {
            QSerialPort port;
            QVERIFY2(openAt(port, probe.portPath(), 9600), qPrintable(port.errorString()));
            port.write(kReadMode);
            QVERIFY(port.waitForBytesWritten(500));
            QCOMPARE(readFor(port, kModeReply.size(), 2000).toHex(' '), kModeReply.toHex(' '));
            port.close();
        }
    }

    void silentAtAnotherRate()
    {
        PtyProbe probe;
        QString error;
        QVERIFY2(probe.start(&error), qPrintable(error));

        QSerialPort port;
        QVERIFY2(openAt(port, probe.portPath(), 4800), qPrintable(port.errorString()));
        port.write(kReadMode);
        QVERIFY(port.waitForBytesWritten(500));
        // Expecting one byte lets any stray output end the wait early; 300 ms of nothing counts as
        // silence.
        QVERIFY(readFor(port, 1, 300).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPtyProbe)
#include "tst_sim_ptyprobe.moc"
