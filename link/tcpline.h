#pragma once
// A probe behind an RS-485-to-Ethernet gateway in transparent mode: the RTU
// frames, CRC included, travel unchanged over a TCP connection. The port box
// and --port name such a line "tcp://HOST:PORT".
#include "serialline.h"

#include <QTcpSocket>

class ClockTimer;

// What a port name says about a network gateway.
struct TcpPortName {
    bool isTcp = false;  // the name starts with "tcp://": it is meant for a gateway
    bool valid = false;  // ... and names a host and a port 1..65535
    QString host;        // without the brackets of an IPv6 address
    quint16 port = 0;
    QString error;       // why a tcp:// name is not valid ("" when it is)
};

// The one rule for "tcp://HOST:PORT" names: HOST is a name or an IPv4
// address, or an IPv6 address in brackets ("tcp://[::1]:502"); PORT is
// decimal. No spaces anywhere.
TcpPortName parseTcpPortName(const QString &name);
inline bool isTcpPortName(const QString &name) { return parseTcpPortName(name).isTcp; }
// "HOST:PORT" ("[::1]:502" for IPv6) of a valid name, as messages show it;
// the name itself otherwise.
QString tcpEndpointText(const QString &name);
// "The connection to HOST:PORT was lost", for the line's name.
QString tcpConnectionLostText(const QString &name);

class TcpLine : public SerialLine
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 3000;

    explicit TcpLine(QObject *parent = nullptr);
    // Starts connecting and returns at once: connected() follows, or
    // connectFailed() with the reason (refused, not found, or no answer
    // within kConnectTimeoutMs on the program's clock).
    bool open(const QString &name) override;
    void close() override;
    bool isOpen() const override;
    bool isConnecting() const override { return m_connecting; }
    // The gateway holds the line's baud rate, parity, data and stop bits.
    void applySettings(const LineSettings &) override {}
    qint64 write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray readAll() override;
    void discardInput() override;
    QString errorString() const override { return m_error; }

private:
    void connectionEnded();
    void connectionMade();
    void connectionRefused(const QString &why);

    QTcpSocket m_socket;
    QString m_name;
    QString m_endpoint;
    QString m_error;
    QString m_host;
    bool m_open = false;
    bool m_connecting = false;
    ClockTimer *m_connectTimer = nullptr;
};
