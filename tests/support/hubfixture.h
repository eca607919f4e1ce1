#pragma once
// A hub on a fake port and a manual clock, with a signal recorder: the common
// ground of the hub's and the pages' tests.
#include "catalogue.h"
#include "chuankou.h"
#include "clock.h"
#include "codec.h"
#include "fakeserialline.h"
#include "globals.h"
#include "linetiming.h"
#include "linkfailure.h"
#include "messages.h"

#include <QMetaMethod>
#include <QStringList>
#include <memory>

// Records the names of the hub's argument-less signals in the order emitted.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    explicit SignalLog(QObject *source)
    {
        const QMetaObject *mo = source->metaObject();
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // The bus monitor's counters are bookkeeping, not part of any exchange.
            if (m.methodType() == QMetaMethod::Signal && m.parameterCount() == 0 && m.name() != "countersChanged")
                connect(source, m, this, record);
        }
    }
    QStringList names;
    int count(const QString &name) const { return names.count(name); }
    void clear() { names.clear(); }

public slots:
    void record()
    {
        const QMetaMethod m = sender()->metaObject()->method(senderSignalIndex());
        names.append(QString::fromLatin1(m.name()));
    }
};

struct HubFixture {
    ManualClock clock;
    std::unique_ptr<chuankou> hub;
    FakeSerialLine *line = nullptr; // owned by the hub
    std::unique_ptr<SignalLog> log;

    explicit HubFixture(bool open = true)
    {
        resetGlobals();
        Clock::setInstance(&clock);
        Messages::setRecording(true);
        Messages::clearRecorded();
        hub.reset(new chuankou);
        hub->setLineFactory([this] {
            line = new FakeSerialLine;
            return line;
        });
        log.reset(new SignalLog(hub.get()));
        g_slaveAddress = QStringLiteral("01");
        g_portName = QStringLiteral("COM1");
        g_baudRate = QStringLiteral("9600");
        if (open)
            hub->on_pushButton_clicked();
    }
    ~HubFixture()
    {
        log.reset();
        hub.reset();
        Clock::setInstance(nullptr);
    }

    // The probe answers, and the line then stays silent for the gap Modbus
    // asks before the next frame: a request that follows at once leaves now.
    void answer(const QByteArray &bytes)
    {
        answeredAt = clock.nowMs();
        line->feed(bytes);
        clock.advance(gapMs());
    }
    qint64 answeredAt = -1; // when answer() last fed the line
    int gapMs() const { return interFrameGapMs(hub->lineRate().toInt(), 10); }

    // The probe's answer to the last request, with its CRC.
    static QByteArray frame(const QString &hexBody)
    {
        bool ok = false;
        return HexTextToByteArray(BuildFrame(hexBody), &ok);
    }
    QByteArray lastWrite() const { return line && !line->writes.isEmpty() ? line->writes.last() : QByteArray(); }
};
