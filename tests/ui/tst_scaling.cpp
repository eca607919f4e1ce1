// Page scaling and the global font to the desktop, and button press feedback.
#include "feedback.h"
#include "scaling.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestScaling : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setDesktopSizeOverride(QSize()); }

    void resetGrid_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<QRect>("scaled");
        QTest::newRow("1920x1080 keeps design") << QSize(1920, 1080) << QRect(1260, 105, 35, 35)
                                                << QRect(1260, 105, 35, 35);
        QTest::newRow("1366x768 truncates") << QSize(1366, 768) << QRect(1260, 105, 35, 35) << QRect(896, 74, 24, 24);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(0, 140, 1332, 640) << QRect(0, 132, 888, 606);
    }
    void resetGrid()
    {
        QFETCH(QSize, desktop);
        QFETCH(QRect, design);
        QFETCH(QRect, scaled);
        setDesktopSizeOverride(desktop);
        const ScaleFactors f = screenScaleFactors();
        QWidget w;
        w.setGeometry(design);
        ::resetGrid(&w, f.x, f.y);
        QCOMPARE(w.geometry(), scaled);
    }

    void pageAndDirectChildrenOnly()
    {
        const ScaleFactors f = scaleFactorsFor(QSize(960, 540));
        QWidget page;
        page.setGeometry(0, 0, 1332, 640);
        auto *child = new QWidget(&page);
        child->setGeometry(100, 100, 200, 50);
        auto *grandchild = new QLabel(child);
        grandchild->setGeometry(10, 10, 20, 20);
        scaleWidgetTree(&page, f);
        QCOMPARE(child->geometry(), QRect(50, 50, 100, 25));
        QCOMPARE(grandchild->geometry(), QRect(10, 10, 20, 20));
        QCOMPARE(page.size(), QSize(666, 320));
        fixScaledSize(&page, 1332, 640, f);
        QCOMPARE(page.maximumSize(), QSize(666, 320));
        QCOMPARE(page.minimumSize(), QSize(666, 320));
        QCOMPARE(scaledPointSize(30, 0.7115), 21);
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

    void pressFeedback()
    {
        QPushButton b;
        b.setStyleSheet(Feedback::kNormal);
        Feedback::install(&b);
        emit b.pressed();
        QVERIFY(b.styleSheet().contains("anniu2.png"));
        emit b.released();
        QVERIFY(b.styleSheet().contains("anniu1.png"));
        Feedback::setRunning(&b, true);
        QVERIFY(b.styleSheet().contains("anniu3.png"));
    }
};

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
