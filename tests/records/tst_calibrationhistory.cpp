// The calibration history as the technician sees it: the window, newest
// first and filtered, its export; and multiprobe-cli history, run as a script
// runs it, printing the same rows.
#include "calibrationhistory.h"
#include "calibrationrecord.h"
#include "calibrationrecorder.h"
#include "calibrationsettings.h"
#include "globals.h"
#include "messages.h"
#include "pdftext.h"
#include "settingsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

namespace {

// Builds a record at probe address 1 with the given time, sensor, point and result; every other
// field keeps CalibrationRecord's defaults. QLatin1String reads each byte as one Latin-1
// character, so callers pass plain ASCII texts.
CalibrationRecord record(const char *time, const char *sensor, const char *point, const char *result)
{
    CalibrationRecord r;
    r.time = QLatin1String(time);
    r.address = 1;
    r.sensor = QLatin1String(sensor);
    r.point = QLatin1String(point);
    r.result = QLatin1String(result);
    return r;
}

// Outcome of one command-line run: the exit code and both output streams decoded as UTF-8.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Runs the tool at MULTIPROBE_CLI with "history" put before the given arguments, waits up to 30 s,
// then reads the exit code and the whole of standard output and standard error.
Run cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MULTIPROBE_CLI), QStringList{QStringLiteral("history")} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// Every test shares one temporary settings store opened once; init rewrites the calibration table
// before each test, so each starts from the same three rows with ids 1, 2 and 3.
class TestCalibrationHistory : public QObject
{
    Q_OBJECT
private:
    // Opened in initTestCase for the whole run; the damaged-store test replaces the file and
    // reopens a fresh store before it ends, so later tests still have one.
    TempSettingsStore m_store;

private slots:
    void initTestCase()
    {
        QVERIFY(m_store.open());
        // Message boxes are recorded instead of shown, so the tests can count and read them
        // through Messages::recorded().
        Messages::setRecording(true);
    }
    void init()
    {
        // Recorded messages from the previous test are cleared first, so each test's counts start
        // at zero.
        Messages::clearRecorded();
        // Dropping the table makes the ids start again at 1; appendCalibration must recreate the
        // table, or the QVERIFYs below fail.
        QSqlQuery().exec(QStringLiteral("DROP TABLE IF EXISTS calibrations"));
        // The rows are written oldest first, so the newest-first table shows the evaluation in row
        // 0, the ORP row (id 2) in row 1 and the alkaline calibration in row 2.
        QVERIFY(appendCalibration(
            record("2026-12-01T08:00:00Z", RecordSensor::Ph, "alkaline 10.00", "Successfully calibrated")));
        QVERIFY(appendCalibration(
            record("2026-12-01T08:05:00Z", RecordSensor::Orp, "standard solution", "Calibration failed")));
        QVERIFY(appendCalibration(
            record("2026-12-01T08:10:00Z", RecordSensor::Ph, "evaluation", "The performance of sensor is good!")));
    }

    void windowListsNewestFirstAndFilters()
    {
        CalibrationHistory w;
        w.refresh();
        // As the checks read it, column 0 is the time, column 3 the point, column 4 the entered
        // value and column 8 the result.
        auto *table = w.findChild<QTableWidget *>("tw_jilu");
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 3)->text(), QString("evaluation"));
        QCOMPARE(table->item(2, 0)->text(), QString("2026-12-01T08:00:00Z"));
        QCOMPARE(table->horizontalHeaderItem(8)->text(), QString("Result"));

        auto *sensor = w.findChild<QComboBox *>("cb_sensor");
        // Picking a sensor filters the table and updates the status line at once, with no call to
        // refresh.
        sensor->setCurrentIndex(sensor->findText("ORP"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 8)->text(), QString("Calibration failed"));
        QCOMPARE(w.findChild<QLabel *>("lb_tishi")->text(), QString("1 calibration record(s)"));
        // No dissolved-oxygen rows exist, so the table empties, the status says nothing is
        // recorded and export is disabled.
        sensor->setCurrentIndex(sensor->findText("Dissolved oxygen"));
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(w.findChild<QLabel *>("lb_tishi")->text(), QString("No calibration has been recorded yet"));
        QVERIFY(!w.findChild<QPushButton *>("bt_export")->isEnabled());
    }

    // The line at the top says whether the record is as written, and names
    // the first row changed behind the program's back.
    void topLineChecksTheChain()
    {
        CalibrationHistory w;
        w.refresh();
        QCOMPARE(w.chainLine(), QString("3 records, chain intact"));
        // Changes row id 2 straight in the database, outside appendCalibration, so its stored
        // chain no longer matches the row and the next refresh names it.
        QVERIFY(QSqlQuery().exec("UPDATE calibrations SET result = 'Successfully calibrated' WHERE id = 2"));
        w.refresh();
        QVERIFY2(w.chainLine().contains("row 2 was changed"), qPrintable(w.chainLine()));
    }

    // An older record's misspelt result shows as the pages word it now; the
    // store keeps what was written.
    // Dissolved-oxygen and turbidity values show with the unit they were
    // entered in; the store and the export keep the bare number.
    void enteredValuesCarryTheirUnits_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");
        // The unit follows sensor and point: nA for the DO zero and slope, mg/L for a known
        // concentration, NTU for turbidity, g/L for suspended solids; an empty entry stays empty
        // and ORP gets no unit.
        QTest::newRow("DO zero") << RecordSensor::DissolvedOxygen << "zero" << "12.34" << "12.34 nA";
        QTest::newRow("DO slope") << RecordSensor::DissolvedOxygen << "slope" << "100.0" << "100.0 nA";
        QTest::newRow("DO known concentration")
            << RecordSensor::DissolvedOxygen << "known concentration" << "8.00" << "8.00 mg/L";
        QTest::newRow("turbidity standard") << RecordSensor::Turbidity << "standard solution" << "800.0" << "800.0 NTU";
        QTest::newRow("suspended solids point") << RecordSensor::SuspendedSolids << "point 2" << "5.000" << "5.000 g/L";
        QTest::newRow("electronic zero, nothing entered") << RecordSensor::Turbidity << "electronic zero" << "" << "";
        QTest::newRow("ORP as entered") << RecordSensor::Orp << "standard solution" << "256" << "256";
    }
    void enteredValuesCarryTheirUnits()
    {
        QFETCH(QString, sensor);
        QFETCH(QString, point);
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        // The new row's time is later than the three from init, so it is row 0 of the table and
        // first() of readCalibrations.
        CalibrationRecord r = record("2026-12-01T08:20:00Z", qPrintable(sensor), qPrintable(point), "Successfully calibrated");
        r.entered = entered;
        QVERIFY(appendCalibration(r));
        CalibrationHistory w;
        w.refresh();
        QCOMPARE(w.findChild<QTableWidget *>("tw_jilu")->item(0, 4)->text(), shown);
        // The store keeps the bare number the operator typed, with no unit added.
        QCOMPARE(readCalibrations(QString()).first().entered, entered);
    }

    void olderResultWordingShownMended_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Two older success wordings and one older failure wording each map to the current text in
        // the table.
        QTest::newRow("first wording") << "Calibrate successfully" << "Successfully calibrated";
        QTest::newRow("second wording") << "Calibrated successfully" << "Successfully calibrated";
        QTest::newRow("failure") << "Calibrate failed" << "Calibration failed";
    }
    void olderResultWordingShownMended()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVERIFY(appendCalibration(record("2026-12-01T08:20:00Z", RecordSensor::Turbidity, "electronic zero", qPrintable(stored))));
        CalibrationHistory w;
        w.refresh();
        auto *table = w.findChild<QTableWidget *>("tw_jilu");
        QCOMPARE(table->item(0, 8)->text(), shown);
        // Only the display is mended; the stored result is still the old wording.
        QCOMPARE(readCalibrations(QString()).first().result, stored);
    }

    // What is shown is what is exported; a place that refuses the file says why.
    void exportWritesTheRowsShown()
    {
        CalibrationHistory w;
        auto *sensor = w.findChild<QComboBox *>("cb_sensor");
        // The filter is set before any refresh; exportTo writes the rows that filter selects.
        sensor->setCurrentIndex(sensor->findText("pH"));
        const QString path = QDir::current().absoluteFilePath("ph.csv");
        QVERIFY(w.exportTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        // The file is a UTF-8 byte-order mark followed by exactly what calibrationsCsv gives for
        // the pH rows read from the store.
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF") + calibrationsCsv(readCalibrations("pH")).toUtf8());
        // Two pH rows come from init; the third line end belongs to the heading line.
        QCOMPARE(csv.count('\n'), 3);
        QVERIFY(Messages::recorded().isEmpty());

        // A directory that does not exist makes exportTo return false and show one box whose text
        // starts with the path and a colon, the reason after it.
        QVERIFY(!w.exportTo("/nonexistent-dir/ph.csv"));
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Export CSV"));
        QVERIFY(Messages::recorded().first().text.startsWith(
            "The records could not be written to /nonexistent-dir/ph.csv: "));
    }

    // Every control of the window is reached with Tab and carries its own text.
    void keyboardReachesEveryControl()
    {
        CalibrationHistory w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.refresh();
        // A selected row enables bt_report and bt_correct; disabled, they would be left out of the
        // Tab chain.
        w.findChild<QTableWidget *>("tw_jilu")->selectRow(0);
        QSet<QString> reached;
        w.findChild<QComboBox *>("cb_sensor")->setFocus();
        // Eight presses for seven controls follow the focus cycle past its end; the set ignores
        // the repeat, so any order passes as long as all seven are reached.
        for (int i = 0; i < 8; ++i) {
            if (QWidget *f = QApplication::focusWidget())
                reached.insert(f->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached, QSet<QString>({"cb_sensor", "bt_refresh", "bt_export", "bt_report", "bt_correct", "bt_close",
                                         "tw_jilu"}));
        for (const char *b : {"bt_refresh", "bt_export", "bt_report", "bt_correct", "bt_close"})
            QVERIFY(!w.findChild<QPushButton *>(b)->text().isEmpty());
    }

    // "Report…" makes the report of the selected row; the selection stays on
    // its record when a new one comes in on top.
    void reportOfTheSelectedRow()
    {
        CalibrationHistory w;
        w.refresh();
        auto *table = w.findChild<QTableWidget *>("tw_jilu");
        auto *report = w.findChild<QPushButton *>("bt_report");
        const QString path = QDir::current().absoluteFilePath("report.pdf");
        // With nothing selected the report button is disabled and reportTo refuses too.
        QVERIFY(!report->isEnabled());
        QVERIFY(!w.reportTo(path));

        table->selectRow(1); // the ORP calibration
        QVERIFY(report->isEnabled());
        // The new row is the newest, so after refresh it sits on top and the ORP record moves to
        // row 2; the selection has to follow the record, not the row index.
        QVERIFY(appendCalibration(
            record("2026-12-01T08:30:00Z", RecordSensor::Turbidity, "electronic zero", "Successfully calibrated")));
        w.refresh();
        QCOMPARE(table->selectedItems().value(0)->row(), 2);

        QVERIFY(w.reportTo(path));
        QCOMPARE(w.findChild<QLabel *>("lb_tishi")->text(), "The calibration report was saved to " + path);
        REQUIRE_PDFTOTEXT();
        const QString text = pdfText(path);
        QVERIFY2(text.contains("standard solution") && text.contains("Calibration failed"), qPrintable(text));
        QVERIFY(Messages::recorded().isEmpty());

        QVERIFY(!w.reportTo("/nonexistent-dir/report.pdf"));
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Calibration report"));
        QVERIFY2(Messages::recorded().first().text.startsWith(
                     "The report could not be written to /nonexistent-dir/report.pdf: "),
                 qPrintable(Messages::recorded().first().text));
    }

    // "Correct…" appends a row naming the one it corrects, why and who; the
    // old row stays as written and says where its correction is; the chain
    // stays intact, for the window and for history --verify.
    void correctionIsANewRow()
    {
        // The operator name is stored first; the prompt then gives the same name as the corrector.
        QVERIFY(storeOperator("R. Reviewer"));
        CalibrationHistory w;
        w.refresh();
        auto *table = w.findChild<QTableWidget *>("tw_jilu");
        auto *correct = w.findChild<QPushButton *>("bt_correct");
        QCOMPARE(correct->text(), QString("C&orrect…"));
        QVERIFY(!correct->isEnabled());
        table->selectRow(1); // the ORP calibration, row 2
        QVERIFY(correct->isEnabled());

        // The five answers are reason, corrector, result, verdict and note, the order
        // correctionRefusals names; the result equals the old one, so what changes is the verdict
        // and the note.
        Messages::setPromptAnswers({{"Wrong standard noted", "R. Reviewer", "Calibration failed", "outside limits: wrong standard",
                                     "ORP standard of lot 12 was used"}});
        correct->click();
        QCOMPARE(Messages::prompted().last().title, QString("Correct a record"));
        QVERIFY(Messages::recorded().isEmpty());
        // The correction takes id 4, the next after the three rows from init.
        QCOMPARE(w.findChild<QLabel *>("lb_tishi")->text(), QString("Row 2 corrected by row 4"));

        const QVector<CalibrationRecord> rows = readCalibrations();
        QCOMPARE(rows.size(), 4);
        // readCalibrations lists newest first, so first() is the correction and at(2) is the
        // original row 2.
        const CalibrationRecord &c = rows.first();
        // The note is folded into the reason in parentheses; sensor and point are copied from the
        // corrected row.
        QCOMPARE(QStringList({QString::number(c.corrects), c.correctionReason, c.operatorName, c.verdict, c.sensor,
                              c.point, c.result}),
                 QStringList({"2", "Wrong standard noted (note: ORP standard of lot 12 was used)", "R. Reviewer",
                              "outside limits: wrong standard", "ORP", "standard solution", "Calibration failed"}));
        const CalibrationRecord &old = rows.at(2);
        QCOMPARE(old.id, qint64(2));
        // The original row keeps its empty verdict and only gains the id of its correction, which
        // the table shows beside the result.
        QCOMPARE(old.verdict, QString());
        QCOMPARE(old.correctedBy, qint64(4));
        QCOMPARE(table->item(2, 8)->text(), QString("Calibration failed (corrected by row 4)"));
        QCOMPARE(w.chainLine(), QString("4 records, chain intact"));
        // The command-line tool, run on the same data directory, checks the chain on its own and
        // agrees.
        const Run verify = cli({"--data-dir", QDir::currentPath(), "--verify"});
        QCOMPARE(verify.exitCode, 0);
        QVERIFY2(verify.out.contains("4 records, chain intact"), qPrintable(verify.out));

        // Cancelled: nothing written.
        Messages::setPromptAnswers({{}});
        correct->click();
        QCOMPARE(readCalibrations().size(), 4);
    }

    void correctionRefusals_data()
    {
        QTest::addColumn<QStringList>("typed"); // reason, by, result, verdict, note
        QTest::addColumn<QString>("problem");
        // A corrector of only spaces counts as none; an emptied result is refused even with a
        // note; the old result with no verdict and no note changes nothing.
        QTest::newRow("no reason") << QStringList{"", "R", "x", "", ""} << "Say why the row is corrected.";
        QTest::newRow("nobody") << QStringList{"typo", " ", "x", "", ""} << "Say who corrects the row.";
        QTest::newRow("result emptied") << QStringList{"typo", "R", "", "", "note"}
                                        << "A row keeps a result: type what it should read.";
        QTest::newRow("nothing changed") << QStringList{"typo", "R", "Calibration failed", "", ""}
                                         << "Nothing is corrected: change the result or the verdict, or add a note.";
    }
    void correctionRefusals()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, problem);
        CalibrationHistory w;
        w.refresh();
        w.findChild<QTableWidget *>("tw_jilu")->selectRow(1);
        // correctSelected takes the answers directly, without a prompt; each refusal shows one box
        // and leaves the three rows alone.
        QVERIFY(!w.correctSelected({typed[0], typed[1], typed[2], typed[3], typed[4]}));
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().text, problem);
        QCOMPARE(readCalibrations().size(), 3);
    }

    // The due line: the connected probe's when its serial is known, else
    // every probe's; red when something is overdue.
    void dueLineAtTheTop()
    {
        const QDate today = QDate::currentDate();
        // Two probes: address 5 overdue since yesterday, address 6 due in 3 days. With no
        // connected probe known, the line lists both by serial, one per line, and turns red for
        // the overdue one.
        CalibrationRecord r = record("2026-12-01T08:00:00Z", RecordSensor::Ph, "evaluation", "ok");
        r.address = 5;
        r.probeSerial = "21A0457";
        r.nextDue = today.addDays(-1).toString(Qt::ISODate);
        QVERIFY(appendCalibration(r));
        r.address = 6;
        r.probeSerial = "30B";
        r.nextDue = today.addDays(3).toString(Qt::ISODate);
        QVERIFY(appendCalibration(r));
        CalibrationHistory w;
        w.refresh();
        auto *due = w.findChild<QLabel *>("lb_due");
        QVERIFY2(due->text().startsWith("SN 21A0457: pH overdue since ") && due->text().endsWith("\nSN 30B: pH due in 3 days"),
                 qPrintable(due->text()));
        QVERIFY(due->styleSheet().contains("color: rgb(200, 0, 0)"));

        // Connected to the second probe: its line alone, not red.
        QVERIFY(storeProbe("/dev/ttyUSB0", 6, {"30B", ""}));
        g_portOpen = 1;
        g_portName = "/dev/ttyUSB0";
        g_slaveAddress = "06";
        w.refresh();
        // Globals are reset straight after refresh; the label keeps what refresh wrote, and later
        // tests start from the default globals.
        resetGlobals();
        QCOMPARE(due->text(), QString("pH due in 3 days"));
        QVERIFY(due->styleSheet().isEmpty());
    }

    void commandLinePrintsTheSameRows()
    {
        const QString dir = QDir::currentPath();
        // With --csv the output is exactly calibrationsCsv over every row in the store.
        Run r = cli({"--data-dir", dir, "--csv"});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, calibrationsCsv(readCalibrations()));

        r = cli({"--data-dir", dir});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith("Time (UTC)"));
        QVERIFY(lines.at(1).startsWith("2026-12-01T08:10:00Z  1"));
        QVERIFY(lines.at(1).contains("The performance of sensor is good!"));
        // The newer columns follow the first ones; the chain hash closes the line.
        QVERIFY(lines.at(1).endsWith(readCalibrations().first().chainHash));
        QVERIFY(lines.at(3).contains("alkaline 10.00"));
    }

    // Stored texts may hold control characters: they are printed as escapes,
    // so no row is cut off or split.
    void commandLineEscapesControlCharacters_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("lines"); // heading and rows
        // Five line ends in both forms: the heading plus four rows, three from init and the new
        // one; an unescaped newline in a stored text would add one more.
        QTest::newRow("table") << QStringList{} << 5;
        QTest::newRow("csv") << QStringList{"--csv"} << 5;
    }
    void commandLineEscapesControlCharacters()
    {
        QFETCH(QStringList, args);
        QFETCH(int, lines);
        CalibrationRecord r = record("2026-12-01T08:15:00Z", RecordSensor::Ph, "", "good\nthen\tmore");
        // A NUL in the point and a newline and tab in the result must come out as the escapes
        // checked below.
        r.point = QStringLiteral("mid") + QChar(0) + QStringLiteral("point");
        QVERIFY(appendCalibration(r));
        const Run run = cli(QStringList{"--data-dir", QDir::currentPath()} + args);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count('\n'), lines);
        QVERIFY2(run.out.contains("mid\\u0000point"), qPrintable(run.out));
        QVERIFY2(run.out.contains("good\\nthen\\tmore"), qPrintable(run.out));
        QVERIFY2(run.out.contains("alkaline 10.00"), qPrintable(run.out)); // the oldest row, printed last
    }

    // On a damaged store the run keeps nothing: the first record that cannot
    // be kept is told once, later ones (from any page) silently.
    void damagedStoreTellsOnceThatRecordsAreNotKept()
    {
        // Closing the default connection frees the file so it can be overwritten with 3000 bytes
        // of 'x'; openSettingsStore cannot use that and falls back to in-memory defaults.
        QSqlDatabase::database().close();
        QFile file("shuju.dat");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3000, 'x'));
        file.close();
        QCOMPARE(openSettingsStore(), SettingsSource::InMemoryDefaults);
        // Messages raised by the fallback itself are cleared, so the count below covers only the
        // saves.
        Messages::clearRecorded();

        CalibrationRecorder first, second;
        const CalibrationRecord r = record("2026-12-02T08:00:00Z", RecordSensor::Ph, "zero", "Successfully calibrated");
        // Three failed saves through two recorders give one box, so the once-only warning is kept
        // across recorder instances, not per recorder.
        QVERIFY(!first.save(r, nullptr));
        QVERIFY(!first.save(r, nullptr));
        QVERIFY(!second.save(r, nullptr));
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().title, QString("Calibration record"));
        QVERIFY2(Messages::recorded().first().text.startsWith("The calibration records cannot be kept in this run"),
                 qPrintable(Messages::recorded().first().text));

        // Removing the damaged file lets openSettingsStore create a new file store, so the tests
        // after this one get a working store again.
        QSqlDatabase::database().close();
        QVERIFY(QFile::remove("shuju.dat"));
        QCOMPARE(openSettingsStore(), SettingsSource::File);
    }

    void commandLineErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // A missing store exits with 2, bad arguments with 1; each error goes to standard error
        // and standard output stays empty.
        QTest::newRow("no store") << QStringList{"--data-dir", "/nonexistent-dir"} << 2
                                  << "no settings store at /nonexistent-dir/shuju.dat";
        QTest::newRow("unknown option") << QStringList{"--json"} << 1
                                        << "unknown option --json for history";
        QTest::newRow("data dir without a value") << QStringList{"--data-dir"} << 1 << "history takes only";
    }
    void commandLineErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        const Run r = cli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    // A store the program made before any calibration: nothing to print, no error.
    void commandLineOnAStoreWithoutRecords()
    {
        // Without the calibrations table the tool prints nothing on standard output and exits 0,
        // saying on standard error that nothing is recorded.
        QSqlQuery().exec(QStringLiteral("DROP TABLE calibrations"));
        const Run r = cli({"--data-dir", QDir::currentPath()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith("no calibration recorded in "), qPrintable(r.err));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order, calling init before each
// test and each data function before its test.
QTEST_MAIN(TestCalibrationHistory)
#include "tst_calibrationhistory.moc"
