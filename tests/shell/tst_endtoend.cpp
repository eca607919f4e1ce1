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
#include "endtoendfixture.h"
#include "chuankou.h"
#include "clock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace EndToEnd;

class TestEndToEnd : public QObject
{
    Q_OBJECT
private:
    // Temporary settings store shared by every test; it is opened once in initTestCase.
    TempSettingsStore m_store;
    // Installed as the global Clock, so time in the pages moves only when a test calls advance and
    // every timer wait runs at the test's pace.
    ManualClock m_clock;

    // Forwards to the fixture with this test's clock, so the tests pass only the login and the
    // probe.
    QWidget *toModuleAttributes(denglu &login, VirtualProbe &probe)
    {
        return EndToEnd::toModuleAttributes(login, probe, m_clock);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_store.open());
        // Messages are recorded from here on; parameterPagesWriteThroughToTheProbe checks at its
        // end that none were recorded.
        Messages::setRecording(true);
        // Installed before any page is created, so every page built in the tests reads this clock.
        Clock::setInstance(&m_clock);
    }
    // Unset so the global does not point at m_clock once the test object is gone.
    void cleanupTestCase() { Clock::setInstance(nullptr); }

    void loginReadAndWatch()
    {
        // Globals reset first, because g_slaveAddress, g_baudRate and g_response are checked after
        // the flow.
        resetGlobals();
        VirtualProbe probe;
        probe.setAddress(5);
        // With the probe at 4800, the search must pass the earlier rates before it gets an answer;
        // QVERIFY fails the test if the probe rejects the rate.
        QVERIFY(probe.setBaudRate(4800));

        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        // Each line the hub opens talks to this probe instead of a real port; the reference
        // capture is valid because probe is declared before login and outlives it.
        main->hub()->setLineFactory([&probe] { return new SimSerialLine(&probe); });

        // Password typed keystroke by keystroke into le_mima before the login button is pressed.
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
        // 500 ms is enough for the live page's first read to complete.
        m_clock.advance(500);
        QCOMPARE(text(live, "lb_tishi"), QString("Data read successfully"));

        // What the page shows is what the probe holds, decoded independently here.
        const QString expected = decodeLive(g_response, 100).conductivity;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(text(live, "le_diandaolv"), expected);
        QCOMPARE(text(live, "lbdanwei_diandaolv"), QString("mS/cm"));
        // The temperature register holds tenths of a degree: a value of 253 is expected as "25.3",
        // with one decimal.
        QCOMPARE(text(live, "le_wendu"), QString("%1").arg(probe.registerValue(0x0008) / 10.0, 0, 'f', 1));

        // Refreshed every 2 s; a silent probe shows as a failure.
        probe.setFault(VirtualProbe::Fault::Silent);
        // 16 s spans eight 2 s refreshes, enough for the silent probe to show as a failure.
        m_clock.advance(16000);
        QCOMPARE(text(live, "lb_tishi"), QString("Data read failed"));
    }

    // Every parameter page: open, read, change every field, save, and find the
    // new values in the probe's registers.
    void parameterPagesWriteThroughToTheProbe()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setAddress(9);
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        // The fixture logs in and opens the port against this probe on m_clock, ending on the
        // module attributes page.
        QWidget *module = toModuleAttributes(login, probe);
        QCOMPARE(module->objectName(), QString("mokuaishuxing"));
        const QString written("Parameter setting written successfully");

        click(module, "bt_diandaolvcanshu");
        QWidget *page = main->currentPage();
        m_clock.advance(500);
        QCOMPARE(text(page, "lb_tishi"), QString("Parameter setting read completed"));
        choose(page, "comboBox_wenbu", 1);
        type(page, "le_buchangwendu", "0.025");
        choose(page, "comboBox_biaocheng", 1);
        type(page, "le_biaocheng", "10.5");
        type(page, "le_tdszhuanhuan", "3.5");
        click(page, "bt_queding");
        m_clock.advance(4000);
        QCOMPARE(text(page, "lb_tishi"), written);
        // Expected from 0x0027 on: 1 for each combo at index 1, 25 for 0.025 scaled by 1000, 1050
        // for 10.5 and 350 for 3.5 scaled by 100.
        const QList<quint16> conductivity{1, 25, 3, 1050, 350};
        for (int i = 0; i < conductivity.size(); ++i)
            QCOMPARE(probe.registerValue(quint16(0x0027 + i)), conductivity.at(i));
        click(page, "bt_lueguo");

        click(main->currentPage(), "bt_yalicanshu");
        page = main->currentPage();
        type(page, "le_zhuanhuanxishu", "250");
        click(page, "bt_queding");
        // Checked with no clock advance, and the new value is looked for in the settings store,
        // not in the probe's registers.
        QCOMPARE(text(page, "lb_tishi"), written);
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("250"));
        click(page, "bt_xiayiye");

        click(main->currentPage(), "bt_rongjieyangcanshu");
        page = main->currentPage();
        m_clock.advance(500);
        type(page, "le_lvbo", "7");
        type(page, "le_qiya", "99.5");
        type(page, "le_yandu", "12.5");
        click(page, "bt_queding");
        m_clock.advance(4000);
        QCOMPARE(text(page, "lb_tishi"), written);
        QCOMPARE(probe.registerValue(0x005E), quint16(7));
        // 99.5 and 12.5 are held in tenths, as 995 and 125.
        QCOMPARE(probe.registerValue(0x0060), quint16(995));
        QCOMPARE(probe.registerValue(0x0061), quint16(125));

        // The electrode window, reached from the dissolved-oxygen page.
        click(page, "bt_dianjiduxie");
        auto *electrode = page->findChild<QWidget *>("dianjixishu");
        QVERIFY(electrode && electrode->isVisible());
        click(electrode, "bt_duqu");
        m_clock.advance(500);
        type(electrode, "le_dianjil", "1.235");
        type(electrode, "le_dianjih", "0.975");
        click(electrode, "bt_queding");
        m_clock.advance(4000);
        QCOMPARE(text(electrode, "lb_tishi"), QString("Electrode coefficient written successfully"));
        // Electrode coefficients are held in thousandths: 1.235 as 1235 and 0.975 as 975.
        QCOMPARE(probe.registerValue(0x0057), quint16(1235));
        QCOMPARE(probe.registerValue(0x0058), quint16(975));
        electrode->close();
        click(page, "bt_xiayiye");

        click(main->currentPage(), "bt_zhuoducanshu");
        page = main->currentPage();
        m_clock.advance(500);
        choose(page, "comboBox_zhudanwei", 1);
        type(page, "le_qingxishijian", "60");
        type(page, "le_qianyiliang", "-2.5");
        click(page, "bt_queding");
        m_clock.advance(4000);
        QCOMPARE(text(page, "lb_tishi"), written);
        QCOMPARE(probe.registerValue(0x0049), quint16(2));
        QCOMPARE(probe.registerValue(0x004B), quint16(60));
        QCOMPARE(probe.registerValue(0x004E), quint16(2500));
        QCOMPARE(probe.registerValue(0x004F), quint16(2));
        // Covers every page above: none of them raised a message.
        QVERIFY(Messages::recorded().isEmpty());
    }

    // A probe that acknowledges the write but keeps its old values: the
    // read-back says so, on every page that writes to it.
    void writeNotHeldIsReportedAsFailed()
    {
        resetGlobals();
        VirtualProbe probe;
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        // The fault is set only after the module page is reached, so login and opening the port
        // see a normal probe.
        probe.setFault(VirtualProbe::Fault::NotHeld);

        click(module, "bt_diandaolvcanshu");
        QWidget *page = main->currentPage();
        m_clock.advance(500);
        type(page, "le_tdszhuanhuan", "6.5");
        click(page, "bt_queding");
        m_clock.advance(4000);
        QCOMPARE(text(page, "lb_tishi"), QString("Parameter setting written failed"));
        // 200 is what the register held before the write; 6.5 would have been held as 650, so an
        // unchanged register shows the write was not kept.
        QCOMPARE(probe.registerValue(0x002B), quint16(200));
    }
};

// Creates the application and runs each slot of TestEndToEnd.
QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
