#include "tcpline.h"

#include "clock.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("TcpLine", text);
}

const QLatin1String kScheme("tcp://");

// Digits only, 1..65535; 0 otherwise.
quint16 portNumber(const QString &text)
{
    // A port number between 1 and 65535 never has more than five digits, and the cap keeps toInt()
    // within range; "0", "65536" and "80a" all give 0.
    if (text.isEmpty() || text.size() > 5)
        return 0;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    const int n = text.toInt();
    return n >= 1 && n <= 65535 ? quint16(n) : 0;
}
} // namespace

TcpPortName parseTcpPortName(const QString &name)
{
    TcpPortName t;
    // A name without the scheme comes back with isTcp false and no error, leaving the caller free
    // to treat it as a serial port.
    if (!name.startsWith(kScheme, Qt::CaseInsensitive))
        return t;
    t.isTcp = true;
    const QString rest = name.mid(kScheme.size());
    static const QRegularExpression space(QStringLiteral("\\s"));
    if (rest.contains(space)) {
        t.error = tr("%1 contains a space").arg(name);
        return t;
    }
    QString portText;
    if (rest.startsWith(QLatin1Char('['))) {
        const int close = rest.indexOf(QLatin1Char(']'));
        const QString inside = rest.mid(1, close - 1);
        QHostAddress address;
        if (close < 0 || !address.setAddress(inside) || address.protocol() != QAbstractSocket::IPv6Protocol) {
            t.error = tr("%1 does not name an IPv6 address in brackets").arg(name);
            return t;
        }
        if (rest.mid(close + 1, 1) != QLatin1String(":")) {
            t.error = tr("%1 has no port: write tcp://HOST:PORT").arg(name);
            return t;
        }
        t.host = inside;
        portText = rest.mid(close + 2);
    } else {
        // The last colon splits host from port, so an unbracketed ::1:502 leaves colons in the
        // host and is rejected below with a hint about brackets.
        const int colon = rest.lastIndexOf(QLatin1Char(':'));
        if (colon < 0) {
            t.error = tr("%1 has no port: write tcp://HOST:PORT").arg(name);
            return t;
        }
        t.host = rest.left(colon);
        portText = rest.mid(colon + 1);
        static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9._-]+$"));
        if (t.host.contains(QLatin1Char(':'))) {
            t.error = tr("%1: an IPv6 address goes in brackets, as tcp://[::1]:502").arg(name);
            return t;
        }
        if (!hostName.match(t.host).hasMatch()) {
            t.error = tr("%1 has no valid host name").arg(name);
            return t;
        }
    }
    t.port = portNumber(portText);
    if (t.port == 0) {
        t.error = tr("%1: the port must be a number from 1 to 65535").arg(name);
        return t;
    }
    t.valid = true;
    return t;
}

QString tcpEndpointText(const QString &name)
{
    const TcpPortName t = parseTcpPortName(name);
    if (!t.valid)
        return name;
    // IPv6 hosts get their brackets back, so the text reads [::1]:502.
    const QString host = t.host.contains(QLatin1Char(':')) ? QLatin1Char('[') + t.host + QLatin1Char(']') : t.host;
    return host + QLatin1Char(':') + QString::number(t.port);
}

QString tcpConnectionLostText(const QString &name)
{
    return tr("The connection to %1 was lost").arg(tcpEndpointText(name));
}

TcpLine::TcpLine(QObject *parent)
    : SerialLine(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &SerialLine::readyRead);
    // The gateway closed the connection, or the network failed under it:
    // handled as an unplugged adapter.
    connect(&m_socket, &QTcpSocket::disconnected, this, &TcpLine::connectionEnded);
    // An error while connecting ends the attempt. After that, an error that leaves the socket
    // unconnected counts as a disconnect, and connectionEnded() reports the loss only once even if
    // disconnected also arrives.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_connecting)
            connectionRefused(QString());
        else if (m_socket.state() != QAbstractSocket::ConnectedState)
            connectionEnded();
    });
    connect(&m_socket, &QTcpSocket::connected, this, &TcpLine::connectionMade);
    m_connectTimer = Clock::instance()->createTimer(this);
    m_connectTimer->setSingleShot(true);
    connect(m_connectTimer, &ClockTimer::timeout, this,
            [this] { connectionRefused(tr("%1 did not answer within 3 s").arg(m_endpoint)); });
}

bool TcpLine::open(const QString &name)
{
    const TcpPortName t = parseTcpPortName(name);
    if (!t.valid) {
        m_error = t.isTcp ? t.error : tr("%1 is not a tcp://HOST:PORT name").arg(name);
        return false;
    }
    m_name = name;
    m_endpoint = tcpEndpointText(name);
    m_host = t.host;
    m_error.clear();
    // In the background: a host that does not answer must not hold the
    // window (or anything else on its thread) for the 3 s of the time-out.
    m_connecting = true;
    m_connectTimer->start(kConnectTimeoutMs);
    m_socket.connectToHost(t.host, t.port);
    return true;
}

void TcpLine::connectionMade()
{
    // A connection that completes after close() or after the attempt was given up is ignored.
    if (!m_connecting)
        return;
    m_connecting = false;
    m_connectTimer->stop();
    // Frames are small and each one waits for its answer: no batching.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A gateway that vanishes without closing is noticed in the end.
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_open = true;
    emit connected();
}

void TcpLine::connectionRefused(const QString &why)
{
    if (!m_connecting)
        return;
    m_connecting = false;
    m_connectTimer->stop();
    // An empty reason means the socket's error chooses the text: refused, host not found, or the
    // socket's own message.
    if (!why.isEmpty()) {
        m_error = why;
    } else {
        switch (m_socket.error()) {
        case QAbstractSocket::ConnectionRefusedError:
            m_error = tr("%1 refused the connection").arg(m_endpoint);
            break;
        case QAbstractSocket::HostNotFoundError:
            m_error = tr("the host %1 was not found").arg(m_host);
            break;
        default:
            m_error = tr("%1: %2").arg(m_endpoint, m_socket.errorString());
            break;
        }
    }
    m_socket.abort();
    emit connectFailed(m_error);
}

void TcpLine::close()
{
    // Also cancels an attempt still under way: nothing is signalled after.
    m_open = false;
    m_connecting = false;
    m_connectTimer->stop();
    m_socket.abort();
}

bool TcpLine::isOpen() const
{
    return m_open;
}

qint64 TcpLine::write(const QByteArray &bytes)
{
    // An empty write reports 0 even on a closed line; a non-empty write on a closed line reports
    // -1.
    if (!m_open || bytes.isEmpty())
        return bytes.isEmpty() ? 0 : -1;
    const qint64 n = m_socket.write(bytes);
    m_socket.flush();
    return n;
}

qint64 TcpLine::bytesAvailable()
{
    // m_open decides, not the socket state, so nothing is counted or read while connecting or
    // after a loss.
    return m_open ? m_socket.bytesAvailable() : 0;
}

QByteArray TcpLine::readAll()
{
    return m_open ? m_socket.readAll() : QByteArray();
}

void TcpLine::discardInput()
{
    if (m_open)
        m_socket.readAll();
}

void TcpLine::connectionEnded()
{
    // close() clears m_open before abort(), so the disconnect that abort() may cause, and any
    // second report of the same loss, return here without emitting lost().
    if (!m_open)
        return;
    m_open = false;
    m_error = tcpConnectionLostText(m_name);
    emit lost(m_error);
}
