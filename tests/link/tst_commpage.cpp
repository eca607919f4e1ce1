// The communication settings page: its decoding, wording and write frames as
// plain functions, and the page itself wired to a hub on a fake port and a
// manual clock, as the main window wires them.
#include "busscandialog.h"
#include "commsettings.h"
#include "simline.h"
#include "hubfixture.h"
#include "scaling.h"
#include "tongxunshezhi.h"
#include "virtualprobe.h"
#include "wiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {
// Adjacent literals such as "019003" "0C01" are joined by the compiler before conversion, so a row
// can keep the CRC visibly apart from the bytes it covers.
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// These are the hints the page shows after a read: a plain reading, a confirmed change, and one
// refusal per module type, as commReadHint picks them.
const char *const kPlain = "Reading successfully, normal communication with the lower-computer";
const char *const kModified = "Information modified successfully";
const char *const kModuleFailed = "Information modified failed!";
const char *const kSensorFailed = "Failed to write slave address";

// A port that also records the line settings of every open and every write,
// across the hub's reopens (each open makes a new line).
class RecordingLine : public FakeSerialLine
{
public:
    // The lists belong to PageRig and outlive every line, since the hub builds a new line through
    // the factory on each open.
    RecordingLine(QList<qint32> *rates, QList<QByteArray> *writes)
        : m_rates(rates)
        , m_writes(writes)
    {
    }
    void applySettings(const LineSettings &s) override
    {
        FakeSerialLine::applySettings(s);
        // Each settings change applied adds one entry, so openRates lists the rate of every open.
        // The failed open in openFailureResetsThePage leaves no entry.
        m_rates->append(s.baudRate);
    }
    qint64 write(const QByteArray &bytes) override
    {
        // Empty writes still pass to the base but are left out of allWrites.
        if (!bytes.isEmpty())
            m_writes->append(bytes);
        // The probe hears only what is sent at its own rate; its answer is
        // waiting for the hub's next look at the port.
        if (probe && settings.baudRate == probe->baudRate()) {
            const QByteArray reply = probe->handle(bytes, Clock::instance()->nowMs());
            probe->commitPending();
            feedQuietly(reply);
        }
        // The base write still runs, so the write times that writeIsReadBack checks are kept.
        return FakeSerialLine::write(bytes);
    }
    // Null leaves the line silent, and tests then supply answers themselves through answer.
    VirtualProbe *probe = nullptr;

private:
    QList<qint32> *m_rates;
    QList<QByteArray> *m_writes;
};

// The page and the hub, connected as the main window connects them.
struct PageRig {
    HubFixture f{false};
    QList<qint32> openRates;    // baud rate of every open
    QList<QByteArray> allWrites; // every write on any line
    // The factory reads this when it makes a line, so a change affects only the next open.
    // openFailureResetsThePage sets it, clicks, then clears it for the retry.
    bool failOpen = false;
    // This is also copied when a line is made, so it must be set before the port is opened.
    VirtualProbe *probe = nullptr; // answers in place of hand-made bytes when set
    std::unique_ptr<tongxunshezhi> page;
    // Tests clear this before an action, so names holds only the signals that action caused.
    std::unique_ptr<SignalLog> pageLog;

    PageRig()
    {
        // The factory is installed before the page is made, so every line the hub opens is a
        // RecordingLine. f.line always points at the newest line, even after the hub closes and
        // reopens the port.
        f.hub->setLineFactory([this] {
            auto *line = new RecordingLine(&openRates, &allWrites);
            line->failOpen = failOpen;
            line->probe = probe;
            f.line = line;
            return line;
        });
        page.reset(new tongxunshezhi);
        page->setHub(f.hub.get());
        pageLog.reset(new SignalLog(page.get()));
        // The main window's own rows for this page.
        WiringParts parts;
        parts.hub = f.hub.get();
        parts.comm = page.get();
        // A nonzero result fails the test and leaves the constructor early, before the error route
        // and the show below.
        QCOMPARE(connectWiring(parts), 0);
        // The main window shows the hub's errors; here the page stands in for it.
        tongxunshezhi *p = page.get();
        // Routing to Messages::critical puts hub errors in Messages::recorded, where
        // openFailureResetsThePage counts one titled Error.
        QObject::connect(f.hub.get(), &chuankou::userError, p,
                         [p](const QString &title, const QString &text) { Messages::critical(p, title, text); });
        // The lamps and the live display belong to the main window: pageLog records them.
        page->show();
    }
    ~PageRig() { pageLog.reset(); }

    template<typename T>
    T *w(const char *name) const
    {
        T *child = page->findChild<T *>(QLatin1String(name));
        // A wrong name stops debug builds here; in other builds the caller gets a null pointer.
        Q_ASSERT(child);
        return child;
    }
    void click(const char *button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    QString hint() const { return w<QLabel>("lb_tishi")->text(); }
    void setModuleType(int index) { w<QComboBox>("comboBox_leixing")->setCurrentIndex(index); }
    void typeAddress(int address)
    {
        QSpinBox *spin = w<QSpinBox>("spinBox");
        // Selecting first makes the typed digits replace the value instead of joining it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(address));
    }
    int baudIndex() const { return w<QComboBox>("comboBox_botelv")->currentIndex(); }
    // The probe's sensor reply is picked up at the next 20 ms poll tick.
    void answer(const QByteArray &bytes)
    {
        f.line->feed(bytes);
        f.clock.advance(20);
    }
};
} // namespace

// The first group checks the page's plain functions with table rows. The second builds a PageRig
// per test and drives the widgets. The last runs whole exchanges on a fake port with a manual
// clock, where every delay is an explicit advance. Tests read and set the g_ globals the page
// shares with the rest of the program.
class TestCommPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void slaveAddressText_data();
    void slaveAddressText();
    void nextBaudRate_data();
    void nextBaudRate();
    void writeFrames_data();
    void writeFrames();
    void decodeReading_data();
    void decodeReading();
    void readHint_data();
    void readHint();

    void scaledToTheDesktop_data();
    void scaledToTheDesktop();
    void portBoxListsEveryPort();
    void openAndClose();
    void openFailureResetsThePage();
    void portClosedRefusesRequests_data();
    void portClosedRefusesRequests();
    void okGoesToTheLiveDisplay();
    void writeBeforeAnyReadSendsNothing();
    void okBeforeAnyReadSaysSo();
    void addressThatIsNotAWholeNumber_data();
    void addressThatIsNotAWholeNumber();
    void portStateFollowsTheHub();
    void refusalIsShown();
    void portListIsRefreshedWhenOpened();
    void tabOrderIsReadingOrder();
    void buttonFeedback();

    void readShowsTheAnswer_data();
    void readShowsTheAnswer();
    void writeIsReadBack_data();
    void writeIsReadBack();
    void silentProbeWalksTheBaudRates();
    void silentWriteClearsThePendingWrite();
    void scanBusChoosesAProbe_data();
    void scanBusChoosesAProbe();
    void scanDialogCancelAndClose();
    void virtualProbeChangesRate_data();
    void virtualProbeChangesRate();
};

void TestCommPage::initTestCase()
{
    // At 1920 x 1080 the page keeps its designed geometry, as the first row of scaledToTheDesktop
    // shows, so widget positions in other tests need no scaling.
    setDesktopSizeOverride(QSize(1920, 1080));
}

void TestCommPage::slaveAddressText_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "01";
    QTest::newRow("10") << 10 << "0a";
    QTest::newRow("15") << 15 << "0f";
    QTest::newRow("16") << 16 << "10";
    QTest::newRow("247") << 247 << "f7";
}

void TestCommPage::slaveAddressText()
{
    QFETCH(int, address);
    QFETCH(QString, text);
    QCOMPARE(::slaveAddressText(address), text);
}

// nextBaudRate steps through the four search rates and wraps from 9600 to 1200. Any other text,
// even empty, comes back unchanged.
void TestCommPage::nextBaudRate_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("next");
    QTest::newRow("1200") << "1200" << "2400";
    QTest::newRow("2400") << "2400" << "4800";
    QTest::newRow("4800") << "4800" << "9600";
    QTest::newRow("9600 wraps") << "9600" << "1200";
    QTest::newRow("other rate kept") << "19200" << "19200";
    QTest::newRow("empty kept") << "" << "";
}

void TestCommPage::nextBaudRate()
{
    QFETCH(QString, rate);
    QFETCH(QString, next);
    QCOMPARE(::nextBaudRate(rate), next);
}

// Rate index 0 to 3 stands for 1200 to 9600 and is written as index + 1. The module frame writes
// that value to register 0x0063 alone. The sensor frame writes two registers from 0x0063, the rate
// value and then the address, so index 3 and address 16 give 00 04 00 10. Either frame starts with
// the current slave text.
void TestCommPage::writeFrames_data()
{
    QTest::addColumn<QString>("slave");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("moduleFrame");
    QTest::addColumn<QString>("sensorFrame");
    QTest::newRow("9600, address 16") << "01" << 3 << 16 << "01 06 00 63 00 04 78 17"
                                      << "01 10 00 63 00 02 04 00 04 00 10 f5 9f";
    QTest::newRow("1200, address 16") << "01" << 0 << 16 << "01 06 00 63 00 01 b8 14"
                                      << "01 10 00 63 00 02 04 00 01 00 10 e5 9e";
    QTest::newRow("2400, address 247") << "01" << 1 << 247 << "01 06 00 63 00 02 f8 15"
                                       << "01 10 00 63 00 02 04 00 02 00 f7 55 d4";
    QTest::newRow("4800 from slave 0a") << "0a" << 2 << 1 << "0a 06 00 63 00 03 38 ae"
                                        << "0a 10 00 63 00 02 04 00 03 00 01 a1 76";
    // An index past 3, or an address outside 1 to 247, yields no frame of either kind.
    QTest::newRow("no such rate") << "01" << 4 << 16 << "" << "";
    QTest::newRow("address 0") << "01" << 3 << 0 << "" << "";
    QTest::newRow("address 248") << "01" << 3 << 248 << "" << "";
}

void TestCommPage::writeFrames()
{
    QFETCH(QString, slave);
    QFETCH(int, baudIndex);
    QFETCH(int, address);
    QFETCH(QString, moduleFrame);
    QFETCH(QString, sensorFrame);
    const QPair<QString, QString> frames = buildCommWriteFrames(slave, baudIndex, address);
    QCOMPARE(frames.first, moduleFrame);
    QCOMPARE(frames.second, sensorFrame);
}

// The rate comes from the low digit of byte 4 of the answer: digits 1 to 4 give indexes 0 to 3 and
// anything else gives -1, so 00 14 gives index 3. The sensor answer also carries the address,
// where 10 hex gives 16. That address is kept only from 1 to 247 and is otherwise 0, and a module
// answer never gives one. A short or empty answer gives -1 and 0.
void TestCommPage::decodeReading_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<int>("moduleType");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("address");
    QTest::newRow("module 1200") << "01 03 02 01 01 78 14" << 0 << 0 << 0;
    QTest::newRow("module 9600") << "01 03 02 01 04 B8 17" << 0 << 3 << 0;
    QTest::newRow("module, only the low digit counts") << "01 03 02 00 14 B8 17" << 0 << 3 << 0;
    QTest::newRow("module, digit 7") << "01 03 02 01 07 F8 16" << 0 << -1 << 0;
    QTest::newRow("module, digit 0") << "01 03 02 01 00 F8 16" << 0 << -1 << 0;
    QTest::newRow("sensor 4800 at 16") << "10 03 02 10 03 09 86" << 1 << 2 << 16;
    QTest::newRow("sensor 2400 at 247") << "F7 03 02 F7 02 00 00" << 1 << 1 << 247;
    QTest::newRow("sensor, letter digit") << "10 03 02 10 0A 00 00" << 1 << -1 << 16;
    QTest::newRow("short answer") << "10 03 02" << 1 << -1 << 0;
    QTest::newRow("sensor at 248: no address") << "F8 03 02 F8 04" << 1 << 3 << 0;
    QTest::newRow("sensor at 0: no address") << "00 03 02 00 04" << 1 << 3 << 0;
    QTest::newRow("empty answer") << "" << 0 << -1 << 0;
}

void TestCommPage::decodeReading()
{
    QFETCH(QString, response);
    QFETCH(int, moduleType);
    QFETCH(int, baudIndex);
    QFETCH(int, address);
    const CommReading r = decodeCommReading(response, moduleType);
    QCOMPARE(r.baudIndex, baudIndex);
    QCOMPARE(r.address, address);
}

// With nothing pending, the plain hint is shown. For the module, a change counts as confirmed when
// the rate read equals the rate written; for the sensor, the address must match too. For both
// types, a pending write met by an unknown rate, -1, counts as failed.
void TestCommPage::readHint_data()
{
    QTest::addColumn<int>("moduleType");
    QTest::addColumn<int>("readBaud");
    QTest::addColumn<int>("readAddress");
    QTest::addColumn<int>("writtenBaud");
    QTest::addColumn<int>("writtenAddress");
    QTest::addColumn<QString>("hint");
    // writtenBaud -1 and writtenAddress 0: nothing pending.
    QTest::newRow("module, nothing written") << 0 << 3 << 0 << -1 << 0 << kPlain;
    QTest::newRow("module, 9600 written, 9600 read") << 0 << 3 << 0 << 3 << 1 << kModified;
    QTest::newRow("module, 9600 written, 1200 read") << 0 << 0 << 0 << 3 << 1 << kModuleFailed;
    QTest::newRow("module, 1200 written, 1200 read") << 0 << 0 << 0 << 0 << 1 << kModified;
    QTest::newRow("module, 1200 written, 9600 read") << 0 << 3 << 0 << 0 << 1 << kModuleFailed;
    QTest::newRow("module, written, rate unknown") << 0 << -1 << 0 << 2 << 1 << kModuleFailed;
    QTest::newRow("module, nothing written, rate unknown") << 0 << -1 << 0 << -1 << 0 << kPlain;
    QTest::newRow("sensor, nothing written") << 1 << 1 << 16 << -1 << 0 << kPlain;
    QTest::newRow("sensor, both as written") << 1 << 3 << 16 << 3 << 16 << kModified;
    QTest::newRow("sensor, 1200 and 16 as written") << 1 << 0 << 16 << 0 << 16 << kModified;
    QTest::newRow("sensor, 1200 written, 9600 read") << 1 << 3 << 16 << 0 << 16 << kSensorFailed;
    QTest::newRow("sensor, other address") << 1 << 3 << 17 << 3 << 16 << kSensorFailed;
    QTest::newRow("sensor, no address in the answer") << 1 << 3 << 0 << 3 << 16 << kSensorFailed;
    QTest::newRow("sensor, written, rate unknown") << 1 << -1 << 16 << 3 << 16 << kSensorFailed;
}

void TestCommPage::readHint()
{
    QFETCH(int, moduleType);
    QFETCH(int, readBaud);
    QFETCH(int, readAddress);
    QFETCH(int, writtenBaud);
    QFETCH(int, writtenAddress);
    QFETCH(QString, hint);
    CommReading r;
    r.baudIndex = readBaud;
    r.address = readAddress;
    QCOMPARE(commReadHint(moduleType, r, writtenBaud, writtenAddress), hint);
}

// The second row traces the scale: 768 - 100 = 668 and 668 / 844 = 0.79147, and each product is
// cut to a whole number. So 1332 gives 1054 and 640 gives 506. The button's 384, 410, 120 and 48
// give 303, 324, 94 and 37, and the 30-point title gives 23.
void TestCommPage::scaledToTheDesktop_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QRect>("openButton"); // designed at 384, 410, 120 x 48
    QTest::addColumn<int>("titlePoints");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1332, 640) << QRect(384, 410, 120, 48) << 30;
    // The main window fills the height less 100 pixels: 668/844 = 0.79147 both ways, every product truncated
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(303, 324, 94, 37) << 23;
}

void TestCommPage::scaledToTheDesktop()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, maximum);
    QFETCH(QRect, openButton);
    QFETCH(int, titlePoints);
    setDesktopSizeOverride(desktop);
    // The desktop size and globals are set before the page is built, because its scaled sizes stay
    // after the size is restored. The restore keeps later tests at the designed size.
    resetGlobals();
    tongxunshezhi page;
    setDesktopSizeOverride(QSize(1920, 1080));
    QCOMPARE(page.maximumSize(), maximum);
    QCOMPARE(page.findChild<QPushButton *>("bt_dakaichuankou")->geometry(), openButton);
    QCOMPARE(page.findChild<QLabel *>("label")->font().pointSize(), titlePoints);
    QCOMPARE(page.findChild<QLabel *>("label")->font().family(), QStringLiteral("Arial"));

    // Start state: digital sensor chosen behind the hidden type box, its hint shown.
    QVERIFY(page.findChild<QComboBox *>("comboBox_leixing")->isHidden());
    QVERIFY(page.findChild<QLabel *>("label_5")->isHidden());
    QCOMPARE(page.findChild<QComboBox *>("comboBox_leixing")->currentText(), QStringLiteral("Digital sensor"));
    QCOMPARE(page.findChild<QLabel *>("lb_tishi")->text(),
             QStringLiteral("Please make sure to click the read button after opening the serial port successfully"));
    // A fresh page leaves the search at 1200 with no write pending, shown by -1 and 0.
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    QCOMPARE(g_writtenBaudIndex, -1);
    QCOMPARE(g_writtenAddress, 0);
}

// COM1 to COM9 take the first nine entries, and any other known port follows them. The box must be
// wide enough for a long device name plus 30 pixels.
void TestCommPage::portBoxListsEveryPort()
{
    addKnownPort(QStringLiteral("/dev/pts/12"));
    PageRig r;
    QComboBox *ports = r.w<QComboBox>("comboBox_chuankouhao");
    QCOMPARE(ports->itemText(0), QStringLiteral("COM1"));
    QCOMPARE(ports->itemText(8), QStringLiteral("COM9"));
    const int pts = ports->findText(QStringLiteral("/dev/pts/12"));
    QVERIFY(pts > 8);
    QVERIFY(ports->width() >= ports->fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB0")) + 30);

    ports->setCurrentIndex(pts);
    // Open uses the selected entry's text as the port name.
    r.click("bt_dakaichuankou");
    QCOMPARE(r.f.line->openedName, QStringLiteral("/dev/pts/12"));

    // A port named at start is the one selected.
    g_portName = QStringLiteral("/dev/pts/12");
    tongxunshezhi started;
    QCOMPARE(started.findChild<QComboBox *>("comboBox_chuankouhao")->currentText(), QStringLiteral("/dev/pts/12"));
}

void TestCommPage::openAndClose()
{
    PageRig r;
    // Index 2 is COM3.
    r.w<QComboBox>("comboBox_chuankouhao")->setCurrentIndex(2);
    r.click("bt_dakaichuankou");
    QCOMPARE(g_portName, QStringLiteral("COM3"));
    QVERIFY(r.f.hub->isPortOpen());
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(r.f.line->openedName, QStringLiteral("COM3"));
    // The port opens at g_baudRate, 1200 on a fresh page, not at the rate box's value.
    QCOMPARE(r.openRates, QList<qint32>{1200});
    QVERIFY(r.page->isOpenSelected());
    QVERIFY(!r.w<QComboBox>("comboBox_chuankouhao")->isEnabled());
    QCOMPARE(r.w<QPushButton>("bt_dakaichuankou")->text(), QStringLiteral("Close"));
    QCOMPARE(r.hint(), QStringLiteral("Please click the read button"));

    r.click("bt_dakaichuankou");
    QVERIFY(!r.f.hub->isPortOpen());
    QCOMPARE(g_portOpen, 0);
    QVERIFY(!r.page->isOpenSelected());
    QVERIFY(r.w<QComboBox>("comboBox_chuankouhao")->isEnabled());
    QCOMPARE(r.w<QPushButton>("bt_dakaichuankou")->text(), QStringLiteral("Open"));
    // Open emitted dakaichuankou. Close emitted tozhuxianhongdeng and then dakaichuankou again,
    // with no other signal between.
    QCOMPARE(r.pageLog->names, QStringList({"dakaichuankou", "tozhuxianhongdeng", "dakaichuankou"}));
    // Nothing the open port's reads said stands beside the red lamp.
    QCOMPARE(r.hint(), QStringLiteral("Please open the serial port first and then click the read button"));

    // The 1000 module asks for the address first.
    r.setModuleType(0);
    r.click("bt_dakaichuankou");
    QCOMPARE(r.hint(),
             QStringLiteral("Please set the slave address to be consistent with the lower machine and click the read button"));
}

void TestCommPage::openFailureResetsThePage()
{
    PageRig r;
    r.failOpen = true;
    g_baudRate = QStringLiteral("4800"); // as in the middle of a baud-rate search
    r.click("bt_dakaichuankou");
    QCOMPARE(g_portOpen, 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QStringLiteral("Error"));
    QCOMPARE(r.hint(), QStringLiteral("Please select the module type first and then open the serial port"));
    // A failed open puts the search back at its first rate.
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    QVERIFY(!r.page->isOpenSelected());
    QCOMPARE(r.w<QPushButton>("bt_dakaichuankou")->text(), QStringLiteral("Open"));
    QVERIFY(r.w<QComboBox>("comboBox_chuankouhao")->isEnabled());
    QVERIFY(r.w<QComboBox>("comboBox_botelv")->isEnabled());
    QVERIFY(r.w<QSpinBox>("spinBox")->isEnabled());

    // The next Open tries again.
    r.failOpen = false;
    r.click("bt_dakaichuankou");
    QCOMPARE(g_portOpen, 1);
    // Only the successful open shows, because the failed attempt recorded no rate.
    QCOMPARE(r.openRates, QList<qint32>{1200});
}

void TestCommPage::portClosedRefusesRequests_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Read") << "bt_duqu";
    QTest::newRow("Write") << "bt_xieru";
    QTest::newRow("OK") << "bt_queding";
    QTest::newRow("Scan bus") << "bt_saomiao";
}

// With the port closed, each button shows one warning and does nothing else: no signal, no write,
// the same hint and both globals unchanged.
void TestCommPage::portClosedRefusesRequests()
{
    QFETCH(QString, button);
    PageRig r;
    const QString before = r.hint();
    // The temporary Latin-1 bytes live until the end of this statement, which is long enough for
    // click.
    r.click(button.toLatin1().constData());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Warning);
    QCOMPARE(Messages::recorded().first().title, QStringLiteral("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QStringLiteral("The serial port is not open, please set!"));
    QVERIFY(r.pageLog->names.isEmpty());
    QVERIFY(r.allWrites.isEmpty());
    QCOMPARE(r.hint(), before);
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    QCOMPARE(g_writtenBaudIndex, -1);
}

void TestCommPage::writeBeforeAnyReadSendsNothing()
{
    PageRig r;
    g_slaveAddress.clear(); // as at program start: no probe has answered yet
    r.click("bt_dakaichuankou");
    // Write needs the slave address a read leaves in g_slaveAddress. With it empty, nothing is
    // sent and nothing is pending.
    r.click("bt_xieru");
    QVERIFY(r.allWrites.isEmpty());
    QCOMPARE(r.hint(), QStringLiteral("Please click the read button first"));
    QCOMPARE(g_writtenBaudIndex, -1);
}

void TestCommPage::okBeforeAnyReadSaysSo()
{
    PageRig r;
    g_slaveAddress.clear();
    r.click("bt_dakaichuankou");
    r.pageLog->clear();
    // OK needs that address too, and with it empty no signal goes out.
    r.click("bt_queding");
    QVERIFY(r.pageLog->names.isEmpty());
    QCOMPARE(r.hint(), QStringLiteral("Please click the read button first"));
}

void TestCommPage::addressThatIsNotAWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    // Each row is text the spin box keeps but that is no whole number from 1 to 247: a decimal, an
    // exponent, one past the range, and nothing at all.
    QTest::newRow("2.5") << "2.5";
    QTest::newRow("1e2") << "1e2";
    QTest::newRow("248") << "248";
    QTest::newRow("empty") << "";
}

void TestCommPage::addressThatIsNotAWholeNumber()
{
    QFETCH(QString, typed);
    PageRig r;
    r.setModuleType(0); // the 1000 module's address is typed in
    r.click("bt_dakaichuankou");
    QSpinBox *spin = r.w<QSpinBox>("spinBox");
    spin->setFocus();
    spin->selectAll();
    // Delete empties the selected text, so only the typed row stays, unlike with typeAddress.
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, typed);
    QCOMPARE(spin->text(), typed); // not quietly turned into another number
    r.click("bt_duqu");
    QVERIFY(r.allWrites.isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QStringLiteral("The slave address exceeds the range"));
    QCOMPARE(Messages::recorded().first().text, QStringLiteral("Please fill in a whole number from 1 to 247"));
    // The messages are cleared so that the count below shows the message from Write alone.
    Messages::clearRecorded();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, typed);
    r.click("bt_xieru");
    QVERIFY(r.allWrites.isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
}

void TestCommPage::portStateFollowsTheHub()
{
    // The debugging window opens and closes the same port: the page follows.
    PageRig r;
    QPushButton *open = r.w<QPushButton>("bt_dakaichuankou");
    // The hub's own button toggles the same port, and the page's button and port box follow
    // without being touched.
    r.f.hub->on_pushButton_clicked();
    QVERIFY(r.page->isOpenSelected());
    QCOMPARE(open->text(), QStringLiteral("Close"));
    QVERIFY(!r.w<QComboBox>("comboBox_chuankouhao")->isEnabled());
    r.f.hub->on_pushButton_clicked();
    QVERIFY(!r.page->isOpenSelected());
    QCOMPARE(open->text(), QStringLiteral("Open"));

    // The adapter is pulled out while open.
    r.click("bt_dakaichuankou");
    // The page goes back to its closed look and says why.
    r.f.line->loseDevice();
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QVERIFY(r.w<QComboBox>("comboBox_chuankouhao")->isEnabled());
    QCOMPARE(r.hint(), QStringLiteral("The serial port was disconnected"));
    // Back in: Open works again.
    r.click("bt_dakaichuankou");
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(open->text(), QStringLiteral("Close"));
}

void TestCommPage::refusalIsShown()
{
    PageRig r;
    r.click("bt_dakaichuankou");
    // On a fresh page the type is the digital sensor, so the write is the function 10 frame, and
    // the refusal answers it with the high bit set: 90.
    r.click("bt_xieru");
    r.f.answer(hex("019003" "0C01")); // 01 90 03: illegal data value
    QCOMPARE(r.hint(), QStringLiteral("The probe refused the request (exception 03: illegal data value)"));
}

void TestCommPage::portListIsRefreshedWhenOpened()
{
    PageRig r;
    QComboBox *box = r.w<QComboBox>("comboBox_chuankouhao");
    const QString plugged = QStringLiteral("/dev/ttyUSB-plugged-later");
    QCOMPARE(box->findText(plugged), -1);
    addKnownPort(plugged);
    // Opening the list rereads the known ports, so a port added after the page was built appears.
    box->showPopup();
    box->hidePopup();
    QVERIFY(box->findText(plugged) >= 0);
}

void TestCommPage::tabOrderIsReadingOrder()
{
    PageRig r;
    r.w<QComboBox>("comboBox_leixing")->show(); // shown here so it takes part in the chain
    const QStringList expected{"comboBox_chuankouhao", "bt_dakaichuankou", "comboBox_leixing", "bt_duqu",
                               "comboBox_botelv",      "spinBox",          "bt_xieru",         "bt_queding",
                               "bt_saomiao"};
    QStringList chain;
    QWidget *w = r.w<QWidget>("comboBox_chuankouhao");
    for (int i = 0; i < expected.size(); ++i, w = w->nextInFocusChain()) {
        // The loop skips unnamed widgets, Qt's internal qt_ ones and any that take no focus. The
        // for step then moves past the widget just recorded, so it is not counted twice.
        while (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain(); // the spin box's own line edit, the labels and the like
        chain << w->objectName();
    }
    QCOMPARE(chain, expected);
}

void TestCommPage::okGoesToTheLiveDisplay()
{
    PageRig r;
    r.click("bt_dakaichuankou");
    r.pageLog->clear();
    // With g_slaveAddress at its start value, OK only asks for the live display and shows no
    // message.
    r.click("bt_queding");
    QCOMPARE(r.pageLog->names, QStringList{"tozhudakaimokuaishuxing"});
    QVERIFY(Messages::recorded().isEmpty());
}

void TestCommPage::buttonFeedback()
{
    PageRig r;
    // Pressing must show anniu2.png and releasing must bring back anniu1.png.
    for (const char *name : {"bt_duqu", "bt_xieru", "bt_queding"}) {
        QPushButton *b = r.w<QPushButton>(name);
        QTest::mousePress(b, Qt::LeftButton);
        QVERIFY2(b->styleSheet().contains("anniu2.png"), name);
        QTest::mouseRelease(b, Qt::LeftButton);
        QVERIFY2(b->styleSheet().contains("anniu1.png"), name);
    }
}

// The module read is built from the typed address: 0a 03 00 63 00 01 and its CRC for address 10.
// The sensor read is always ee dd cc, whatever is typed. The rate box ends at the decoded index,
// or stays at 2 when the digit is unknown. The spin box shows the sensor's own address but keeps
// the typed one for the module.
void TestCommPage::readShowsTheAnswer_data()
{
    QTest::addColumn<int>("moduleType");
    QTest::addColumn<int>("address");   // typed into the spin box
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("baudIndex"); // combo afterwards (it starts at 2, 4800)
    QTest::addColumn<int>("spin");
    QTest::addColumn<QString>("slave");
    QTest::newRow("module at 10") << 0 << 10 << hex("0a030063000175" "6f") << hex("0a03020a02" "9ae4") << 1 << 10
                                  << "0a";
    QTest::newRow("module at 247") << 0 << 247 << hex("f7030063000160" "82") << hex("f70302f704" "37a2") << 3 << 247
                                   << "f7";
    QTest::newRow("module, unknown rate digit") << 0 << 1 << hex("0103006300017414") << hex("0103020107" "f816") << 2
                                                << 1 << "01";
    QTest::newRow("sensor at 16") << 1 << 5 << hex("eeddcc") << hex("1003021003" "0986") << 2 << 16 << "10";
    QTest::newRow("sensor at 247") << 1 << 5 << hex("eeddcc") << hex("f70302f701" "f7a1") << 0 << 247 << "f7";
}

void TestCommPage::readShowsTheAnswer()
{
    QFETCH(int, moduleType);
    QFETCH(int, address);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(int, baudIndex);
    QFETCH(int, spin);
    QFETCH(QString, slave);
    PageRig r;
    r.setModuleType(moduleType);
    // The box is set before opening, yet the port still opens at 1200 from g_baudRate.
    r.w<QComboBox>("comboBox_botelv")->setCurrentIndex(2);
    r.click("bt_dakaichuankou");
    r.typeAddress(address);
    QCOMPARE(r.w<QSpinBox>("spinBox")->value(), address);
    r.pageLog->clear();

    r.click("bt_duqu");
    QCOMPARE(r.allWrites, QList<QByteArray>{request});
    QCOMPARE(r.f.line->settings.baudRate, 1200); // the request goes out at the rate the port was opened with
    QCOMPARE(g_baudRate, QStringLiteral("2400")); // the next rate of the search
    QCOMPARE(g_moduleType, moduleType);
    QCOMPARE(r.hint(), moduleType == 0 ? QStringLiteral("Reading...")
                                       : QStringLiteral("Reading the baud rate and slave address of the lower computer..."));

    r.answer(answer);
    QCOMPARE(r.baudIndex(), baudIndex);
    QCOMPARE(r.w<QSpinBox>("spinBox")->value(), spin);
    QCOMPARE(g_slaveAddress, slave);
    QCOMPARE(r.hint(), QString(kPlain));
    // A shown answer puts the search back at 1200.
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    // Exactly these two signals come in this order, and only one write is made, so there is no
    // retry after the answer.
    QCOMPARE(r.pageLog->names, QStringList({"toduqubotelv", "tozhuxianlvdeng"}));
    QCOMPARE(r.allWrites.size(), 1);
}

void TestCommPage::writeIsReadBack_data()
{
    QTest::addColumn<int>("moduleType");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("writeFrame");
    QTest::addColumn<QByteArray>("writeReply");
    QTest::addColumn<QByteArray>("readRequest");
    QTest::addColumn<QByteArray>("readBack");
    QTest::addColumn<QString>("hint");
    // The module's write is confirmed by an echo of the frame itself, while the sensor answers its
    // two-register write with a shorter reply. After either, the read request is the one that type
    // uses for Read.
    const QByteArray moduleEcho9600 = hex("0106006300047817");
    const QByteArray moduleEcho1200 = hex("010600630001b814");
    const QByteArray sensorReply = hex("011000630002b1d6");
    const QByteArray moduleRead = hex("0103006300017414");
    const QByteArray sensorRead = hex("eeddcc");
    QTest::newRow("module 9600, reads 9600") << 0 << 3 << 1 << moduleEcho9600 << moduleEcho9600 << moduleRead
                                             << hex("0103020104" "b817") << kModified;
    QTest::newRow("module 9600, reads 1200") << 0 << 3 << 1 << moduleEcho9600 << moduleEcho9600 << moduleRead
                                             << hex("0103020101" "7814") << kModuleFailed;
    // A write of 1200 baud is a pending write like any other.
    QTest::newRow("module 1200, reads 1200") << 0 << 0 << 1 << moduleEcho1200 << moduleEcho1200 << moduleRead
                                             << hex("0103020101" "7814") << kModified;
    QTest::newRow("module 1200, reads 9600") << 0 << 0 << 1 << moduleEcho1200 << moduleEcho1200 << moduleRead
                                             << hex("0103020104" "b817") << kModuleFailed;
    QTest::newRow("sensor 9600 at 16, as written")
        << 1 << 3 << 16 << hex("0110006300020400040010f59f") << sensorReply << sensorRead
        << hex("1003021004" "4844") << kModified;
    QTest::newRow("sensor 1200 at 16, as written")
        << 1 << 0 << 16 << hex("0110006300020400010010e59e") << sensorReply << sensorRead
        << hex("1003021001" "8847") << kModified;
    QTest::newRow("sensor 1200 at 16, reads 9600")
        << 1 << 0 << 16 << hex("0110006300020400010010e59e") << sensorReply << sensorRead
        << hex("1003021004" "4844") << kSensorFailed;
    QTest::newRow("sensor 9600 at 16, reads address 17")
        << 1 << 3 << 16 << hex("0110006300020400040010f59f") << sensorReply << sensorRead
        << hex("1103021104" "7414") << kSensorFailed;
}

void TestCommPage::writeIsReadBack()
{
    QFETCH(int, moduleType);
    QFETCH(int, baudIndex);
    QFETCH(int, address);
    QFETCH(QByteArray, writeFrame);
    QFETCH(QByteArray, writeReply);
    QFETCH(QByteArray, readRequest);
    QFETCH(QByteArray, readBack);
    QFETCH(QString, hint);
    PageRig r;
    r.setModuleType(moduleType);
    r.click("bt_dakaichuankou");
    r.w<QComboBox>("comboBox_botelv")->setCurrentIndex(baudIndex);
    r.typeAddress(address);

    r.click("bt_xieru");
    QCOMPARE(r.hint(), QStringLiteral("Writing..."));
    QCOMPARE(r.allWrites, QList<QByteArray>{writeFrame});
    // The written rate index and address stay pending until a read decides the hint.
    QCOMPARE(g_writtenBaudIndex, baudIndex);
    QCOMPARE(g_writtenAddress, address);

    // The probe confirms; the hub closes and reopens the port and the page reads again.
    const qint64 confirmedAt = r.f.clock.nowMs();
    r.f.line->feed(writeReply);
    // After the confirmation the hub reopens at 1200, the second entry, and sends the read exactly
    // 400 ms after the reply was fed.
    r.f.clock.advance(400);
    QCOMPARE(r.openRates, QList<qint32>({1200, 1200}));
    QCOMPARE(r.allWrites, QList<QByteArray>({writeFrame, readRequest}));
    QCOMPARE(r.f.line->writeTimes.last() - confirmedAt, 400);
    QVERIFY(r.f.hub->isPortOpen());
    QVERIFY(r.page->isOpenSelected());

    r.answer(readBack);
    QCOMPARE(r.hint(), hint);
    // With the read-back done, the search is again at its first rate.
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
}

void TestCommPage::silentProbeWalksTheBaudRates()
{
    PageRig r;
    r.click("bt_dakaichuankou");
    r.click("bt_duqu");
    // Each try of the sensor read gives up after 20 ticks of 20 ms, then the
    // port is reopened at the next rate (2 x 200 ms) and the read repeated.
    for (int i = 0; i < 10; ++i)
        r.f.clock.advance(500);

    // Each rate costs 20 x 20 ms plus 2 x 200 ms, which is 800 ms, so four rates take 3200 ms,
    // within the 5000 ms advanced. After 9600 fails, the search stops with the port left open at
    // 9600.
    QCOMPARE(r.openRates, QList<qint32>({1200, 2400, 4800, 9600}));
    QCOMPARE(r.allWrites, QList<QByteArray>({hex("eeddcc"), hex("eeddcc"), hex("eeddcc"), hex("eeddcc")}));
    QCOMPARE(r.hint(), QStringLiteral("Read failed"));
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    QCOMPARE(r.pageLog->count("tozhuxianlvdeng"), 0);
    QVERIFY(r.page->isOpenSelected());
    QVERIFY(r.f.hub->isPortOpen());

    // A later answer at 9600 is shown as usual: the search is over.
    r.click("bt_duqu");
    // The port is already at 9600, so this answer is read without a search.
    r.answer(hex("1003021004" "4844"));
    QCOMPARE(r.baudIndex(), 3);
    QCOMPARE(r.hint(), QString(kPlain));
}

void TestCommPage::silentWriteClearsThePendingWrite()
{
    PageRig r;
    r.click("bt_dakaichuankou");
    r.w<QComboBox>("comboBox_botelv")->setCurrentIndex(0);
    r.typeAddress(16);
    r.click("bt_xieru");
    QCOMPARE(g_writtenBaudIndex, 0);
    r.f.clock.advance(10000); // 20 ticks of 500 ms at 1200 baud: no search
    QCOMPARE(r.hint(), QStringLiteral("Read failed"));
    // The time-out drops the pending write, so no later read is judged against it.
    QCOMPARE(g_writtenBaudIndex, -1);
    QCOMPARE(g_writtenAddress, 0);
    // With no confirmation, the port is never reopened.
    QCOMPARE(r.openRates, QList<qint32>{1200});

    // Nothing is pending any more: a read of 9600 is a plain read, not a failed change.
    r.f.clock.advance(r.f.gapMs()); // the line's silence after the time-out
    r.click("bt_duqu");
    r.answer(hex("1003021004" "4844"));
    QCOMPARE(r.hint(), QString(kPlain));
}

// Each row moves the probe one step along the same cycle nextBaudRate follows, with 9600 wrapping
// to 1200.
void TestCommPage::virtualProbeChangesRate_data()
{
    QTest::addColumn<int>("fromRate");
    QTest::addColumn<int>("toIndex");
    QTest::addColumn<int>("toRate");
    QTest::newRow("1200 to 2400") << 1200 << 1 << 2400;
    QTest::newRow("2400 to 4800") << 2400 << 2 << 4800;
    QTest::newRow("4800 to 9600") << 4800 << 3 << 9600;
    QTest::newRow("9600 to 1200") << 9600 << 0 << 1200;
}

void TestCommPage::virtualProbeChangesRate()
{
    QFETCH(int, fromRate);
    QFETCH(int, toIndex);
    QFETCH(int, toRate);
    VirtualProbe probe;
    QVERIFY(probe.setBaudRate(fromRate));
    probe.setAddress(1);
    PageRig r;
    r.probe = &probe;
    r.click("bt_dakaichuankou");

    // The search finds the probe at its rate.
    r.click("bt_duqu");
    // 8 x 500 ms covers the 3200 ms a search of all four rates needs at most.
    for (int i = 0; i < 8; ++i)
        r.f.clock.advance(500);
    QCOMPARE(r.hint(), QString(kPlain));
    QCOMPARE(r.openRates.last(), fromRate);
    QCOMPARE(r.w<QComboBox>("comboBox_botelv")->currentText(), QString::number(fromRate));
    QCOMPARE(g_slaveAddress, QStringLiteral("01"));

    // Write the new rate and address 16; the read-back searches again and finds both.
    r.w<QComboBox>("comboBox_botelv")->setCurrentIndex(toIndex);
    r.typeAddress(16);
    r.click("bt_xieru");
    // The write is confirmed at the old rate, and the read-back then searches from 1200 up to the
    // probe's new rate.
    for (int i = 0; i < 10; ++i)
        r.f.clock.advance(500);
    QCOMPARE(probe.baudRate(), toRate);
    QCOMPARE(probe.address(), 16);
    QCOMPARE(r.openRates.last(), toRate);
    QCOMPARE(r.hint(), QString(kModified));
    QCOMPARE(r.baudIndex(), toIndex);
    QCOMPARE(r.w<QSpinBox>("spinBox")->value(), 16);
    QCOMPARE(g_slaveAddress, QStringLiteral("10"));
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
}

void TestCommPage::scanBusChoosesAProbe_data()
{
    QTest::addColumn<bool>("calibrate");
    QTest::newRow("use this probe") << false;
    QTest::newRow("calibrate these probes") << true;
}

// Here the factory makes a SimSerialLine carrying three probes, so RecordingLine, openRates and
// allWrites are not used and line is the only view of the port. The scan runs at the rate box's
// 9600 although the port was opened at 1200. The loop allows up to 4000 x 10 ms, 40 s, and stops
// as soon as the scan ends.
void TestCommPage::scanBusChoosesAProbe()
{
    // Three probes on one line at 9600; the page was left at 1200 by an earlier Read.
    QFETCH(bool, calibrate);
    PageRig r;
    VirtualProbe one, five, nine;
    five.setAddress(5);
    nine.setAddress(9);
    SimSerialLine *line = nullptr;
    r.f.hub->setLineFactory([&] {
        line = new SimSerialLine(&one);
        line->addProbe(&five);
        line->addProbe(&nine);
        return line;
    });
    r.click("bt_dakaichuankou");
    QVERIFY(g_portOpen);
    r.w<QComboBox>("comboBox_botelv")->setCurrentText(QStringLiteral("9600"));
    r.click("bt_saomiao");
    BusScanDialog *dialog = r.page->scanDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>("bt_start"), Qt::LeftButton);
    QVERIFY(dialog->scan().isRunning());
    QVERIFY(dialog->findChild<QLabel *>("lb_progress")->text().contains(QStringLiteral("at 9600 baud, about")));
    QCOMPARE(dialog->findChild<QPushButton *>("bt_cancel")->text(), QStringLiteral("Cancel"));
    for (int i = 0; i < 4000 && dialog->scan().isRunning(); ++i)
        r.f.clock.advance(10);
    QVERIFY(!dialog->scan().isRunning());
    QCOMPARE(line->settings().baudRate, 1200); // back at the rate it was opened with

    QTreeWidget *list = dialog->findChild<QTreeWidget *>("tw_found");
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("5"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("9600"));
    QVERIFY(list->topLevelItem(1)->text(2).endsWith(QString::fromUtf8("\u00B0C")));
    QCOMPARE(dialog->findChild<QLabel *>("lb_progress")->text(), QStringLiteral("Scan finished: 3 probes found"));
    list->setCurrentItem(list->topLevelItem(1));
    if (calibrate) {
        // The rack goes to the batch, and the line to the rate they were found at.
        QSignalSpy batch(r.page.get(), &tongxunshezhi::calibrateProbes);
        QTest::mouseClick(dialog->findChild<QPushButton *>("bt_calibrate"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(batch.count(), 1);
        // The batch gets every address found, 1, 5 and 9, not only the selected row.
        QCOMPARE(batch.first().first().value<QList<int>>(), (QList<int>{1, 5, 9}));
        QCOMPARE(line->settings().baudRate, 9600);
        QCOMPARE(r.f.hub->openBaudRate(), QStringLiteral("9600"));
        return;
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>("bt_use"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());

    // As if Read had found it: the rate and address shown, every page asks at 05, at 9600.
    QCOMPARE(r.w<QSpinBox>("spinBox")->value(), 5);
    QCOMPARE(r.w<QComboBox>("comboBox_botelv")->currentText(), QStringLiteral("9600"));
    QCOMPARE(g_slaveAddress, QStringLiteral("05"));
    // g_baudRate holds where a search starts, so it stays 1200 though the port now runs at 9600.
    QCOMPARE(g_baudRate, QStringLiteral("1200"));
    QCOMPARE(r.hint(), QString::fromLatin1(kPlain));
    QCOMPARE(r.pageLog->count("tozhuxianlvdeng"), 1);
    QCOMPARE(line->settings().baudRate, 9600);
    QCOMPARE(r.f.hub->openBaudRate(), QStringLiteral("9600"));
    r.f.log->clear();
    // A request from another page now goes to address 05 at 9600, and its answer reaches the live
    // display 200 ms later.
    r.f.hub->send(Op::ReadLiveValues, nullptr);
    QCOMPARE(line->writes.last().left(2), QByteArray::fromHex("0503"));
    r.f.clock.advance(200);
    QCOMPARE(r.f.log->count("toshishixianshishuju"), 1);
    QCOMPARE(g_response.left(2), QStringLiteral("05"));
}

void TestCommPage::scanDialogCancelAndClose()
{
    PageRig r;
    r.click("bt_dakaichuankou");
    r.click("bt_saomiao");
    BusScanDialog *dialog = r.page->scanDialog();
    QVERIFY(dialog);
    // The all-rates box lengthens the scan; one second in, the estimate reads about 14, and the
    // first rate tried is 1200.
    dialog->findChild<QCheckBox *>("cb_allRates")->setChecked(true);
    QTest::mouseClick(dialog->findChild<QPushButton *>("bt_start"), Qt::LeftButton);
    QCOMPARE(r.f.line->settings.baudRate, 1200);
    r.f.clock.advance(1000);
    QVERIFY(dialog->findChild<QLabel *>("lb_progress")->text().contains(QStringLiteral("about 14")));
    QPushButton *cancel = dialog->findChild<QPushButton *>("bt_cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    r.f.clock.advance(1000);
    QVERIFY(!dialog->scan().isRunning());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>("lb_progress")->text(), QStringLiteral("Scan cancelled: 0 probes found"));
    QVERIFY(!dialog->findChild<QPushButton *>("bt_use")->isEnabled());
    const int sent = r.allWrites.size();
    r.f.clock.advance(10000);
    // After cancelling, nothing more is sent, even ten seconds later.
    QCOMPARE(r.allWrites.size(), sent);
    // Nothing chosen: the page is as it was.
    QCOMPARE(cancel->text(), QStringLiteral("Close"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(r.pageLog->count("tozhuxianlvdeng"), 0);
    // With nothing chosen, the slave address keeps its start value 01.
    QCOMPARE(g_slaveAddress, QStringLiteral("01"));
}

QTEST_MAIN(TestCommPage)
#include "tst_commpage.moc"
