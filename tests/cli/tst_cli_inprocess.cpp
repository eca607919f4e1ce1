// The command-line tool's commands run in this process, against virtual
// probes on a simulated bus and in virtual time: a scan of all 247 addresses
// takes a moment instead of half a minute.
#include "clicommon.h"
#include "clock.h"
#include "commands.h"
#include "globals.h"
#include "simline.h"
#include "virtualprobe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

// Whatever the command prints, caught from the process's own descriptors.
class Captured
{
public:
    explicit Captured(FILE *stream) : m_stream(stream), m_fd(fileno(stream))
    {
        m_file.open();
        std::fflush(m_stream);
        m_saved = dup(m_fd);
        dup2(m_file.handle(), m_fd);
    }
    ~Captured() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(m_stream);
        dup2(m_saved, m_fd);
        close(m_saved);
        m_saved = -1;
    }
    FILE *m_stream;
    int m_fd;
    int m_saved = -1;
    QTemporaryFile m_file;
};

// A line that carries only noise: a stray byte every 200 ms, never an answer.
class NoisyLine : public SerialLine
{
public:
    NoisyLine() : m_tick(Clock::instance()->createTimer(this))
    {
        connect(m_tick, &ClockTimer::timeout, this, [this] {
            m_input += char(0x55);
            emit readyRead();
        });
    }
    bool open(const QString &) override
    {
        m_open = true;
        m_tick->start(200);
        return true;
    }
    void close() override
    {
        m_open = false;
        m_tick->stop();
    }
    bool isOpen() const override { return m_open; }
    void applySettings(const LineSettings &) override {}
    qint64 write(const QByteArray &bytes) override { return bytes.size(); }
    qint64 bytesAvailable() override { return m_input.size(); }
    QByteArray readAll() override { return std::exchange(m_input, QByteArray()); }
    void discardInput() override { m_input.clear(); }
    QString errorString() const override { return QString(); }

private:
    ClockTimer *m_tick;
    QByteArray m_input;
    bool m_open = false;
};

struct Run {
    int code = -1;
    QString out;
    QString err;
};

} // namespace

class TestCliInProcess : public QObject
{
    Q_OBJECT
    ManualClock m_clock;
    QTimer m_idle; // moves virtual time on whenever the event loop has nothing else to do
    std::vector<std::unique_ptr<VirtualProbe>> m_probes;

    Run cli(const QStringList &args)
    {
        Run r;
        Captured out(stdout);
        Captured err(stderr);
        r.code = runCli(args);
        r.out = out.text();
        r.err = err.text();
        return r;
    }

    // A bus of probes at these addresses, all at 9600 baud.
    void bus(const QList<int> &addresses)
    {
        m_probes.clear();
        for (int a : addresses) {
            m_probes.emplace_back(new VirtualProbe);
            m_probes.back()->setAddress(a);
        }
        setCliLineFactory([this] {
            auto *line = new SimSerialLine(m_probes.front().get());
            for (size_t i = 1; i < m_probes.size(); ++i)
                line->addProbe(m_probes[i].get());
            return line;
        });
    }

private slots:
    void initTestCase()
    {
        Clock::setInstance(&m_clock);
        m_idle.setInterval(0);
        connect(&m_idle, &QTimer::timeout, this, [this] { m_clock.advanceToNextTimer(); });
        m_idle.start();
    }
    void cleanupTestCase()
    {
        m_idle.stop();
        setCliLineFactory(nullptr);
        Clock::setInstance(nullptr);
    }
    void init() { resetGlobals(); }

    // scan --all: every probe of the bus, and exit 4 with the line named when
    // none answers at the rate asked; each run asks all 247 addresses.
    void scanAllListsTheBus()
    {
        bus({2, 5, 9});
        const qint64 start = m_clock.nowMs();
        const Run found = cli({"scan", "--all", "--json", "--port", "sim"});
        QCOMPARE(found.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(found.out.toUtf8()).object();
        QList<int> addresses;
        for (const QJsonValue &p : o.value("probes").toArray()) {
            addresses << p.toObject().value("address").toInt();
            QCOMPARE(p.toObject().value("baud").toInt(), 9600);
        }
        QCOMPARE(addresses, (QList<int>{2, 5, 9}));
        QVERIFY(o.value("problems").toArray().isEmpty());
        QCOMPARE(o.value("complete").toBool(), true);
        // Virtual seconds: the wait per address and the line's gap, 247 times.
        QVERIFY(m_clock.nowMs() - start > 247 * 98);

        const Run none = cli({"scan", "--all", "--baud", "4800", "--port", "sim"});
        QCOMPARE(none.code, 4);
        QVERIFY(none.out.isEmpty());
        QVERIFY2(none.err.contains("no probe answered on sim at 4800 baud"), qPrintable(none.err));
    }

    // A noisy line ends in "no answer" at the time-out, with exit 4, instead
    // of holding the command for ever.
    void noisyLineTimesOut()
    {
        setCliLineFactory([] { return new NoisyLine; });
        const qint64 start = m_clock.nowMs();
        const Run r = cli({"exchange", "--port", "sim", "01 03 00 48 00 01 04 1c"});
        QCOMPARE(r.code, 4);
        QVERIFY2(r.err.contains("no valid answer within 10 s"), qPrintable(r.err));
        QVERIFY(m_clock.nowMs() - start <= 10100);
    }

    // calibrate ph --yes follows a rack moved from beaker to beaker: each
    // probe's three points written with its own millivolts once stable,
    // evaluated, every row recorded and the batch's PDF written; a probe that
    // never answers makes the exit 4, the others are calibrated all the same.
    void calibrateFollowsTheRack_data()
    {
        QTest::addColumn<QList<int>>("addresses");
        QTest::addColumn<int>("code");
        QTest::newRow("three probes") << QList<int>{1, 5, 9} << 0;
        QTest::newRow("one never answers") << QList<int>{1, 5, 9, 12} << 4;
    }
    void calibrateFollowsTheRack()
    {
        QFETCH(QList<int>, addresses);
        QFETCH(int, code);
        bus({1, 5, 9});
        SimSerialLine *line = nullptr;
        setCliLineFactory([this, &line] {
            line = new SimSerialLine(m_probes.front().get());
            for (size_t i = 1; i < m_probes.size(); ++i)
                line->addProbe(m_probes[i].get());
            line->giveOwnElectrodes();
            line->setSolution(VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, 10.00});
            return line;
        });
        // The rack goes on to the next beaker once every probe holds its point.
        const quint16 registers[2] = {0x002C, 0x002E};
        QList<quint16> before[2];
        for (int i = 0; i < 2; ++i)
            for (auto &p : m_probes)
                before[i] << p->registerValue(registers[i]);
        int beaker = 0;
        ClockTimer *robot = m_clock.createTimer(this);
        connect(robot, &ClockTimer::timeout, this, [&] {
            if (!line || beaker >= 2)
                return;
            for (size_t i = 0; i < m_probes.size(); ++i)
                if (m_probes[i]->registerValue(registers[beaker]) == before[beaker].at(int(i)))
                    return;
            ++beaker;
            line->setSolution(VirtualProbe::Solution{VirtualProbe::Solution::PhBuffer, beaker == 1 ? 7.00 : 4.01});
        });
        robot->start(1000);

        QTemporaryDir data;
        const QString pdf = data.filePath("batch.pdf");
        QStringList list;
        for (int a : addresses)
            list << QString::number(a);
        const Run r = cli({"calibrate", "ph", "--port", "sim", "--address", list.join(','), "--yes", "--temperature",
                           "25", "--operator", "A. Tech", "--data-dir", data.path(), "--report", pdf});
        delete robot;
        QCOMPARE(r.code, code);
        for (int a : {1, 5, 9}) {
            for (const char *buffer : {"10.00", "7.00", "4.01"})
                QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)%1 %2 -?[0-9.]+ mV stable 10 s written held").arg(a).arg(buffer))
                             .match(r.out).hasMatch(),
                         qPrintable(r.out));
            QVERIFY2(r.out.contains(QStringLiteral("%1 evaluation slope").arg(a)), qPrintable(r.out));
        }
        if (code == 4)
            QVERIFY2(r.out.contains("12 10.00 failed: No answer from the probe"), qPrintable(r.out));
        QVERIFY(QFileInfo(pdf).size() > 1000);

        // Every point and evaluation is in the record, chained.
        const Run history = cli({"history", "--data-dir", data.path(), "--verify"});
        QCOMPARE(history.code, 0);
        QVERIFY2(history.out.contains("12 records, chain intact"), qPrintable(history.out));
    }

    // Bad arguments send nothing and exit 1.
    void calibrateRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no sensor") << QStringList{"calibrate"};
        QTest::newRow("no addresses") << QStringList{"calibrate", "ph", "--port", "sim"};
        QTest::newRow("address 248") << QStringList{"calibrate", "ph", "--port", "sim", "--address", "1,248"};
        QTest::newRow("buffer not offered") << QStringList{"calibrate", "ph", "--port", "sim", "--address", "1",
                                                           "--buffers", "10.00,7.00,5.00"};
        QTest::newRow("orp without standard") << QStringList{"calibrate", "orp", "--port", "sim", "--address", "1"};
        QTest::newRow("criterion") << QStringList{"calibrate", "ph", "--port", "sim", "--address", "1", "--stable",
                                                  "0.5"};
    }
    void calibrateRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        bus({1});
        int opened = 0;
        setCliLineFactory([this, &opened] {
            ++opened;
            return new SimSerialLine(m_probes.front().get());
        });
        QTemporaryDir data;
        args << "--data-dir" << data.path();
        QCOMPARE(cli(args).code, 1);
        QCOMPARE(opened, 0);
    }
};

QTEST_MAIN(TestCliInProcess)
#include "tst_cli_inprocess.moc"
