/*
 * Implements the line interface over QSerialPort, chooses a TCP or serial line from the port name,
 * and builds the names offered in the port box. Byte counts and reads first drain what the system
 * holds. While draining, a flag keeps the port's own readyRead from being relayed, so pages only
 * hear announcements from the event loop. Off Windows, COM1..COM9 map to /dev/ttyS0../dev/ttyS8.
 */
#include "serialline.h"

#include "tcpline.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

QtSerialLine::QtSerialLine(QObject *parent)
    : SerialLine(parent)
{
    // Draining below makes the port announce new bytes while we are already
    // reading them; only announcements from the event loop are passed on.
    connect(&m_port, &QSerialPort::readyRead, this, [this] {
        if (!m_draining)
            announceReadyRead();
    });
    // A vanished device shows as a resource error; reads and writes fail from then on.
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError && m_port.isOpen())
            emit lost(m_port.errorString());
    });
}

bool QtSerialLine::open(const QString &name)
{
    m_port.setPortName(systemPortName(name));
    // No hardware handshake: RS-485 adapters rarely wire RTS/CTS.
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    return m_port.open(QIODevice::ReadWrite);
}

void QtSerialLine::close()
{
    m_port.close();
}

bool QtSerialLine::isOpen() const
{
    return m_port.isOpen();
}

void QtSerialLine::applySettings(const LineSettings &s)
{
    m_port.setBaudRate(s.baudRate);
    m_port.setDataBits(s.dataBits);
    m_port.setParity(s.parity);
    m_port.setStopBits(s.stopBits);
    // Flow control is switched off here as well as in open(), so a settings change also leaves
    // handshaking off.
    m_port.setFlowControl(QSerialPort::NoFlowControl);
}

qint64 QtSerialLine::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    const qint64 n = m_port.write(bytes);
    // flush() hands the bytes to the device now instead of waiting for the event loop.
    m_port.flush();
    return n;
}

void QtSerialLine::drain()
{
    m_draining = true;
    // waitForReadyRead(0) polls without blocking. Each success pulls more bytes into the port's
    // buffer, so the loop ends when nothing more is waiting or the port has closed.
    while (m_port.isOpen() && m_port.waitForReadyRead(0)) {
    }
    m_draining = false;
}

qint64 QtSerialLine::bytesAvailable()
{
    drain();
    return m_port.bytesAvailable();
}

QByteArray QtSerialLine::readAll()
{
    drain();
    return m_port.readAll();
}

void QtSerialLine::discardInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    if (m_port.isOpen()) // clearing can find the device gone
        m_port.readAll();
}

QString QtSerialLine::errorString() const
{
    return m_port.errorString();
}

bool QtSerialLine::openErrorIsPermission() const
{
    return m_port.error() == QSerialPort::PermissionError;
}

SerialLine *createSerialLine(const QString &name)
{
    if (isTcpPortName(name))
        return new TcpLine;
    return new QtSerialLine;
}

QString systemPortName(const QString &name)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9])$"));
    const QRegularExpressionMatch m = com.match(name);
#ifdef Q_OS_WIN
    return name;
#else
    // COM3 becomes /dev/ttyS2; any name that does not match is passed through unchanged.
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return name;
#endif
}

namespace {
QStringList &knownPorts()
{
    static QStringList ports;
    return ports;
}
} // namespace

void addKnownPort(const QString &name)
{
    // Empty names and repeats are ignored, so registering a port twice keeps one entry.
    if (!name.isEmpty() && !knownPorts().contains(name))
        knownPorts().append(name);
}

QStringList availablePortNames()
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names << QStringLiteral("COM%1").arg(i);
    QStringList fixedSystem;
    for (const QString &n : qAsConst(names))
        fixedSystem << systemPortName(n);
    // A reported port whose path is one of the COM names' system paths is already listed under its
    // COM name, so it is skipped.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        if (!fixedSystem.contains(path) && !names.contains(path))
            names << path;
    }
    for (const QString &n : qAsConst(knownPorts()))
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    return names;
}
