// The local settings store across starts, and the start-up font rule.
#include "messages.h"
#include "settingsstore.h"
#include "startup.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_home;

    void openFresh()
    {
        QSqlDatabase::database().close();
        QFile::remove(m_dir.filePath("shuju.dat"));
        QVERIFY(openSettingsStore());
    }

private slots:
    void initTestCase()
    {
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
        QVERIFY(q.exec("SELECT COUNT(*) FROM scooter1") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void missingOrEmptyTableIsRepaired()
    {
        openFresh();
        initSettingsTables();
        QVERIFY(writeSetting("scooter1", "mima", "keepme"));
        QSqlQuery q(QSqlDatabase::database());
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
        QVERIFY(!writeSetting("scooter2", "diandaotds", "2"));
        QVERIFY(readSetting("scooter2", "diandaotds").isEmpty());
    }

    void storeThatCannotOpen()
    {
        QSqlDatabase::database().close();
        QDir(m_dir.path()).mkdir("locked");
        QDir::setCurrent(m_dir.filePath("locked"));
        QDir(m_dir.path()).mkdir("locked/shuju.dat"); // a folder where the file should be
        Messages::clearRecorded();
        QVERIFY(!openSettingsStore());
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Database Error"));
        QDir::setCurrent(m_dir.path());
    }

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
