// The ORP calibration page on a hub with a fake port, in virtual time: the
// run's readings and trend plot, the offset write with its read-back, the
// refusals, a run or a waiting write ended by leaving the page, and exchanges
// that fail.
// Frames carry CRCs worked out apart from the code under test.
#include "orp_biaoding.h"
#include "feedback.h"
#include "calibrationsession.h"
#include "hubfixture.h"
#include "scaling.h"
#include "wiring.h"

#include "calibrationsettings.h"
#include "settingsfixture.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_draw.h>

namespace {

const QByteArray kReadingRequest = QByteArray::fromHex("0103000C00020408");
const QByteArray kReadBackRequest = QByteArray::fromHex("01030032000125C5");
// What the probe holds before the write: the same register, read first.
const QByteArray kReadAsFound = kReadBackRequest;

void answerAsFound(HubFixture &f)
{
    QCOMPARE(f.lastWrite(), kReadAsFound);
    f.answer(HubFixture::frame("01 03 02 00 0A")); // an offset of 10 mV
}

// The probe's answer to the reading: register 0x000C, then 0x000D with the decimals digit.
QByteArray readingAnswer(quint16 raw, int decimals = 1)
{
    return HubFixture::frame(QString("01 03 04 %1 %2 %3 00")
                                 .arg(raw >> 8, 2, 16, QChar('0'))
                                 .arg(raw & 0xFF, 2, 16, QChar('0'))
                                 .arg(decimals, 2, 16, QChar('0')));
}

struct OrpPage {
    orp_biaoding page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        WiringParts parts;
        parts.hub = hub;
        parts.orp = &page;
        QCOMPARE(connectWiring(parts), 0);
    }
    QString result() const { return page.findChild<QLabel *>("lb_biaojieguo")->text(); }
    QLabel *stability() const { return page.findChild<QLabel *>("lb_wending"); }
    QLineEdit *edit(const QString &name) const { return page.findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const { return page.findChild<QPushButton *>(name); }
    QwtPlot *plot() const { return page.findChild<QwtPlot *>("qwtPlot"); }
    QwtPlotCurve *curve() const
    {
        return static_cast<QwtPlotCurve *>(plot()->itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
    }
    QVector<QPointF> samples() const
    {
        QVector<QPointF> out;
        for (size_t i = 0; i < curve()->dataSize(); ++i)
            out << curve()->sample(int(i));
        return out;
    }
    void type(const QString &name, const QString &text)
    {
        QLineEdit *e = edit(name);
        e->clear();
        QTest::keyClicks(e, text);
    }
    void click(const QString &name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool idle() const
    {
        return !page.isRunning() && button("bt_biaoding")->text().simplified() == "Start of calibration"
               && button("bt_biaoding")->styleSheet() == QLatin1String(Feedback::kNormal);
    }
};

} // namespace

class TestOrpBiaoding : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store; // the page keeps its results here

private slots:
    void initTestCase() { QVERIFY(m_store.open()); }
    // "Accept when stable" is remembered in the store: each test starts with it off.
    void init() { QVERIFY(writeCalibrationSetting("accept_when_stable_orp", "0")); }
    void runReadsEveryFiveSeconds();
    void plotKeepsTheRun();
    void stabilityOfTheRun_data();
    void stabilityOfTheRun();
    void calibration_data();
    void calibration();
    void refusedEntry_data();
    void refusedEntry();
    void leavingEndsTheRun_data();
    void leavingEndsTheRun();
    void leavingDuringTheSettle_data();
    void leavingDuringTheSettle();
    void buttonsNeedAnOpenPort();
    void exchangeThatFails_data();
    void exchangeThatFails();
    void unansweredWriteIsReadBack_data();
    void unansweredWriteIsReadBack();
    void acceptWhenStable_data();
    void acceptWhenStable();
    void layout_data();
    void layout();
};

void TestOrpBiaoding::runReadsEveryFiveSeconds()
{
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());

    p.click("bt_biaoding");
    QVERIFY(p.page.isRunning());
    QCOMPARE(p.button("bt_biaoding")->text(), QString("Calibration\ncomplete"));
    QCOMPARE(p.button("bt_biaoding")->styleSheet(), QLatin1String(Feedback::kRunning));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadingRequest});
    f.line->feed(readingAnswer(2500));
    QCOMPARE(p.edit("le_shicezhi")->text(), QString("250.0"));

    f.clock.advance(4999);
    QCOMPARE(f.line->writes.size(), 1);
    f.clock.advance(1);
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.lastWrite(), kReadingRequest);
    f.answer(readingAnswer(0xFF38));
    QCOMPARE(p.edit("le_shicezhi")->text(), QString("-20.0"));
    QVERIFY(Messages::recorded().isEmpty());
}

void TestOrpBiaoding::plotKeepsTheRun()
{
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());
    p.click("bt_biaoding");
    // 13 samples, 5 s apart: 215.3 mV rising by 1 mV each.
    for (int i = 0; i < 13; ++i) {
        if (i > 0)
            f.clock.advance(5000);
        f.answer(readingAnswer(quint16(2153 + 10 * i)));
    }
    QVector<QPointF> s = p.samples();
    QCOMPARE(s.size(), 13);
    QCOMPARE(s.first(), QPointF(0, 215.3));
    QCOMPARE(s.last(), QPointF(60, 227.3));
    // The left axis holds the sweep with room to spare, on round ticks.
    auto left = [&p] {
        const QwtScaleDiv &d = p.plot()->axisScaleDiv(QwtPlot::yLeft);
        return QPair<double, double>(d.lowerBound(), d.upperBound());
    };
    QCOMPARE(left(), qMakePair(210.0, 230.0));
    QCOMPARE(p.plot()->axisTitle(QwtPlot::yLeft).text(), QString("mV"));

    // The 14th sample goes on the same curve at 65 s; the time axis grows.
    f.clock.advance(5000);
    f.answer(readingAnswer(quint16(2283)));
    s = p.samples();
    QCOMPARE(s.size(), 14);
    QCOMPARE(s.last(), QPointF(65, 228.3));
    QCOMPARE(p.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 70.0);

    // A new run starts a new curve (the first one ended by going back).
    p.click("bt_queding");
    p.click("bt_biaoding");
    f.answer(readingAnswer(1000));
    QCOMPARE(p.samples(), QVector<QPointF>{QPointF(0, 100)});
}

void TestOrpBiaoding::stabilityOfTheRun_data()
{
    QTest::addColumn<QVector<int>>("readings"); // register 0x000C, one decimal, 5 s apart
    QTest::addColumn<bool>("stable");
    QTest::newRow("one reading") << QVector<int>{1807} << false;
    QTest::newRow("two equal readings") << QVector<int>{1807, 1807} << false;
    QTest::newRow("three within 1.2 mV") << QVector<int>{1807, 1795, 1800} << true;
    QTest::newRow("three 1.3 mV apart") << QVector<int>{1807, 1794, 1800} << false;
    QTest::newRow("exactly 1.2 mV apart") << QVector<int>{2496, 2508, 2500} << true;
    QTest::newRow("settled after a drift") << QVector<int>{1500, 1700, 1807, 1805, 1810} << true;
    QTest::newRow("moved after settling") << QVector<int>{1807, 1807, 1807, 1830} << false;
}

void TestOrpBiaoding::stabilityOfTheRun()
{
    QFETCH(QVector<int>, readings);
    QFETCH(bool, stable);
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());
    QVERIFY(p.stability()->text().isEmpty());
    p.type("le_biaozhunzhi", "250");
    p.click("bt_biaoding");
    QCOMPARE(p.stability()->text(), QString("Settling…"));
    for (int i = 0; i < readings.size(); ++i) {
        if (i > 0)
            f.clock.advance(5000);
        f.answer(readingAnswer(quint16(readings[i])));
    }
    // The state is in the text; the colour only repeats it.
    QCOMPARE(p.stability()->text(), stable ? QString("Stable") : QString("Settling…"));
    QCOMPARE(p.stability()->styleSheet().contains("rgb(0, 128, 0)"), stable);

    // The technician decides: completing a run that has not settled still writes.
    QVERIFY(p.button("bt_biaoding")->isEnabled());
    p.click("bt_biaoding");
    QVERIFY(p.idle());
    QVERIFY(p.stability()->text().isEmpty());
    f.clock.advance(4000);
    QCOMPARE(f.line->writes.size(), readings.size() + 1);
    answerAsFound(f);
    f.line->feed(f.lastWrite());
    f.clock.advance(3000);
    f.answer(HubFixture::frame("01 03 02 00 00"));

    // A new run starts unsettled, whatever the last one reached.
    QVERIFY(p.button("bt_biaoding")->isEnabled());
    p.click("bt_biaoding");
    QCOMPARE(p.stability()->text(), QString("Settling…"));
}

void TestOrpBiaoding::calibration_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("reading"); // register 0x000C, one decimal
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("held"); // 0x0032 read back
    QTest::addColumn<QString>("result");
    QTest::newRow("69.3 writes 69") << "250" << 1807 << QByteArray::fromHex("010600320045E9F6") << 69 << "00 45"
                                    << "Successfully calibrated; offset written: 69 mV";
    QTest::newRow("-50.5 writes -50") << "100" << 1505 << QByteArray::fromHex("01060032FFCEE861") << -50 << "FF CE"
                                      << "Successfully calibrated; offset written: -50 mV";
    QTest::newRow("-50 read back as +50") << "100" << 1505 << QByteArray::fromHex("01060032FFCEE861") << -50 << "00 32"
                                          << "Calibration failed; offset written: -50 mV, the probe holds 50 mV";
    QTest::newRow("probe kept 0") << "250" << 1807 << QByteArray::fromHex("010600320045E9F6") << 69 << "00 00"
                                  << "Calibration failed; offset written: 69 mV, the probe holds 0 mV";
}

void TestOrpBiaoding::calibration()
{
    QFETCH(QString, standard);
    QFETCH(int, reading);
    QFETCH(QByteArray, write);
    QFETCH(int, offset);
    QFETCH(QString, held);
    QFETCH(QString, result);
    HubFixture f;
    CalibrationSession::startRun(); // the first calibration of a run asks who and which probe
    Messages::setPromptAnswers({{"D. Tech"}, {"SN7", "Bench"}});
    OrpPage p;
    p.connectTo(f.hub.get());
    p.type("le_biaozhunzhi", standard);
    p.click("bt_biaoding");
    f.answer(readingAnswer(quint16(reading)));

    const qint64 completed = f.clock.nowMs();
    p.click("bt_biaoding");
    QVERIFY(p.idle());
    // The electrode gets 4 s to settle before the offset is taken; meanwhile
    // the page says so and takes no new run, but the way back stays open.
    QCOMPARE(p.result(), QString("Calibrating..."));
    QVERIFY(!p.button("bt_biaoding")->isEnabled());
    QVERIFY(p.button("bt_queding")->isEnabled());
    f.clock.advance(3999);
    QCOMPARE(f.line->writes.size(), 1);
    f.clock.advance(1);
    // What the probe holds is read first, then the write goes as ever.
    QCOMPARE(f.line->writes.size(), 2);
    QCOMPARE(f.line->writeTimes.last() - completed, qint64(4000));
    answerAsFound(f);
    QCOMPARE(f.line->writes.size(), 3);
    QCOMPARE(f.lastWrite(), write);
    QCOMPARE(p.result(), QString("Calibrating..."));

    // The probe echoes the write; 3 s later the hub reads the offset back.
    const qint64 echoedAt = f.clock.nowMs();
    f.line->feed(write);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kReadBackRequest);
    QCOMPARE(f.line->writeTimes.last() - echoedAt, qint64(3000));
    QCOMPARE(p.result(), QString("Calibrating..."));
    QVERIFY(!p.button("bt_biaoding")->isEnabled());
    f.answer(HubFixture::frame("01 03 02 " + held));
    QCOMPARE(p.result(), result);
    // The record keeps the verdict; the offset has its own column.
    const CalibrationRecord record = readCalibrations().value(0);
    QCOMPARE(record.result, result.section(';', 0, 0));
    QCOMPARE(record.written, QString::number(offset));
    QCOMPARE(record.asFound, QString("offset 10"));
    QCOMPARE(QStringList({record.operatorName, record.probeSerial, record.probeName, record.port}),
             QStringList({"D. Tech", "SN7", "Bench", "COM1"}));
    QVERIFY(p.button("bt_biaoding")->isEnabled());
    QVERIFY(Messages::recorded().isEmpty());

    // The run is over: its timer sends nothing more.
    const int sent = f.line->writes.size();
    f.clock.advance(20000);
    QCOMPARE(f.line->writes.size(), sent);
}

void TestOrpBiaoding::refusedEntry_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("readingArrived");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("no standard value") << "" << true << "No value" << "Please fill in the correct value!";
    QTest::newRow("no reading yet") << "250" << false << "No value" << "Please fill in the correct value!";
    QTest::newRow("not a number") << "25o" << true << "The standard value is not a number"
                                  << "Please fill in the standard value in mV, within 100 mV of the measured value; "
                                     "the difference is written in whole mV!";
    QTest::newRow("101 apart") << "281.7" << true << "Out of range"
                               << "The difference between the two data is not between -100 and +100!";
}

void TestOrpBiaoding::refusedEntry()
{
    QFETCH(QString, standard);
    QFETCH(bool, readingArrived);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());
    QSignalSpy write(&p.page, &orp_biaoding::tochuankouxierumvzhibiaoding);
    p.type("le_biaozhunzhi", standard);
    p.click("bt_biaoding");
    if (readingArrived)
        f.answer(readingAnswer(1807));
    const qint64 completed = f.clock.nowMs();
    p.click("bt_biaoding");

    // Refused at the click, before the electrode's wait.
    QCOMPARE(f.clock.nowMs(), completed);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QVERIFY(payloadSlot(Op::WriteOrpOffset).isEmpty());
    QVERIFY(p.result().isEmpty());
    // The run goes on: the next reading leaves on time, nothing is written.
    QVERIFY(p.page.isRunning());
    QVERIFY(p.button("bt_biaoding")->isEnabled());
    QCOMPARE(p.button("bt_biaoding")->text(), QString("Calibration\ncomplete"));
    if (!readingArrived)
        f.line->feed(readingAnswer(1807));
    f.clock.advance(5000);
    QCOMPARE(f.line->writes, QList<QByteArray>({kReadingRequest, kReadingRequest}));
    QCOMPARE(write.count(), 0);

    // Corrected, the same run completes and writes after its 4 s.
    f.answer(readingAnswer(1807));
    p.type("le_biaozhunzhi", "250");
    p.click("bt_biaoding");
    f.clock.advance(4000);
    answerAsFound(f);
    QCOMPARE(f.lastWrite(), QByteArray::fromHex("010600320045E9F6"));
    QCOMPARE(Messages::recorded().size(), 1);
}

void TestOrpBiaoding::leavingEndsTheRun_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("previous page") << "previous page";
    QTest::newRow("another page in the dock") << "hidden";
    QTest::newRow("main window closed") << "window closed";
}

void TestOrpBiaoding::leavingEndsTheRun()
{
    QFETCH(QString, route);
    HubFixture f;
    QWidget window;
    auto *p = new OrpPage; // the page lives in the window, as in the main window's dock
    p->page.setParent(&window);
    p->connectTo(f.hub.get());
    QSignalSpy back(&p->page, &orp_biaoding::orptozhudakaishezhijiaozhun);
    window.show();
    p->page.show();
    p->type("le_biaozhunzhi", "250");
    p->click("bt_biaoding");
    f.answer(readingAnswer(1807));

    if (route == "previous page")
        p->click("bt_queding");
    else if (route == "hidden")
        p->page.hide();
    else
        window.close();

    QVERIFY(p->idle());
    QCOMPARE(back.count(), route == "previous page" ? 1 : 0);
    // Ended without writing, and no more readings.
    f.clock.advance(30000);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadingRequest});
    QVERIFY(payloadSlot(Op::WriteOrpOffset).isEmpty());
    QVERIFY(Messages::recorded().isEmpty());
    QCOMPARE(p->edit("le_shicezhi")->text(), QString("180.7"));
    QVERIFY(p->stability()->text().isEmpty());
    p->page.setParent(nullptr);
    delete p;
}

void TestOrpBiaoding::leavingDuringTheSettle_data()
{
    QTest::addColumn<bool>("windowClosed"); // else another page takes the dock
    QTest::newRow("another page in the dock") << false;
    QTest::newRow("main window closed") << true;
}

void TestOrpBiaoding::leavingDuringTheSettle()
{
    QFETCH(bool, windowClosed);
    const int records = readCalibrations().size();
    HubFixture f;
    QWidget window;
    auto *p = new OrpPage;
    p->page.setParent(&window);
    p->connectTo(f.hub.get());
    window.show();
    p->page.show();
    p->type("le_biaozhunzhi", "250");
    p->click("bt_biaoding");
    f.answer(readingAnswer(1807));
    p->click("bt_biaoding");
    f.clock.advance(3000);
    QCOMPARE(p->result(), QString("Calibrating..."));

    if (windowClosed)
        window.close();
    else
        p->page.hide();

    // The pending write never leaves, and no result or record stands for it.
    f.clock.advance(20000);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadingRequest});
    QVERIFY(p->result().isEmpty());
    QCOMPARE(readCalibrations().size(), records);
    // Back on the page, the button starts a new run.
    window.show();
    p->page.show();
    QVERIFY(p->button("bt_biaoding")->isEnabled());
    p->click("bt_biaoding");
    QVERIFY(p->page.isRunning());
    QCOMPARE(f.line->writes, QList<QByteArray>({kReadingRequest, kReadingRequest}));
    p->page.setParent(nullptr);
    delete p;
}

void TestOrpBiaoding::buttonsNeedAnOpenPort()
{
    {
        HubFixture f(false);
        OrpPage p;
        p.connectTo(f.hub.get());
        QSignalSpy read(&p.page, &orp_biaoding::toduquorpmvzhi);
        QSignalSpy back(&p.page, &orp_biaoding::orptozhudakaishezhijiaozhun);
        p.click("bt_biaoding");
        p.click("bt_queding");
        QCOMPARE(read.count(), 0);
        QCOMPARE(back.count(), 0);
        QVERIFY(p.idle());
        QCOMPARE(Messages::recorded().size(), 2);
        for (const Messages::Record &r : Messages::recorded()) {
            QCOMPARE(r.title, QString("Serial port problem"));
            QCOMPARE(r.text, QString("The serial port is not open, please set!"));
        }
    }
    {
        // Open, but the probe's address not read yet: no run addressed to nobody.
        HubFixture f;
        g_slaveAddress.clear();
        OrpPage p;
        p.connectTo(f.hub.get());
        p.click("bt_biaoding");
        QVERIFY(p.idle());
        QVERIFY(f.line->writes.isEmpty());
        QCOMPARE(p.page.findChild<QLabel *>("lb_tishi")->text(), QString("Please click the read button first"));
    }
}

void TestOrpBiaoding::exchangeThatFails_data()
{
    QTest::addColumn<int>("stage");        // 0 the reading, 1 the write, 2 the read-back
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("result");
    const QString silent = "No answer from the probe";
    QTest::newRow("reading unanswered") << 0 << QByteArray() << silent;
    QTest::newRow("write refused") << 1 << QByteArray::fromHex("018602C3A1")
                                   << "The probe refused the request (exception 02: illegal data address)";
    QTest::newRow("write unanswered") << 1 << QByteArray() << "No answer: the probe may have taken the value";
    QTest::newRow("read-back unanswered") << 2 << QByteArray() << silent;
}

void TestOrpBiaoding::exchangeThatFails()
{
    QFETCH(int, stage);
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);
    const int before = readCalibrations().size();
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after a silence
    OrpPage p;
    p.connectTo(f.hub.get());
    p.type("le_biaozhunzhi", "250");
    p.click("bt_biaoding");
    if (stage > 0) {
        f.answer(readingAnswer(1807));
        p.click("bt_biaoding");
        f.clock.advance(4000); // the electrode settles before the write
        answerAsFound(f);
    }
    if (stage > 1) {
        f.line->feed(QByteArray::fromHex("010600320045E9F6"));
        f.clock.advance(3000); // the probe stores the offset before the read-back
    }
    const QString pending = p.result();
    p.page.xianshishibai(28, LinkFailure::NoAnswer); // the pH page's reading
    QCOMPARE(p.result(), pending);

    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(reply);
    QCOMPARE(p.result(), result);
    // A failed write is a calibration result; a failed reading is none.
    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + (stage > 0 ? 1 : 0));
    if (stage > 0)
        QCOMPARE(QStringList({records.first().entered, records.first().written, records.first().result}),
                 QStringList({"250", "69", result}));

    if (stage == 0) {
        // The run goes on; the next reading that arrives clears the failure.
        QVERIFY(p.page.isRunning());
        f.clock.advance(5000 - 10000 % 5000);
        f.answer(readingAnswer(1807));
        QVERIFY(p.result().isEmpty());
        QCOMPARE(p.edit("le_shicezhi")->text(), QString("180.7"));
    }
}

void TestOrpBiaoding::unansweredWriteIsReadBack_data()
{
    QTest::addColumn<bool>("answersAtOnce"); // else only after the next reading
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("result");
    QTest::newRow("taken") << true << "00 45" << "Successfully calibrated";
    QTest::newRow("not taken") << true << "00 00" << "Calibration failed";
    QTest::newRow("taken, told later") << false << "00 45" << "Successfully calibrated";
}

// A write the probe did not answer may still have been taken: the page says
// so, then shows and records what the probe holds once it answers again.
void TestOrpBiaoding::unansweredWriteIsReadBack()
{
    QFETCH(bool, answersAtOnce);
    QFETCH(QString, held);
    QFETCH(QString, result);
    const int before = readCalibrations().size();
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after a silence
    OrpPage p;
    p.connectTo(f.hub.get());
    p.type("le_biaozhunzhi", "250");
    p.click("bt_biaoding");
    f.answer(readingAnswer(1807));
    p.click("bt_biaoding");
    f.clock.advance(4000);
    answerAsFound(f);
    f.clock.advance(10000); // the write goes unanswered
    QCOMPARE(p.result(), QString("No answer: the probe may have taken the value"));
    QCOMPARE(readCalibrations().size(), before + 1);
    QCOMPARE(readCalibrations().first().result, p.result());

    f.clock.advance(f.gapMs()); // the line's silence after the time-out
    QCOMPARE(f.lastWrite(), kReadBackRequest);
    if (!answersAtOnce) {
        // Still silent: the read-back waits for the probe's next answer.
        f.clock.advance(10000 + f.gapMs());
        QCOMPARE(p.result(), QString("No answer: the probe may have taken the value"));
        p.click("bt_biaoding");
        QCOMPARE(f.lastWrite(), kReadingRequest);
        f.answer(readingAnswer(1807));
        QCOMPARE(f.lastWrite(), kReadBackRequest);
    }
    f.answer(HubFixture::frame("01 03 02 " + held));
    QCOMPARE(p.result().section(';', 0, 0), result);
    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + 2);
    QCOMPARE(records.first().result, result);
    QCOMPARE(records.first().readBack, QString::number(held.remove(' ').toInt(nullptr, 16)));
    QCOMPARE(records.first().written, QString("69"));
}

void TestOrpBiaoding::acceptWhenStable_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QVector<int>>("readings"); // register 0x000C, one decimal, 5 s apart
    QTest::addColumn<int>("takenAfter");        // the reading after which the run takes itself; -1 never
    QTest::addColumn<QString>("state");         // beside the reading at the end
    QTest::addColumn<bool>("asked");            // the too-slow question
    QTest::newRow("stable") << "250" << QVector<int>{1807, 1808, 1807} << 2 << "" << false;
    // Within 100 mV of the standard, as the offset written must be.
    QTest::newRow("outside the standard's window")
        << "100" << QVector<int>{2010, 2010, 2010} << -1 << "not in the ORP standard yet" << false;
    QTest::newRow("no standard") << "" << QVector<int>{1807, 1807, 1807} << -1 << "no standard value" << false;
    QVector<int> slow;
    for (int i = 0; i <= 36; ++i) // 3 min of a 1 mV swing
        slow << (i % 2 ? 1817 : 1807);
    QTest::newRow("too slow") << "250" << slow << -1 << "not stable after 3 min" << true;
}

void TestOrpBiaoding::acceptWhenStable()
{
    QFETCH(QString, standard);
    QFETCH(QVector<int>, readings);
    QFETCH(int, takenAfter);
    QFETCH(QString, state);
    QFETCH(bool, asked);
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());
    QCheckBox *box = p.page.findChild<QCheckBox *>("checkBox_wendingjieshou");
    QCOMPARE(box->text(), QString("Accept when stable"));
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    p.type("le_biaozhunzhi", standard);
    p.click("bt_biaoding");
    for (int i = 0; i < readings.size(); ++i) {
        if (i > 0)
            f.clock.advance(5000);
        QCOMPARE(f.lastWrite(), kReadingRequest);
        f.line->feed(readingAnswer(quint16(readings[i])));
        QCOMPARE(p.page.isRunning(), i < takenAfter || takenAfter < 0);
        if (i == takenAfter)
            break;
    }
    QCOMPARE(Messages::recorded().size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(Messages::recorded().first().title, QString("Accept when stable"));
    if (takenAfter < 0) {
        QCOMPARE(p.stability()->text(), state);
        f.clock.advance(4000);
        QVERIFY(!f.line->writes.contains(kReadAsFound));
        QVERIFY(payloadSlot(Op::WriteOrpOffset).isEmpty());
        return;
    }
    // As a click: 4 s for the electrode, the offset, 3 s on its read-back.
    const qint64 taken = f.clock.nowMs();
    f.clock.advance(4000);
    QCOMPARE(f.line->writeTimes.last() - taken, qint64(4000));
    answerAsFound(f);
    QCOMPARE(f.lastWrite(), QByteArray::fromHex("010600320045E9F6"));
    f.line->feed(f.lastWrite());
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kReadBackRequest);
    f.answer(HubFixture::frame("01 03 02 00 45"));
    QCOMPARE(p.result(), QString("Successfully calibrated; offset written: 69 mV"));
    // The record keeps the standard, then the reading, its drift and the criterion.
    QCOMPARE(readCalibrations().value(0).entered,
             QString("250; 180.7 mV, drift 0.1 mV over 10 s; criterion 0.5 mV over 10 s"));
    // Remembered for the next run.
    OrpPage again;
    QVERIFY(again.page.findChild<QCheckBox *>("checkBox_wendingjieshou")->isChecked());
}

void TestOrpBiaoding::layout_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<int>("titlePoints");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1332, 640) << QRect(610, 110, 662, 440) << 30;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(482, 87, 523, 348) << 23;
}

void TestOrpBiaoding::layout()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, pageSize);
    QFETCH(QRect, plot);
    QFETCH(int, titlePoints);
    setDesktopSizeOverride(desktop);
    // The program's own font at this desktop, so the texts are measured as shown.
    const QFont appFont = QApplication::font();
    QApplication::setFont(QFont("Arial", globalFontPointSize(desktop)));
    HubFixture f;
    OrpPage p;
    p.connectTo(f.hub.get());
    setDesktopSizeOverride(QSize());
    QCOMPARE(p.page.minimumSize(), pageSize);
    QCOMPARE(p.page.maximumSize(), pageSize);
    QCOMPARE(p.plot()->geometry(), plot);
    QCOMPARE(p.page.findChild<QLabel *>("label")->font().pointSize(), titlePoints);
    for (QWidget *w : p.page.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(0, 0), pageSize).contains(w->geometry()), qPrintable(w->objectName()));

    QCOMPARE(p.plot()->title().text(), QString("Measured value trend graph"));
    QCOMPARE(p.curve()->title().text(), QString("Measured value"));
    QVERIFY(p.curve()->testCurveAttribute(QwtPlotCurve::Fitted));
    const QwtScaleDiv &time = p.plot()->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(time.ticks(QwtScaleDiv::MajorTick).size(), 13); // 0 S, 5 S ... 60 S
    QCOMPARE(p.plot()->axisScaleDraw(QwtPlot::xBottom)->label(60).text(), QString("60 s"));

    // Tab: the standard value, the button that starts and completes, accepting
    // when stable, the reading,
    // the plot (its picker moves by the arrow keys), back, the details.
    QStringList order;
    QWidget *w = p.edit("le_biaozhunzhi");
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != p.edit("le_biaozhunzhi"));
    QCOMPARE(order, QStringList({"le_biaozhunzhi", "bt_biaoding", "checkBox_wendingjieshou", "le_shicezhi", "QwtPlotCanvas", "bt_queding",
                                 "bt_xiangqing"}));

    // The run's state fits beside the reading, in either text.
    p.click("bt_biaoding");
    for (int reading = 0; reading < 3; ++reading) {
        QVERIFY2(p.stability()->sizeHint().width() <= p.stability()->width(), qPrintable(p.stability()->text()));
        QVERIFY(p.stability()->sizeHint().height() <= p.stability()->height());
        f.clock.advance(reading ? 5000 : 0);
        f.answer(readingAnswer(1807));
    }
    QCOMPARE(p.stability()->text(), QString("Stable"));
    QVERIFY(p.stability()->sizeHint().width() <= p.stability()->width());
    // With "Accept when stable" on, each state of the run fits too, and so does the box's own text.
    QCheckBox *box = p.page.findChild<QCheckBox *>("checkBox_wendingjieshou");
    QVERIFY(box->sizeHint().width() <= box->width());
    const StabilityCriterion c;
    for (PointState s : {PointState::Settling, PointState::NotInBuffer, PointState::Stable, PointState::TooSlow}) {
        p.stability()->setText(pointStateText(s, "the ORP standard", c));
        QVERIFY2(p.stability()->sizeHint().width() <= p.stability()->width(), qPrintable(p.stability()->text()));
    }
    p.stability()->setText("no standard value");
    QVERIFY(p.stability()->sizeHint().width() <= p.stability()->width());
    QApplication::setFont(appFont);
}

QTEST_MAIN(TestOrpBiaoding)
#include "tst_orp_biaoding.moc"
