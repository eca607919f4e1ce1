// The turbidity and suspended-solids calibration page on a hub with a fake
// port, in virtual time: which panel and controls it shows, what reaches the
// wire and when, what the result labels say, that a refused value sends
// nothing, that leaving the page ends its readings, and that a step without
// its result says why. The rules themselves are in tst_turbcalrules.
#include "hubfixture.h"
#include "scaling.h"
#include "zhuodu_jiaozhun.h"
#include "wiring.h"

#include "settingsfixture.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

namespace {

// Request frames with their CRC, worked out by hand.
const QByteArray kZeroStart = QByteArray::fromHex("010600380001c9c7");
// The zero task's status poll, sent 3 s after the start is echoed and again 3 s after each 0
// answer.
const QByteArray kZeroPoll = QByteArray::fromHex("0103003900015407");
const QByteArray kChannelTurbidity = QByteArray::fromHex("01060049000199dc");
const QByteArray kChannelSs = QByteArray::fromHex("010600490002d9dd");
// Written once a result has been shown, ending the calibration task; the probe echoes it back.
const QByteArray kExitTask = QByteArray::fromHex("0106003800000807");
// The measured-value read, repeated while a reading runs; its answers carry six data bytes.
const QByteArray kMeasuredRead = QByteArray::fromHex("0103000e00036408");
const QByteArray kStandardTask = QByteArray::fromHex("01060038000289c6");
const QByteArray kStandardResult = QByteArray::fromHex("0103003a0001a407");
const QByteArray kSsTask = QByteArray::fromHex("0106003800034806");
const QByteArray kSsResult = QByteArray::fromHex("0103003c00014406");
// What the probe holds before the first write: 0x003B..0x0047.
const QByteArray kReadAsFound = QByteArray::fromHex("0103003b000df5c2");

// A one-register answer holding a result code.
QByteArray code(int value)
{
    // Formats the code as two hex digits, so code(1) is built from "01 03 02 00 01".
    return HubFixture::frame(QStringLiteral("01 03 02 00 %1").arg(value, 2, 16, QLatin1Char('0')));
}

// The read of what the probe holds, right before the page's first write:
// answered, and taken out of the line's record so that the frames after it
// read as they always did (the end-to-end test keeps it in its place).
void answerAsFound(HubFixture &f)
{
    // The page's first write must be preceded by this read; dropping it from writes and writeTimes
    // keeps the later index arithmetic unchanged.
    QCOMPARE(f.lastWrite(), kReadAsFound);
    f.line->writes.removeLast();
    f.line->writeTimes.removeLast();
    // Thirteen registers of 00 01 make 26 data bytes, hence the byte count 1a.
    f.answer(HubFixture::frame("01 03 1a" + QString(" 00 01").repeated(13)));
}

struct CalPage {
    // Built in each test and destroyed with it, so no page state carries over between tests.
    zhuodu_jiaozhun page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        WiringParts parts;
        parts.hub = hub;
        parts.turbCal = &page;
        // Wires the page to the hub the way the main window does; the test requires connectWiring
        // to return 0.
        QCOMPARE(connectWiring(parts), 0);
    }

    // Looks a widget up by object name; the result is null when no such widget exists.
    template <class W> W *child(const QString &name) const { return page.findChild<W *>(name); }
    // Tries a line edit first, then a label, then a button under the name.
    QString text(const QString &name) const
    {
        if (auto *edit = child<QLineEdit>(name))
            return edit->text();
        if (auto *label = child<QLabel>(name))
            return label->text();
        return child<QPushButton>(name)->text();
    }
    // A real mouse click, so a disabled button ignores it as it would for a user.
    void click(const QString &name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = child<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Moves the selection by keyboard, Home and then Down index times, so the page reacts as it
    // would to a user's choice; the final compare catches a short or stuck list.
    void choose(const QString &combo, int index)
    {
        QComboBox *c = child<QComboBox>(combo);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), index);
    }
    QStringList items(const QString &combo) const
    {
        QStringList out;
        QComboBox *c = child<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Opens the page on a probe in this mode, with the panel's calibration
    // catalog chosen (a widget test needs the page on screen for clicks).
    void open(int mode)
    {
        // The page reads the probe mode when it opens, so the mode must be set before duqushuju.
        g_turbidityMode = mode;
        page.duqushuju();
        // Index 1 of the panel's catalog enables its controls; mode 1 uses the turbidity catalog
        // and any other mode the suspended-solids one.
        choose(mode == 1 ? "comboBox_zd_mulu" : "comboBox_xf_mulu", 1);
    }
};

} // namespace

class TestZhuoduJiaozhun : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store; // the page keeps its results here

private slots:
    // One temporary settings store serves the whole run, so calibration rows pile up across tests
    // and are counted as differences.
    void initTestCase() { QVERIFY(m_store.open()); }
    void init();
    void cleanup();

    void startState();
    void openingShowsTheChannelsPanel_data();
    void openingShowsTheChannelsPanel();
    void catalogEnablesTheCalibration_data();
    void catalogEnablesTheCalibration();
    void pointNamesFollowTheCount();
    void enterCalibrationWritesTheChannel_data();
    void enterCalibrationWritesTheChannel();
    void electronicZeroPollsThenExits_data();
    void electronicZeroPollsThenExits();
    void standardSolutionCalibration_data();
    void standardSolutionCalibration();
    void ssPointCalibration_data();
    void ssPointCalibration();
    void readingShownInThePanelsUnit_data();
    void readingShownInThePanelsUnit();
    void refusedValueSendsNothing_data();
    void refusedValueSendsNothing();
    void leavingStopsTheReadings_data();
    void leavingStopsTheReadings();
    void leavingDuringTheWaitWritesNothing_data();
    void leavingDuringTheWaitWritesNothing();
    void stepWithoutResultSaysWhy_data();
    void stepWithoutResultSaysWhy();
    void commandsNeedPortAndAddress_data();
    void commandsNeedPortAndAddress();
    void scaledWithItsPanels_data();
    void scaledWithItsPanels();
};

void TestZhuoduJiaozhun::init()
{
    // Each test starts from reset globals and an empty record of message boxes, which are recorded
    // rather than shown.
    resetGlobals();
    Messages::setRecording(true);
    Messages::clearRecorded();
}

void TestZhuoduJiaozhun::cleanup()
{
    // Undoes any desktop size set by scaledWithItsPanels so later tests get the normal layout.
    setDesktopSizeOverride(QSize());
}

void TestZhuoduJiaozhun::startState()
{
    // Freshly built and never opened: both catalogs on their first entry and a single point name.
    CalPage p;
    QCOMPARE(p.text("lb_tishi"), QString("Click on the previous step to enter the calibration setting interface"));
    QCOMPARE(p.child<QComboBox>("comboBox_zd_mulu")->currentIndex(), 0);
    QCOMPARE(p.child<QComboBox>("comboBox_xf_mulu")->currentIndex(), 0);
    QCOMPARE(p.items("comboBox_xf_biaodingdian"), QStringList{"First point"});
    // The progress bars and bt_xf_renwuhao start hidden, while the electronic zero buttons are
    // enabled before any catalog is chosen.
    for (const char *hidden : {"progressBar_zd", "progressBar_xf", "bt_xf_renwuhao"})
        QVERIFY2(!p.child<QWidget>(hidden)->isVisibleTo(&p.page), hidden);
    QCOMPARE(p.child<QProgressBar>("progressBar_zd")->maximum(), 10);
    for (const char *zero : {"bt_zd_dianzi", "bt_xf_dianzi"})
        QVERIFY2(p.child<QWidget>(zero)->isEnabled(), zero);
}

void TestZhuoduJiaozhun::openingShowsTheChannelsPanel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("turbidity");
    QTest::newRow("turbidity") << 1 << true;
    QTest::newRow("suspended solids") << 2 << false;
    // Mode 0, with the probe type not yet read, falls to the suspended-solids panel.
    QTest::newRow("not asked yet") << 0 << false;
}

void TestZhuoduJiaozhun::openingShowsTheChannelsPanel()
{
    QFETCH(int, mode);
    QFETCH(bool, turbidity);
    CalPage p;
    g_turbidityMode = mode;
    p.page.duqushuju();
    QCOMPARE(p.child<QFrame>("frame_zd")->isVisibleTo(&p.page), turbidity);
    QCOMPARE(p.child<QFrame>("frame_xf")->isVisibleTo(&p.page), !turbidity);
    // The heading names what the panel calibrates.
    QCOMPARE(p.text("label_1"), turbidity ? QString("Turbidity calibration") : QString("Suspended solids calibration"));
}

void TestZhuoduJiaozhun::catalogEnablesTheCalibration_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("fields"); // the ones that change colour
    QTest::newRow("turbidity") << "comboBox_zd_mulu"
                               << QStringList{"bt_zd_biaozhunyeduqu", "bt_zd_biaozhunyequeding", "le_zd_shicezhi",
                                              "le_zd_biaoyezhi"}
                               << QStringList{"le_zd_shicezhi", "le_zd_biaoyezhi"};
    QTest::newRow("suspended solids")
        << "comboBox_xf_mulu"
        << QStringList{"bt_xf_duqu", "bt_xf_queding", "le_xf_shicezhi", "le_xf_biaoyezhi",
                       "comboBox_xf_biaodigdianshu", "comboBox_xf_biaodingdian"}
        << QStringList{"le_xf_biaoyezhi", "comboBox_xf_biaodigdianshu", "comboBox_xf_biaodingdian"};
}

void TestZhuoduJiaozhun::catalogEnablesTheCalibration()
{
    QFETCH(QString, catalog);
    QFETCH(QStringList, controls);
    QFETCH(QStringList, fields);
    CalPage p;
    // Fields that change colour go from this grey while locked to white once the catalog enables
    // them.
    const QString grey = "background-color: rgb(188, 188, 141);";
    const QString white = "background-color: rgb(255, 255, 255);";
    for (const QString &c : controls)
        QVERIFY2(!p.child<QWidget>(c)->isEnabled(), qPrintable(c));
    for (const QString &c : fields)
        QCOMPARE(p.child<QWidget>(c)->styleSheet(), grey);

    p.choose(catalog, 1);
    for (const QString &c : controls)
        QVERIFY2(p.child<QWidget>(c)->isEnabled(), qPrintable(c));
    for (const QString &c : fields)
        QCOMPARE(p.child<QWidget>(c)->styleSheet(), white);

    // Going back to index 0 locks the controls again.
    p.choose(catalog, 0);
    for (const QString &c : controls)
        QVERIFY2(!p.child<QWidget>(c)->isEnabled(), qPrintable(c));
}

void TestZhuoduJiaozhun::pointNamesFollowTheCount()
{
    CalPage p;
    p.open(2);
    // The count combo's index is the count minus one: index 4 gives five point names and index 1
    // gives two, rebuilt on each change.
    p.choose("comboBox_xf_biaodigdianshu", 4);
    QCOMPARE(p.items("comboBox_xf_biaodingdian"),
             (QStringList{"First point", "Second point", "Third point", "Fourth point", "Fifth point"}));
    p.choose("comboBox_xf_biaodigdianshu", 1);
    QCOMPARE(p.items("comboBox_xf_biaodingdian"), (QStringList{"First point", "Second point"}));
}

void TestZhuoduJiaozhun::enterCalibrationWritesTheChannel_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("turbidity") << 1 << "bt_zd_jinrujiaozhun" << kChannelTurbidity;
    QTest::newRow("suspended solids") << 2 << "bt_xf_jinrujiaozhun" << kChannelSs;
}

void TestZhuoduJiaozhun::enterCalibrationWritesTheChannel()
{
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QByteArray, wire);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(mode);

    // The as-found read goes out first, and the channel write follows once that read is answered.
    p.click(button);
    answerAsFound(f);
    // Apart from the removed as-found read, the channel write is the only frame sent.
    QCOMPARE(f.line->writes, QList<QByteArray>{wire});
    // The status says initializing until the channel write's echo comes back.
    QCOMPARE(p.text("lb_tishi"), QString("User calibration is initializing..."));
    f.answer(wire);
    QCOMPARE(p.text("lb_tishi"), QString("User calibration is initialized successfully"));
}

void TestZhuoduJiaozhun::electronicZeroPollsThenExits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("resultText");
    QTest::newRow("turbidity, success") << 1 << 1 << "Successfully calibrated";
    QTest::newRow("suspended solids, failed") << 2 << 2 << "Calibration failed";
}

void TestZhuoduJiaozhun::electronicZeroPollsThenExits()
{
    QFETCH(int, mode);
    QFETCH(int, result);
    QFETCH(QString, resultText);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(mode);
    const QString label = mode == 1 ? "lb_zd_shifouchenggong" : "lb_xf_shifouchenggong";

    // Starting electronic zero writes the start task; the result label shows progress while
    // lb_tishi is cleared.
    p.click(mode == 1 ? "bt_zd_dianzi" : "bt_xf_dianzi");
    answerAsFound(f);
    QCOMPARE(f.line->writes, QList<QByteArray>{kZeroStart});
    QCOMPARE(p.text(label), QString("Calibrating..."));
    QCOMPARE(p.text("lb_tishi"), QString());

    // Task started: 3 s later its status is read, and read again 3 s after
    // each 0 (the poll's own 2 s repeat does not come in between).
    f.line->feed(kZeroStart);
    f.clock.advance(3000);
    QCOMPARE(f.line->writes, (QList<QByteArray>{kZeroStart, kZeroPoll}));
    // writeTimes holds virtual milliseconds, so the gaps compare exactly.
    QCOMPARE(f.line->writeTimes[1] - f.line->writeTimes[0], qint64(3000));
    f.line->feed(code(0));
    f.clock.advance(3000);
    QCOMPARE(f.line->writes.size(), 3);
    QCOMPARE(f.lastWrite(), kZeroPoll);
    QCOMPARE(f.line->writeTimes[2] - f.line->writeTimes[1], qint64(3000));
    QCOMPARE(p.text(label), QString("Calibrating..."));

    // Done: the code is shown 1 s later and the task ended at once.
    f.answer(code(result));
    QCOMPARE(p.text(label), QString("Calibrating..."));
    f.clock.advance(1000);
    QCOMPARE(p.text(label), resultText);
    QCOMPARE(p.text("lb_tishi"), QString("Exiting calibration..."));
    QCOMPARE(f.lastWrite(), kExitTask);
    // The exit task goes out with the shown result, 1000 ms after the answer that ended the poll.
    QCOMPARE(f.line->writeTimes.last() - f.line->writeTimes[2], qint64(1000));
    // The poll's repeat under 50 has stopped once the task is over.
    QVERIFY(!f.hub->isRepeating(&p.page, 50));
    f.answer(kExitTask);
    QCOMPARE(p.text("lb_tishi"), QString("Calibration task ended"));

    // The result belongs to this calibration: another one chosen, or the
    // page opened again (for this probe or another), shows none.
    p.page.show();
    // Setting the catalog back to 0 clears both the result label and the status.
    p.page.findChild<QComboBox *>(mode == 1 ? "comboBox_zd_mulu" : "comboBox_xf_mulu")->setCurrentIndex(0);
    QCOMPARE(p.text(label), QString());
    QCOMPARE(p.text("lb_tishi"), QString());
    p.page.findChild<QLabel *>(label)->setText(resultText);
    // With address 0a the probe label prints it in decimal as 10, and reopening clears the result
    // set by hand above.
    g_slaveAddress = "0a";
    p.open(mode);
    QCOMPARE(p.text(label), QString());
    QCOMPARE(p.text("lb_tanzhen"), QString("Probe at address 10"));
}

void TestZhuoduJiaozhun::standardSolutionCalibration_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("resultText");
    QTest::newRow("success") << 1 << "Successfully calibrated";
    QTest::newRow("not calibrated") << 0 << "Not calibrated this time";
}

void TestZhuoduJiaozhun::standardSolutionCalibration()
{
    QFETCH(int, result);
    QFETCH(QString, resultText);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(1);
    // Both fields hold text so that the read can be seen to clear them.
    p.type("le_zd_biaoyezhi", "123");
    p.child<QLineEdit>("le_zd_shicezhi")->setText("old");

    // "Standard solution read" clears the fields and keeps reading.
    p.click("bt_zd_biaozhunyeduqu");
    // A read-only step sends no as-found read first: the measured read is the first write.
    QCOMPARE(f.line->writes, QList<QByteArray>{kMeasuredRead});
    QCOMPARE(p.text("le_zd_biaoyezhi"), QString());
    QCOMPARE(p.text("le_zd_shicezhi"), QString());
    // The reading repeats under 53 until a confirm or leaving the page stops it.
    QVERIFY(f.hub->isRepeating(&p.page, 53));
    // Each reading shows 200 ms after its answer.
    f.answer(HubFixture::frame("01 03 06 00 00 30 39 01 16"));
    QCOMPARE(p.text("le_zd_shicezhi"), QString());
    f.clock.advance(200);
    QCOMPARE(p.text("le_zd_shicezhi"), QString("1234.5"));
    QCOMPARE(p.text("label_7"), QString("NTU"));
    QCOMPARE(p.text("label_8"), QString("NTU"));
    // An unknown unit code leaves the unit labels alone.
    f.clock.advance(1800);
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.lastWrite(), kMeasuredRead);
    QCOMPARE(f.line->writeTimes[1] - f.line->writeTimes[0], qint64(2000));
    // Unit byte 0x99 is unknown, so the label keeps NTU while the value, 0x1F40 = 8000 with 1
    // decimal, shows 800.0.
    f.line->feed(HubFixture::frame("01 03 06 00 00 1F 40 01 99"));
    f.clock.advance(200);
    QCOMPARE(p.text("le_zd_shicezhi"), QString("800.0"));
    QCOMPARE(p.text("label_7"), QString("NTU"));

    // Confirm: the reading stops, 4 s pass, then the value goes out. Meanwhile
    // the page starts no other calibration.
    p.type("le_zd_biaoyezhi", "800.0");
    const qint64 clicked = f.clock.nowMs();
    const int before = f.line->writes.size();
    p.click("bt_zd_biaozhunyequeding");
    // Confirm stops the repeating read at once but writes nothing during its 4 s wait.
    QVERIFY(!f.hub->isRepeating(&p.page, 53));
    QCOMPARE(p.text("lb_zd_shifouchenggong"), QString("Calibrating..."));
    QCOMPARE(f.line->writes.size(), before);
    // All three turbidity buttons stay disabled until the result arrives, so no second calibration
    // can start meanwhile.
    for (const char *other : {"bt_zd_dianzi", "bt_zd_biaozhunyeduqu", "bt_zd_biaozhunyequeding"})
        QVERIFY2(!p.child<QWidget>(other)->isEnabled(), other);
    f.clock.advance(4000);
    // After the 4 s the as-found read goes first, so the value write is one fixture gap later.
    answerAsFound(f); // the value follows once the line is free again
    // 800.0 × 10 = 8000, which is 1F 40 in the written data.
    const QByteArray write = QByteArray::fromHex("0106003b1f40f1c7");
    QCOMPARE(f.line->writes.size(), before + 1);
    QCOMPARE(f.lastWrite(), write);
    QCOMPARE(f.line->writeTimes.last() - clicked, qint64(4000 + f.gapMs()));
    QCOMPARE(p.text("lb_zd_shifouchenggong"), QString("Calibrating..."));

    // Task 2 3 s after the echo; its result 3 + 3 s after that answer.
    f.line->feed(write);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kStandardTask);
    // The task write leaves 3 s after the value's echo: 4000 + 3000 ms after the click, plus the
    // gap.
    QCOMPARE(f.line->writeTimes.last() - clicked, qint64(7000 + f.gapMs()));
    f.line->feed(kStandardTask);
    // The result read is due 6 s after the task's echo.
    f.clock.advance(6000);
    QCOMPARE(f.lastWrite(), kStandardResult);
    const int n = f.line->writeTimes.size();
    QCOMPARE(f.line->writeTimes[n - 1] - f.line->writeTimes[n - 2], qint64(6000));
    QCOMPARE(p.text("lb_zd_shifouchenggong"), QString("Calibrating..."));
    // The result shows 200 ms after its answer, and the buttons are back.
    f.line->feed(code(result));
    f.clock.advance(200);
    QCOMPARE(p.text("lb_zd_shifouchenggong"), resultText);
    for (const char *other : {"bt_zd_dianzi", "bt_zd_biaozhunyeduqu", "bt_zd_biaozhunyequeding"})
        QVERIFY2(p.child<QWidget>(other)->isEnabled(), other);
    QCOMPARE(p.text("lb_tishi"), QString("Exiting calibration..."));
    QCOMPARE(f.lastWrite(), kExitTask);
    f.answer(kExitTask);
    QCOMPARE(p.text("lb_tishi"), QString("Calibration task ended"));
    // Neither a success nor a not-calibrated code raises a message box.
    QVERIFY(Messages::recorded().isEmpty());
}

void TestZhuoduJiaozhun::ssPointCalibration_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("countWrite");
    QTest::addColumn<QByteArray>("valueWrite");
    // Count index 2 writes 00 03, and the value 5 becomes 5000, 13 88, at the third point's
    // register.
    QTest::newRow("third of three, 5") << 2 << 2 << "5" << QByteArray::fromHex("0106003d00035807")
                                       << QByteArray::fromHex("0106004313887548");
    // Count index 4 writes 00 05, and 50.000 becomes 50000, C3 50, at the fifth point's register.
    QTest::newRow("fifth of five, 50.000") << 4 << 4 << "50.000" << QByteArray::fromHex("0106003d0005d805")
                                           << QByteArray::fromHex("01060047c3506913");
}

void TestZhuoduJiaozhun::ssPointCalibration()
{
    QFETCH(int, points);
    QFETCH(int, point);
    QFETCH(QString, value);
    QFETCH(QByteArray, countWrite);
    QFETCH(QByteArray, valueWrite);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(2);
    p.choose("comboBox_xf_biaodigdianshu", points);
    p.choose("comboBox_xf_biaodingdian", point);

    // The point count, task 3 3 s after its echo, the reading 3 s after that.
    p.click("bt_xf_duqu");
    answerAsFound(f);
    QCOMPARE(f.line->writes, QList<QByteArray>{countWrite});
    f.line->feed(countWrite);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kSsTask);
    QCOMPARE(f.line->writeTimes[1] - f.line->writeTimes[0], qint64(3000));
    f.line->feed(kSsTask);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kMeasuredRead);
    QCOMPARE(f.line->writeTimes[2] - f.line->writeTimes[1], qint64(3000));
    QVERIFY(f.hub->isRepeating(&p.page, 59));
    // 0x1388 is 5000; with 3 decimals and g/L it reads 5.000, and both unit labels say g/L.
    f.answer(HubFixture::frame("01 03 06 00 00 13 88 03 28"));
    QCOMPARE(p.text("le_xf_shicezhi"), QString("5.000"));
    QCOMPARE(p.text("label_11"), QString("g/L"));
    QCOMPARE(p.text("label_13"), QString("g/L"));

    p.type("le_xf_biaoyezhi", value);
    const qint64 clicked = f.clock.nowMs();
    p.click("bt_xf_queding");
    QVERIFY(!f.hub->isRepeating(&p.page, 59));
    QCOMPARE(p.text("lb_xf_shifouchenggong"), QString("Calibrating..."));
    // The as-found read was already done on this page, so the value leaves exactly 4000 ms after
    // the click.
    f.clock.advance(4000);
    QCOMPARE(f.lastWrite(), valueWrite);
    QCOMPARE(f.line->writeTimes.last() - clicked, qint64(4000));
    QCOMPARE(p.text("lb_xf_shifouchenggong"), QString("Calibrating..."));
    // The result is read 3 + 3 s after the echo.
    f.line->feed(valueWrite);
    // No task write sits between the value and its result here: the result read comes 6 s after
    // the echo, 10 s after the click.
    f.clock.advance(6000);
    QCOMPARE(f.lastWrite(), kSsResult);
    QCOMPARE(f.line->writeTimes.last() - clicked, qint64(10000));
    f.answer(code(1));
    QCOMPARE(p.text("lb_xf_shifouchenggong"), QString("Successfully calibrated"));
    // The exit task follows the shown result.
    QCOMPARE(f.lastWrite(), kExitTask);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestZhuoduJiaozhun::readingShownInThePanelsUnit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("data"); // the three registers from 0x000E
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");   // beside the reading
    QTest::addColumn<QString>("status");
    // 0xB9 is 185, so 3 decimals give 0.185 g/L.
    QTest::newRow("g/L") << 2 << "00 00 00 B9 03 28" << "0.185" << "g/L" << "";
    // Read before "Enter into calibration" set g/L: the same amount in g/L.
    QTest::newRow("mg/L as g/L") << 2 << "00 00 07 3C 01 06" << "0.1852" << "g/L" << "";
    QTest::newRow("NTU") << 1 << "00 00 1F 40 01 16" << "800.0" << "NTU" << "";
    // FNU is shown as FNU, and the status line explains the panel's unit; NTU needs no such word.
    QTest::newRow("FNU stays FNU") << 1 << "00 00 1F 40 01 17" << "800.0" << "FNU"
                                   << "The probe reports in FNU; this calibration is in NTU";
}

// Whatever unit the probe reports in, the standard is typed in the panel's
// one unit; the reading is shown in it, or beside its own unit with a word.
void TestZhuoduJiaozhun::readingShownInThePanelsUnit()
{
    QFETCH(int, mode);
    QFETCH(QString, data);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QString, status);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(mode);
    const bool turbidity = mode == 1;
    const QString panelUnit = turbidity ? "NTU" : "g/L";
    // label_7 and label_11 sit beside the reading, label_8 and label_13 beside the standard, and
    // both start in the panel's unit.
    const QString readingUnit = turbidity ? "label_7" : "label_11";
    const QString standardUnit = turbidity ? "label_8" : "label_13";
    QCOMPARE(p.text(readingUnit), panelUnit);
    QCOMPARE(p.text(standardUnit), panelUnit);

    if (turbidity) {
        p.click("bt_zd_biaozhunyeduqu");
    } else {
        // The suspended-solids reading only starts once the count write and task 3 have been
        // echoed, each followed by 3 s.
        p.click("bt_xf_duqu");
        answerAsFound(f);
        f.line->feed(f.lastWrite());
        f.clock.advance(3000);
        f.line->feed(kSsTask);
        f.clock.advance(3000);
    }
    QCOMPARE(f.lastWrite(), kMeasuredRead);
    f.line->feed(HubFixture::frame("01 03 06 " + data));
    f.clock.advance(200);
    QCOMPARE(p.text(turbidity ? "le_zd_shicezhi" : "le_xf_shicezhi"), value);
    QCOMPARE(p.text(readingUnit), unit);
    // The standard's unit label stays the same whatever unit the reading arrives in.
    QCOMPARE(p.text(standardUnit), panelUnit);
    QCOMPARE(p.text("lb_tishi"), status);

    // Opened again, the panel starts from its own unit.
    p.page.hide();
    p.open(mode);
    QCOMPARE(p.text(readingUnit), panelUnit);
}

void TestZhuoduJiaozhun::refusedValueSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QString>("text");
    const QString zdRange = "Please fill in the data from 700.0 to 900.0";
    const QString zdFormat = "Please fill in the value from 700.0 to 900.0 with at most 1 decimal!";
    const QString xfRange = "Please fill in the data from 0.000 to 50.000!";
    const QString xfFormat = "Please fill in the value from 0.000 to 50.000 with at most 3 decimals!";
    QTest::newRow("699.9 set to 700.0") << 1 << "699.9" << "700.0" << zdRange;
    QTest::newRow("650 set to 700.0") << 1 << "650" << "700.0" << zdRange;
    QTest::newRow("950 set to 900.0") << 1 << "950" << "900.0" << zdRange;
    QTest::newRow("800.55 kept as typed") << 1 << "800.55" << "800.55" << zdFormat;
    QTest::newRow("turbidity, empty") << 1 << "" << "" << zdFormat;
    QTest::newRow("-1 set to 0.000") << 2 << "-1" << "0.000" << xfRange;
    QTest::newRow("50.5 set to 50.000") << 2 << "50.5" << "50.000" << xfRange;
    QTest::newRow("12.3456 kept as typed") << 2 << "12.3456" << "12.3456" << xfFormat;
    QTest::newRow("suspended solids, not a number") << 2 << "x" << "x" << xfFormat;
}

void TestZhuoduJiaozhun::refusedValueSendsNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, fieldAfter);
    QFETCH(QString, text);
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    QLabel *status = p.page.findChild<QLabel *>("lb_tishi");
    // The other panel's last outcome does not greet this one.
    status->setText("Calibration task ended");
    p.open(mode);
    QCOMPARE(status->text(), QString());
    const QString field = mode == 1 ? "le_zd_biaoyezhi" : "le_xf_biaoyezhi";
    const QString result = mode == 1 ? "lb_zd_shifouchenggong" : "lb_xf_shifouchenggong";
    // The payload slot for this write must stay empty whenever the value is refused.
    const Op slot = mode == 1 ? Op::WriteStandardLiquid : Op::WriteSsValue;
    // The reading's repeat code and period per panel: 53 every 2000 ms for turbidity, 59 every
    // 3000 ms for suspended solids.
    const int reading = mode == 1 ? 53 : 59;
    const int period = mode == 1 ? 2000 : 3000;
    // One fixed answer used for every reading: 0x1388 = 5000 with 3 decimals, unit mg/L.
    const QByteArray measured = HubFixture::frame("01 03 06 00 00 13 88 03 06");

    // The measured value is being read, as before any confirm.
    if (mode == 1) {
        p.click("bt_zd_biaozhunyeduqu");
    } else {
        p.click("bt_xf_duqu");
        answerAsFound(f);
        f.line->feed(f.lastWrite());
        f.clock.advance(3000);
        f.line->feed(kSsTask);
        f.clock.advance(3000);
    }
    QCOMPARE(f.lastWrite(), kMeasuredRead);
    f.answer(measured);
    const int sent = f.line->writes.size();

    // Refused at once, before any wait: the box, the field, nothing written.
    p.type(field, typed);
    status->setText("Calibration task ended");
    // The value is checked at the click, before the 4 s wait, so the refusal comes at once.
    p.click(mode == 1 ? "bt_zd_biaozhunyequeding" : "bt_xf_queding");
    QCOMPARE(status->text(), QString()); // the refusal replaces the last success
    QCOMPARE(f.line->writes.size(), sent);
    QVERIFY(payloadSlot(slot).isEmpty());
    // A range refusal puts the nearest bound into the field; a format refusal leaves the typed
    // text.
    QCOMPARE(p.text(field), fieldAfter);
    QCOMPARE(p.text(result), QString());
    // Exactly one warning box appears, carrying the panel's range or format message.
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Warning);
    QCOMPARE(Messages::recorded().first().title, QString("Standard solution value is out of range"));
    QCOMPARE(Messages::recorded().first().text, text);

    // The reading goes on repeating, well past the confirm's 4 s, and only it.
    QVERIFY(f.hub->isRepeating(&p.page, reading));
    // Three periods cover 6 s or 9 s, past the 4 s a confirm would wait, and each sends only the
    // measured read.
    for (int i = 1; i <= 3; ++i) {
        f.clock.advance(period);
        QCOMPARE(f.line->writes.size(), sent + i);
        QCOMPARE(f.lastWrite(), kMeasuredRead);
        f.answer(measured);
    }
    QVERIFY(payloadSlot(slot).isEmpty());
    QCOMPARE(p.text(result), QString());
}

void TestZhuoduJiaozhun::leavingStopsTheReadings_data()
{
    QTest::addColumn<bool>("previousPage"); // else another page takes the dock
    QTest::newRow("Previous Page") << true;
    QTest::newRow("page hidden") << false;
}

void TestZhuoduJiaozhun::leavingStopsTheReadings()
{
    QFETCH(bool, previousPage);
    HubFixture f;
    g_baudRate = "1200"; // a silence starts no baud-rate search
    CalPage p;
    p.connectTo(f.hub.get());
    // Spies on the signal that takes the main window back a page.
    QSignalSpy back(&p.page, &zhuodu_jiaozhun::tozhudakaishezhijiaozhun);
    p.page.show();
    p.open(1);
    p.click("bt_zd_biaozhunyeduqu");
    f.answer(HubFixture::frame("01 03 06 00 00 30 39 01 16"));
    QVERIFY(f.hub->isRepeating(&p.page, 53));

    // bt_queding both emits the back signal and leaves the page; hiding alone emits nothing.
    if (previousPage)
        p.click("bt_queding");
    else
        p.page.hide();
    QCOMPARE(back.count(), previousPage ? 1 : 0);
    // None of the three repeat codes stays active after leaving.
    for (int code : {50, 53, 59})
        QVERIFY(!f.hub->isRepeating(&p.page, code));
    const int sent = f.line->writes.size();
    // 30 s of virtual time pass with no further write.
    f.clock.advance(30000);
    QCOMPARE(f.line->writes.size(), sent);
}

void TestZhuoduJiaozhun::leavingDuringTheWaitWritesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::newRow("standard solution") << 1 << "800";
    QTest::newRow("suspended-solids point") << 2 << "10";
}

// The main window hides the page it leaves: the value confirmed just before
// never reaches the probe, and nothing says "Calibrating..." on the way back.
void TestZhuoduJiaozhun::leavingDuringTheWaitWritesNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, value);
    // The store is shared by the whole run, so rows are compared as a count before and after.
    const int before = readCalibrations().size();
    HubFixture f;
    CalPage p;
    p.connectTo(f.hub.get());
    p.page.show();
    p.open(mode);
    const QString result = mode == 1 ? "lb_zd_shifouchenggong" : "lb_xf_shifouchenggong";
    const QString confirm = mode == 1 ? "bt_zd_biaozhunyequeding" : "bt_xf_queding";

    p.type(mode == 1 ? "le_zd_biaoyezhi" : "le_xf_biaoyezhi", value);
    p.click(confirm);
    QCOMPARE(p.text(result), QString("Calibrating..."));
    // One millisecond short of the 4 s wait: not even the as-found read has gone out.
    f.clock.advance(3999);
    QVERIFY(f.line->writes.isEmpty());
    p.page.hide();
    f.clock.advance(30000);
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(mode == 1 ? Op::WriteStandardLiquid : Op::WriteSsValue).isEmpty());
    // No calibration row is added for a value that was never sent.
    QCOMPARE(readCalibrations().size(), before);

    p.page.show();
    // Shown again, the page has dropped the pending "Calibrating..." and re-enabled confirm.
    QCOMPARE(p.text(result), QString());
    QVERIFY(p.child<QWidget>(confirm)->isEnabled());
}

void TestZhuoduJiaozhun::stepWithoutResultSaysWhy_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    // Answers to the chain's steps before the failing one, then the failing
    // step's reply (empty: silence).
    QTest::addColumn<QList<QByteArray>>("answers");
    // The wait before each frame leaves: after the click, then after each answer.
    QTest::addColumn<QList<int>>("waits");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The calibration record's new row (sensor, point, entered, register
    // written, result), empty when the step was no calibration.
    QTest::addColumn<QStringList>("recorded");
    // The two failure texts: silence after the wait, and a Modbus exception answer naming its
    // code.
    const QString silent = "No answer from the probe";
    const QString refused = "The probe refused the request (exception 02: illegal data address)";
    const QByteArray readRefused = HubFixture::frame("01 83 02");
    // Start at once, poll 3 s after its echo, poll again 3 s after the 0, then silence; the row
    // records no entered or written value.
    QTest::newRow("zero status unanswered")
        << 1 << "bt_zd_dianzi" << QList<QByteArray>{kZeroStart, code(0)} << QList<int>{0, 3000, 3000} << QByteArray()
        << "lb_zd_shifouchenggong" << silent << QStringList{"turbidity", "electronic zero", "", "", silent};
    // An exception reply, 01 86 02, to the start write itself.
    QTest::newRow("zero start refused") << 2 << "bt_xf_dianzi" << QList<QByteArray>() << QList<int>{0}
                                        << HubFixture::frame("01 86 02") << "lb_xf_shifouchenggong" << refused
                                        << QStringList{"suspended solids", "electronic zero", "", "", refused};
    // A reading step is no calibration, so nothing is recorded.
    QTest::newRow("standard reading unanswered")
        << 1 << "bt_zd_biaozhunyeduqu" << QList<QByteArray>() << QList<int>{0} << QByteArray()
        << "lb_zd_shifouchenggong" << silent << QStringList();
    // Value write after 4 s, task 3 s after its echo, result read 6 s after that; the read gets
    // exception 02 (01 83 02), and the row keeps 800 as entered and 8000 as written.
    QTest::newRow("standard result refused")
        << 1 << "bt_zd_biaozhunyequeding" << QList<QByteArray>{QByteArray::fromHex("0106003b1f40f1c7"), kStandardTask}
        << QList<int>{4000, 3000, 6000} << readRefused << "lb_zd_shifouchenggong" << refused
        << QStringList{"turbidity", "standard solution", "800", "8000", refused};
    QTest::newRow("suspended-solids reading unanswered")
        << 2 << "bt_xf_duqu" << QList<QByteArray>{QByteArray::fromHex("0106003d0001d9c6"), kSsTask}
        << QList<int>{0, 3000, 3000} << QByteArray() << "lb_xf_shifouchenggong" << silent << QStringList();
    // 10 is written as 10000; with no task step the result read comes 6 s after the value's echo,
    // and index 0 is recorded as point 1.
    QTest::newRow("suspended-solids result unanswered")
        << 2 << "bt_xf_queding" << QList<QByteArray>{QByteArray::fromHex("0106003f2710a3fa")} << QList<int>{4000, 6000}
        << QByteArray() << "lb_xf_shifouchenggong" << silent
        << QStringList{"suspended solids", "point 1", "10", "10000", silent};
    // A channel failure is reported on lb_tishi, the line that reports initialization.
    QTest::newRow("channel unanswered") << 2 << "bt_xf_jinrujiaozhun" << QList<QByteArray>() << QList<int>{0}
                                        << QByteArray() << "lb_tishi" << silent << QStringList();
}

void TestZhuoduJiaozhun::stepWithoutResultSaysWhy()
{
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QList<int>, waits);
    QFETCH(QByteArray, reply);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QStringList, recorded);
    // One wait per frame the chain sends: one for each answered frame plus one for the failing
    // one.
    QCOMPARE(waits.size(), answers.size() + 1);
    const int before = readCalibrations().size();
    HubFixture f;
    g_baudRate = "1200";
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(mode);
    p.type(mode == 1 ? "le_zd_biaoyezhi" : "le_xf_biaoyezhi", mode == 1 ? "800" : "10");

    p.click(button);
    for (int i = 0; i < waits.size(); ++i) {
        f.clock.advance(waits[i]);
        // Only steps that write see the as-found read, and it shows up after the first wait.
        if (i == 0 && f.lastWrite() == kReadAsFound) // before the page's first write
            answerAsFound(f);
        // After each wait exactly one more frame of the chain is on the line.
        QCOMPARE(f.line->writes.size(), i + 1); // the chain's next frame, and only it
        if (i < answers.size())
            f.answer(answers[i]);
    }
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(reply);
    QCOMPARE(p.text(label), text);
    // The step's repeating reading ends with it.
    for (int code : {50, 53, 59})
        QVERIFY(!f.hub->isRepeating(&p.page, code));

    // Another page's failure is not this page's business.
    p.page.xianshishibai(7, LinkFailure::NoAnswer);
    p.page.xianshishibai(26, 3);
    QCOMPARE(p.text(label), text);

    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + (recorded.isEmpty() ? 0 : 1));
    if (!recorded.isEmpty()) {
        // readCalibrations lists the new row first.
        const CalibrationRecord &r = records.first();
        QCOMPARE(QStringList({r.sensor, r.point, r.entered, r.written, r.result}), recorded);
    }
}

void TestZhuoduJiaozhun::commandsNeedPortAndAddress_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("portOpen");
    const QList<QPair<int, const char *>> buttons{
        {1, "bt_zd_dianzi"},         {1, "bt_zd_jinrujiaozhun"},     {1, "bt_zd_biaozhunyeduqu"},
        {1, "bt_zd_biaozhunyequeding"}, {2, "bt_xf_dianzi"},        {2, "bt_xf_jinrujiaozhun"},
        {2, "bt_xf_duqu"},           {2, "bt_xf_queding"}};
    for (const auto &b : buttons) {
        // Every command button is tried twice: with the port closed, and with the port open but no
        // probe address.
        QTest::addRow("%s, port closed", b.second) << b.first << QString(b.second) << false;
        QTest::addRow("%s, no address", b.second) << b.first << QString(b.second) << true;
    }
}

void TestZhuoduJiaozhun::commandsNeedPortAndAddress()
{
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(bool, portOpen);
    // With the port closed the fixture may have no line, hence the null check below.
    HubFixture f(portOpen);
    if (portOpen)
        g_slaveAddress.clear(); // open, but the probe's address never read
    CalPage p;
    p.connectTo(f.hub.get());
    p.open(mode);
    p.type(mode == 1 ? "le_zd_biaoyezhi" : "le_xf_biaoyezhi", mode == 1 ? "800" : "10");
    const qint64 before = f.clock.nowMs();

    p.click(button);
    QVERIFY(!f.line || f.line->writes.isEmpty());
    // The virtual clock has not moved: the refusal comes before any wait.
    QCOMPARE(f.clock.nowMs(), before); // refused before the wait
    if (portOpen) {
        QVERIFY(Messages::recorded().isEmpty());
        // An open port without an address only asks for a read in the status line, while a closed
        // port raises a warning box.
        QCOMPARE(p.text("lb_tishi"), QString("Please click the read button first"));
    } else {
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
        QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    }
}

void TestZhuoduJiaozhun::scaledWithItsPanels_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("confirm"); // bt_xf_queding, on its panel
    // At 1920 × 1080 the design sizes hold; a smaller desktop shrinks the page, both panels and
    // the button together.
    QTest::newRow("1920 x 1080 keeps the design") << QSize(1920, 1080) << QSize(1332, 640)
                                                 << QRect(170, 85, 991, 465) << QRect(710, 300, 271, 41);
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(134, 67, 784, 368)
                                << QRect(561, 237, 214, 32);
}

void TestZhuoduJiaozhun::scaledWithItsPanels()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, page);
    QFETCH(QRect, panel);
    QFETCH(QRect, confirm);
    setDesktopSizeOverride(desktop);
    CalPage p;
    // Minimum and maximum are equal, so the page has a fixed size.
    QCOMPARE(p.page.maximumSize(), page);
    QCOMPARE(p.page.minimumSize(), page);
    // Both panels share one geometry, and visibility decides which of them shows.
    QCOMPARE(p.child<QWidget>("frame_zd")->geometry(), panel);
    QCOMPARE(p.child<QWidget>("frame_xf")->geometry(), panel);
    QCOMPARE(p.child<QWidget>("bt_xf_queding")->geometry(), confirm);
    // Nothing on a panel reaches past it, nor past the page.
    for (const char *name : {"frame_zd", "frame_xf"})
        for (QWidget *w : p.child<QWidget>(name)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(QRect(QPoint(), panel.size()).contains(w->geometry()), qPrintable(w->objectName()));
    for (QWidget *w : p.page.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(), page).contains(w->geometry()), qPrintable(w->objectName()));
}

QTEST_MAIN(TestZhuoduJiaozhun)
#include "tst_zhuodu_jiaozhun.moc"
