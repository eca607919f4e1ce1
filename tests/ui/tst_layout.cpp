// Every window and page, as a technician reaches them against the virtual
// probe, at every supported screen size and in both languages: no text under
// the smallest point size, none cut off, none on another.
// MP_LAYOUT_SHOTS=DIR also saves each window as DIR/<size>-<lang>-<step>.png.
#include "batchcalibration.h"
#include "batchwindow.h"
#include "busscandialog.h"
#include "calibrationhistory.h"
#include "calibrationsession.h"
#include "detailsdialog.h"
#include "denglu.h"
#include "endtoendfixture.h"
#include "globals.h"
#include "layoutcheck.h"
#include "limitsdialog.h"
#include "messages.h"
#include "mimaxiugai.h"
#include "popupcombobox.h"
#include "scaling.h"
#include "settingsfixture.h"
#include "shishixianshi.h"
#include "simline.h"
#include "tiaoshichuangkou.h"
#include "virtualprobe.h"
#include "zhujiemian.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace EndToEnd;

// Faults are gathered over the whole walk and reported only at its end, so one failing row lists
// every fault of every step.
class TestLayout : public QObject
{
    Q_OBJECT
private:
    // Opened in initTestCase; its temporary directory is the working directory for as long as the
    // test object lives.
    TempSettingsStore m_store;
    // Installed as the Clock instance for the whole run and removed in cleanupTestCase; every wait
    // below is a call to its advance with a count of milliseconds.
    ManualClock m_clock;
    // Each entry is the step name, ": ", then the fault; the report at the end of a row splits
    // them apart again.
    QStringList m_faults;
    // Empty unless MP_LAYOUT_SHOTS is set; otherwise something like DIR/1366x768-zh-, to which the
    // step and ".png" are appended.
    QString m_shotPrefix;

    void look(const QString &step, QWidget *window)
    {
        window->show();
        // Layouts settle on posted events, as the event loop would run them.
        QCoreApplication::sendPostedEvents();
        // The second pass delivers layout requests posted while the first one ran.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString &fault : LayoutCheck::faultsOf(window))
            m_faults << step + QLatin1String(": ") + fault;
        const QSize desktop = desktopSize();
        // Only the window's position and size are compared, not its frame: at 1280x720, a window
        // at 0,0 that is 1280x721 is reported.
        if (!QRect(QPoint(0, 0), desktop).contains(QRect(window->pos(), window->size())))
            m_faults << step + QLatin1String(": window off the desktop");
        // Steps opened twice, such as "module" and "ph", write to the same file, so the later
        // picture replaces the earlier one.
        if (!m_shotPrefix.isEmpty())
            window->grab().save(m_shotPrefix + step + QLatin1String(".png"));
    }

    // The first visible top-level widget that inherits className, or nullptr when there is none;
    // callers check it with QVERIFY before they use it.
    QWidget *topLevel(const char *className)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits(className) && w->isVisible())
                return w;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Without a store on file, every row fails here before any window is built.
        QVERIFY(m_store.open());
        Messages::setRecording(true);
        Clock::setInstance(&m_clock);
        useReadableComboLists(*qApp); // as the program starts
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }
    // Runs after every row, a failed one too, so the next row does not inherit this row's desktop
    // size.
    void cleanup() { setDesktopSizeOverride(QSize()); }

    // Four sizes by two languages, eight rows named like "1366x768 zh".
    void everyWindow_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<bool>("chinese");
        for (const QSize &size : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)})
            for (bool chinese : {false, true})
                QTest::addRow("%dx%d %s", size.width(), size.height(), chinese ? "zh" : "en") << size << chinese;
    }

    void everyWindow()
    {
        QFETCH(QSize, desktop);
        QFETCH(bool, chinese);
        QTranslator translator;
        if (chinese) {
            // Only Chinese rows load and install a translator; it is removed again once the
            // windows are gone.
            QVERIFY2(translator.load(QStringLiteral(MP_LANG_ZH_QM)),
                     MP_LANG_ZH_QM " was not built (lrelease, Debian package qttools5-dev-tools)");
            QApplication::installTranslator(&translator);
        }
        const QString shots = qEnvironmentVariable("MP_LAYOUT_SHOTS");
        m_shotPrefix = shots.isEmpty() ? QString()
                                       : QDir(shots).filePath(QStringLiteral("%1x%2-%3-")
                                                                   .arg(desktop.width())
                                                                   .arg(desktop.height())
                                                                   .arg(chinese ? "zh" : "en"));
        m_faults.clear();
        setDesktopSizeOverride(desktop);
        // Put back only after the block below has destroyed every window of the row.
        const QFont appFont = QApplication::font();
        // Set before any window of the row is built.
        QApplication::setFont(globalFont(desktop));
        resetGlobals();
        // Declared before the block, so it outlives the windows whose line factory holds a
        // reference to it.
        VirtualProbe probe;

        {
            // Every window built in this block is destroyed at its end, before the font and
            // translator are restored.
            denglu login;
            look(QStringLiteral("login"), &login);
            click(&login, "bt_xiugai");
            look(QStringLiteral("password"), login.passwordDialog());
            login.passwordDialog()->close();

            zhujiemian *main = login.mainWindow();
            // Set before the connect and read buttons are clicked, so the lines the hub makes talk
            // to the virtual probe.
            main->hub()->setLineFactory([&probe] { return new SimSerialLine(&probe); });
            QTest::keyClicks(login.findChild<QLineEdit *>("le_mima"), "1389");
            click(&login, "bt_denglu");
            QVERIFY(main->isVisible());
            click(main->currentPage(), "bt_dakaichuankou");
            click(main->currentPage(), "bt_duqu");
            // The check waits five seconds of the test clock, so the page is seen after the read
            // rather than as the click left it.
            m_clock.advance(5000);
            look(QStringLiteral("comm"), main);

            // Each page as it opens, then as its work leaves it: results,
            // status lines and hints are the longest texts a page shows.
            QWidget *page = nullptr;
            // Calls the given slot of the main window, waits five seconds, then keeps the current
            // page in page, which press acts on until the next open.
            const auto open = [&](void (zhujiemian::*slot)(), const char *step) {
                (main->*slot)();
                m_clock.advance(5000);
                page = main->currentPage();
                look(QLatin1String(step), main);
            };
            // Clicks a button on the page last opened, then advances the clock by ms; 0 checks the
            // state the click leaves at once.
            const auto press = [&](const char *button, int ms) {
                click(page, button);
                m_clock.advance(ms);
            };

            // Each prompt (who calibrates, the probe's serial, a solution's
            // lot) as it would be shown, numbered in the order they come.
            int prompts = 0;
            // Every prompt shown until the inspector is cleared after the batch window is checked
            // as its own step: prompt1, prompt2 and so on, one counter for the whole walk.
            Messages::setPromptInspector(
                [&](QDialog *d) { look(QStringLiteral("prompt%1").arg(++prompts), d); });
            CalibrationSession::startRun();

            open(&zhujiemian::dakaishishixianshi, "live");
            // A recording under way, shown in the page and the main window's header.
            QTemporaryDir records;
            qobject_cast<shishixianshi *>(page)->startRecording(records.filePath(QStringLiteral("live.csv")));
            m_clock.advance(5000);
            look(QStringLiteral("live-recording"), main);
            click(page, "bt_qushi");
            // The trend opens as a separate top-level window, so it is found by class rather than
            // under page.
            QWidget *trend = topLevel("LiveTrend");
            QVERIFY(trend);
            look(QStringLiteral("trend"), trend);
            trend->close();
            press("bt_jilu", 0);
            look(QStringLiteral("live-recorded"), main);
            open(&zhujiemian::dakaimokuaishuxing, "module");
            press("bt_diandaolvtdsxuanze", 5000);
            press("bt_zhuoduxuanfuxuanze", 5000);
            look(QStringLiteral("module-confirmed"), main);

            open(&zhujiemian::dakaidiandaolv_canshu, "conductivity");
            press("bt_queding", 5000);
            look(QStringLiteral("conductivity-saved"), main);
            open(&zhujiemian::dakaiyali_canshu, "pressure");
            press("bt_queding", 5000);
            look(QStringLiteral("pressure-saved"), main);
            open(&zhujiemian::dakairongjieyang_canshu, "oxygen");
            press("bt_queding", 5000);
            look(QStringLiteral("oxygen-saved"), main);

            // The electrode coefficients' window, read from the probe and written back.
            click(page, "bt_dianjiduxie");
            // Found the same way; it is read, checked, written, checked again, then closed before
            // the next page.
            QWidget *electrode = topLevel("dianjixishu");
            QVERIFY(electrode);
            click(electrode, "bt_duqu");
            m_clock.advance(5000);
            look(QStringLiteral("electrode"), electrode);
            click(electrode, "bt_queding");
            m_clock.advance(5000);
            look(QStringLiteral("electrode-written"), electrode);
            electrode->close();

            open(&zhujiemian::dakaizhuodu_canshu, "turbidity");
            press("bt_queding", 5000);
            press("bt_guashuazhuangtai", 5000);
            look(QStringLiteral("turbidity-saved"), main);

            // pH: a run's plot and state, then each buffer done and the next one's hints.
            open(&zhujiemian::dakaiph_biaoding, "ph");
            {
                // Built in their own scope, so both dialogs are destroyed as soon as they have
                // been checked.
                DetailsDialog details(page, QStringLiteral("1"), g_portName, {});
                look(QStringLiteral("details"), &details);
                LimitsDialog limits(main);
                look(QStringLiteral("limits"), &limits);
            }
            // A point started while another runs stops that one, and says so.
            probe.setSolution({VirtualProbe::Solution::PhBuffer, 10.0}, m_clock.nowMs(), true);
            press("bt_biaoding_jian", 5000);
            press("bt_biaoding_zhong", 5000);
            look(QStringLiteral("ph-stopped"), main);
            open(&zhujiemian::dakaimokuaishuxing, "module");
            open(&zhujiemian::dakaiph_biaoding, "ph");
            // The step suffix is the button name from index 12: "bt_biaoding_zhong".mid(12) gives
            // "zhong", so its steps are ph-run-zhong and ph-done-zhong.
            const struct {
                const char *button;
                double buffer;
            } buffers[] = {{"bt_biaoding_jian", 10.0}, {"bt_biaoding_zhong", 7.0}, {"bt_biaoding_suan", 4.01}};
            for (const auto &b : buffers) {
                probe.setSolution({VirtualProbe::Solution::PhBuffer, b.buffer}, m_clock.nowMs(), true);
                // Each button is pressed twice, looked at after a wait of 62 s and again after a
                // further 8 s.
                press(b.button, 62000);
                look(QStringLiteral("ph-run-%1").arg(QLatin1String(b.button).mid(12)), main);
                press(b.button, 8000);
                look(QStringLiteral("ph-done-%1").arg(QLatin1String(b.button).mid(12)), main);
            }
            press("bt_wendu", 5000);
            look(QStringLiteral("ph-temperature"), main);
            open(&zhujiemian::dakaibiaodingjieguo, "result");

            probe.setSolution({VirtualProbe::Solution::OrpStandard, 256}, m_clock.nowMs(), true);
            open(&zhujiemian::dakaiorp_biaoding, "orp");
            press("bt_biaoding", 62000);
            look(QStringLiteral("orp-run"), main);
            press("bt_biaoding", 8000);
            look(QStringLiteral("orp-done"), main);

            // Each kind of dissolved-oxygen calibration has its own fields.
            open(&zhujiemian::dakairongjieyang_jiaozhun, "docal");
            // Kinds 0 to 2 are chosen by index, each checked as docal0, docal1 and docal2; kind 1
            // is chosen again for the reading that follows.
            for (int kind = 0; kind < 3; ++kind) {
                choose(page, "comboBox_mulu", kind);
                look(QStringLiteral("docal%1").arg(kind), main);
            }
            choose(page, "comboBox_mulu", 1);
            press("bt_duqu", 10000);
            look(QStringLiteral("docal-reading"), main);
            press("bt_quedingjiaozhun", 5000);
            look(QStringLiteral("docal-done"), main);

            open(&zhujiemian::dakaizhuodu_jiaozhun, "turbcal");
            press("bt_zd_jinrujiaozhun", 1000);
            press("bt_zd_dianzi", 20000);
            look(QStringLiteral("turbcal-zero"), main);
            open(&zhujiemian::dakaichangshangxinxi, "maker");

            // A probe measuring suspended solids: the calibration's other panel.
            probe.setRegister(0x0048, 2);
            open(&zhujiemian::dakaishishixianshi, "live-ss");
            open(&zhujiemian::dakaizhuodu_jiaozhun, "sscal");
            // The suspended-solids frame must be showing before its controls are used.
            QVERIFY(page->findChild<QWidget *>("frame_xf")->isVisible());
            choose(page, "comboBox_xf_mulu", 1);
            press("bt_xf_jinrujiaozhun", 1000);
            choose(page, "comboBox_xf_biaodigdianshu", 2);
            choose(page, "comboBox_xf_biaodingdian", 0);
            press("bt_xf_duqu", 10000);
            look(QStringLiteral("sscal-reading"), main);
            type(page, "le_xf_biaoyezhi", QStringLiteral("5.000"));
            press("bt_xf_queding", 12000);
            look(QStringLiteral("sscal-done"), main);

            // The bus scan over its finished list, and a batch of the probe found.
            {
                BusScanDialog scan(main->hub(), 9600, main);
                look(QStringLiteral("scan"), &scan);
                click(&scan, "bt_start");
                // Up to 600 s of the test clock, one second at a time; the finished list is
                // checked even if the scan is still running at the limit.
                for (int i = 0; i < 600 && scan.scan().isRunning(); ++i)
                    m_clock.advance(1000);
                look(QStringLiteral("scan-done"), &scan);
            }
            probe.setSolution({VirtualProbe::Solution::PhBuffer, 10.0}, m_clock.nowMs(), true);
            BatchWindow *batch = BatchWindow::open(main->hub(), {1}, main);
            look(QStringLiteral("batch"), batch);
            click(batch, "bt_start");
            m_clock.advance(5000);
            look(QStringLiteral("batch-running"), batch);
            // Up to 400 s, one second at a time, until the run reports its point complete.
            for (int i = 0; i < 400 && !batch->run()->pointComplete(); ++i)
                m_clock.advance(1000);
            look(QStringLiteral("batch-held"), batch);
            batch->close();
            Messages::setPromptInspector(nullptr);

            // The history window is found again among the top-level windows to close it.
            look(QStringLiteral("history"), CalibrationHistory::open(main));
            topLevel("CalibrationHistory")->close();

            // Emits activated on every F12 shortcut of the main window rather than sending a key
            // press.
            for (QShortcut *key : main->findChildren<QShortcut *>())
                if (key->key() == QKeySequence(Qt::Key_F12))
                    emit key->activated();
            QVERIFY(main->hubWindow());
            look(QStringLiteral("debug"), main->hubWindow());
            main->hubWindow()->close();
        }

        QApplication::setFont(appFont);
        QApplication::removeTranslator(&translator);
        // A fault of the main window's frame shows on every page: once, with its pages.
        QMap<QString, QStringList> steps;
        QStringList order;
        for (const QString &fault : qAsConst(m_faults)) {
            // Step names contain no ": ", so the first one found is always the separator, even
            // when the fault text itself contains ": ".
            const int colon = fault.indexOf(QLatin1String(": "));
            const QString what = fault.mid(colon + 2);
            if (!steps.contains(what))
                order << what;
            steps[what] << fault.left(colon);
        }
        for (const QString &what : qAsConst(order))
            qInfo("%s [%s]", qPrintable(what), qPrintable(steps[what].join(QLatin1Char(' '))));
        // The details have already been printed by qInfo above; the failure message carries only
        // the count.
        QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(m_faults.size())));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
