#pragma once
// A port for tests: records every write, and lets the test feed bytes, whole
// or in pieces. Opening can be made to fail.
#include "clock.h"
#include "serialline.h"

#include <QList>

class FakeSerialLine : public SerialLine
{
    Q_OBJECT
public:
    bool failOpen = false;
    bool failPermission = false; // the open fails for lack of permission
    bool opened = false;
    QString openedName;
    LineSettings settings;
    QList<QByteArray> writes;
    QList<qint64> writeTimes; // clock time of each write
    QByteArray input;
    int discards = 0;

    bool connectLater = false; // like a gateway: open() starts connecting
    bool connecting = false;

    bool open(const QString &name) override
    {
        openedName = name;
        if (connectLater && !failOpen) {
            connecting = true;
            return true;
        }
        opened = !failOpen && !failPermission;
        return opened;
    }
    void close() override
    {
        opened = false;
        connecting = false;
    }
    bool isConnecting() const override { return connecting; }
    // The gateway answers the connection, or refuses it.
    void finishConnecting(bool ok)
    {
        connecting = false;
        opened = ok;
        if (ok)
            emit connected();
        else
            emit connectFailed(QStringLiteral("127.0.0.1:5020 refused the connection"));
    }
    bool isOpen() const override { return opened; }
    void applySettings(const LineSettings &s) override { settings = s; }
    qint64 write(const QByteArray &bytes) override
    {
        if (!bytes.isEmpty()) {
            writes.append(bytes);
            writeTimes.append(Clock::instance()->nowMs());
        }
        return bytes.size();
    }
    qint64 bytesAvailable() override { return input.size(); }
    QByteArray readAll() override
    {
        const QByteArray out = input;
        input.clear();
        return out;
    }
    void discardInput() override
    {
        ++discards;
        input.clear();
    }
    QString errorString() const override
    {
        return failPermission ? QStringLiteral("Permission denied")
                              : failOpen ? QStringLiteral("No such file or directory") : QString();
    }
    bool openErrorIsPermission() const override { return failPermission; }

    // The adapter is pulled out: the port reports it.
    void loseDevice() { emit lost(QStringLiteral("Input/output error")); }

    // Bytes arrive from the probe and the port says so.
    void feed(const QByteArray &bytes)
    {
        input += bytes;
        emit readyRead();
    }
    // Bytes arrive but the notification is not handled before the next poll tick.
    void feedQuietly(const QByteArray &bytes) { input += bytes; }
};
