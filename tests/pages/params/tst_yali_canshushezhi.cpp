// The pressure-to-depth page on a store of its own: what it shows, what it
// stores or refuses, and what it says when the store refuses.
#include "messages.h"
#include "scaling.h"
#include "settingsfixture.h"
#include "settingsstore.h"
#include "yali_canshushezhi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

namespace {

struct PressurePage {
    yali_canshushezhi page;

    QString status() const { return page.findChild<QLabel *>("lb_tishi")->text(); }
    QLineEdit *field() const { return page.findChild<QLineEdit *>("le_zhuanhuanxishu"); }
    void type(const QString &text)
    {
        field()->clear();
        QTest::keyClicks(field(), text);
    }
    void click(const char *name) { QTest::mouseClick(page.findChild<QPushButton *>(name), Qt::LeftButton); }
};

QString stored()
{
    return readSetting("scooter3", "yalishendubi");
}

} // namespace

class TestYaliCanshushezhi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void showStored_data();
    void showStored();
    void saveAndReopen();
    void refused_data();
    void refused();
    void storeRefuses();
    void preview();
    void layout();

private:
    TempSettingsStore m_store;
};

// QVERIFY in initTestCase stops the whole run if it fails, so no test runs against a store that
// could not be opened.
void TestYaliCanshushezhi::initTestCase()
{
    QVERIFY(m_store.open());
}

void TestYaliCanshushezhi::init()
{
    initSettingsTables(); // puts back a table a test removed
    // Every test starts with "100" stored, and refused() and storeRefuses() compare against that
    // value.
    QVERIFY(writeSetting("scooter3", "yalishendubi", "100"));
    // Message boxes are recorded instead of shown, and the record is emptied so each test counts
    // only the boxes it caused itself.
    Messages::setRecording(true);
    Messages::clearRecorded();
}

void TestYaliCanshushezhi::showStored_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fresh store") << "100" << "100";
    QTest::newRow("250") << "250" << "250";
    // A stored value that is not a number is shown as "0".
    QTest::newRow("abc saved by an older version") << "abc" << "0";
}

void TestYaliCanshushezhi::showStored()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QVERIFY(writeSetting("scooter3", "yalishendubi", value));
    PressurePage p;
    // The field is compared only after duqushuju, the page's read that loads the stored factor
    // into it.
    p.page.duqushuju();
    QCOMPARE(p.field()->text(), shown);
    QCOMPARE(p.status(), QString("Parameter setting read completed"));
}

void TestYaliCanshushezhi::saveAndReopen()
{
    PressurePage p;
    p.page.duqushuju();
    // Spaces around the number are accepted, as the stored "250" shows.
    p.type(" 250 ");
    p.click("bt_queding");
    QCOMPARE(stored(), QString("250"));
    QCOMPARE(p.status(), QString("Parameter setting written successfully"));
    // Success is reported on the status line only, with no message box.
    QVERIFY(Messages::recorded().isEmpty());

    // "1" is typed but never saved, so the read that follows must show "250" again: reading drops
    // an unsaved edit.
    p.type("1");
    p.page.duqushuju(); // opened again
    QCOMPARE(p.field()->text(), QString("250"));
}

void TestYaliCanshushezhi::refused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // the field's text after the refusal
    // Text that is not a whole number stays as typed, while whole numbers out of range are
    // replaced by the nearest bound: 0 becomes 1 and 65536 becomes 65535.
    QTest::newRow("abc") << "abc" << "abc";
    QTest::newRow("1.5") << "1.5" << "1.5";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("65536") << "65536" << "65535";
}

void TestYaliCanshushezhi::refused()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    PressurePage p;
    p.page.duqushuju();
    p.type(typed);
    p.click("bt_queding");
    // The refused value never reaches the store, which still holds init's "100".
    QCOMPARE(stored(), QString("100"));
    QCOMPARE(p.field()->text(), left);
    // The refusal replaces the last success on the status line.
    QCOMPARE(p.status(), QString());
    // Each refusal raises exactly one message box.
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("The pressure depth conversion factor exceeds the range"));
    QCOMPARE(Messages::recorded().first().text, QString("Please fill in a whole number from 1-65535!"));
}

void TestYaliCanshushezhi::storeRefuses()
{
    PressurePage p;
    p.page.duqushuju();
    // The table is dropped after a first successful read, so the next read and the write both fail
    // inside the store.
    QVERIFY(QSqlQuery().exec("DROP TABLE scooter3"));

    p.page.duqushuju();
    QCOMPARE(p.status(), settingsReadFailureText());
    QCOMPARE(p.field()->text(), QString("100")); // not replaced by an empty or 0 factor

    p.type("250");
    p.click("bt_queding");
    QCOMPARE(p.status(), QString("Parameter setting written failed"));
    // A store failure is reported on the status line only, with no message box.
    QVERIFY(Messages::recorded().isEmpty());
}

void TestYaliCanshushezhi::preview()
{
    // A local page: going back needs no port.
    PressurePage p;
    // The spy counts the page's signal without any store or port being involved.
    QSignalSpy back(&p.page, &yali_canshushezhi::tozhudakaishezhijiaozhun);
    p.click("bt_xiayiye");
    QCOMPARE(back.count(), 1);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestYaliCanshushezhi::layout()
{
    // The override is set only while the page is built and cleared straight after. The sizes
    // checked below are therefore the ones fixed at construction, and later tests see the real
    // desktop.
    setDesktopSizeOverride(QSize(1366, 768));
    PressurePage p;
    setDesktopSizeOverride(QSize());
    QCOMPARE(p.page.minimumSize(), QSize(1054, 506));
    QCOMPARE(p.page.maximumSize(), QSize(1054, 506));
    // The field sits in the panel and shrinks with it.
    QCOMPARE(p.page.findChild<QWidget *>("frame_chuanganqi")->geometry(), QRect(126, 79, 792, 379));
    QCOMPARE(p.field()->geometry(), QRect(474, 142, 111, 19));

    QStringList order;
    QWidget *w = p.field();
    // Walks the focus chain from the field around to itself and keeps only widgets that take Tab
    // focus, which gives the Tab order starting at the field.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != p.field());
    QCOMPARE(order, QStringList({"le_zhuanhuanxishu", "bt_queding", "bt_xiayiye"}));
}

QTEST_MAIN(TestYaliCanshushezhi)
#include "tst_yali_canshushezhi.moc"
