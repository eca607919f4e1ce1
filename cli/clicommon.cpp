#include "clicommon.h"

#include "chuankou.h"
#include "globals.h"
#include "messages.h"

#include <QEventLoop>
#include <cstdio>

QString takeLinkOptions(QStringList &args, LinkOptions &o)
{
    for (int i = 0; i < args.size();) {
        const QString a = args.at(i);
        if ((a == QLatin1String("--port") || a == QLatin1String("--baud") || a == QLatin1String("--address"))
            && i + 1 < args.size()) {
            const QString v = args.at(i + 1);
            if (a == QLatin1String("--port")) {
                o.port = v;
            } else if (a == QLatin1String("--baud")) {
                if (!QStringList({"1200", "2400", "4800", "9600"}).contains(v))
                    return QStringLiteral("--baud takes 1200, 2400, 4800 or 9600, not %1").arg(v);
                o.baud = v;
            } else {
                bool ok = false;
                o.address = v.toInt(&ok);
                if (!ok || o.address < 1 || o.address > 247)
                    return QStringLiteral("--address takes 1 to 247, not %1").arg(v);
            }
            args.removeAt(i);
            args.removeAt(i);
            continue;
        }
        ++i;
    }
    return QString();
}

QString openLink(chuankou &hub, const LinkOptions &o)
{
    if (o.port.isEmpty())
        return QStringLiteral("give the serial port with --port, for example --port /dev/ttyUSB0");
    g_portName = o.port;
    g_baudRate = o.baud;
    g_slaveAddress = QStringLiteral("%1").arg(o.address, 2, 16, QLatin1Char('0'));
    hub.on_pushButton_clicked();
    if (!g_portOpen)
        return QStringLiteral("cannot open %1: %2").arg(o.port, hub.trafficLog().value(hub.trafficLog().size() - 1));
    return QString();
}

Outcome waitForAnswer(chuankou &hub)
{
    QEventLoop loop;
    Outcome outcome = Outcome::NoAnswer;
    const auto c1 = QObject::connect(&hub, &chuankou::tozhuxianlvdeng_chuankou, &loop, [&] {
        outcome = Outcome::Answer;
        loop.quit();
    });
    // A refusal ends with the red lamp at once; silence ends with it after the time-out.
    const auto c2 = QObject::connect(&hub, &chuankou::tozhuxianhongdeng_chuankou, &loop, [&] {
        outcome = g_response.isEmpty() ? Outcome::NoAnswer : Outcome::Exception;
        loop.quit();
    });
    const auto c3 = QObject::connect(&hub, &chuankou::toxianshiduqushibai, &loop, [&] {
        outcome = g_response.isEmpty() ? Outcome::NoAnswer : Outcome::Exception;
        loop.quit();
    });
    // A read of the settings that times out at another rate asks for the next rate.
    const auto c4 = QObject::connect(&hub, &chuankou::totongxunshezhixinbotelv, &loop, [&] {
        outcome = Outcome::NoAnswer;
        loop.quit();
    });
    loop.exec();
    for (const auto &c : {c1, c2, c3, c4})
        QObject::disconnect(c);
    return outcome;
}

int printError(const QString &text)
{
    std::fprintf(stderr, "multiprobe-cli: %s\n", qPrintable(text));
    return 2;
}
