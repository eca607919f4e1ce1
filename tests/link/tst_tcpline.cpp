// A probe behind a network gateway: the tcp:// name rule, and the hub and the
// communication page on a real TCP connection to the virtual probe through a
// loopback gateway, in real time.
#include "busscandialog.h"
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "linkfailure.h"
#include "messages.h"
#include "ptyprobe.h"
#include "tcpgateway.h"
#include "tcpline.h"
#include "tongxunshezhi.h"
#include "wiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

class TestTcpLine : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PtyProbe> m_probe;
    std::unique_ptr<TcpGateway> m_gateway;
    std::unique_ptr<chuankou> m_hub;
    // Incremented from the probe's exchanged signal over a direct connection, so the slot runs in
    // whichever thread emits it; the atomic keeps the count whole when the test thread reads it.
    // baudSearchIsOnePass uses it to show the probe heard exactly one request.
    std::atomic<int> m_heard{0}; // requests the probe heard

    // The gateway's name makes the hub take the TCP path. The connect does not finish inside the
    // click, so right after it the hub is connecting and g_portOpen is still 0. QTRY_COMPARE then
    // runs the event loop until the connection sets g_portOpen to 1.
    void openHub()
    {
        g_portName = m_gateway->portName();
        m_hub->on_pushButton_clicked();
        // Open only once connected, which takes the event loop.
        QVERIFY(m_hub->isConnecting());
        QCOMPARE(g_portOpen, 0);
        QTRY_COMPARE(g_portOpen, 1);
        QVERIFY(!m_hub->isConnecting());
    }

private slots:
    void init()
    {
        resetGlobals();
        // Clearing the record means each test function starts with nothing carried over from the
        // one before.
        Messages::setRecording(true);
        Messages::clearRecorded();
        m_probe.reset(new PtyProbe);
        QString why;
        QVERIFY2(m_probe->start(&why), qPrintable(why));
        m_heard = 0;
        // The lambda's context is this, so the connection goes away with the test object. m_heard
        // is zeroed just before it is connected, so each test counts from zero.
        connect(m_probe.get(), &PtyProbe::exchanged, this, [this] { ++m_heard; }, Qt::DirectConnection);
        m_gateway.reset(new TcpGateway);
        // The gateway listens where start was told to, with 0 as the first argument, and relays to
        // the probe's device path at the probe's rate. Later expected texts are built from
        // m_gateway->port(), never from a fixed number.
        QVERIFY2(m_gateway->start(0, m_probe->portPath(), m_probe->baudRate(), &why), qPrintable(why));
        m_hub.reset(new chuankou);
        g_slaveAddress = "01";
    }
    void cleanup()
    {
        // The hub goes first, then the gateway, then the probe: the reverse of the order init
        // builds them in.
        m_hub.reset();
        m_gateway.reset();
        m_probe.reset();
    }

    // Each row gives what parseTcpPortName should make of a name. The rows set out the rules: the
    // scheme matches in any case but only at the very start, and the port must be plain digits in
    // 1..65535. An IPv6 host needs brackets and an IPv4 host must not have them, and nothing may
    // follow the port.
    void portNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isTcp");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("IPv4") << "tcp://192.168.1.20:502" << true << true << "192.168.1.20" << 502 << "192.168.1.20:502";
        QTest::newRow("host name, scheme in capitals")
            << "TCP://gw-3.plant.local:4001" << true << true << "gw-3.plant.local" << 4001 << "gw-3.plant.local:4001";
        // The host field drops the brackets, but the endpoint text puts them back around an IPv6
        // host, giving "[::1]:502".
        QTest::newRow("IPv6 in brackets") << "tcp://[::1]:502" << true << true << "::1" << 502 << "[::1]:502";
        QTest::newRow("highest port") << "tcp://h:65535" << true << true << "h" << 65535 << "h:65535";
        QTest::newRow("no port") << "tcp://192.168.1.20" << true << false << "" << 0 << "";
        QTest::newRow("empty port") << "tcp://192.168.1.20:" << true << false << "" << 0 << "";
        QTest::newRow("port 0") << "tcp://192.168.1.20:0" << true << false << "" << 0 << "";
        QTest::newRow("port 65536") << "tcp://192.168.1.20:65536" << true << false << "" << 0 << "";
        QTest::newRow("port not a number") << "tcp://192.168.1.20:5o2" << true << false << "" << 0 << "";
        QTest::newRow("signed port") << "tcp://192.168.1.20:+502" << true << false << "" << 0 << "";
        QTest::newRow("no host") << "tcp://:502" << true << false << "" << 0 << "";
        QTest::newRow("IPv6 without brackets") << "tcp://::1:502" << true << false << "" << 0 << "";
        QTest::newRow("IPv6 without port") << "tcp://[::1]" << true << false << "" << 0 << "";
        QTest::newRow("IPv4 in brackets") << "tcp://[127.0.0.1]:502" << true << false << "" << 0 << "";
        QTest::newRow("path after the port") << "tcp://h:502/" << true << false << "" << 0 << "";
        QTest::newRow("space in the host") << "tcp://gate way:502" << true << false << "" << 0 << "";
        QTest::newRow("trailing space") << "tcp://h:502 " << true << false << "" << 0 << "";
        // A leading space makes isTcp false, so the name is treated as a serial name with no error
        // text.
        QTest::newRow("leading space: a serial name") << " tcp://h:502" << false << false << "" << 0 << "";
        QTest::newRow("serial port") << "/dev/ttyUSB0" << false << false << "" << 0 << "";
        QTest::newRow("COM name") << "COM3" << false << false << "" << 0 << "";
        QTest::newRow("other scheme") << "udp://h:502" << false << false << "" << 0 << "";
    }
    void portNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, isTcp);
        QFETCH(bool, valid);
        const TcpPortName t = parseTcpPortName(name);
        QCOMPARE(t.isTcp, isTcp);
        QCOMPARE(isTcpPortName(name), isTcp);
        QCOMPARE(t.valid, valid);
        // A refused name says why; a good one is its parts.
        QCOMPARE(t.error.isEmpty(), valid || !isTcp);
        // Invalid rows hold empty placeholders for host, port and endpoint, and these are never
        // checked.
        if (valid) {
            QTEST(t.host, "host");
            QTEST(int(t.port), "port");
            QTEST(tcpEndpointText(name), "endpoint");
        }
    }

    // Open, an exchange, then the gateway goes away while a refresh waits for
    // its answer: the request fails as the port closes, and the hub says the
    // connection was lost.
    void exchangeThenConnectionLost()
    {
        openHub();
        // The last traffic-log line after opening says the gateway sets the baud rate.
        QVERIFY(m_hub->trafficLog().last().contains(QStringLiteral("the gateway sets the baud rate")));
        QSignalSpy live(m_hub.get(), &chuankou::toshishixianshishuju);
        m_hub->send(Op::ReadLiveValues, nullptr);
        QVERIFY(live.wait(5000));
        QVERIFY2(g_response.startsWith(QStringLiteral("01 03 30 ")), qPrintable(g_response));

        // A silent probe leaves the second request waiting when the gateway stops. The failure
        // then comes from the port closing and is reported once, as PortClosed for ReadLiveValues,
        // and not as a time-out.
        m_probe->setFault(VirtualProbe::Fault::Silent);
        QSignalSpy failed(m_hub.get(), &chuankou::operationFailed);
        QSignalSpy lost(m_hub.get(), &chuankou::totongxunshezhichuankouduankai);
        m_hub->send(Op::ReadLiveValues, nullptr);
        m_gateway->stop();
        QVERIFY(lost.wait(5000));
        QCOMPARE(lost.count(), 1);
        QVERIFY(!m_hub->isPortOpen());
        QCOMPARE(g_portOpen, 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), opCode(Op::ReadLiveValues));
        QCOMPARE(failed.at(0).at(1).toInt(), int(LinkFailure::PortClosed));
        const QString lostText = QStringLiteral("The connection to 127.0.0.1:%1 was lost").arg(m_gateway->port());
        QVERIFY2(m_hub->trafficLog().join('\n').contains(lostText), qPrintable(m_hub->trafficLog().join('\n')));
    }

    void refusedConnection()
    {
        // The name and port are taken while the gateway still runs; after stop the connection is
        // refused. The user error's second argument has two lines: what was tried, then the
        // reason.
        const QString name = m_gateway->portName();
        const quint16 port = m_gateway->port();
        m_gateway->stop(); // nothing listens there now
        QSignalSpy cannotOpen(m_hub.get(), &chuankou::totongxinshezhichuankoudabukai);
        QSignalSpy error(m_hub.get(), &chuankou::userError);
        g_portName = name;
        m_hub->on_pushButton_clicked();
        QTRY_COMPARE(cannotOpen.count(), 1);
        QCOMPARE(g_portOpen, 0);
        QCOMPARE(error.count(), 1);
        QCOMPARE(error.at(0).at(1).toString(),
                 QStringLiteral("Cannot connect to the network gateway 127.0.0.1:%1\n"
                                "127.0.0.1:%1 refused the connection")
                     .arg(port));
    }

    // The connection is made in the background, on the program's clock: a
    // gateway that does not answer in 3 s is named so, and Close cancels an
    // attempt with nothing signalled after it.
    void connectingTimesOutOrIsCancelled_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("no answer in 3 s") << false;
        QTest::newRow("Close while connecting") << true;
    }
    void connectingTimesOutOrIsCancelled()
    {
        QFETCH(bool, cancel);
        // The manual clock is installed before a new hub replaces the one from init, so the hub's
        // connect time-out runs on it. Because the clock lives in this frame, the hub is destroyed
        // and the instance reset before the function returns.
        ManualClock clock;
        Clock::setInstance(&clock);
        m_hub.reset(new chuankou);
        QSignalSpy cannotOpen(m_hub.get(), &chuankou::totongxinshezhichuankoudabukai);
        QSignalSpy opened(m_hub.get(), &chuankou::portStateChanged);
        QSignalSpy error(m_hub.get(), &chuankou::userError);
        QSignalSpy connecting(m_hub.get(), &chuankou::portConnecting);
        g_portName = m_gateway->portName();
        m_hub->on_pushButton_clicked();
        QCOMPARE(connecting.count(), 1);
        QVERIFY(m_hub->isConnecting());
        if (cancel) {
            m_hub->on_pushButton_clicked();
        } else {
            // At 2999 ms the hub is still connecting; one more millisecond reaches 3000 and ends
            // the attempt. The time-out falls at exactly 3 s.
            clock.advance(2999);
            QVERIFY(m_hub->isConnecting());
            clock.advance(1);
        }
        QVERIFY(!m_hub->isConnecting());
        QCOMPARE(cannotOpen.count(), 1);
        // Cancelling by Close gives the cannot-open signal but no user error. A time-out also
        // gives one error, whose text ends with the 3 s phrase.
        QCOMPARE(error.count(), cancel ? 0 : 1);
        if (!cancel)
            QVERIFY(error.at(0).at(1).toString().endsWith(" did not answer within 3 s"));
        // The socket's own events come and go: nothing opens behind the page.
        QTest::qWait(200);
        QCOMPARE(g_portOpen, 0);
        // portStateChanged never fired, so neither path opened the port late.
        QCOMPARE(opened.count(), 0);
        m_hub.reset();
        Clock::setInstance(nullptr);
    }

    // The gateway holds the rate: a silent probe ends the search after one
    // pass, without reopening at another rate.
    void baudSearchIsOnePass()
    {
        // g_moduleType and g_baudRate are set as a Read leaves them. A silent probe makes
        // ReadCommSettings fail. With no reopen signal, the port still open and one request heard,
        // the hub tried no second rate.
        openHub();
        m_probe->setFault(VirtualProbe::Fault::Silent);
        g_moduleType = 1;
        g_baudRate = QStringLiteral("2400"); // as the page leaves it after Read
        QSignalSpy failed(m_hub.get(), &chuankou::toxianshiduqushibai);
        QSignalSpy reopen(m_hub.get(), &chuankou::tochongxindakaichuankou);
        m_hub->send(Op::ReadCommSettings, nullptr);
        QVERIFY(failed.wait(3000));
        QCOMPARE(reopen.count(), 0);
        QVERIFY(m_hub->isPortOpen());
        QCOMPARE(m_heard.load(), 1);
    }

    // The page as the user meets it: a typed gateway name, Open, Read; then
    // the gateway drops the connection.
    void pageOverAGateway()
    {
        tongxunshezhi page;
        WiringParts parts;
        parts.hub = m_hub.get();
        parts.comm = &page;
        // connectWiring is expected to return 0 for the hub and page pair.
        QCOMPARE(connectWiring(parts), 0);
        page.setHub(m_hub.get());
        page.show();
        auto *ports = page.findChild<QComboBox *>("comboBox_chuankouhao");
        auto *hint = page.findChild<QLabel *>("lb_tishi");
        auto *open = page.findChild<QPushButton *>("bt_dakaichuankou");
        // The combo's line edit is cleared so the typed gateway name replaces any text already
        // there.
        ports->lineEdit()->clear();
        QTest::keyClicks(ports->lineEdit(), m_gateway->portName());
        QVERIFY(page.findChild<QComboBox *>("comboBox_botelv")->toolTip().contains("network gateway"));
        QTest::mouseClick(open, Qt::LeftButton);
        // The hint and the button text change at the click, while the connection is still pending.
        QCOMPARE(hint->text(), QStringLiteral("Connecting to 127.0.0.1:%1…").arg(m_gateway->port()));
        QCOMPARE(open->text(), QStringLiteral("Close"));
        QTRY_COMPARE(g_portOpen, 1);
        QVERIFY2(hint->text().startsWith(QStringLiteral("Connected to the network gateway 127.0.0.1:")),
                 qPrintable(hint->text()));

        QTest::mouseClick(page.findChild<QPushButton *>("bt_duqu"), Qt::LeftButton);
        // Read goes through the gateway to the probe; five seconds allows for the relay.
        QTRY_COMPARE_WITH_TIMEOUT(hint->text(),
                                  QStringLiteral("Reading successfully, normal communication with the lower-computer"), 5000);

        // The bus scan names no rate of ours behind a gateway, and makes one pass.
        QTest::mouseClick(page.findChild<QPushButton *>("bt_saomiao"), Qt::LeftButton);
        // Behind a gateway, the scan dialog's rate label names the gateway and the all-rates
        // checkbox is hidden. reject closes the dialog before the gateway is stopped.
        BusScanDialog *scan = page.scanDialog();
        QVERIFY(scan && scan->isVisible());
        QCOMPARE(scan->findChild<QLabel *>("lb_rate")->text(), QStringLiteral("Baud rate: set by the network gateway"));
        QVERIFY(!scan->findChild<QCheckBox *>("cb_allRates")->isVisibleTo(scan));
        scan->reject();

        // When the gateway drops, the page shows the lost text, the button returns to Open and the
        // port combo is enabled again.
        m_gateway->stop();
        QTRY_COMPARE_WITH_TIMEOUT(hint->text(),
                                  QStringLiteral("The connection to 127.0.0.1:%1 was lost").arg(m_gateway->port()), 5000);
        QCOMPARE(open->text(), QStringLiteral("Open"));
        QVERIFY(ports->isEnabled());
        QCOMPARE(g_portOpen, 0);
    }
};

// The moc include follows because TestTcpLine declares Q_OBJECT inside this .cpp file.
QTEST_MAIN(TestTcpLine)
#include "tst_tcpline.moc"
