/*
 * Bridges a loopback TCP listener and a serial descriptor on a background thread. start opens the
 * serial port raw at the chosen speed, binds and listens, and then launches serve. If any step
 * fails, start records the errno text and undoes the earlier steps through stop. serve polls the
 * listener, the serial port and at most one client, and copies bytes in both directions. stop
 * raises m_stopping, joins the thread, and only then closes the descriptors.
 */
#include "tcpgateway.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Any rate other than 1200, 2400 or 4800 falls back to 9600; 19200, for example, opens at 9600.
speed_t speedOf(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    default: return B9600;
    }
}

// Writes all of bytes to a non-blocking descriptor; false when it is gone.
bool writeAll(int fd, const char *bytes, ssize_t size, bool socket)
{
    // Loops over partial writes. On EAGAIN or EINTR it sleeps 1 ms and retries, so a full buffer
    // stalls the relay thread instead of losing bytes. MSG_NOSIGNAL makes a vanished peer return
    // an error rather than raise SIGPIPE.
    for (ssize_t at = 0; at < size;) {
        const ssize_t n = socket ? ::send(fd, bytes + at, size_t(size - at), MSG_NOSIGNAL)
                                 : ::write(fd, bytes + at, size_t(size - at));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            return false;
        }
        at += n;
    }
    return true;
}

} // namespace

TcpGateway::~TcpGateway()
{
    stop();
}

bool TcpGateway::start(quint16 port, const QString &serialPath, int baud, QString *error)
{
    // A second start returns true and keeps the first port, serial path and rate.
    if (isRunning())
        return true;
    // errno is read straight after the failing call, before stop can change it.
    auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        stop();
        return false;
    };

    m_serial = ::open(QFile::encodeName(serialPath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_serial < 0)
        return fail("open the serial port");
    termios tio{};
    if (::tcgetattr(m_serial, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speedOf(baud));
    ::cfsetospeed(&tio, speedOf(baud));
    if (::tcsetattr(m_serial, TCSANOW, &tio) != 0)
        return fail("tcsetattr");

    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return fail("socket");
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return fail("bind");
    if (::listen(m_listen, 4) != 0)
        return fail("listen");
    socklen_t length = sizeof address;
    // With port 0 the kernel chooses a free port, and this reads it back so port() and portName()
    // report the real one.
    if (::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return fail("getsockname");
    m_port = ntohs(address.sin_port);

    // Cleared before the thread starts, so the flag left set by an earlier stop does not end serve
    // at once.
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void TcpGateway::stop()
{
    // Joining first ensures serve never polls a descriptor that is already closed or has been
    // reused.
    if (m_thread.joinable()) {
        m_stopping = true;
        m_thread.join();
    }
    dropClient();
    for (int *fd : {&m_listen, &m_serial}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

QString TcpGateway::portName() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port);
}

void TcpGateway::dropClient()
{
    if (m_client >= 0)
        ::close(m_client);
    m_client = -1;
}

void TcpGateway::serve()
{
    char buffer[512];
    while (!m_stopping) {
        pollfd p[3] = {{m_listen, POLLIN, 0}, {m_serial, POLLIN, 0}, {m_client, POLLIN, 0}};
        // The 10 ms timeout bounds how long stop waits for the loop to notice m_stopping. The
        // client's slot is left out of the count while there is no client.
        const int ready = ::poll(p, m_client >= 0 ? 3 : 2, 10);
        if (ready <= 0)
            continue;
        if (p[0].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client >= 0) {
                dropClient();
                m_client = client;
                const int on = 1;
                ::setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                // p[2] describes the client just dropped, so the loop polls again.
                continue; // the old client's revents no longer apply
            }
        }
        if (p[1].revents & POLLIN) {
            const ssize_t n = ::read(m_serial, buffer, sizeof buffer);
            // Without a client the bytes fall on the floor, as on a real gateway.
            if (n > 0 && m_client >= 0 && !writeAll(m_client, buffer, n, true))
                dropClient();
        }
        // POLLHUP and POLLERR lead to a read that returns 0 or an error, and that read drops the
        // client.
        if (m_client >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(m_client, buffer, sizeof buffer);
            if (n > 0)
                writeAll(m_serial, buffer, n, false);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                dropClient();
        }
    }
}
