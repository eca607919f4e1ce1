// multiprobe-sim: a virtual probe on a pseudo terminal, for trying the
// program (or any Modbus master) without hardware. Prints the port to open
// and serves until interrupted.
#include "ptyprobe.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char *argv[])
{
    // Taken by sigwait below; blocked before the serving thread starts so
    // that it never receives them itself.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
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
        QStringLiteral("Slave address, 1 to 247 (default 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption baudOption(QStringLiteral("baud"),
        QStringLiteral("Baud rate: 1200, 2400, 4800 or 9600 (default 9600)."), QStringLiteral("B"),
        QStringLiteral("9600"));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
        QStringLiteral("Misbehave on purpose: %1 (default none). wiper-fault: the wiper "
                       "state reads 0xFE; not-held: writes are acknowledged but not kept.")
            .arg(VirtualProbe::faultNames().join(QStringLiteral(", "))),
        QStringLiteral("MODE"), QStringLiteral("none"));
    const QCommandLineOption delayOption(QStringLiteral("task-delay"),
        QStringLiteral("Time a calibration task or wiper run takes, in ms (default 4000)."),
        QStringLiteral("MS"), QStringLiteral("4000"));
    parser.addOptions({addressOption, baudOption, faultOption, delayOption});
    parser.process(app);

    auto die = [](const QString &text) {
        std::fprintf(stderr, "multiprobe-sim: %s\n", qPrintable(text));
        return 2;
    };

    bool ok = false;
    const int address = parser.value(addressOption).toInt(&ok);
    if (!ok || address < 1 || address > 247)
        return die(QStringLiteral("the address must be 1 to 247"));
    const int baud = parser.value(baudOption).toInt(&ok);
    PtyProbe probe;
    if (!ok || !probe.setBaudRate(baud))
        return die(QStringLiteral("the baud rate must be 1200, 2400, 4800 or 9600"));
    VirtualProbe::Fault fault = VirtualProbe::Fault::None;
    if (!VirtualProbe::faultFromName(parser.value(faultOption), &fault))
        return die(QStringLiteral("unknown fault \"%1\"").arg(parser.value(faultOption)));
    const qint64 delay = parser.value(delayOption).toLongLong(&ok);
    if (!ok || delay < 0)
        return die(QStringLiteral("the task delay must be a number of milliseconds"));

    probe.setAddress(address);
    probe.setFault(fault);
    probe.setTaskDelayMs(delay);

    QString error;
    if (!probe.start(&error))
        return die(QStringLiteral("cannot open a pseudo terminal (%1)").arg(error));

    std::printf("multiprobe-sim: virtual probe at %s (address %d, %d baud)\n",
                qPrintable(probe.portPath()), probe.address(), probe.baudRate());
    std::fflush(stdout);

    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    probe.stop();
    return 0;
}
