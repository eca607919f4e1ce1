// The batch window over three virtual probes on one line, in virtual time:
// who calibrates and each probe's serial asked once, each probe's row
// following its own electrode through the three buffers, the evaluation in
// each row, and a probe that stops answering marked while the others go on.
#include "batchcalibration.h"
#include "batchwindow.h"
#include "calibrationsession.h"
#include "chuankou.h"
#include "clock.h"
#include "globals.h"
#include "messages.h"
#include "settingsfixture.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <vector>

class TestBatchWindow : public QObject
{
    Q_OBJECT
    ManualClock m_clock;
    TempSettingsStore m_store;
    std::vector<std::unique_ptr<VirtualProbe>> m_probes;
    SimSerialLine *m_line = nullptr;
    std::unique_ptr<chuankou> m_hub;

    void openBus(const QList<int> &addresses)
    {
        resetGlobals();
        m_probes.clear();
        for (int a : addresses) {
            m_probes.emplace_back(new VirtualProbe);
            m_probes.back()->setAddress(a);
        }
        m_hub.reset(new chuankou);
        m_hub->setLineFactory([this] {
            m_line = new SimSerialLine(m_probes.front().get());
            for (size_t i = 1; i < m_probes.size(); ++i)
                m_line->addProbe(m_probes[i].get());
            m_line->giveOwnElectrodes();
            m_line->setSolution({VirtualProbe::Solution::PhBuffer, 10.00}, true);
            return m_line;
        });
        g_portName = QStringLiteral("rack");
        g_baudRate = QStringLiteral("9600");
        m_hub->on_pushButton_clicked();
    }
    // Runs the clock until every probe of the point is held, failed or skipped.
    static bool runPoint(ManualClock &clock, BatchWindow &w)
    {
        for (int i = 0; i < 400; ++i) {
            clock.advance(1000);
            if (w.run() && w.run()->pointComplete())
                return true;
        }
        return false;
    }
    static QString cell(BatchWindow &w, int row, int column)
    {
        return w.findChild<QTableWidget *>("tw_probes")->item(row, column)->text();
    }

private slots:
    void initTestCase()
    {
        Clock::setInstance(&m_clock);
        QVERIFY(m_store.open());
        Messages::setRecording(true);
    }
    void cleanupTestCase()
    {
        m_hub.reset();
        Clock::setInstance(nullptr);
    }

    void threeProbesThroughThreeBuffers()
    {
        openBus({1, 5, 9});
        CalibrationSession::startRun();
        Messages::clearRecorded();
        Messages::setPromptAnswers({{"A. Tech"}, {"SN-1", ""}, {"SN-5", "Tank 5"}, {"SN-9", ""}});
        BatchWindow w(m_hub.get(), {1, 5, 9});
        QCOMPARE(w.findChild<QLineEdit *>("le_addresses")->text(), QString("1, 5, 9"));
        QTest::mouseClick(w.findChild<QPushButton *>("bt_start"), Qt::LeftButton);
        QVERIFY(w.run());
        QCOMPARE(Messages::prompted().size(), 4); // who, then each probe's serial
        QCOMPARE(cell(w, 1, 1), QString("SN SN-5, Tank 5"));
        for (double buffer : {10.00, 7.00, 4.01}) {
            m_line->setSolution({VirtualProbe::Solution::PhBuffer, buffer});
            if (buffer != 10.00)
                QTest::mouseClick(w.findChild<QPushButton *>("bt_start"), Qt::LeftButton);
            QVERIFY2(runPoint(m_clock, w), qPrintable(cell(w, 2, 4)));
        }
        QCOMPARE(w.findChild<QLabel *>("lb_status")->text(), QString("3 of 3 probes calibrated."));
        for (int row = 0; row < 3; ++row) {
            QVERIFY2(cell(w, row, 4).startsWith("slope "), qPrintable(cell(w, row, 4)));
            QVERIFY2(cell(w, row, 4).endsWith("within limits"), qPrintable(cell(w, row, 4)));
        }
        QCOMPARE(w.run()->rows().size(), 12);
        QVERIFY(w.findChild<QPushButton *>("bt_report")->isEnabled());
        QVERIFY(!w.findChild<QPushButton *>("bt_start")->isEnabled());
    }

    // A probe that stops answering is marked in its row; the others are
    // written, and Retry takes it up again once it answers.
    void aSilentProbeIsMarkedAndRetried()
    {
        openBus({1, 5});
        CalibrationSession::startRun();
        Messages::setPromptAnswers({{"A. Tech"}});
        BatchWindow w(m_hub.get(), {1, 5});
        m_probes[1]->setFault(VirtualProbe::Fault::Silent);
        QTest::mouseClick(w.findChild<QPushButton *>("bt_start"), Qt::LeftButton);
        QVERIFY(runPoint(m_clock, w));
        QCOMPARE(cell(w, 0, 4), QString("written and held"));
        QCOMPARE(cell(w, 1, 4), QString("No answer from the probe"));
        QCOMPARE(w.findChild<QLabel *>("lb_status")->text(), QString("1 of 2 probes calibrated in buffer 10.00."));

        m_probes[1]->setFault(VirtualProbe::Fault::None);
        auto *table = w.findChild<QTableWidget *>("tw_probes");
        table->selectRow(1);
        auto *retry = w.findChild<QPushButton *>("bt_retry");
        QVERIFY(retry->isEnabled());
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(runPoint(m_clock, w));
        QCOMPARE(cell(w, 1, 4), QString("written and held"));

        // Esc in the middle of the next point asks first: No, and the probes
        // are still read; Yes, and nothing more is sent for the batch.
        m_line->setSolution({VirtualProbe::Solution::PhBuffer, 7.00});
        QTest::mouseClick(w.findChild<QPushButton *>("bt_start"), Qt::LeftButton);
        Messages::clearRecorded();
        w.reject();
        QCOMPARE(Messages::recorded().size(), 1);
        QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Question);
        int sent = m_hub->counters().sent;
        m_clock.advance(20000);
        QVERIFY(m_hub->counters().sent > sent);
        Messages::setQuestionAnswer(QMessageBox::Yes);
        w.reject();
        Messages::setQuestionAnswer(QMessageBox::No);
        m_clock.advance(20000); // what was already on the line ends
        sent = m_hub->counters().sent;
        m_clock.advance(20000);
        QCOMPARE(m_hub->counters().sent, sent);
        QCOMPARE(m_hub->queuedCount(), 0);
        QVERIFY(!m_hub->isLineBusy());
    }

    // Every probe failed its point: no next buffer is offered, Retry is.
    void nothingLeftToCalibrate()
    {
        openBus({1});
        CalibrationSession::startRun();
        Messages::setPromptAnswers({{"A. Tech"}});
        BatchWindow w(m_hub.get(), {1});
        m_probes[0]->setFault(VirtualProbe::Fault::Silent);
        QTest::mouseClick(w.findChild<QPushButton *>("bt_start"), Qt::LeftButton);
        QVERIFY(runPoint(m_clock, w));
        QVERIFY(!w.findChild<QPushButton *>("bt_start")->isEnabled());
        QCOMPARE(w.findChild<QLabel *>("lb_instruction")->text(),
                 QString("No probe is left to calibrate: retry a failed one, or close."));
        w.findChild<QTableWidget *>("tw_probes")->selectRow(0);
        QVERIFY(w.findChild<QPushButton *>("bt_retry")->isEnabled());
        Messages::setQuestionAnswer(QMessageBox::Yes);
        w.reject();
        Messages::setQuestionAnswer(QMessageBox::No);
    }
};

QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
