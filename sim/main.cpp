// multiprobe-sim: a virtual probe on a pseudo terminal, for trying the
// program (or any Modbus master) without hardware. Prints the port to open
// and serves until interrupted.
#include "ptyprobe.h"
#include "tcpgateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

// Checks every option, sets up the probe or rack on a pseudo terminal, starts its serving thread
// and, with --tcp, a network gateway, then sleeps in sigwait until SIGINT or SIGTERM and shuts
// both down. Any bad option prints one line to stderr and ends with status 2 before anything is
// served.
int main(int argc, char *argv[])
{
    // Taken by sigwait below; blocked before the serving thread starts so
    // that it never receives them itself.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Without this block the default action of SIGINT would end the process at once, and
    // probe.stop() would never join the serving thread or close the master.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MULTIPROBE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A virtual water-quality probe (Modbus RTU slave) on a pseudo terminal.\n"
        "Open the printed port with the program, e.g. multiprobe --port PATH."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption addressOption(QStringLiteral("address"),
        QStringLiteral("Slave address, 1 to 247 (default 1). Several, separated by commas (1,5,9), put "
                       "that many probes on the one line, as on an RS-485 bus, all in the one solution: "
                       "each with electrodes of its own (slope and zero point a few percent and "
                       "millivolts apart, by its address), the third settling three times more slowly."),
        QStringLiteral("N[,N...]"), QStringLiteral("1"));
    const QCommandLineOption baudOption(QStringLiteral("baud"),
        QStringLiteral("Baud rate: 1200, 2400, 4800 or 9600 (default 9600)."), QStringLiteral("B"),
        QStringLiteral("9600"));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("Misbehave on purpose: %1 (default none). wiper-fault: the wiper "
                       "state reads 0xFE; not-held: writes are acknowledged but not kept; "
                       "task-fails: turbidity calibration tasks end with code 2; task-hangs: "
                       "they never end.")
            .arg(VirtualProbe::faultNames().join(QStringLiteral(", "))),
        QStringLiteral("MODE"), QStringLiteral("none"));
    const QCommandLineOption delayOption(QStringLiteral("task-delay"),
        QStringLiteral("Time a calibration task or wiper run takes, in ms (default 4000)."),
        QStringLiteral("MS"), QStringLiteral("4000"));
    const QCommandLineOption phOption(QStringLiteral("ph-buffer"),
        QStringLiteral("The electrodes stand in a pH buffer of this pH, 0 to 14 (e.g. 7.00)."),
        QStringLiteral("PH"));
    const QCommandLineOption orpOption(QStringLiteral("orp-standard"),
        QStringLiteral("The electrodes stand in an ORP standard of this many mV (e.g. 256)."),
        QStringLiteral("MV"));
    const QCommandLineOption solutionFileOption(QStringLiteral("solution-file"),
        QStringLiteral("Take the solution from FILE (\"ph 4.01\", \"orp 256\" or \"sample\"), "
                       "re-read before each request, so that editing it moves the electrodes. "
                       "A missing FILE is written with the starting solution; an existing one names it."),
        QStringLiteral("FILE"));
    const QCommandLineOption modeOption(QStringLiteral("measuring-mode"),
        QStringLiteral("What register 0x0048 holds at start: 1 turbidity (default), 2 suspended solids, or "
                       "any other value 0 to 65535 (0x prefix for hex) for a mode the program does not know."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption tcpOption(QStringLiteral("tcp"),
        QStringLiteral("Also serve the probe on 127.0.0.1:PORT through a transparent network gateway "
                       "(RTU frames over TCP) set to the probe's baud rate; open tcp://127.0.0.1:PORT. "
                       "0 takes any free port."),
        QStringLiteral("PORT"));
    parser.addOptions({addressOption, baudOption, faultOption, delayOption, phOption, orpOption,
                       solutionFileOption, modeOption});
    parser.addOption(tcpOption);
    parser.process(app);

    // Each check below ends main with "return die(...)", so every refusal exits with status 2.
    auto die = [](const QString &text) {
        std::fprintf(stderr, "multiprobe-sim: %s\n", qPrintable(text));
        return 2;
    };

    bool ok = false;
    QList<int> addresses;
    // An empty item, as in "1,,5", fails toInt and is refused like an out-of-range one. A repeated
    // address is refused because two probes at one address would both answer and their replies
    // would collide.
    for (const QString &item : parser.value(addressOption).split(QLatin1Char(','))) {
        const int a = item.trimmed().toInt(&ok);
        if (!ok || a < 1 || a > 247)
            return die(QStringLiteral("the address must be 1 to 247"));
        if (addresses.contains(a))
            return die(QStringLiteral("address %1 is given twice").arg(a));
        addresses.append(a);
    }
    // The first address goes to the probe PtyProbe holds itself; the rest are added by addProbe
    // further down.
    const int address = addresses.first();
    const int baud = parser.value(baudOption).toInt(&ok);
    PtyProbe probe;
    // ok is false for text that is not a number; setBaudRate refuses any rate other than the four
    // listed.
    if (!ok || !probe.setBaudRate(baud))
        return die(QStringLiteral("the baud rate must be 1200, 2400, 4800 or 9600"));
    VirtualProbe::Fault fault = VirtualProbe::Fault::None;
    if (!VirtualProbe::faultFromName(parser.value(faultOption), &fault))
        return die(QStringLiteral("unknown fault \"%1\"").arg(parser.value(faultOption)));
    const qint64 delay = parser.value(delayOption).toLongLong(&ok);
    if (!ok || delay < 0)
        return die(QStringLiteral("the task delay must be a number of milliseconds"));
    const QString modeText = parser.value(modeOption).trimmed().toLower();
    // "0x48" is read as hex 48, which is 72; "2" is read as decimal 2. A bare "0x" leaves nothing
    // to parse and is refused.
    const uint mode = modeText.startsWith(QLatin1String("0x")) ? modeText.mid(2).toUInt(&ok, 16) : modeText.toUInt(&ok);
    if (!ok || mode > 0xFFFF)
        return die(QStringLiteral("the measuring mode must be a register value, 0 to 65535"));

    // Without a choice the electrodes stand in the water being measured.
    VirtualProbe::Solution solution;
    if (parser.isSet(phOption) && parser.isSet(orpOption))
        return die(QStringLiteral("the electrodes stand in one solution: --ph-buffer or --orp-standard"));
    // The prefix lets solutionFromText apply its own rules: "--ph-buffer 4.01" becomes "ph 4.01",
    // a PhBuffer of 4.01, while "15", or a value with a space in it, is refused.
    if (parser.isSet(phOption)
        && !Electrodes::solutionFromText(QStringLiteral("ph ") + parser.value(phOption), &solution))
        return die(QStringLiteral("the pH buffer must be a pH from 0 to 14"));
    if (parser.isSet(orpOption)
        && !Electrodes::solutionFromText(QStringLiteral("orp ") + parser.value(orpOption), &solution))
        return die(QStringLiteral("the ORP standard must be -1999 to 1999 mV"));

    // This is set before the solution file is taken, so that a missing file is written with this
    // solution. An existing file then replaces it, also at once.
    probe.setSolution(solution, true); // standing in it long enough to show it
    if (parser.isSet(solutionFileOption)) {
        QString why;
        if (!probe.useSolutionFile(parser.value(solutionFileOption), &why))
            return die(QStringLiteral("cannot write the solution file (%1)").arg(why));
    }
    // Address, fault and task delay go to the first probe before any addProbe call, because
    // addProbe copies the first probe's baud rate, fault and task delay into each probe it adds.
    probe.setAddress(address);
    probe.setFault(fault);
    probe.setTaskDelayMs(delay);
    // A page can write only 1 or 2; any other value is the probe's own doing.
    probe.withProbe([mode](VirtualProbe &p) { p.setRegister(0x0048, quint16(mode)); });
    for (int i = 1; i < addresses.size(); ++i)
        probe.addProbe(addresses.at(i));

    QString error;
    // From here the serving thread shares the probes, so they are reached only through withProbe,
    // under the mutex.
    if (!probe.start(&error))
        return die(QStringLiteral("cannot open a pseudo terminal (%1)").arg(error));

    // The solution is read back from the probe, not taken from the options, because a solution
    // file may have replaced it.
    VirtualProbe::Solution current;
    probe.withProbe([&](VirtualProbe &p) { current = p.solution(); });
    QStringList addressTexts;
    for (int a : addresses)
        addressTexts << QString::number(a);
    std::printf("multiprobe-sim: virtual %s at %s (address %s, %d baud), electrodes in: %s\n",
                addresses.size() > 1 ? "probes" : "probe", qPrintable(probe.portPath()),
                qPrintable(addressTexts.join(QLatin1Char(','))), probe.baudRate(),
                qPrintable(Electrodes::solutionToText(current)));
    // When stdout is a pipe it is block-buffered, so the port line is flushed here; a script
    // waiting for the path gets it at once.
    std::fflush(stdout);

    // Declared outside the if, so that gateway.stop() below runs whether or not --tcp was given.
    TcpGateway gateway;
    if (parser.isSet(tcpOption)) {
        const uint tcpPort = parser.value(tcpOption).toUInt(&ok);
        if (!ok || tcpPort > 65535)
            return die(QStringLiteral("the TCP port must be 0 to 65535"));
        // The gateway opens the pseudo terminal's slave path like any other client, at the probe's
        // baud rate.
        if (!gateway.start(quint16(tcpPort), probe.portPath(), probe.baudRate(), &error))
            return die(QStringLiteral("cannot serve on 127.0.0.1:%1 (%2)").arg(tcpPort).arg(error));
        // With port 0 the chosen port is known only once the gateway has started, so its name is
        // printed rather than the option's value.
        std::printf("multiprobe-sim: network gateway at %s (%d baud)\n", qPrintable(gateway.portName()),
                    probe.baudRate());
        std::fflush(stdout);
    }

    int signalNumber = 0;
    // Returns once SIGINT or SIGTERM is pending. The gateway is stopped first, then the probe,
    // whose stop() joins the serving thread and closes the master, and main ends with status 0.
    sigwait(&stopSignals, &signalNumber);
    gateway.stop();
    probe.stop();
    return 0;
}
