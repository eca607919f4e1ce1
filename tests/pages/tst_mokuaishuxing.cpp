// The module attributes page: its two choices, the write of the probe's
// turbidity/suspended-solids mode with its read-back, and the navigation.
#include "hubfixture.h"
#include "mokuaishuxing.h"
#include "settingsstore.h"
#include "wiring.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include "settingsfixture.h"

#include <QtTest>

namespace {

// Holds one page and finds its widgets by object name on each call.
struct ModulePage {
    mokuaishuxing page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        // Wires only the hub and this page, and the test fails if connectWiring returns anything
        // but 0.
        WiringParts parts;
        parts.hub = hub;
        parts.module = &page;
        QCOMPARE(connectWiring(parts), 0);
    }

    // Reads a label of that name if there is one, otherwise the push button's text.
    QString text(const char *name) const
    {
        if (auto *label = page.findChild<QLabel *>(name))
            return label->text();
        return button(name)->text();
    }
    QPushButton *button(const char *name) const { return page.findChild<QPushButton *>(name); }
    QComboBox *combo(const char *name) const { return page.findChild<QComboBox *>(name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Chooses an item as the user does, with the keyboard.
    void choose(const char *comboName, int index)
    {
        // Home, then Down once per step, changes the combo box through key events; the final
        // compare catches a box with fewer items than asked.
        QComboBox *c = combo(comboName);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), index);
    }
};

} // namespace

class TestMokuaishuxing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void showingThePage_data();
    void showingThePage();
    void confirmConductivityOrTds();
    void confirmWhenTheStoreRefuses();
    void modeWriteAndReadBack_data();
    void modeWriteAndReadBack();
    void modeWriteNeedsThePort();
    void modeWriteNeedsTheAddress();
    void modeWriteThatFails_data();
    void modeWriteThatFails();
    void navigation_data();
    void navigation();
    void nextPage();

private:
    TempSettingsStore m_store;
};

void TestMokuaishuxing::initTestCase()
{
    // One temporary settings store serves every test in the class.
    QVERIFY(m_store.open());
}

void TestMokuaishuxing::init()
{
    // Each test starts from the conductivity choice ("1"), reset globals and an empty message
    // record, whatever the previous test dropped or changed.
    initSettingsTables(); // puts back a table a test removed
    QVERIFY(writeSetting("scooter2", "diandaotds", "1"));
    resetGlobals();
    Messages::setRecording(true);
    Messages::clearRecorded();
}

void TestMokuaishuxing::showingThePage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<QString>("parameterButton");
    QTest::addColumn<QString>("calibrationButton");
    QTest::addColumn<int>("choiceIndex");
    QTest::addColumn<QString>("choiceButton");
    // Mode 1 selects combo index 0 (turbidity) and mode 2 selects index 1; mode 0, not yet asked,
    // also shows suspended solids.
    QTest::newRow("turbidity, conductivity")
        << 1 << "1" << 0 << "Turbidity" << "Turbidity calibration" << 0 << "Conductivity";
    QTest::newRow("SS, TDS")
        << 2 << "2" << 1 << "Suspended solids" << "Suspended solids calibration" << 1 << "TDS";
    QTest::newRow("mode not yet asked shows SS")
        << 0 << "1" << 1 << "Suspended solids" << "Suspended solids calibration" << 0 << "Conductivity";
    // Only a stored "1" selects conductivity; "0" selects TDS like "2" does.
    QTest::newRow("anything but 1 is TDS")
        << 1 << "0" << 0 << "Turbidity" << "Turbidity calibration" << 1 << "TDS";
}

void TestMokuaishuxing::showingThePage()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(int, modeIndex);
    QFETCH(QString, parameterButton);
    QFETCH(QString, calibrationButton);
    QFETCH(int, choiceIndex);
    QFETCH(QString, choiceButton);
    ModulePage p;
    g_turbidityMode = mode;
    QVERIFY(writeSetting("scooter2", "diandaotds", stored));
    // Called after both the global and the setting are set, so the page shows them.
    p.page.duqushuju();
    QCOMPARE(p.combo("comboBox_zhuoduxuanfu")->currentIndex(), modeIndex);
    QCOMPARE(p.text("bt_zhuoducanshu"), parameterButton);
    QCOMPARE(p.text("bt_zhuodujiaozhun"), calibrationButton);
    QCOMPARE(p.combo("comboBox_diandaotds")->currentIndex(), choiceIndex);
    QCOMPARE(p.text("bt_diandaolvcanshu"), choiceButton);
}

void TestMokuaishuxing::confirmConductivityOrTds()
{
    // Local only: works with the port closed and sends nothing.
    HubFixture f(false);
    ModulePage p;
    p.connectTo(f.hub.get());
    p.page.duqushuju();

    p.choose("comboBox_diandaotds", 1);
    p.click("bt_diandaolvtdsxuanze");
    QCOMPARE(readSetting("scooter2", "diandaotds"), QString("2"));
    QCOMPARE(p.text("bt_diandaolvcanshu"), QString("TDS"));
    QCOMPARE(p.text("lb_tishi"), QString("Write successfully!"));

    p.choose("comboBox_diandaotds", 0);
    p.click("bt_diandaolvtdsxuanze");
    QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
    QCOMPARE(p.text("bt_diandaolvcanshu"), QString("Conductivity"));

    QVERIFY(Messages::recorded().isEmpty());
    QVERIFY(f.line == nullptr || f.line->writes.isEmpty());
}

void TestMokuaishuxing::confirmWhenTheStoreRefuses()
{
    ModulePage p;
    p.page.duqushuju();
    // With the table gone the write fails; init recreates the table for the next test.
    QVERIFY(QSqlQuery().exec("DROP TABLE scooter2"));

    p.choose("comboBox_diandaotds", 1);
    p.click("bt_diandaolvtdsxuanze");
    QCOMPARE(p.text("lb_tishi"), QString("Failed to save the choice!"));
    QCOMPARE(p.text("bt_diandaolvcanshu"), QString("Conductivity")); // not relabelled as if saved
}

void TestMokuaishuxing::modeWriteAndReadBack_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("parameterButton");
    QTest::addColumn<QString>("calibrationButton");
    // Frames with their CRC worked out by hand.
    const QByteArray writeSs = QByteArray::fromHex("010600480002881D");
    const QByteArray writeTurbidity = QByteArray::fromHex("010600480001C81C");
    QTest::newRow("SS, probe keeps turbidity") << 1 << writeSs << "00 01" << "Failed to write data!"
                                               << "Turbidity" << "Turbidity calibration";
    QTest::newRow("SS written") << 1 << writeSs << "00 02" << "Data written successfully!"
                                << "Suspended solids" << "Suspended solids calibration";
    QTest::newRow("turbidity written") << 0 << writeTurbidity << "00 01" << "Data written successfully!"
                                       << "Turbidity" << "Turbidity calibration";
    // A read-back of 0 means the mode is unknown, and the buttons then show suspended solids, the
    // same as when the mode was never asked.
    QTest::newRow("turbidity, probe says 0") << 0 << writeTurbidity << "00 00" << "Failed to write data!"
                                             << "Suspended solids" << "Suspended solids calibration";
}

void TestMokuaishuxing::modeWriteAndReadBack()
{
    QFETCH(int, choice);
    QFETCH(QByteArray, wire);
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    QFETCH(QString, parameterButton);
    QFETCH(QString, calibrationButton);

    HubFixture f;
    ModulePage p;
    p.connectTo(f.hub.get());
    p.page.duqushuju();

    p.choose("comboBox_zhuoduxuanfu", choice);
    p.click("bt_zhuoduxuanfuxuanze");
    // Combo index 0 stores mode 1 and index 1 stores mode 2, before any answer comes.
    QCOMPARE(g_turbidityMode, choice + 1);
    QCOMPARE(p.text("lb_tishi"), QString("Data writing..."));
    bool ok = false;
    // The payload slot holds the frame as hex text; read back as bytes it must match both the
    // expected frame and the single write on the line.
    QCOMPARE(HexTextToByteArray(payloadSlot(Op::WriteMeasuringMode), &ok), wire);
    QCOMPARE(f.line->writes, QList<QByteArray>{wire});

    // The probe echoes the write; 3 s later the hub reads the register back.
    f.line->feed(wire);
    f.clock.advance(3000);
    // After the echo and 3000 ms on the fixture clock, the hub reads one register at 0x0048.
    QCOMPARE(f.lastWrite(), QByteArray::fromHex("010300480001041C"));
    // The hub's wait shows until the read-back is answered.
    QCOMPARE(p.text("lb_tishi"), QString("Waiting for the probe to store the value..."));
    f.line->feed(HubFixture::frame("01 03 02 " + readBack));
    // Success only when the register read back equals the chosen mode; otherwise the failure text
    // shows and the buttons follow the value read.
    QCOMPARE(p.text("lb_tishi"), status);
    QCOMPARE(p.text("bt_zhuoducanshu"), parameterButton);
    QCOMPARE(p.text("bt_zhuodujiaozhun"), calibrationButton);
    QCOMPARE(g_turbidityMode, choice + 1); // the choice stays; the buttons follow the probe
}

void TestMokuaishuxing::modeWriteNeedsTheAddress()
{
    // Open, then OK without Read: no frame may go out addressed to nobody.
    HubFixture f;
    // With no slave address, as when Read was never pressed, nothing is sent and the mode global
    // keeps its reset value 0.
    g_slaveAddress.clear();
    ModulePage p;
    p.connectTo(f.hub.get());
    p.page.duqushuju();
    p.choose("comboBox_zhuoduxuanfu", 1);
    p.click("bt_zhuoduxuanfuxuanze");
    QVERIFY(f.line->writes.isEmpty());
    QCOMPARE(p.text("lb_tishi"), QString("Please click the read button first"));
    QCOMPARE(g_turbidityMode, 0);
}

void TestMokuaishuxing::modeWriteThatFails_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("status");
    // 0x86 is function 06 with the exception bit set, and 03 is the exception code shown in the
    // status text.
    QTest::newRow("refused") << QByteArray::fromHex("018603" "0261")
                             << "The probe refused the request (exception 03: illegal data value)";
    QTest::newRow("silent") << QByteArray() << "No answer: the probe may have taken the value";
}

void TestMokuaishuxing::modeWriteThatFails()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    HubFixture f;
    // At 1200 baud the silent case advances the clock 10000 ms with no reply.
    g_baudRate = "1200";
    // The probe starts in turbidity, so after the failed write the combo box goes back to index 0
    // although index 1 was chosen.
    g_turbidityMode = 1;
    ModulePage p;
    p.connectTo(f.hub.get());
    p.page.duqushuju();
    p.choose("comboBox_zhuoduxuanfu", 1);
    p.click("bt_zhuoduxuanfuxuanze");
    QCOMPARE(p.text("lb_tishi"), QString("Data writing..."));
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.line->feed(reply);
    QCOMPARE(p.text("lb_tishi"), status);
    // The probe still measures turbidity: the page says so.
    QCOMPARE(g_turbidityMode, 1);
    QCOMPARE(p.combo("comboBox_zhuoduxuanfu")->currentIndex(), 0);
    QCOMPARE(p.text("bt_zhuoducanshu"), QString("Turbidity"));
}

void TestMokuaishuxing::modeWriteNeedsThePort()
{
    HubFixture f(false);
    ModulePage p;
    p.connectTo(f.hub.get());
    // Counts the page's write request, which must not be emitted while the port is closed.
    QSignalSpy write(&p.page, &mokuaishuxing::toxinghaoxieru);
    p.page.duqushuju();
    const QString before = p.text("lb_tishi");

    p.choose("comboBox_zhuoduxuanfu", 1);
    p.click("bt_zhuoduxuanfuxuanze");
    QCOMPARE(write.count(), 0);
    QVERIFY(payloadSlot(Op::WriteMeasuringMode).isEmpty());
    QCOMPARE(g_turbidityMode, 0);
    QCOMPARE(p.text("lb_tishi"), before);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
}

void TestMokuaishuxing::navigation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("conductivity") << "bt_diandaolvcanshu" << "tozhudakaidiandaolv_canshu()";
    QTest::newRow("pressure") << "bt_yalicanshu" << "tozhudakaiyali_canshu()";
    QTest::newRow("dissolved oxygen") << "bt_rongjieyangcanshu" << "tozhudakairongjieyang_canshu()";
    QTest::newRow("turbidity") << "bt_zhuoducanshu" << "tozhudakaizhuodu_canshu()";
    QTest::newRow("pH calibration") << "bt_phbiaoding" << "tozhudakaiph_biaoding()";
    QTest::newRow("ORP calibration") << "bt_orpbiaoding" << "tozhudakaiorp_biaoding()";
    QTest::newRow("DO calibration") << "bt_rongjieyangjiaozhun" << "tozhudakairongjieyang_jiaozhun()";
    QTest::newRow("turbidity calibration") << "bt_zhuodujiaozhun" << "tozhudakaizhuodu_jiaozhun()";
    QTest::newRow("batch calibration") << "bt_piliangbiaoding" << "tozhudakaipiliangbiaoding()";
}

void TestMokuaishuxing::navigation()
{
    QFETCH(QString, button);
    QFETCH(QString, signal);
    ModulePage p;
    // The navigation buttons work with the port closed.
    g_portOpen = 0; // the navigation buttons do not need the port
    QList<QPair<QByteArray, QSignalSpy *>> spies;
    const QMetaObject *mo = p.page.metaObject();
    // Starting at methodOffset skips the signals inherited from QObject; the "2" prefix is the
    // code SIGNAL() puts before a signal signature.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal)
            spies.append({m.methodSignature(), new QSignalSpy(&p.page, ("2" + m.methodSignature()).constData())});
    }
    // Twelve own signals; adding or removing one fails here until the check is updated.
    QCOMPARE(spies.size(), 12);

    p.click(button.toLatin1().constData());
    for (const auto &s : qAsConst(spies))
        QCOMPARE(s.second->count(), s.first == signal.toLatin1() ? 1 : 0); // exactly once, and nothing else
    for (const auto &s : qAsConst(spies))
        delete s.second;
    QVERIFY(Messages::recorded().isEmpty());
}

void TestMokuaishuxing::nextPage()
{
    ModulePage p;
    QSignalSpy next(&p.page, &mokuaishuxing::tozhudakaishishixianshi);
    QCOMPARE(p.text("bt_xiayiye"), QString("Next page"));

    // With the port closed the next-page request is held back and one message box is recorded;
    // once the port is open, a click emits the signal.
    g_portOpen = 0;
    p.click("bt_xiayiye");
    QCOMPARE(next.count(), 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));

    g_portOpen = 1;
    p.click("bt_xiayiye");
    QCOMPARE(next.count(), 1);
}

QTEST_MAIN(TestMokuaishuxing)
#include "tst_mokuaishuxing.moc"
