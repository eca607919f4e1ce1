#pragma once
// The hub talks to the port only through this interface: the program uses
// QSerialPort, tests a fake that records writes and is fed bytes.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <functional>

struct LineSettings {
    qint32 baudRate = 9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

class SerialLine : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool open(const QString &name) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void applySettings(const LineSettings &settings) = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    virtual qint64 bytesAvailable() = 0;
    virtual QByteArray readAll() = 0;
    virtual void discardInput() = 0; // drops what the port holds unread
    virtual QString errorString() const = 0;
    // After a failed open: the system refused for lack of permission.
    virtual bool openErrorIsPermission() const { return false; }
    // A line that connects in the background (a network gateway): open()
    // returned true, isOpen() is still false, and connected() or
    // connectFailed() follows. close() meanwhile cancels the attempt.
    virtual bool isConnecting() const { return false; }
signals:
    void connected();
    void connectFailed(const QString &why);
    void readyRead();
    // The device went away while open (adapter unplugged, pty closed).
    void lost(const QString &why);
};

// Production line on QSerialPort.
class QtSerialLine : public SerialLine
{
    Q_OBJECT
public:
    explicit QtSerialLine(QObject *parent = nullptr);
    bool open(const QString &name) override;
    void close() override;
    bool isOpen() const override;
    void applySettings(const LineSettings &settings) override;
    qint64 write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray readAll() override;
    void discardInput() override;
    QString errorString() const override;
    bool openErrorIsPermission() const override;

protected:
    // Passes the port's announcement of new bytes on; a test's line wraps it
    // to see what happens during the emission.
    virtual void announceReadyRead() { emit readyRead(); }

private:
    void drain(); // takes in what the OS holds, also while the GUI thread was busy
    QSerialPort m_port;
    bool m_draining = false;
};

using SerialLineFactory = std::function<SerialLine *()>;

// The production line for a port name: a TCP connection to a network gateway
// for "tcp://HOST:PORT", the serial port otherwise.
SerialLine *createSerialLine(const QString &name);

// "COM1" ... "COM9" name the first nine serial ports of the machine
// (/dev/ttyS0 ... /dev/ttyS8 on Linux); every other name is the system's own.
QString systemPortName(const QString &name);

// A port the machine does not report but the program knows of: one given on
// the command line, or the virtual probe's pseudo terminal.
void addKnownPort(const QString &name);

// Names for the port box: "COM1" ... "COM9", every other port the machine
// reports (USB adapters), then the known ports.
QStringList availablePortNames();
