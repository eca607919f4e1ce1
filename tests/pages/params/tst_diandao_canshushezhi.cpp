// The conductivity/TDS page on a hub with a fake port: which widget shows
// what, what reaches the wire, and what the status line says at the end of a
// read, a write with its read-back, a refused entry or a failed exchange.
// Frames carry CRCs worked out apart from the code under test.
#include "diandao_canshushezhi.h"
#include "hubfixture.h"
#include "scaling.h"
#include "wiring.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The read the page sends, as Modbus RTU: slave 01, function 03 (read holding registers), starting
// at register 0x0027, five registers, then the CRC.
const QByteArray kReadRequest = QByteArray::fromHex("01030027000535C2");
// The probe's acknowledgement of a function 0x10 (write multiple registers) at 0x0027 for five
// registers. The probe echoes the start and count, and the hub takes this as the write's success.
const QByteArray kWriteEcho = QByteArray::fromHex("011000270005B001");

// Owns one page and finds its widgets by object name, so each test drives the page through the
// same widgets a user would touch.
struct ConductivityPage {
    diandao_canshushezhi page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        // Only the hub and this page are filled in. connectWiring returning 0 is taken as every
        // connection having been made.
        WiringParts parts;
        parts.hub = hub;
        parts.conductivity = &page;
        QCOMPARE(connectWiring(parts), 0);
    }
    // The status line that each test's final check reads.
    QString status() const { return page.findChild<QLabel *>("lb_tishi")->text(); }
    QLineEdit *edit(const QString &name) const { return page.findChild<QLineEdit *>(name); }
    QComboBox *combo(const QString &name) const { return page.findChild<QComboBox *>(name); }
    QPushButton *button(const QString &name) const { return page.findChild<QPushButton *>(name); }
    // Clears the field first and then sends real key events, so the typed text goes through
    // whatever the line edit applies to keyboard input, not through setText.
    void type(const QString &name, const QString &text)
    {
        QLineEdit *e = edit(name);
        e->clear();
        QTest::keyClicks(e, text);
    }
    void choose(const QString &name, int index)
    {
        QComboBox *c = combo(name);
        // Home puts the combo on index 0 whatever it showed before. Each Down then moves one entry
        // on. The closing compare fails the test if the combo has fewer entries than asked for.
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), index);
    }
    // Fills the five entries in the page's tab order. The combos take an index and the line edits
    // take typed text.
    void fill(int switchIndex, const QString &coefficient, int cellIndex, const QString &effective, const QString &tds)
    {
        choose("comboBox_wenbu", switchIndex);
        type("le_buchangwendu", coefficient);
        choose("comboBox_biaocheng", cellIndex);
        type("le_biaocheng", effective);
        type("le_tdszhuanhuan", tds);
    }
    // A left click, so the button's clicked signal fires as it would for a user.
    void click(const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); }
};

} // namespace

class TestDiandaoCanshushezhi : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void writeAndReadBack_data();
    void writeAndReadBack();
    void refusedEntry_data();
    void refusedEntry();
    void saveNeedsPortAndAddress();
    void exchangeThatFails_data();
    void exchangeThatFails();
    void previousPage();
    void layout_data();
    void layout();
};

void TestDiandaoCanshushezhi::read_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("tds");
    // The cell-constant combo starts on "10.0" in every row.
    QTest::newRow("enabled, constant 1.0") << "00 00 00 14 00 02 03 E8 00 C8" << 0 << "0.020" << 0 << "1" << "2.00";
    // Code 1 keeps the combo on index 1, where read() left it. The same 0x03E8 then shows as "0.1"
    // instead of "1", and 0x02BC (700) shows as "7.00".
    QTest::newRow("code 1 leaves the combo") << "00 01 00 27 00 01 03 E8 02 BC" << 1 << "0.039" << 1 << "0.1"
                                             << "7.00";
}

void TestDiandaoCanshushezhi::read()
{
    QFETCH(QString, data);
    QFETCH(int, switchIndex);
    QFETCH(QString, coefficient);
    QFETCH(int, cellIndex);
    QFETCH(QString, effective);
    QFETCH(QString, tds);
    HubFixture f;
    ConductivityPage p;
    p.connectTo(f.hub.get());
    // Puts the switch combo on the index opposite the expected one, so the compare after the
    // answer passes only if the decode set it.
    p.choose("comboBox_wenbu", 1 - switchIndex);
    p.choose("comboBox_biaocheng", 1);

    // Starting a read must put exactly one request on the wire and show the pending status before
    // any answer comes.
    p.page.duqushuju();
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadRequest});
    QCOMPARE(p.status(), QString("Data reading..."));
    // 0x0A is the byte count: ten bytes for the five registers asked for.
    f.line->feed(HubFixture::frame("01 03 0A " + data));
    QCOMPARE(p.combo("comboBox_wenbu")->currentIndex(), switchIndex);
    QCOMPARE(p.edit("le_buchangwendu")->text(), coefficient);
    QCOMPARE(p.combo("comboBox_biaocheng")->currentIndex(), cellIndex);
    QCOMPARE(p.edit("le_biaocheng")->text(), effective);
    QCOMPARE(p.edit("le_tdszhuanhuan")->text(), tds);
    QCOMPARE(p.status(), QString("Parameter setting read completed"));
}

void TestDiandaoCanshushezhi::writeAndReadBack_data()
{
    QTest::addColumn<int>("switchIndex");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<QString>("effective");
    QTest::addColumn<QString>("tds");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("readBack"); // the probe's ten data bytes afterwards
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tdsShown");
    // Entries map to registers as follows: 0.02 becomes 0x0014 (20), cell index 0 is sent as code
    // 2, effective 1 becomes 0x03E8 (1000) and TDS 2 becomes 0x00C8 (200). The read-back here
    // repeats those bytes, so the status reports success.
    QTest::newRow("held") << 0 << "0.02" << 0 << "1" << "2"
                          << QByteArray::fromHex("0110002700050A00000014000203E800C88AF8")
                          << "00 00 00 14 00 02 03 E8 00 C8" << "Parameter setting written successfully" << "2.00";
    // 1.005 becomes 0x03ED (1005) and 1.20 becomes 0x0078 (120). Neither loses a digit on the way
    // to the register.
    QTest::newRow("1.005 and 1.20 held") << 0 << "0.02" << 0 << "1.005" << "1.20"
                                         << QByteArray::fromHex("0110002700050A00000014000203ED00789B4D")
                                         << "00 00 00 14 00 02 03 ED 00 78" << "Parameter setting written successfully"
                                         << "1.20";
    // Cell index 1 is sent as code 3. Under that constant, effective 10 becomes 0x03E8 (1000), the
    // same register the first row gets from 1.
    QTest::newRow("10 with constant 10.0") << 1 << "0.020" << 1 << "10" << "7"
                                           << QByteArray::fromHex("0110002700050A00010014000303E802BCBBEF")
                                           << "00 01 00 14 00 03 03 E8 02 BC"
                                           << "Parameter setting written successfully" << "7.00";
    // The written TDS was 0x00C8 (200), but the read-back holds 0x0064 (100). The page reports the
    // failure and shows the probe's 1.00, not the typed 2.
    QTest::newRow("probe kept its TDS") << 0 << "0.02" << 0 << "1" << "2"
                                        << QByteArray::fromHex("0110002700050A00000014000203E800C88AF8")
                                        << "00 00 00 14 00 02 03 E8 00 64" << "Parameter setting written failed"
                                        << "1.00";
}

void TestDiandaoCanshushezhi::writeAndReadBack()
{
    QFETCH(int, switchIndex);
    QFETCH(QString, coefficient);
    QFETCH(int, cellIndex);
    QFETCH(QString, effective);
    QFETCH(QString, tds);
    QFETCH(QByteArray, wire);
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    QFETCH(QString, tdsShown);
    HubFixture f;
    ConductivityPage p;
    p.connectTo(f.hub.get());
    p.fill(switchIndex, coefficient, cellIndex, effective, tds);

    // Save must send exactly the expected write frame, and nothing else, before any reply.
    p.click("bt_queding");
    QCOMPARE(f.line->writes, QList<QByteArray>{wire});
    QCOMPARE(p.status(), QString("Data writing..."));
    // The probe acknowledges; 3 s later the hub reads the five registers back.
    f.line->feed(kWriteEcho);
    // The fake clock's 3000 ms is the hub's delay before the read-back. The read request appears
    // only after the clock has moved on.
    f.clock.advance(3000); // the probe stores the value before the read-back
    QCOMPARE(f.lastWrite(), kReadRequest);
    // The hub's wait shows until the read-back is answered.
    QCOMPARE(p.status(), QString("Waiting for the probe to store the value..."));
    f.line->feed(HubFixture::frame("01 03 0A " + readBack));
    QCOMPARE(p.status(), status);
    // The field ends up showing the read-back value, which is what the last row's mismatch checks.
    QCOMPARE(p.edit("le_tdszhuanhuan")->text(), tdsShown); // what the probe holds
    // A finished write and read-back, matched or not, raises no message box. Its outcome goes to
    // the status line only.
    QVERIFY(Messages::recorded().isEmpty());
}

void TestDiandaoCanshushezhi::refusedEntry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // the field's text after the refusal
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // 0.0391 is above the 0.039 bound. The field is set to the bound, and the text states the
    // range only.
    QTest::newRow("0.0391 set to the bound") << "le_buchangwendu" << "0.0391" << "0.039"
                                             << "Temperature compensation exceeds the range"
                                             << "Please fill in the value from 0-0.039!";
    // 0.0385 is inside the range but has four decimals. It gets the format text, and the field
    // keeps what was typed.
    QTest::newRow("0.0385 left as typed") << "le_buchangwendu" << "0.0385" << "0.0385"
                                          << "Temperature compensation exceeds the range"
                                          << "Please fill in the value from 0-0.039 with at most 3 decimals!";
    QTest::newRow("abc left as typed") << "le_biaocheng" << "abc" << "abc"
                                       << "The effective value of the conductivity cell exceeds the range"
                                       << "Please fill in the value from 0.8-1.2 with at most 3 decimals!";
    // TDS 9 is above 7, so the field is replaced with 7.
    QTest::newRow("TDS 9 set to the bound") << "le_tdszhuanhuan" << "9" << "7"
                                            << "TDS conversion coefficient is out of range"
                                            << "Please fill in the value from 1-7!";
}

void TestDiandaoCanshushezhi::refusedEntry()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    ConductivityPage p;
    p.connectTo(f.hub.get());
    // Counts the page's write signal, to prove that a refusal stops the request before it leaves
    // the page, not only before the wire.
    QSignalSpy write(&p.page, &diandao_canshushezhi::tochuankouxieruzhi_diandao);
    p.fill(0, "0.02", 0, "1", "2");
    // Overwrites one of the valid entries that fill() typed, so only this field is wrong.
    p.type(field, typed);
    // An earlier Save's success gives way to the refusal.
    p.page.findChild<QLabel *>("lb_tishi")->setText("Parameter setting written successfully");

    p.click("bt_queding");
    QCOMPARE(p.edit(field)->text(), left);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QCOMPARE(write.count(), 0);
    QVERIFY(f.line->writes.isEmpty());
    // The refusal empties the status line, so a success left from an earlier Save does not stay
    // next to a rejected entry.
    QVERIFY(p.status().isEmpty());
}

void TestDiandaoCanshushezhi::saveNeedsPortAndAddress()
{
    {
        // The fixture built with false gives a hub whose port is not open, as both recorded
        // messages state.
        HubFixture f(false);
        ConductivityPage p;
        p.connectTo(f.hub.get());
        QSignalSpy write(&p.page, &diandao_canshushezhi::tochuankouxieruzhi_diandao);
        QSignalSpy back(&p.page, &diandao_canshushezhi::tozhudakaishezhijiaozhun);
        p.fill(0, "0.02", 0, "1", "2");
        p.click("bt_queding");
        // Previous page is refused as well with the port closed. The two clicks give the two
        // identical messages counted below.
        p.click("bt_lueguo");
        QCOMPARE(write.count(), 0);
        QCOMPARE(back.count(), 0);
        QCOMPARE(Messages::recorded().size(), 2);
        for (const Messages::Record &r : Messages::recorded()) {
            QCOMPARE(r.title, QString("Serial port problem"));
            QCOMPARE(r.text, QString("The serial port is not open, please set!"));
        }
        // Nothing was staged for the conductivity write, so a later open cannot send this Save's
        // values.
        QVERIFY(payloadSlot(Op::WriteConductivityParams).isEmpty());
    }
    {
        // Open, then Save without the address read: nothing goes out addressed to nobody.
        HubFixture f;
        // With the address cleared, Save stops at the status prompt. It raises no message box and
        // writes nothing.
        g_slaveAddress.clear();
        ConductivityPage p;
        p.connectTo(f.hub.get());
        p.fill(0, "0.02", 0, "1", "2");
        p.click("bt_queding");
        QVERIFY(f.line->writes.isEmpty());
        QCOMPARE(p.status(), QString("Please click the read button first"));
        QVERIFY(Messages::recorded().isEmpty());
    }
}

void TestDiandaoCanshushezhi::exchangeThatFails_data()
{
    QTest::addColumn<bool>("write");      // a Save, else the read of an opened page
    QTest::addColumn<bool>("echoed");     // the write was acknowledged: the read-back fails
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("status");
    const QString silent = "No answer from the probe";
    QTest::newRow("read unanswered") << false << false << QByteArray() << silent;
    // 0x90 is function 0x10 with the Modbus exception bit set, and 03 is the exception code. The
    // status spells out that code.
    QTest::newRow("write refused") << true << false << QByteArray::fromHex("0190030C01")
                                   << "The probe refused the request (exception 03: illegal data value)";
    // A write with no answer gets its own text, because the probe may have stored the value even
    // though no reply arrived.
    QTest::newRow("write unanswered") << true << false << QByteArray() << "No answer: the probe may have taken the value";
    // The acknowledgement arrived but the read-back that followed did not. This gives the same
    // text as an unanswered read.
    QTest::newRow("read-back unanswered") << true << true << QByteArray() << silent;
}

void TestDiandaoCanshushezhi::exchangeThatFails()
{
    QFETCH(bool, write);
    QFETCH(bool, echoed);
    QFETCH(QByteArray, reply);
    QFETCH(QString, status);
    HubFixture f;
    // With 1200 baud set, a silence ends the exchange at once instead of going on to a baud-rate
    // search.
    g_baudRate = "1200"; // no baud-rate search after a silence
    ConductivityPage p;
    p.connectTo(f.hub.get());
    p.fill(0, "0.02", 0, "1", "2");
    if (write)
        p.click("bt_queding");
    else
        p.page.duqushuju();
    const QString pending = p.status();
    // A failure reported for another operation must leave this page's pending status as it was.
    p.page.xianshishibai(12, LinkFailure::NoAnswer); // another page's operation
    QCOMPARE(p.status(), pending);

    if (echoed) {
        f.line->feed(kWriteEcho);
        f.clock.advance(3000); // the probe stores the value before the read-back
    }
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.line->feed(reply);
    QCOMPARE(p.status(), status);
}

void TestDiandaoCanshushezhi::previousPage()
{
    ConductivityPage p;
    // There is no fixture here. Setting g_portOpen by hand lets the port check pass, so the click
    // gets as far as the signal.
    g_portOpen = 1;
    QSignalSpy back(&p.page, &diandao_canshushezhi::tozhudakaishezhijiaozhun);
    p.click("bt_lueguo");
    QCOMPARE(back.count(), 1);
}

void TestDiandaoCanshushezhi::layout_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("tdsField"); // inside the panel
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1332, 640) << QRect(150, 100, 1001, 479)
                                 << QRect(830, 287, 141, 31);
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(118, 79, 792, 379)
                                << QRect(656, 227, 111, 24);
}

void TestDiandaoCanshushezhi::layout()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, pageSize);
    QFETCH(QRect, panel);
    QFETCH(QRect, tdsField);
    // The override is read while the page is being built, so it is set just before construction.
    // It is cleared right after, so later tests see the real desktop.
    setDesktopSizeOverride(desktop);
    ConductivityPage p;
    setDesktopSizeOverride(QSize());
    // Equal minimum and maximum sizes fix the page at the size derived from the desktop.
    QCOMPARE(p.page.minimumSize(), pageSize);
    QCOMPARE(p.page.maximumSize(), pageSize);
    QWidget *frame = p.page.findChild<QWidget *>("frame_canshu");
    QCOMPARE(frame->geometry(), panel);
    QCOMPARE(p.edit("le_tdszhuanhuan")->geometry(), tdsField);
    // The panel's fields shrink with it: none sticks out.
    for (QWidget *w : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(0, 0), frame->size()).contains(w->geometry()), qPrintable(w->objectName()));
    QCOMPARE(p.button("bt_queding")->text(), QString("Save"));
    QCOMPARE(p.button("bt_lueguo")->text(), QString("Previous page"));

    // Tab runs through the fields in reading order, then the two buttons.
    QStringList order;
    // Walks the focus chain once around from the switch combo, stopping when it comes back to it.
    // Labels and other widgets without tab focus are skipped.
    QWidget *w = p.combo("comboBox_wenbu");
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != p.combo("comboBox_wenbu"));
    QCOMPARE(order, QStringList({"comboBox_wenbu", "le_buchangwendu", "comboBox_biaocheng", "le_biaocheng",
                                 "le_tdszhuanhuan", "bt_queding", "bt_lueguo"}));
}

QTEST_MAIN(TestDiandaoCanshushezhi)
#include "tst_diandao_canshushezhi.moc"
