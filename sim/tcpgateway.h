#pragma once
// A transparent serial device server on loopback, as RS-485-to-Ethernet
// gateways serve a probe: what a TCP client sends goes out on the serial
// port unchanged, and what comes back goes to the client. The serial side is
// set to one baud rate, the gateway's own; a probe at another rate is not
// heard. One client at a time: a new connection replaces the old one.
#include <QString>

#include <atomic>
#include <thread>

class TcpGateway
{
public:
    TcpGateway() = default;
    ~TcpGateway();
    TcpGateway(const TcpGateway &) = delete;
    TcpGateway &operator=(const TcpGateway &) = delete;

    // Listens on 127.0.0.1:port (0: any free port) and relays to serialPath.
    bool start(quint16 port, const QString &serialPath, int baud, QString *error = nullptr);
    // Closes the connection and stops listening, as a gateway switched off.
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    quint16 port() const { return m_port; }
    // "tcp://127.0.0.1:PORT", the name the program opens.
    QString portName() const;

private:
    void serve();
    void dropClient();

    int m_listen = -1;
    int m_serial = -1;
    int m_client = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
};
