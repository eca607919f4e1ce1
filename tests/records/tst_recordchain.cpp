// The record's chain: any one change by hand (a field, a deleted row, an
// inserted row) is found and named at the first row it touches, by the
// library and by `multiprobe-cli history --verify`; a store of the earlier
// version is migrated in place without losing or altering a row, or left
// untouched when it cannot be.
#include "calibrationrecord.h"
#include "settingsfixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Builds a record with a fixed time, address 5, operator and probe serial, and the sensor, point
// and result passed in. The four rows init appends share every field but those three and the
// entered value of row 3.
CalibrationRecord row(const char *sensor, const char *point, const char *result)
{
    CalibrationRecord r;
    r.time = QStringLiteral("2026-12-12T10:00:00Z");
    r.address = 5;
    r.sensor = QLatin1String(sensor);
    r.point = QLatin1String(point);
    r.result = QLatin1String(result);
    r.operatorName = QStringLiteral("Li Wei");
    r.probeSerial = QStringLiteral("21A0457");
    return r;
}

// Runs sql on the given connection, or on the default one. On failure it logs the statement with
// the driver's error and returns false, so a QVERIFY around it fails with the reason in the log.
bool exec(const QString &sql, QSqlDatabase db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// Every column of every row as text, NULL apart, for comparing before and after.
QStringList dump(QSqlDatabase db, const QString &sql)
{
    QStringList rows;
    QSqlQuery q(db);
    q.exec(sql);
    while (q.next()) {
        QStringList fields;
        // A NULL is written as <null> rather than as empty text, so a NULL turned into '' (or the
        // reverse) shows up as a difference.
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        // Each row becomes one string joined with '|', so whole rows compare in the order the
        // query returned them.
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// SHA-256 of the file's full contents. Equal hashes before and after prove that not a byte of the
// store was written.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// history --verify on dir: exit code and what it printed.
QPair<int, QString> verifyWithTool(const QString &dir)
{
    QProcess p;
    p.start(QStringLiteral(MULTIPROBE_CLI), {"history", "--data-dir", dir, "--verify"});
    p.waitForFinished(30000);
    // Standard output and standard error are joined and trimmed, so the words are found on
    // whichever stream the tool used. The trim is what lets an exact comparison such as "9
    // records, chain intact" match.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed()};
}

// A store made by the earlier version, with seven calibration rows and the scooter1 to scooter3
// settings tables. Tests only ever work on a copy of it in a temporary directory.
const QString kFixture = QStringLiteral(MULTIPROBE_FIXTURES "/shuju-before-chain.dat");

} // namespace

class TestRecordChain : public QObject
{
    Q_OBJECT
private:
    // Opened once for the whole class. Its directory is what the tool is pointed at when
    // tamperingIsNamed checks the same store from outside.
    TempSettingsStore m_store;

private slots:
    void initTestCase() { QVERIFY(m_store.open()); }

    // Runs before every test function and before each data row, so each tampering starts from the
    // same four rows. appendCalibration must create the table again after the drop, or the appends
    // fail.
    void init()
    {
        exec(QStringLiteral("DROP TABLE IF EXISTS calibrations"));
        // Resetting the AUTOINCREMENT counter makes the four rows get ids 1 to 4 every time.
        // Without this the ids would keep rising across runs, and the bad-row numbers in the data
        // table would no longer match.
        exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'calibrations'"));
        QVERIFY(appendCalibration(row("pH", "alkaline 10.00", "Successfully calibrated")));
        QVERIFY(appendCalibration(row("pH", "neutral 7.00", "Successfully calibrated")));
        // Row 3 alone carries an entered value, so the one-digit case has a value to alter (175.4
        // to 175.5).
        CalibrationRecord r = row("pH", "acid 4.01", "Successfully calibrated");
        r.entered = QStringLiteral("175.4");
        QVERIFY(appendCalibration(r));
        // Row 4, the last, is the evaluation. row() sets no slope, which is what the empty-text
        // case then changes to ''.
        QVERIFY(appendCalibration(row("pH", "evaluation", "The performance of sensor is good!")));
    }

    // One tampering each; the first bad row the check must name (0: none).
    void tamperingIsNamed_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<qint64>("badRow");
        QTest::addColumn<QString>("words");
        // No SQL at all: badRow 0 stands for an intact chain, and all four rows are counted.
        QTest::newRow("untouched") << "" << qint64(0) << "4 records, chain intact";
        QTest::newRow("a text field") << "UPDATE calibrations SET result = 'Calibration failed' WHERE id = 2"
                                      << qint64(2) << "row 2 was changed";
        QTest::newRow("a number") << "UPDATE calibrations SET address = 6 WHERE id = 3" << qint64(3) << "row 3";
        QTest::newRow("one digit of a value") << "UPDATE calibrations SET entered = '175.5' WHERE id = 3"
                                              << qint64(3) << "row 3";
        QTest::newRow("a new field emptied") << "UPDATE calibrations SET operator_name = NULL WHERE id = 1"
                                             << qint64(1) << "row 1";
        QTest::newRow("empty text for NULL") << "UPDATE calibrations SET slope = '' WHERE id = 4" << qint64(4)
                                             << "row 4";
        QTest::newRow("the time") << "UPDATE calibrations SET time = '2026-12-12T10:00:01Z' WHERE id = 1"
                                  << qint64(1) << "row 1";
        // Only the letter case of the stored hash changes, and that must still count as a change
        // of row 2.
        QTest::newRow("a hash") << "UPDATE calibrations SET chain_hash = upper(chain_hash) WHERE id = 2"
                                << qint64(2) << "row 2";
        // Moving id 4 to 9 must be named as row 4 deleted, not as a change of row 9.
        QTest::newRow("a row renumbered") << "UPDATE calibrations SET id = 9 WHERE id = 4" << qint64(4)
                                          << "row 4 was deleted";
        QTest::newRow("a row deleted") << "DELETE FROM calibrations WHERE id = 2" << qint64(2) << "row 2 was deleted";
        QTest::newRow("the last row deleted") << "DELETE FROM calibrations WHERE id = 4" << qint64(4)
                                              << "row 4 was deleted";
        // The AUTOINCREMENT counter stands at 4, so the inserted row gets id 5, and it has no
        // chain_hash column value.
        QTest::newRow("a row inserted") << "INSERT INTO calibrations (time, address, sensor, point, result) "
                                           "VALUES ('2026-12-12T11:00:00Z', 5, 'ORP', 'standard solution', 'ok')"
                                        << qint64(5) << "row 5 carries no chain hash";
        // The new row copies row 4's chain hash but not its result. The hash alone must not let a
        // fifth row pass.
        QTest::newRow("a row inserted with a copied hash")
            << "INSERT INTO calibrations (time, address, sensor, point, result, chain_hash) "
               "SELECT time, address, sensor, point, 'Calibration failed', chain_hash FROM calibrations WHERE id = 4"
            << qint64(5) << "row 5 was changed or inserted";
    }
    // Applies one change by hand, then asks the library and the command-line tool in turn; both
    // must name the same row in the same words.
    void tamperingIsNamed()
    {
        QFETCH(QString, sql);
        QFETCH(qint64, badRow);
        QFETCH(QString, words);
        if (!sql.isEmpty())
            QVERIFY(exec(sql));
        bool ok = false;
        // ok says whether the check could run at all, which is separate from whether the chain is
        // intact.
        const ChainCheck check = verifyCalibrations(QSqlDatabase::database(), &ok);
        QVERIFY(ok);
        QCOMPARE(check.intact, badRow == 0);
        QCOMPARE(check.badRow, badRow);
        QVERIFY2(chainVerdictText(check).contains(words), qPrintable(chainVerdictText(check)));

        // The tool runs as its own process on the same directory, after the change, so it reads
        // the tampered store.
        const auto tool = verifyWithTool(m_store.dir.path());
        // The tool exits 0 for an intact chain and 6 for a broken one, the code the earlier-store
        // test also expects.
        QCOMPARE(tool.first, badRow == 0 ? 0 : 6);
        QVERIFY2(tool.second.contains(words), qPrintable(tool.second));
    }

    // A correction is a row of its own; the row it corrects stays as it was
    // and knows it was corrected; the chain holds.
    void aCorrectionIsAppendedNotWritten()
    {
        const QStringList before = dump(QSqlDatabase::database(), "SELECT * FROM calibrations WHERE id = 3");
        // readCalibrations returns rows newest first, so with ids 4,3,2,1 index 1 is row 3.
        CalibrationRecord fix = readCalibrations().at(1);
        QCOMPARE(fix.id, qint64(3));
        // Id 0 leaves the id to the store; with rows 1 to 4 present the correction becomes 5, as
        // the next check expects.
        fix.id = 0;
        fix.entered = QStringLiteral("176.0");
        fix.corrects = 3;
        fix.correctionReason = QStringLiteral("typing error in the buffer's millivolts");
        fix.operatorName = QStringLiteral("Zhang Min");
        qint64 id = 0;
        QVERIFY(appendCalibration(fix, nullptr, QSqlDatabase::database(), &id));
        QCOMPARE(id, qint64(5));
        // Row 3 is the same column for column after the correction was added.
        QCOMPARE(dump(QSqlDatabase::database(), "SELECT * FROM calibrations WHERE id = 3"), before);
        const QVector<CalibrationRecord> all = readCalibrations();
        QCOMPARE(all.at(0).corrects, qint64(3));
        // Index 0 is the correction (id 5) and index 2 is row 3. Row 3 reads back as corrected by
        // 5 even though its stored row is unchanged.
        QCOMPARE(all.at(2).correctedBy, qint64(5));
        QVERIFY(verifyCalibrations().intact);
    }

    // The store an earlier version made: migrated in place when the program
    // opens it, every old row and setting as it was, the chain started by a
    // row that says so, and it covers the old rows too.
    void anEarlierStoreIsMigratedInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("shuju.dat");
        QVERIFY(QFile::copy(kFixture, path));
        // The copy keeps the fixture file's permissions, which may not allow writing. Owner
        // read/write is set before the store is opened.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QStringList oldRows, settings;
        {
            // A named connection keeps the default one alone. The block ends db before
            // removeDatabase, so the connection is no longer in use when it is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            oldRows = dump(db, "SELECT * FROM calibrations ORDER BY id");
            settings = dump(db, "SELECT * FROM scooter1") + dump(db, "SELECT * FROM scooter2")
                       + dump(db, "SELECT * FROM scooter3");
            QCOMPARE(oldRows.size(), 7);
            // Before the migration the tool can vouch for nothing.
            QCOMPARE(verifyCalibrations(db).started, false);
            QCOMPARE(verifyWithTool(dir.path()).first, 6);
            bool migrated = false;
            QString error;
            // migrated reports whether anything had to be done, which is separate from success.
            QVERIFY2(migrateCalibrations(db, &error, &migrated), qPrintable(error));
            QVERIFY(migrated);
            // Old columns of old rows, value for value; the new ones empty.
            const QStringList kept = dump(db, "SELECT id, time, address, sensor, point, entered, written, read_back, "
                                              "temperature, result, slope, zero_point, percentage FROM calibrations "
                                              "WHERE id <= 7 ORDER BY id");
            // Only the columns the old store had are selected, so equal lists mean every old value
            // survived unchanged.
            QCOMPARE(kept, oldRows);
            // Rows 1 to 7 get no operator or chain hash filled in afterwards; the new columns stay
            // NULL.
            QCOMPARE(dump(db, "SELECT COUNT(*) FROM calibrations WHERE id <= 7 AND (operator_name IS NOT NULL "
                              "OR chain_hash IS NOT NULL)"),
                     QStringList{"0"});
            QCOMPARE(dump(db, "SELECT * FROM scooter1") + dump(db, "SELECT * FROM scooter2")
                         + dump(db, "SELECT * FROM scooter3"),
                     settings);
            // Newest first, so first() is the row that starts the chain. It gets id 8, right after
            // the seven old rows, and its result counts them.
            const CalibrationRecord start = readCalibrations(QString(), nullptr, nullptr, db).first();
            QCOMPARE(start.id, qint64(8));
            QCOMPARE(start.sensor, QString(kRecordChainSensor));
            QVERIFY2(start.result.contains("7 earlier rows"), qPrintable(start.result));
            // Again: nothing more to do.
            QVERIFY(migrateCalibrations(db, &error, &migrated));
            QVERIFY(!migrated);
            QVERIFY(appendCalibration(row("ORP", "standard solution", "Successfully calibrated"), &error, db));
            // Nine rows: the seven old ones, the chain's start row at 8, and the new one at 9.
            QCOMPARE(verifyCalibrations(db).rows, 9);
            QVERIFY(verifyCalibrations(db).intact);
        }
        QSqlDatabase::removeDatabase("fixture");
        // removeDatabase above releases the connection before the tool opens the same file.
        QCOMPARE(verifyWithTool(dir.path()), qMakePair(0, QString("9 records, chain intact")));

        // An old row changed afterwards is caught at the row that started the chain.
        {
            // The name can be reused because the connection was removed above.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QVERIFY(exec("UPDATE calibrations SET entered = '-170.0' WHERE id = 1", db));
        }
        QSqlDatabase::removeDatabase("fixture");
        const auto tool = verifyWithTool(dir.path());
        QCOMPARE(tool.first, 6);
        // Old rows carry no hash of their own, so altering row 1 is caught at row 8, the row that
        // started the chain and covers them.
        QVERIFY2(tool.second.contains("row 8"), qPrintable(tool.second));
    }

    // A store that cannot be migrated is left byte for byte as it was, and says why.
    void anUnmigratableStoreIsLeftUntouched_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        // No damage; the file is made read-only, and the error must mention that.
        QTest::newRow("read-only file") << "" << true << "readonly";
        // With sensor gone, the error must name the missing column.
        QTest::newRow("a column missing") << "ALTER TABLE calibrations DROP COLUMN sensor" << false << "sensor";
    }
    void anUnmigratableStoreIsLeftUntouched()
    {
        QFETCH(QString, damage);
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("shuju.dat");
        QVERIFY(QFile::copy(kFixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // The damage is done in its own connection, which is closed and removed before the file is
        // hashed, so the hash is of the damaged file.
        if (!damage.isEmpty()) {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
                db.setDatabaseName(path);
                QVERIFY(db.open());
                // Older SQLite has no DROP COLUMN: rebuild the table without it.
                if (!exec(damage, db))
                    QVERIFY(exec("CREATE TABLE c2 AS SELECT id, time, address, point, entered, written, read_back, "
                                 "temperature, result, slope, zero_point, percentage FROM calibrations",
                                 db)
                            && exec("DROP TABLE calibrations", db) && exec("ALTER TABLE c2 RENAME TO calibrations", db));
            }
            QSqlDatabase::removeDatabase("fixture");
        }
        if (readOnly)
            QFile::setPermissions(path, QFile::ReadOwner);
        // The hash is taken after any damage and after the permission change, just before the
        // migration attempt.
        const QByteArray before = fileHash(path);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(path);
            // The read-only case is also opened read-only, so SQLite itself refuses to write.
            if (readOnly)
                db.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(db.open());
            QString error;
            // The migration must fail, and its error text must contain the reason from the data
            // row.
            QVERIFY(!migrateCalibrations(db, &error));
            QVERIFY2(error.contains(reason), qPrintable(error));
        }
        QSqlDatabase::removeDatabase("fixture");
        QCOMPARE(fileHash(path), before);
    }
};

// Runs under a QCoreApplication; nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestRecordChain)
#include "tst_recordchain.moc"
