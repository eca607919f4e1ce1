// The live display wired to a hub on a fake port, as the main window wires
// it: the mode read opens the page, then the 24-register read every 2 s.
#include "calibrationrecord.h"
#include "calibrationsettings.h"
#include "due.h"
#include "hubfixture.h"
#include "liverecorder.h"
#include "livetrend.h"
#include "settingsstore.h"
#include "shishixianshi.h"
#include "wiring.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <qwt_plot.h>
#include "settingsfixture.h"

#include <QtTest>

namespace {

const QByteArray kModeRead = QByteArray::fromHex("010300480001041C");
const QByteArray kLiveRead = QByteArray::fromHex("010300020018E400");

// The probe's answer to the live read; registers not given are 0.
QByteArray liveAnswer(const QMap<int, quint16> &regs)
{
    QStringList items{"01", "03", "30"};
    for (int n = 0; n < 24; ++n) {
        const quint16 v = regs.value(n, 0);
        items << QString("%1 %2").arg(v >> 8, 2, 16, QChar('0')).arg(v & 0xFF, 2, 16, QChar('0'));
    }
    return HubFixture::frame(items.join(' '));
}

const QMap<int, quint16> kReading{
    {0, 0x04D2}, {1, 0x0202},  // conductivity 12.34 mS/cm
    {4, 0x0315}, {5, 0x0110},  // TDS 78.9 ppm
    {6, 0x00FA},               // 25.0 degrees
    {7, 0x02BC}, {8, 0x0200},  // pH 7.00
    {10, 0xFF38},              // ORP -200
    {12, 0x0001}, {13, 0x86A0}, {14, 0x0217}, // 1000.00 FNU
    {16, 0x0361}, {17, 0x0200}, // DO 8.65
    {18, 0x03E8},              // saturation 100.0
    {20, 0x00D2},              // partial pressure 21.0
    {22, 0x04D2},              // pressure 1.234
};

struct LivePage {
    HubFixture &f;
    shishixianshi page;

    explicit LivePage(HubFixture &fixture) : f(fixture)
    {
        // The main window's own rows for this page.
        WiringParts parts;
        parts.hub = f.hub.get();
        parts.live = &page;
        QCOMPARE(connectWiring(parts), 0);
    }
    QString text(const char *name) const { return page.findChild<QLabel *>(name)->text(); }
    // The main window opens the page: it asks the hub for the mode register.
    void open(quint16 mode)
    {
        f.hub->duquceliangcanshu();
        f.answer(HubFixture::frame(
            QString("01 03 02 %1 %2").arg(mode >> 8, 2, 16, QChar('0')).arg(mode & 0xFF, 2, 16, QChar('0'))));
    }
};

} // namespace

class TestShishixianshi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void openingSequenceAndRefresh();
    void modeNamesTheQuantity_data();
    void modeNamesTheQuantity();
    void answerFillsEveryField();
    void settingsAreReadOnEveryAnswer();
    void unknownUnitCodesLeaveTheLabels();
    void timeOutShowsFailureAndNextTickRetries();
    void silentProbeIsReportedWhileRefreshing();
    void lockedStoreKeepsTheLastSettings();
    void refreshStartsWhenTheModeReadFails_data();
    void refreshStartsWhenTheModeReadFails();
    void nextPage();
    void recordingTakesEveryRefresh();
    void recordingDuringABusScan();
    void recordingStops_data();
    void recordingStops();
    void trendShowsWhatWasRead();
    void dueLineOfTheConnectedProbe();

private:
    TempSettingsStore m_store;
};

void TestShishixianshi::initTestCase()
{
    QVERIFY(m_store.open());
}

void TestShishixianshi::init()
{
    QVERIFY(writeSetting("scooter2", "diandaotds", "1"));
    QVERIFY(writeSetting("scooter3", "yalishendubi", "100"));
}

void TestShishixianshi::openingSequenceAndRefresh()
{
    HubFixture f;
    LivePage p(f);
    QVERIFY(!p.page.refreshTimer()->isActive());

    p.f.hub->duquceliangcanshu();
    QCOMPARE(f.lastWrite(), kModeRead);
    f.answer(HubFixture::frame("01 03 02 00 02"));
    QCOMPARE(g_turbidityMode, 2);
    // The live read goes out at once, and the first poll says so.
    QCOMPARE(f.lastWrite(), kLiveRead);
    QCOMPARE(p.text("lb_tishi"), QString("Data reading..."));
    QVERIFY(p.page.refreshTimer()->isActive());
    QCOMPARE(p.page.refreshTimer()->interval(), 2000);

    f.line->feed(liveAnswer(kReading));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    QCOMPARE(p.text("label_9"), QString("Suspended solids"));

    // Every 2000 ms the next read, without "Data reading..." again (the
    // period runs from the mode's answer; the first read waited the line's gap).
    const int sent = f.line->writes.size();
    f.clock.advance(1999 - f.gapMs());
    QCOMPARE(f.line->writes.size(), sent);
    f.clock.advance(1);
    QCOMPARE(f.line->writes.size(), sent + 1);
    QCOMPARE(f.lastWrite(), kLiveRead);
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    f.line->feed(liveAnswer(kReading));
    f.clock.advance(2000);
    QCOMPARE(f.line->writes.size(), sent + 2);

    // Opening the page again: the mode is read again, and the first-poll
    // text stays gone.
    f.answer(liveAnswer(kReading));
    p.open(0x01);
    QCOMPARE(f.lastWrite(), kLiveRead);
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    QCOMPARE(g_turbidityMode, 1);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("label_9"), QString("Turbidity"));
}

void TestShishixianshi::modeNamesTheQuantity_data()
{
    QTest::addColumn<quint16>("reg");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    const int unknown = kUnknownTurbidityMode;
    QTest::newRow("0") << quint16(0) << unknown << "Unknown mode (0x0000)";
    QTest::newRow("1") << quint16(1) << 1 << "Turbidity";
    QTest::newRow("2") << quint16(2) << 2 << "Suspended solids";
    QTest::newRow("3") << quint16(3) << unknown << "Unknown mode (0x0003)";
    QTest::newRow("0x0101") << quint16(0x0101) << unknown << "Unknown mode (0x0101)";
    QTest::newRow("0xFFFF") << quint16(0xFFFF) << unknown << "Unknown mode (0xFFFF)";
}

// The whole mode register names the quantity; a value that is neither mode
// is said with its value, not taken for the mode read before.
void TestShishixianshi::modeNamesTheQuantity()
{
    QFETCH(quint16, reg);
    QFETCH(int, mode);
    QFETCH(QString, name);
    HubFixture f;
    LivePage p(f);
    g_turbidityMode = 2; // as an earlier opening left it
    p.open(reg);
    f.answer(liveAnswer(kReading));
    QCOMPARE(g_turbidityMode, mode);
    QCOMPARE(g_turbidityModeRegister, int(reg));
    QCOMPARE(p.text("label_9"), name);
    // The reading itself is shown whatever the mode, with the unit the probe gives.
    QCOMPARE(p.text("le_zhuodu"), QString("1000.00"));
    QCOMPARE(p.text("lbdanwei_zhuodu"), QString("FNU"));
}

void TestShishixianshi::answerFillsEveryField()
{
    HubFixture f;
    LivePage p(f);
    QVERIFY(writeSetting("scooter3", "yalishendubi", "2"));
    p.open(0x01);
    f.answer(liveAnswer(kReading));

    QCOMPARE(p.text("label_4"), QString("Conductivity"));
    QCOMPARE(p.text("le_diandaolv"), QString("12.34"));
    QCOMPARE(p.text("lbdanwei_diandaolv"), QString("mS/cm"));
    QCOMPARE(p.text("le_shendu"), QString("2.47"));
    QCOMPARE(p.text("le_ph"), QString("7.00"));
    QCOMPARE(p.text("le_orp"), QString("-200"));
    QCOMPARE(p.text("label_9"), QString("Turbidity"));
    QCOMPARE(p.text("le_zhuodu"), QString("1000.00"));
    QCOMPARE(p.text("lbdanwei_zhuodu"), QString("FNU"));
    QCOMPARE(p.text("le_rongjieyang"), QString("8.65"));
    QCOMPARE(p.text("le_baohedu"), QString("100.0"));
    QCOMPARE(p.text("le_yangfenya"), QString("21.0"));
    QCOMPARE(p.text("le_wendu"), QString("25.0"));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
}

void TestShishixianshi::settingsAreReadOnEveryAnswer()
{
    HubFixture f;
    LivePage p(f);
    p.open(0x01);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("le_shendu"), QString("123.40"));

    // Saved elsewhere between two answers: the next answer shows TDS and the new ratio.
    QVERIFY(writeSetting("scooter2", "diandaotds", "2"));
    QVERIFY(writeSetting("scooter3", "yalishendubi", "250"));
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("label_4"), QString("TDS"));
    QCOMPARE(p.text("le_diandaolv"), QString("78.9"));
    QCOMPARE(p.text("lbdanwei_diandaolv"), QString("ppm"));
    QCOMPARE(p.text("le_shendu"), QString("308.50"));

    // Anything but 1 means TDS; a ratio that is not a whole number counts as 0.
    QVERIFY(writeSetting("scooter2", "diandaotds", "0"));
    QVERIFY(writeSetting("scooter3", "yalishendubi", "abc"));
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("label_4"), QString("TDS"));
    QCOMPARE(p.text("le_shendu"), QString("0.00"));
}

void TestShishixianshi::unknownUnitCodesLeaveTheLabels()
{
    HubFixture f;
    LivePage p(f);
    p.open(0x01);
    QMap<int, quint16> regs = kReading;
    regs[1] = 0x0201; // uS/cm
    f.answer(liveAnswer(regs));
    QCOMPARE(p.text("lbdanwei_diandaolv"), QString::fromUtf8("\xce\xbcS/cm"));
    QCOMPARE(p.text("lbdanwei_zhuodu"), QString("FNU"));

    regs[0] = 0x0929; // 23.45
    regs[1] = 0x0233; // unknown unit
    regs[14] = 0x0299; // unknown unit
    f.clock.advance(2000);
    f.answer(liveAnswer(regs));
    QCOMPARE(p.text("le_diandaolv"), QString("23.45")); // the rest of the update goes on
    QCOMPARE(p.text("lbdanwei_diandaolv"), QString::fromUtf8("\xce\xbcS/cm"));
    QCOMPARE(p.text("lbdanwei_zhuodu"), QString("FNU"));
}

void TestShishixianshi::timeOutShowsFailureAndNextTickRetries()
{
    HubFixture f;
    g_baudRate = "1200"; // no reopen sequence on the time-out
    LivePage p(f);
    p.open(0x01);
    f.line->feed(liveAnswer(kReading));
    f.clock.advance(2000); // the next read, left unanswered
    const int sent = f.line->writes.size();

    // The hub gives up on it 10 s later: the failure shows and the last values
    // stay. The ticks meanwhile did not pile up requests behind it.
    f.clock.advance(10000);
    QCOMPARE(p.text("lb_tishi"), QString("Data read failed"));
    QCOMPARE(p.text("le_diandaolv"), QString("12.34"));
    QVERIFY(p.page.refreshTimer()->isActive());
    QVERIFY(f.line->writes.size() <= sent + 1);
    // Values older than two refreshes are greyed and their age said, beside
    // the probe they came from.
    QCOMPARE(p.text("lb_shijian"), QString("Values read 12 s ago"));
    QCOMPARE(p.text("lb_tanzhen"), QString("Probe at address 1"));
    for (const char *value : {"le_diandaolv", "lbdanwei_diandaolv", "le_wendu", "lbdanwei_wendu"})
        QVERIFY2(p.page.findChild<QWidget *>(value)->styleSheet().endsWith("color: rgb(150, 150, 150);"), value);

    // The next tick tries again and an answer brings success back.
    f.clock.advance(2000);
    QCOMPARE(g_requestCode, 7);
    QCOMPARE(f.lastWrite(), kLiveRead);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    QCOMPARE(p.text("lb_shijian"), QString());
    QVERIFY(!p.page.findChild<QWidget *>("le_wendu")->styleSheet().contains("150, 150, 150"));
}

void TestShishixianshi::silentProbeIsReportedWhileRefreshing()
{
    HubFixture f;
    g_baudRate = "1200"; // no reopen sequence on the time-out
    LivePage p(f);
    p.open(0x01);
    f.answer(liveAnswer(kReading));

    // From now on the probe is silent while the page keeps asking every 2 s.
    // The hub's 10 s time-out counts from the first unanswered read.
    f.clock.advance(2000);
    f.clock.advance(9500);
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    f.clock.advance(1000);
    QCOMPARE(p.text("lb_tishi"), QString("Data read failed"));
}

void TestShishixianshi::lockedStoreKeepsTheLastSettings()
{
    HubFixture f;
    LivePage p(f);
    QVERIFY(writeSetting("scooter2", "diandaotds", "2"));
    QVERIFY(writeSetting("scooter3", "yalishendubi", "2"));
    p.open(0x01);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("le_shendu"), QString("2.47"));

    // Another program holds the store: the values stay right, and it is said once.
    ExclusiveLock lock(QDir::current().absoluteFilePath("shuju.dat"));
    QVERIFY(lock.held());
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("le_shendu"), QString("2.47"));
    QCOMPARE(p.text("label_4"), QString("TDS"));
    QCOMPARE(p.text("le_diandaolv"), QString("78.9"));
    QCOMPARE(p.text("lb_tishi"), settingsReadFailureText());
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
    QCOMPARE(p.text("le_shendu"), QString("2.47"));
}

void TestShishixianshi::refreshStartsWhenTheModeReadFails_data()
{
    QTest::addColumn<QByteArray>("modeReply"); // empty: silence
    QTest::addColumn<QString>("status");
    QTest::newRow("refused") << QByteArray::fromHex("018302" "C0F1")
                             << "The probe refused the request (exception 02: illegal data address)";
    QTest::newRow("silent") << QByteArray() << "Data read failed";
}

void TestShishixianshi::refreshStartsWhenTheModeReadFails()
{
    // The live values do not hang on the mode register: the page refreshes anyway.
    QFETCH(QByteArray, modeReply);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200";
    LivePage p(f);
    f.hub->duquceliangcanshu();
    if (modeReply.isEmpty())
        f.clock.advance(10000 + f.gapMs()); // the time-out, then the line's silence
    else
        f.answer(modeReply);
    QCOMPARE(p.text("lb_tishi"), status);
    QVERIFY(p.page.refreshTimer()->isActive());
    QCOMPARE(f.lastWrite(), kLiveRead);
    f.answer(liveAnswer(kReading));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
}

void TestShishixianshi::nextPage()
{
    HubFixture f;
    LivePage p(f);
    p.open(0x01);
    QSignalSpy next(&p.page, &shishixianshi::tozhudakaimokuaishuxing);
    QPushButton *button = p.page.findChild<QPushButton *>("bt_queding");
    QCOMPARE(button->text(), QString("Next Page"));

    // Port closed: the warning, and the page keeps refreshing.
    g_portOpen = 0;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(next.count(), 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    QVERIFY(p.page.refreshTimer()->isActive());

    // Port open: the refresh stops and the signal goes out once.
    g_portOpen = 1;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(next.count(), 1);
    QVERIFY(!p.page.refreshTimer()->isActive());
    const int sent = f.line->writes.size();
    f.clock.advance(6000);
    QCOMPARE(f.line->writes.size(), sent);
}

// The page says what the connected probe is due for, as the header does:
// in red when overdue, nothing once the port is closed.
void TestShishixianshi::dueLineOfTheConnectedProbe()
{
    HubFixture f;
    g_portOpen = 1;
    QVERIFY(storeProbe(g_portName, 1, {"77C", ""}));
    const QDate today = QDate::currentDate();
    CalibrationRecord r;
    r.address = 1;
    r.probeSerial = "77C";
    r.sensor = "pH";
    r.point = "evaluation";
    r.result = "ok";
    r.nextDue = today.addDays(-3).toString(Qt::ISODate);
    QVERIFY(appendCalibration(r));
    r.sensor = "ORP";
    r.nextDue = today.addDays(5).toString(Qt::ISODate);
    QVERIFY(appendCalibration(r));

    LivePage p(f);
    p.open(0x01);
    QCOMPARE(p.text("lb_due"), "ORP due in 5 days \u00B7 pH overdue since " + dueDateText(today.addDays(-3), today));
    QVERIFY(p.page.findChild<QLabel *>("lb_due")->styleSheet().contains("color: rgb(200, 0, 0)"));

    g_portOpen = 0;
    p.page.xianshichuankouzhuangtai(false);
    QCOMPARE(p.text("lb_due"), QString());
}

QTEST_MAIN(TestShishixianshi)
#include "tst_shishixianshi.moc"

namespace {

QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Every refresh is a row, an unanswered one a "no answer" row; the recording
// goes on while another page is in front, and stopping it out of sight ends
// the refresh.
void TestShishixianshi::recordingTakesEveryRefresh()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("live.csv");
    HubFixture f;
    g_baudRate = "1200"; // no reopen sequence on the time-out
    g_portOpen = 1;
    g_portName = "/dev/ttyUSB0";
    QVERIFY(storeProbe(g_portName, 1, {"21A0457", "Tank 3"}));
    LivePage p(f);
    p.open(0x01);
    p.page.startRecording(path);
    QCOMPARE(p.text("lb_tishi"), "Recording to " + path);
    auto *button = p.page.findChild<QPushButton *>("bt_jilu");
    QCOMPARE(button->text(), QString("Stop recording"));

    f.line->feed(liveAnswer(kReading));
    f.clock.advance(12000); // the next read, unanswered
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QStringList lines = csvLines(path);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0].startsWith("time_utc,probe_address,conductivity_mS_cm,tds_ppm,"));
    // The probe's address, and after status its serial and name as typed.
    QVERIFY2(lines[1].contains(",12.34,78.9,25.0,7.00,-200,1000.00,") && lines[1].endsWith(",ok,21A0457,Tank 3"),
             qPrintable(lines[1]));
    QCOMPARE(lines[1].section(',', 1, 1), QString("1"));
    QVERIFY(lines[2].endsWith(",,,,,,,,,,,no answer,21A0457,Tank 3"));
    QVERIFY(lines[3].endsWith(",ok,21A0457,Tank 3"));
    QCOMPARE(p.page.recorder()->indicatorText(), QString("● REC 00:00:14 · 3 rows"));

    // Another page in front: the reads go on.
    p.page.show();
    QTest::mouseClick(p.page.findChild<QPushButton *>("bt_queding"), Qt::LeftButton);
    p.page.hide();
    QVERIFY(p.page.refreshTimer()->isActive());
    f.clock.advance(2000);
    f.answer(liveAnswer(kReading));
    QCOMPARE(csvLines(path).size(), 5);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QString("Record…"));
    QCOMPARE(p.text("lb_tishi"), "Recording stopped: 4 rows in " + path);
    QVERIFY(!p.page.refreshTimer()->isActive());
    QVERIFY(p.page.recorder()->indicatorText().isEmpty());
}

// While a bus scan holds the line the refreshes ask nothing: each is a row
// that says so, not a time-out, and the reads come back with the line.
void TestShishixianshi::recordingDuringABusScan()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("live.csv");
    HubFixture f;
    g_portOpen = 1;
    LivePage p(f);
    p.open(0x01);
    p.page.startRecording(path);
    f.answer(liveAnswer(kReading));

    QObject scan;
    f.hub->claimLine(&scan);
    QCOMPARE(p.text("lb_tishi"), QString("A bus scan is using the line: readings resume when it ends"));
    const int sent = f.line->writes.size();
    f.clock.advance(6000);
    QCOMPARE(f.line->writes.size(), sent);
    QStringList lines = csvLines(path);
    QCOMPARE(lines.size(), 5);
    for (int i = 2; i < 5; ++i)
        QVERIFY2(lines[i].endsWith(",,,,,,,,,,,bus scan,,"), qPrintable(lines[i]));

    f.hub->releaseLine(&scan);
    f.clock.advance(2000);
    QCOMPARE(f.lastWrite(), kLiveRead);
    f.answer(liveAnswer(kReading));
    lines = csvLines(path);
    QCOMPARE(lines.size(), 6);
    QVERIFY(lines[5].endsWith(",ok,,"));
    QCOMPARE(p.text("lb_tishi"), QString("Data read successfully"));
}

void TestShishixianshi::recordingStops_data()
{
    QTest::addColumn<bool>("portCloses"); // else the file cannot be written
    QTest::addColumn<QString>("status");
    QTest::newRow("port closed") << true << "Recording stopped: the port was closed";
    QTest::newRow("disk full") << false << "Recording stopped: cannot write /dev/full: ";
}

void TestShishixianshi::recordingStops()
{
    QFETCH(bool, portCloses);
    QFETCH(QString, status);
    if (!portCloses && !QFile::exists("/dev/full"))
        QSKIP("no /dev/full here");
    QTemporaryDir dir;
    HubFixture f;
    g_portOpen = 1;
    LivePage p(f);
    p.page.show();
    p.open(0x01);
    p.page.startRecording(portCloses ? dir.filePath("live.csv") : QString("/dev/full"));
    if (portCloses)
        p.page.xianshichuankouzhuangtai(false);
    else
        f.answer(liveAnswer(kReading));
    QVERIFY(!p.page.recorder()->isRecording());
    QVERIFY2(p.text("lb_tishi").startsWith(status), qPrintable(p.text("lb_tishi")));
    QCOMPARE(p.page.findChild<QPushButton *>("bt_jilu")->text(), QString("Record…"));
    // A file that fails says so in a box; the values go on refreshing.
    QCOMPARE(Messages::recorded().size(), portCloses ? 0 : 1);
    QCOMPARE(p.page.refreshTimer()->isActive(), !portCloses);
}

// The trend shows the refreshes read so far, whether or not they were
// recorded, and its vertical scale holds every value shown.
void TestShishixianshi::trendShowsWhatWasRead()
{
    HubFixture f;
    LivePage p(f);
    p.open(0x01);
    QMap<int, quint16> regs = kReading;
    for (int n = 0; n < 5; ++n) {
        regs[7] = quint16(0x02BC + 100 * n); // pH 7.00, 8.00 ... 11.00
        f.line->feed(liveAnswer(regs));
        f.clock.advance(2000);
    }
    QVERIFY(!p.page.trend());
    QTest::mouseClick(p.page.findChild<QPushButton *>("bt_qushi"), Qt::LeftButton);
    LiveTrend *trend = p.page.trend();
    QVERIFY(trend && trend->isVisible());
    QCOMPARE(trend->quantity(), LiveQuantity::Ph);
    QCOMPARE(trend->spanMs(), 10 * 60 * 1000LL);
    QCOMPARE(trend->shownSamples(), 5);
    auto *plot = trend->findChild<QwtPlot *>("qwtPlot");
    const QwtInterval y = plot->axisInterval(QwtPlot::yLeft);
    QVERIFY2(y.minValue() <= 7.0 && y.maxValue() >= 11.0, qPrintable(QString("%1..%2").arg(y.minValue()).arg(y.maxValue())));

    // An open trend follows each refresh.
    f.answer(liveAnswer(regs));
    QCOMPARE(trend->shownSamples(), 6);
    trend->close();
}
