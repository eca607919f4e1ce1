// "Limits and intervals": every figure shown as kept, changeable, refused
// when it makes no sense, kept on OK; reached from Details… and the result page.
#include "biaodingjieguo.h"
#include "calibrationsession.h"
#include "detailsdialog.h"
#include "limitsdialog.h"
#include "limitsrules.h"
#include "messages.h"

#include "settingsfixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

namespace {

// Thirteen default figures, in LimitsField order: the tests index this list with int(LimitsField),
// and figuresRoundTrip checks that limitsTexts of a default LimitsSettings yields exactly this
// list.
const QStringList kDefaults{"95", "105", "30", "50", "0.05", "7", "30", "30", "90", "90", "0.5", "10", "3"};

// Runs check on the next modal dialog that opens, then closes it.
template <typename Check>
void onNextModal(Check check)
{
    // The zero-delay timer runs on the next event-loop pass; if the click opens a modal dialog
    // with exec(), that pass happens inside the dialog's own loop, so check sees the open dialog.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        check(modal);
        // qobject_cast yields null when nothing modal is open or the widget is not a QDialog;
        // otherwise reject() ends the modal loop so the click that opened it returns.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
}

} // namespace

class TestLimitsDialog : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store;

private slots:
    void initTestCase()
    {
        // The temporary settings store is opened once for all tests; with recording on, Messages
        // are kept for Messages::recorded() to read.
        QVERIFY(m_store.open());
        Messages::setRecording(true);
    }
    void init()
    {
        // Each test starts with no recorded messages and an emptied calibration_settings table, so
        // the dialog opens on kDefaults.
        Messages::clearRecorded();
        QSqlQuery().exec("DELETE FROM calibration_settings");
    }

    void refusals_data()
    {
        // Each row holds the field that is changed, the text typed there and the exact problem
        // text parseLimits must return.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not a number") << int(LimitsField::PhSlopeMin) << "abc"
                                      << "Slope minimum: \"abc\" is not a number.";
        QTest::newRow("empty") << int(LimitsField::OrpOffsetMv) << "" << "ORP offset: \"\" is not a number.";
        QTest::newRow("zero") << int(LimitsField::PhZeroMv) << "0" << "Zero point must be above zero.";
        QTest::newRow("negative") << int(LimitsField::CheckPh) << "-0.05" << "Check standard must be above zero.";
        // A minimum of 106 against the default maximum of 105 is refused, and so is a minimum
        // equal to the maximum.
        QTest::newRow("min above max") << int(LimitsField::PhSlopeMin) << "106"
                                       << "The slope's minimum (106 %) must be below its maximum (105 %).";
        QTest::newRow("min equals max") << int(LimitsField::PhSlopeMax) << "95"
                                        << "The slope's minimum (95 %) must be below its maximum (95 %).";
        QTest::newRow("days not whole") << int(LimitsField::PhDays) << "7.5" << "pH interval must be a whole number.";
        QTest::newRow("days beyond reason") << int(LimitsField::DoDays) << "36500"
                                            << "Dissolved-oxygen interval must be no more than 3650.";
        QTest::newRow("not a number at all") << int(LimitsField::DriftMv) << "inf" << "Drift: \"inf\" is not a number.";
        // A window of 600 s exceeds the default longest wait of 3 min (180 s), so the pair is
        // refused.
        QTest::newRow("wait shorter than window") << int(LimitsField::WindowS) << "600"
                                                  << "The longest wait (3 min) must be no shorter than the window (600 s).";
    }
    void refusals()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        // Only one field differs from the defaults, so the refusal can come from that field alone.
        QStringList texts = kDefaults;
        texts[field] = typed;
        LimitsSettings settings;
        // The value 1234 marks the settings, so a refusal that wrote any figure would show here.
        settings.intervals.ph = 1234;
        LimitsField wrong = LimitsField::LongestWaitMin;
        QCOMPARE(parseLimits(texts, &settings, &wrong), problem);
        QCOMPARE(settings.intervals.ph, 1234); // nothing taken
        // The pairs are named at their first figure (the slope) or their last (the wait).
        const int named = field == int(LimitsField::PhSlopeMax) ? int(LimitsField::PhSlopeMin)
                          : field == int(LimitsField::WindowS)  ? int(LimitsField::LongestWaitMin)
                                                                : field;
        QCOMPARE(int(wrong), named);
    }

    void figuresRoundTrip()
    {
        // The defaults turn into texts and back without change.
        QCOMPARE(limitsTexts(LimitsSettings()), kDefaults);
        QStringList texts = kDefaults;
        // With a decimal comma, 92,5 parses as 92.5.
        texts[int(LimitsField::PhSlopeMin)] = "92,5"; // a decimal comma as meant
        texts[int(LimitsField::LongestWaitMin)] = "1.5";
        LimitsSettings s;
        QCOMPARE(parseLimits(texts, &s), QString());
        QCOMPARE(s.limits.phSlopeMinPercent, 92.5);
        // A longest wait of 1.5 min becomes 90000 ms, and the default window of 10 s becomes 10000
        // ms.
        QCOMPARE(s.stability.longestWaitMs, 90000);
        QCOMPARE(s.stability.windowMs, 10000);
        QCOMPARE(s.intervals.turbidity, 90);
    }

    // Shown as kept; OK keeps what was typed; a refusal names the figure
    // and keeps the dialog open on it; Esc keeps nothing.
    void dialogKeepsOnlySensibleFigures()
    {
        {
            // A new dialog shows the stored figures, here the defaults, in field order.
            LimitsDialog d;
            QList<QLineEdit *> fields = d.fields();
            QCOMPARE(fields.size(), kLimitsFields);
            QStringList shown;
            for (QLineEdit *f : fields)
                shown << f->text();
            QCOMPARE(shown, kDefaults);

            d.show();
            // A maximum of 90 below the minimum of 95 makes accept() refuse: the dialog stays
            // visible, shows one message, and the store keeps 105.
            fields[int(LimitsField::PhSlopeMax)]->setText("90");
            d.accept();
            QVERIFY(d.isVisible());
            QCOMPARE(Messages::recorded().size(), 1);
            QCOMPARE(Messages::recorded().first().text,
                     QString("The slope's minimum (95 %) must be below its maximum (90 %)."));
            QCOMPARE(storedLimits().phSlopeMaxPercent, 105.0);

            fields[int(LimitsField::PhSlopeMax)]->setText("104");
            fields[int(LimitsField::PhDays)]->setText("14");
            fields[int(LimitsField::DriftMv)]->setText("0.3");
            // The stored values are checked after this block, once the accepted dialog is
            // destroyed.
            d.accept();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(storedLimits().phSlopeMaxPercent, 104.0);
        QCOMPARE(storedIntervals().ph, 14);
        QCOMPARE(storedStabilityCriterion().maxDriftMv, 0.3);

        LimitsDialog d;
        d.show();
        d.fields().first()->setText("50");
        // Escape rejects the dialog, so the typed 50 is never stored.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(storedLimits().phSlopeMinPercent, 95.0);
    }

    // A store that refuses says so, and nothing reads as kept.
    void refusingStoreSaysSo()
    {
        // A view stands in place of the table, so the dialog's write is refused and accept() must
        // leave the dialog open with a message.
        QSqlQuery().exec("DROP TABLE IF EXISTS calibration_settings");
        QVERIFY(QSqlQuery().exec("CREATE VIEW calibration_settings AS SELECT 'a' AS key, 'b' AS value"));
        LimitsDialog d;
        d.show();
        d.accept();
        QVERIFY(d.isVisible());
        QCOMPARE(Messages::recorded().size(), 1);
        QVERIFY2(Messages::recorded().first().text.startsWith("The limits and intervals could not be kept: "),
                 qPrintable(Messages::recorded().first().text));
        // The view is dropped after the dialog is rejected.
        d.reject();
        QVERIFY(QSqlQuery().exec("DROP VIEW calibration_settings"));
    }

    // Every calibration page's Details… and the result page reach it, by
    // keyboard too.
    void reachedFromDetailsAndTheResultPage()
    {
        // The Details dialog is given an address, a port and the ORP standard.
        DetailsDialog details(nullptr, "05", "/dev/ttyUSB0", {CalibrationSession::orpStandard()});
        auto *limits = details.findChild<QPushButton *>("bt_limits");
        QVERIFY(limits && limits->isEnabled());
        QCOMPARE(limits->text(), QString("&Limits and intervals…"));
        bool opened = false;
        // The check is armed before the click, because it runs inside the modal loop that the
        // click starts.
        onNextModal([&opened](QWidget *w) { opened = qobject_cast<LimitsDialog *>(w) != nullptr; });
        limits->click();
        QVERIFY(opened);

        biaodingjieguo result;
        auto *button = result.findChild<QPushButton *>("bt_xianzhi");
        QCOMPARE(button->text(), QString("Limits and intervals…"));
        // The result page's button must take Tab focus, so it can be reached by keyboard.
        QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        opened = false;
        onNextModal([&opened](QWidget *w) { opened = qobject_cast<LimitsDialog *>(w) != nullptr; });
        button->click();
        QVERIFY(opened);
    }
};

// QTEST_MAIN creates the QApplication that the dialogs and widgets need.
QTEST_MAIN(TestLimitsDialog)
#include "tst_limitsdialog.moc"
