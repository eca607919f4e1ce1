// The dissolved-oxygen calibration page wired to a hub on a fake port as the
// main window wires it, in virtual time: what reaches the wire for each
// calibration, the result judged from the read-back, the refusals, the
// repeat timers that must not outlive a calibration or the page, and the
// status when the probe does not answer.
#include "hubfixture.h"
#include "rongjieyang_jiaozhun.h"
#include "scaling.h"
#include "wiring.h"

#include "settingsfixture.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

namespace {

// Requests as the probe sees them, with CRCs worked out by hand.
const QByteArray kCommandZero = QByteArray::fromHex("01060056000C69DF");
const QByteArray kCommandSlope = QByteArray::fromHex("01060056000DA81F");
const QByteArray kCommandConcentration = QByteArray::fromHex("01060056000EE81E");
const QByteArray kCommandEnd = QByteArray::fromHex("01060056000069DA");
const QByteArray kRead51 = QByteArray::fromHex("010300510001D5DB");
const QByteArray kRead52 = QByteArray::fromHex("01030052000125DB");
const QByteArray kRead53 = QByteArray::fromHex("010300530001741B");
const QByteArray kRead54 = QByteArray::fromHex("010300540001C5DA");
const QByteArray kRead55 = QByteArray::fromHex("010300550001941A");
// What the probe holds before the first write: 0x0051..0x0053.
const QByteArray kReadAsFound = QByteArray::fromHex("010300510003541A");

const QByteArray kCommand[] = {kCommandZero, kCommandSlope, kCommandConcentration};
const QByteArray kFirstRead[] = {QByteArray(), kRead55, kRead53};
const QByteArray kCurrentRead[] = {kRead51, kRead52, kRead54};

const QString kNotStartedTitle = "Calibration not started";
const QString kNotStartedText = "Please click \"Read\" for this calibration first.";
const QString kCurrentTitle = "The current value exceeds the range";
const QString kConcentrationTitle = "The input oxygen concentration value exceeds the range";

QByteArray wire(const QString &frameText)
{
    bool ok = false;
    return HexTextToByteArray(frameText, &ok);
}

struct DoCalPage {
    HubFixture &f;
    rongjieyang_jiaozhun page;

    explicit DoCalPage(HubFixture &fixture) : f(fixture)
    {
        // The main window's own rows for this page.
        WiringParts parts;
        parts.hub = f.hub.get();
        parts.doCal = &page;
        QCOMPARE(connectWiring(parts), 0);
    }

    // The hub's live read of the zero (index 0) or of the slope and concentration.
    bool repeating(int index) const { return f.hub->isRepeating(const_cast<rongjieyang_jiaozhun *>(&page), index == 0 ? 44 : 46); }
    bool anyRepeating() const { return repeating(0) || repeating(1); }

    template <class W> W *w(const char *name) const { return page.findChild<W *>(name); }
    QString field(const char *name) const { return w<QLineEdit>(name)->text(); }
    QString result() const { return w<QLabel>("lb_shifouchenggong")->text(); }
    void click(const char *name) { QTest::mouseClick(w<QPushButton>(name), Qt::LeftButton); }
    void choose(int index) { w<QComboBox>("comboBox_mulu")->setCurrentIndex(index); }
    void type(const char *name, const QString &text)
    {
        QLineEdit *edit = w<QLineEdit>(name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void answer(const QString &data) { f.answer(HubFixture::frame("01 03 02 " + data)); }
    void echo() { f.answer(f.lastWrite()); } // a function 06 write is answered with itself

    // "Read"; the first of a calibration reads what the probe holds first, answered here.
    void clickRead()
    {
        click("bt_duqu");
        if (f.lastWrite() == kReadAsFound)
            f.answer(HubFixture::frame("01 03 06 04 D2 03 E8 07 D0"));
    }

    // "Read" for a calibration and its chain answered: the command, then the
    // humidity or concentration (slope, known concentration), then the current.
    void startLive(int index, const QString &first, const QString &current)
    {
        choose(index);
        clickRead();
        QCOMPARE(f.lastWrite(), kCommand[index]);
        echo();
        if (index > 0) {
            QCOMPARE(f.lastWrite(), kFirstRead[index]);
            answer(first);
            currentReadAfterASecond();
        }
        QCOMPARE(f.lastWrite(), kCurrentRead[index]);
        answer(current);
    }

    // The probe is given 1 s between the first read and the current: nothing
    // leaves before, the current read leaves then.
    void currentReadAfterASecond()
    {
        const int sent = f.line->writes.size();
        const qint64 answeredAt = f.answeredAt;
        f.clock.advance(999 - (f.clock.nowMs() - answeredAt));
        QCOMPARE(f.line->writes.size(), sent);
        f.clock.advance(1);
        QCOMPARE(f.line->writes.size(), sent + 1);
        QCOMPARE(f.line->writeTimes.last() - answeredAt, qint64(1000));
    }
};


} // namespace

class TestRongjieyangJiaozhun : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store; // the page keeps its results here

private slots:
    void initTestCase() { QVERIFY(m_store.open()); }
    void init();
    void cleanup();

    void calibrate_data();
    void calibrate();
    void readStopsTheOtherCalibration_data();
    void readStopsTheOtherCalibration();
    void confirmRefused_data();
    void confirmRefused();
    void concentrationSetToTheBoundThenWritten();
    void needsPortAndAddress();
    void endsWithoutResult_data();
    void endsWithoutResult();
    void othersFailuresIgnored();
    void leavingStopsTheReading_data();
    void leavingStopsTheReading();
    void typedConcentrationIsKept();
    void resultClearedOnEachOccasion_data();
    void resultClearedOnEachOccasion();
    void fieldLook_data();
    void fieldLook();
    void scaledToTheScreen_data();
    void scaledToTheScreen();
};

void TestRongjieyangJiaozhun::init()
{
    setDesktopSizeOverride(QSize(1920, 1080));
}

void TestRongjieyangJiaozhun::cleanup()
{
    setDesktopSizeOverride(QSize());
}

void TestRongjieyangJiaozhun::calibrate_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("first");   // data of the humidity or concentration answer
    QTest::addColumn<QString>("current"); // data of the current answer
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("currentShown");
    QTest::addColumn<QString>("concentration"); // typed before "Confirm"; null: left as read
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("readBack"); // data of each answer after the command is ended
    QTest::addColumn<QString>("result");
    // The record's value entered, register written and register read back.
    QTest::addColumn<QStringList>("recorded");

    const QString ok = "Successfully calibrated", failed = "Calibration failed";
    const QString zero = "01 06 00 51 04 d2 5a 86";
    QTest::newRow("zero 12.34 nA written as 0x04D2, held")
        << 0 << "" << "04 D2" << "" << "12.34" << QString() << zero << QStringList{"04 D2"} << ok
            << QStringList{"12.34", "1234", "1234"};
    QTest::newRow("zero, probe holds 12.33") << 0 << "" << "04 D2" << "" << "12.34" << QString() << zero
                                             << QStringList{"04 D1"} << failed << QStringList{"12.34", "1234", "1233"};
    const QString slope = "01 06 00 52 03 e8 28 a5";
    QTest::newRow("slope 100.0, measured 90.0 after") << 1 << "03 85" << "03 E8" << "90.1" << "100.0" << QString()
                                                      << slope << QStringList{"03 85", "03 84"} << ok
                                                          << QStringList{"100.0", "1000", "900"};
    QTest::newRow("slope 100.0, measured 110.0 after") << 1 << "03 85" << "03 E8" << "90.1" << "100.0" << QString()
                                                       << slope << QStringList{"03 85", "04 4C"} << ok
                                                           << QStringList{"100.0", "1000", "1100"};
    QTest::newRow("slope 100.0, measured 89.9 after") << 1 << "03 85" << "03 E8" << "90.1" << "100.0" << QString()
                                                      << slope << QStringList{"03 85", "03 83"} << failed
                                                          << QStringList{"100.0", "1000", "899"};
    const QString concentration = "01 06 00 53 07 d0 7a 77";
    QTest::newRow("concentration 20.00 written as 0x07D0, held")
        << 2 << "03 84" << "01 F4" << "9.00" << "50.0" << "20.00" << concentration << QStringList{"07 D0", "01 F4"}
        << ok << QStringList{"20.00", "2000", "2000"};
    QTest::newRow("concentration, probe kept 9.00") << 2 << "03 84" << "01 F4" << "9.00" << "50.0" << "20.00"
                                                    << concentration << QStringList{"03 84", "01 F4"} << failed
                                                        << QStringList{"20.00", "2000", "900"};
}

// A concentration the technician typed is never replaced by a read: the
// probe's stored value shows beside it, and "Confirm" writes what was typed.
// A field left as the last read filled it follows the next read.
void TestRongjieyangJiaozhun::typedConcentrationIsKept()
{
    HubFixture f;
    DoCalPage p(f);
    p.choose(2);
    p.type("le_yangnongdu", "8.00");
    p.startLive(2, "00 02", "01 F4");
    QCOMPARE(p.field("le_yangnongdu"), QString("8.00"));
    QCOMPARE(p.w<QLabel>("lb_nongdu_tanzhen")->text(), QString("The probe holds 0.02 mg/L"));
    p.click("bt_quedingjiaozhun");
    QCOMPARE(payloadSlot(Op::WriteOxygenCalibration), BuildFrame("01 06 00 53 03 20"));
    p.echo();
    p.echo();
    p.answer("03 20");
    p.currentReadAfterASecond();
    p.answer("01 F4");
    QCOMPARE(p.result(), QString("Successfully calibrated"));
    QCOMPARE(p.w<QLabel>("lb_nongdu_tanzhen")->text(), QString());

    // Another calibration empties the field: the next read fills it, and
    // the read after that too.
    p.choose(0);
    p.startLive(2, "03 84", "01 F4");
    QCOMPARE(p.field("le_yangnongdu"), QString("9.00"));
    QCOMPARE(p.w<QLabel>("lb_nongdu_tanzhen")->text(), QString());
    p.clickRead();
    p.echo();
    p.answer("03 85");
    QCOMPARE(p.field("le_yangnongdu"), QString("9.01"));
}

// A result belongs to the calibration that produced it: reopening the page,
// switching the calibration or choosing another probe clears the verdict
// and the status line.
void TestRongjieyangJiaozhun::resultClearedOnEachOccasion_data()
{
    QTest::addColumn<QString>("occasion");
    QTest::newRow("page reopened") << "reopen";
    QTest::newRow("calibration switched") << "switch";
    QTest::newRow("another probe") << "probe";
}

void TestRongjieyangJiaozhun::resultClearedOnEachOccasion()
{
    QFETCH(QString, occasion);
    HubFixture f;
    DoCalPage p(f);
    p.page.show();
    const QString openingHint = p.w<QLabel>("lb_tishi")->text();
    p.startLive(0, "", "04 D2");
    p.click("bt_quedingjiaozhun");
    p.echo();
    p.echo();
    p.answer("04 D2");
    QCOMPARE(p.result(), QString("Successfully calibrated"));
    p.w<QLabel>("lb_tishi")->setText("Calibration task ended");

    if (occasion == "switch") {
        p.choose(1);
    } else {
        p.page.hide();
        if (occasion == "probe")
            g_slaveAddress = "05";
        p.page.show();
    }
    QCOMPARE(p.result(), QString());
    QCOMPARE(p.w<QLabel>("lb_tishi")->text(), openingHint);
    QCOMPARE(p.w<QLabel>("lb_tanzhen")->text(),
             QString(occasion == "probe" ? "Probe at address 5" : "Probe at address 1"));
}

void TestRongjieyangJiaozhun::calibrate()
{
    QFETCH(int, index);
    QFETCH(QString, first);
    QFETCH(QString, current);
    QFETCH(QString, firstShown);
    QFETCH(QString, currentShown);
    QFETCH(QString, concentration);
    QFETCH(QString, written);
    QFETCH(QStringList, readBack);
    QFETCH(QString, result);
    QFETCH(QStringList, recorded);
    HubFixture f;
    DoCalPage p(f);
    QSignalSpy write(&p.page, &rongjieyang_jiaozhun::tochuankouxierushuju);

    p.startLive(index, first, current);
    QCOMPARE(g_doCalPoint, index + 1);
    QCOMPARE(p.result(), QString("Calibrating..."));
    QCOMPARE(p.field("le_dianliuzhi"), currentShown);
    if (index > 0)
        QCOMPARE(p.field(index == 1 ? "le_shiduzhi" : "le_yangnongdu"), firstShown);

    // Live: the current is read again every 2 s.
    QVERIFY(p.repeating(index));
    const int live = f.line->writes.size();
    f.clock.advance(2000);
    QCOMPARE(f.line->writes.size(), live + 1);
    QCOMPARE(f.lastWrite(), kCurrentRead[index]);
    p.answer(current);

    if (!concentration.isNull())
        p.type("le_yangnongdu", concentration);
    p.click("bt_quedingjiaozhun");
    QCOMPARE(write.count(), 1);
    QCOMPARE(payloadSlot(Op::WriteOxygenCalibration), written);
    QCOMPARE(f.lastWrite(), wire(written));
    QCOMPARE(g_doCalConfirmed, 1);
    QVERIFY(!p.anyRepeating());
    QVERIFY(Messages::recorded().isEmpty());

    // The write, then the command ended, then the read-back of the same values.
    p.echo();
    QCOMPARE(f.lastWrite(), kCommandEnd);
    p.echo();
    const QList<QByteArray> reads =
        index == 0 ? QList<QByteArray>{kRead51} : QList<QByteArray>{kFirstRead[index], kCurrentRead[index]};
    QCOMPARE(readBack.size(), reads.size());
    for (int i = 0; i < reads.size(); ++i) {
        if (i > 0)
            p.currentReadAfterASecond();
        QCOMPARE(f.lastWrite(), reads[i]);
        p.answer(readBack[i]);
    }
    QCOMPARE(p.result(), result);
    // The record keeps what was confirmed, written and read back.
    const CalibrationRecord r = readCalibrations().first();
    const QStringList points{"zero", "slope", "known concentration"};
    const QStringList expected = QStringList{"DO", points.at(index)} + recorded + QStringList{result};
    QCOMPARE(QStringList({r.sensor, r.point, r.entered, r.written, r.readBack, r.result}), expected);
    QCOMPARE(r.asFound, QString("0x0051 1234, 0x0052 1000, 0x0053 2000")); // read before "Read"

    // Confirmed: nothing repeats any more.
    const int done = f.line->writes.size();
    f.clock.advance(10000);
    QCOMPARE(f.line->writes.size(), done);
    QVERIFY(!p.anyRepeating());
    QCOMPARE(p.result(), result);
}

void TestRongjieyangJiaozhun::readStopsTheOtherCalibration_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("zero, then slope") << 0 << 1;
    QTest::newRow("slope, then zero") << 1 << 0;
    QTest::newRow("slope, then known concentration") << 1 << 2;
}

// The earlier calibration's reading would go on beside the new one and put
// its currents into the field that "Confirm" writes.
void TestRongjieyangJiaozhun::readStopsTheOtherCalibration()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const QString currents[] = {"04 D2", "03 E8", "01 F4"};
    const QString shown[] = {"12.34", "100.0", "50.0"};
    HubFixture f;
    DoCalPage p(f);
    p.startLive(from, "03 84", currents[from]);
    p.startLive(to, "03 84", currents[to]);

    const int start = f.line->writes.size();
    for (int tick = 0; tick < 3; ++tick) {
        f.clock.advance(2000);
        QCOMPARE(f.lastWrite(), kCurrentRead[to]);
        p.answer(currents[to]);
    }
    QCOMPARE(f.line->writes.size(), start + 3);
    QCOMPARE(p.field("le_dianliuzhi"), shown[to]);
    QCOMPARE(p.repeating(0), to == 0);
    QCOMPARE(p.repeating(1), to != 0);
}

void TestRongjieyangJiaozhun::confirmRefused_data()
{
    QTest::addColumn<int>("readIndex");   // -1: no "Read"
    QTest::addColumn<bool>("answered");   // the chain of the "Read" was answered
    QTest::addColumn<int>("confirmIndex");
    QTest::addColumn<QString>("current"); // typed before "Confirm"; null: left as read
    QTest::addColumn<QString>("concentration");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("fieldAfter");

    const QString zeroFormat = "Please fill in the value from 0.00 to 655.35 with at most 2 decimals!";
    const QString slopeFormat = "Please fill in the value from 0.0 to 6553.5 with at most 1 decimal!";
    const QString concFormat = "Please fill in the value from 0.00 to 20.00 with at most 2 decimals!";
    // Each of these used to write 0 or a current of another calibration.
    QTest::newRow("Confirm without a Read") << -1 << false << 0 << "12.34" << QString() << kNotStartedTitle
                                            << kNotStartedText << "le_dianliuzhi" << "12.34";
    QTest::newRow("Confirm on slope after a zero Read")
        << 0 << true << 1 << QString() << QString() << kNotStartedTitle << kNotStartedText << "le_dianliuzhi"
        << "12.34";
    QTest::newRow("zero current not read yet") << 0 << false << 0 << QString() << QString() << kCurrentTitle
                                               << zeroFormat << "le_dianliuzhi" << "";
    QTest::newRow("zero 12.345 nA typed over the reading")
        << 0 << true << 0 << "12.345" << QString() << kCurrentTitle << zeroFormat << "le_dianliuzhi" << "12.345";
    QTest::newRow("slope current not a number") << 1 << true << 1 << "abc" << QString() << kCurrentTitle
                                                << slopeFormat << "le_dianliuzhi" << "abc";
    QTest::newRow("concentration 20.01 set to 20.00")
        << 2 << true << 2 << QString() << "20.01" << kConcentrationTitle << "Please fill in the value of 0.00~20.00!"
        << "le_yangnongdu" << "20.00";
    QTest::newRow("concentration empty") << 2 << true << 2 << QString() << "" << kConcentrationTitle << concFormat
                                         << "le_yangnongdu" << "";
}

void TestRongjieyangJiaozhun::confirmRefused()
{
    QFETCH(int, readIndex);
    QFETCH(bool, answered);
    QFETCH(int, confirmIndex);
    QFETCH(QString, current);
    QFETCH(QString, concentration);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, fieldName);
    QFETCH(QString, fieldAfter);
    HubFixture f;
    DoCalPage p(f);
    QSignalSpy write(&p.page, &rongjieyang_jiaozhun::tochuankouxierushuju);
    if (readIndex >= 0 && answered) {
        p.startLive(readIndex, "03 84", "04 D2");
    } else if (readIndex >= 0) {
        p.choose(readIndex);
        p.clickRead();
    }
    p.choose(confirmIndex);
    if (!current.isNull())
        p.type("le_dianliuzhi", current);
    if (!concentration.isNull())
        p.type("le_yangnongdu", concentration);

    const int before = f.line->writes.size();
    p.click("bt_quedingjiaozhun");
    QCOMPARE(write.count(), 0);
    QCOMPARE(f.line->writes.size(), before);
    QVERIFY(payloadSlot(Op::WriteOxygenCalibration).isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Warning);
    QCOMPARE(Messages::recorded().first().title, title);
    QCOMPARE(Messages::recorded().first().text, text);
    QCOMPARE(p.field(fieldName.toLatin1().constData()), fieldAfter);
    QVERIFY(!p.anyRepeating());
}

// A refused entry leaves the probe in its calibration: the corrected value
// is written by the next "Confirm".
void TestRongjieyangJiaozhun::concentrationSetToTheBoundThenWritten()
{
    HubFixture f;
    DoCalPage p(f);
    p.startLive(2, "03 84", "01 F4");
    p.type("le_yangnongdu", "20.01");
    p.click("bt_quedingjiaozhun");
    QCOMPARE(p.field("le_yangnongdu"), QString("20.00"));
    QCOMPARE(Messages::recorded().size(), 1);

    p.click("bt_quedingjiaozhun");
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(f.lastWrite(), QByteArray::fromHex("0106005307D07A77"));
}

void TestRongjieyangJiaozhun::needsPortAndAddress()
{
    HubFixture f(false);
    DoCalPage p(f);
    QSignalSpy read(&p.page, &rongjieyang_jiaozhun::tochuankouduqushuju);
    QSignalSpy write(&p.page, &rongjieyang_jiaozhun::tochuankouxierushuju);
    QSignalSpy back(&p.page, &rongjieyang_jiaozhun::tozhudakaishezhijiaozhun);
    p.type("le_dianliuzhi", "12.34");
    for (const char *button : {"bt_duqu", "bt_quedingjiaozhun", "bt_queding"})
        p.click(button);
    QCOMPARE(read.count() + write.count() + back.count(), 0);
    QCOMPARE(Messages::recorded().size(), 3);
    for (const Messages::Record &r : Messages::recorded()) {
        QCOMPARE(r.title, QString("Serial port problem"));
        QCOMPARE(r.text, QString("The serial port is not open, please set!"));
    }

    // Open, but the probe's address is not known yet: nothing is sent.
    Messages::clearRecorded();
    f.hub->on_pushButton_clicked();
    g_slaveAddress.clear();
    p.click("bt_duqu");
    QCOMPARE(read.count(), 0);
    QVERIFY(f.line->writes.isEmpty());
    QCOMPARE(p.result(), QString("Please click the read button first"));
}

void TestRongjieyangJiaozhun::endsWithoutResult_data()
{
    // Steps: "read N" (choose and Read), "confirm", "echo", "answer hh ll",
    // "refuse ee" (exception reply to the last request), "second" (the 1 s the
    // probe is given before the current read), "silence" (long enough for the
    // hub's time-out after a repeat's first unanswered read).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result");
    const QString noAnswer = "No answer from the probe";
    const QString illegalAddress = "The probe refused the request (exception 02: illegal data address)";
    QTest::newRow("command refused") << QStringList{"read 0", "refuse 02"} << illegalAddress;
    // The command queued behind the read of what the probe holds goes with it.
    QTest::newRow("as-found read silent") << QStringList{"bare read 0", "silence"} << noAnswer;
    QTest::newRow("live zero reading silent, repeats stop")
        << QStringList{"read 0", "echo", "answer 04 D2", "silence"} << noAnswer;
    QTest::newRow("slope current refused") << QStringList{"read 1", "echo", "answer 03 85", "second", "refuse 02"}
                                           << illegalAddress;
    QTest::newRow("write refused")
        << QStringList{"read 0", "echo", "answer 04 D2", "confirm", "refuse 02"} << illegalAddress;
    QTest::newRow("command end silent")
        << QStringList{"read 0", "echo", "answer 04 D2", "confirm", "echo", "silence"} << noAnswer;
    QTest::newRow("slope read-back silent")
        << QStringList{"read 1", "echo", "answer 03 85", "second", "answer 03 E8", "confirm", "echo", "echo",
                       "answer 03 85", "silence"}
        << noAnswer;
}

void TestRongjieyangJiaozhun::endsWithoutResult()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, result);
    const int before = readCalibrations().size();
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after the time-out
    DoCalPage p(f);
    for (const QString &step : steps) {
        const QString arg = step.section(' ', 1);
        if (step.startsWith("read")) {
            p.choose(arg.toInt());
            p.clickRead();
        } else if (step.startsWith("bare read")) { // the as-found read left unanswered
            p.choose(step.section(' ', 2).toInt());
            p.click("bt_duqu");
        } else if (step == "confirm") {
            p.click("bt_quedingjiaozhun");
        } else if (step == "echo") {
            p.echo();
        } else if (step.startsWith("answer")) {
            p.answer(arg);
        } else if (step.startsWith("refuse")) {
            const int function = quint8(f.lastWrite().at(1)) | 0x80;
            f.answer(HubFixture::frame(QString("01 %1 %2").arg(function, 2, 16, QLatin1Char('0')).arg(arg)));
        } else if (step == "second") {
            p.currentReadAfterASecond();
        } else if (step == "silence") {
            f.clock.advance(15000);
        }
        QVERIFY2(p.result() == "Calibrating..." || step == steps.last(), qPrintable(step));
    }
    QCOMPARE(p.result(), result);
    QVERIFY(!p.anyRepeating());
    QVERIFY(Messages::recorded().isEmpty());
    // Only a confirmed calibration that failed is a result in the record.
    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + (steps.contains("confirm") ? 1 : 0));
    if (steps.contains("confirm"))
        QCOMPARE(records.first().result, result);

    // Nothing keeps asking, and nothing replaces the reason.
    const int after = f.line->writes.size();
    f.clock.advance(10000);
    QCOMPARE(f.line->writes.size(), after);
    QCOMPARE(p.result(), result);
}

void TestRongjieyangJiaozhun::othersFailuresIgnored()
{
    HubFixture f;
    DoCalPage p(f);
    p.startLive(0, "", "04 D2");
    for (int code : {11, 42, 49})
        p.page.xianshishibai(code, LinkFailure::NoAnswer);
    QCOMPARE(p.result(), QString("Calibrating..."));
    QVERIFY(p.repeating(0));
}

void TestRongjieyangJiaozhun::leavingStopsTheReading_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("Previous Page") << "button";
    QTest::newRow("another page shown") << "hidden";
    QTest::newRow("main window closed") << "closed";
}

// A reading repeating behind another page takes the hub's one pending
// operation from that page.
void TestRongjieyangJiaozhun::leavingStopsTheReading()
{
    QFETCH(QString, route);
    HubFixture f;
    QWidget mainWindow; // outlives the page, which leaves it when destroyed
    DoCalPage p(f);
    p.page.setParent(&mainWindow);
    p.page.show();
    mainWindow.show();
    QSignalSpy back(&p.page, &rongjieyang_jiaozhun::tozhudakaishezhijiaozhun);
    p.startLive(1, "03 85", "03 E8");
    QVERIFY(p.repeating(1));

    if (route == "button")
        p.click("bt_queding");
    else if (route == "hidden")
        p.page.hide();
    else
        mainWindow.close();
    QCOMPARE(back.count(), route == "button" ? 1 : 0);
    QVERIFY(!p.anyRepeating());
    const int left = f.line->writes.size();
    f.clock.advance(10000);
    QCOMPARE(f.line->writes.size(), left);

    // Back on the page, the calibration has to be read again.
    mainWindow.show();
    p.page.show();
    p.click("bt_quedingjiaozhun");
    QVERIFY(payloadSlot(Op::WriteOxygenCalibration).isEmpty());
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().title, kNotStartedTitle);
}

void TestRongjieyangJiaozhun::fieldLook_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("humidity");
    QTest::addColumn<bool>("concentration");
    QTest::newRow("zero") << 0 << false << false;
    QTest::newRow("slope") << 1 << true << false;
    QTest::newRow("known concentration") << 2 << false << true;
}

void TestRongjieyangJiaozhun::fieldLook()
{
    QFETCH(int, index);
    QFETCH(bool, humidity);
    QFETCH(bool, concentration);
    HubFixture f;
    DoCalPage p(f);
    auto active = [&p](const char *label, const char *unit, const char *edit) {
        const bool black = p.w<QLabel>(label)->palette().color(QPalette::Disabled, QPalette::WindowText) == Qt::black
                           && p.w<QLabel>(unit)->palette().color(QPalette::Active, QPalette::WindowText) == Qt::black;
        const bool gray = p.w<QLabel>(label)->palette().color(QPalette::Disabled, QPalette::WindowText) == Qt::gray
                          && p.w<QLabel>(unit)->palette().color(QPalette::Active, QPalette::WindowText) == Qt::gray;
        const QString style = p.w<QLineEdit>(edit)->styleSheet();
        const bool white = style == "background-color: rgb(255, 255, 255);";
        const bool khaki = style == "background-color: rgb(188, 188, 141);";
        return (black && white) ? 1 : (gray && khaki) ? 0 : -1;
    };
    // The zero look from the start.
    QCOMPARE(active("label_5", "label_8", "le_shiduzhi"), 0);
    QCOMPARE(active("label_4", "label_7", "le_yangnongdu"), 0);

    p.choose(index == 0 ? 1 : 0);
    p.choose(index);
    for (const char *edit : {"le_shiduzhi", "le_yangnongdu", "le_dianliuzhi"})
        p.type(edit, "7");
    QCOMPARE(active("label_5", "label_8", "le_shiduzhi"), int(humidity));
    QCOMPARE(active("label_4", "label_7", "le_yangnongdu"), int(concentration));
    // A field that only shows a reading, or is not in use for this
    // calibration, takes no typing.
    QCOMPARE(p.field("le_shiduzhi"), QString());
    QCOMPARE(p.field("le_yangnongdu"), QString(concentration ? "7" : ""));
    QCOMPARE(p.field("le_dianliuzhi"), QString("7"));
    QVERIFY(p.w<QLineEdit>("le_shiduzhi")->isReadOnly());
    QCOMPARE(p.w<QLineEdit>("le_yangnongdu")->isReadOnly(), !concentration);
    QVERIFY(!p.w<QLineEdit>("le_dianliuzhi")->isReadOnly());
    // Another calibration chosen: a concentration typed for this one goes.
    p.choose(index == 2 ? 0 : 2);
    p.choose(index);
    QCOMPARE(p.field("le_yangnongdu"), QString());
}

void TestRongjieyangJiaozhun::scaledToTheScreen_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("current"); // inside the panel, relative to it
    QTest::addColumn<QRect>("previous");
    QTest::addColumn<QSize>("page");
    QTest::newRow("1920 x 1080: as designed") << QSize(1920, 1080) << QRect(140, 95, 1041, 461)
                                              << QRect(400, 367, 131, 26) << QRect(1180, 555, 151, 41)
                                              << QSize(1332, 640);
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QRect(110, 75, 823, 364) << QRect(316, 290, 103, 20)
                                << QRect(933, 439, 119, 32) << QSize(1054, 506);
}

void TestRongjieyangJiaozhun::scaledToTheScreen()
{
    QFETCH(QSize, desktop);
    QFETCH(QRect, frame);
    QFETCH(QRect, current);
    QFETCH(QRect, previous);
    QFETCH(QSize, page);
    setDesktopSizeOverride(desktop);
    HubFixture f;
    DoCalPage p(f);
    QCOMPARE(p.w<QFrame>("frame")->geometry(), frame);
    QCOMPARE(p.w<QLineEdit>("le_dianliuzhi")->geometry(), current);
    QCOMPARE(p.w<QLineEdit>("le_dianliuzhi")->parentWidget()->objectName(), QString("frame"));
    QCOMPARE(p.w<QPushButton>("bt_queding")->geometry(), previous);
    QCOMPARE(p.page.minimumSize(), page);
    QCOMPARE(p.page.maximumSize(), page);
}

QTEST_MAIN(TestRongjieyangJiaozhun)
#include "tst_rongjieyang_jiaozhun.moc"
