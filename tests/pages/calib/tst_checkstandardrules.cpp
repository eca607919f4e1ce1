// The check standard's rules: the buffer as typed, and a reading that is missing.
#include "checkstandardrules.h"

#include <QtTest>

class TestCheckStandardRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the typed text, the value expected in the output, and the expected problem
    // message. An empty problem means the text is accepted. A refused row expects the output still
    // at -1.
    void bufferAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("buffer");
        QTest::addColumn<QString>("problem");
        QTest::newRow("plain") << "7.00" << 7.0 << "";
        QTest::newRow("whole, spaces") << " 7 " << 7.0 << "";
        QTest::newRow("decimal comma") << "9,18" << 9.18 << "";
        // 0 is accepted, so the lower end of the 0 to 14 range is inclusive.
        QTest::newRow("both ends") << "0" << 0.0 << "";
        QTest::newRow("empty") << "" << -1.0 << "Type the pH value printed on the buffer.";
        // The problem messages quote the typed text as it was given: "seven", 14.5 and -1 each
        // reappear in their own message.
        QTest::newRow("text") << "seven" << -1.0 << "\"seven\" is no pH value: type it as 7.00.";
        QTest::newRow("above 14") << "14.5" << -1.0 << "A buffer's pH lies between 0 and 14, not 14.5.";
        QTest::newRow("negative") << "-1" << -1.0 << "A buffer's pH lies between 0 and 14, not -1.";
        // 7.005 lies inside the range but is still refused, because a third decimal is its own
        // rule, checked apart from the range.
        QTest::newRow("three decimals") << "7.005" << -1.0 << "A buffer's pH has at most two decimals, not 7.005.";
    }
    void bufferAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, buffer);
        QFETCH(QString, problem);
        // Seeded with -1 so that the refused rows can show that no parsed value was handed back.
        double got = -1;
        QCOMPARE(parseCheckBuffer(typed, &got), problem);
        QCOMPARE(got, buffer);
    }

    // An answer without the pH register is outside the limits, and the row
    // says there was no reading rather than inventing one.
    void missingReadingIsOutside()
    {
        const CheckOutcome o = checkOutcome(QString(), 7.0, AcceptanceLimits());
        QVERIFY(!o.read);
        QVERIFY(!o.verdict.within);
        QCOMPARE(o.text, QString("Buffer 7.00: no pH reading, outside limits: no reading"));
        // The address "05" becomes the number 5 in the row. readBack and nextDue stay empty when
        // there was no reading.
        const CalibrationRecord r = checkStandardRecord("05", 7.0, o, AcceptanceLimits());
        QCOMPARE(QStringList({QString::number(r.address), r.point, r.readBack, r.result, r.nextDue}),
                 QStringList({"5", "check 7.00", "", "no reading", ""}));
    }
};

// QTEST_GUILESS_MAIN starts only a core application, since these rules need no widget.
QTEST_GUILESS_MAIN(TestCheckStandardRules)
#include "tst_checkstandardrules.moc"
