// multiprobe-cli: the program's link code from a terminal.
#include "chuankou.h"
#include "clicommon.h"
#include "codec.h"
#include "globals.h"
#include "messages.h"

#include <QApplication>
#include <cstdio>

namespace {

const char *kUsage =
    "usage: multiprobe-cli COMMAND ...\n"
    "  frame \"01 03 00 48 00 01\"               print the frame text with its CRC items\n"
    "  exchange --port P [--baud B] \"FRAME\"    send a frame text, print the answer\n"
    "options: --baud 1200|2400|4800|9600 (default 9600), --address 1..247 (default 1)\n"
    "exit codes: 0 answer, 1 usage, 2 error, 3 the probe refused (exception reply), 4 no answer\n";

int usage()
{
    std::fputs(kUsage, stderr);
    return 1;
}

int runFrame(const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    bool ok = false;
    HexTextToByteArray(args.first(), &ok);
    if (!ok)
        return printError(QStringLiteral("not a frame text: %1").arg(args.first()));
    std::printf("%s\n", qPrintable(BuildFrame(args.first())));
    return 0;
}

int runExchange(QStringList args)
{
    LinkOptions o;
    const QString bad = takeLinkOptions(args, o);
    if (!bad.isEmpty())
        return printError(bad);
    if (args.size() != 1)
        return usage();
    bool ok = false;
    HexTextToByteArray(args.first(), &ok);
    if (!ok)
        return printError(QStringLiteral("not a frame text: %1").arg(args.first()));

    chuankou hub;
    const QString err = openLink(hub, o);
    if (!err.isEmpty())
        return printError(err);
    g_response.clear();
    hub.sendFrame(args.first());
    switch (waitForAnswer(hub)) {
    case Outcome::Answer:
        std::printf("%s\n", qPrintable(g_response));
        return 0;
    case Outcome::Exception:
        std::printf("%s\n", qPrintable(g_response));
        printError(QStringLiteral("the probe refused the request (exception reply)"));
        return 3;
    case Outcome::NoAnswer:
        break;
    }
    printError(QStringLiteral("no answer from %1 at %2 baud within 10 s").arg(o.port, o.baud));
    return 4;
}

} // namespace

int main(int argc, char *argv[])
{
    // The hub is a widget; a terminal needs no screen for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("multiprobe-cli"));
    Messages::setRecording(true); // errors go to the terminal, not to boxes
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return args.isEmpty() ? 1 : 0;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("frame"))
        return runFrame(args);
    if (command == QLatin1String("exchange"))
        return runExchange(args);
    return usage();
}
