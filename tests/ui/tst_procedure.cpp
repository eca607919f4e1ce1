// A page's procedure: the buttons it holds come back as they were, the
// status line says when the probe stores a value, and leaving the page
// leaves no "...ing" text behind.
#include "procedure.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestProcedure : public QObject
{
    Q_OBJECT
private slots:
    void buttonsComeBackAsTheyWere()
    {
        QWidget page;
        QPushButton save(&page), other(&page);
        other.setEnabled(false); // disabled by the page for a reason of its own
        Procedure p;
        p.setButtons({&save, &other});
        p.begin();
        QVERIFY(!save.isEnabled());
        p.begin(); // a second begin must not take "disabled" for the state to restore
        p.end();
        QVERIFY(save.isEnabled());
        QVERIFY(!other.isEnabled());
        QVERIFY(!p.isRunning());
    }

    void statusFollowsTheWriteAndTheLeaving()
    {
        QWidget page;
        QLabel status(&page);
        QPushButton save(&page);
        Procedure p;
        p.setButtons({&save});
        p.setStatus(&status, {9});
        p.leaveWhenHidden(&page);
        page.show();

        status.setText("Data writing...");
        p.stepWaiting(9); // not running yet: another page's write
        QCOMPARE(status.text(), QString("Data writing..."));
        p.begin();
        p.stepWaiting(12); // another operation's wait
        QCOMPARE(status.text(), QString("Data writing..."));
        p.stepWaiting(9);
        QCOMPARE(status.text(), Procedure::storingText());

        page.hide();
        QVERIFY(status.text().isEmpty());
        QVERIFY(save.isEnabled());
        QVERIFY(!p.isRunning());

        // A result already shown stays when the page is left afterwards.
        page.show();
        status.setText("Parameter setting written successfully");
        page.hide();
        QCOMPARE(status.text(), QString("Parameter setting written successfully"));
    }
};

QTEST_MAIN(TestProcedure)
#include "tst_procedure.moc"
