// The local settings store across starts, and a store that is locked,
// damaged or unreadable.
#include "messages.h"
#include "settingsfixture.h"
#include "settingsstore.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include <csignal>
#include <sys/resource.h>

namespace {

// Returns the whole file, or the marker "(unreadable)" when it cannot be opened, so the fallback
// test can compare the path before and after even when its content cannot be read.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace

// The store is opened by the relative name shuju.dat, so every test runs with the working
// directory moved into a temporary folder, and the expected warning path is built from
// QDir::current().
class TestSettingsStore : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_home;

    QString storePath() const { return m_dir.filePath("shuju.dat"); }
    // Closes the default connection before removing the file, so the next open has to create the
    // store anew; the comparison fails the calling test if that first start does not end on a file
    // store.
    void openFresh()
    {
        QSqlDatabase::database().close();
        QFile::remove(storePath());
        QCOMPARE(openSettingsStore(), SettingsSource::File);
    }

private slots:
    // Recording is switched on once, so warnings can be inspected through Messages::recorded();
    // the working directory is changed only after the temporary folder is checked, and
    // cleanupTestCase restores it.
    void initTestCase()
    {
        Messages::setRecording(true);
        QVERIFY(m_dir.isValid());
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_home); }
    void init()
    {
        Messages::clearRecorded();
        QSqlDatabase::database().close();
        // Both a file and a folder are removed because unusableStoreFallsBack may leave either at
        // the path; whichever call does not match simply fails.
        QFile::remove(storePath());
        QDir().rmdir(storePath());
    }

    void firstStartMakesTablesAndDefaults()
    {
        openFresh();
        QVERIFY(QFile::exists(m_dir.filePath("shuju.dat")));
        QCOMPARE(readSetting("scooter1", "mima"), QString("1389"));
        QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("100"));
    }

    // A first start that cannot write the file (a full disk, simulated by a
    // file size limit of 0) leaves no empty shuju.dat behind.
    void firstStartOnAFullDiskLeavesNoFile()
    {
        rlimit before{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
        // A file size limit of 0 raises SIGXFSZ on the first write, and by default that signal
        // ends the process, so it is ignored and the write fails with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = before;
        full.rlim_cur = 0;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        // The limit and the handler are put back before any QCOMPARE, because a failing comparison
        // returns from the function and would otherwise leave the rest of the run unable to write.
        const SettingsSource source = openSettingsStore();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(source, SettingsSource::InMemoryDefaults);
        QVERIFY(!QFileInfo::exists(storePath()));
    }

    void secondStartKeepsValues()
    {
        openFresh();
        QVERIFY(writeSetting("scooter1", "mima", "abc123"));
        QVERIFY(writeSetting("scooter3", "yalishendubi", "2"));
        QSqlDatabase::database().close();
        QCOMPARE(openSettingsStore(), SettingsSource::File);
        QCOMPARE(readSetting("scooter1", "mima"), QString("abc123"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("2"));
        QSqlQuery q(QSqlDatabase::database());
        // A count of 1 shows that the second start updated the existing row instead of inserting
        // the defaults again.
        QVERIFY(q.exec("SELECT COUNT(*) FROM scooter1") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // At the next start, on a store that otherwise works.
    void missingOrEmptyTableIsRepaired()
    {
        openFresh();
        QVERIFY(writeSetting("scooter1", "mima", "keepme"));
        {
            // The braces end the query before the connection is closed at the next step.
            QSqlQuery q(QSqlDatabase::database());
            QVERIFY(q.exec("DROP TABLE scooter2"));
            QVERIFY(q.exec("DELETE FROM scooter3"));
        }
        QSqlDatabase::database().close();
        // Both a dropped table and an emptied one are refilled with their defaults at this start,
        // scooter1 keeps its written value, and the repair records no message.
        QCOMPARE(openSettingsStore(), SettingsSource::File);
        QVERIFY(Messages::recorded().isEmpty());
        QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("100"));
        QCOMPARE(readSetting("scooter1", "mima"), QString("keepme"));
    }

    void writeReportsARefusal()
    {
        openFresh();
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec("DROP TABLE scooter2"));
        // A write to a missing table returns false rather than recreating the table, and the read
        // after it returns an empty string.
        QVERIFY(!writeSetting("scooter2", "diandaotds", "2"));
        QVERIFY(readSetting("scooter2", "diandaotds").isEmpty());
    }

    // Qt's SQLite driver waits 5 s for a lock by default, for every statement:
    // the window froze while another program held the file. (How long a
    // locked read takes is a matter for bench/, not for an assertion here.)
    void lockWaitIsShort()
    {
        openFresh();
        // The busy timeout must appear in the connection options and lie between 1 and 999 ms,
        // both bounds exclusive.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("QSQLITE_BUSY_TIMEOUT=(\\d+)"))
                                              .match(QSqlDatabase::database().connectOptions());
        QVERIFY(m.hasMatch());
        QVERIFY(m.captured(1).toInt() > 0);
        QVERIFY(m.captured(1).toInt() < 1000);
    }

    // A lock is another program's passing write, not damage: the file stays
    // in use and nobody is told at start.
    void lockedStoreAtStartIsKept()
    {
        openFresh();
        QVERIFY(writeSetting("scooter1", "mima", "abc"));
        QSqlDatabase::database().close();
        {
            ExclusiveLock lock(storePath());
            QVERIFY(lock.held());
            // While the lock is held, the open still reports the file and not the fallback, but
            // the read with an out-parameter fails.
            QCOMPARE(openSettingsStore(), SettingsSource::File);
            QVERIFY(!settingsStoreIsFallback());
            QVERIFY(Messages::recorded().isEmpty());
            QString v;
            QVERIFY(!readSetting("scooter1", "mima", &v));
        }
        // Once the lock's scope ends, the value written before it is read back.
        QCOMPARE(readSetting("scooter1", "mima"), QString("abc"));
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
        // The lock row breaks the store by holding a lock, and the other row by dropping scooter3;
        // repairStore releases the lock and calls initSettingsTables, which recreates a dropped
        // table.
        std::unique_ptr<ExclusiveLock> locker;
        const std::function<void()> breakStore = [&] {
            if (lock) {
                locker.reset(new ExclusiveLock(storePath()));
                QVERIFY(locker->held());
            } else {
                QVERIFY(QSqlQuery(QSqlDatabase::database()).exec("DROP TABLE scooter3"));
            }
        };
        const std::function<void()> repairStore = [&] {
            locker.reset();
            initSettingsTables();
        };

        // The default here is "100", but after the write value() gives "250": the setting reads
        // through to the store.
        StoredSetting ratio("scooter3", "yalishendubi", "100");
        QVERIFY(writeSetting("scooter3", "yalishendubi", "250"));
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(!ratio.failed());
        QVERIFY(!ratio.takeFailureNotice());

        breakStore();
        // Seeded so the test can show that a failed read leaves its out-parameter as it was.
        QString v = "untouched";
        QVERIFY(!readSetting("scooter3", "yalishendubi", &v));
        QCOMPARE(v, QString("untouched"));
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(ratio.failed());
        // The notice is given once: the second take returns false, while value() keeps "250".
        QVERIFY(ratio.takeFailureNotice());
        QCOMPARE(ratio.value(), QString("250"));
        QVERIFY(!ratio.takeFailureNotice());
        // A setting never read successfully falls back to its default "100" and is marked failed
        // at once.
        StoredSetting neverRead("scooter3", "yalishendubi", "100");
        QCOMPARE(neverRead.value(), QString("100"));
        QVERIFY(neverRead.failed());

        repairStore();
        QVERIFY(writeSetting("scooter3", "yalishendubi", "300"));
        QCOMPARE(ratio.value(), QString("300"));
        // A successful read after repair clears the failure, so the next break starts a new run of
        // failures.
        QVERIFY(!ratio.failed());
        QVERIFY(!ratio.takeFailureNotice());

        breakStore();
        QCOMPARE(ratio.value(), QString("300"));
        QVERIFY(ratio.takeFailureNotice()); // a new run of failures is told again
        locker.reset();
    }

    // A shuju.dat that cannot be used is named in a warning and left as it
    // is; the run goes on with the defaults in memory.
    void unusableStoreFallsBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        // Each row gives how the path is damaged and the problem text the warning must contain.
        QTest::newRow("garbage bytes") << "garbage"
                                       << "file is not a database";
        QTest::newRow("password table without its column") << "columns"
                                                           << "its table scooter1 has no column mima";
        QTest::newRow("a folder where the file should be") << "folder"
                                                           << "unable to open database file";
    }
    void unusableStoreFallsBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        if (kind == "garbage") {
            QByteArray garbage;
            for (int i = 0; i < 3000; ++i)
                garbage.append(char((i * 37 + 11) & 0xff));
            QFile f(storePath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        } else if (kind == "columns") {
            {
                // A separate connection named "maker" keeps the default connection used by the
                // store untouched; db is closed and out of scope before removeDatabase, since Qt
                // warns when a connection still in use is removed.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
                db.setDatabaseName(storePath());
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec("CREATE TABLE scooter1 (id INTEGER PRIMARY KEY, password TEXT)"));
                QVERIFY(q.exec("INSERT INTO scooter1 (password) VALUES ('secret')"));
                db.close();
            }
            QSqlDatabase::removeDatabase("maker");
        } else {
            QVERIFY(QDir().mkdir(storePath()));
        }
        // A snapshot, so the test can show that the fallback neither rewrites nor deletes what it
        // found.
        const QByteArray before = contents(storePath());

        QCOMPARE(openSettingsStore(), SettingsSource::InMemoryDefaults);
        QVERIFY(settingsStoreIsFallback());
        const QList<Messages::Record> boxes = Messages::recorded();
        // Exactly one warning is expected, whatever the kind of damage.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(int(boxes.first().kind), int(Messages::Kind::Warning));
        QCOMPARE(boxes.first().title, QString("Database Error"));
        QVERIFY2(boxes.first().text.startsWith(QString("The local settings file %1 cannot be used: %2.\n")
                                                   .arg(QDir::current().absoluteFilePath("shuju.dat"), problem)),
                 qPrintable(boxes.first().text));
        QVERIFY(boxes.first().text.contains("This run uses the default settings"));

        // Every page still finds its setting, and can change it for this run.
        QCOMPARE(readSetting("scooter1", "mima"), QString("1389"));
        QCOMPARE(readSetting("scooter2", "diandaotds"), QString("1"));
        QCOMPARE(readSetting("scooter3", "yalishendubi"), QString("100"));
        QVERIFY(writeSetting("scooter1", "mima", "x1"));
        QCOMPARE(readSetting("scooter1", "mima"), QString("x1"));
        // The write above lives only in memory: the path still holds the same bytes, or is still a
        // folder.
        QCOMPARE(contents(storePath()), before);
        QCOMPARE(QFileInfo(storePath()).isDir(), kind == "folder");

        // A usable store next time is used again.
        QSqlDatabase::database().close();
        // Clearing the damage is enough for the next open to use a file store again and leave the
        // fallback.
        QFile::remove(storePath());
        QDir().rmdir(storePath());
        QCOMPARE(openSettingsStore(), SettingsSource::File);
        QVERIFY(!settingsStoreIsFallback());
    }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
