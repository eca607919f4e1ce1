// The dissolved-oxygen parameter page and the electrode-coefficient window it
// owns, wired to a hub on a fake port as the main window wires them: what
// reaches the wire, which field gets which value, what the status lines say,
// and the relays between the window and the hub.
#include "dianjixishu.h"
#include "hubfixture.h"
#include "rongjieyang_canshushezhi.h"
#include "scaling.h"
#include "wiring.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

namespace {

// Turns the spaced hex text that the page stores as its payload into the bytes expected on the
// fake port; the ok flag is not checked, so the texts passed here must be well-formed hex.
QByteArray wire(const QString &frameText)
{
    bool ok = false;
    return HexTextToByteArray(frameText, &ok);
}

// Requests as the probe sees them, with CRCs worked out by hand.
const QByteArray kReadParams = QByteArray::fromHex("0103005E000425DB");
// A Modbus function 03 read of two registers from 0x0057, with its CRC bytes written apart from
// the request bytes.
const QByteArray kReadElectrode = QByteArray::fromHex("010300570002" "75DB");
// The probe's echo of a function 10 write.
const QByteArray kParamsEcho = HubFixture::frame("01 10 00 5E 00 04");
const QByteArray kElectrodeEcho = HubFixture::frame("01 10 00 57 00 02");

// Holds the fixture by reference and owns the page, so each test declares its HubFixture before
// the DoPage to keep the hub alive for as long as the page that is wired to it.
struct DoPage {
    HubFixture &f;
    rongjieyang_canshushezhi page;

    explicit DoPage(HubFixture &fixture) : f(fixture)
    {
        // The main window's own rows for this page.
        WiringParts parts;
        parts.hub = f.hub.get();
        parts.oxygen = &page;
        // The test fails while the page is still being built unless connectWiring returns 0.
        QCOMPARE(connectWiring(parts), 0);
    }

    // The electrode window is found among the page's QObject children, so this returns null if the
    // page does not own it, which electrodeWindowReadAndWrite checks.
    dianjixishu *window() const { return page.findChild<dianjixishu *>(); }
    // The page's own widgets; the window's namesakes (lb_tishi, bt_queding) live one level down.
    template <class W> W *own(const char *name) const
    {
        // A search of direct children comes first, so the page's own lb_tishi and bt_queding win
        // over the window's widgets of the same names; widgets laid out inside frame_chuanganqi
        // are found by searching that frame instead.
        W *w = page.findChild<W *>(name, Qt::FindDirectChildrenOnly);
        return w ? w : page.findChild<QFrame *>("frame_chuanganqi")->findChild<W *>(name);
    }
    template <class W> W *inWindow(const char *name) const { return window()->findChild<W *>(name); }
    QString status() const { return own<QLabel>("lb_tishi")->text(); }
    QString windowStatus() const { return inWindow<QLabel>("lb_tishi")->text(); }
    QString field(const char *name) const { return own<QLineEdit>(name)->text(); }

    // Clearing and then sending key clicks gives the field its text as a user would type it, which
    // emits textEdited where setText would not.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void fill(const QString &filter, const QString &pressure, const QString &salinity)
    {
        type(own<QLineEdit>("le_lvbo"), filter);
        type(own<QLineEdit>("le_qiya"), pressure);
        type(own<QLineEdit>("le_yandu"), salinity);
    }
    void save() { QTest::mouseClick(own<QPushButton>("bt_queding"), Qt::LeftButton); }
    void fillWindow(const QString &l, const QString &h)
    {
        type(inWindow<QLineEdit>("le_dianjil"), l);
        type(inWindow<QLineEdit>("le_dianjih"), h);
    }
    void clickInWindow(const char *name) { QTest::mouseClick(inWindow<QPushButton>(name), Qt::LeftButton); }
};

} // namespace

class TestRongjieyangCanshushezhi : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readShowsWhatTheProbeHolds();
    void saveAndReadBack_data();
    void saveAndReadBack();
    void refusedEntry_data();
    void refusedEntry();
    void saveNeedsPortAndAddress();
    void endsWithoutResult_data();
    void endsWithoutResult();
    void previousPage();

    void electrodeWindowReadAndWrite_data();
    void electrodeWindowReadAndWrite();
    void electrodeWindowRefusedEntry();
    void electrodeWindowNeedsThePort();
    void electrodeWindowClosesWithItsPage();
    void electrodeFailuresReachTheWindowOnly_data();
    void electrodeFailuresReachTheWindowOnly();
    void escapeClosesTheWindowNotThePage();
    void tabOrder();
    void scaledToTheScreen();
};

void TestRongjieyangCanshushezhi::init()
{
    // Every test starts from a 1920 x 1080 desktop, so the sizes the page and window take when
    // they are built do not depend on the machine running the tests.
    setDesktopSizeOverride(QSize(1920, 1080));
}

void TestRongjieyangCanshushezhi::cleanup()
{
    // An empty QSize removes the override, so scaledToTheScreen's own setting does not leak into
    // the next test.
    setDesktopSizeOverride(QSize());
}

void TestRongjieyangCanshushezhi::readShowsWhatTheProbeHolds()
{
    HubFixture f;
    DoPage p(f);
    // A read must put exactly one request on the wire and show a waiting status before any answer
    // arrives.
    p.page.duqushuju();
    QCOMPARE(p.status(), QString("Data reading..."));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadParams});

    // Filter 0x001A: the page shows the register's last digit, as it always has.
    f.answer(HubFixture::frame("01 03 08 00 1A FF FF 03 F5 01 5E"));
    QCOMPARE(p.field("le_lvbo"), QString("10"));
    // 0x03F5 is 1013 and 0x015E is 350, each shown with one decimal as 101.3 and 35.0.
    QCOMPARE(p.field("le_qiya"), QString("101.3"));
    QCOMPARE(p.field("le_yandu"), QString("35.0"));
    QCOMPARE(p.status(), QString("Parameter setting read completed"));
}

void TestRongjieyangCanshushezhi::saveAndReadBack_data()
{
    QTest::addColumn<QString>("readBack"); // data bytes of the read-back
    QTest::addColumn<QString>("status");
    // The status and the three fields are checked after the read-back, which decides whether the
    // write held.
    QTest::addColumn<QStringList>("shown"); // filter, pressure, salinity afterwards
    QTest::newRow("held") << "00 0A FF FF 03 F5 01 5E" << "Parameter setting written successfully"
                          << QStringList{"10", "101.3", "35.0"};
    // Register 0x005F is not part of the comparison, so a read-back of 00 00 there still counts as
    // held.
    QTest::newRow("0x005F not held, the rest is") << "00 0A 00 00 03 F5 01 5E"
                                                 << "Parameter setting written successfully"
                                                 << QStringList{"10", "101.3", "35.0"};
    // 0x03E8 is 1000, so the probe reports 100.0 instead of the 101.3 written; the write is
    // reported as failed and the field shows what the probe holds.
    QTest::newRow("probe kept its old air pressure") << "00 0A FF FF 03 E8 01 5E" << "Parameter setting written failed"
                                                     << QStringList{"10", "100.0", "35.0"};
}

void TestRongjieyangCanshushezhi::saveAndReadBack()
{
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    QFETCH(QStringList, shown);
    HubFixture f;
    DoPage p(f);
    p.fill("10", "101.3", "35");
    p.save();

    // 10 goes out as 0x000A, 101.3 times 10 as 0x03F5 and 35 times 10 as 0x015E, with FF FF in the
    // second register and the CRC last; the stored payload is lower-case spaced hex.
    const QString frame = "01 10 00 5E 00 04 08 00 0a FF FF 03 f5 01 5e a5 68";
    QCOMPARE(payloadSlot(Op::WriteOxygenParams), frame);
    QCOMPARE(f.line->writes, QList<QByteArray>{wire(frame)});
    QCOMPARE(p.status(), QString("Writing..."));
    // A valid entry raises no message box.
    QVERIFY(Messages::recorded().isEmpty());

    // The time is taken before the echo is fed, so the check below measures the gap from the echo
    // to the read-back request.
    const qint64 echoedAt = f.clock.nowMs();
    f.line->feed(kParamsEcho);
    f.clock.advance(3000); // the probe stores the value before the read-back
    QCOMPARE(f.lastWrite(), kReadParams);
    // On the fake clock the read-back leaves exactly 3000 ms after the echo, no sooner and no
    // later.
    QCOMPARE(f.line->writeTimes.last() - echoedAt, 3000);
    // The hub's wait shows until the read-back is answered.
    QCOMPARE(p.status(), QString("Waiting for the probe to store the value..."));

    f.answer(HubFixture::frame("01 03 08 " + readBack));
    QCOMPARE(p.status(), status);
    QCOMPARE((QStringList{p.field("le_lvbo"), p.field("le_qiya"), p.field("le_yandu")}), shown);
}

void TestRongjieyangCanshushezhi::refusedEntry_data()
{
    QTest::addColumn<QStringList>("typed"); // filter, pressure, salinity
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // An entry out of range is replaced by the nearest bound and the message names the range; an
    // entry that cannot be read, or has too many decimals, stays as typed and the message adds the
    // format.
    QTest::newRow("filter 10.5 set to the bound")
        << QStringList{"10.5", "101.3", "35.0"} << QStringList{"10", "101.3", "35.0"}
        << "Filter constant value exceeds the range" << "Please fill in the value from 0 to 10";
    QTest::newRow("filter 2.5 left as typed")
        << QStringList{"2.5", "101.3", "35.0"} << QStringList{"2.5", "101.3", "35.0"}
        << "Filter constant value exceeds the range" << "Please fill in a whole number from 0 to 10!";
    QTest::newRow("pressure 1000 set to the bound")
        << QStringList{"10", "1000", "35.0"} << QStringList{"10", "999.9", "35.0"}
        << "The pressure value exceeds the range" << "Please fill in the value from 0.0 to 999.9";
    QTest::newRow("pressure 0,5 left as typed")
        << QStringList{"10", "0,5", "35.0"} << QStringList{"10", "0,5", "35.0"}
        << "The pressure value exceeds the range"
        << "Please fill in the value from 0.0 to 999.9 with at most 1 decimal!";
    QTest::newRow("salinity -1 set to the bound")
        << QStringList{"10", "101.3", "-1"} << QStringList{"10", "101.3", "0.0"}
        << "The salinity value exceeds the range" << "Please fill in the value from 0.0 to 40.0";
    QTest::newRow("salinity abc left as typed")
        << QStringList{"10", "101.3", "abc"} << QStringList{"10", "101.3", "abc"}
        << "The salinity value exceeds the range"
        << "Please fill in the value from 0.0 to 40.0 with at most 1 decimal!";
}

void TestRongjieyangCanshushezhi::refusedEntry()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, after);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    DoPage p(f);
    QSignalSpy write(&p.page, &rongjieyang_canshushezhi::tochuankouxierushuzhi_rongjieyang);
    p.fill(typed[0], typed[1], typed[2]);
    // An earlier Save's success gives way to the refusal.
    p.page.findChild<QLabel *>("lb_tishi")->setText("Parameter setting written successfully");
    p.save();

    // A refused entry emits no write signal, puts no bytes on the port and leaves the payload slot
    // empty.
    QCOMPARE(write.count(), 0);
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(Op::WriteOxygenParams).isEmpty());
    QCOMPARE((QStringList{p.field("le_lvbo"), p.field("le_qiya"), p.field("le_yandu")}), after);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Warning);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QCOMPARE(p.status(), QString());
}

void TestRongjieyangCanshushezhi::saveNeedsPortAndAddress()
{
    // Built with false, the fixture's port is not open, so Save is stopped with the serial-port
    // message box.
    HubFixture f(false);
    DoPage p(f);
    QSignalSpy write(&p.page, &rongjieyang_canshushezhi::tochuankouxierushuzhi_rongjieyang);
    p.fill("10", "101.3", "35.0");
    p.save();
    QCOMPARE(write.count(), 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));

    // Open, but the probe's address is not known yet: nothing is built or sent.
    Messages::clearRecorded();
    // The hub's button opens the port; clearing g_slaveAddress then leaves the probe's address
    // unknown.
    f.hub->on_pushButton_clicked();
    g_slaveAddress.clear();
    p.save();
    QCOMPARE(write.count(), 0);
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(Op::WriteOxygenParams).isEmpty());
    QVERIFY(Messages::recorded().isEmpty());
    // A missing address is reported on the page's status line rather than in a message box.
    QCOMPARE(p.status(), QString("Please click the read button first"));
}

void TestRongjieyangCanshushezhi::endsWithoutResult_data()
{
    QTest::addColumn<bool>("save");        // else read
    QTest::addColumn<bool>("echo");        // the write is acknowledged, the read-back is what fails
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("status");
    const QString noAnswer = "No answer from the probe";
    const QString refused = "The probe refused the request (exception 03: illegal data value)";
    QTest::newRow("read, silent") << false << false << QByteArray() << noAnswer;
    QTest::newRow("read, refused") << false << false << QByteArray::fromHex("0183030131") << refused;
    // Silence after a write gets its own text, since the probe may have stored the value without
    // answering; silence after a read or a read-back gets the plain no-answer text.
    QTest::newRow("write, silent") << true << false << QByteArray() << "No answer: the probe may have taken the value";
    // An exception reply to the write (function 0x90) reaches the page as the same refusal text as
    // one to a read.
    QTest::newRow("write, refused") << true << false << QByteArray::fromHex("0190030C01") << refused;
    QTest::newRow("read-back, silent") << true << true << QByteArray() << noAnswer;
    QTest::newRow("read-back, refused") << true << true << QByteArray::fromHex("0183030131") << refused;
}

void TestRongjieyangCanshushezhi::endsWithoutResult()
{
    QFETCH(bool, save);
    QFETCH(bool, echo);
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after the time-out
    DoPage p(f);
    p.fill("10", "101.3", "35.0");
    if (save)
        p.save();
    else
        p.page.duqushuju();
    if (echo) {
        f.line->feed(kParamsEcho);
        f.clock.advance(3000); // the probe stores the value before the read-back
    }
    // Each path must still be waiting, with a status ending in "...", before the reply or the
    // time-out comes.
    QVERIFY(p.status().endsWith("..."));
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(reply);
    QCOMPARE(p.status(), status);
    // Failures of the page's own requests reach only the page's status line, never the window's.
    QCOMPARE(p.windowStatus(), QString()); // the window's status line is its own
}

void TestRongjieyangCanshushezhi::previousPage()
{
    HubFixture f(false);
    DoPage p(f);
    QSignalSpy back(&p.page, &rongjieyang_canshushezhi::tozhudakaishezhijiaozhun);
    QPushButton *button = p.own<QPushButton>("bt_xiayiye");
    QCOMPARE(button->text(), QString("Previous Page"));

    // With the port closed the button shows the serial-port message and does not emit the signal
    // to go back.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(back.count(), 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));

    f.hub->on_pushButton_clicked();
    QTest::mouseClick(button, Qt::LeftButton);
    // Once the port is open the button emits the signal exactly once and sends nothing to the
    // probe.
    QCOMPARE(back.count(), 1);
    QVERIFY(f.line->writes.isEmpty());
}

void TestRongjieyangCanshushezhi::electrodeWindowReadAndWrite_data()
{
    QTest::addColumn<QString>("l");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("shown");
    // 1.235 times 1000 is 1235, or 0x04D3, and 0 is 0x0000; the same registers read back are shown
    // with two decimals, so 1.235 appears as 1.24.
    QTest::newRow("1.235 held, shown as 1.24")
        << "1.235" << "0" << "01 10 00 57 00 02 04 04 d3 00 00 47 bc" << "04 D3 00 00"
        << "Electrode coefficient written successfully" << QStringList{"1.24", "0.00"};
    // 9.99 times 1000 is 9990 (0x2706) and 1.5 times 1000 is 1500 (0x05DC).
    QTest::newRow("9.99 and 1.5 held")
        << "9.99" << "1.5" << "01 10 00 57 00 02 04 27 06 05 dc 5f 09" << "27 06 05 DC"
        << "Electrode coefficient written successfully" << QStringList{"9.99", "1.50"};
    // The read-back holds 0x03E8, which is 1000, for H instead of 1500, so the register comparison
    // fails and the field shows 1.00.
    QTest::newRow("probe kept its old H")
        << "9.99" << "1.5" << "01 10 00 57 00 02 04 27 06 05 dc 5f 09" << "27 06 03 E8"
        << "Electrode coefficient write failed" << QStringList{"9.99", "1.00"};
}

void TestRongjieyangCanshushezhi::electrodeWindowReadAndWrite()
{
    QFETCH(QString, l);
    QFETCH(QString, h);
    QFETCH(QString, frame);
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    QFETCH(QStringList, shown);
    HubFixture f;
    DoPage p(f);
    dianjixishu *w = p.window();
    QVERIFY(w);
    QVERIFY(!w->isVisible());
    // bt_dianjiduxie only shows the window; reading starts with the window's own button.
    QTest::mouseClick(p.own<QPushButton>("bt_dianjiduxie"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    QVERIFY(f.line->writes.isEmpty()); // showing it asks nothing

    // Read: the window's request reaches the hub through the page, and back.
    p.clickInWindow("bt_duqu");
    QCOMPARE(p.windowStatus(), QString("Data reading..."));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadElectrode});
    // 0x03E8 is 1000 and 0x07D0 is 2000, each divided by 1000 and shown with two decimals.
    f.answer(HubFixture::frame("01 03 04 03 E8 07 D0"));
    QCOMPARE(p.inWindow<QLineEdit>("le_dianjil")->text(), QString("1.00"));
    QCOMPARE(p.inWindow<QLineEdit>("le_dianjih")->text(), QString("2.00"));
    QCOMPARE(p.windowStatus(), QString("Electrode coefficient read successfully!"));

    // Confirm: write, echo, the read-back 3 s later, checked by register value.
    p.fillWindow(l, h);
    p.clickInWindow("bt_queding");
    QCOMPARE(payloadSlot(Op::WriteElectrodeCoefficients), frame);
    QCOMPARE(f.lastWrite(), wire(frame));
    // The window's status moves to the writing text while the page's status stays empty
    // throughout.
    QCOMPARE(p.windowStatus(), QString("Data writing..."));
    f.line->feed(kElectrodeEcho);
    f.clock.advance(3000); // the probe stores the value before the read-back
    QCOMPARE(f.lastWrite(), kReadElectrode);
    f.answer(HubFixture::frame("01 03 04 " + readBack));
    QCOMPARE(p.windowStatus(), status);
    QCOMPARE((QStringList{p.inWindow<QLineEdit>("le_dianjil")->text(), p.inWindow<QLineEdit>("le_dianjih")->text()}),
             shown);
    QCOMPARE(p.status(), QString()); // the page's own status line is not touched
    QVERIFY(Messages::recorded().isEmpty());
}

void TestRongjieyangCanshushezhi::electrodeWindowRefusedEntry()
{
    HubFixture f;
    DoPage p(f);
    // H 9.991 lies above 9.99, so it is set to that bound, while the valid L is left as typed.
    p.fillWindow("1.5", "9.991");
    p.clickInWindow("bt_queding");
    QCOMPARE(p.inWindow<QLineEdit>("le_dianjil")->text(), QString("1.5"));
    QCOMPARE(p.inWindow<QLineEdit>("le_dianjih")->text(), QString("9.99"));
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Electrode coefficient-H value exceeds the range"));

    Messages::clearRecorded();
    // 1.2345 has four decimals, so L is left as typed; the message allows 3 decimals even though
    // the range is written with two.
    p.fillWindow("1.2345", "1");
    p.clickInWindow("bt_queding");
    QCOMPARE(p.inWindow<QLineEdit>("le_dianjil")->text(), QString("1.2345"));
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Electrode coefficient-L value exceeds the range"));
    QCOMPARE(Messages::recorded().first().text,
             QString("Please fill in the value from 0.00 to 9.99 with at most 3 decimals!"));

    // Neither refusal builds a payload or writes to the port.
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(Op::WriteElectrodeCoefficients).isEmpty());
}

void TestRongjieyangCanshushezhi::electrodeWindowNeedsThePort()
{
    HubFixture f(false);
    DoPage p(f);
    // The window's read and write requests reach the hub through these page signals, so counting
    // them shows whether either request left the page.
    QSignalSpy read(&p.page, &rongjieyang_canshushezhi::tochuankoududianjishuju);
    QSignalSpy write(&p.page, &rongjieyang_canshushezhi::tochuankouxiedianjixishu);
    p.fillWindow("1.5", "1.5");
    p.clickInWindow("bt_duqu");
    p.clickInWindow("bt_queding");
    QCOMPARE(read.count() + write.count(), 0);
    // Each click raises its own message box, one for the read and one for the write.
    QCOMPARE(Messages::recorded().size(), 2);
    for (const Messages::Record &r : Messages::recorded())
        QCOMPARE(r.text, QString("The serial port is not open, please set!"));

    // Open without the probe's address: the write is not even built.
    Messages::clearRecorded();
    f.hub->on_pushButton_clicked();
    g_slaveAddress.clear();
    p.clickInWindow("bt_queding");
    QCOMPARE(write.count(), 0);
    QVERIFY(payloadSlot(Op::WriteElectrodeCoefficients).isEmpty());
    // As on the page, the missing address is reported on the window's status line without a
    // message box.
    QCOMPARE(p.windowStatus(), QString("Please click the read button first"));
}

void TestRongjieyangCanshushezhi::electrodeFailuresReachTheWindowOnly_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("status");
    QTest::newRow("read, silent") << false << false << QByteArray() << "No answer from the probe";
    // An exception reply to the electrode write (function 0x90, exception 02) is shown as a
    // refusal that names the exception.
    QTest::newRow("write, refused") << true << false << QByteArray::fromHex("019002CDC1")
                                    << "The probe refused the request (exception 02: illegal data address)";
    QTest::newRow("read-back, silent") << true << true << QByteArray() << "No answer from the probe";
}

void TestRongjieyangCanshushezhi::electrodeFailuresReachTheWindowOnly()
{
    QFETCH(bool, write);
    QFETCH(bool, echo);
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    HubFixture f;
    g_baudRate = "1200";
    DoPage p(f);
    p.fillWindow("1.5", "1.5");
    p.clickInWindow(write ? "bt_queding" : "bt_duqu");
    if (echo) {
        f.line->feed(kElectrodeEcho);
        f.clock.advance(3000); // the probe stores the value before the read-back
    }
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(reply);
    QCOMPARE(p.windowStatus(), status);
    // Electrode failures leave the page's status line empty.
    QCOMPARE(p.status(), QString());
}

void TestRongjieyangCanshushezhi::escapeClosesTheWindowNotThePage()
{
    HubFixture f;
    DoPage p(f);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    // Escape on the page itself does not hide it.
    QTest::keyClick(&p.page, Qt::Key_Escape);
    QVERIFY(p.page.isVisible());

    QTest::mouseClick(p.own<QPushButton>("bt_dianjiduxie"), Qt::LeftButton);
    QVERIFY(p.window()->isVisible());
    // Escape hides only the electrode window; the page stays shown, and the window can be opened
    // again.
    QTest::keyClick(p.window(), Qt::Key_Escape);
    QVERIFY(!p.window()->isVisible());
    QVERIFY(p.page.isVisible());
    // And it comes back.
    QTest::mouseClick(p.own<QPushButton>("bt_dianjiduxie"), Qt::LeftButton);
    QVERIFY(p.window()->isVisible());
}

// The widgets Tab reaches from the first one, in order, as Qt walks the chain.
static QStringList tabChain(QWidget *first)
{
    // Walks the focus chain from the first widget and collects the names of those that accept Tab
    // focus, stopping when the chain comes back to the start or after 20 names so that a chain
    // that never returns cannot loop forever.
    QStringList names;
    QWidget *w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first && names.size() < 20);
    return names;
}

void TestRongjieyangCanshushezhi::tabOrder()
{
    HubFixture f;
    DoPage p(f);
    QStringList page = tabChain(p.own<QLineEdit>("le_lvbo"));
    // If le_dianjil is not in the chain, indexOf gives -1 and mid keeps the whole list, so the
    // comparison below then fails on the extra names.
    page = page.mid(0, page.indexOf("le_dianjil")); // the owned window's widgets follow in the chain
    // Tab goes from the filter field to salinity before pressure.
    QCOMPARE(page, (QStringList{"le_lvbo", "le_yandu", "le_qiya", "bt_dianjiduxie", "bt_queding", "bt_xiayiye"}));
    QCOMPARE(tabChain(p.inWindow<QLineEdit>("le_dianjil")),
             (QStringList{"le_dianjil", "le_dianjih", "bt_duqu", "bt_queding", "bt_guanbi"}));
}

void TestRongjieyangCanshushezhi::scaledToTheScreen()
{
    // The smaller desktop is set before the page is built, so the page builds its geometry already
    // scaled.
    setDesktopSizeOverride(QSize(1366, 768));
    HubFixture f;
    DoPage p(f);
    // Fields inside the panel scale with it: 490 x 0.7915 = 387.8, 90 x 0.7915 = 71.2.
    QCOMPARE(p.own<QLineEdit>("le_lvbo")->geometry(), QRect(387, 71, 111, 19));
    QCOMPARE(p.own<QFrame>("frame_chuanganqi")->geometry(), QRect(118, 79, 792, 379));
    // Minimum and maximum size are equal, so the page has a fixed size at this desktop size.
    QCOMPARE(p.page.minimumSize(), QSize(1054, 506));
    QCOMPARE(p.page.maximumSize(), QSize(1054, 506));
    // The electrode window is scaled too; its buttons must fit within its width of 293.
    QCOMPARE(p.window()->maximumSize(), QSize(293, 298));
    // 140 x 0.7915 = 110.8, 260 x 0.7915 = 205.8: three buttons side by side within 293.
    QCOMPARE(p.inWindow<QPushButton>("bt_queding")->geometry(), QRect(110, 229, 72, 32));
    QCOMPARE(p.inWindow<QPushButton>("bt_guanbi")->geometry(), QRect(205, 229, 72, 32));
}

void TestRongjieyangCanshushezhi::electrodeWindowClosesWithItsPage()
{
    HubFixture f;
    DoPage p(f);
    p.page.show();
    dianjixishu *w = p.window();
    QTest::mouseClick(p.own<QPushButton>("bt_dianjiduxie"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    // bt_guanbi hides the window without destroying it, so the same window object shows again on
    // the next click.
    p.clickInWindow("bt_guanbi");
    QVERIFY(!w->isVisible());
    // Left open, it goes when its page is left.
    QTest::mouseClick(p.own<QPushButton>("bt_dianjiduxie"), Qt::LeftButton);
    QVERIFY(w->isVisible());
    // Hiding the page also hides an electrode window that was left open.
    p.page.hide();
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(TestRongjieyangCanshushezhi)
#include "tst_rongjieyang_canshushezhi.moc"
