// The trend plots' time axis reads in seconds.
#include "timescaledraw.h"

#include <QtTest>

class TestTimeScaleDraw : public QObject
{
    Q_OBJECT
private slots:
    void labels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0.0 << "0S";
        QTest::newRow("10") << 10.0 << "10S";
        QTest::newRow("60") << 60.0 << "60S";
        QTest::newRow("2.5") << 2.5 << "2.5S";
    }
    void labels()
    {
        QFETCH(double, value);
        QFETCH(QString, label);
        QCOMPARE(TimeScaleDraw().label(value).text(), label);
    }
};

QTEST_MAIN(TestTimeScaleDraw)
#include "tst_timescaledraw.moc"
