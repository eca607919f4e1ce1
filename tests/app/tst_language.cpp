// Which language the program starts in, and where its Chinese texts are found.
#include "calibrationhistory.h"
#include "settingsfixture.h"
#include "startup.h"
#include "tongxunshezhi.h"

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Gathers the text of every push button anywhere below the widget (findChildren searches
// recursively), so a test can check a page's wording without knowing its buttons' object names.
QStringList buttonTexts(const QWidget &w)
{
    QStringList texts;
    for (const QPushButton *b : w.findChildren<QPushButton *>())
        texts << b->text();
    return texts;
}

// Same as buttonTexts, for labels; a page's heading label shows up here.
QStringList labelTexts(const QWidget &w)
{
    QStringList texts;
    for (const QLabel *l : w.findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

} // namespace

// The tests share process-wide state: the working directory and the application's installed
// translators. So each test that installs a translator removes it before returning, and
// initTestCase leaves the working directory in the temporary data directory.
class TestLanguage : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir; // the data directory; it holds no translation unless a test puts one there
    // The working directory from before initTestCase, which cleanupTestCase puts back.
    QString m_home;
    QString m_appDir; // where the program's executable is in this build tree
    // The compiled Chinese translation of this build, under resources next to the app directory;
    // aCopyInTheDataDirectoryIsFoundAndNoneIsNoError copies it into the data directory.
    QString m_builtQm;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_home = QDir::currentPath();
        // The temporary directory becomes the working directory, and the tests treat it as the
        // data directory.
        QDir::setCurrent(m_dir.path());
        // The test binary sits two levels below the build root, so ../../app from its own
        // directory reaches the program's build directory; the path is only joined and cleaned
        // here, not checked.
        m_appDir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app"));
        m_builtQm = QDir::cleanPath(m_appDir + QStringLiteral("/../resources/lang_zh.qm"));
        // A failure in initTestCase skips every test, and each test that loads Chinese needs this
        // file.
        QVERIFY2(QFile::exists(m_builtQm),
                 qPrintable(m_builtQm + QStringLiteral(" was not built (lrelease, Debian package qttools5-dev-tools)")));
    }
    void cleanupTestCase() { QDir::setCurrent(m_home); }

    // With no option the system locale decides, and only Chinese gives Chinese; an explicit "en"
    // or "zh" wins over the locale either way.
    void optionOverridesTheSystemLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QLocale::Language>("system");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese system") << QString() << QLocale::Chinese << true;
        QTest::newRow("English system") << QString() << QLocale::English << false;
        QTest::newRow("German system") << QString() << QLocale::German << false;
        QTest::newRow("--lang en on a Chinese system") << "en" << QLocale::Chinese << false;
        QTest::newRow("--lang zh on an English system") << "zh" << QLocale::English << true;
    }
    void optionOverridesTheSystemLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QLocale::Language, system);
        QFETCH(bool, chinese);
        QCOMPARE(wantsChinese(lang, QLocale(system)), chinese);
    }

    void chineseFromTheBuildTreeReachesThePages()
    {
        QTranslator translator;
        // loadTranslation returns whether a file was loaded; here it must find the build tree's
        // lang_zh.qm, starting from m_appDir.
        QVERIFY(loadTranslation(translator, QStringLiteral("zh"), m_appDir));
        // Installed application-wide, so the pages built below come out in Chinese until the
        // translator is removed at the end of the test.
        QCoreApplication::installTranslator(&translator);
        {
            // The page lives in its own block, so it is gone before the translator is removed; it
            // must show the Chinese button and heading and no English "Read".
            tongxunshezhi page;
            const QStringList buttons = buttonTexts(page);
            QVERIFY2(buttons.contains(QStringLiteral("读取")), qPrintable(buttons.join(QLatin1Char('|'))));
            QVERIFY2(!buttons.contains(QStringLiteral("Read")), qPrintable(buttons.join(QLatin1Char('|'))));
            QVERIFY(labelTexts(page).contains(QStringLiteral("通讯设置")));
        }
        // Texts whose context lupdate cannot see (helpers outside a class).
        QCOMPARE(QCoreApplication::translate("LinkFailure", "No answer from the probe"), QStringLiteral("探头无应答"));
        QCOMPARE(QCoreApplication::translate("TurbidityRules", "Wiper trouble"), QStringLiteral("雨刷故障"));
        // Qt's own texts: the message boxes' buttons.
        {
            // A second translator, for Qt's own strings, is loaded apart from the program's; Qt
            // consults the one installed last first.
            QTranslator qtTexts;
            QVERIFY(loadQtTranslation(qtTexts, QStringLiteral("zh")));
            QCoreApplication::installTranslator(&qtTexts);
            QMessageBox box(QMessageBox::Warning, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
            // The No button's text, accelerator marker included, comes from Qt's translation
            // alone.
            QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
            // Removed before qtTexts leaves the block, because the application keeps only a
            // pointer to an installed translator.
            QCoreApplication::removeTranslator(&qtTexts);
            // For English there is no Qt translation to load, and loadQtTranslation reports this
            // as false.
            QVERIFY(!loadQtTranslation(qtTexts, QStringLiteral("en")));
        }
        // Values the program compares and units stay as they are.
        QCOMPARE(QCoreApplication::translate("chuankou", "NONE"), QStringLiteral("NONE"));
        QCOMPARE(QCoreApplication::translate("shishixianshi", "mg/L"), QStringLiteral("mg/L"));

        // The history shows stored names in Chinese; the store keeps them as they are.
        {
            // TempSettingsStore gives this block a store of its own, which the history reads;
            // open() must succeed before records can be appended.
            TempSettingsStore store;
            QVERIFY(store.open());
            CalibrationRecord r;
            r.sensor = QLatin1String(RecordSensor::Ph);
            r.point = QStringLiteral("alkaline 10.00");
            r.result = QStringLiteral("ok");
            QVERIFY(appendCalibration(r));
            r.sensor = QLatin1String(RecordSensor::SuspendedSolids);
            r.point = QStringLiteral("point 2");
            QVERIFY(appendCalibration(r));
            CalibrationHistory history;
            history.refresh();
            QCOMPARE(history.windowTitle(), QStringLiteral("标定记录"));
            const QTableWidget *table = history.findChild<QTableWidget *>("tw_jilu");
            // Row 0 holds the suspended-solids record, which was appended second, so the history
            // lists the newest record first; column 2 shows the sensor translated.
            QCOMPARE(table->item(0, 2)->text(), QStringLiteral("悬浮物"));
            QCOMPARE(table->item(0, 3)->text(), QStringLiteral("标定点 2"));
            // "alkaline 10.00" is shown with its word translated and its number kept.
            QCOMPARE(table->item(1, 3)->text(), QStringLiteral("碱性 10.00"));
            // shown() gives the records as stored, in the table's order, so row 1 still carries
            // the English point: only the display is translated.
            QCOMPARE(history.shown().at(1).point, QStringLiteral("alkaline 10.00"));
        }
        // Puts the working directory back to the data directory that the later tests look in.
        QDir::setCurrent(m_dir.path());
        // Removed last, after every widget that used it is gone.
        QCoreApplication::removeTranslator(&translator);
    }

    void englishLoadsNothing()
    {
        QTranslator translator;
        // For "en" loadTranslation loads nothing and returns false. An installed empty translator
        // leaves the English source texts in place.
        QVERIFY(!loadTranslation(translator, QStringLiteral("en"), m_appDir));
        QVERIFY(translator.isEmpty());
        QCoreApplication::installTranslator(&translator);
        {
            tongxunshezhi page;
            QVERIFY(buttonTexts(page).contains(QStringLiteral("Read")));
            QVERIFY(labelTexts(page).contains(QStringLiteral("Communication Settings")));
        }
        QCoreApplication::removeTranslator(&translator);
    }

    void aCopyInTheDataDirectoryIsFoundAndNoneIsNoError()
    {
        // An installed program far from any build tree or share directory.
        const QString elsewhere = m_dir.filePath(QStringLiteral("opt/bin"));
        QTranslator missing;
        // From opt/bin under the temporary directory no build tree is reachable, and there is no
        // copy in the data directory yet. So nothing loads, and this is a false return, not a
        // failure.
        QVERIFY(!loadTranslation(missing, QStringLiteral("zh"), elsewhere));
        QVERIFY(missing.isEmpty());

        // A copy placed in the data directory (the working directory) is then found from the same
        // distant program directory.
        QVERIFY(QFile::copy(m_builtQm, m_dir.filePath(QStringLiteral("lang_zh.qm"))));
        QTranslator found;
        QVERIFY(loadTranslation(found, QStringLiteral("zh"), elsewhere));
        QCOMPARE(found.translate("tongxunshezhi", "Read"), QStringLiteral("读取"));
        // Removed again, so that no later test finds it.
        QVERIFY(QFile::remove(m_dir.filePath(QStringLiteral("lang_zh.qm"))));
    }

    // Every text of the program's sources has its Chinese: lupdate, run as
    // the README says over a copy of the translation, leaves no entry
    // unfinished (a text added, or changed, without its translation).
    void everyTextHasItsChinese()
    {
        // MP_LUPDATE and MP_SOURCE_DIR are compile-time definitions: the lupdate program and the
        // source tree.
        const QString lupdate = QStringLiteral(MP_LUPDATE);
        QVERIFY2(QFileInfo(lupdate).isExecutable(), "lupdate is not installed (Debian package qttools5-dev-tools)");
        const QString copy = m_dir.filePath(QStringLiteral("lang_zh.ts"));
        // QFile::copy refuses to overwrite, so a copy left by an earlier run is removed first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(MP_SOURCE_DIR "/resources/lang_zh.ts"), copy));
        // The copy keeps the source file's permissions, which may be read-only, and lupdate must
        // write to it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess p;
        // The listed directories are relative to the source tree, so lupdate runs there and
        // updates only the copy named after -ts.
        p.setWorkingDirectory(QStringLiteral(MP_SOURCE_DIR));
        p.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                          QStringLiteral("app"), QStringLiteral("shell"), QStringLiteral("link"),
                          QStringLiteral("pages"), QStringLiteral("records"), QStringLiteral("store"),
                          QStringLiteral("ui"), QStringLiteral("-ts"), copy});
        // At most 60 s, so a hung lupdate fails the test instead of blocking the run.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QFile ts(copy);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QStringList missing;
        // Matches a source text, an optional comment, then a translation marked unfinished, which
        // is how lupdate leaves a text that has no Chinese or whose source changed. Group 1 is the
        // English text, listed in the failure message.
        static const QRegularExpression unfinished(QStringLiteral(
            R"re(<source>([^<]*)</source>\s*(?:<comment>[^<]*</comment>\s*)?<translation type="unfinished">)re"));
        const QString text = QString::fromUtf8(ts.readAll());
        for (auto it = unfinished.globalMatch(text); it.hasNext();)
            missing << it.next().captured(1);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without Chinese: ") + missing.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
