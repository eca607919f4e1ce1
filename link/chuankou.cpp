#include "chuankou.h"

#include "catalogue.h"
#include "clock.h"
#include "codec.h"
#include "commsettings.h"
#include "globals.h"
#include "linkfailure.h"
#include "serialline.h"

#include <QDateTime>
#include <QLoggingCategory>

// Traces of the line, off unless QT_LOGGING_RULES="multiprobe.link.debug=true".
Q_LOGGING_CATEGORY(lcLink, "multiprobe.link", QtInfoMsg)

namespace {
constexpr int kTimeoutTicks = 20;

// A short sensor answer (no CRC) is taken once the line has been quiet this
// long: four character times of 11 bits, so two CRC bytes would have come.
int quietMs(const QString &baudRate)
{
    const int baud = qMax(1200, baudRate.toInt());
    return (4 * 11 * 1000 + baud - 1) / baud;
}
} // namespace

chuankou::chuankou(QObject *parent)
    : QObject(parent)
    , m_factory([] { return new QtSerialLine; })
{
    m_open = false;
    g_requestCode = 0;
    g_portOpen = 0;
    m_lastValue = 0;
    m_ticks = 0;

    Clock *clock = Clock::instance();
    g_pollTimer = clock->createTimer(this);
    g_doZeroTimer = clock->createTimer(this);
    g_doSlopeTimer = clock->createTimer(this);
    g_electronicZeroTimer = clock->createTimer(this);
    g_standardLiquidTimer = clock->createTimer(this);
    g_ssMeasureTimer = clock->createTimer(this);
    connect(g_pollTimer, &ClockTimer::timeout, this, &chuankou::readMyCom);
    connect(g_doZeroTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundu_lingdian_rongjieyang);
    connect(g_doSlopeTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundu_xielvnongdu2_rongjieyang);
    connect(g_electronicZeroTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundudianzilingdian2_zhuodu);
    connect(g_standardLiquidTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundubiaozhunye_zhuodu);
    connect(g_ssMeasureTimer, &ClockTimer::timeout, this, &chuankou::jiaozhunxuanfudushicezhi2_zhuodu);
}

chuankou::~chuankou()
{
    if (m_open && myCom)
        myCom->close();
    delete myCom;
    for (ClockTimer **t : {&g_pollTimer, &g_doZeroTimer, &g_doSlopeTimer, &g_electronicZeroTimer,
                           &g_standardLiquidTimer, &g_ssMeasureTimer})
        *t = nullptr;
}

void chuankou::setLineFactory(SerialLineFactory factory)
{
    m_factory = std::move(factory);
}

int chuankou::HexStrToByteArray(QString str)
{
    m_lastValue = ::HexStrToByteArray(str, m_lastValue);
    return m_lastValue;
}

char chuankou::ConvertHexChar(char ch)
{
    return char(::ConvertHexChar(ch));
}

void chuankou::on_pushButton_clicked()
{
    if (m_open) {
        closePort(tr("port closed"));
        return;
    }

    delete myCom;
    myCom = m_factory();
    if (!myCom->open(g_portName)) {
        m_openError = myCom->errorString();
        const bool permission = myCom->openErrorIsPermission();
        g_portOpen = 0;
        logNote(tr("cannot open %1: %2").arg(g_portName, m_openError));
        QString text = tr("Cannot open the specified serial port\nPlease check whether the serial port is occupied");
        if (!m_openError.isEmpty())
            text += QLatin1Char('\n') + tr("%1: %2").arg(g_portName, m_openError);
        if (permission)
            text += QLatin1Char('\n')
                    + tr("To use serial ports, add your user to the dialout group (sudo usermod -aG dialout $USER), "
                         "then log out and in again.");
        delete myCom;
        myCom = nullptr;
        // The page behind the box shows the closed port before the box waits for OK.
        emit totongxinshezhichuankoudabukai();
        emit userError(tr("Error"), text);
        return;
    }
    m_openError.clear();
    applyLineSettings();
    connect(myCom, &SerialLine::readyRead, this, &chuankou::takeBytes);
    connect(myCom, &SerialLine::lost, this, &chuankou::portLost);
    g_portOpen = 1;
    m_open = true;
    m_openPort = g_portName;
    m_openBaud = g_baudRate;
    logNote(tr("port %1 open at %2 baud").arg(g_portName, g_baudRate));
    emit portStateChanged(true);
}

void chuankou::closePort(const QString &why)
{
    if (myCom) {
        disconnect(myCom, nullptr, this, nullptr);
        myCom->close();
    }
    g_portOpen = 0;
    m_open = false;
    // Nothing can answer a closed port: no wait, no time-out.
    g_pollTimer->stop();
    logNote(why);
    emit portStateChanged(false);
}

void chuankou::portLost(const QString &why)
{
    if (!m_open)
        return;
    // Close at once: a vanished device otherwise keeps the port busy on
    // failing reads and writes.
    closePort(tr("port %1 lost: %2").arg(m_openPort, why));
    emit tozhuxianhongdeng_chuankou();
    emit totongxunshezhichuankouduankai();
    emit toshishixianshishibai();
}

void chuankou::applyLineSettings()
{
    if (!myCom)
        return;
    LineSettings s;
    if (g_baudRate == QLatin1String("1200"))
        s.baudRate = 1200;
    else if (g_baudRate == QLatin1String("2400"))
        s.baudRate = 2400;
    else if (g_baudRate == QLatin1String("4800"))
        s.baudRate = 4800;
    else
        s.baudRate = 9600;

    const QString bits = m_options.dataBits;
    s.dataBits = bits == tr("7") ? QSerialPort::Data7 : bits == tr("6") ? QSerialPort::Data6 : QSerialPort::Data8;

    const QString parity = m_options.parity;
    if (parity == tr("ODD"))
        s.parity = QSerialPort::OddParity;
    else if (parity == tr("EVEN"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == tr("SPACE"))
        s.parity = QSerialPort::SpaceParity;
    else if (parity == tr("MARK"))
        s.parity = QSerialPort::MarkParity;
    else
        s.parity = QSerialPort::NoParity;

    const QString stop = m_options.stopBits;
    s.stopBits = stop == tr("2") ? QSerialPort::TwoStop
                 : stop == tr("1.5") ? QSerialPort::OneAndHalfStop
                                     : QSerialPort::OneStop;
    myCom->applySettings(s);
}

void chuankou::send(int code)
{
    const Operation &op = operation(code);
    if (op.code == 0)
        return;
    // The time-out counts ticks since the last answer or time-out; a send
    // never restarts it, so requests that take turns (two repeat timers, a
    // page's refresh) cannot keep a silent probe from being reported.
    g_requestCode = code;
    if (!m_open) {
        logNote(tr("%1: port not open").arg(QString::fromLatin1(op.slot)));
        emit operationFailed(code, LinkFailure::PortClosed);
        return;
    }
    // No frame leaves before the probe's address is known: its first item
    // would go out as an address. The sensor's own request needs none.
    const bool sensorRequest = code == 1 && g_moduleType != 0;
    if (!sensorRequest && !isSlaveAddressText(g_slaveAddress)) {
        logNote(tr("%1: no slave address yet, nothing sent").arg(QString::fromLatin1(op.slot)));
        emit operationFailed(code, LinkFailure::NoAddress);
        return;
    }
    if (op.slotWaitMs > 0)
        Clock::instance()->sleep(op.slotWaitMs);

    if (!transmit(requestText(op), op.slot, op.pollMs)) {
        emit operationFailed(code, m_open ? LinkFailure::BadFrame : LinkFailure::PortClosed);
        return;
    }
    if (ClockTimer *timer = repeatTimer(op.repeat))
        if (!op.repeatWhileUnconfirmed || g_doCalConfirmed == 0)
            timer->start(op.repeatMs);
}

bool chuankou::sendFrame(const QString &frameText)
{
    g_requestCode = 0;
    if (!m_open) {
        logNote(tr("manual frame: port not open"));
        return false;
    }
    return transmit(frameText.trimmed(), "manual frame", 500);
}

bool chuankou::transmit(const QString &text, const char *what, int pollMs)
{
    const QString name = QString::fromLatin1(what);
    bool ok = false;
    const QByteArray bytes = PrepareSendData(text, m_options.hexSend, &ok);
    if (!ok || bytes.isEmpty()) {
        logNote(tr("%1: not a frame, nothing sent (%2)").arg(name, text));
        emit userError(tr("Error"), tr("Please enter the appropriate data, separate each data with a space."));
        return false;
    }

    // A late reply to an earlier request must not be taken as this one's answer.
    m_assembler.expect(bytes);
    myCom->discardInput();
    if (m_open)
        myCom->write(bytes);
    // The device may turn out to be gone only now, when it is used.
    if (!m_open)
        return false;
    logTraffic(QStringLiteral("TX"), bytes, name);
    count(&Counters::sent);
    g_pollTimer->start(pollMs);
    return true;
}

void chuankou::count(int Counters::*counter)
{
    ++(m_counters.*counter);
    emit countersChanged();
}

bool chuankou::takeBytes()
{
    if (!myCom || !m_open)
        return false;
    const QByteArray bytes = myCom->readAll();
    if (!bytes.isEmpty())
        m_lastBytesAt = Clock::instance()->nowMs();
    if (bytes.isEmpty() && m_assembler.buffered().isEmpty())
        return false;
    const FrameAssembler::Result r = m_assembler.feed(bytes);
    while (m_assembler.droppedCount() != m_droppedLogged) {
        ++m_droppedLogged;
        count(&Counters::dropped);
        logNote(tr("dropped: %1").arg(FrameAssembler::dropText(m_assembler.lastDrop())));
    }
    if (r == FrameAssembler::Result::Incomplete)
        return false;
    dispatch(m_assembler.frame(), r == FrameAssembler::Result::Exception);
    return true;
}

void chuankou::readMyCom()
{
    ++m_ticks;
    if (takeBytes())
        return;

    // The sensor's short answer carries no CRC: take it once nothing more came.
    if (m_assembler.holdsShortSensorAnswer()
        && Clock::instance()->nowMs() - m_lastBytesAt >= quietMs(m_openBaud)) {
        m_assembler.takeShortSensorAnswer();
        dispatch(m_assembler.frame(), false);
        return;
    }
    // Text sent with "Hex send" off is no request we can check: take whatever
    // has arrived, after a short settle.
    if (!m_assembler.isModbus() && !m_assembler.isSensorRequest() && !m_assembler.buffered().isEmpty()) {
        g_pollTimer->stop();
        m_ticks = 0;
        Clock::instance()->sleep(10);
        if (myCom && m_open)
            m_assembler.feed(myCom->readAll());
        const QByteArray all = m_assembler.buffered();
        m_assembler.clearBuffer();
        dispatch(all, false);
        return;
    }
    if (m_ticks >= kTimeoutTicks)
        timeOut();
}

void chuankou::dispatch(const QByteArray &frame, bool exception)
{
    g_pollTimer->stop();
    m_ticks = 0;
    g_response = toResponseText(frame);
    const int exceptionCode = exception && frame.size() > 2 ? quint8(frame.at(2)) : 0;
    logTraffic(QStringLiteral("RX"), frame,
               exception ? tr("refused: exception %1, %2")
                               .arg(QStringLiteral("%1").arg(exceptionCode, 2, 16, QLatin1Char('0')).toUpper(),
                                    exceptionMeaning(exceptionCode))
                         : QString());
    qCDebug(lcLink) << "suodushuju" << g_response;

    const int code = g_requestCode;
    if (exception) {
        // The probe refused the request: end the operation without its success
        // branch. No baud-rate search either: the probe did answer.
        count(&Counters::refused);
        g_requestCode = 0;
        emit tozhuxianhongdeng_chuankou();
        if (code >= 1 && code <= 3)
            emit toxianshiduqushibai();
        else
            emit toshishixianshishibai();
        // Last, so the reason stands over the page's plain failure text.
        emit operationFailed(code, exceptionCode);
        return;
    }

    count(&Counters::answered);
    emit tozhuxianlvdeng_chuankou();
    const Operation &op = operation(code);
    if (op.code == 0 || op.branch == Branch::None)
        return; // nothing awaited this answer; the code (if any) stays pending
    g_requestCode = 0;

    Clock *clock = Clock::instance();
    switch (op.branch) {
    case Branch::None:
        return;
    case Branch::Reopen:
        reopenSequence();
        return;
    case Branch::ByCalPoint:
        send(g_doCalPoint == 1 ? 44 : 45);
        return;
    case Branch::ZeroPoll:
        if (responseChar(g_response, 13) != QLatin1String("0")) {
            g_electronicZeroTimer->stop();
            clock->sleep(1000);
            emit tozhuodujiaozhunxianshidianzijiaolingjieguo();
        } else if (g_electronicZeroTimer->isActive()) {
            clock->sleep(3000);
            send(50);
        }
        // A stopped timer means the page was left: the poll ends with it,
        // or a probe that never finishes would be asked forever.
        return;
    case Branch::Plain:
        if (op.preWaitMs > 0)
            clock->sleep(op.preWaitMs);
        if (op.signal)
            (this->*op.signal)();
        if (op.waitMs > 0)
            clock->sleep(op.waitMs);
        if (op.followUp)
            send(op.followUp);
        return;
    }
}

void chuankou::reopenSequence()
{
    Clock *clock = Clock::instance();
    emit tochongxindakaichuankou();
    clock->sleep(200);
    emit tochongxindakaichuankou();
    clock->sleep(200);
    emit totongxunshezhixinbotelv();
}

void chuankou::timeOut()
{
    qCDebug(lcLink) << "SHISHIxianshiduqushibai0" << m_ticks;
    m_ticks = 0;
    g_pollTimer->stop();
    m_assembler.clearBuffer();
    count(&Counters::timedOut);
    const QString dropped = m_assembler.dropSummary();
    logNote(tr("%1: no answer").arg(QString::fromLatin1(g_requestCode ? operation(g_requestCode).slot : "manual frame"))
            + (dropped.isEmpty() ? QString() : QStringLiteral("; ") + dropped));
    // Said first: the baud-rate search below may start the next read at once.
    emit operationFailed(g_requestCode, LinkFailure::NoAnswer);
    if (g_baudRate == QLatin1String("1200")) {
        qCDebug(lcLink) << "xianshiduqushibai111111111";
        emit toxianshiduqushibai();
    } else {
        reopenSequence();
    }
    if (g_requestCode != 1 && g_requestCode != 2 && g_requestCode != 3) {
        emit tozhuxianhongdeng_chuankou();
        emit toshishixianshishibai();
    }
}

void chuankou::logTraffic(const QString &direction, const QByteArray &bytes, const QString &note)
{
    QString shown;
    if (m_options.hexDisplay) {
        shown = toResponseText(bytes);
    } else {
        for (char c : bytes)
            shown += (c >= 0x20 && c < 0x7f) ? QChar::fromLatin1(c) : QChar(u'.');
    }
    QString line = direction + QLatin1Char(' ') + shown;
    if (!note.isEmpty())
        line += QStringLiteral("   (") + note + QLatin1Char(')');
    logNote(line, false);
}

void chuankou::logNote(const QString &note, bool isNote)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz "))
                         + (isNote ? QStringLiteral("-- ") : QString()) + note;
    m_traffic.append(line);
    if (m_traffic.size() > kMaxLogLines)
        m_traffic.removeFirst();
    emit trafficLogged(line);
}

void chuankou::clearLog()
{
    m_traffic.clear();
    m_counters = Counters();
    emit countersChanged();
}
