// The serial debugging assistant as a view on the hub: what a bus monitor
// shows, a log that stays bounded, and the log saved to a file.
#include "hubfixture.h"
#include "tiaoshichuangkou.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestDebugWindow : public QObject
{
    Q_OBJECT
private slots:
    void countersAndExceptionMeaning();
    void logIsBounded();
    void lineSettingsWaitForTheNextOpen();
    void saveLog();
};

void TestDebugWindow::countersAndExceptionMeaning()
{
    HubFixture f;
    g_baudRate = "1200";
    tiaoshichuangkou window(f.hub.get());
    f.hub->duquceliangcanshu();
    f.answer(QByteArray::fromHex("0103020001" "7984"));
    f.hub->duquceliangcanshu();
    f.answer(QByteArray::fromHex("0103020001" "7985")); // bad CRC: still awaited until the time-out
    f.clock.advance(10000 + f.gapMs()); // the time-out, then the line's silence
    f.hub->duquceliangcanshu();
    f.answer(QByteArray::fromHex("018302" "C0F1"));
    QCOMPARE(window.findChild<QLabel *>("lb_counters")->text(),
             QString("Sent 3 · answered 1 · refused 1 · dropped 1 · timed out 1"));
    const QString log = window.findChild<QPlainTextEdit *>("te_traffic")->toPlainText();
    QVERIFY2(log.contains("refused: exception 02, illegal data address"), qPrintable(log));
    QVERIFY2(log.contains("dropped: bad CRC"), qPrintable(log));
    // Each request is named in plain words, not by the hub's slot.
    QVERIFY2(log.contains("(read the measuring mode (0x0048))"), qPrintable(log));
    QVERIFY2(!log.contains("duquceliangcanshu"), qPrintable(log));
}

void TestDebugWindow::logIsBounded()
{
    // A day of refreshing must not grow memory without end: list and view stay capped.
    HubFixture f(false);
    tiaoshichuangkou window(f.hub.get());
    for (int i = 0; i < chuankou::kMaxLogLines + 50; ++i)
        f.hub->sendFrame("01 03 00 48 00 01 04 1c"); // logged: the port is not open
    QCOMPARE(f.hub->trafficLog().size(), chuankou::kMaxLogLines);
    QCOMPARE(window.findChild<QPlainTextEdit *>("te_traffic")->document()->blockCount(), chuankou::kMaxLogLines);
}

void TestDebugWindow::lineSettingsWaitForTheNextOpen()
{
    HubFixture f(false);
    tiaoshichuangkou window(f.hub.get());
    // Port and rate only show the line; the page chooses them.
    QVERIFY(!window.findChild<QComboBox *>("comboBox")->isEnabled());
    QVERIFY(!window.findChild<QComboBox *>("comboBox_2")->isEnabled());
    window.findChild<QComboBox *>("comboBox_3")->setCurrentText("EVEN");
    window.findChild<QComboBox *>("comboBox_5")->setCurrentText("2");
    QCOMPARE(g_baudRate, QString("9600"));
    f.hub->on_pushButton_clicked();
    QCOMPARE(f.line->settings.parity, QSerialPort::EvenParity);
    QCOMPARE(f.line->settings.stopBits, QSerialPort::TwoStop);
    QVERIFY(!window.findChild<QComboBox *>("comboBox_3")->isEnabled());
}

void TestDebugWindow::saveLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QCOMPARE(tiaoshichuangkou::saveLog({"12:00:00.000 TX 01 03", "12:00:00.100 RX 01 03 02"}, path), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("12:00:00.000 TX 01 03\n12:00:00.100 RX 01 03 02\n"));
    QVERIFY(!tiaoshichuangkou::saveLog({"x"}, dir.filePath("no/such/folder/log.txt")).isEmpty());
}

QTEST_MAIN(TestDebugWindow)
#include "tst_debugwindow.moc"
