// Every calibration as a technician runs it, in virtual time against the
// virtual probe: from the module attributes page, electrode in its solution,
// through the page to what the probe holds afterwards. The traffic, stamped
// with virtual time as it is logged, shows the order of the frames and the
// waits between them.
#include "batchcalibration.h"
#include "calibrationrecord.h"
#include "chuankou.h"
#include "clock.h"
#include "denglu.h"
#include "globals.h"
#include "phrules.h"
#include "messages.h"
#include "settingsfixture.h"
#include "simline.h"
#include "zhujiemian.h"
#include "endtoendfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>

using namespace EndToEnd;

class TestEndToEndCalib : public QObject
{
    Q_OBJECT
private:
    TempSettingsStore m_store;
    ManualClock m_clock;

    // One frame on the line, when it went (virtual time) and which operation sent it.
    struct Frame {
        qint64 at;
        bool sent;
        QString op;
        QByteArray bytes;
        bool operator==(const Frame &o) const { return at == o.at && sent == o.sent && bytes == o.bytes; }
        QString wire() const { return QString::fromLatin1(bytes.chopped(2).toHex()); } // without the CRC
    };
    QList<Frame> m_traffic;

    QWidget *toModuleAttributes(denglu &login, VirtualProbe &probe)
    {
        return EndToEnd::toModuleAttributes(login, probe, m_clock);
    }

    // From here on every frame of the hub is kept with the virtual time it left or came.
    void record(chuankou *hub)
    {
        m_traffic.clear();
        connect(hub, &chuankou::trafficLogged, hub, [this](const QString &line) {
            for (const bool sent : {true, false}) {
                const int at = line.indexOf(sent ? QLatin1String(" TX ") : QLatin1String(" RX "));
                if (at < 0)
                    continue;
                QString rest = line.mid(at + 4);
                QString op;
                const int note = rest.indexOf(QLatin1String("   ("));
                if (note >= 0) {
                    op = rest.mid(note + 4).chopped(1);
                    rest.truncate(note);
                }
                m_traffic.append({m_clock.nowMs(), sent, op, QByteArray::fromHex(rest.toLatin1())});
            }
        });
    }
    QList<Frame> sentSince(qint64 ms) const
    {
        QList<Frame> out;
        for (const Frame &f : m_traffic)
            if (f.sent && f.at >= ms)
                out.append(f);
        return out;
    }
    // The probe's answer to a frame sent: the next frame received.
    Frame answerTo(const Frame &request) const
    {
        for (int i = m_traffic.indexOf(request) + 1; i < m_traffic.size(); ++i)
            if (!m_traffic.at(i).sent)
                return m_traffic.at(i);
        return {};
    }
    static QStringList wires(const QList<Frame> &frames)
    {
        QStringList out;
        for (const Frame &f : frames)
            out.append(f.wire());
        return out;
    }
    // The last n rows of the calibration record, oldest first, and each as
    // the fields a test compares: address, sensor, point, entered, written,
    // read back, temperature, result.
    static QList<QStringList> lastRecords(int n)
    {
        bool ok = false;
        const QVector<CalibrationRecord> all = readCalibrations(QString(), &ok);
        QList<QStringList> out;
        for (int i = qMin(n, all.size()) - 1; i >= 0; --i) {
            const CalibrationRecord &r = all.at(i);
            if (!QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$").match(r.time).hasMatch())
                qWarning("record time not UTC ISO 8601: %s", qPrintable(r.time));
            out.append({QString::number(r.address), r.sensor, r.point, r.entered, r.written, r.readBack,
                        r.temperature, r.result});
        }
        return out;
    }
    static int recordCount() { return readCalibrations().size(); }

    // A hub wait of ms between two frames: the wait itself plus the reply's time on the line.
    static bool waited(const Frame &before, const Frame &after, int ms)
    {
        const qint64 gap = after.at - before.at;
        return gap >= ms && gap < ms + 100;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_store.open());
        Messages::setRecording(true);
        Clock::setInstance(&m_clock);
    }
    void cleanupTestCase() { Clock::setInstance(nullptr); }
    void init() { Messages::clearRecorded(); }

    // Three buffers one after the other, each written once the electrode has
    // settled in it, the temperature, and the rating of the electrode's slope.
    void phThreePointsToTheirRating()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setRegister(0x0035, 200); // the last calibration was at 20.0 degrees
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());

        click(module, "bt_phbiaoding");
        QWidget *page = main->currentPage();
        QCOMPARE(page->objectName(), QString("ph_biaoding"));
        m_clock.advance(500);
        QCOMPARE(text(page, "lb_tishi"), QString("Temperature value read successfully"));
        QCOMPARE(field(page, "le_wendu"), QString("20.0"));

        struct Point {
            const char *name;
            const char *recorded; // the point as the calibration record names it
            double buffer;
            quint16 reg;
            const char *choiceFrame;
            const char *readBack;
        };
        // 0x0033 keeps the neutral choice (high byte) beside the alkaline one.
        const Point points[] = {
            {"jian", "alkaline 10.00", 10.00, 0x002C, "010600330101", "0103002c0009"},
            {"zhong", "neutral 7.00", 7.00, 0x002E, "010600330101", "0103002e0007"},
            {"suan", "acid 4.01", 4.01, 0x0030, "010600340001", "010300300005"},
        };
        const int recordsBefore = recordCount();
        QList<QStringList> expected;
        for (const Point &p : points) {
            const QByteArray button = QByteArray("bt_biaoding_") + p.name;
            const QByteArray mv = QByteArray("le_mv_") + p.name;
            const QByteArray result = QByteArray("lb_biaojieguo_") + p.name;
            probe.setSolution({VirtualProbe::Solution::PhBuffer, p.buffer}, m_clock.nowMs());
            click(page, button.constData());
            // A whole sweep of the trend plot; the technician presses between two readings.
            m_clock.advance(62000);
            const QString shown = field(page, mv.constData());
            const qint64 pressed = m_clock.nowMs();
            click(page, button.constData());
            m_clock.advance(8000); // the 4 s settling wait, the write, 3 s on to the read-back
            QCOMPARE(text(page, result.constData()), QString("Successfully calibrated"));
            // The probe holds the reading the page showed when the point was completed.
            QCOMPARE(QString::number(qint16(probe.registerValue(p.reg)) / 10.0), shown);

            // Buffer choice and millivolts back to back after the settling wait,
            // the read-back 3 s later, and no reading of the ended run between them.
            // The calibration's first write reads what the probe holds right before.
            QList<Frame> sent = sentSince(pressed);
            qint64 settled = pressed + 4000;
            if (&p == points) {
                QCOMPARE(sent.first().wire(), QString("0103002c000a"));
                QCOMPARE(sent.first().at, settled);
                settled = answerTo(sent.takeFirst()).at;
            }
            QCOMPARE(sent.size(), 3);
            QCOMPARE(sent.at(0).wire(), QString(p.choiceFrame));
            QVERIFY(waited(Frame{settled, false, {}, {}}, sent.at(0), 0));
            QCOMPARE(sent.at(1).wire().left(8), QString("010600%1").arg(p.reg, 2, 16, QChar('0')));
            QVERIFY(sent.at(1).at - sent.at(0).at < 100);
            QCOMPARE(sent.at(2).wire(), QString(p.readBack));
            QVERIFY(waited(sent.at(1), sent.at(2), 3000));
            const QString held = QString::number(qint16(probe.registerValue(p.reg)));
            expected.append({"1", "pH", p.recorded, shown, held, held, "20.0", "Successfully calibrated"});
        }
        // One row per point, with what was entered, written and read back.
        QCOMPARE(recordCount(), recordsBefore + 3);
        QCOMPARE(lastRecords(3), expected);
        QCOMPARE(probe.registerValue(0x0033), quint16(0x0101));
        QCOMPARE(probe.registerValue(0x0034), quint16(0x0001));
        // The other buffers' values are as they were.
        QCOMPARE(probe.registerValue(0x002D), quint16(-1290));
        QCOMPARE(probe.registerValue(0x002F), quint16(83));
        QCOMPARE(probe.registerValue(0x0031), quint16(1775));

        const qint64 temperature = m_clock.nowMs();
        type(page, "le_wendu", "25.0");
        click(page, "bt_wendu");
        m_clock.advance(4000);
        QCOMPARE(text(page, "lb_tishi"), QString("Temperature value written successfully"));
        QCOMPARE(probe.registerValue(0x0035), quint16(250));
        const QList<Frame> sent = sentSince(temperature);
        QCOMPARE(wires(sent), QStringList({"0106003500fa", "010300350001"}));
        QVERIFY(waited(sent.at(0), sent.at(1), 3000));

        // The result page rates what the probe holds.
        click(page, "bt_queding");
        QWidget *result = main->currentPage();
        QCOMPARE(result->objectName(), QString("biaodingjieguo"));
        QCOMPARE(g_mvAlkaline, qint16(probe.registerValue(0x002C)) / 10.0);
        QCOMPARE(g_mvNeutral, qint16(probe.registerValue(0x002E)) / 10.0);
        QCOMPARE(g_mvAcid, qint16(probe.registerValue(0x0030)) / 10.0);
        QCOMPARE(g_calTemperature, 25.0);
        QCOMPARE(text(result, "lb_xingneng"), QString("The performance of sensor is good!"));
        // The virtual electrode has 98.5 % of the theoretical slope; three
        // settled points find it to within the jitter of the readings.
        const double percent = text(result, "lb_baifenshu").toDouble();
        QVERIFY2(qAbs(percent - 98.5) < 1.0, qPrintable(text(result, "lb_baifenshu")));
        // The evaluation is recorded as the page shows it.
        QCOMPARE(recordCount(), recordsBefore + 4);
        const CalibrationRecord evaluation = readCalibrations().first();
        QCOMPARE(evaluation.point, QString("evaluation"));
        QCOMPARE(evaluation.result, text(result, "lb_xingneng"));
        QCOMPARE(evaluation.percentage, text(result, "lb_baifenshu"));
        QCOMPARE(evaluation.slope + " mV/pH", text(result, "lb_xielv"));
        QCOMPARE(evaluation.zeroPoint + " mV", text(result, "lb_lingdian"));
        QCOMPARE(evaluation.temperature, QString("25.0"));
        QVERIFY2(evaluation.entered.startsWith("10.00: " + expected.first().at(3)), qPrintable(evaluation.entered));
        QVERIFY(Messages::recorded().isEmpty());
    }

    // A batch writes a probe's point with the pH page's frames for that
    // probe: the as-found read, the buffer choice and the millivolts back to
    // back once settled, the read-back 3 s later (the periodic readings of
    // the electrode and the temperature aside).
    void batchSendsThePagesFrames()
    {
        resetGlobals();
        VirtualProbe probe;
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        probe.setSolution({VirtualProbe::Solution::PhBuffer, 10.00}, m_clock.nowMs(), true);
        record(main->hub());
        auto calibration = [](const QList<Frame> &frames) {
            QList<Frame> out;
            for (const Frame &f : frames)
                if (!f.wire().startsWith("0103000b") && f.wire() != "010300350001")
                    out.append(f);
            return out;
        };

        click(module, "bt_phbiaoding");
        QWidget *page = main->currentPage();
        m_clock.advance(500);
        click(page, "bt_biaoding_jian");
        m_clock.advance(30000);
        const qint64 pressed = m_clock.nowMs();
        click(page, "bt_biaoding_jian");
        m_clock.advance(8000);
        QCOMPARE(text(page, "lb_biaojieguo_jian"), QString("Successfully calibrated"));
        const QList<Frame> single = calibration(sentSince(pressed));
        click(page, "bt_fanhui");
        m_clock.advance(500);

        const qint64 started = m_clock.nowMs();
        BatchSetup setup;
        setup.port = g_portName;
        BatchCalibration run(main->hub(), setup, {1});
        bool ended = false;
        connect(&run, &BatchCalibration::pointFinished, this, [&ended] { ended = true; });
        run.startPoint(0);
        for (int i = 0; i < 200 && !ended; ++i)
            m_clock.advance(1000);
        QVERIFY(ended);
        QCOMPARE(run.probes().first().state, BatchProbe::Held);
        const QList<Frame> batch = calibration(sentSince(started));

        // The same frames in the same order, the millivolts each its own reading.
        QCOMPARE(wires(single).join(' ').left(28), QString("0103002c000a 010600330101 01"));
        QCOMPARE(single.size(), 4);
        QCOMPARE(batch.size(), single.size());
        for (int i = 0; i < batch.size(); ++i) {
            const bool mv = batch.at(i).wire().startsWith("0106002c");
            QCOMPARE(batch.at(i).wire().left(mv ? 8 : -1), single.at(i).wire().left(mv ? 8 : -1));
        }
        QCOMPARE(qint16(probe.registerValue(0x002C)) / 10.0, run.probes().first().heldMv[0]);
        // The same waits: the pair back to back, the read-back 3 s on.
        for (const QList<Frame> *frames : {&single, &batch}) {
            QVERIFY(frames->at(2).at - frames->at(1).at < 100);
            QVERIFY(waited(frames->at(2), frames->at(3), 3000));
        }
    }

    // One point in a 256 mV standard: the offset the page writes brings the
    // electrode's reading onto the standard.
    void orpOffsetFromAStandard()
    {
        resetGlobals();
        VirtualProbe probe;
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());
        probe.setSolution({VirtualProbe::Solution::OrpStandard, 256}, m_clock.nowMs());

        click(module, "bt_orpbiaoding");
        QWidget *page = main->currentPage();
        QCOMPARE(page->objectName(), QString("orp_biaoding"));
        type(page, "le_biaozhunzhi", "256");
        click(page, "bt_biaoding");
        m_clock.advance(62000);
        const double measured = field(page, "le_shicezhi").toDouble();
        const qint64 pressed = m_clock.nowMs();
        click(page, "bt_biaoding");
        m_clock.advance(8000); // the 4 s settling wait, the write, 3 s on to the read-back
        const QString offset = QString::number(int(256 - measured));
        QCOMPARE(text(page, "lb_biaojieguo"), "Successfully calibrated; offset written: " + offset + " mV");
        QCOMPARE(qint16(probe.registerValue(0x0032)), qint16(int(256 - measured)));
        QCOMPARE(lastRecords(1), QList<QStringList>({{"1", "ORP", "standard solution", "256", offset, offset, "",
                                                       "Successfully calibrated"}}));
        // What the probe holds is read first, right before the write.
        QList<Frame> sent = sentSince(pressed);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent.first().wire(), QString("010300320001"));
        QCOMPARE(sent.first().at - pressed, qint64(4000));
        const Frame asFound = answerTo(sent.takeFirst());
        QVERIFY(waited(asFound, sent.at(0), 0));
        QCOMPARE(sent.at(0).wire().left(8), QString("01060032"));
        QCOMPARE(sent.at(1).wire(), QString("010300320001"));
        QVERIFY(waited(sent.at(0), sent.at(1), 3000));

        // A new run reads the standard through the new offset.
        click(page, "bt_biaoding");
        m_clock.advance(500);
        const double corrected = field(page, "le_shicezhi").toDouble();
        QVERIFY2(qAbs(corrected - 256) < 2.0, qPrintable(field(page, "le_shicezhi")));
        // Leaving ends that run without a write: the line stays quiet.
        click(page, "bt_queding");
        QCOMPARE(main->currentPage()->objectName(), QString("mokuaishuxing"));
        const qint64 left = m_clock.nowMs();
        m_clock.advance(20000);
        QVERIFY(sentSince(left).isEmpty());
        QCOMPARE(qint16(probe.registerValue(0x0032)), qint16(int(256 - measured)));
        QVERIFY(Messages::recorded().isEmpty());
    }

    // Each calibration page reads what the probe holds before its first
    // write, and then sends exactly the frames it always sent; a second write
    // of the same calibration reads nothing more.
    void asFoundReadBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("frames"); // sent from the step on, without their CRCs
        QTest::newRow("pH temperature") << "ph temperature"
                                        << QStringList{"0103002c000a", "0106003500fa", "010300350001"};
        QTest::newRow("pH point") << "ph point" << QStringList{"0103002c000a", "010600330101", "0106002c", "0103002c0009"};
        QTest::newRow("ORP") << "orp" << QStringList{"010300320001", "01060032", "010300320001"};
        QTest::newRow("dissolved oxygen") << "do" << QStringList{"010300510003", "01060056000c", "010300510001"};
        QTest::newRow("turbidity") << "turbidity" << QStringList{"0103003b000d", "010600490001"};
        QTest::newRow("suspended solids") << "ss" << QStringList{"0103003b000d", "010600490002"};
    }
    void asFoundReadBeforeTheFirstWrite()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, frames);
        resetGlobals();
        VirtualProbe probe;
        probe.setRegister(0x0035, 200);  // 20.0 degrees until the temperature is written
        probe.setRegister(0x0032, 12);   // an ORP offset of 12 mV until one is written
        if (step == "ss")
            probe.setRegister(0x0048, 2); // the probe measures suspended solids
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());
        const char *opens = step.startsWith("ph") ? "bt_phbiaoding"
                            : step == "orp"      ? "bt_orpbiaoding"
                            : step == "do"       ? "bt_rongjieyangjiaozhun"
                                                 : "bt_zhuodujiaozhun";
        click(module, opens);
        QWidget *page = main->currentPage();
        m_clock.advance(1000);

        // The first write, as the technician starts it.
        qint64 from = m_clock.nowMs();
        QString again; // a second write of the same calibration
        if (step == "ph temperature") {
            type(page, "le_wendu", "25.0");
            click(page, "bt_wendu");
            again = "bt_wendu";
        } else if (step == "ph point" || step == "orp") {
            const bool ph = step == "ph point";
            probe.setSolution(ph ? VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, 10.00}
                                 : VirtualProbe::Solution{VirtualProbe::Solution::OrpStandard, 256},
                              m_clock.nowMs());
            if (!ph)
                type(page, "le_biaozhunzhi", "256");
            const char *button = ph ? "bt_biaoding_jian" : "bt_biaoding";
            click(page, button);
            m_clock.advance(22000); // between two readings
            from = m_clock.nowMs();
            click(page, button);
            again = button;
        } else if (step == "do") {
            click(page, "bt_duqu");
        } else {
            choose(page, step == "ss" ? "comboBox_xf_mulu" : "comboBox_zd_mulu", 1);
            click(page, step == "ss" ? "bt_xf_jinrujiaozhun" : "bt_zd_jinrujiaozhun");
            again = step == "ss" ? "bt_xf_jinrujiaozhun" : "bt_zd_jinrujiaozhun";
        }
        m_clock.advance(8000);
        const QStringList sent = wires(sentSince(from)).mid(0, frames.size());
        QCOMPARE(sent.size(), frames.size());
        for (int i = 0; i < frames.size(); ++i) // a written value depends on the electrode: its register only
            QVERIFY2(sent.at(i).startsWith(frames.at(i)) && (frames.at(i).size() < 12 || sent.at(i) == frames.at(i)),
                     qPrintable(sent.join(' ')));

        // What was read is what the probe held before the write.
        if (step == "ph temperature")
            QVERIFY2(g_phAsFound.endsWith("temperature 20.0 °C"), qPrintable(g_phAsFound));
        if (step == "ph point")
            QVERIFY2(readCalibrations().first().asFound.endsWith("temperature 20.0 °C"),
                     qPrintable(readCalibrations().first().asFound));
        if (step == "orp")
            QCOMPARE(readCalibrations().first().asFound, QString("offset 12"));

        if (again.isEmpty())
            return;
        // Read once a calibration: the next write goes without it.
        m_clock.advance(5000);
        from = m_clock.nowMs();
        click(page, again.toLatin1().constData());
        if (step == "ph point" || step == "orp") {
            m_clock.advance(22000);
            from = m_clock.nowMs();
            click(page, again.toLatin1().constData());
        }
        m_clock.advance(8000);
        const QList<Frame> next = sentSince(from);
        QVERIFY(!next.isEmpty());
        QVERIFY2(!next.first().wire().startsWith("0103"), qPrintable(wires(next).join(' ')));
    }

    // A store that refuses the record: the calibration still completes, and
    // a box over the page says once that its record was not kept.
    void aStoreThatRefusesTheRecordSaysSoOnce()
    {
        resetGlobals();
        VirtualProbe probe;
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        probe.setSolution({VirtualProbe::Solution::OrpStandard, 256}, m_clock.nowMs());
        QSqlDatabase db = QSqlDatabase::database();
        db.close();
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        QVERIFY(db.open());
        const int before = recordCount();

        click(module, "bt_orpbiaoding");
        QWidget *page = main->currentPage();
        type(page, "le_biaozhunzhi", "256");
        for (int run = 0; run < 2; ++run) {
            click(page, "bt_biaoding");
            m_clock.advance(62000);
            click(page, "bt_biaoding");
            m_clock.advance(8000); // the 4 s settling wait, the write, 3 s on to the read-back
            QVERIFY2(text(page, "lb_biaojieguo").startsWith("Successfully calibrated; offset written: "),
                     qPrintable(text(page, "lb_biaojieguo")));
            QCOMPARE(Messages::recorded().size(), 1);
            QCOMPARE(Messages::recorded().first().title, QString("Calibration record"));
            QVERIFY2(Messages::recorded().first().text.startsWith(
                         "The calibration record could not be saved: attempt to write a readonly database\n"),
                     qPrintable(Messages::recorded().first().text));
        }
        QCOMPARE(openSettingsStore(), SettingsSource::File);
        QCOMPARE(recordCount(), before);
    }

    // Slope calibration in air: the probe's slope mode, humidity and current
    // read live until they settle, the current stored, the mode ended.
    void dissolvedOxygenSlope()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setRegister(0x0052, 400); // an earlier calibration's 40.0 nA
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());

        click(module, "bt_rongjieyangjiaozhun");
        QWidget *page = main->currentPage();
        QCOMPARE(page->objectName(), QString("rongjieyang_jiaozhun"));
        choose(page, "comboBox_mulu", 1);
        const qint64 read = m_clock.nowMs();
        click(page, "bt_duqu");
        m_clock.advance(10000);
        QCOMPARE(text(page, "lb_shifouchenggong"), QString("Calibrating..."));
        QCOMPARE(field(page, "le_dianliuzhi"), QString("45.6"));
        // What the probe holds, then slope mode, humidity, 1 s later the
        // current, then the current every 2 s.
        QList<Frame> sent = sentSince(read);
        QCOMPARE(sent.takeFirst().wire(), QString("010300510003"));
        // The humidity is read once, on entering the mode.
        const QByteArray humidity = answerTo(sent.at(1)).bytes;
        QCOMPARE(humidity.size(), 7);
        QCOMPARE(field(page, "le_shiduzhi"),
                 QString::number(((quint8(humidity.at(3)) << 8) | quint8(humidity.at(4))) / 10.0, 'f', 1));
        QVERIFY(sent.size() >= 5);
        QCOMPARE(sent.at(0).wire(), QString("01060056000d"));
        QCOMPARE(sent.at(1).wire(), QString("010300550001"));
        QCOMPARE(sent.at(2).wire(), QString("010300520001"));
        QVERIFY(waited(sent.at(1), sent.at(2), 1000));
        for (int i = 3; i < sent.size(); ++i) {
            QCOMPARE(sent.at(i).wire(), QString("010300520001"));
            QVERIFY(waited(sent.at(i - 1), sent.at(i), 2000));
        }

        const qint64 confirmed = m_clock.nowMs();
        click(page, "bt_quedingjiaozhun");
        m_clock.advance(3000);
        QCOMPARE(text(page, "lb_shifouchenggong"), QString("Successfully calibrated"));
        // The current, the end of the slope mode at once, then the read-back.
        sent = sentSince(confirmed);
        QCOMPARE(wires(sent), QStringList({"0106005201c8", "010600560000", "010300550001", "010300520001"}));
        QVERIFY(sent.at(1).at - sent.at(0).at < 100);
        QVERIFY(waited(sent.at(2), sent.at(3), 1000));
        QCOMPARE(probe.registerValue(0x0056), quint16(0));
        QCOMPARE(probe.registerValue(0x0052), quint16(456));
        QCOMPARE(lastRecords(1),
                 QList<QStringList>({{"1", "DO", "slope", "45.6", "456", "456", "", "Successfully calibrated"}}));
        // Confirmed: the live reading does not start again.
        m_clock.advance(10000);
        QCOMPARE(sentSince(confirmed).size(), 4);
        QVERIFY(Messages::recorded().isEmpty());
    }

    // A slow electronic zero: polled every 3 s while the probe reports it
    // unfinished, its result shown, and the task exited.
    void turbidityElectronicZero()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setTaskDelayMs(10000);
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());

        click(module, "bt_zhuodujiaozhun");
        QWidget *page = main->currentPage();
        QCOMPARE(page->objectName(), QString("zhuodu_jiaozhun"));
        QVERIFY(page->findChild<QWidget *>("frame_zd")->isVisible());
        click(page, "bt_zd_jinrujiaozhun");
        m_clock.advance(500);
        QCOMPARE(text(page, "lb_tishi"), QString("User calibration is initialized successfully"));
        QCOMPARE(probe.registerValue(0x0049), quint16(1));

        const int recordsBefore = recordCount();
        const qint64 start = m_clock.nowMs();
        click(page, "bt_zd_dianzi");
        QCOMPARE(text(page, "lb_zd_shifouchenggong"), QString("Calibrating..."));
        m_clock.advance(20000);
        QCOMPARE(text(page, "lb_zd_shifouchenggong"), QString("Successfully calibrated"));
        QCOMPARE(text(page, "lb_tishi"), QString("Calibration task ended"));
        QCOMPARE(probe.registerValue(0x0039), quint16(1));
        QCOMPARE(probe.registerValue(0x0038), quint16(0));
        // One row, however many polls it took; entering and leaving add none.
        QCOMPARE(recordCount(), recordsBefore + 1);
        QCOMPARE(lastRecords(1), QList<QStringList>({{"1", "turbidity", "electronic zero", "", "", "1", "",
                                                       "Successfully calibrated"}}));

        const QList<Frame> sent = sentSince(start);
        QVERIFY2(sent.size() >= 5, qPrintable(wires(sent).join(' ')));
        QCOMPARE(sent.first().wire(), QString("010600380001"));
        QCOMPARE(sent.last().wire(), QString("010600380000"));
        // Polls 3 s apart while the task runs; the exit 1 s after the finished one.
        const QList<Frame> polls = sent.mid(1, sent.size() - 2);
        QVERIFY(polls.size() >= 3);
        for (int i = 0; i < polls.size(); ++i) {
            QCOMPARE(polls.at(i).wire(), QString("010300390001"));
            QVERIFY(waited(i ? polls.at(i - 1) : sent.first(), polls.at(i), 3000));
        }
        QVERIFY(waited(polls.last(), sent.last(), 1000));
        // The probe answered "not finished" to every poll but the last.
        QList<quint8> states;
        for (const Frame &f : m_traffic)
            if (!f.sent && f.at > start && f.bytes.size() == 7 && f.bytes.at(1) == 0x03)
                states.append(quint8(f.bytes.at(4)));
        QCOMPARE(states.size(), polls.size());
        QCOMPARE(states.count(0), polls.size() - 1);
        QCOMPARE(states.last(), quint8(1));

        const qint64 done = m_clock.nowMs();
        m_clock.advance(10000);
        QVERIFY(sentSince(done).isEmpty());
        QVERIFY(Messages::recorded().isEmpty());
    }

    // Suspended solids at three points: each read while the task measures,
    // its standard written, its result shown and the task exited.
    void suspendedSolidsThreePoints()
    {
        resetGlobals();
        VirtualProbe probe;
        probe.setRegister(0x0048, 2); // the probe measures suspended solids
        denglu login;
        login.show();
        zhujiemian *main = login.mainWindow();
        QWidget *module = toModuleAttributes(login, probe);
        record(main->hub());
        QCOMPARE(module->findChild<QPushButton *>("bt_zhuodujiaozhun")->text(),
                 QString("Suspended solids calibration"));

        click(module, "bt_zhuodujiaozhun");
        QWidget *page = main->currentPage();
        QCOMPARE(page->objectName(), QString("zhuodu_jiaozhun"));
        QVERIFY(page->findChild<QWidget *>("frame_xf")->isVisible());
        choose(page, "comboBox_xf_mulu", 1);
        click(page, "bt_xf_jinrujiaozhun");
        m_clock.advance(500);
        QCOMPARE(text(page, "lb_tishi"), QString("User calibration is initialized successfully"));
        QCOMPARE(probe.registerValue(0x0049), quint16(2));
        choose(page, "comboBox_xf_biaodigdianshu", 2);

        struct Point {
            const char *value;
            quint16 reg;
            quint16 held;
        };
        const Point points[] = {{"5.000", 0x003F, 5000}, {"20.000", 0x0041, 20000}, {"45.500", 0x0043, 45500}};
        const int recordsBefore = recordCount();
        QList<QStringList> expected;
        for (int i = 0; i < 3; ++i) {
            const Point &p = points[i];
            choose(page, "comboBox_xf_biaodingdian", i);
            const qint64 read = m_clock.nowMs();
            click(page, "bt_xf_duqu");
            m_clock.advance(10000);
            // Points, 3 s later the task, 3 s later the measured value, again every 3 s.
            QList<Frame> sent = sentSince(read);
            QCOMPARE(wires(sent), QStringList({"0106003d0003", "010600380003", "0103000e0003", "0103000e0003"}));
            QVERIFY(waited(sent.at(0), sent.at(1), 3000));
            QVERIFY(waited(sent.at(1), sent.at(2), 3000));
            QVERIFY(waited(sent.at(2), sent.at(3), 3000));
            // The value the probe last reported, in the unit of the channel entered.
            const quint32 measured = (quint32(probe.registerValue(0x000E)) << 16) | probe.registerValue(0x000F);
            QCOMPARE(field(page, "le_xf_shicezhi"), QString::number(measured / 1000.0, 'f', 3));
            QCOMPARE(text(page, "label_11"), QString("g/L"));

            type(page, "le_xf_biaoyezhi", p.value);
            const qint64 pressed = m_clock.nowMs();
            click(page, "bt_xf_queding");
            m_clock.advance(12000); // 4 s before the write, 6 s before its result, the exit
            QCOMPARE(text(page, "lb_xf_shifouchenggong"), QString("Successfully calibrated"));
            QCOMPARE(text(page, "lb_tishi"), QString("Calibration task ended"));
            QCOMPARE(probe.registerValue(p.reg), p.held);
            QCOMPARE(probe.registerValue(0x0038), quint16(0));
            // The value after the settling wait, its result 3 + 3 s later, then the exit.
            sent = sentSince(pressed);
            QCOMPARE(sent.size(), 3);
            QCOMPARE(sent.at(0).at - pressed, qint64(4000));
            QCOMPARE(sent.at(0).wire(),
                     QString("010600%1%2").arg(p.reg, 2, 16, QChar('0')).arg(p.held, 4, 16, QChar('0')));
            QCOMPARE(sent.at(1).wire(), QString("0103003c0001"));
            QVERIFY(waited(sent.at(0), sent.at(1), 6000));
            QCOMPARE(sent.at(2).wire(), QString("010600380000"));
            expected.append({"1", "suspended solids", QString("point %1").arg(i + 1), p.value, QString::number(p.held),
                             "1", "", "Successfully calibrated"});
        }
        QCOMPARE(recordCount(), recordsBefore + 3);
        QCOMPARE(lastRecords(3), expected);
        QCOMPARE(probe.registerValue(0x003D), quint16(3));
        QCOMPARE(probe.registerValue(0x003C), quint16(1));
        QVERIFY(Messages::recorded().isEmpty());
    }
};

QTEST_MAIN(TestEndToEndCalib)
#include "tst_endtoend_calib.moc"
