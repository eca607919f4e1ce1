// Who calibrates, which probe and with what: asked where not yet known,
// remembered, and stamped into every row the calibration pages write.
#include "calibrationsession.h"
#include "calibrationsettings.h"
#include "detailsdialog.h"
#include "messages.h"

#include <QLabel>
#include <QPushButton>

#include "settingsfixture.h"
#include <QtTest>

using namespace CalibrationSession;

class TestCalibrationSession : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store;

    QStringList promptTitles() const
    {
        QStringList titles;
        for (const Messages::Record &r : Messages::prompted())
            titles << r.title;
        return titles;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_store.open());
        Messages::setRecording(true);
    }
    void init()
    {
        Messages::clearRecorded();
        Messages::setPromptAnswers({});
        Messages::setQuestionAnswer(QMessageBox::No);
        startRun();
    }

    // The name once a run (the last one filled in), the serial once per port
    // and address; both kept and stamped into the row.
    void asksOnlyWhatIsNotKnown()
    {
        Messages::setPromptAnswers({{"A. Technician"}, {"21A0457", "Tank 3"}});
        QVERIFY(ready(nullptr, "05", "/dev/ttyUSB0", {}));
        QCOMPARE(promptTitles(), (QStringList{"Calibrated by", "Probe identity"}));
        QVERIFY(ready(nullptr, "05", "/dev/ttyUSB0", {}));
        QCOMPARE(promptTitles().size(), 2); // nothing asked again

        // Another address, another port: that probe is asked for.
        Messages::setPromptAnswers({{"", ""}, {"", ""}});
        QVERIFY(ready(nullptr, "06", "/dev/ttyUSB0", {}));
        QVERIFY(ready(nullptr, "05", "/dev/ttyUSB1", {}));
        QCOMPARE(promptTitles().size(), 4);

        // The next run asks the name again, filled with the last; the serial stays known.
        startRun();
        Messages::clearRecorded();
        Messages::setPromptAnswers({});
        QVERIFY(ready(nullptr, "05", "/dev/ttyUSB0", {}));
        QCOMPARE(promptTitles(), QStringList{"Calibrated by"});
        QCOMPARE(storedOperator(), QString("A. Technician"));

        CalibrationRecord r;
        r.address = 5;
        stamp(r, "/dev/ttyUSB0", {});
        QCOMPARE(QStringList({r.operatorName, r.probeSerial, r.probeName, r.port}),
                 QStringList({"A. Technician", "21A0457", "Tank 3", "/dev/ttyUSB0"}));
    }

    // "Details…": each kept value shown and changeable; a lot and expiry
    // given there are what the next write's question and row use.
    void detailsAreChangeable()
    {
        Messages::setPromptAnswers({{"E. Tech"}, {"S1", ""}});
        QVERIFY(ready(nullptr, "0b", "/dev/ttyUSB4", {}));
        Messages::clearRecorded();
        const Solution orp = orpStandard();
        const QString expired = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        DetailsDialog details(nullptr, "0b", "/dev/ttyUSB4", {orp});
        auto label = [&details](const char *name) { return details.findChild<QLabel *>(name)->text(); };
        auto click = [&details](const char *name) { details.findChild<QPushButton *>(name)->click(); };
        QCOMPARE(label("lb_operator"), QString("E. Tech"));
        QCOMPARE(label("lb_probe"), QString("Probe: SN S1 (address 11)"));
        QCOMPARE(label("lb_solutions"), QString("ORP standard: no lot given"));
        QVERIFY(!details.changed());

        Messages::setPromptAnswers({{"F. Tech"}, {"S2", "Tank 1"}, {"L-77", expired}});
        click("bt_operator");
        click("bt_probe");
        click("bt_solutions");
        QCOMPARE(promptTitles(), (QStringList{"Calibrated by", "Probe identity", "Standard solutions"}));
        QVERIFY(details.changed());
        QCOMPARE(storedOperator(), QString("F. Tech"));
        QCOMPARE(storedProbe("/dev/ttyUSB4", 11).serial, QString("S2"));
        QCOMPARE(label("lb_operator"), QString("F. Tech"));
        QCOMPARE(label("lb_probe"), QString("Probe: SN S2, Tank 1 (address 11)"));
        QCOMPARE(label("lb_solutions"), "ORP standard: lot L-77, expires " + expired);
        Messages::setQuestionAnswer(QMessageBox::No);
        QVERIFY(!ready(nullptr, "0b", "/dev/ttyUSB4", {orp}));
        // A date that is none is refused, and the lot kept before stays.
        Messages::setPromptAnswers({{"L-78", "30.11.2026"}});
        click("bt_solutions");
        QCOMPARE(storedSolution(orp.key).lot, QString("L-77"));
        QCOMPARE(Messages::recorded().last().text, QString("\"30.11.2026\" is no date: type it as 2026-11-30."));
        QVERIFY(storeSolution(orp.key, {"L-79", QDate::currentDate().addDays(365)}));

        // Without a port there is no probe to name; Esc leaves.
        DetailsDialog noPort(nullptr, "0b", "", {});
        QVERIFY(!noPort.findChild<QPushButton *>("bt_probe")->isEnabled());
        QVERIFY(!noPort.findChild<QPushButton *>("bt_solutions")->isEnabled());
        noPort.show();
        QTest::keyClick(&noPort, Qt::Key_Escape);
        QVERIFY(!noPort.isVisible());
    }

    void cancelledPromptWritesNothing_data()
    {
        QTest::addColumn<int>("cancelAt"); // 0 the name, 1 the serial
        QTest::newRow("name cancelled") << 0;
        QTest::newRow("serial cancelled") << 1;
    }
    void cancelledPromptWritesNothing()
    {
        QFETCH(int, cancelAt);
        QList<QStringList> answers{{"B. Tech"}, {"X1", ""}};
        answers[cancelAt] = QStringList();
        Messages::setPromptAnswers(answers);
        QVERIFY(!ready(nullptr, "09", "/dev/ttyUSB2", {}));
    }

    // An expired solution is named before the write; the answer decides,
    // and a row written anyway says so.
    void expiredSolutionIsNamed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("calibrate anyway") << int(QMessageBox::Yes) << true;
    }
    void expiredSolutionIsNamed()
    {
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        Messages::setPromptAnswers({{"C. Tech"}, {"S9", ""}});
        const Solution buffer = phBufferSolution(7.0);
        QVERIFY(storeSolution(buffer.key, {"2231", QDate::currentDate().addDays(-1)}));
        Messages::setQuestionAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(ready(nullptr, "0a", "/dev/ttyUSB3", {buffer}), goesOn);
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().text,
                 QString("Buffer 7.00, lot 2231, expired on %1. Calibrate anyway?")
                     .arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
        CalibrationRecord r;
        r.address = 10;
        stamp(r, "/dev/ttyUSB3", {buffer});
        QCOMPARE(r.solutionLot, QString("2231"));
        QCOMPARE(r.solutionExpired, QString("expired, calibrated anyway"));
        QVERIFY(storeSolution(buffer.key, {"2232", QDate::currentDate().addDays(30)}));
    }
};

QTEST_MAIN(TestCalibrationSession)
#include "tst_calibrationsession.moc"
