// The turbidity parameter page on a hub with a fake port: which widget shows
// what, what reaches the wire, what the status line says, and that nothing
// is sent when it must not be. The rules themselves are in tst_turbidityrules.
#include "hubfixture.h"
#include "scaling.h"
#include "zhuodu_canshushezhi.h"
#include "wiring.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

namespace {

// Request frames with their CRC, worked out by hand.
const QByteArray kRead = QByteArray::fromHex("0103004900 07d5de");
// Each constant is the exact byte string that is expected on the fake line or fed back as the
// probe's echo, so a change to the page's registers means changing these.
const QByteArray kReadWiper = QByteArray::fromHex("010300 4c0001 45dd");
const QByteArray kReset = QByteArray::fromHex("010600500001481b");
const QByteArray kScrape = QByteArray::fromHex("0106004a000169dc");
// Fed as the probe's echo of the parameter write; brokenChainEndsInItsReason tells an echo from a
// refusal by comparing its reply with this.
const QByteArray kWriteEcho = QByteArray::fromHex("011000490007501d");

// The probe's answer to the read of 0x0049..0x004F around its 14 data bytes.
QByteArray paramsAnswer(const QString &data)
{
    // Tests pass only the 14 data bytes as hex text; the header bytes are put in front here before
    // HubFixture::frame builds the frame.
    return HubFixture::frame("01 03 0E " + data);
}

// Finds the page's widgets by object name, so the helpers follow the names set in the page's form.
struct TurbidityPage {
    zhuodu_canshushezhi page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        // Only the hub and this page are given to connectWiring, and the test needs it to return 0
        // for these parts.
        WiringParts parts;
        parts.hub = hub;
        parts.turbidity = &page;
        QCOMPARE(connectWiring(parts), 0);
    }

    template <class W> W *child(const char *name) const { return page.findChild<W *>(name); }
    QString text(const char *name) const
    {
        // Tries a line edit, then a label, then a push button, so one helper reads the text of any
        // of the three by name.
        if (auto *edit = child<QLineEdit>(name))
            return edit->text();
        if (auto *label = child<QLabel>(name))
            return label->text();
        return child<QPushButton>(name)->text();
    }
    QComboBox *units() const { return child<QComboBox>("comboBox_zhudanwei"); }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = child<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void chooseUnit(int index)
    {
        // Selects the item by keys the way a user would, with Home to the first item and Down
        // index times. The index is checked right away, so a unit list shorter than expected fails
        // here and not at the write.
        QComboBox *c = units();
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), index);
    }
    // Opens the page and lets the probe answer the read.
    void open(HubFixture &f, const QString &data = "00 01 00 00 00 3C 00 00 00 00 00 00 00 01")
    {
        // duqushuju sends the read and answer delivers the probe's reply. Tests that only need a
        // page which has been read use the default data.
        page.duqushuju();
        f.answer(paramsAnswer(data));
    }
};

} // namespace

// Each test builds a HubFixture with a fake line and clock, wires a fresh page to its hub, and
// checks the bytes written, the status line and the recorded messages.
class TestZhuoduCanshushezhi : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readingShowsTheProbe_data();
    void readingShowsTheProbe();
    void unknownModeIsSaidAndNoUnitWritten_data();
    void unknownModeIsSaidAndNoUnitWritten();
    void saveWritesAndReadsBack_data();
    void saveWritesAndReadsBack();
    void refusedEntrySendsNothing_data();
    void refusedEntrySendsNothing();
    void brokenChainEndsInItsReason_data();
    void brokenChainEndsInItsReason();
    void factoryResetIsAskedFirst_data();
    void factoryResetIsAskedFirst();
    void resetReadsTheProbeAgain_data();
    void resetReadsTheProbeAgain();
    void scrapeThenReadWiper();
    void commandsNeedPortAndAddress_data();
    void commandsNeedPortAndAddress();
    void previousPageNeedsNoPort();
    void otherPagesFailuresIgnored();
    void scaledWithItsPanel_data();
    void scaledWithItsPanel();
    void tabOrder();
};

void TestZhuoduCanshushezhi::init()
{
    // Runs before every test, because several tests assign globals such as g_turbidityMode,
    // g_baudRate and g_slaveAddress.
    resetGlobals();
    Messages::setRecording(true);
    Messages::clearRecorded();
    // Any question a test does not set up is answered No, so nothing is sent by accident.
    Messages::setQuestionAnswer(QMessageBox::No);
}

void TestZhuoduCanshushezhi::cleanup()
{
    // The override is cleared in cleanup rather than at the end of scaledWithItsPanel. A failing
    // QCOMPARE returns early, and this way it cannot leave the override set for later tests.
    setDesktopSizeOverride(QSize());
}

void TestZhuoduCanshushezhi::readingShowsTheProbe_data()
{
    // mode is put into g_turbidityMode; units, unitIndex and unitLabel are what the unit list and
    // its label should show for that mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("unitLabel");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("wiper");
    QTest::addColumn<QString>("offset");
    //                           unit  scrape interval wiper spare magnitude sign
    QTest::newRow("turbidity, NTU") << 1 << "00 01 00 00 00 1E 00 00 00 00 09 C4 00 02" << QStringList{"NTU", "FNU"}
                                    << 0 << "NTU" << "30" << "Cleaning completed" << "-2.500";
    QTest::newRow("suspended solids, g/L") << 2 << "00 02 00 00 05 A0 00 FE 00 00 00 00 00 02"
                                           << QStringList{"mg/L", "g/L"} << 1 << "g/L" << "1440"
                                           << "Wiper trouble" << "0.000";
}

void TestZhuoduCanshushezhi::readingShowsTheProbe()
{
    QFETCH(int, mode);
    QFETCH(QString, data);
    QFETCH(QStringList, units);
    QFETCH(int, unitIndex);
    QFETCH(QString, unitLabel);
    QFETCH(QString, interval);
    QFETCH(QString, wiper);
    QFETCH(QString, offset);
    HubFixture f;
    g_turbidityMode = mode;
    TurbidityPage p;
    p.connectTo(f.hub.get());

    p.page.duqushuju();
    // The read goes on the wire at once, and the status shows it is pending until the answer
    // arrives.
    QCOMPARE(f.line->writes, QList<QByteArray>{kRead});
    QCOMPARE(p.text("lb_tishi"), QString("Data reading..."));
    // The unit list is already filled before any answer, which shows that it follows
    // g_turbidityMode.
    QStringList items;
    for (int i = 0; i < p.units()->count(); ++i)
        items << p.units()->itemText(i);
    QCOMPARE(items, units);

    f.answer(paramsAnswer(data));
    QCOMPARE(p.units()->currentIndex(), unitIndex);
    QCOMPARE(p.text("label_8"), unitLabel);
    QCOMPARE(p.text("le_qingxishijian"), interval);
    QCOMPARE(p.text("lb_guashuazhuangtai"), wiper);
    QCOMPARE(p.text("le_qianyiliang"), offset);
    QCOMPARE(p.text("lb_tishi"), QString("Parameter setting read successfully"));
}

void TestZhuoduCanshushezhi::unknownModeIsSaidAndNoUnitWritten_data()
{
    // value is the text the page uses for the register in its messages: hex with four digits after
    // 0x.
    QTest::addColumn<int>("reg"); // register 0x0048 as the live page read it
    QTest::addColumn<QString>("value");
    QTest::newRow("0") << 0 << "0x0000";
    QTest::newRow("0x0101") << 0x0101 << "0x0101";
}

// Neither unit set is offered for a mode the probe names with another value,
// and "Save" would write the unit register: it is refused, saying why.
void TestZhuoduCanshushezhi::unknownModeIsSaidAndNoUnitWritten()
{
    QFETCH(int, reg);
    QFETCH(QString, value);
    HubFixture f;
    g_turbidityMode = kUnknownTurbidityMode;
    g_turbidityModeRegister = reg;
    TurbidityPage p;
    p.connectTo(f.hub.get());

    // The answer fills the interval and offset, but no units are offered, because the list follows
    // the unknown mode and not the answer.
    p.open(f, "00 02 00 00 00 3C 00 00 00 00 09 C4 00 02");
    QCOMPARE(p.units()->count(), 0);
    QCOMPARE(p.text("label_8"), QString());
    QCOMPARE(p.text("le_qingxishijian"), QString("60"));
    QCOMPARE(p.text("le_qianyiliang"), QString("-2.500"));
    QCOMPARE(p.text("lb_tishi"),
             QString("Parameter setting read; the probe reports an unknown measuring mode (%1)").arg(value));

    // The read's frame is cleared, so the check below sees only what Save sends.
    f.line->writes.clear();
    p.click("bt_queding");
    QVERIFY(f.line->writes.isEmpty());
    // An empty payload slot shows the refusal happens in the page, before anything is handed to
    // the hub.
    QVERIFY(payloadSlot(Op::WriteTurbidityParams).isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Unknown measuring mode"));
    QCOMPARE(Messages::recorded().first().text,
             QString("The probe reports an unknown measuring mode (%1). Choose turbidity or suspended solids on the "
                     "module attributes page first.")
                 .arg(value));
}

void TestZhuoduCanshushezhi::saveWritesAndReadsBack_data()
{
    QTest::addColumn<int>("unitIndex");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("status");
    // 0x004A, 0x004C and 0x004D are written as 0.
    const QByteArray negative = QByteArray::fromHex("0110004900070e0001000000 1e00000000 09c40002 83a4");
    QTest::newRow("held") << 0 << "30" << "-2.5" << negative << "00 01 00 00 00 1E 00 00 00 00 09 C4 00 02"
                          << "Parameter setting written successfully";
    // The echo is the same as in "held", but the read-back shows a different interval, so success
    // is judged by comparing the read-back with what was written.
    QTest::newRow("probe keeps its interval") << 0 << "30" << "-2.5" << negative
                                              << "00 01 00 00 00 3C 00 00 00 00 09 C4 00 02"
                                              << "Parameter setting written failed";
    QTest::newRow("second unit, zero offset")
        << 1 << "15" << "0" << QByteArray::fromHex("0110004900070e0002000000 0f00000000 00000001 4457")
        << "00 02 00 00 00 0F 00 00 00 00 00 00 00 01" << "Parameter setting written successfully";
}

void TestZhuoduCanshushezhi::saveWritesAndReadsBack()
{
    QFETCH(int, unitIndex);
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(QByteArray, wire);
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    HubFixture f;
    // Mode 1 offers two units, so unitIndex 0 and 1 both exist.
    g_turbidityMode = 1;
    TurbidityPage p;
    p.connectTo(f.hub.get());
    p.open(f);
    f.line->writes.clear();

    p.chooseUnit(unitIndex);
    p.type("le_qingxishijian", interval);
    p.type("le_qianyiliang", offset);
    p.click("bt_queding");
    // Save sends one write frame and nothing more until the echo comes.
    QCOMPARE(f.line->writes, QList<QByteArray>{wire});
    QCOMPARE(p.text("lb_tishi"), QString("Data writing..."));

    // The probe echoes the write; 3 s later the hub reads the block back.
    f.line->feed(kWriteEcho);
    f.clock.advance(3000); // the probe stores the value before the read-back
    // The read-back appears only after the 3000 ms advance, not when the echo arrives.
    QCOMPARE(f.lastWrite(), kRead);
    // The hub's wait shows until the read-back is answered.
    QCOMPARE(p.text("lb_tishi"), QString("Waiting for the probe to store the value..."));
    f.answer(paramsAnswer(readBack));
    QCOMPARE(p.text("lb_tishi"), status);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestZhuoduCanshushezhi::refusedEntrySendsNothing_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("intervalAfter");
    QTest::addColumn<QString>("offsetAfter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Whole numbers out of range are replaced by the nearest bound, so 14 becomes 15 and -11
    // becomes -10.000. Entries that are not whole, or that use a comma decimal, stay as typed and
    // get a text naming the format as well.
    QTest::newRow("interval 14 set to 15") << "14" << "0" << "15" << "0" << "The cleaning interval exceeds the range"
                                           << "Please fill the data from 15 to 1440";
    QTest::newRow("interval 30.5 kept as typed") << "30.5" << "0" << "30.5" << "0"
                                                 << "The cleaning interval exceeds the range"
                                                 << "Please fill in a whole number from 15 to 1440!";
    QTest::newRow("offset -11 set to -10.000") << "30" << "-11" << "30" << "-10.000" << "Migration exceeds the range"
                                               << "Please fill the data from -10.000 to 10.000";
    QTest::newRow("offset 0,5 kept as typed")
        << "30" << "0,5" << "30" << "0,5" << "Migration exceeds the range"
        << "Please fill in the value from -10.000 to 10.000 with at most 3 decimals!";
}

void TestZhuoduCanshushezhi::refusedEntrySendsNothing()
{
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(QString, intervalAfter);
    QFETCH(QString, offsetAfter);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    TurbidityPage p;
    p.connectTo(f.hub.get());
    p.open(f);
    f.line->writes.clear();
    // The slot is cleared after the read, so the check after the click sees only what this click
    // left.
    payloadSlot(Op::WriteTurbidityParams).clear();

    p.type("le_qingxishijian", interval);
    p.type("le_qianyiliang", offset);
    p.click("bt_queding");
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(Op::WriteTurbidityParams).isEmpty());
    QCOMPARE(p.text("le_qingxishijian"), intervalAfter);
    QCOMPARE(p.text("le_qianyiliang"), offsetAfter);
    // The refusal replaces the read's success on the status line.
    QCOMPARE(p.text("lb_tishi"), QString());
    QCOMPARE(Messages::recorded().size(), 1);
    // Refused entries raise a warning, while the reset in factoryResetIsAskedFirst raises a
    // question.
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Warning);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
}

void TestZhuoduCanshushezhi::brokenChainEndsInItsReason_data()
{
    QTest::addColumn<QByteArray>("writeReply");    // empty: silence
    QTest::addColumn<QByteArray>("readBackReply"); // empty: silence (when the write was echoed)
    QTest::addColumn<QString>("status");
    const QString silent = "No answer from the probe";
    // An unanswered write gets its own text, separate from the read-back's plain silence, because
    // the probe may have stored the value anyway.
    QTest::newRow("write refused") << QByteArray::fromHex("0190030c01") << QByteArray()
                                   << "The probe refused the request (exception 03: illegal data value)";
    QTest::newRow("write unanswered") << QByteArray() << QByteArray() << "No answer: the probe may have taken the value";
    QTest::newRow("read-back unanswered") << kWriteEcho << QByteArray() << silent;
    QTest::newRow("read-back refused") << kWriteEcho << QByteArray::fromHex("018302c0f1")
                                       << "The probe refused the request (exception 02: illegal data address)";
}

void TestZhuoduCanshushezhi::brokenChainEndsInItsReason()
{
    QFETCH(QByteArray, writeReply);
    QFETCH(QByteArray, readBackReply);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200"; // a silence starts no baud-rate search
    TurbidityPage p;
    p.connectTo(f.hub.get());
    p.open(f);
    p.type("le_qingxishijian", "30");
    p.type("le_qianyiliang", "1");
    p.click("bt_queding");
    QCOMPARE(p.text("lb_tishi"), QString("Data writing..."));

    // 10 s with nothing fed stands for silence, and the expected statuses show it is taken as no
    // answer.
    if (writeReply.isEmpty()) {
        f.clock.advance(10000);
    } else {
        f.line->feed(writeReply);
        f.clock.advance(3000); // the probe stores the value before the read-back
        // Only an echo leads on to the read-back; a refused write ends the chain there.
        if (writeReply == kWriteEcho) {
            QCOMPARE(f.lastWrite(), kRead);
            if (readBackReply.isEmpty())
                f.clock.advance(10000);
            else
                f.answer(readBackReply);
        }
    }
    QCOMPARE(p.text("lb_tishi"), status);
}

void TestZhuoduCanshushezhi::factoryResetIsAskedFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QString>("status");
    // A new action clears the read's outcome, even when the question is declined.
    QTest::newRow("No sends nothing") << int(QMessageBox::No) << QByteArray() << QList<QByteArray>() << "";
    QTest::newRow("Yes, echoed") << int(QMessageBox::Yes) << kReset << QList<QByteArray>{kReset}
                                 << "Reset successfully";
    QTest::newRow("Yes, refused") << int(QMessageBox::Yes) << QByteArray::fromHex("0186030261")
                                  << QList<QByteArray>{kReset}
                                  << "The probe refused the request (exception 03: illegal data value)";
    QTest::newRow("Yes, unanswered") << int(QMessageBox::Yes) << QByteArray() << QList<QByteArray>{kReset}
                                     << "No answer from the probe";
}

void TestZhuoduCanshushezhi::factoryResetIsAskedFirst()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, reply);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200";
    TurbidityPage p;
    p.connectTo(f.hub.get());
    p.open(f);
    f.line->writes.clear();
    // The answer is stored as int in the data column, so it is cast back to a button here.
    Messages::setQuestionAnswer(QMessageBox::StandardButton(answer));

    p.click("bt_huifuchuchang");
    // The question is recorded whatever the answer, and it is the only message raised.
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Question);
    QCOMPARE(Messages::recorded().first().text, QString("Restore the probe's factory settings?"));
    QCOMPARE(f.line->writes, writes);
    // Only a Yes sends the reset, and only then is the pending status checked and a reply or
    // silence given.
    if (!writes.isEmpty()) {
        QCOMPARE(p.text("lb_tishi"), QString("Under factory reset..."));
        if (reply.isEmpty())
            f.clock.advance(10000);
        else
            f.answer(reply);
    }
    QCOMPARE(p.text("lb_tishi"), status);
}

void TestZhuoduCanshushezhi::resetReadsTheProbeAgain_data()
{
    QTest::addColumn<QByteArray>("answer"); // to the read after the reset; empty: silence
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("status");
    // Before the reset the page shows 60 and -2.500.
    QTest::newRow("factory values read") << paramsAnswer("00 01 00 00 00 1E 00 00 00 00 00 00 00 01") << "30"
                                         << "0.000" << "Reset successfully; parameters read again";
    QTest::newRow("read unanswered") << QByteArray() << "60" << "-2.500" << "No answer from the probe";
}

void TestZhuoduCanshushezhi::resetReadsTheProbeAgain()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, interval);
    QFETCH(QString, offset);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200";
    TurbidityPage p;
    p.connectTo(f.hub.get());
    // This answer makes the fields show 60 and -2.500, so the factory values read later can be
    // seen to replace them.
    p.open(f, "00 01 00 00 00 3C 00 00 00 00 09 C4 00 02");
    QCOMPARE(p.text("le_qingxishijian"), QString("60"));
    QCOMPARE(p.text("le_qianyiliang"), QString("-2.500"));
    f.line->writes.clear();
    Messages::setQuestionAnswer(QMessageBox::Yes);

    p.click("bt_huifuchuchang");
    // The reset's echo makes the page read again at once, which is why kRead follows kReset on the
    // line.
    f.answer(kReset);
    QCOMPARE(f.line->writes, QList<QByteArray>({kReset, kRead}));
    QCOMPARE(p.text("lb_tishi"), QString("Reset successfully"));
    // If the read after the reset is silent, the fields keep their values from before the reset.
    if (answer.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(answer);
    QCOMPARE(p.text("le_qingxishijian"), interval);
    QCOMPARE(p.text("le_qianyiliang"), offset);
    QCOMPARE(p.text("lb_tishi"), status);

    // The next read is an ordinary one again.
    p.open(f);
    QCOMPARE(p.text("lb_tishi"), QString("Parameter setting read successfully"));
}

void TestZhuoduCanshushezhi::scrapeThenReadWiper()
{
    HubFixture f;
    TurbidityPage p;
    p.connectTo(f.hub.get());
    p.open(f);
    f.line->writes.clear();

    p.click("bt_guaxijingtou");
    QCOMPARE(f.line->writes, QList<QByteArray>{kScrape});
    QCOMPARE(p.text("lb_tishi"), QString("Wiping the lens..."));
    // The run's answer asks for the wiper state at once.
    f.answer(kScrape);
    // The scrape's echo alone brings the wiper read; no click is needed.
    QCOMPARE(f.line->writes, (QList<QByteArray>{kScrape, kReadWiper}));
    QCOMPARE(p.text("lb_tishi"), QString("Reading Wiper status..."));
    f.answer(HubFixture::frame("01 03 02 00 FF"));
    QCOMPARE(p.text("lb_guashuazhuangtai"), QString("Cleaning"));
    QCOMPARE(p.text("lb_tishi"), QString("Wiper status reading completed"));

    // "Read" later: the run is over.
    p.click("bt_guashuazhuangtai");
    QCOMPARE(f.lastWrite(), kReadWiper);
    f.answer(HubFixture::frame("01 03 02 00 00"));
    QCOMPARE(p.text("lb_guashuazhuangtai"), QString("Cleaning completed"));
}

void TestZhuoduCanshushezhi::commandsNeedPortAndAddress_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("portOpen");
    // Every command button is tried twice: once with the port closed, and once with it open but no
    // slave address.
    for (const char *b : {"bt_queding", "bt_huifuchuchang", "bt_guaxijingtou", "bt_guashuazhuangtai"}) {
        QTest::addRow("%s, port closed", b) << QString(b) << false;
        QTest::addRow("%s, no address", b) << QString(b) << true;
    }
}

void TestZhuoduCanshushezhi::commandsNeedPortAndAddress()
{
    QFETCH(QString, button);
    QFETCH(bool, portOpen);
    // With the port closed the fixture may have no line, which is why f.line is tested before use
    // below.
    HubFixture f(portOpen);
    Messages::setQuestionAnswer(QMessageBox::Yes);
    TurbidityPage p;
    p.connectTo(f.hub.get());
    if (portOpen) {
        p.open(f);
        g_slaveAddress.clear(); // open, but the probe's address never read
    }
    // Valid entries and a unit are set up, so Save would pass its own checks and any refusal can
    // come only from the port or address check.
    p.type("le_qingxishijian", "30");
    p.type("le_qianyiliang", "0");
    p.units()->addItem("NTU");
    const int writesBefore = f.line ? f.line->writes.size() : 0;
    // The spy proves the hub never sees the request, not even as a failure.
    QSignalSpy failures(f.hub.get(), &chuankou::operationFailed);

    p.click(button.toLatin1().constData());
    QCOMPARE(f.line ? f.line->writes.size() : 0, writesBefore);
    QCOMPARE(failures.count(), 0); // refused by the page, not handed to the hub
    if (portOpen) {
        // The address check comes before the reset question, even though Yes is set as the answer.
        QVERIFY(Messages::recorded().isEmpty()); // not even the reset question
        QCOMPARE(p.text("lb_tishi"), QString("Please click the read button first"));
    } else {
        // A closed port is reported in a message box, while a missing address goes on the status
        // line.
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
        QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    }
}

void TestZhuoduCanshushezhi::previousPageNeedsNoPort()
{
    TurbidityPage p;
    // No fixture or hub exists, so the signal cannot depend on a port.
    QSignalSpy back(&p.page, &zhuodu_canshushezhi::tozhudakaishezhijiaozhun);
    QCOMPARE(p.text("bt_xiayiye"), QString("Previous Page"));
    p.click("bt_xiayiye");
    QCOMPARE(back.count(), 1);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestZhuoduCanshushezhi::otherPagesFailuresIgnored()
{
    TurbidityPage p;
    // With an address set and no hub connected, duqushuju still puts up its pending status, so the
    // failures below can be checked against it.
    g_slaveAddress = "01";
    p.page.duqushuju();
    p.page.xianshishibai(18, LinkFailure::NoAnswer); // the electrode read-back
    // Failures reported with codes 18 and 27 leave the status alone; only code 19 changes it while
    // this page's read is pending.
    p.page.xianshishibai(27, 3);
    QCOMPARE(p.text("lb_tishi"), QString("Data reading..."));
    p.page.xianshishibai(19, LinkFailure::NoAnswer);
    QCOMPARE(p.text("lb_tishi"), QString("No answer from the probe"));
}

void TestZhuoduCanshushezhi::scaledWithItsPanel_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("scrape");   // on the panel
    QTest::addColumn<QRect>("status");
    // Each row gives the desktop size, the fixed page size, and the geometry of the panel, the
    // scrape button and the status line.
    QTest::newRow("1920 x 1080 keeps the design") << QSize(1920, 1080) << QSize(1332, 640)
                                                 << QRect(170, 100, 971, 461) << QRect(473, 390, 181, 41)
                                                 << QRect(170, 570, 971, 36);
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(134, 79, 768, 364)
                                << QRect(374, 308, 143, 32) << QRect(134, 451, 768, 28);
}

void TestZhuoduCanshushezhi::scaledWithItsPanel()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, page);
    QFETCH(QRect, panel);
    QFETCH(QRect, scrape);
    QFETCH(QRect, status);
    // The override must be set before the page is built, because sizes are fixed at construction;
    // cleanup clears it.
    setDesktopSizeOverride(desktop);
    TurbidityPage p;
    QCOMPARE(p.page.maximumSize(), page);
    QCOMPARE(p.page.minimumSize(), page);
    QCOMPARE(p.child<QWidget>("frame")->geometry(), panel);
    QCOMPARE(p.child<QWidget>("bt_guaxijingtou")->geometry(), scrape);
    QCOMPARE(p.child<QWidget>("lb_tishi")->geometry(), status);
    // Nothing on the panel reaches past it.
    for (QWidget *w : p.child<QWidget>("frame")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(), panel.size()).contains(w->geometry()), qPrintable(w->objectName()));
}

void TestZhuoduCanshushezhi::tabOrder()
{
    TurbidityPage p;
    // The page is shown and made active because focus and Tab keys act only in an active window.
    p.page.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.page));
    p.units()->setFocus();
    // The list ends back at the combo box, which proves the Tab chain closes on itself.
    for (const char *next : {"le_qingxishijian", "bt_guashuazhuangtai", "le_qianyiliang", "bt_huifuchuchang",
                             "bt_guaxijingtou", "bt_queding", "bt_xiayiye", "comboBox_zhudanwei"}) {
        QTest::keyClick(p.page.focusWidget(), Qt::Key_Tab);
        QCOMPARE(p.page.focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

QTEST_MAIN(TestZhuoduCanshushezhi)
#include "tst_zhuodu_canshushezhi.moc"
