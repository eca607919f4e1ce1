#include "chuankou.h"

#include "catalogue.h"
#include "clock.h"
#include "codec.h"
#include "commsettings.h"
#include "globals.h"
#include "linkfailure.h"
#include "serialline.h"
#include "tcpline.h"

#include <QDateTime>
#include <QLoggingCategory>

// Traces of the line, off unless QT_LOGGING_RULES="multiprobe.link.debug=true".
Q_LOGGING_CATEGORY(lcLink, "multiprobe.link", QtInfoMsg)

namespace {
// An operation times out after twenty of its poll intervals without an
// answer: 10 s, or 0.4 s for the communication read of the baud-rate search.
constexpr int kTimeoutPolls = 20;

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
    , m_factory([] { return createSerialLine(g_portName); })
{
    m_open = false;
    g_requestCode = 0;
    g_portOpen = 0;
    m_lastValue = 0;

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
    m_step = new Step(this);
    m_reopenStep = new Step(this);
    m_timeout = clock->createTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &ClockTimer::timeout, this, &chuankou::timeOut);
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

    // The old line may be the sender whose signal brought us here: it goes
    // once its emission has returned, never under it.
    if (myCom) {
        disconnect(myCom, nullptr, this, nullptr);
        myCom->deleteLater();
    }
    myCom = m_factory();
    if (!myCom->open(g_portName)) {
        m_openError = myCom->errorString();
        const bool permission = myCom->openErrorIsPermission();
        g_portOpen = 0;
        logNote(tr("cannot open %1: %2").arg(g_portName, m_openError));
        QString text;
        if (isTcpPortName(g_portName)) {
            // A gateway: its own reason (refused, not reached in 3 s) says it all.
            text = tr("Cannot connect to the network gateway %1").arg(tcpEndpointText(g_portName));
            text += QLatin1Char('\n') + m_openError;
        } else {
            text = tr("Cannot open the specified serial port\nPlease check whether the serial port is occupied");
            if (!m_openError.isEmpty())
                text += QLatin1Char('\n') + tr("%1: %2").arg(g_portName, m_openError);
        }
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
    applyLineSettings(g_baudRate);
    connect(myCom, &SerialLine::readyRead, this, &chuankou::takeBytes);
    connect(myCom, &SerialLine::lost, this, &chuankou::portLost);
    g_portOpen = 1;
    m_open = true;
    m_openPort = g_portName;
    m_openBaud = g_baudRate;
    if (isTcpPortName(g_portName))
        logNote(tr("connected to %1; the gateway sets the baud rate").arg(tcpEndpointText(g_portName)));
    else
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
    // Nothing can answer a closed port: no wait, no time-out, no next step.
    g_pollTimer->stop();
    m_timeout->stop();
    m_step->cancel();
    m_held = false;
    logNote(why);
    emit portStateChanged(false);
    dropRequests(LinkFailure::PortClosed);
}

void chuankou::dropRequests(int reason)
{
    // Each page that was waiting hears of it once, not once per request.
    QList<QObject *> told;
    QList<Request> dropped = m_queue;
    m_queue.clear();
    if (m_awaiting) {
        m_awaiting = false;
        if (!m_cancelled) {
            dropped.prepend(m_current);
        } else {
            told.append(m_current.asker.data());
        }
    }
    for (const Request &r : qAsConst(dropped)) {
        if (told.contains(r.asker.data()))
            continue;
        told.append(r.asker.data());
        emit operationFailed(r.code, reason);
    }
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

void chuankou::setLineRate(const QString &rate)
{
    if (!m_open || rate == m_openBaud)
        return;
    m_openBaud = rate;
    applyLineSettings(rate);
    logNote(tr("port %1 now at %2 baud").arg(m_openPort, rate));
    emit portStateChanged(true);
}

void chuankou::applyLineSettings(const QString &rate)
{
    if (!myCom)
        return;
    LineSettings s;
    if (rate == QLatin1String("1200"))
        s.baudRate = 1200;
    else if (rate == QLatin1String("2400"))
        s.baudRate = 2400;
    else if (rate == QLatin1String("4800"))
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

bool chuankou::isLineBusy() const
{
    return m_awaiting || m_held || m_step->isPending();
}

void chuankou::send(int code)
{
    // sender(): the page whose request signal called the operation's slot.
    enqueue({code, QString(), sender()});
}

bool chuankou::sendFrame(const QString &frameText)
{
    if (!m_open) {
        if (!isLineBusy())
            g_requestCode = 0;
        logNote(tr("manual frame: port not open"));
        return false;
    }
    const QString text = frameText.trimmed();
    QByteArray bytes;
    if (!frameBytes(text, requestName(0), &bytes))
        return false;
    enqueue({0, text, sender()});
    return true;
}

bool chuankou::sendQuiet(const QString &frameText, int timeoutMs)
{
    if (!m_open)
        return false;
    const QString text = frameText.trimmed();
    QByteArray bytes;
    if (!frameBytes(text, tr("bus scan"), &bytes))
        return false;
    Request r{0, text, sender()};
    r.timeoutMs = timeoutMs;
    r.quiet = true;
    enqueue(r);
    return true;
}

void chuankou::endQuiet(int result, int exception)
{
    m_awaiting = false;
    // Held while the scan hears of it: its next read queues behind the
    // requests that came meanwhile, instead of passing them.
    m_held = true;
    emit quietRequestDone(result, exception);
    lineFreed();
}

void chuankou::enqueue(const Request &r)
{
    const Operation &op = operation(r.code);
    if (r.code != 0 && op.code == 0)
        return;
    const QString name = requestName(r.code);
    if (!m_open) {
        if (!isLineBusy())
            g_requestCode = r.code;
        logNote(tr("%1: port not open").arg(name));
        emit operationFailed(r.code, LinkFailure::PortClosed);
        return;
    }
    // No frame leaves before the probe's address is known: its first item
    // would go out as an address. The sensor's own request needs none.
    const bool sensorRequest = r.code == 1 && g_moduleType != 0;
    if (r.code != 0 && !sensorRequest && !isSlaveAddressText(g_slaveAddress)) {
        logNote(tr("%1: no slave address yet, nothing sent").arg(name));
        emit operationFailed(r.code, LinkFailure::NoAddress);
        return;
    }
    if (isLineBusy()) {
        // A repeating read behind a silent probe does not pile up.
        for (const Request &q : qAsConst(m_queue))
            if (r.code != 0 && q.code == r.code)
                return;
        m_queue.append(r);
        return;
    }
    begin(r);
}

void chuankou::begin(const Request &r)
{
    m_current = r;
    m_awaiting = true;
    m_cancelled = false;
    g_requestCode = r.code;
    const int slotWaitMs = operation(r.code).slotWaitMs;
    if (slotWaitMs > 0)
        m_step->after(slotWaitMs, [this] { transmitCurrent(); });
    else
        transmitCurrent();
}

void chuankou::transmitCurrent()
{
    const int code = m_current.code;
    const Operation &op = operation(code);
    const int pollMs = code ? op.pollMs : 500;
    const QString text = code ? requestText(op) : m_current.text;
    if (!transmit(text, m_current.quiet ? tr("bus scan") : requestName(code), pollMs)) {
        // A port lost on the write has already told everyone.
        if (!m_open)
            return;
        if (m_current.quiet) {
            endQuiet(QuietSilent, 0);
            return;
        }
        m_awaiting = false;
        if (code)
            emit operationFailed(code, LinkFailure::BadFrame);
        lineFreed();
        return;
    }
    m_timeoutMs = m_current.timeoutMs > 0 ? m_current.timeoutMs : kTimeoutPolls * pollMs;
    m_timeout->start(m_timeoutMs);
    if (ClockTimer *timer = repeatTimer(op.repeat))
        if (!op.repeatWhileUnconfirmed || g_doCalConfirmed == 0)
            timer->start(op.repeatMs);
}

void chuankou::follow(int code)
{
    // The chain's own request takes the place of the same one waiting its turn.
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).code == code)
            m_queue.removeAt(i);
    m_held = false;
    if (!m_open) {
        lineFreed();
        return;
    }
    begin({code, QString(), m_current.asker});
}

void chuankou::lineFreed()
{
    m_held = false;
    while (m_open && !isLineBusy() && !m_queue.isEmpty())
        begin(m_queue.takeFirst());
}

void chuankou::cancelRequestsOf(QObject *asker)
{
    if (!asker)
        return;
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).asker == asker)
            m_queue.removeAt(i);
    if (m_current.asker != asker)
        return;
    if (m_step->isPending()) {
        // Waiting between two steps: the next frame never leaves.
        m_step->cancel();
        m_awaiting = false;
        m_timeout->stop();
        lineFreed();
    } else if (m_awaiting) {
        // On the line: its answer is still taken, so the next request's is not mistaken for it.
        m_cancelled = true;
    }
}

QString chuankou::requestName(int code) const
{
    return code ? operationText(code) : tr("manual frame");
}

bool chuankou::frameBytes(const QString &text, const QString &name, QByteArray *bytes)
{
    bool ok = false;
    *bytes = PrepareSendData(text, m_options.hexSend, &ok);
    if (ok && !bytes->isEmpty())
        return true;
    logNote(tr("%1: not a frame, nothing sent (%2)").arg(name, text));
    emit userError(tr("Error"), tr("Please enter the appropriate data, separate each data with a space."));
    return false;
}

bool chuankou::transmit(const QString &text, const QString &name, int pollMs)
{
    QByteArray bytes;
    if (!frameBytes(text, name, &bytes))
        return false;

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

void chuankou::countDrops(bool note)
{
    while (m_assembler.droppedCount() != m_droppedLogged) {
        ++m_droppedLogged;
        count(&Counters::dropped);
        if (note)
            logNote(tr("dropped: %1").arg(FrameAssembler::dropText(m_assembler.lastDrop())));
    }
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
    if (!bytes.isEmpty()) {
        m_lastBytesAt = Clock::instance()->nowMs();
        // The time-out runs from the last byte that came back.
        if (m_awaiting && m_timeout->isActive())
            m_timeout->start(m_timeoutMs);
    }
    if (bytes.isEmpty() && m_assembler.buffered().isEmpty())
        return false;
    const FrameAssembler::Result r = m_assembler.feed(bytes);
    countDrops(true);
    if (r == FrameAssembler::Result::Incomplete)
        return false;
    dispatch(m_assembler.frame(), r == FrameAssembler::Result::Exception);
    return true;
}

void chuankou::readMyCom()
{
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
        m_step->after(10, [this] {
            if (myCom && m_open)
                m_assembler.feed(myCom->readAll());
            const QByteArray all = m_assembler.buffered();
            m_assembler.clearBuffer();
            dispatch(all, false);
        });
    }
}

void chuankou::dispatch(const QByteArray &frame, bool exception)
{
    g_pollTimer->stop();
    m_timeout->stop();
    g_response = toResponseText(frame);
    const int exceptionCode = exception && frame.size() > 2 ? quint8(frame.at(2)) : 0;
    logTraffic(QStringLiteral("RX"), frame,
               exception ? tr("refused: exception %1, %2")
                               .arg(QStringLiteral("%1").arg(exceptionCode, 2, 16, QLatin1Char('0')).toUpper(),
                                    exceptionMeaning(exceptionCode))
                         : QString());
    qCDebug(lcLink) << "suodushuju" << g_response;

    const int code = g_requestCode;
    if (m_awaiting && m_current.quiet) {
        // A scan's answer tells only the scan; a refusal is a probe all the same.
        count(exception ? &Counters::refused : &Counters::answered);
        if (!exception)
            emit tozhuxianlvdeng_chuankou();
        endQuiet(exception ? QuietRefused : QuietAnswered, exceptionCode);
        return;
    }
    const bool cancelled = m_awaiting && m_cancelled;
    m_awaiting = false;
    if (exception) {
        // The probe refused the request: end the operation without its success
        // branch. No baud-rate search either: the probe did answer.
        count(&Counters::refused);
        g_requestCode = 0;
        emit tozhuxianhongdeng_chuankou();
        if (!cancelled) {
            if (code >= 1 && code <= 3)
                emit toxianshiduqushibai();
            else
                emit toshishixianshishibai();
            // Last, so the reason stands over the page's plain failure text.
            emit operationFailed(code, exceptionCode);
        }
        lineFreed();
        return;
    }

    count(&Counters::answered);
    emit tozhuxianlvdeng_chuankou();
    const Operation &op = operation(code);
    if (op.code == 0 || op.branch == Branch::None || cancelled) {
        // Nothing awaited this answer (the code, if any, stays pending), or
        // the page that asked is gone.
        if (cancelled)
            g_requestCode = 0;
        lineFreed();
        return;
    }
    g_requestCode = 0;
    // The branch holds the line: requests made by the pages' slots on the way
    // wait until the chain has sent its own.
    m_held = true;
    runBranch(code);
}

void chuankou::runBranch(int code)
{
    const Operation &op = operation(code);
    switch (op.branch) {
    case Branch::None:
        lineFreed();
        return;
    case Branch::Reopen:
        lineFreed();
        reopenSequence();
        return;
    case Branch::ByCalPoint:
        follow(g_doCalPoint == 1 ? 44 : 45);
        return;
    case Branch::ZeroPoll:
        if (responseChar(g_response, 13) != QLatin1String("0")) {
            g_electronicZeroTimer->stop();
            m_step->after(1000, [this] {
                emit tozhuodujiaozhunxianshidianzijiaolingjieguo();
                lineFreed();
            });
        } else if (g_electronicZeroTimer->isActive()) {
            // A stopped timer means the page was left: the poll ends with it,
            // or a probe that never finishes would be asked forever.
            m_step->after(3000, [this] {
                if (g_electronicZeroTimer->isActive())
                    follow(50);
                else
                    lineFreed();
            });
        } else {
            lineFreed();
        }
        return;
    case Branch::Plain:
        m_step->after(op.preWaitMs, [this, code] {
            const Operation &row = operation(code);
            if (row.signal)
                (this->*row.signal)();
            if (!m_open) // a page's slot closed the port
                return;
            if (!row.followUp) {
                lineFreed();
                return;
            }
            if (row.waitMs > 0)
                emit stepWaiting(code, row.waitMs);
            m_step->after(row.waitMs, [this, code] { follow(operation(code).followUp); });
        });
        return;
    }
}

void chuankou::reopenSequence()
{
    emit tochongxindakaichuankou();
    m_reopenStep->after(200, [this] {
        emit tochongxindakaichuankou();
        m_reopenStep->after(200, [this] { emit totongxunshezhixinbotelv(); });
    });
}

void chuankou::timeOut()
{
    qCDebug(lcLink) << "SHISHIxianshiduqushibai0";
    g_pollTimer->stop();
    // A reply cut short is named among the drops, not taken for silence.
    m_assembler.dropRemainder();
    countDrops(false); // the time-out's own note names them
    if (m_current.quiet) {
        count(&Counters::timedOut);
        const QString dropped = m_assembler.dropSummary();
        logNote(tr("%1: no answer").arg(tr("bus scan")) + (dropped.isEmpty() ? QString() : QStringLiteral("; ") + dropped));
        endQuiet(QuietSilent, 0);
        return;
    }
    if (m_cancelled) {
        // The page that asked is gone: nobody waits for this silence.
        m_awaiting = false;
        logNote(tr("%1: no answer").arg(requestName(g_requestCode)));
        lineFreed();
        return;
    }
    count(&Counters::timedOut);
    const QString dropped = m_assembler.dropSummary();
    logNote(tr("%1: no answer").arg(requestName(g_requestCode))
            + (dropped.isEmpty() ? QString() : QStringLiteral("; ") + dropped));
    const int code = g_requestCode;
    // Said first: the baud-rate search below may start the next read at once.
    // The requests waiting behind a silent probe go with it.
    dropRequests(LinkFailure::NoAnswer);
    // A gateway runs at its own rate: one pass, nothing to search.
    if (g_baudRate == QLatin1String("1200") || isTcpPortName(m_openPort)) {
        qCDebug(lcLink) << "xianshiduqushibai111111111";
        emit toxianshiduqushibai();
    } else {
        reopenSequence();
    }
    if (code != 1 && code != 2 && code != 3) {
        emit tozhuxianhongdeng_chuankou();
        emit toshishixianshishibai();
    }
    lineFreed();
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
