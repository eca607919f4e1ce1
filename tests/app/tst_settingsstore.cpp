// The local settings store across starts, a store that is locked or
// unreadable, and the start-up font rule.
#include "messages.h"
#include "settingsstore.h"
#include "startup.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Another program in the middle of a write: a second connection on the same
// file holding an exclusive lock until it is destroyed.
class ExclusiveLock
{
public:
    // A connection named "other program", separate from the default one the store uses, opens the
    // same file. BEGIN EXCLUSIVE takes SQLite's exclusive lock, which keeps the store's connection
    // from reading until the lock is released.
    explicit ExclusiveLock(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        // held() is false when either the open or the BEGIN fails, so a test can check that the
        // lock was really taken.
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveLock()
    {
        {
            // The handle lives in its own block, so it is gone before removeDatabase; Qt wants no
            // handle to a connection left when it is removed.
            QSqlDatabase db = QSqlDatabase::database(name(), false);
            // ROLLBACK ends the exclusive transaction and so releases the lock.
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }
    bool held() const { return m_held; }

private:
    static QString name() { return QStringLiteral("other program"); }
    bool m_held = false;
};

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_home;

    // The store file in the temporary directory, which initTestCase makes the working directory.
    QString storePath() const { return m_dir.filePath("shuju.dat"); }
    void openFresh()
    {
        // The default connection is closed first, so the file can be removed and openSettingsStore
        // creates a new one.
        QSqlDatabase::database().close();
        QFile::remove(storePath());
        QVERIFY(openSettingsStore());
    }

private slots:
    void initTestCase()
    {
        // Turns on recording of messages; storeThatCannotOpen reads them back through
        // Messages::recorded().
        Messages::setRecording(true);
        QVERIFY(m_dir.isValid());
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_home); }

    void firstStartMakesTablesAndDefaults()
    {
        openFresh();
        QVERIFY(QFile::exists(m_dir.filePath("shuju.dat")));
        // The file exists as soon as the store opens. initSettingsTables then creates each table
        // with its default row.
        initSettingsTables();
        QCOMPARE(readSetting("scooter1", "mima"), QString("1389"));
        QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("100"));
    }

    void secondStartKeepsValues()
    {
        openFresh();
        initSettingsTables();
        QVERIFY(writeSetting("scooter1", "mima", "abc123"));
        QVERIFY(writeSetting("scooter3", "yalishendubi", "2"));
        QSqlDatabase::database().close();
        QVERIFY(openSettingsStore());
        initSettingsTables();
        QCOMPARE(readSetting("scooter1", "mima"), QString("abc123"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("2"));
        QSqlQuery q(QSqlDatabase::database());
        // Still one row in scooter1 after the second start: initSettingsTables keeps an existing
        // row instead of adding another.
        QVERIFY(q.exec("SELECT COUNT(*) FROM scooter1") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void missingOrEmptyTableIsRepaired()
    {
        openFresh();
        initSettingsTables();
        QVERIFY(writeSetting("scooter1", "mima", "keepme"));
        QSqlQuery q(QSqlDatabase::database());
        // One table is dropped and another emptied. The next initSettingsTables must recreate the
        // first, refill the second with defaults and leave scooter1's written value alone.
        QVERIFY(q.exec("DROP TABLE scooter2"));
        QVERIFY(q.exec("DELETE FROM scooter3"));
        initSettingsTables();
        QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("100"));
        QCOMPARE(readSetting("scooter1", "mima"), QString("keepme"));
    }

    void writeReportsARefusal()
    {
        openFresh();
        initSettingsTables();
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec("DROP TABLE scooter2"));
        // A write to a missing table fails and does not recreate the table; the read afterwards
        // finds nothing and returns an empty string.
        QVERIFY(!writeSetting("scooter2", "diandaotds", "2"));
        QVERIFY(readSetting("scooter2", "diandaotds").isEmpty());
    }

    void storeThatCannotOpen()
    {
        QSqlDatabase::database().close();
        QDir(m_dir.path()).mkdir("locked");
        QDir::setCurrent(m_dir.filePath("locked"));
        // With the working directory moved into locked, the store's file name there is a folder,
        // so the open fails. Exactly one message, titled "Database Error", is told.
        QDir(m_dir.path()).mkdir("locked/shuju.dat"); // a folder where the file should be
        Messages::clearRecorded();
        QVERIFY(!openSettingsStore());
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Database Error"));
        QDir::setCurrent(m_dir.path());
    }

    // Qt's SQLite driver waits 5 s for a lock by default, for every statement:
    // the window froze while another program held the file. (How long a
    // locked read takes is a matter for bench/, not for an assertion here.)
    void lockWaitIsShort()
    {
        openFresh();
        // The default connection's options must set QSQLITE_BUSY_TIMEOUT between 1 and 999 ms.
        // With no option the driver would wait 5 s.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("QSQLITE_BUSY_TIMEOUT=(\\d+)"))
                                              .match(QSqlDatabase::database().connectOptions());
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toInt() > 0);
        QVERIFY(m.captured(1).toInt() < 1000);
    }

    // A read that fails says so; the setting keeps the last value read (the
    // default before any) and the failure is told once per run of failures.
    void unreadableSetting_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::newRow("locked by another program") << true;
        QTest::newRow("table dropped") << false;
    }
    void unreadableSetting()
    {
        QFETCH(bool, lock);
        openFresh();
        initSettingsTables();
        std::unique_ptr<ExclusiveLock> locker;
        // The two ways reads are made to fail: another connection's exclusive lock, or the table
        // gone.
        const std::function<void()> breakStore = [&] {
            if (lock) {
                locker.reset(new ExclusiveLock(storePath()));
                QVERIFY(locker->held());
            } else {
                QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("DROP TABLE scooter3"));
            }
        };
        // Destroying the lock rolls it back; initSettingsTables recreates a dropped table with its
        // default, which the write of 300 then replaces.
        const std::function<void()> repairStore = [&] {
            locker.reset();
            initSettingsTables();
        };

        // ratio starts from the default "100"; value() reads the store again on each call, as the
        // 250 after the write shows.
        StoredSetting ratio("scooter3", "yalishendubi", "100");
        QVERIFY(writeSetting("scooter3", "yalishendubi", "250"));
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(!ratio.failed());
        QVERIFY(!ratio.takeFailureNotice());

        breakStore();
        QString v = "untouched";
        // A failed read returns false and leaves the caller's string as it was.
        QVERIFY(!readSetting("scooter3", "yalishendubi", &v));
        QCOMPARE(v, QString("untouched"));
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(ratio.failed());
        // takeFailureNotice is true once per run of failures; the next call, still failing, gives
        // false.
        QVERIFY(ratio.takeFailureNotice());
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(!ratio.takeFailureNotice());
        // A setting that has never read successfully falls back to its default and counts as
        // failed.
        StoredSetting neverRead("scooter3", "yalishendubi", "100");
        QCOMPARE(neverRead.value(), QString("100"));
        QVERIFY(neverRead.failed());

        repairStore();
        QVERIFY(writeSetting("scooter3", "yalishendubi", "300"));
        QCOMPARE(ratio.value(), QString("300"));
        QVERIFY(!ratio.failed());
        QVERIFY(!ratio.takeFailureNotice());

        breakStore();
        QCOMPARE(ratio.value(), QString("300"));
        QVERIFY(ratio.takeFailureNotice()); // a new run of failures is told again
        locker.reset();
    }

    // The rows agree with the width divided by 120, rounded down: 1366/120 = 11.38 gives 11,
    // 800/120 = 6.67 gives 6, 3840/120 gives 32.
    void globalFont_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        QTest::newRow("1920") << 1920 << 16;
        QTest::newRow("1366") << 1366 << 11;
        QTest::newRow("1280") << 1280 << 10;
        QTest::newRow("1024") << 1024 << 8;
        QTest::newRow("3840") << 3840 << 32;
        QTest::newRow("800") << 800 << 6;
    }
    void globalFont()
    {
        QFETCH(int, width);
        QFETCH(int, points);
        QCOMPARE(globalFontPointSize(width), points);
    }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
