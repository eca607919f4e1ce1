// A parameter entry as the register value it is written as: what is written,
// and what is refused instead of being written as 0.
#include "paramentry.h"

#include <QtTest>

// QFETCH and addColumn can only carry a type that Qt's meta-type system knows, so the fault enum
// is declared here before any test uses it as a column.
Q_DECLARE_METATYPE(ScaledEntry::Fault)

class TestParamEntry : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the typed text, the scale that turns it into a register value, the allowed
    // range in entry units, the expected fault and the register value; for example "1.005" times
    // 1000 gives 1005, which lies within 0.8 to 1.2.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<ScaledEntry::Fault>("fault");
        QTest::addColumn<int>("value");
        using F = ScaledEntry::Fault;
        QTest::newRow("0.039 x 1000") << "0.039" << 1000.0 << 0.0 << 0.039 << F::None << 39;
        // A zero entry must come out as register 0 with no fault, so 0 cannot serve as a sign of
        // refusal.
        QTest::newRow("0 is a value") << "0" << 1000.0 << 0.0 << 0.039 << F::None << 0;
        QTest::newRow("1.005 x 1000") << "1.005" << 1000.0 << 0.8 << 1.2 << F::None << 1005;
        QTest::newRow("1.20 x 100") << "1.20" << 100.0 << 1.0 << 7.0 << F::None << 120;
        QTest::newRow("10 x 100") << "10" << 100.0 << 8.0 << 12.0 << F::None << 1000;
        QTest::newRow("blanks around") << " 2.5 " << 100.0 << 1.0 << 7.0 << F::None << 250;
        // 0.0385 times 1000 is 38.5, which is not a whole register value, so the entry is refused
        // even though 0.0385 lies within 0 to 0.039.
        QTest::newRow("0.0385 is not whole") << "0.0385" << 1000.0 << 0.0 << 0.039 << F::TooManyDecimals << 0;
        QTest::newRow("0.8005 is not whole") << "0.8005" << 1000.0 << 0.8 << 1.2 << F::TooManyDecimals << 0;
        QTest::newRow("2.5 as a whole number") << "2.5" << 1.0 << 0.0 << 255.0 << F::TooManyDecimals << 0;
        QTest::newRow("30.5 minutes") << "30.5" << 1.0 << 30.0 << 1440.0 << F::TooManyDecimals << 0;
        QTest::newRow("abc") << "abc" << 1000.0 << 0.0 << 0.039 << F::NotANumber << 0;
        // A decimal comma is not read as a decimal point, so "0,5" counts as no number at all.
        QTest::newRow("decimal comma") << "0,5" << 100.0 << 0.0 << 7.0 << F::NotANumber << 0;
        QTest::newRow("empty") << "" << 100.0 << 0.0 << 7.0 << F::NotANumber << 0;
        QTest::newRow("nan") << "nan" << 100.0 << 0.0 << 7.0 << F::NotANumber << 0;
        QTest::newRow("0.0391 above") << "0.0391" << 1000.0 << 0.0 << 0.039 << F::AboveMax << 0;
        QTest::newRow("-0.001 below") << "-0.001" << 1000.0 << 0.0 << 0.039 << F::BelowMin << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, scale);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(ScaledEntry::Fault, fault);
        QFETCH(int, value);
        const ScaledEntry e = parseScaledEntry(text, scale, min, max);
        QCOMPARE(e.fault, fault);
        // Refused rows carry 0 in the value column, so the register value is compared only when
        // the entry was accepted.
        if (e.ok())
            QCOMPARE(e.registerValue, value);
    }

    void formatText()
    {
        // The number of decimals follows from the scale: 1000 allows 3, 100 allows 2 and 1 allows
        // none.
        QCOMPARE(decimalsOfScale(1000), 3);
        QCOMPARE(decimalsOfScale(100), 2);
        QCOMPARE(decimalsOfScale(1), 0);
        QCOMPARE(entryFormatText("0-0.039", 3), QString("Please fill in the value from 0-0.039 with at most 3 decimals!"));
        // With 0 decimals the prompt asks for a whole number instead of naming a count of
        // decimals.
        QCOMPARE(entryFormatText("1-65535", 0), QString("Please fill in a whole number from 1-65535!"));
    }
};

QTEST_GUILESS_MAIN(TestParamEntry)
#include "tst_paramentry.moc"
