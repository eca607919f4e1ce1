// A technician's first minute, in virtual time against the virtual probe:
// log in, open the port, Read (the baud-rate search finds the probe), go to
// the live display and see the probe's own values.
#include "denglu.h"
#include "globals.h"
#include "livedecode.h"
#include "messages.h"
#include "settingsfixture.h"
#include "simline.h"
#include "zhujiemian.h"
#include "chuankou.h"
#include "clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestEndToEnd : public QObject
{
    Q_OBJECT
private:
    TempSettingsStore m_store;
    ManualClock m_clock;

    static QString text(QWidget *page, const char *name) { return page->findChild<QLabel *>(name)->text(); }
    static void click(QWidget *page, const char *name)
    {
        QTest::mouseClick(page->findChild<QPushButton *>(name), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_store.open());
        Messages::setRecording(true);
        Clock::setInstance(&m_clock);
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    void loginReadAndWatch()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setAddress(5);
        QVERIFY(probe.setBaudRate(4800));

        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        main->hub()->setLineFactory([&probe] { return new SimSerialLine(&probe); });

        QTest::keyClicks(login.findChild<QLineEdit *>("le_mima"), "1389");
        click(&login, "bt_denglu");
        QVERIFY(main->isVisible());

        QWidget *comm = main->currentPage();
        QCOMPARE(comm->objectName(), QString("tongxunshezhi"));
        click(comm, "bt_dakaichuankou");
        click(comm, "bt_duqu");
        m_clock.advance(5000); // 1200, 2400 silent; 4800 answers
        QCOMPARE(text(comm, "lb_tishi"), QString("Reading successfully, normal communication with the lower-computer"));
        QCOMPARE(g_slaveAddress, QString("05"));
        QCOMPARE(g_baudRate, QString("1200")); // every answer puts the search back to its start

        click(comm, "bt_queding");
        QWidget *live = main->currentPage();
        QCOMPARE(live->objectName(), QString("shishixianshi"));
        m_clock.advance(500);
        QCOMPARE(text(live, "lb_tishi"), QString("Data read successfully"));

        // What the page shows is what the probe holds, decoded independently here.
        const QString expected = decodeLive(g_response, 100).conductivity;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(text(live, "le_diandaolv"), expected);
        QCOMPARE(text(live, "lbdanwei_diandaolv"), QString("mS/cm"));
        QCOMPARE(text(live, "le_wendu"), QString("%1").arg(probe.registerValue(0x0008) / 10.0, 0, 'f', 1));

        // Refreshed every 2 s; a silent probe shows as a failure.
        probe.setFault(VirtualProbe::Fault::Silent);
        m_clock.advance(16000);
        QCOMPARE(text(live, "lb_tishi"), QString("Data read failed"));
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
