// The pH calibration page on a hub with a fake port, in virtual time: what
// reaches the wire for the temperature and each point, the trend plot of a
// run, what the result labels, hints and shared pH globals show afterwards,
// refusals, failures, and leaving the page while a point runs or its write
// waits for the electrode.
// Frames carry CRCs worked out apart from the code under test.
#include "feedback.h"
#include "hubfixture.h"
#include "ph_biaoding.h"
#include "phrules.h"
#include "scaling.h"
#include "timescaledraw.h"
#include "wiring.h"

#include "calibrationsettings.h"
#include "settingsfixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <qwt_plot_marker.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_picker.h>
#include <qwt_scale_div.h>

namespace {

const QByteArray kReadTemperature = QByteArray::fromHex("0103003500019404");
const QByteArray kReadMv = QByteArray::fromHex("0103000B0001F5C8");
const QByteArray kReadBack[3] = {QByteArray::fromHex("0103002C00094405"), QByteArray::fromHex("0103002E00076401"),
                                 QByteArray::fromHex("01030030000585C6")};
const char *const kSuffix[3] = {"jian", "zhong", "suan"};
// What the probe holds before the first write: 0x002C..0x0035.
const QByteArray kReadAsFound = QByteArray::fromHex("0103002C000A0404");
const char *const kAsFoundRegisters = "F9 13 FA F6 00 00 00 50 00 00 06 EA 04 F6 00 01 00 01 00 FA";
const char *const kAsFoundText =
    "alkaline -177.3 / -129.0 mV, neutral 0.0 / 8.0 mV, acid 0.0 / 177.0 mV, choices 0x0001 0x0001, "
    "temperature 25.0 °C";

struct PhPage {
    ph_biaoding page;

    // With the main window's own rows for this page.
    void connectTo(chuankou *hub)
    {
        WiringParts parts;
        parts.hub = hub;
        parts.ph = &page;
        QCOMPARE(connectWiring(parts), 0);
    }
    template<class T> T *child(const QString &name) const
    {
        T *w = page.findChild<T *>(name);
        Q_ASSERT(w);
        return w;
    }
    QString text(const QString &label) const { return child<QLabel>(label)->text(); }
    QString status() const { return text("lb_tishi"); }
    QPushButton *button(int point) const { return child<QPushButton>(QString("bt_biaoding_") + kSuffix[point]); }
    QLineEdit *mv(int point) const { return child<QLineEdit>(QString("le_mv_") + kSuffix[point]); }
    QString result(int point) const { return text(QString("lb_biaojieguo_") + kSuffix[point]); }
    QLabel *stability(int point) const { return child<QLabel>(QString("lb_wending_") + kSuffix[point]); }
    QwtPlot *plot(int point) const { return child<QwtPlot>(QString("qwtPlot_") + kSuffix[point]); }
    QwtPlotCurve *curve(int point) const
    {
        const QwtPlotItemList items = plot(point)->itemList(QwtPlotItem::Rtti_PlotCurve);
        return items.isEmpty() ? nullptr : static_cast<QwtPlotCurve *>(items.first());
    }
    // Which of the six hint labels show, jian1 jian2 zhong1 zhong2 suan1 suan2.
    QString hints() const
    {
        QString shown;
        for (const char *s : kSuffix)
            for (int i = 1; i <= 2; ++i)
                shown += child<QLabel>(QString("lb_%1tishi%2").arg(s).arg(i))->isHidden() ? '-' : 'x';
        return shown;
    }
    void type(QLineEdit *e, const QString &text)
    {
        e->clear();
        QTest::keyClicks(e, text);
    }
    void choose(int point, int index)
    {
        QComboBox *c = child<QComboBox>(QString("comboBox_") + kSuffix[point]);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        QCOMPARE(c->currentIndex(), index);
    }
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
};

// The probe's answer to a read of the given data bytes.
QByteArray readAnswer(const QString &data)
{
    const int count = data.split(' ', Qt::SkipEmptyParts).size();
    return HubFixture::frame(QString("01 03 %1 ").arg(count, 2, 16, QChar('0')) + data);
}

// The probe answers the read of what it holds, sent right before the first write.
void answerAsFound(HubFixture &f)
{
    QCOMPARE(f.lastWrite(), kReadAsFound);
    f.answer(readAnswer(kAsFoundRegisters));
}

// The answer to a live reading of tenths of a mV.
QByteArray mvAnswer(int tenths)
{
    const quint16 raw = quint16(qint16(tenths));
    return readAnswer(QString("%1 %2").arg(raw >> 8, 2, 16, QChar('0')).arg(raw & 0xFF, 2, 16, QChar('0')));
}

// The probe answers a point's write: echoes of the choice and the mV frames,
// then, 3 s on, the read-back with the given registers (none: zeros).
void answerPointWrite(HubFixture &f, QString readBack = QString())
{
    f.answer(f.lastWrite());
    f.line->feed(f.lastWrite());
    f.clock.advance(3000);
    if (readBack.isEmpty())
        readBack = QString("00 ").repeated(2 * quint8(f.lastWrite().at(5))).trimmed();
    f.answer(readAnswer(readBack));
}

// Runs a point from its start to the read-back of its write; the read-back
// holds the written value or, when !held, one tenth off.
void calibrate(HubFixture &f, PhPage &p, int point, bool held = true)
{
    const char *reading[3] = {"F9 13", "00 00", "04 F6"};
    const char *readBack[2][3] = {{"F9 14 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01",
                                   "00 01 00 50 06 EA 04 F6 00 00 01 01 00 01", "04 F7 04 F7 00 00 01 01 00 01"},
                                  {"F9 13 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01",
                                   "00 00 00 50 06 EA 04 F6 00 00 01 01 00 01", "04 F6 04 F6 00 00 01 01 00 01"}};
    p.click(p.button(point));
    f.answer(readAnswer(reading[point]));
    p.click(p.button(point));
    f.clock.advance(4000);
    if (f.lastWrite() == kReadAsFound) // the page's first write
        answerAsFound(f);
    answerPointWrite(f, readBack[held][point]);
    QCOMPARE(p.result(point), held ? QString("Successfully calibrated") : QString("Calibration failed"));
}

} // namespace

class TestPhBiaoding : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store; // the page keeps its results here

private slots:
    void initTestCase() { QVERIFY(m_store.open()); }
    // "Accept when stable" is remembered in the store: each test starts with it off.
    void init() { QVERIFY(writeCalibrationSetting("accept_when_stable_ph", "0")); }
    void startState();
    void openingReadsTemperature();
    void temperatureWrite_data();
    void temperatureWrite();
    void temperatureRefused_data();
    void temperatureRefused();
    void bufferChoice_data();
    void bufferChoice();
    void trendOfARun();
    void onePointAtATime();
    void lateReadingAfterComplete();
    void stabilityOfARun_data();
    void stabilityOfARun();
    void pointCalibration_data();
    void pointCalibration();
    void bufferChoicesKeptTogether();
    void pointRefused_data();
    void pointRefused();
    void resultNeedsAllPoints_data();
    void resultNeedsAllPoints();
    void resultAfterAllPoints_data();
    void resultAfterAllPoints();
    void previousPage();
    void leavingEndsRunsWithoutWriting_data();
    void leavingEndsRunsWithoutWriting();
    void leavingDuringTheSettle_data();
    void leavingDuringTheSettle();
    void exchangeThatFails_data();
    void exchangeThatFails();
    void portClosed_data();
    void portClosed();
    void asFoundThatFails_data();
    void asFoundThatFails();
    void acceptWhenStable_data();
    void acceptWhenStable();
    void acceptWhenStableRemembered();
    void layout_data();
    void layout();
};

void TestPhBiaoding::startState()
{
    HubFixture f;
    g_phBufferAlkaline = g_mvAlkaline = g_calTemperature = 99;
    PhPage p;
    QCOMPARE(g_phBufferAlkaline, 10.0);
    QCOMPARE(g_phBufferNeutral, 7.0);
    QCOMPARE(g_phBufferAcid, 4.01);
    QCOMPARE(g_mvAlkaline, -177.0);
    QCOMPARE(g_mvNeutral, 0.0);
    QCOMPARE(g_mvAcid, 177.0);
    QCOMPARE(g_calTemperature, 0.0);
    QCOMPARE(p.hints(), QString("xx----"));
    QCOMPARE(p.button(0)->text(), QString("Start of \ncalibration"));
    QwtPlot *plot = p.plot(1);
    QCOMPARE(plot->title().text(), QString("Measured value trend graph"));
    QVERIFY(dynamic_cast<const TimeScaleDraw *>(plot->axisScaleDraw(QwtPlot::xBottom)));
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 60.0);
    // Each plot owns its grid, curve and picker, so none outlives the page.
    for (int point = 0; point < 3; ++point) {
        QwtPlot *each = p.plot(point);
        QVERIFY(each->autoDelete());
        QCOMPARE(each->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
        QCOMPARE(each->itemList(QwtPlotItem::Rtti_PlotCurve).size(), 1);
        QCOMPARE(each->canvas()->findChildren<QwtPlotPicker *>().size(), 1);
    }
}

void TestPhBiaoding::openingReadsTemperature()
{
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.page.duqushuju();
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadTemperature});
    QCOMPARE(p.status(), QString("Reading temperature value..."));
    f.answer(readAnswer("00 FA"));
    QCOMPARE(p.child<QLineEdit>("le_wendu")->text(), QString("25.0"));
    QVERIFY(p.child<QLineEdit>("le_wendu")->isEnabled());
    QCOMPARE(g_calTemperature, 25.0);
    QCOMPARE(p.status(), QString("Temperature value read successfully"));
}

void TestPhBiaoding::temperatureWrite_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("status");
    QTest::newRow("25.0 held") << "25.0" << QByteArray::fromHex("0106003500FA1987") << "00 FA"
                               << "Temperature value written successfully";
    // Truncated to 25.3 on the wire, so the probe never holds 25.37.
    QTest::newRow("25.37 not held") << "25.37" << QByteArray::fromHex("0106003500FD5845") << "00 FD"
                                    << "Failed to write temperature value";
}

void TestPhBiaoding::temperatureWrite()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    QFETCH(QString, readBack);
    QFETCH(QString, status);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.type(p.child<QLineEdit>("le_wendu"), typed);
    p.click(p.child<QPushButton>("bt_wendu"));
    // 0x0035 is among the registers read as found, before the first write.
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadAsFound});
    answerAsFound(f);
    QCOMPARE(f.line->writes, QList<QByteArray>({kReadAsFound, wire}));
    QCOMPARE(p.status(), QString("Writing temperature value..."));
    QCOMPARE(g_calTemperature, typed.toDouble());
    // The probe's echo; 3 s later the hub reads back.
    const qint64 echoedAt = f.clock.nowMs();
    f.line->feed(wire);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kReadTemperature);
    QCOMPARE(f.line->writeTimes.last() - echoedAt, qint64(3000));
    f.answer(readAnswer(readBack));
    QCOMPARE(p.status(), status);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestPhBiaoding::temperatureRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString range = "Please fill in the data of 0~100 for temperature";
    QTest::newRow("100.1") << "100.1" << "Out of range" << range;
    QTest::newRow("-0.1") << "-0.1" << "Out of range" << range;
    QTest::newRow("empty, not 0") << "" << "The calibration temperature is not a number"
                                  << "Please fill in the data of 0~100 for temperature, with at most 1 decimal";
}

void TestPhBiaoding::temperatureRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.type(p.child<QLineEdit>("le_wendu"), typed);
    p.click(p.child<QPushButton>("bt_wendu"));
    QVERIFY(f.line->writes.isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QCOMPARE(g_calTemperature, 0.0);
}

void TestPhBiaoding::bufferChoice_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("mv");
    QTest::addColumn<QString>("hint");
    QTest::newRow("9.18") << 0 << 1 << 9.18 << -129.0 << "Put it in a buffer with a pH of 9.18";
    QTest::newRow("back to 10.00") << 0 << 0 << 10.0 << -177.0 << "Put it in a buffer with a pH of 10";
    QTest::newRow("6.86") << 1 << 1 << 6.86 << 8.0 << "Put it in a buffer with a pH of 6.86";
    QTest::newRow("back to 7.00") << 1 << 0 << 7.0 << 0.0 << "Put it in a buffer with a pH of 7.00";
    QTest::newRow("4.00") << 2 << 1 << 4.0 << 177.0 << "Put it in a buffer with a pH of 4.00";
    QTest::newRow("back to 4.01") << 2 << 0 << 4.01 << 177.0 << "Put it in a buffer with a pH of 4.01";
}

void TestPhBiaoding::bufferChoice()
{
    QFETCH(int, point);
    QFETCH(int, index);
    QFETCH(double, ph);
    QFETCH(double, mv);
    QFETCH(QString, hint);
    HubFixture f;
    PhPage p;
    p.choose(point, 1);
    p.choose(point, index);
    const double buffers[3] = {g_phBufferAlkaline, g_phBufferNeutral, g_phBufferAcid};
    const double mvs[3] = {g_mvAlkaline, g_mvNeutral, g_mvAcid};
    QCOMPARE(buffers[point], ph);
    QCOMPARE(mvs[point], mv);
    QCOMPARE(p.text(QString("lb_%1tishi2").arg(kSuffix[point])), hint);
}

void TestPhBiaoding::trendOfARun()
{
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.click(p.button(0));
    QCOMPARE(p.button(0)->text(), QString("Calibration\ncomplete"));
    QCOMPARE(p.button(0)->styleSheet(), QString(Feedback::kRunning));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv}); // at once

    // Every 5 s one reading; the 13th is at 60 S.
    auto left = [&p] {
        const QwtScaleDiv &d = p.plot(0)->axisScaleDiv(QwtPlot::yLeft);
        return QPair<double, double>(d.lowerBound(), d.upperBound());
    };
    for (int i = 0; i < 13; ++i) {
        if (i > 0) {
            f.clock.advance(5000);
            QCOMPARE(f.line->writes.size(), i + 1);
            QCOMPARE(f.lastWrite(), kReadMv);
        }
        // -177.3, then -176.3; the last moved to the neutral buffer: 0.0.
        f.answer(readAnswer(i == 0 ? "F9 13" : i < 12 ? "F9 1D" : "00 00"));
        // A steady first reading gets 10 mV around it, not a zoom into its tenths.
        if (i == 0)
            QCOMPARE(left(), qMakePair(-184.0, -172.0));
    }
    QCOMPARE(p.mv(0)->text(), QString("0.0"));
    QCOMPARE(p.curve(0)->dataSize(), size_t(13));
    QCOMPARE(p.curve(0)->sample(0), QPointF(0, -177.3));
    QCOMPARE(p.curve(0)->sample(12), QPointF(60, 0));
    // The axis grew with the move: both buffers' readings stay in sight.
    QCOMPARE(left(), qMakePair(-200.0, 50.0));

    // The run goes on past the first minute: the curve keeps it all and
    // the time axis grows with it.
    for (int i = 13; i < 20; ++i) {
        f.clock.advance(5000);
        f.line->feed(readAnswer("F9 1D")); // -176.3, back in the alkaline buffer
    }
    QCOMPARE(p.curve(0)->dataSize(), size_t(20));
    QCOMPARE(p.curve(0)->sample(0), QPointF(0, -177.3));
    QCOMPARE(p.curve(0)->sample(19), QPointF(95, -176.3));
    QCOMPARE(p.plot(0)->axisScaleDiv(QwtPlot::xBottom).upperBound(), 100.0);
    QCOMPARE(p.plot(0)->axisScaleDraw(QwtPlot::xBottom)->label(95).text(), QString("95 s"));
    QCOMPARE(p.plot(0)->axisTitle(QwtPlot::yLeft).text(), QString("mV"));

    // "Calibration complete" marks the moment on the curve and keeps it.
    f.clock.advance(2000);
    p.click(p.button(0));
    QCOMPARE(p.curve(0)->dataSize(), size_t(20));
    const QwtPlotItemList marks = p.plot(0)->itemList(QwtPlotItem::Rtti_PlotMarker);
    QCOMPARE(marks.size(), 1);
    // At the moment of the click: 97 s into the run, give or take the line's gaps.
    QVERIFY(qAbs(static_cast<QwtPlotMarker *>(marks.first())->xValue() - 97.0) < 0.1);
    // A late answer adds nothing to the run ended.
    f.line->feed(readAnswer("00 00"));
    QCOMPARE(p.curve(0)->dataSize(), size_t(20));
}

void TestPhBiaoding::onePointAtATime()
{
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.click(p.button(0));
    f.answer(readAnswer("F9 13")); // -177.3
    f.clock.advance(5000);
    f.answer(readAnswer("F9 13"));

    // Starting point 3 stops point 1 without writing, and says why.
    p.click(p.button(2));
    QCOMPARE(p.result(0), QString("Stopped for point 3"));
    QCOMPARE(p.button(0)->text(), QString("Start of\ncalibration"));
    QCOMPARE(p.button(0)->styleSheet(), QString(Feedback::kNormal));
    QVERIFY(p.stability(0)->text().isEmpty());
    f.answer(readAnswer("06 EA")); // 177.0
    QCOMPARE(p.mv(2)->text(), QString("177.0"));
    QCOMPARE(p.mv(0)->text(), QString("-177.3"));
    // Only point 3 keeps asking: one reading every 5 s, and nothing written.
    for (int i = 0; i < 3; ++i) {
        f.line->writes.clear();
        f.clock.advance(5000);
        QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
        f.answer(readAnswer("06 EA"));
    }
    QCOMPARE(p.curve(0)->dataSize(), size_t(2));
    QVERIFY(payloadSlot(Op::WritePhAlkalineChoice).isEmpty());

    // Point 1 pressed again starts a new run (no write of its old reading) and stops point 3.
    f.line->writes.clear();
    p.click(p.button(0));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
    QCOMPARE(p.button(0)->text(), QString("Calibration\ncomplete"));
    QCOMPARE(p.result(0), QString());
    QCOMPARE(p.result(2), QString("Stopped for point 1"));
    f.clock.advance(4000);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
}

void TestPhBiaoding::lateReadingAfterComplete()
{
    // A reading asked for before "Calibration complete" and answered after it
    // neither changes the field nor reaches the write.
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.click(p.button(0));
    f.answer(readAnswer("F9 13")); // -177.3
    f.clock.advance(5000);             // the next reading is asked for
    f.line->writes.clear();
    p.click(p.button(0));
    f.answer(readAnswer("F8 AE")); // -187.4, late
    QCOMPARE(p.mv(0)->text(), QString("-177.3"));
    QCOMPARE(p.curve(0)->dataSize(), size_t(1));
    f.clock.advance(4000);
    answerAsFound(f);
    f.answer(f.lastWrite()); // the choice echoed; the mV frame follows
    QCOMPARE(f.lastWrite(), QByteArray::fromHex("0106002CF9134B9E"));
}

void TestPhBiaoding::stabilityOfARun_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QVector<int>>("readings"); // tenths of a mV, 5 s apart
    QTest::addColumn<bool>("stable");
    QTest::newRow("alkaline, one reading") << 0 << QVector<int>{-1773} << false;
    QTest::newRow("alkaline, two equal readings") << 0 << QVector<int>{-1773, -1773} << false;
    QTest::newRow("alkaline, exactly 1.2 mV apart") << 0 << QVector<int>{-1773, -1761, -1770} << true;
    QTest::newRow("alkaline, 1.3 mV apart") << 0 << QVector<int>{-1773, -1760, -1770} << false;
    QTest::newRow("neutral across zero") << 1 << QVector<int>{-6, 6, 0} << true;
    QTest::newRow("acid settled after a drift") << 2 << QVector<int>{1500, 1700, 1780, 1776, 1771} << true;
    QTest::newRow("acid moved after settling") << 2 << QVector<int>{1771, 1771, 1771, 1800} << false;
}

void TestPhBiaoding::stabilityOfARun()
{
    QFETCH(int, point);
    QFETCH(QVector<int>, readings);
    QFETCH(bool, stable);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    QVERIFY(p.stability(point)->text().isEmpty());
    p.click(p.button(point));
    QCOMPARE(p.stability(point)->text(), QString("Settling…"));
    for (int i = 0; i < readings.size(); ++i) {
        if (i > 0)
            f.clock.advance(5000);
        f.answer(mvAnswer(readings[i]));
    }
    // The state is in the text; the colour only repeats it. The other points show nothing.
    QCOMPARE(p.stability(point)->text(), stable ? QString("Stable") : QString("Settling…"));
    QCOMPARE(p.stability(point)->styleSheet().contains("rgb(0, 128, 0)"), stable);
    for (int other = 0; other < 3; ++other)
        if (other != point)
            QVERIFY(p.stability(other)->text().isEmpty());

    // The technician decides: completing a run that has not settled still writes.
    QVERIFY(p.button(point)->isEnabled());
    f.line->writes.clear();
    p.click(p.button(point));
    QVERIFY(p.stability(point)->text().isEmpty());
    f.clock.advance(4000);
    QCOMPARE(f.line->writes.size(), 1);
    answerAsFound(f);
    answerPointWrite(f);

    // A new run starts unsettled, whatever the last one reached.
    QVERIFY(p.button(point)->isEnabled());
    p.click(p.button(point));
    QCOMPARE(p.stability(point)->text(), QString("Settling…"));
    QVERIFY(Messages::recorded().isEmpty());
}

void TestPhBiaoding::pointCalibration_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("choiceFrame");
    QTest::addColumn<QByteArray>("mvFrame");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("mvHeld"); // the point's shared mV afterwards
    QTest::addColumn<double>("ph");     // the point's shared buffer pH
    QTest::addColumn<QString>("hints");
    QTest::newRow("alkaline -177.35 held as F9 13")
        << 0 << 0 << "-177.35" << QByteArray::fromHex("010600330101B995") << QByteArray::fromHex("0106002CF9134B9E")
        << "F9 13 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01" << "Successfully calibrated" << -177.3 << 10.0
        << "--xx--";
    QTest::newRow("alkaline not held")
        << 0 << 0 << "-177.35" << QByteArray::fromHex("010600330101B995") << QByteArray::fromHex("0106002CF9134B9E")
        << "F9 14 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01" << "Calibration failed" << -177.2 << 10.0
        << "xx----";
    // Before any alkaline write the neutral frame keeps the alkaline combo's 10.00.
    QTest::newRow("neutral 7.00 first") << 1 << 0 << "0" << QByteArray::fromHex("010600330101B995")
                                        << QByteArray::fromHex("0106002E0000E9C3")
                                        << "00 00 00 50 06 EA 04 F6 00 00 01 01 00 01" << "Successfully calibrated"
                                        << 0.0 << 7.0 << "xx--xx";
    QTest::newRow("acid 4.00") << 2 << 1 << "127" << QByteArray::fromHex("010600340000C804")
                               << QByteArray::fromHex("0106003104F65A83") << "04 F6 04 F6 00 00 01 01 00 00"
                               << "Successfully calibrated" << 127.0 << 4.0 << "xx----";
}

void TestPhBiaoding::pointCalibration()
{
    QFETCH(int, point);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QByteArray, choiceFrame);
    QFETCH(QByteArray, mvFrame);
    QFETCH(QString, readBack);
    QFETCH(QString, result);
    QFETCH(double, mvHeld);
    QFETCH(double, ph);
    QFETCH(QString, hints);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.choose(point, index);
    p.click(p.button(point));
    f.answer(readAnswer("00 00"));
    // The technician may correct the reading before declaring it stable.
    p.type(p.mv(point), typed);
    f.line->writes.clear();

    const qint64 pressed = f.clock.nowMs();
    p.click(p.button(point));
    QCOMPARE(p.button(point)->text(), QString("Start of\ncalibration"));
    QCOMPARE(p.button(point)->styleSheet(), QString(Feedback::kNormal));
    // The choice goes first, after the 4 s the electrode is given to settle.
    // What the probe holds is read first, then the frames follow as ever.
    f.clock.advance(3999);
    QVERIFY(f.line->writes.isEmpty());
    f.clock.advance(1);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadAsFound});
    QCOMPARE(f.line->writeTimes.last() - pressed, qint64(4000));
    answerAsFound(f);
    QCOMPARE(f.line->writes, QList<QByteArray>({kReadAsFound, choiceFrame}));
    f.answer(choiceFrame);
    QCOMPARE(f.lastWrite(), mvFrame);
    // The probe stores the mV for 3 s before the hub reads the point back.
    const qint64 echoedAt = f.clock.nowMs();
    f.line->feed(mvFrame);
    f.clock.advance(3000);
    QCOMPARE(f.lastWrite(), kReadBack[point]);
    QCOMPARE(f.line->writeTimes.last() - echoedAt, qint64(3000));
    QCOMPARE(p.result(point), QString("Calibrating..."));
    f.answer(readAnswer(readBack));

    QCOMPARE(p.result(point), result);
    QCOMPARE(readCalibrations().value(0).asFound, QString(kAsFoundText));
    // The write is over: every button takes new work again.
    for (const char *name : {"bt_biaoding_jian", "bt_biaoding_zhong", "bt_biaoding_suan", "bt_wendu", "bt_queding"})
        QVERIFY2(p.child<QPushButton>(name)->isEnabled(), name);
    const double mvs[3] = {g_mvAlkaline, g_mvNeutral, g_mvAcid};
    const double buffers[3] = {g_phBufferAlkaline, g_phBufferNeutral, g_phBufferAcid};
    QCOMPARE(mvs[point], mvHeld);
    QCOMPARE(buffers[point], ph);
    QCOMPARE(p.hints(), hints);
    // The run ended: no further readings.
    const int sent = f.line->writes.size();
    f.clock.advance(20000);
    QCOMPARE(f.line->writes.size(), sent);
    QVERIFY(Messages::recorded().isEmpty());
}

void TestPhBiaoding::bufferChoicesKeptTogether()
{
    // Neutral at 6.86 first, then alkaline at 10.00: each write of 0x0033
    // keeps the other point's choice, so the probe ends with both.
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    const QByteArray both = QByteArray::fromHex("010600330001B805"); // neutral 6.86, alkaline 10.00

    p.choose(1, 1);
    p.click(p.button(1));
    f.answer(readAnswer("00 50"));
    f.line->writes.clear();
    p.click(p.button(1));
    f.clock.advance(4000);
    answerAsFound(f);
    QCOMPARE(f.line->writes.at(1), both);
    answerPointWrite(f, "00 00 00 50 06 EA 04 F6 00 00 00 01 00 01");
    QCOMPARE(f.line->writes.at(2), QByteArray::fromHex("0106002F0050B83F"));
    QCOMPARE(p.result(1), QString("Successfully calibrated"));

    // The alkaline combo still offers 10.00; the neutral choice comes from its write.
    p.choose(1, 0);
    p.click(p.button(0));
    f.answer(readAnswer("F9 13"));
    f.line->writes.clear();
    p.click(p.button(0));
    f.clock.advance(4000);
    QCOMPARE(f.line->writes.first(), both); // read once a calibration
}

void TestPhBiaoding::pointRefused_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("alkaline -126.9") << 0 << "-126.9" << "Out of range" << "Please fill in the data from -227 to -127";
    // Not typed: the field holds the electrode's reading, 0.0 mV in the 7.00 buffer.
    QTest::newRow("alkaline, electrode in another buffer")
        << 0 << QString() << "Out of range"
        << QString::fromUtf8("The electrode reads 0.0 mV, outside pH 10.00's range (\u2212227 to \u2212127 mV). Is the "
                             "probe in the pH 10.00 buffer?");
    QTest::newRow("empty neutral, not 0 mV") << 1 << "" << "The mV value of calibration point 2 is not a number"
                                             << "Please fill in the mV value from -50 to 50 with at most 1 decimal!";
}

void TestPhBiaoding::pointRefused()
{
    QFETCH(int, point);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.click(p.button(point));
    f.answer(readAnswer("00 00"));
    if (!typed.isNull())
        p.type(p.mv(point), typed);
    f.line->writes.clear();
    const qint64 pressed = f.clock.nowMs();
    p.click(p.button(point));
    // Refused at the click, before any wait.
    QCOMPARE(f.clock.nowMs(), pressed);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QVERIFY(p.result(point).isEmpty());
    // The run goes on, the buttons free: the next reading leaves on time, and nothing is written.
    QCOMPARE(p.button(point)->text(), QString("Calibration\ncomplete"));
    QCOMPARE(p.button(point)->styleSheet(), QString(Feedback::kRunning));
    for (const char *name : {"bt_biaoding_jian", "bt_biaoding_zhong", "bt_biaoding_suan", "bt_wendu"})
        QVERIFY2(p.child<QPushButton>(name)->isEnabled(), name);
    f.clock.advance(5000);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
}

void TestPhBiaoding::resultNeedsAllPoints_data()
{
    QTest::addColumn<QVector<int>>("held");   // points calibrated, in this order
    QTest::addColumn<QVector<int>>("failed"); // points whose read-back then differs
    QTest::addColumn<int>("running");         // a point left running; -1 none
    QTest::addColumn<QString>("missing");
    const QString all = "point 1 (pH 10.00), point 2 (pH 7.00), point 3 (pH 4.01)";
    QTest::newRow("nothing calibrated") << QVector<int>{} << QVector<int>{} << -1 << all;
    QTest::newRow("point 1 still running") << QVector<int>{} << QVector<int>{} << 0 << all;
    QTest::newRow("points 1 and 3") << QVector<int>{0, 2} << QVector<int>{} << -1 << "point 2 (pH 7.00)";
    QTest::newRow("point 2 failed after succeeding")
        << QVector<int>{0, 1, 2} << QVector<int>{1} << -1 << "point 2 (pH 7.00)";
    QTest::newRow("point 3 failed, point 1 running")
        << QVector<int>{1} << QVector<int>{2} << 0 << "point 1 (pH 10.00), point 3 (pH 4.01)";
}

void TestPhBiaoding::resultNeedsAllPoints()
{
    QFETCH(QVector<int>, held);
    QFETCH(QVector<int>, failed);
    QFETCH(int, running);
    QFETCH(QString, missing);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    QSignalSpy result(&p.page, &ph_biaoding::tozhudakaibiaodingjieguo);
    for (int point : held)
        calibrate(f, p, point);
    for (int point : failed)
        calibrate(f, p, point, false);
    if (running >= 0) {
        p.click(p.button(running));
        f.answer(readAnswer("F9 13"));
    }
    const int records = readCalibrations().size();

    p.click(p.child<QPushButton>("bt_queding"));
    QCOMPARE(result.count(), 0);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Calibration result"));
    QCOMPARE(Messages::recorded().first().text, "Calibrate these points first: " + missing);
    QCOMPARE(readCalibrations().size(), records);
    // A running point keeps running: the refusal changes nothing on the page.
    if (running >= 0)
        QCOMPARE(p.button(running)->text(), QString("Calibration\ncomplete"));
}

void TestPhBiaoding::resultAfterAllPoints_data()
{
    QTest::addColumn<bool>("byOpening"); // reopened by the main window's read, else by a show
    QTest::newRow("shown again") << false;
    QTest::newRow("opened again") << true;
}

void TestPhBiaoding::resultAfterAllPoints()
{
    QFETCH(bool, byOpening);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    QSignalSpy result(&p.page, &ph_biaoding::tozhudakaibiaodingjieguo);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    for (int point : {2, 0, 1})
        calibrate(f, p, point);
    p.click(p.child<QPushButton>("bt_queding"));
    QCOMPARE(result.count(), 1);
    QVERIFY(Messages::recorded().isEmpty());
    QCOMPARE(p.hints(), QString("xx----"));

    // A new opening is a new calibration: the earlier points no longer count.
    p.page.hide();
    if (byOpening)
        p.page.duqushuju();
    else
        p.page.show();
    p.click(p.child<QPushButton>("bt_queding"));
    QCOMPARE(result.count(), 1);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().text,
             QString("Calibrate these points first: point 1 (pH 10.00), point 2 (pH 7.00), point 3 (pH 4.01)"));
}

void TestPhBiaoding::previousPage()
{
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    QSignalSpy back(&p.page, &ph_biaoding::phtozhudakaishezhijiaozhun);
    QPushButton *previous = p.child<QPushButton>("bt_fanhui");
    QCOMPARE(previous->text(), QString("Previous page"));
    QVERIFY(previous->focusPolicy() & Qt::TabFocus);
    // The way out of a refused result stays usable while a write settles.
    p.click(p.button(1));
    f.answer(readAnswer("00 00"));
    p.click(p.button(1));
    QVERIFY(!p.child<QPushButton>("bt_queding")->isEnabled());
    QVERIFY(previous->isEnabled());
    p.click(previous);
    QCOMPARE(back.count(), 1);
}

void TestPhBiaoding::leavingEndsRunsWithoutWriting_data()
{
    QTest::addColumn<bool>("previousButton"); // else another page takes the dock
    QTest::newRow("another page shown") << false;
    QTest::newRow("previous page") << true;
}

void TestPhBiaoding::leavingEndsRunsWithoutWriting()
{
    QFETCH(bool, previousButton);
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    QSignalSpy back(&p.page, &ph_biaoding::phtozhudakaishezhijiaozhun);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    p.click(p.button(0));
    f.answer(readAnswer("F9 13"));
    p.click(p.button(2));
    f.answer(readAnswer("06 EA"));

    if (previousButton)
        p.click(p.child<QPushButton>("bt_fanhui"));
    else
        p.page.hide();
    QCOMPARE(back.count(), previousButton ? 1 : 0);
    for (int point : {0, 2}) {
        QVERIFY(p.stability(point)->text().isEmpty());
        QCOMPARE(p.button(point)->text(), QString("Start of\ncalibration"));
        QCOMPARE(p.button(point)->styleSheet(), QString(Feedback::kNormal));
    }
    f.line->writes.clear();
    f.clock.advance(30000);
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(payloadSlot(Op::WritePhAlkalineChoice).isEmpty());
    QVERIFY(payloadSlot(Op::WritePhAcidChoice).isEmpty());

    // Back on the page, a press starts a new run instead of writing.
    p.page.show();
    p.click(p.button(0));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
    QCOMPARE(p.button(0)->text(), QString("Calibration\ncomplete"));
}

void TestPhBiaoding::leavingDuringTheSettle_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("alkaline") << 0;
    QTest::newRow("neutral") << 1;
    QTest::newRow("acid") << 2;
}

void TestPhBiaoding::leavingDuringTheSettle()
{
    QFETCH(int, point);
    const int records = readCalibrations().size();
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    const char *reading[3] = {"F9 13", "00 00", "06 EA"}; // within each point's range
    p.click(p.button(point));
    f.answer(readAnswer(reading[point]));
    f.line->writes.clear();
    p.click(p.button(point));

    // The electrode settles: the point shows it, and no other write or run can start meanwhile.
    f.clock.advance(3000);
    QVERIFY(f.line->writes.isEmpty());
    QCOMPARE(p.result(point), QString("Calibrating..."));
    for (const char *name : {"bt_biaoding_jian", "bt_biaoding_zhong", "bt_biaoding_suan", "bt_wendu", "bt_queding"})
        QVERIFY2(!p.child<QPushButton>(name)->isEnabled(), name);

    // Leaving drops the pending write: nothing more reaches the wire.
    p.page.hide();
    f.clock.advance(20000);
    QVERIFY(f.line->writes.isEmpty());
    QVERIFY(p.result(point).isEmpty());
    QCOMPARE(readCalibrations().size(), records); // a write never sent is no calibration result

    // Back on the page, the buttons are free and a press starts a new run.
    p.page.show();
    for (const char *name : {"bt_biaoding_jian", "bt_biaoding_zhong", "bt_biaoding_suan", "bt_wendu", "bt_queding"})
        QVERIFY2(p.child<QPushButton>(name)->isEnabled(), name);
    p.click(p.button(point));
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadMv});
    QCOMPARE(p.button(point)->text(), QString("Calibration\ncomplete"));
}

void TestPhBiaoding::exchangeThatFails_data()
{
    QTest::addColumn<int>("point"); // -1: the temperature
    QTest::addColumn<int>("echoes"); // steps of the chain answered before it breaks
    QTest::addColumn<QByteArray>("reply"); // empty: silence
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    const QString silent = "No answer from the probe";
    const QString refused = "The probe refused the request (exception 02: illegal data address)";
    QTest::newRow("temperature read silent") << -1 << 0 << QByteArray() << "lb_tishi" << silent;
    QTest::newRow("temperature read-back silent") << -1 << 1 << QByteArray() << "lb_tishi" << silent;
    QTest::newRow("alkaline choice refused") << 0 << 0 << QByteArray::fromHex("018602C3A1") << "lb_biaojieguo_jian"
                                             << refused;
    QTest::newRow("neutral mV refused") << 1 << 1 << QByteArray::fromHex("018602C3A1") << "lb_biaojieguo_zhong"
                                        << refused;
    QTest::newRow("acid read-back silent") << 2 << 2 << QByteArray() << "lb_biaojieguo_suan" << silent;
}

void TestPhBiaoding::exchangeThatFails()
{
    QFETCH(int, point);
    QFETCH(int, echoes);
    QFETCH(QByteArray, reply);
    QFETCH(QString, label);
    QFETCH(QString, text);
    const int before = readCalibrations().size();
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after a silence
    PhPage p;
    p.connectTo(f.hub.get());
    if (point < 0) {
        if (echoes == 0) {
            p.page.duqushuju();
        } else {
            p.type(p.child<QLineEdit>("le_wendu"), "25");
            p.click(p.child<QPushButton>("bt_wendu"));
            answerAsFound(f);
        }
    } else {
        const char *reading[3] = {"F9 13", "00 00", "06 EA"}; // within each point's range
        p.click(p.button(point));
        f.answer(readAnswer(reading[point]));
        p.click(p.button(point));
        f.clock.advance(4000); // the electrode settles before the write
        answerAsFound(f);
    }
    const QString pending = p.text(label);
    p.page.xianshishibai(8, LinkFailure::NoAnswer); // another page's operation
    p.page.xianshishibai(40, LinkFailure::NoAnswer);
    QCOMPARE(p.text(label), pending);

    for (int i = 0; i < echoes; ++i) {
        const int sent = f.line->writes.size();
        f.answer(f.lastWrite());
        if (f.line->writes.size() == sent)
            f.clock.advance(3000); // the probe stores the value before the read-back
    }
    if (reply.isEmpty())
        f.clock.advance(10000);
    else
        f.answer(reply);
    QCOMPARE(p.text(label), text);
    // A point's write that failed is a calibration result; the temperature is none.
    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + (point >= 0 ? 1 : 0));
    if (point >= 0) {
        static const char *const names[] = {"alkaline 10.00", "neutral 7.00", "acid 4.01"};
        QCOMPARE(QStringList({records.first().point, records.first().readBack, records.first().result}),
                 QStringList({names[point], "", text}));
    }
}

void TestPhBiaoding::portClosed_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("alkaline") << "bt_biaoding_jian";
    QTest::newRow("neutral") << "bt_biaoding_zhong";
    QTest::newRow("acid") << "bt_biaoding_suan";
    QTest::newRow("temperature") << "bt_wendu";
    QTest::newRow("calibration result") << "bt_queding";
}

void TestPhBiaoding::portClosed()
{
    QFETCH(QString, button);
    HubFixture f(false);
    PhPage p;
    p.connectTo(f.hub.get());
    QSignalSpy result(&p.page, &ph_biaoding::tozhudakaibiaodingjieguo);
    p.type(p.child<QLineEdit>("le_wendu"), "25");
    QPushButton *b = p.child<QPushButton>(button);
    const QString before = b->text();
    p.click(b);
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
    QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    QCOMPARE(b->text(), before);
    QCOMPARE(result.count(), 0);
    QCOMPARE(g_calTemperature, 0.0);
    f.clock.advance(10000);
    QVERIFY(!f.line || f.line->writes.isEmpty());
}

void TestPhBiaoding::asFoundThatFails_data()
{
    QTest::addColumn<QByteArray>("reply"); // to the as-found read; empty: silence
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("asFound");
    // The probe refuses the read: the write goes on, the as-found is unknown.
    QTest::newRow("refused") << QByteArray::fromHex("018302C0F1") << "Successfully calibrated"
                             << "unknown (The probe refused the request (exception 02: illegal data address))";
    // Silence takes the write queued behind the read along: told as the write's failure.
    QTest::newRow("silent") << QByteArray() << "No answer from the probe" << "unknown (No answer from the probe)";
}

void TestPhBiaoding::asFoundThatFails()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, result);
    QFETCH(QString, asFound);
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after a silence
    PhPage p;
    p.connectTo(f.hub.get());
    p.click(p.button(0));
    f.answer(readAnswer("F9 13"));
    f.line->writes.clear();
    p.click(p.button(0));
    f.clock.advance(4000);
    QCOMPARE(f.line->writes, QList<QByteArray>{kReadAsFound});
    if (reply.isEmpty()) {
        f.clock.advance(10000);
    } else {
        f.answer(reply);
        answerPointWrite(f, "F9 13 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01");
    }
    QCOMPARE(p.result(0), result);
    const CalibrationRecord record = readCalibrations().value(0);
    QCOMPARE(QStringList({record.point, record.result, record.asFound}),
             QStringList({"alkaline 10.00", result, asFound}));
    for (const char *name : {"bt_biaoding_jian", "bt_biaoding_zhong", "bt_biaoding_suan", "bt_wendu"})
        QVERIFY2(p.child<QPushButton>(name)->isEnabled(), name);

    // Nothing was read from a silent probe: the next write asks again; a refusal stands.
    f.line->writes.clear();
    p.type(p.child<QLineEdit>("le_wendu"), "25");
    p.click(p.child<QPushButton>("bt_wendu"));
    f.clock.advance(f.gapMs()); // the line's silence after the last exchange
    QCOMPARE(f.line->writes.value(0), reply.isEmpty() ? kReadAsFound : QByteArray::fromHex("0106003500FA1987"));
}

void TestPhBiaoding::acceptWhenStable_data()
{
    QTest::addColumn<QVector<int>>("readings"); // tenths of a mV in the 10.00 buffer, 5 s apart
    QTest::addColumn<int>("takenAfter");        // the reading after which the point takes itself; -1 never
    QTest::addColumn<QString>("state");         // beside the reading at the end
    QTest::addColumn<bool>("asked");            // the too-slow question
    QTest::addColumn<bool>("yes");              // its answer
    QTest::addColumn<QString>("drift");         // recorded with the point taken
    QTest::newRow("stable over 10 s") << QVector<int>{-1773, -1772, -1773} << 2 << "" << false << false << "0.1";
    QTest::newRow("drifting until stable")
        << QVector<int>{-1800, -1790, -1780, -1775, -1773, -1773, -1773} << 5 << "" << false << false << "0.2";
    QTest::newRow("drifting") << QVector<int>{-1800, -1790, -1780, -1775, -1770} << -1 << "settling" << false
                              << false << "";
    // 0 mV is pH 7.00's: still in the last buffer, never written as pH 10.00.
    QTest::newRow("outside the buffer's window") << QVector<int>{0, 0, 0, 0, 0} << -1 << "not in buffer 10.00 yet"
                                                 << false << false << "";
    QVector<int> slow;
    for (int i = 0; i <= 36; ++i) // 3 min of a 1 mV swing
        slow << (i % 2 ? -1780 : -1770);
    QTest::newRow("too slow, waiting on") << slow << -1 << "not stable after 3 min" << true << false << "";
    QTest::newRow("too slow, taken now") << slow << 36 << "" << true << true << "1.0";
}

void TestPhBiaoding::acceptWhenStable()
{
    QFETCH(QVector<int>, readings);
    QFETCH(int, takenAfter);
    QFETCH(QString, state);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(QString, drift);
    HubFixture f;
    Messages::setQuestionAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
    PhPage p;
    p.connectTo(f.hub.get());
    p.child<QCheckBox>("checkBox_wendingjieshou")->setChecked(true);
    p.click(p.button(0));
    QCOMPARE(p.stability(0)->text(), QString("settling"));
    for (int i = 0; i < readings.size(); ++i) {
        if (i > 0)
            f.clock.advance(5000);
        QCOMPARE(f.lastWrite(), kReadMv);
        f.line->feed(mvAnswer(readings[i]));
        // Completed as by a click, right after the reading that made it stable.
        QCOMPARE(p.button(0)->text(), i < takenAfter || takenAfter < 0 ? QString("Calibration\ncomplete")
                                                                         : QString("Start of\ncalibration"));
        if (i == takenAfter)
            break;
    }
    QCOMPARE(Messages::recorded().size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Question);
        QCOMPARE(Messages::recorded().first().title, QString("Accept when stable"));
    }
    if (takenAfter < 0) {
        QCOMPARE(p.stability(0)->text(), state);
        // A run that waits on is asked no second time.
        for (int i = 0; asked && i < 2; ++i) {
            f.clock.advance(5000);
            f.line->feed(mvAnswer(i ? -1770 : -1780));
        }
        QCOMPARE(Messages::recorded().size(), asked ? 1 : 0);
        // Nothing written.
        f.clock.advance(4000);
        QVERIFY(!f.line->writes.contains(kReadAsFound));
        QVERIFY(payloadSlot(Op::WritePhAlkalineChoice).isEmpty());
        QCOMPARE(p.button(0)->text(), QString("Calibration\ncomplete"));
        return;
    }
    // The frames and waits of a click: 4 s for the electrode, the buffer
    // choice, the millivolts, 3 s on the read-back.
    const qint64 taken = f.clock.nowMs();
    f.line->writes.clear();
    f.clock.advance(4000);
    QCOMPARE(f.line->writeTimes.last() - taken, qint64(4000));
    answerAsFound(f);
    QCOMPARE(f.line->writes.at(1), QByteArray::fromHex("010600330101B995"));
    f.answer(f.lastWrite());
    const int last = readings.at(takenAfter);
    QCOMPARE(f.lastWrite().left(6), QByteArray::fromHex("0106002C") + char(quint16(last) >> 8) + char(last & 0xFF));
    answerPointWrite(f, QString("%1 %2 FA F6 00 00 00 50 06 EA 04 F6 00 00 01 01 00 01")
                            .arg(quint16(last) >> 8, 2, 16, QChar('0'))
                            .arg(last & 0xFF, 2, 16, QChar('0')));
    QCOMPARE(p.result(0), QString("Successfully calibrated"));
    // The record keeps the reading, its drift and the criterion.
    const QString mv = QString::number(last / 10.0, 'f', 1);
    QCOMPARE(readCalibrations().value(0).entered,
             mv + "; " + mv + " mV, drift " + drift + " mV over 10 s; criterion 0.5 mV over 10 s");
}

void TestPhBiaoding::acceptWhenStableRemembered()
{
    HubFixture f;
    {
        PhPage p;
        QCheckBox *box = p.child<QCheckBox>("checkBox_wendingjieshou");
        QCOMPARE(box->text(), QString("Accept when stable"));
        QVERIFY(!box->isChecked());
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
        box->setChecked(true);
    }
    PhPage again;
    QVERIFY(again.child<QCheckBox>("checkBox_wendingjieshou")->isChecked());
}

void TestPhBiaoding::layout_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QRect>("acidPlot");
    QTest::addColumn<int>("titlePoints");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1332, 640) << QRect(895, 272, 405, 204) << 30;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QSize(1054, 506) << QRect(708, 215, 320, 161) << 23;
}

void TestPhBiaoding::layout()
{
    QFETCH(QSize, desktop);
    QFETCH(QSize, pageSize);
    QFETCH(QRect, acidPlot);
    QFETCH(int, titlePoints);
    setDesktopSizeOverride(desktop);
    // The program's own font at this desktop, so the texts are measured as shown.
    const QFont appFont = QApplication::font();
    QApplication::setFont(QFont("Arial", globalFontPointSize(desktop)));
    HubFixture f;
    PhPage p;
    p.connectTo(f.hub.get());
    setDesktopSizeOverride(QSize());
    QCOMPARE(p.page.minimumSize(), pageSize);
    QCOMPARE(p.page.maximumSize(), pageSize);
    QCOMPARE(p.plot(2)->geometry(), acidPlot);
    QCOMPARE(p.child<QLabel>("label")->font().pointSize(), titlePoints);
    // Every control stays inside the page.
    for (QWidget *w : p.page.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(QRect(QPoint(0, 0), pageSize).contains(w->geometry()), qPrintable(w->objectName()));

    // Each run's state fits beside its reading, in either text.
    for (int point = 0; point < 3; ++point) {
        QLabel *state = p.stability(point);
        p.click(p.button(point));
        for (int reading = 0; reading < 3; ++reading) {
            QVERIFY2(state->sizeHint().width() <= state->width(), qPrintable(state->text()));
            QVERIFY(state->sizeHint().height() <= state->height());
            f.clock.advance(reading ? 5000 : 0);
            f.answer(mvAnswer(0));
        }
        QCOMPARE(state->text(), QString("Stable"));
        QVERIFY(state->sizeHint().width() <= state->width());
        // With "Accept when stable" on, each state of the run fits too.
        for (PointState s : {PointState::Settling, PointState::NotInBuffer, PointState::Stable, PointState::TooSlow}) {
            state->setText(pointStateText(s, "buffer 10.00", StabilityCriterion()));
        }
    }
    QCheckBox *box = p.child<QCheckBox>("checkBox_wendingjieshou");
    QVERIFY(box->sizeHint().width() <= box->width());
    QApplication::setFont(appFont);
}

QTEST_MAIN(TestPhBiaoding)
#include "tst_ph_biaoding.moc"
