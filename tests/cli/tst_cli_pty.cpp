// multiprobe-cli as a script runs it: the built tool in its own process,
// against virtual probes on pseudo terminals served by this test, in real
// time (a few short exchanges each).
#include "codec.h"
#include "ptyprobe.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// code stays -1 when the tool did not finish in time or did not exit normally; in the first case
// err says "did not finish".
struct Run {
    int code = -1;
    QString out, err;
};

// Every register a parameter command reads or writes.
const QList<quint16> kParameterRegisters{0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x0049, 0x004B, 0x004E,
                                         0x004F, 0x0057, 0x0058, 0x005E, 0x0060, 0x0061};

// Stops the port's output, as a flow-control stop does, and leaves it
// stopped: the tool still opens the port, but its first write fails at once
// and the hub closes the port inside the send.
bool stopOutput(const QString &port)
{
    // O_NONBLOCK keeps the open from waiting on the line; O_NOCTTY keeps the terminal from
    // becoming this process's controlling terminal.
    const int fd = ::open(QFile::encodeName(port).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    // TCOOFF suspends output on the terminal itself, not on this descriptor, so the stop outlasts
    // the close below.
    const bool stopped = ::tcflow(fd, TCOOFF) == 0;
    ::close(fd);
    return stopped;
}

} // namespace

// Lets the fault enum be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(VirtualProbe::Fault)

class TestCliPty : public QObject
{
    Q_OBJECT
private:
    // One probe per test: init starts it at address 1 and 9600 baud, and cleanup destroys it.
    std::unique_ptr<PtyProbe> m_probe;
    // Counts the write requests the probe hears. It is atomic because the direct connection runs
    // the counting slot in whichever thread PtyProbe emits exchanged from.
    std::atomic<int> m_writesHeard{0};

    // qFatal ends the whole run, since without a pseudo terminal no test here can reach a probe.
    std::unique_ptr<PtyProbe> startProbe(int address, int baud)
    {
        std::unique_ptr<PtyProbe> probe(new PtyProbe);
        probe->setAddress(address);
        probe->setBaudRate(baud);
        QString why;
        if (!probe->start(&why))
            qFatal("no pseudo terminal: %s", qPrintable(why));
        return probe;
    }

    static Run cli(const QStringList &args, const QByteArray &input = QByteArray(), int waitMs = 30000)
    {
        QProcess p;
        // MULTIPROBE_CLI is a compile-time definition holding the path of the built tool.
        p.start(QStringLiteral(MULTIPROBE_CLI), args);
        if (!input.isEmpty())
            p.write(input);
        // Closing the write channel gives the tool end of file on standard input, so "-" reads
        // only the bytes written here.
        p.closeWriteChannel();
        Run r;
        // On a time-out the tool is killed and reaped, so no process outlives the test, and the
        // Run keeps code -1.
        if (!p.waitForFinished(waitMs)) {
            p.kill();
            p.waitForFinished();
            r.err = QStringLiteral("did not finish");
            return r;
        }
        // A crash counts as -1, so it never equals an expected exit code.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The link options of a probe.
    static QStringList at(const PtyProbe &probe)
    {
        // For the default probe this gives --port with the terminal's path, --baud 9600 and
        // --address 1.
        return {"--port", probe.portPath(), "--baud", QString::number(probe.baudRate()), "--address",
                QString::number(probe.address())};
    }

    static quint16 reg(PtyProbe &probe, quint16 r)
    {
        quint16 v = 0;
        // The register is read through withProbe, which hands the callback the virtual probe
        // behind the terminal.
        probe.withProbe([&](VirtualProbe &p) { v = p.registerValue(r); });
        return v;
    }

private slots:
    void init()
    {
        m_probe = startProbe(1, 9600);
        m_writesHeard = 0;
        connect(m_probe.get(), &PtyProbe::exchanged, this,
                [this](const QByteArray &request, const QByteArray &) {
                    // The second byte of a request is the Modbus function code. 0x06 writes one
                    // register and 0x10 several, so the counter shows whether a command wrote
                    // anything.
                    if (request.size() > 1 && (request.at(1) == 0x10 || request.at(1) == 0x06))
                        ++m_writesHeard;
                },
                Qt::DirectConnection);
    }
    void cleanup() { m_probe.reset(); }

    void paramsShowsEveryGroup()
    {
        // The wiper fault should surface as wiper_status "Wiper trouble".
        m_probe->setFault(VirtualProbe::Fault::WiperFault);
        m_probe->withProbe([](VirtualProbe &p) {
            p.setRegister(0x0048, 2); // suspended solids: the units are mg/L and g/L
            p.setRegister(0x0049, 2);
            p.setRegister(0x0057, 1235);
        });
        const Run json = cli(QStringList{"params", "--json"} + at(*m_probe));
        QCOMPARE(json.code, 0);
        QVERIFY2(json.err.isEmpty(), qPrintable(json.err));
        const QJsonObject all = QJsonDocument::fromJson(json.out.toUtf8()).object();
        // QJsonObject::keys() is sorted, so this checks that exactly the four groups are present.
        QCOMPARE(all.keys(), QStringList({"conductivity", "dissolved_oxygen", "electrode", "turbidity"}));
        // The raw text is checked too, since parsing would lose how many decimals each value is
        // printed with.
        QVERIFY(json.out.contains("\"compensation_coefficient\": 0.020,"));
        QVERIFY(json.out.contains("\"tds_factor\": 2.00\n"));
        // 0x0057 holds 1235 and is printed as 1.24, rounded to two decimals.
        QVERIFY(json.out.contains("\"l\": 1.24,")); // the page's two decimals
        QCOMPARE(all["conductivity"].toObject()["temperature_compensation"].toString(), QString("enable"));
        QCOMPARE(all["dissolved_oxygen"].toObject()["air_pressure"].toDouble(), 101.3);
        QCOMPARE(all["turbidity"].toObject()["main_unit"].toString(), QString("g/L"));
        QCOMPARE(all["turbidity"].toObject()["wiper_status"].toString(), QString("Wiper trouble"));

        const Run table = cli(QStringList{"params"} + at(*m_probe));
        QCOMPARE(table.code, 0);
        // In the table form each group's name stands on its own line, and each parameter is
        // indented with its value and unit in one padded column.
        QVERIFY2(table.out.startsWith("conductivity\n  temperature_compensation  enable\n"), qPrintable(table.out));
        QVERIFY(table.out.contains("\ndissolved_oxygen\n"));
        QVERIFY(table.out.contains(QString::fromUtf8("  salinity                  0.0 \u2030\n")));
        QVERIFY(table.out.contains("  offset                    0.000 g/L\n"));
        // Showing the parameters sends no write.
        QCOMPARE(m_writesHeard.load(), 0);
    }

    // A measuring mode that is neither turbidity nor suspended solids is said,
    // with its value, and its unit is named neither way.
    void unknownModeIsSaid()
    {
        // The mode register gets a value that names neither mode.
        m_probe->withProbe([](VirtualProbe &p) { p.setRegister(0x0048, 0x0101); });
        const QString notice = "multiprobe-cli: the probe reports an unknown measuring mode (0x0101), neither "
                               "turbidity nor suspended solids: its turbidity unit has no name\n";
        const Run table = cli(QStringList{"params"} + at(*m_probe));
        QCOMPARE(table.code, 0);
        // The notice is the whole of standard error, so it is told once per run.
        QCOMPARE(table.err, notice);
        // The unit is shown as "-", and the offset is printed without a unit.
        QVERIFY2(table.out.contains("\nturbidity\n  main_unit                 -\n"), qPrintable(table.out));
        QVERIFY(table.out.contains("  offset                    0.000\n"));

        const Run json = cli(QStringList{"params", "--json"} + at(*m_probe));
        QCOMPARE(json.code, 0);
        const QJsonObject turbidity = QJsonDocument::fromJson(json.out.toUtf8()).object()["turbidity"].toObject();
        // JSON gives null for the unit, while the group's other values, such as the cleaning
        // interval of 30, still read.
        QVERIFY(turbidity["main_unit"].isNull());
        QCOMPARE(turbidity["cleaning_interval"].toInt(), 30);

        // A turbidity value cannot be set while its unit has no name: exit 1 and no write request.
        const Run set = cli(QStringList{"params", "--set", "turbidity.offset=1"} + at(*m_probe));
        QCOMPARE(set.code, 1);
        QVERIFY2(set.err.contains("unknown measuring mode, so no unit has a name"), qPrintable(set.err));
        QCOMPARE(m_writesHeard.load(), 0);

        const Run live = cli(QStringList{"live"} + at(*m_probe));
        QCOMPARE(live.code, 0);
        // Named by its value; the reading and its unit as the probe sends them.
        QVERIFY2(live.out.contains(QRegularExpression("\nunknown mode 0x0101 +[0-9.]+ NTU\n")), qPrintable(live.out));
    }

    void setWritesAndVerifies()
    {
        // Three groups are set in one command; each is written, read back and reported as "written
        // and held".
        const Run r = cli(QStringList{"params", "--set", "conductivity.tds_factor=3.5", "--set", "electrode.h=1.235",
                                      "--set", "turbidity.offset=-2.5"}
                          + at(*m_probe));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QString("conductivity: written and held\nelectrode: written and held\n"
                                "turbidity: written and held\n"));
        // Values are stored scaled: tds_factor 3.5 becomes 350, h 1.235 becomes 1235, and offset
        // -2.5 becomes 2500 in 0x004E with 2 in 0x004F.
        QCOMPARE(reg(*m_probe, 0x002B), quint16(350));
        QCOMPARE(reg(*m_probe, 0x0058), quint16(1235));
        QCOMPARE(reg(*m_probe, 0x004E), quint16(2500));
        QCOMPARE(reg(*m_probe, 0x004F), quint16(2));
        // 1050 is the virtual probe's starting value in 0x0057; only the parameter named in the
        // electrode group changes.
        QCOMPARE(reg(*m_probe, 0x0057), quint16(1050)); // the rest of the group as it was
    }

    // Nothing goes out for a value a page would refuse, even when other
    // values of the same command are fine.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");

        // electrode.l=2 is fine on its own, but tds_factor 7.5 is outside 1-7, so the whole
        // command is refused.
        QTest::newRow("out of range") << QStringList{"--set", "electrode.l=2", "--set", "conductivity.tds_factor=7.5"}
                                      << "Please fill in the value from 1-7!";
        // 30.5 is refused as not a whole number, since the page would store it as 0.
        QTest::newRow("written as 0 by the page") << QStringList{"--set", "turbidity.cleaning_interval=30.5"}
                                                  << "Please fill in a whole number from 15 to 1440!";
        QTest::newRow("unknown name") << QStringList{"--set", "electrode.x=1"} << "unknown parameter";
        // wiper_status is only displayed, so naming it in --set is an error.
        QTest::newRow("shown, not set") << QStringList{"--set", "turbidity.wiper_status=Cleaning"}
                                        << "is shown, not set";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        const Run r = cli(QStringList{"params"} + args + at(*m_probe));
        // Each refusal exits 1 and writes nothing; 0x0057 still at 1050 shows that even the
        // acceptable electrode.l=2 was not written.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        QCOMPARE(m_writesHeard.load(), 0);
        QCOMPARE(reg(*m_probe, 0x0057), quint16(1050));
    }

    void probeFailures_data()
    {
        QTest::addColumn<VirtualProbe::Fault>("fault");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");

        // --settle 0: the virtual probe would not hold it later either.
        QTest::newRow("not held") << VirtualProbe::Fault::NotHeld
            << QStringList{"params", "--settle", "0", "--set", "dissolved_oxygen.filter_constant=7"} << 5
            << "dissolved_oxygen: written, but not held: filter_constant holds 5 (asked 7)";
        // A probe that always answers with an exception makes even a read-only backup fail, with
        // exit 3 and exception 04 named; a value not held exits 5.
        QTest::newRow("refused") << VirtualProbe::Fault::ExceptionAlways << QStringList{"backup"} << 3
            << "the probe refused the request (exception 04: slave device failure)";
    }
    void probeFailures()
    {
        QFETCH(VirtualProbe::Fault, fault);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, error);
        m_probe->setFault(fault);
        const Run r = cli(args + at(*m_probe));
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
    }

    // scan --all over a real pseudo terminal: every probe of the bus (all
    // 247 addresses asked, some 25 s).
    void scanAllListsTheBus()
    {
        // One PtyProbe answers for several addresses on one terminal: 2 through setAddress, plus 5
        // and 9.
        PtyProbe bus;
        bus.setAddress(2);
        bus.addProbe(5);
        bus.addProbe(9);
        QString why;
        QVERIFY2(bus.start(&why), qPrintable(why));

        // Allows 60 s, because asking all 247 addresses in real time takes about 25 s.
        const Run found = cli({"scan", "--all", "--json", "--port", bus.portPath()}, QByteArray(), 60000);
        QCOMPARE(found.code, 0);
        const QJsonObject o = QJsonDocument::fromJson(found.out.toUtf8()).object();
        QList<int> addresses;
        for (const QJsonValue &p : o.value("probes").toArray()) {
            addresses << p.toObject().value("address").toInt();
            QCOMPARE(p.toObject().value("baud").toInt(), 9600);
            // Each probe found also reports a temperature.
            QVERIFY(!p.toObject().value("temperature").toString().isEmpty());
        }
        QCOMPARE(addresses, (QList<int>{2, 5, 9}));
        QVERIFY(o.value("problems").toArray().isEmpty());
        // A scan that finds none runs in process, in virtual time (tst_cli_inprocess).
    }

    // The built tool paints the batch's PDF without a screen: calibrate
    // --report makes its own application for it.
    void calibrateWritesTheBatchReport()
    {
        // The probe stands in the 256 mV ORP standard for the whole calibration.
        m_probe->setSolution(VirtualProbe::Solution{VirtualProbe::Solution::OrpStandard, 256}, true);
        QTemporaryDir data;
        const QString pdf = data.filePath("orp.pdf");
        const Run r = cli({"calibrate", "orp", "--port", m_probe->portPath(), "--address", "1", "--standard", "256",
                           "--stable", "1/1", "--yes", "--data-dir", data.path(), "--report", pdf},
                          QByteArray(), 60000);
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains("1 standard 256 mV"), qPrintable(r.out));
        QVERIFY2(r.out.contains("written held"), qPrintable(r.out));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        // Exactly one write request is heard: the single ORP point.
        QCOMPARE(m_writesHeard.load(), 1);
    }

    // A failure the hub reports inside the send ends every command at once
    // with the port named, instead of leaving it waiting for an answer.
    void failedWriteEndsTheCommand_data()
    {
        QTest::addColumn<QStringList>("command");

        QTest::newRow("live") << QStringList{"live"};
        QTest::newRow("scan") << QStringList{"scan"};
        QTest::newRow("scan --all") << QStringList{"scan", "--all"};
        QTest::newRow("exchange") << QStringList{"exchange", "01 03 00 48 00 01 04 1c"};
        QTest::newRow("params") << QStringList{"params"};
    }
    void failedWriteEndsTheCommand()
    {
        QFETCH(QStringList, command);
        // Output on the port is stopped before the tool starts, so its first send fails.
        QVERIFY(stopOutput(m_probe->portPath()));
        const Run r = cli(command + QStringList{"--port", m_probe->portPath()});
        // For every command the result is exit 2, with the port named.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(m_probe->portPath() + " is no longer open"), qPrintable(r.err));
    }

    // "COMMAND --help" answers for that command on standard output, before
    // anything takes it for a frame, a file or a port.
    void helpOfEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("line");
        // Each row expects the usage text to begin with the command's own line, indented two
        // spaces, such as "  scan ".
        for (const char *c : {"frame", "exchange", "scan", "live", "params", "backup", "restore", "history", "report"})
            QTest::newRow(c) << QString(c) << QStringLiteral("  %1 ").arg(c);
    }
    void helpOfEveryCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, line);
        // Both spellings of the help option must give the same answer.
        for (const char *help : {"--help", "-h"}) {
            const Run r = cli({command, help});
            QCOMPARE(r.code, 0);
            QVERIFY2(r.out.startsWith("usage:\n" + line), qPrintable(r.out));
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
            // Only this command's lines.
            if (command != "frame")
                QVERIFY(!r.out.contains("\n  frame "));
        }
        // Even among the command's other arguments.
        const Run r = cli(QStringList{command} + at(*m_probe) + QStringList{"--help"});
        // Help placed after the link options still answers with exit 0.
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(line));
    }

    void unknownOptionIsNamed_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        QTest::newRow("live") << QStringList{"live", "--bogus"} << "unknown option --bogus for live";
        QTest::newRow("params") << QStringList{"params", "--jsn"} << "unknown option --jsn for params";
        QTest::newRow("history") << QStringList{"history", "--data-dir", "/tmp", "--cvs"}
                                 << "unknown option --cvs for history";
        QTest::newRow("report") << QStringList{"report", "--out", "x.pdf"} << "unknown option --out for report";
        QTest::newRow("scan without --all's options")
            << QStringList{"scan", "--all", "--waits", "5"} << "unknown option --waits for scan";
    }
    void unknownOptionIsNamed()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        // A local counter: exchanged must never fire, which shows the option was rejected before
        // the port was used.
        int heard = 0;
        connect(m_probe.get(), &PtyProbe::exchanged, this, [&](const QByteArray &, const QByteArray &) { ++heard; },
                Qt::DirectConnection);
        const Run r = cli(args + at(*m_probe));
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        QCOMPARE(heard, 0);
    }

    // live --log: N rows a script can read, the same on standard output; a
    // second run appends under the same header.
    void liveLogRecordsRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("live.csv");
        // A short interval keeps the real-time run brief.
        const QStringList args = QStringList{"live", "--log", path, "--interval", "0.2"} + at(*m_probe);
        const Run first = cli(args + QStringList{"--count", "3"});
        QCOMPARE(first.code, 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Rows in the file end in CR LF; the header plus three rows gives 4 lines.
        const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("time_utc,probe_address,conductivity_"));
        for (const QString &row : lines.mid(1)) {
            // 14 commas make 15 fields: field 1 is the probe's address and field 12 is "ok".
            QCOMPARE(row.count(','), 14);
            QCOMPARE(row.section(',', 12, 12), QString("ok"));
            QCOMPARE(row.section(',', 1, 1), QString::number(m_probe->address()));
        }
        // Standard output carries the same lines ended by LF alone, since it is split on '\n' and
        // still matches.
        QCOMPARE(first.out.split('\n', Qt::SkipEmptyParts), lines);

        const Run second = cli(args + QStringList{"--count", "1"});
        QCOMPARE(second.code, 0);
        f.seek(0);
        const QStringList after = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        // 5 lines and one header: the second run appended its row without writing the header
        // again.
        QCOMPARE(after.size(), 5);
        QCOMPARE(after.filter("time_utc,").size(), 1);
    }

    void liveLogRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");

        // Bad arguments exit 1, and a log file that cannot be created exits 2 with its path named;
        // in neither case is the probe asked.
        QTest::newRow("interval 0") << QStringList{"--log", "x.csv", "--interval", "0"} << 1 << "--interval takes seconds";
        QTest::newRow("count not a number") << QStringList{"--log", "x.csv", "--count", "many"} << 1 << "--count takes";
        QTest::newRow("folder missing") << QStringList{"--log", "/nonexistent-folder/x.csv"} << 2
            << "cannot record to /nonexistent-folder/x.csv: ";
    }
    void liveLogRefusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, error);
        int heard = 0;
        connect(m_probe.get(), &PtyProbe::exchanged, this, [&](const QByteArray &, const QByteArray &) { ++heard; },
                Qt::DirectConnection);
        const Run r = cli(QStringList{"live"} + options + at(*m_probe));
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        QCOMPARE(heard, 0);
    }

    // A refusal is told by its function code with the high bit set, whatever
    // the function: the hub checks only the answers of the functions the
    // program sends, a frame typed by hand may carry any.
    void exchangeTellsRefusals_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reply"); // the start of the frame printed
        QTest::addColumn<QString>("error");

        // An answered read prints its reply and exits 0, with nothing on standard error.
        QTest::newRow("03 answered") << "01 03 00 48 00 01" << 0 << "01 03 02 " << "";
        // An exception reply carries the function code plus 0x80 (0x03 gives 0x83, 0x10 gives
        // 0x90, 0x2B gives 0xAB), then the exception code; the exit is 3.
        QTest::newRow("03 refused") << "01 03 01 00 00 01" << 3 << "01 83 02 " << "exception 02: illegal data address";
        QTest::newRow("06 refused") << "01 06 00 63 00 09" << 3 << "01 86 03 " << "exception 03: illegal data value";
        QTest::newRow("10 refused") << "01 10 00 63 00 01 02 00 09" << 3 << "01 90 03 "
                                    << "exception 03: illegal data value";
        QTest::newRow("04 refused") << "01 04 00 00 00 01" << 3 << "01 84 01 " << "exception 01: illegal function";
        QTest::newRow("2B refused") << "01 2B 0E 01 00" << 3 << "01 AB 01 " << "exception 01: illegal function";
    }
    void exchangeTellsRefusals()
    {
        QFETCH(QString, body);
        QFETCH(int, code);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        // Only the body is written out here; BuildFrame turns it into the frame the tool is given.
        const Run r = cli({"exchange", "--port", m_probe->portPath(), BuildFrame(body)});
        QCOMPARE(r.code, code);
        // Case-insensitive, so the reply's hex may be printed in either case.
        QVERIFY2(r.out.startsWith(reply, Qt::CaseInsensitive), qPrintable(r.out));
        if (error.isEmpty())
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains("the probe refused the request (" + error + ")"), qPrintable(r.err));
    }

    // A backup is read up to 1 MiB; anything longer is refused before a
    // byte goes out, from a file or from standard input.
    void restoreRefusesOversizedInput_data()
    {
        QTest::addColumn<bool>("fromStdin");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("code");

        // The limit is exactly 1 MiB = 1048576 bytes: that size is accepted, and one byte more is
        // refused.
        QTest::newRow("file at the limit") << false << 1024 * 1024 << 0;
        QTest::newRow("file one byte over") << false << 1024 * 1024 + 1 << 1;
        QTest::newRow("standard input one byte over") << true << 1024 * 1024 + 1 << 1;
        QTest::newRow("standard input far over") << true << 8 * 1024 * 1024 << 1;
    }
    void restoreRefusesOversizedInput()
    {
        QFETCH(bool, fromStdin);
        QFETCH(int, size);
        QFETCH(int, code);
        // A valid backup, padded with JSON whitespace to the size.
        QByteArray backup("{\"electrode\": {\"h\": 1.235}}");
        // Spaces pad the backup to the row's size while it stays valid JSON.
        backup += QByteArray(size - backup.size(), ' ');
        QTemporaryDir dir;
        const QString path = dir.filePath("big.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(backup);
        file.close();

        // "-" makes restore read standard input; the file is written for every row but used only
        // by the file rows.
        const Run r = fromStdin ? cli(QStringList{"restore"} + at(*m_probe) + QStringList{"-"}, backup)
                                : cli(QStringList{"restore"} + at(*m_probe) + QStringList{path});
        QCOMPARE(r.code, code);
        if (code == 0) {
            // A backup within the limit is applied: h 1.235 reaches 0x0058 as 1235.
            QCOMPARE(reg(*m_probe, 0x0058), quint16(1235));
            return;
        }
        QVERIFY2(r.err.contains("is larger than 1 MiB"), qPrintable(r.err));
        // An oversized backup is refused before any write request.
        QCOMPARE(m_writesHeard.load(), 0);
    }

    // A name read from a backup is quoted in the error as it is, control
    // characters escaped, never cut short.
    void restoreErrorsShowControlCharacters_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("NUL in a group") << QByteArray(R"({"ph\u0000x": {}})") << R"(unknown group "ph\u0000x")";
        QTest::newRow("line break in a name") << QByteArray(R"({"electrode": {"l\nh": 1}})")
                                              << R"(unknown parameter "electrode.l\nh")";
    }
    void restoreErrorsShowControlCharacters()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        const Run r = cli(QStringList{"restore"} + at(*m_probe) + QStringList{"-"}, json);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(error), qPrintable(r.err));
        // One newline in all of standard error shows that the line break inside the name was
        // escaped and the message stayed on one line.
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(m_writesHeard.load(), 0);
    }

    // A technician copies one probe's set-up to another at another address
    // and rate: afterwards both show the same and hold the same registers.
    void restoreCopiesOneProbeOntoAnother()
    {
        m_probe->withProbe([](VirtualProbe &p) {
            // One value for each register in kParameterRegisters, the same fourteen registers.
            const QList<QPair<quint16, quint16>> setUp{{0x0027, 1},    {0x0028, 39},  {0x0029, 3},  {0x002A, 1050},
                                                       {0x002B, 700},  {0x0049, 2},   {0x004B, 1440}, {0x004E, 2501},
                                                       {0x004F, 2},    {0x0057, 1235}, {0x0058, 1},  {0x005E, 10},
                                                       {0x0060, 9999}, {0x0061, 400}};
            for (const auto &r : setUp)
                p.setRegister(r.first, r.second);
        });
        // The copy target is at address 7 and 4800 baud, so nothing in the backup can depend on
        // the address or rate.
        std::unique_ptr<PtyProbe> second = startProbe(7, 4800);

        const Run backup = cli(QStringList{"backup"} + at(*m_probe));
        QCOMPARE(backup.code, 0);
        // wiper_status is displayed but not set, so the backup leaves it out.
        QVERIFY(!backup.out.contains("wiper_status"));
        QTemporaryDir dir;
        const QString path = dir.filePath("probe.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(backup.out.toUtf8());
        file.close();

        const Run restore = cli(QStringList{"restore"} + at(*second) + QStringList{path});
        QCOMPARE(restore.code, 0);
        // Restore writes each of the four groups and reads it back.
        QCOMPARE(restore.out, QString("conductivity: written and held\ndissolved_oxygen: written and held\n"
                                      "electrode: written and held\nturbidity: written and held\n"));

        for (const QStringList &form : {QStringList{"params"}, QStringList{"params", "--json"}}) {
            const Run first = cli(form + at(*m_probe));
            const Run copy = cli(form + at(*second));
            QCOMPARE(first.code, 0);
            // Both forms of output must match exactly, which also shows that they hold nothing
            // tied to the address or rate.
            QCOMPARE(copy.out, first.out);
        }
        // Then each parameter register is compared directly.
        for (quint16 r : kParameterRegisters)
            QCOMPARE(reg(*second, r), reg(*m_probe, r));
    }
};

// The tool runs as a process of its own and makes its own application for the PDF, so this test
// needs no GUI application.
QTEST_GUILESS_MAIN(TestCliPty)
#include "tst_cli_pty.moc"
