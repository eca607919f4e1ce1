// The main window: its frame, the page cycle and what each opening sends on
// the wire, the wiring table, the lamp, and the scaling to the desktop.
#include "calibrationhistory.h"
#include "changshangxinxi.h"
#include "chuankou.h"
#include "clock.h"
#include "fakeserialline.h"
#include "globals.h"
#include "messages.h"
#include "mokuaishuxing.h"
#include "scaling.h"
#include "settingsstore.h"
#include "shishixianshi.h"
#include "tongxunshezhi.h"
#include "tiaoshichuangkou.h"
#include "zhujiemian.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include "settingsfixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// A main window whose hub runs on a fake port, on a manual clock.
struct MainWindowFixture {
    ManualClock clock;
    std::unique_ptr<zhujiemian> w;
    FakeSerialLine *line = nullptr; // owned by the hub

    MainWindowFixture()
    {
        resetGlobals();
        Clock::setInstance(&clock);
        Messages::clearRecorded();
        w.reset(new zhujiemian);
        w->hub()->setLineFactory([this] {
            line = new FakeSerialLine;
            return line;
        });
        g_slaveAddress = QStringLiteral("01");
    }
    ~MainWindowFixture()
    {
        w.reset();
        Clock::setInstance(nullptr);
    }

    QLabel *label(const char *name) const { return w->findChild<QLabel *>(QLatin1String(name)); }
    // Clicks a button of the page now in the page area.
    void click(const char *name)
    {
        auto *b = w->currentPage()->findChild<QAbstractButton *>(QLatin1String(name));
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int writes() const { return line ? line->writes.size() : 0; }
    // Opens the port the way the user does, with the communication page's Open.
    void openPort() { click("bt_dakaichuankou"); }
};

template <class Page>
bool showing(const MainWindowFixture &f)
{
    return qobject_cast<Page *>(f.w->currentPage()) != nullptr && f.w->currentPage()->isVisible();
}
} // namespace

class TestZhujiemian : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnTheCommunicationPage();
    void everyRowOfTheWiringConnects();
    void pageCycle();
    void liveDisplayAsksBeforeItShows();
    void lampFollowsTheLine();
    void makerPageNeedsAnOpenPort();
    void parameterPagesOpenReadAndReturn_data();
    void parameterPagesOpenReadAndReturn();
    void calibrationPagesOpenAndReturn_data();
    void calibrationPagesOpenAndReturn();
    void functionKeysOpenTheirWindows();
    void debuggingWindowAndPageShowOnePort();
    void escapeKeepsTheSession();
    void unpluggedAdapterLeadsBackToTheCommunicationPage();
    void scaling_data();
    void scaling();

private:
    TempSettingsStore m_store;
};

void TestZhujiemian::initTestCase()
{
    QVERIFY(m_store.open());
    Messages::setRecording(true);
}

void TestZhujiemian::init()
{
    setDesktopSizeOverride(QSize(1920, 1080));
}

void TestZhujiemian::cleanup()
{
    setDesktopSizeOverride(QSize());
}

void TestZhujiemian::startsOnTheCommunicationPage()
{
    MainWindowFixture f;
    f.w->show();
    QVERIFY(showing<tongxunshezhi>(f));
    QVERIFY(f.label("lb_zhuangtai")->styleSheet().contains(QLatin1String("hongdeng.png")));
    // Filled by the first tick, which runs before the clock starts.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")).match(f.label("le_riqi")->text()).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(f.label("le_shijian")->text()).hasMatch());
    // Then once a second.
    f.label("le_shijian")->setText(QStringLiteral("TextLabel"));
    f.clock.advance(999);
    QCOMPARE(f.label("le_shijian")->text(), QStringLiteral("TextLabel"));
    f.clock.advance(1);
    QVERIFY(f.label("le_shijian")->text() != QLatin1String("TextLabel"));
    QCOMPARE(f.w->windowTitle(),
             QStringLiteral("Combined multi-parameter upper computer setting & calibration software"));
    QCOMPARE(f.label("label_2")->text(), QStringLiteral("Velmora Instruments Co., Ltd."));
    QCOMPARE(f.writes(), 0);
}

// A misspelt signal or slot name only shows when the row is connected; what
// each row does is checked by the tests of its page.
void TestZhujiemian::everyRowOfTheWiringConnects()
{
    MainWindowFixture f;
    QCOMPARE(f.w->failedWires(), 0);
}

// communication -> live display -> module attributes -> maker -> communication;
// only the live display's opening asks the probe (for the mode register).
void TestZhujiemian::pageCycle()
{
    MainWindowFixture f;
    f.w->show();
    f.openPort();
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(f.writes(), 0);
    QWidget *communication = f.w->currentPage();

    f.click("bt_queding");
    QVERIFY(showing<shishixianshi>(f));
    QVERIFY(!communication->isVisible());
    QCOMPARE(f.line->writes, QList<QByteArray>{hex("010300480001041C")});
    QWidget *live = f.w->currentPage();

    f.click("bt_queding");
    QVERIFY(showing<mokuaishuxing>(f));
    QVERIFY(!live->isVisible());
    QCOMPARE(f.writes(), 1);

    f.click("bt_xiayiye");
    QVERIFY(showing<changshangxinxi>(f));
    QCOMPARE(f.writes(), 1);

    f.click("bt_queding");
    QVERIFY(f.w->currentPage() == communication);
    QVERIFY(communication->isVisible());
    QCOMPARE(f.writes(), 1);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestZhujiemian::liveDisplayAsksBeforeItShows()
{
    MainWindowFixture f;
    f.openPort();
    QWidget *pageWhenAsked = nullptr;
    QObject::connect(f.w.get(), &zhujiemian::shishixianshiduzhi,
                     [&] { pageWhenAsked = f.w->currentPage(); });
    f.w->dakaishishixianshi();
    QVERIFY(qobject_cast<tongxunshezhi *>(pageWhenAsked));
    QVERIFY(qobject_cast<shishixianshi *>(f.w->currentPage()));
}

void TestZhujiemian::lampFollowsTheLine()
{
    MainWindowFixture f;
    QLabel *lamp = f.label("lb_zhuangtai");
    f.openPort();
    f.click("bt_queding"); // live display: the mode register is asked for
    f.line->feed(hex("0103020001" "7984"));
    f.clock.advance(500);
    QCOMPARE(lamp->styleSheet(), QStringLiteral("border-image: url(:images/images/lvdeng.png)"));

    f.w->dakaitongxunshezhi();
    f.click("bt_dakaichuankou"); // Close
    QCOMPARE(g_portOpen, 0);
    QCOMPARE(lamp->styleSheet(), QStringLiteral("border-image: url(:/images/images/hongdeng.png)"));
}

void TestZhujiemian::makerPageNeedsAnOpenPort()
{
    MainWindowFixture f;
    f.w->dakaichangshangxinxi();
    f.click("bt_queding");
    QVERIFY(qobject_cast<changshangxinxi *>(f.w->currentPage()));
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QStringLiteral("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QStringLiteral("The serial port is not open, please set!"));
}

void TestZhujiemian::parameterPagesOpenReadAndReturn_data()
{
    QTest::addColumn<QString>("button");   // on the module attributes page
    QTest::addColumn<QString>("page");     // class shown in the page area
    QTest::addColumn<QByteArray>("read");  // what the page asks for on opening; empty: nothing
    QTest::addColumn<QString>("back");     // its button back to the module attributes
    QTest::newRow("conductivity") << "bt_diandaolvcanshu" << "diandao_canshushezhi" << hex("01030027000535C2")
                                  << "bt_lueguo";
    QTest::newRow("pressure") << "bt_yalicanshu" << "yali_canshushezhi" << QByteArray() << "bt_xiayiye";
    QTest::newRow("dissolved oxygen") << "bt_rongjieyangcanshu" << "rongjieyang_canshushezhi"
                                      << hex("0103005E000425DB") << "bt_xiayiye";
    QTest::newRow("turbidity") << "bt_zhuoducanshu" << "zhuodu_canshushezhi" << hex("010300490007D5DE") << "bt_xiayiye";
}

void TestZhujiemian::parameterPagesOpenReadAndReturn()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QByteArray, read);
    QFETCH(QString, back);
    MainWindowFixture f;
    f.w->show();
    f.openPort();
    f.w->dakaimokuaishuxing();
    f.click(qPrintable(button));
    QCOMPARE(QString(f.w->currentPage()->metaObject()->className()), page);
    QVERIFY(f.w->currentPage()->isVisible());
    QCOMPARE(f.writes(), read.isEmpty() ? 0 : 1);
    if (!read.isEmpty())
        QCOMPARE(f.line->writes.last(), read);
    f.click(qPrintable(back));
    QVERIFY(qobject_cast<mokuaishuxing *>(f.w->currentPage()));
}

void TestZhujiemian::calibrationPagesOpenAndReturn_data()
{
    QTest::addColumn<QString>("button"); // on the module attributes page
    QTest::addColumn<QString>("page");   // class shown in the page area
    QTest::addColumn<QString>("back");   // its button onwards
    QTest::addColumn<QString>("then");   // the page that button leads to
    QTest::newRow("pH") << "bt_phbiaoding" << "ph_biaoding" << "bt_fanhui" << "mokuaishuxing";
    QTest::newRow("ORP") << "bt_orpbiaoding" << "orp_biaoding" << "bt_queding" << "mokuaishuxing";
    QTest::newRow("dissolved oxygen") << "bt_rongjieyangjiaozhun" << "rongjieyang_jiaozhun" << "bt_queding"
                                      << "mokuaishuxing";
    QTest::newRow("turbidity") << "bt_zhuodujiaozhun" << "zhuodu_jiaozhun" << "bt_queding" << "mokuaishuxing";
}

void TestZhujiemian::calibrationPagesOpenAndReturn()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QString, back);
    QFETCH(QString, then);
    MainWindowFixture f;
    f.w->show();
    f.openPort();
    f.w->dakaimokuaishuxing();
    f.click(qPrintable(button));
    QCOMPARE(QString(f.w->currentPage()->metaObject()->className()), page);
    QVERIFY(f.w->currentPage()->isVisible());
    f.click(qPrintable(back));
    QCOMPARE(QString(f.w->currentPage()->metaObject()->className()), then);
    if (page == QLatin1String("ph_biaoding")) { // the pH page's result page leads back too
        f.w->dakaibiaodingjieguo();
        QCOMPARE(QString(f.w->currentPage()->metaObject()->className()), QString("biaodingjieguo"));
        f.click("bt_queding");
        QVERIFY(qobject_cast<mokuaishuxing *>(f.w->currentPage()));
    }
}

// F12 the debugging assistant, F11 the calibration history, from any page.
void TestZhujiemian::functionKeysOpenTheirWindows()
{
    MainWindowFixture f;
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QVERIFY(!f.w->hubWindow()); // not even built until asked for
    QCOMPARE(f.label("lb_zhuangtai")->toolTip(), QStringLiteral("F12: serial debugging assistant"));
    QTest::keyClick(f.w.get(), Qt::Key_F12);
    QVERIFY(f.w->hubWindow() && f.w->hubWindow()->isVisible());

    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QTest::keyClick(f.w->currentPage(), Qt::Key_F11);
    auto *history = f.w->findChild<CalibrationHistory *>();
    QVERIFY(history && history->isVisible());
    QCOMPARE(history->windowTitle(), QStringLiteral("Calibration history"));
    // Pressed again, the same window comes to the front.
    QTest::keyClick(f.w.get(), Qt::Key_F11);
    QCOMPARE(f.w->findChildren<CalibrationHistory *>().size(), 1);
}

void TestZhujiemian::debuggingWindowAndPageShowOnePort()
{
    MainWindowFixture f;
    f.w->showHubWindow();
    tiaoshichuangkou *window = f.w->hubWindow();
    auto *windowButton = window->findChild<QPushButton *>("pushButton");
    auto *pageButton = f.w->currentPage()->findChild<QPushButton *>("bt_dakaichuankou");
    QLabel *lamp = f.label("lb_zhuangtai");

    // Opened from the page: the window shows it, and its port and rate only show the line.
    f.openPort();
    QCOMPARE(windowButton->text(), QStringLiteral("Close"));
    QVERIFY(!window->findChild<QComboBox *>("comboBox")->isEnabled());
    QVERIFY(!window->findChild<QComboBox *>("comboBox_2")->isEnabled());
    QCOMPARE(window->findChild<QComboBox *>("comboBox_2")->currentText(), g_baudRate);

    // Closed from the window: the page and the lamp show it.
    f.line->feed(hex("0103020001" "7984"));
    QTest::mouseClick(windowButton, Qt::LeftButton);
    QCOMPARE(g_portOpen, 0);
    QCOMPARE(pageButton->text(), QStringLiteral("Open"));
    QCOMPARE(lamp->styleSheet(), QStringLiteral("border-image: url(:/images/images/hongdeng.png)"));
    // And opened from the window again.
    QTest::mouseClick(windowButton, Qt::LeftButton);
    QCOMPARE(g_portOpen, 1);
    QCOMPARE(pageButton->text(), QStringLiteral("Close"));
}

void TestZhujiemian::unpluggedAdapterLeadsBackToTheCommunicationPage()
{
    // On the live display every way back needs an open port: the window takes
    // the user to the page where it is opened again.
    MainWindowFixture f;
    f.w->show();
    f.openPort();
    f.click("bt_queding");
    f.line->feed(hex("0103020001" "7984"));
    QVERIFY(showing<shishixianshi>(f));
    auto *live = qobject_cast<shishixianshi *>(f.w->currentPage());
    QVERIFY(live->refreshTimer()->isActive());

    f.line->loseDevice();
    QVERIFY(showing<tongxunshezhi>(f));
    QCOMPARE(f.w->currentPage()->findChild<QLabel *>("lb_tishi")->text(),
             QStringLiteral("The serial port was disconnected"));
    QCOMPARE(f.label("lb_zhuangtai")->styleSheet(), QStringLiteral("border-image: url(:/images/images/hongdeng.png)"));
    QVERIFY(!live->refreshTimer()->isActive());
    const int writes = f.writes();
    f.clock.advance(20000);
    QCOMPARE(f.writes(), writes); // idle: nothing is sent, nothing waits
}

void TestZhujiemian::escapeKeepsTheSession()
{
    MainWindowFixture f;
    f.w->show();
    QApplication::setActiveWindow(f.w.get());
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    auto escapeLeavesEverythingShown = [&f] {
        QWidget *page = f.w->currentPage();
        QTest::mouseClick(page, Qt::LeftButton); // a click on the page first, as a user does
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Escape);
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::keyClick(f.w.get(), Qt::Key_Escape);
        return page->isVisible() && f.w->currentPage() == page && f.w->isVisible();
    };
    QVERIFY(escapeLeavesEverythingShown()); // communication page
    f.openPort();
    f.click("bt_queding");
    QVERIFY(escapeLeavesEverythingShown()); // live display
    f.w->dakaimokuaishuxing();
    QVERIFY(escapeLeavesEverythingShown()); // module attributes
    f.w->dakaichangshangxinxi();
    QVERIFY(escapeLeavesEverythingShown()); // maker page
}

void TestZhujiemian::scaling_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("lamp");
    QTest::addColumn<int>("titlePoints");
    // Sizes and the lamp worked out by hand. A desktop smaller than the design
    // gives the main window its width less 40 or its height less 100 pixels,
    // whichever is smaller, but never less than (design x width / 1920) or
    // (design x height / 1080); products truncated.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1335, 844) << QRect(1260, 105, 35, 35) << 30;
    // 1240 / 1335 across, 1024 / 1080 down.
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(1240, 800) << QRect(1170, 99, 32, 33) << 27;
    // 668 / 844 both ways.
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1056, 668) << QRect(997, 83, 27, 27) << 23;
}

void TestZhujiemian::scaling()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, window);
    QFETCH(QRect, lamp);
    QFETCH(int, titlePoints);
    setDesktopSizeOverride(desktop);
    MainWindowFixture f;
    QCOMPARE(f.w->size(), window);
    QCOMPARE(f.w->minimumSize(), window);
    QCOMPARE(f.w->maximumSize(), window);
    QCOMPARE(f.label("lb_zhuangtai")->geometry(), lamp);
    QCOMPARE(f.label("label")->font().pointSize(), titlePoints);
    QCOMPARE(f.w->pos(), QPoint(desktop.width() / 2 - window.width() / 2, desktop.height() / 2 - window.height() / 2));
}

QTEST_MAIN(TestZhujiemian)
#include "tst_zhujiemian.moc"
