// Page scaling and the fonts to the desktop, centring, and button press feedback.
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
        // 668 / 844 on both sides: 997.2, 83.1, 27.7 truncated.
        QTest::newRow("1366x768 truncates") << QSize(1366, 768) << QRect(1260, 105, 35, 35) << QRect(997, 83, 27, 27);
        // 1240 / 1335 across, 1024 / 1080 down.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QRect(0, 140, 1332, 640) << QRect(0, 132, 1237, 606);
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
        const ScaleFactors f{0.5, 0.5};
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
    }

    // What a desktop gives: the factors, the main window (1335 x 844 at
    // design size), the application's font (16 points at design size), a
    // 30-point title and a 12-point text, never below 9 points.
    void desktop_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("appPoints");
        QTest::addColumn<int>("titlePoints");
        QTest::addColumn<int>("textPoints");
        // Height binds: (720 - 100) / 844 on both sides.
        QTest::newRow("1280x720") << QSize(1280, 720) << 0.7346 << 0.7346 << QSize(980, 620) << 11 << 22 << 9;
        QTest::newRow("1366x768") << QSize(1366, 768) << 0.7915 << 0.7915 << QSize(1056, 668) << 12 << 23 << 9;
        QTest::newRow("1024x768") << QSize(1024, 768) << 0.7371 << 0.7371 << QSize(983, 622) << 11 << 22 << 9;
        // Width binds, (1280 - 40) / 1335; the height keeps its own 1024 / 1080.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 0.9288 << 0.9481 << QSize(1240, 800) << 14 << 27 << 11;
        QTest::newRow("1600x900") << QSize(1600, 900) << 0.9479 << 0.9479 << QSize(1265, 800) << 15 << 28 << 11;
        // Room for the design size: the design size, not more.
        QTest::newRow("1680x1050") << QSize(1680, 1050) << 1.0 << 1.0 << QSize(1335, 844) << 16 << 30 << 12;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 1.0 << QSize(1335, 844) << 16 << 30 << 12;
        // Larger desktops scale up as they always did.
        QTest::newRow("2560x1440") << QSize(2560, 1440) << 1.3333 << 1.3333 << QSize(1780, 1125) << 21 << 40 << 16;
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 2.0 << 2.0 << QSize(2670, 1688) << 32 << 60 << 24;
    }
    void desktop()
    {
        QFETCH(QSize, desktop);
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(QSize, window);
        QFETCH(int, appPoints);
        QFETCH(int, titlePoints);
        QFETCH(int, textPoints);
        const ScaleFactors f = scaleFactorsFor(desktop);
        QVERIFY2(qAbs(f.x - fx) < 0.0001, qPrintable(QString::number(f.x)));
        QVERIFY2(qAbs(f.y - fy) < 0.0001, qPrintable(QString::number(f.y)));
        QWidget main;
        fixScaledSize(&main, 1335, 844, f);
        QCOMPARE(main.maximumSize(), window);
        QCOMPARE(globalFontPointSize(desktop), appPoints);
        QCOMPARE(globalFont(desktop).pointSize(), appPoints);
        QCOMPARE(globalFont(desktop).family(), QString("Arial"));
        QCOMPARE(scaledPointSize(30, f.x), titlePoints);
        QCOMPARE(scaledPointSize(12, f.x), textPoints);
        // A 6-point design text: never below 9 points, larger only on a desktop twice the design.
        QCOMPARE(scaledPointSize(6, f.x), desktop.width() >= 3840 ? 12 : kMinimumPointSize);
    }

    // A window that nearly fills the desktop keeps its title bar and its
    // lower edge on the available area; a smaller one is centred.
    void centring_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("centred") << QSize(1920, 1080) << QSize(1335, 844) << QPoint(293, 118);
        QTest::newRow("moved up") << QSize(1366, 728) << QSize(1056, 668) << QPoint(155, 20);
        QTest::newRow("never above the top") << QSize(1280, 620) << QSize(980, 620) << QPoint(150, 0);
    }
    void centring()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, window);
        QFETCH(QPoint, pos);
        setDesktopSizeOverride(available);
        QWidget w;
        w.resize(window);
        centreOnDesktop(&w);
        QCOMPARE(w.pos(), pos);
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
