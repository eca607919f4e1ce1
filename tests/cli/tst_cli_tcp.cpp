// multiprobe-cli against a probe behind a network gateway: the built tool in
// its own process, the virtual probe served on loopback through a gateway by
// this test, in real time. Each command's exit code over tcp://.
#include "ptyprobe.h"
#include "tcpgateway.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(VirtualProbe::Fault)

class TestCliTcp : public QObject
{
    Q_OBJECT
private:
    // Rebuilt by init before every test function and data row, so a fault set by one row or a
    // gateway stopped by one test never carries into the next.
    std::unique_ptr<PtyProbe> m_probe;
    std::unique_ptr<TcpGateway> m_gateway;

    // A code of -1 marks a run that timed out or did not end with a normal exit; after a timeout
    // out and err stay empty.
    struct Run {
        int code = -1;
        QString out, err;
    };
    static Run cli(const QStringList &args)
    {
        QProcess p;
        // closeWriteChannel right after start gives the tool end of input at once, so no command
        // can sit waiting on stdin.
        p.start(QStringLiteral(MULTIPROBE_CLI), args);
        p.closeWriteChannel();
        Run r;
        // After 30 s the tool is killed and reaped so it cannot outlive the test, and the default
        // Run with code -1 is returned.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // A crash reports -1 whatever exitCode() would hold, so it can never match an expected
        // code.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private slots:
    void init()
    {
        m_probe.reset(new PtyProbe);
        QString why;
        // The probe must be running first, because the gateway is opened on its port path and baud
        // rate.
        QVERIFY2(m_probe->start(&why), qPrintable(why));
        m_gateway.reset(new TcpGateway);
        // The gateway is given port 0, so the tests read the port it serves from port() and
        // portName() rather than assuming a number.
        QVERIFY2(m_gateway->start(0, m_probe->portPath(), m_probe->baudRate(), &why), qPrintable(why));
    }
    void cleanup()
    {
        // Torn down in reverse order of init: the gateway goes before the probe whose port it
        // holds open.
        m_gateway.reset();
        m_probe.reset();
    }

    void exitCodes_data()
    {
        QTest::addColumn<VirtualProbe::Fault>("fault");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output"); // in stdout (code 0) or stderr
        const auto none = VirtualProbe::Fault::None;
        // Codes in this table: 0 for success, 4 when no probe answers a scan, 3 when the probe
        // refuses. The connection tests below expect 2.
        QTest::newRow("live") << none << QStringList{"live"} << 0 << "conductivity";
        QTest::newRow("exchange") << none << QStringList{"exchange", "01 03 00 48 00 01 04 1c"} << 0 << "01 03 02 ";
        QTest::newRow("params") << none << QStringList{"params", "--json"} << 0 << "\"conductivity\"";
        QTest::newRow("backup") << none << QStringList{"backup"} << 0 << "\"electrode\"";
        // One pass at the gateway's rate, whatever --baud says.
        QTest::newRow("scan") << none << QStringList{"scan", "--baud", "1200"} << 0
                              << "baud 9600, address 1 (answered through the gateway)";
        QTest::newRow("scan, silent probe") << VirtualProbe::Fault::Silent << QStringList{"scan"} << 4
                                            << "no probe answered through the gateway tcp://127.0.0.1:";
        QTest::newRow("refused by the probe") << VirtualProbe::Fault::ExceptionAlways << QStringList{"live"} << 3
                                              << "exception";
        QTest::newRow("set and held") << none << QStringList{"params", "--set", "dissolved_oxygen.salinity=12"} << 0
                                      << "dissolved_oxygen: written and held";
    }
    void exitCodes()
    {
        QFETCH(VirtualProbe::Fault, fault);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        m_probe->setFault(fault);
        // --port and the gateway's name go in after the command word, so every row's args must
        // begin with the command.
        args.insert(1, QStringLiteral("--port"));
        args.insert(2, m_gateway->portName());
        const Run r = cli(args);
        // On failure the message shows the exit code followed by stdout and stderr run together.
        QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1: %2%3").arg(r.code).arg(r.out, r.err)));
        QVERIFY2((code == 0 ? r.out : r.err).contains(output), qPrintable(r.out + r.err));
    }

    void connectionFailures_data()
    {
        QTest::addColumn<QString>("suffix"); // after tcp://127.0.0.1
        QTest::addColumn<QString>("error");
        // %1 stands for the stopped gateway's port in both the suffix and the expected error; the
        // "no port" row leaves the URL without a colon.
        QTest::newRow("refused") << ":%1" << "127.0.0.1:%1 refused the connection";
        QTest::newRow("no port") << "" << "has no port";
    }
    void connectionFailures()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, error);
        // The port is read before stop(), so the refused row dials the very port that just stopped
        // listening.
        const quint16 port = m_gateway->port();
        m_gateway->stop();
        const QString number = QString::number(port);
        const Run r = cli({"live", "--port", QStringLiteral("tcp://127.0.0.1") + suffix.replace("%1", number)});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(error.replace("%1", number)), qPrintable(r.err));
    }

    // A gateway that drops the connection while live --log runs ends it as a
    // pulled adapter does: exit 2, the rows taken so far on disk.
    void connectionLostWhileLogging()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("live.csv");
        QProcess p;
        p.start(QStringLiteral(MULTIPROBE_CLI),
                {"live", "--port", m_gateway->portName(), "--log", file, "--interval", "0.3"});
        QByteArray out;
        // Each readAllStandardOutput drains the pipe, so stdout is added up across polls; waiting
        // for the first ",ok" row makes sure logging is under way before the gateway drops it.
        QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains(",ok"), 10000);
        m_gateway->stop();
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("no longer open"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The rows written before the loss must survive the exit 2 on disk.
        QVERIFY(csv.readAll().contains(",ok"));
    }
};

QTEST_MAIN(TestCliTcp)
#include "tst_cli_tcp.moc"
