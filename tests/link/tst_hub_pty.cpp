// The hub on a real serial port (a pseudo terminal) against the virtual probe,
// in real time: what the probe sends is what the program decodes.
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "ptyprobe.h"
#include "codec.h"
#include "serialline.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A real port that notes whether it is deleted while it announces new bytes:
// the hub reopens the port on an answer, and must not pull the port out from
// under its own notification.
int g_announcing = 0;
bool g_deletedWhileAnnouncing = false;
int g_linesDeleted = 0;

class WatchedLine : public QtSerialLine
{
public:
    ~WatchedLine() override
    {
        ++g_linesDeleted;
        if (g_announcing > 0)
            g_deletedWhileAnnouncing = true;
    }

protected:
    void announceReadyRead() override
    {
        ++g_announcing;
        QtSerialLine::announceReadyRead();
        --g_announcing;
    }
};
} // namespace

class TestHubPty : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<PtyProbe> m_probe;
    std::unique_ptr<chuankou> m_hub;

    void openAt(const QString &baud)
    {
        g_baudRate = baud;
        m_hub->on_pushButton_clicked();
        QCOMPARE(g_portOpen, 1);
    }

private slots:
    void init()
    {
        resetGlobals();
        m_probe.reset(new PtyProbe);
        QString why;
        QVERIFY2(m_probe->start(&why), qPrintable(why));
        m_probe->setSplitGapMs(150);
        m_hub.reset(new chuankou);
        g_portName = m_probe->portPath();
        g_slaveAddress = "01";
    }
    void cleanup()
    {
        m_hub.reset();
        m_probe.reset();
    }

    void liveReadAtEveryRate_data()
    {
        QTest::addColumn<int>("baud");
        QTest::newRow("1200") << 1200;
        QTest::newRow("9600") << 9600;
    }
    void liveReadAtEveryRate()
    {
        QFETCH(int, baud);
        m_probe->setBaudRate(baud);
        openAt(QString::number(baud));
        QSignalSpy answered(m_hub.get(), &chuankou::toshishixianshishuju);
        m_hub->shishixianshi_duzhi();
        // 53 bytes take 0.44 s at 1200 baud; the answer arrives whole, once.
        QVERIFY(answered.wait(3000));
        QCOMPARE(g_response.size(), 53 * 3 - 1);
        QVERIFY(g_response.startsWith("01 03 30 "));
        QTest::qWait(100);
        QCOMPARE(answered.count(), 1);
    }

    void reopenAfterWriteOutlivesTheAnswer()
    {
        g_deletedWhileAnnouncing = false;
        g_linesDeleted = 0;
        m_hub->setLineFactory([] { return new WatchedLine; });
        // As the communication page does: each reopen signal toggles the port.
        connect(m_hub.get(), &chuankou::tochongxindakaichuankou, m_hub.get(), &chuankou::on_pushButton_clicked);
        m_probe->setBaudRate(9600);
        openAt("9600");
        // The same rate (code 4) and address 1, so the probe answers on the reopened port too.
        payloadSlot(3) = BuildFrame("01 10 00 63 00 02 04 00 04 00 01");
        QSignalSpy reread(m_hub.get(), &chuankou::totongxunshezhixinbotelv);
        m_hub->chuanganqixieru();
        QVERIFY(reread.wait(3000));
        QCOMPARE(g_portOpen, 1);
        QTRY_COMPARE(g_linesDeleted, 1); // the old line goes once its emission is over
        QVERIFY(!g_deletedWhileAnnouncing);
        // The reopened port works.
        QSignalSpy answered(m_hub.get(), &chuankou::toshishixianshishuju);
        m_hub->shishixianshi_duzhi();
        QVERIFY(answered.wait(3000));
    }

    void writeAndReadBack()
    {
        openAt("9600");
        QSignalSpy done(m_hub.get(), &chuankou::toxianshijiaoyanhuifuchuchang_zhuodu);
        m_hub->canshuhuifuchuchangshezhi_zhuodu();
        QVERIFY(done.wait(3000));
        QCOMPARE(g_response, QString("01 06 00 50 00 01 48 1B"));
    }

    void splitReplyIsDispatchedWhole()
    {
        m_probe->setFault(VirtualProbe::Fault::Split);
        openAt("9600");
        QSignalSpy answered(m_hub.get(), &chuankou::toshishixianshishuju);
        m_hub->shishixianshi_duzhi();
        QVERIFY(answered.wait(3000));
        QCOMPARE(g_response.size(), 53 * 3 - 1);
        QTest::qWait(300);
        QCOMPARE(answered.count(), 1);
    }

    void refusalIsNotSuccess()
    {
        m_probe->setFault(VirtualProbe::Fault::ExceptionAlways);
        openAt("9600");
        QSignalSpy red(m_hub.get(), &chuankou::tozhuxianhongdeng_chuankou);
        QSignalSpy success(m_hub.get(), &chuankou::toxianshijiaoyanhuifuchuchang_zhuodu);
        m_hub->canshuhuifuchuchangshezhi_zhuodu();
        QVERIFY(red.wait(3000));
        QCOMPARE(success.count(), 0);
        QCOMPARE(responseByteCount(), 5);
    }

    void foreignAndCorruptRepliesAreDropped()
    {
        for (auto fault : {VirtualProbe::Fault::WrongSlave, VirtualProbe::Fault::BadCrc}) {
            m_probe->setFault(fault);
            if (!g_portOpen)
                openAt("9600");
            QSignalSpy answered(m_hub.get(), &chuankou::tomokuaishuxingxianshishuju);
            m_hub->duquceliangcanshu();
            QTest::qWait(500);
            QCOMPARE(answered.count(), 0);
            QVERIFY(m_hub->assembler().droppedCount() > 0);
            // The request still awaits a valid answer until its time-out;
            // closing the port ends it sooner.
            m_hub->on_pushButton_clicked();
        }
        // And the line still works once the probe behaves.
        m_probe->setFault(VirtualProbe::Fault::None);
        openAt("9600");
        QSignalSpy answered(m_hub.get(), &chuankou::tomokuaishuxingxianshishuju);
        m_hub->duquceliangcanshu();
        QVERIFY(answered.wait(3000));
    }

    void wrongRateIsSilence()
    {
        m_probe->setBaudRate(4800);
        openAt("9600");
        QSignalSpy answered(m_hub.get(), &chuankou::tozhuxianlvdeng_chuankou);
        m_hub->duquceliangcanshu();
        QVERIFY(!answered.wait(600));
    }

    void unpluggedPortIsClosedAndPluggingBackWorks()
    {
        openAt("9600");
        QSignalSpy state(m_hub.get(), &chuankou::portStateChanged);
        QSignalSpy lost(m_hub.get(), &chuankou::totongxunshezhichuankouduankai);
        m_probe->stop(); // the other end goes away, as a pulled USB adapter does
        m_hub->shishixianshi_duzhi();
        QVERIFY(lost.count() == 1 || lost.wait(3000)); // found at once when the request goes out
        QCOMPARE(lost.count(), 1);
        QCOMPARE(g_portOpen, 0);
        QVERIFY(!m_hub->isPortOpen());
        QCOMPARE(state.last().at(0).toBool(), false);

        // Plugged back in (a new probe, a new device node): Open and Read work.
        m_probe.reset(new PtyProbe);
        QVERIFY(m_probe->start());
        g_portName = m_probe->portPath();
        openAt("9600");
        QSignalSpy answered(m_hub.get(), &chuankou::tomokuaishuxingxianshishuju);
        m_hub->duquceliangcanshu();
        QVERIFY(answered.wait(3000));
    }

private:
    static int responseByteCount() { return (g_response.size() + 1) / 3; }
};

QTEST_MAIN(TestHubPty)
#include "tst_hub_pty.moc"
