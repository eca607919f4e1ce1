// The login window and the password change dialog, typed into and clicked
// like a user would, against a settings store in a temporary directory.
#include "clock.h"
#include "denglu.h"
#include "globals.h"
#include "messages.h"
#include "mimaxiugai.h"
#include "settingsstore.h"
#include "zhujiemian.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "settingsfixture.h"

#include <QtTest>

namespace {
// The table and column that hold the login password. The trigger and the DROP TABLE below name
// scooter1 literally, so renaming kTable means changing those strings too.
const QString kTable = QStringLiteral("scooter1");
const QString kColumn = QStringLiteral("mima");

// Reads the password back through the store, not through the window. Rows that drop the table
// expect an empty string from it.
QString storedPassword()
{
    return readSetting(kTable, kColumn);
}

// Looks a widget up by object name. qFatal ends the whole run instead of failing one test, so a
// renamed widget stops every test at once.
template <class T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no widget %s", name);
    return c;
}

// Clears the entry first so earlier text does not pile up, as when the same login field is typed
// into twice. Then it sends one key event per character.
void type(QWidget *w, const char *name, const QString &text)
{
    QLineEdit *e = child<QLineEdit>(w, name);
    e->clear();
    for (const QChar c : text) {
        // ASCII goes through keyClicks. Anything else, such as each character of "密码", is sent as
        // a Key_unknown press that carries only the text.
        if (c.unicode() < 0x80)
            QTest::keyClicks(e, QString(c));
        else // QTest has no key for other characters; the text alone is what the entry takes
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // A failing QCOMPARE here returns only from this helper: the test is marked failed, but the
    // caller carries on.
    QCOMPARE(e->text(), text);
}

void click(QWidget *w, const char *name)
{
    // A left click on the named button, so clicked() fires as it would for a user.
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

// Counts existing top-level main windows whether shown or hidden, so it measures construction, not
// display.
int mainWindowsBuilt()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<zhujiemian *>(w) != nullptr;
    return n;
}

// How many main windows existed when a widget was first painted.
class FirstPaint : public QObject
{
public:
    // Stays -1 until the first Paint event, then keeps the count taken at that moment.
    int mainWindowsThen = -1;
    // Returns false so that painting still reaches the widget.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && mainWindowsThen < 0)
            mainWindowsThen = mainWindowsBuilt();
        return false;
    }
};
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void changedPasswordOpensTheNextLogin();
    void refusedSaveIsNotReportedAsSaved();
    void changeDialogTabOrder();
    void mainWindowIsBuiltOnceTheLoginIsPainted();
    void loginBeforeTheMainWindowIsBuilt_data();
    void loginBeforeTheMainWindowIsBuilt();

private:
    // One temporary store, opened once, serves every test; init() resets its contents before each
    // one.
    TempSettingsStore m_store;
    // Handed to Clock::setInstance for the whole run.
    ManualClock m_clock;
};

void TestLogin::initTestCase()
{
    // The later writes and the raw QSqlQuery calls on the default connection rely on this open
    // succeeding.
    QVERIFY(m_store.open());
    // Turns on recording so that each test can read its message boxes back through
    // Messages::recorded().
    Messages::setRecording(true);
    Clock::setInstance(&m_clock);
}

void TestLogin::cleanupTestCase()
{
    // Cleared here because cleanupTestCase runs before m_clock is destroyed along with the test
    // object.
    Clock::setInstance(nullptr);
}

void TestLogin::init()
{
    resetGlobals();
    Messages::clearRecorded();
    // A leftover refuse_password trigger aborts every update of scooter1, so it is dropped before
    // the reset write below.
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_password"));
    initSettingsTables(); // puts back a table a test dropped
    // Every test starts with "1389" stored, the same value the rows below accept as the default.
    QVERIFY(writeSetting(kTable, kColumn, QStringLiteral("1389")));
}

void TestLogin::cleanup()
{
    // Runs even after a failed test, so the trigger of refusedSaveIsNotReportedAsSaved does not
    // outlive it.
    QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse_password"));
}

// One row per attempt: at the login (entry) or in the change dialog (old,
// new, confirmation), against a stored password, or against a password table
// dropped after the window opened; what the user is told and what the store
// holds afterwards.
void TestLogin::rules_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("entry"); // login entry, or the old password
    QTest::addColumn<QString>("newEntry");
    QTest::addColumn<QString>("confirm");
    // For login rows, the main window opened. For change rows, the dialog closed.
    QTest::addColumn<bool>("accepted");
    // Empty means no message box is expected at all.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("storedAfter");

    const QString wrongLogin = QStringLiteral("The password you entered is wrong, please log in again");
    // A refused login always expects the same warning. The store is expected to be unchanged, or
    // empty if the table was dropped. Example: "login: wrong" stores 1389, types 1388, and expects
    // warning, wrongLogin and "1389".
    auto login = [&](const char *tag, const QString &stored, const QString &entry, bool accepted,
                     bool dropped = false) {
        QTest::newRow(tag) << true << stored << dropped << entry << QString() << QString() << accepted
                           << (accepted ? QString() : QStringLiteral("warning")) << (accepted ? QString() : wrongLogin)
                           << (dropped ? QString() : stored);
    };
    login("login: stored password", "1389", "1389", true);
    login("login: blanks around the entry", "1389", "  1389 ", true);
    // 1431 logs in whatever is stored, even "abc" in the next row.
    login("login: fixed password", "1389", "1431", true);
    login("login: fixed password with blanks", "abc", " 1431", true);
    login("login: wrong", "1389", "1388", false);
    login("login: empty", "1389", "", false);
    login("login: stored is case-sensitive", "Ab1", "ab1", false);
    // Blanks are ignored in the entry (row 153) but not in the stored value, so " 12 " never
    // matches.
    login("login: stored with blanks never matches", " 12 ", " 12 ", false);
    // A stored password that is empty or cannot be read is no empty password:
    // the default applies instead.
    login("login: empty stored, empty entry", "", "", false);
    login("login: empty stored, default", "", "1389", true);
    login("login: blank stored, default", "   ", "1389", true);
    login("login: table dropped, empty entry", "abc", "", false, true);
    login("login: table dropped, default", "abc", "1389", true, true);
    login("login: table dropped, fixed password", "abc", "1431", true, true);
    login("login: table dropped, former password", "abc", "abc", false, true);

    auto change = [&](const char *tag, const QString &stored, const QString &old, const QString &newEntry,
                      const QString &confirm, const char *title, const char *text, const QString &after,
                      bool dropped = false) {
        // Only a successful save counts as accepted. The last row has the title "Save changes" but
        // a failure text, so the dialog is expected to stay open.
        const bool saved = QLatin1String(text) == QLatin1String("New password saved!");
        QTest::newRow(tag) << false << stored << dropped << old << newEntry << confirm << saved
                           << QString::fromUtf8(title) << QString::fromUtf8(text) << after;
    };
    const char *tooLong = "The password must not exceed 6 digits!";
    const char *wrongOld = "The entered password is incorrect!";
    const char *mismatch = "The new password is inconsistent!";
    const char *format = "The new password must not contain Chinese or special symbols!";
    change("change: six characters", "1389", "1389", "ab_C12", "ab_C12", "Save changes", "New password saved!", "ab_C12");
    change("change: seven characters", "1389", "1389", "abcdefg", "abcdefg", "The password is set incorrectly", tooLong, "1389");
    // The length check comes before the old-password check: the old entry "0000" is wrong, yet the
    // box reports tooLong.
    change("change: seven characters before a wrong old one", "1389", "0000", "abcdefg", "x",
           "The password is set incorrectly", tooLong, "1389");
    // " abcde " is seven characters once the blanks are counted.
    change("change: blanks count towards the length", "1389", "1389", " abcde ", " abcde ",
           "The password is set incorrectly", tooLong, "1389");
    change("change: wrong old password", "1389", "1388", "42", "42", "Wrong password", wrongOld, "1389");
    change("change: fixed password is no old password", "1389", "1431", "42", "42", "Wrong password", wrongOld, "1389");
    // Unlike the login, the dialog matches the stored " 77 " against the typed " 77".
    change("change: blanks around old and stored", " 77 ", " 77", "42", "42", "Save changes", "New password saved!", "42");
    change("change: confirmation differs", "1389", "1389", "abc", "abd", "Wrong password", mismatch, "1389");
    change("change: empty new password", "1389", "1389", "", "", "Wrong format", format, "1389");
    change("change: hyphen", "1389", "1389", "ab-c", "ab-c", "Wrong format", format, "1389");
    change("change: Chinese", "1389", "1389", "密码", "密码", "Wrong format", format, "1389");
    change("change: blank inside", "1389", "1389", "a b", "a b", "Wrong format", format, "1389");
    // " ab12" and "ab12 " agree once trimmed, and "ab12" is what gets stored.
    change("change: new password stored trimmed", "1389", "1389", " ab12", "ab12 ", "Save changes", "New password saved!", "ab12");
    change("change: empty stored, empty old password", "", "", "x1", "x1", "Wrong password", wrongOld, "");
    change("change: blank stored, empty old password", "  ", "", "x1", "x1", "Wrong password", wrongOld, "  ");
    change("change: empty stored, default as old password", "", "1389", "x1", "x1", "Save changes",
           "New password saved!", "x1");
    change("change: table dropped, empty old password", "abc", "", "x1", "x1", "Wrong password", wrongOld, "", true);
    // The default passes as the old password, but the table is gone, so saving fails and the store
    // reads empty.
    change("change: table dropped, default as old password", "abc", "1389", "x1", "x1", "Save changes",
           "The new password could not be saved!", "", true);
}

void TestLogin::rules()
{
    QFETCH(bool, login);
    QFETCH(QString, stored);
    QFETCH(bool, dropped);
    QFETCH(QString, entry);
    QFETCH(QString, newEntry);
    QFETCH(QString, confirm);
    QFETCH(bool, accepted);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, storedAfter);

    // Written before the window exists. Dropped rows remove the table only after show(), so the
    // window opened with the table present.
    QVERIFY(writeSetting(kTable, kColumn, stored));
    denglu w;
    w.show();
    if (dropped)
        QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("DROP TABLE scooter1")));

    if (login) {
        type(&w, "le_mima", entry);
        click(&w, "bt_denglu");
        QCOMPARE(w.mainWindow()->isVisible(), accepted);
        QCOMPARE(w.isVisible(), !accepted);
        // A refused entry is cleared for the next attempt.
        if (!accepted)
            QVERIFY(child<QLineEdit>(&w, "le_mima")->text().isEmpty());
    } else {
        click(&w, "bt_xiugai");
        mimaxiugai *d = w.passwordDialog();
        QVERIFY(d->isVisible());
        type(d, "le_yuanmima", entry);
        type(d, "le_xinmima", newEntry);
        type(d, "le_queren", confirm);
        click(d, "bt_queding");
        QCOMPARE(d->isVisible(), !accepted);
        // Changing the password never opens the main window.
        QVERIFY(!w.mainWindow()->isVisible());
    }

    const QList<Messages::Record> boxes = Messages::recorded();
    if (title.isEmpty()) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        // Login refusals are warnings. Every change-dialog box, saved or not, is information. Both
        // enum values are cast to int for QCOMPARE.
        QCOMPARE(int(boxes.first().kind), int(login ? Messages::Kind::Warning : Messages::Kind::Information));
        QCOMPARE(boxes.first().title, title);
        QCOMPARE(boxes.first().text, text);
        QCOMPARE(boxes.first().button, QMessageBox::Ok); // "OK" to a refusal, never "Yes"
    }
    // Checked in every row, refused ones included.
    QCOMPARE(storedPassword(), storedAfter);
}

// A saved password takes effect on the same login window without reopening it.
void TestLogin::changedPasswordOpensTheNextLogin()
{
    denglu w;
    w.show();
    click(&w, "bt_xiugai");
    mimaxiugai *d = w.passwordDialog();
    type(d, "le_yuanmima", QStringLiteral("1389"));
    type(d, "le_xinmima", QStringLiteral("x_7"));
    type(d, "le_queren", QStringLiteral("x_7"));
    click(d, "bt_queding");

    type(&w, "le_mima", QStringLiteral("1389"));
    click(&w, "bt_denglu");
    // With "x_7" stored, 1389 is refused: the default only stands in for an empty or unreadable
    // stored password (rows 163–168).
    QVERIFY(!w.mainWindow()->isVisible());
    type(&w, "le_mima", QStringLiteral("x_7"));
    QTest::keyClick(w.findChild<QLineEdit *>("le_mima"), Qt::Key_Return); // Enter logs in too
    QVERIFY(w.mainWindow()->isVisible());
}

// The trigger aborts the update, the dialog must report the failure, stay open, and leave 1389
// stored.
void TestLogin::refusedSaveIsNotReportedAsSaved()
{
    // The store refuses every change of the password row, as a read-only or
    // damaged file would.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("CREATE TRIGGER refuse_password BEFORE UPDATE ON scooter1 "
                                     "BEGIN SELECT RAISE(ABORT, 'read only'); END")));
    denglu w;
    w.show();
    click(&w, "bt_xiugai");
    mimaxiugai *d = w.passwordDialog();
    type(d, "le_yuanmima", QStringLiteral("1389"));
    type(d, "le_xinmima", QStringLiteral("abc"));
    type(d, "le_queren", QStringLiteral("abc"));
    click(d, "bt_queding");

    const QList<Messages::Record> boxes = Messages::recorded();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Save changes"));
    QCOMPARE(boxes.first().text, QStringLiteral("The new password could not be saved!"));
    QVERIFY(d->isVisible());
    QCOMPARE(storedPassword(), QStringLiteral("1389"));
}

void TestLogin::changeDialogTabOrder()
{
    denglu w;
    w.show();
    click(&w, "bt_xiugai");
    mimaxiugai *d = w.passwordDialog();
    child<QLineEdit>(d, "le_yuanmima")->setFocus();
    // Each Tab goes to the widget that has focus now. The order cycles from old to new to
    // confirmation to OK and back to old.
    for (const char *next : {"le_xinmima", "le_queren", "bt_queding", "le_yuanmima"}) {
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        QCOMPARE(d->focusWidget()->objectName(), QString::fromLatin1(next));
    }
}

// Building every page and the hub takes a while: the login window is on
// screen first, and the main window is built right after.
void TestLogin::mainWindowIsBuiltOnceTheLoginIsPainted()
{
    denglu w;
    QCOMPARE(mainWindowsBuilt(), 0);
    FirstPaint paint;
    // Installed before show() so that the very first paint is seen.
    w.installEventFilter(&paint);
    w.show();
    // QTRY_COMPARE keeps processing events until the queued build has run, or times out.
    QTRY_COMPARE(mainWindowsBuilt(), 1);
    // Zero here shows the window was painted before the main window was built.
    QCOMPARE(paint.mainWindowsThen, 0);
    QVERIFY(!w.mainWindow()->isVisible());
    QVERIFY(w.isVisible());
}

void TestLogin::loginBeforeTheMainWindowIsBuilt_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("Login button") << false;
    QTest::newRow("Enter") << true;
}

void TestLogin::loginBeforeTheMainWindowIsBuilt()
{
    // Enter in the entry and the login button are expected to behave the same.
    QFETCH(bool, enter);
    denglu w;
    w.show();
    type(&w, "le_mima", QStringLiteral("1389"));
    // Still unbuilt: no events have run since show(), so the queued build has not started.
    QCOMPARE(mainWindowsBuilt(), 0);
    if (enter)
        QTest::keyClick(child<QLineEdit>(&w, "le_mima"), Qt::Key_Return);
    else
        click(&w, "bt_denglu");
    // Logging in builds the main window at once, without waiting for events.
    QCOMPARE(mainWindowsBuilt(), 1);
    QVERIFY(!w.isVisible());
    // The build the window had queued for itself finds it done.
    QCoreApplication::processEvents();
    QCOMPARE(mainWindowsBuilt(), 1);
    QVERIFY(w.mainWindow()->isVisible());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
