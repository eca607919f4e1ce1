#include "chuankou.h"

#include "catalogue.h"
#include "clock.h"
#include "codec.h"
#include "commsettings.h"
#include "globals.h"
#include "linetiming.h"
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

qint32 baudOf(const QString &rate)
{
    const int baud = rate.toInt();
    return baud > 0 ? baud : 9600;
}
} // namespace

chuankou::chuankou(QObject *parent)
    : QObject(parent)
    , m_factory([] { return createSerialLine(g_portName); })
{
    m_open = false;
    g_requestCode = 0;
    g_portOpen = 0;

    Clock *clock = Clock::instance();
    m_poll = clock->createTimer(this);
    connect(m_poll, &ClockTimer::timeout, this, &chuankou::readMyCom);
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
}

void chuankou::setLineFactory(SerialLineFactory factory)
{
    m_factory = std::move(factory);
}

void chuankou::on_pushButton_clicked()
{
    if (m_connecting)
        cancelConnect();
    else if (m_open)
        closePort(tr("port closed"));
    else
        openPort();
}

bool chuankou::openPort()
{
    // The old line may be the sender whose signal brought us here: it goes
    // once its emission has returned, never under it.
    if (myCom) {
        disconnect(myCom, nullptr, this, nullptr);
        myCom->deleteLater();
    }
    myCom = m_factory();
    // A gateway connects in the background; the port counts as open only
    // once it is connected. Listened to before open(): a network that is
    // unreachable may refuse inside it.
    connect(myCom, &SerialLine::connected, this, [this] {
        m_connecting = false;
        finishOpen();
        if (m_readAfterConnect) {
            m_readAfterConnect = false;
            m_reopenStep->after(200, [this] { emit totongxunshezhixinbotelv(); });
        }
    });
    connect(myCom, &SerialLine::connectFailed, this, [this](const QString &why) {
        m_connecting = false;
        m_readAfterConnect = false;
        openFailed(why, false);
    });
    if (!myCom->open(g_portName)) {
        openFailed(myCom->errorString(), myCom->openErrorIsPermission());
        return false;
    }
    if (!myCom) // refused inside open(), and said so
        return false;
    if (myCom->isConnecting()) {
        m_connecting = true;
        logNote(tr("connecting to %1").arg(tcpEndpointText(g_portName)));
        emit portConnecting(tcpEndpointText(g_portName));
        return true;
    }
    finishOpen();
    return true;
}

void chuankou::openFailed(const QString &why, bool permission)
{
    m_openError = why;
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
    // Possibly under the line's own signal: it goes once that has returned.
    disconnect(myCom, nullptr, this, nullptr);
    myCom->deleteLater();
    myCom = nullptr;
    // The page behind the box shows the closed port before the box waits for OK.
    emit totongxinshezhichuankoudabukai();
    emit userError(tr("Error"), text);
}

void chuankou::cancelConnect()
{
    m_connecting = false;
    m_readAfterConnect = false;
    disconnect(myCom, nullptr, this, nullptr);
    myCom->close();
    myCom->deleteLater();
    myCom = nullptr;
    logNote(tr("connection to %1 cancelled").arg(tcpEndpointText(g_portName)));
    emit totongxinshezhichuankoudabukai();
}

void chuankou::finishOpen()
{
    m_openError.clear();
    applyLineSettings(g_baudRate);
    m_lineRate = g_baudRate;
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
    m_quietSince = -1; // the next line starts silent
    // Nothing can answer a closed port: no wait, no time-out, no next step,
    // no repeat, no read-back waiting for the probe.
    m_poll->stop();
    m_timeout->stop();
    m_step->cancel();
    m_held = false;
    while (!m_chains.isEmpty())
        endChain(m_chains.first().id);
    for (const Repeating &r : qAsConst(m_repeats)) {
        r.timer->stop();
        r.timer->deleteLater();
    }
    m_repeats.clear();
    m_tasks.clear();
    m_recoveries.clear();
    m_closeReason = why;
    logNote(why);
    emit portStateChanged(false);
    dropRequests(LinkFailure::PortClosed, LinkFailure::PortClosed);
}

void chuankou::dropRequests(int reason, int currentReason)
{
    // Each page that was waiting hears of it once, not once per request.
    QList<QObject *> told;
    QList<Request> dropped = m_queue;
    m_queue.clear();
    for (const Request &r : qAsConst(dropped))
        endChain(r.chain);
    if (m_awaiting)
        endChain(m_current.chain);
    const bool current = m_awaiting && !m_cancelled;
    if (m_awaiting) {
        m_awaiting = false;
        if (!current)
            told.append(m_current.asker.data());
    }
    if (current) {
        Reply reply{m_current, false, currentReason, {}};
        finishCurrent(reply);
        told.append(m_current.asker.data());
    }
    for (const Request &r : qAsConst(dropped)) {
        if (r.kind == Request::Quiet) {
            // The scan hears of its read, or it would wait for it forever.
            emit replied(Reply{r, false, reason, {}});
            emit quietRequestDone(QuietDropped, 0);
            continue;
        }
        // A read-back after an unknown outcome keeps the page's own words.
        if (r.kind == Request::Bare || r.recovery || told.contains(r.asker.data()))
            continue;
        told.append(r.asker.data());
        emit replied(Reply{r, false, reason, {}});
        if (!r.replyOnly)
            emit operationFailed(r.code, reason);
    }
}

void chuankou::finishCurrent(const Reply &reply)
{
    // The end of a request that brought no answer its page can use.
    const Request &r = reply.request;
    emit replied(reply);
    if (r.kind == Request::Quiet) {
        emit quietRequestDone(QuietDropped, 0);
        return;
    }
    if (r.kind == Request::Operation && !r.recovery && !r.replyOnly)
        emit operationFailed(r.code, reply.exception);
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

void chuankou::setPortRate(const QString &rate)
{
    if (!m_open || rate == m_openBaud)
        return;
    m_openBaud = rate;
    if (!isLineBusy() && !m_lineOwner) {
        applyLineSettings(rate);
        m_lineRate = rate;
    }
    logNote(tr("port %1 now at %2 baud").arg(m_openPort, rate));
    emit portStateChanged(true);
}

void chuankou::claimLine(QObject *owner)
{
    const bool wasClaimed = m_lineOwner != nullptr;
    m_lineOwner = owner;
    if (!wasClaimed && owner)
        emit lineClaimed(true);
}

void chuankou::releaseLine(QObject *owner)
{
    if (m_lineOwner != owner)
        return;
    m_lineOwner = nullptr;
    emit lineClaimed(false);
    // The line goes back to the rate it was opened at before anyone else asks.
    if (m_open && m_lineRate != m_openBaud) {
        applyLineSettings(m_openBaud);
        m_lineRate = m_openBaud;
        logNote(tr("port %1 back at %2 baud").arg(m_openPort, m_openBaud));
    }
    if (!isLineBusy())
        lineFreed();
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
    m_lineBits = bitsPerCharacter(s);
    myCom->applySettings(s);
}

bool chuankou::isLineBusy() const
{
    return m_awaiting || m_held || m_step->isPending();
}

int chuankou::pollInterval() const
{
    return m_poll->isActive() ? m_poll->interval() : 0;
}

bool chuankou::isRepeating(QObject *asker, int code) const
{
    for (const Repeating &r : m_repeats)
        if (r.code == code && r.asker == asker && (asker || r.anonymous))
            return true;
    return false;
}

Request chuankou::makeRequest(int code, QObject *asker, const RequestContext &context, Request::Kind kind) const
{
    const Operation &op = operation(code);
    Request r;
    r.kind = kind;
    r.code = code;
    r.asker = asker;
    r.context = context;
    r.text = requestText(op, context);
    r.rate = m_openBaud;
    r.pollMs = op.pollMs;
    r.timeoutMs = kTimeoutPolls * op.pollMs;
    return r;
}

bool chuankou::makeFrameRequest(Request *r, const QString &text, const QString &name)
{
    QByteArray bytes;
    r->text = text.trimmed();
    r->context = RequestContext::current(0);
    if (r->rate.isEmpty())
        r->rate = m_openBaud;
    return frameBytes(r->text, name, &bytes);
}

void chuankou::send(int code, QObject *asker)
{
    if (code != 0 && operation(code).code == 0)
        return;
    enqueue(makeRequest(code, asker, RequestContext::current(code)));
}

void chuankou::ask(int code, QObject *asker, const RequestContext &context)
{
    if (operation(code).code == 0)
        return;
    Request r = makeRequest(code, asker, context);
    r.replyOnly = true;
    enqueue(r);
}

bool chuankou::sendFrame(const QString &frameText, QObject *asker)
{
    if (!m_open) {
        if (!isLineBusy())
            g_requestCode = 0;
        logNote(tr("manual frame: port not open"));
        return false;
    }
    Request r;
    r.kind = Request::Manual;
    r.asker = asker;
    if (!makeFrameRequest(&r, frameText, requestName(0)))
        return false;
    enqueue(r);
    return true;
}

bool chuankou::sendQuiet(const QString &frameText, int timeoutMs, const QString &rate, QObject *asker)
{
    if (!m_open)
        return false;
    Request r;
    r.kind = Request::Quiet;
    r.asker = asker;
    r.rate = rate;
    r.timeoutMs = timeoutMs;
    if (!makeFrameRequest(&r, frameText, tr("bus scan")))
        return false;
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

void chuankou::enqueue(const Request &request)
{
    Request r = request;
    r.id = m_nextId++;
    const QString name = requestName(r);
    if (!m_open) {
        if (!isLineBusy())
            g_requestCode = r.code;
        logNote(tr("%1: port not open").arg(name));
        if (r.kind == Request::Operation) {
            emit replied(Reply{r, false, LinkFailure::PortClosed, {}});
            if (!r.replyOnly)
                emit operationFailed(r.code, LinkFailure::PortClosed);
        }
        return;
    }
    if (r.kind == Request::Operation) {
        // No frame leaves before the probe's address is known: its first item
        // would go out as an address. The sensor's own request needs none.
        const bool sensorRequest = r.code == 1 && r.context.moduleType != 0;
        if (!sensorRequest && !isSlaveAddressText(r.address())) {
            logNote(tr("%1: no slave address yet, nothing sent").arg(name));
            emit replied(Reply{r, false, LinkFailure::NoAddress, {}});
            if (!r.replyOnly)
                emit operationFailed(r.code, LinkFailure::NoAddress);
            return;
        }
        QByteArray bytes;
        // Checked now, while the page that filled the payload still waits for it.
        if (operation(r.code).slotWaitMs == 0 && !frameBytes(r.text, name, &bytes)) {
            emit replied(Reply{r, false, LinkFailure::BadFrame, {}});
            if (!r.replyOnly)
                emit operationFailed(r.code, LinkFailure::BadFrame);
            return;
        }
    }
    if (isLineBusy() || !mayBegin(r)) {
        // A repeating read behind a silent probe does not pile up (a request
        // for one probe of several is its asker's to count).
        for (const Request &q : qAsConst(m_queue))
            if (r.kind == Request::Operation && !r.replyOnly && q.kind == r.kind && q.code == r.code
                && q.asker == r.asker && q.address() == r.address())
                return;
        m_queue.append(r);
        return;
    }
    begin(r);
}

bool chuankou::mayBegin(const Request &r) const
{
    // While a chain runs, its probe hears only the chain (a request with no
    // address of its own waits for every chain).
    for (const Chain &c : m_chains)
        if (c.id != r.chain && (r.address().isEmpty() || c.address == r.address()))
            return false;
    // While a scan owns the line only its own reads leave, and the chains
    // begun before it.
    return !m_lineOwner || (r.kind == Request::Quiet && r.asker == m_lineOwner) || r.chain != 0;
}

chuankou::Chain *chuankou::chainOf(int id)
{
    for (Chain &c : m_chains)
        if (c.id == id)
            return &c;
    return nullptr;
}

int chuankou::holdAddress(const Request &r)
{
    if (r.chain && chainOf(r.chain))
        return r.chain;
    Chain c;
    c.id = m_nextChain++;
    c.address = r.address();
    c.asker = r.asker;
    c.step = new Step(this);
    m_chains.append(c);
    return c.id;
}

void chuankou::endChain(int id)
{
    for (int i = 0; i < m_chains.size(); ++i) {
        if (m_chains.at(i).id != id)
            continue;
        // Possibly from within its own step: it goes once that has returned.
        m_chains.at(i).step->cancel();
        m_chains.at(i).step->deleteLater();
        m_chains.removeAt(i);
        return;
    }
}

void chuankou::begin(const Request &r)
{
    m_current = r;
    m_awaiting = true;
    m_cancelled = false;
    g_requestCode = r.kind == Request::Operation ? r.code : 0;
    const int slotWaitMs = r.kind == Request::Operation ? operation(r.code).slotWaitMs : 0;
    const int waitMs = qMax(slotWaitMs, gapLeftMs(r.rate.isEmpty() ? m_lineRate : r.rate));
    if (waitMs > 0)
        m_step->after(waitMs, [this] { transmitCurrent(); });
    else
        transmitCurrent();
}

int chuankou::gapLeftMs(const QString &rate) const
{
    if (m_quietSince < 0)
        return 0;
    // Modbus needs the line silent between frames, and an RS-485 transceiver
    // needs that time to turn round; the slower of the two rates decides.
    const int bits = m_lineBits;
    const int gap = qMax(interFrameGapMs(baudOf(rate), bits), interFrameGapMs(baudOf(m_lineRate), bits));
    const qint64 since = Clock::instance()->nowMs() - m_quietSince;
    return since >= gap ? 0 : int(gap - since);
}

void chuankou::transmitCurrent()
{
    const Request &r = m_current;
    if (!transmit(r)) {
        // A port lost on the write has already told everyone.
        if (!m_open)
            return;
        if (r.kind == Request::Quiet) {
            endQuiet(QuietSilent, 0);
            return;
        }
        m_awaiting = false;
        endChain(r.chain);
        if (r.kind == Request::Operation) {
            emit replied(Reply{r, false, LinkFailure::BadFrame, {}});
            if (!r.replyOnly)
                emit operationFailed(r.code, LinkFailure::BadFrame);
        }
        lineFreed();
        return;
    }
    m_timeout->start(r.timeoutMs);
    m_answerProgress = 0;
    if (r.kind != Request::Operation && r.kind != Request::Bare)
        return;
    const Operation &op = operation(r.code);
    // One asked for a single probe of several is read again by its asker, not by a repeat.
    if (op.repeatMs > 0 && r.kind == Request::Operation && !r.replyOnly
        && !(op.repeatWhileUnconfirmed && r.context.doCalConfirmed))
        startRepeat(r);
    // A task the probe now runs for this page, or one it ends.
    if (op.taskExit) {
        bool known = false;
        for (const OpenTask &t : qAsConst(m_tasks))
            known = known || (t.asker == r.asker && t.exitCode == op.taskExit && t.context.address == r.address());
        if (!known)
            m_tasks.append({r.asker, op.taskExit, r.context});
    } else if (op.endsTask) {
        for (int i = m_tasks.size() - 1; i >= 0; --i)
            if (m_tasks.at(i).exitCode == r.code && m_tasks.at(i).context.address == r.address())
                m_tasks.removeAt(i);
    }
}

void chuankou::startRepeat(const Request &r)
{
    // Each sending restarts the interval, as one timer per operation would.
    for (Repeating &rep : m_repeats) {
        if (rep.code == r.code && rep.asker == r.asker && rep.anonymous == !r.asker) {
            rep.timer->start(operation(r.code).repeatMs);
            return;
        }
    }
    Repeating rep;
    rep.code = r.code;
    rep.asker = r.asker;
    rep.anonymous = !r.asker;
    rep.context = r.context;
    rep.timer = Clock::instance()->createTimer(this);
    ClockTimer *timer = rep.timer;
    connect(timer, &ClockTimer::timeout, this, [this, timer] {
        for (int i = 0; i < m_repeats.size(); ++i) {
            if (m_repeats.at(i).timer == timer) {
                repeatTick(i);
                return;
            }
        }
    });
    m_repeats.append(rep);
    timer->start(operation(r.code).repeatMs);
}

void chuankou::repeatTick(int index)
{
    const Repeating rep = m_repeats.at(index);
    if (!rep.anonymous && !rep.asker) {
        // Its page is gone.
        rep.timer->stop();
        rep.timer->deleteLater();
        m_repeats.removeAt(index);
        return;
    }
    enqueue(makeRequest(rep.code, rep.asker, rep.context));
}

void chuankou::stopRepeating(QObject *asker, int code)
{
    for (int i = m_repeats.size() - 1; i >= 0; --i) {
        const Repeating &rep = m_repeats.at(i);
        if (rep.asker == asker && rep.anonymous == !asker && (code == 0 || rep.code == code)) {
            // Possibly from within its own tick: it goes once that has returned.
            rep.timer->stop();
            rep.timer->deleteLater();
            m_repeats.removeAt(i);
        }
    }
    for (int i = m_queue.size() - 1; i >= 0; --i) {
        const Request &q = m_queue.at(i);
        if (q.kind == Request::Operation && q.asker == asker && operation(q.code).repeatMs > 0
            && (code == 0 || q.code == code))
            m_queue.removeAt(i);
    }
}

void chuankou::follow(const Request &from, int code)
{
    // The chain's own request takes the place of the same one waiting its turn.
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).kind == Request::Operation && m_queue.at(i).code == code
            && m_queue.at(i).asker == from.asker && m_queue.at(i).address() == from.address())
            m_queue.removeAt(i);
    if (!m_open) {
        endChain(from.chain);
        lineFreed();
        return;
    }
    Request next = makeRequest(code, from.asker, from.context);
    next.id = m_nextId++;
    next.chain = from.chain;
    next.replyOnly = from.replyOnly;
    // Another probe's request may be on the line: the chains' next steps go
    // first after it, in the order they became due.
    if (isLineBusy() || !mayBegin(next)) {
        int at = 0;
        while (at < m_queue.size() && m_queue.at(at).chain != 0)
            ++at;
        m_queue.insert(at, next);
        return;
    }
    begin(next);
}

void chuankou::lineFreed()
{
    m_held = false;
    while (m_open && !isLineBusy()) {
        int next = -1;
        for (int i = 0; i < m_queue.size() && next < 0; ++i)
            if (mayBegin(m_queue.at(i)))
                next = i;
        if (next < 0)
            return;
        begin(m_queue.takeAt(next));
    }
}

void chuankou::cancelRequestsOf(QObject *asker)
{
    if (!asker)
        return;
    for (int i = m_queue.size() - 1; i >= 0; --i)
        if (m_queue.at(i).asker == asker)
            m_queue.removeAt(i);
    stopRepeating(asker, 0);
    for (int i = m_recoveries.size() - 1; i >= 0; --i)
        if (m_recoveries.at(i).asker == asker)
            m_recoveries.removeAt(i);
    // Waiting between two steps: the next frame never leaves.
    for (int i = m_chains.size() - 1; i >= 0; --i)
        if (m_chains.at(i).asker == asker)
            endChain(m_chains.at(i).id);
    if (m_current.asker == asker) {
        if (m_awaiting && m_step->isPending()) {
            // Not on the line yet: it never leaves.
            m_step->cancel();
            m_awaiting = false;
            m_timeout->stop();
            m_poll->stop();
        } else if (m_awaiting) {
            // On the line: its answer is still taken, so the next request's is not mistaken for it.
            m_cancelled = true;
        }
    }
    endTasksOf(asker);
    if (!isLineBusy())
        lineFreed();
}

void chuankou::endTasksOf(QObject *asker)
{
    for (int i = m_tasks.size() - 1; i >= 0; --i) {
        if (m_tasks.at(i).asker != asker)
            continue;
        const OpenTask task = m_tasks.takeAt(i);
        // The probe would otherwise go on with a task nobody will finish.
        logNote(tr("%1: the page that started it was left").arg(operationText(task.exitCode)));
        enqueue(makeRequest(task.exitCode, nullptr, task.context, Request::Bare));
    }
}

void chuankou::takeRecoveries(const QString &address)
{
    for (int i = m_recoveries.size() - 1; i >= 0; --i) {
        if (m_recoveries.at(i).address() != address)
            continue;
        Request r = m_recoveries.takeAt(i);
        // Queued, not begun: the answer that brought it is still being
        // handled, and its page's slot and chain come first.
        if (r.asker) {
            r.id = m_nextId++;
            m_queue.append(r);
        }
    }
}

QString chuankou::requestName(const Request &r) const
{
    if (r.kind == Request::Quiet)
        return tr("bus scan");
    return requestName(r.kind == Request::Manual ? 0 : r.code);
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

bool chuankou::transmit(const Request &r)
{
    QByteArray bytes;
    const QString name = requestName(r);
    if (!frameBytes(r.text, name, &bytes))
        return false;
    // The request leaves at the rate it was made for.
    if (!r.rate.isEmpty() && r.rate != m_lineRate) {
        applyLineSettings(r.rate);
        m_lineRate = r.rate;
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
    m_poll->start(r.pollMs);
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
        m_quietSince = m_lastBytesAt;
    }
    if (bytes.isEmpty() && m_assembler.buffered().isEmpty())
        return false;
    const FrameAssembler::Result r = m_assembler.feed(bytes);
    countDrops(true);
    // The time-out runs from the write; only the awaited answer coming in
    // gives it more time. Noise, garbage and other slaves' replies do not, or
    // a noisy line would hold it off for ever.
    // It takes at least the slave and the function, and the answer growing:
    // a lone byte that happens to be the address is no progress.
    const int progress = m_assembler.holdsAnswerStart() ? m_assembler.buffered().size() : 0;
    if (r == FrameAssembler::Result::Incomplete && m_awaiting && m_timeout->isActive() && progress >= 2
        && progress > m_answerProgress) {
        m_answerProgress = progress;
        m_timeout->start(m_current.timeoutMs);
    }
    if (r == FrameAssembler::Result::Incomplete)
        return false;
    if (!m_awaiting) {
        // The answer to a request that has already ended (timed out, or the
        // port's last request): never taken for another one, never a result.
        count(&Counters::dropped);
        logTraffic(QStringLiteral("RX"), m_assembler.frame(), tr("late answer, dropped"));
        return false;
    }
    dispatch(m_assembler.frame(), r == FrameAssembler::Result::Exception);
    return true;
}

void chuankou::readMyCom()
{
    if (takeBytes())
        return;
    if (!m_awaiting)
        return;

    // The sensor's short answer carries no CRC: take it once nothing more came.
    if (m_assembler.holdsShortSensorAnswer()
        && Clock::instance()->nowMs() - m_lastBytesAt >= shortAnswerQuietMs(baudOf(m_lineRate))) {
        m_assembler.takeShortSensorAnswer();
        dispatch(m_assembler.frame(), false);
        return;
    }
    // Text sent with "Hex send" off is no request we can check: take whatever
    // has arrived, after a short settle.
    if (!m_assembler.isModbus() && !m_assembler.isSensorRequest() && !m_assembler.buffered().isEmpty()) {
        m_poll->stop();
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
    m_poll->stop();
    m_timeout->stop();
    const Request request = m_current;
    g_response = toResponseText(frame);
    const int exceptionCode = exception && frame.size() > 2 ? quint8(frame.at(2)) : 0;
    logTraffic(QStringLiteral("RX"), frame,
               exception ? tr("refused: exception %1, %2")
                               .arg(QStringLiteral("%1").arg(exceptionCode, 2, 16, QLatin1Char('0')).toUpper(),
                                    exceptionMeaning(exceptionCode))
                         : QString());
    qCDebug(lcLink) << "answer" << g_response;
    const Reply reply{request, !exception, exceptionCode, frame};

    if (request.kind == Request::Quiet) {
        // A scan's answer tells only the scan; a refusal is a probe all the same.
        count(exception ? &Counters::refused : &Counters::answered);
        if (!exception)
            emit tozhuxianlvdeng_chuankou();
        emit replied(reply);
        endQuiet(exception ? QuietRefused : QuietAnswered, exceptionCode);
        return;
    }
    const bool cancelled = m_cancelled;
    m_awaiting = false;
    // The probe answers again: a write whose outcome was unknown can be read back.
    takeRecoveries(request.address());
    const int code = request.kind == Request::Operation ? request.code : 0;
    if (exception) {
        // The probe refused the request: end the operation without its success
        // branch. No baud-rate search either: the probe did answer.
        count(&Counters::refused);
        g_requestCode = 0;
        endChain(request.chain);
        emit tozhuxianhongdeng_chuankou();
        if (!cancelled && request.kind != Request::Bare) {
            emit replied(reply);
            if (request.kind == Request::Operation && !request.replyOnly) {
                if (code >= 1 && code <= 3)
                    emit toxianshiduqushibai();
                else
                    emit toshishixianshishibai();
                // Last, so the reason stands over the page's plain failure text.
                emit operationFailed(code, exceptionCode);
            }
        }
        lineFreed();
        return;
    }

    count(&Counters::answered);
    emit tozhuxianlvdeng_chuankou();
    g_requestCode = 0;
    if (cancelled || request.kind == Request::Bare) {
        // The page that asked is gone; its task's end wants no branch.
        endChain(request.chain);
        lineFreed();
        return;
    }
    const Operation &op = operation(code);
    const bool branch = op.code != 0 && op.branch != Branch::None;
    if (!branch) {
        endChain(request.chain);
        emit replied(reply);
        lineFreed();
        return;
    }
    // The branch holds the probe's address: requests to it made on the way
    // (by whoever hears the reply, or by the pages' slots) wait until the
    // chain has sent its own.
    Reply held = reply;
    held.request.chain = holdAddress(request);
    emit replied(held);
    runBranch(held);
}

void chuankou::runBranch(const Reply &reply)
{
    const Request &request = reply.request;
    const int code = request.code;
    const int chain = request.chain;
    const Operation &op = operation(code);
    Chain *c = chainOf(chain);
    if (!c) { // its page was left while the reply was being told
        lineFreed();
        return;
    }
    // The chain's waits are its own: the line serves other probes meanwhile.
    Step *step = c->step;
    const auto done = [this, chain] {
        endChain(chain);
        lineFreed();
    };
    switch (op.branch) {
    case Branch::None:
        done();
        return;
    case Branch::Reopen:
        done();
        reopenSequence();
        return;
    case Branch::ByCalPoint:
        follow(request, request.context.doCalPoint == 1 ? 44 : 45);
        return;
    case Branch::ZeroPoll:
        if (responseChar(reply.text(), 13) != QLatin1String("0")) {
            stopRepeating(request.asker, code);
            step->after(1000, [this, reply, done] {
                // The page reads this answer, whatever came on the line since.
                g_response = reply.text();
                if (!reply.request.replyOnly)
                    emit tozhuodujiaozhunxianshidianzijiaolingjieguo();
                done();
            });
            lineFreed(); // other probes meanwhile
        } else if (isRepeating(request.asker, code)) {
            // No repeat means the page was left: the poll ends with it, or a
            // probe that never finishes would be asked forever.
            step->after(3000, [this, request, code, done] {
                if (isRepeating(request.asker, code))
                    follow(request, code);
                else
                    done();
            });
            lineFreed();
        } else {
            done();
        }
        return;
    case Branch::Plain:
        step->after(op.preWaitMs, [this, reply, step, done] {
            const Request &r = reply.request;
            const Operation &row = operation(r.code);
            // Set right before the page's slot runs, so no later answer is read in its place.
            g_response = reply.text();
            if (row.signal && !r.replyOnly)
                (this->*row.signal)();
            if (!m_open) // a page's slot closed the port
                return;
            if (!chainOf(r.chain)) // ... or left the page
                return;
            if (!row.followUp) {
                done();
                return;
            }
            if (row.waitMs > 0)
                emit stepWaiting(r.code, row.waitMs);
            step->after(row.waitMs, [this, r] { follow(r, operation(r.code).followUp); });
            if (chainOf(r.chain)) // still waiting: other probes meanwhile
                lineFreed();
        });
        if (chainOf(chain))
            lineFreed();
        return;
    }
}

void chuankou::reopenSequence()
{
    // Close, and after a pause open again at the rate the communication page
    // chose (g_baudRate), then ask it to read the probe at that rate.
    if (m_open)
        closePort(tr("reopening the port"));
    m_reopenStep->after(200, [this] {
        if (!m_open && !m_connecting && !openPort())
            return;
        // A gateway reconnecting asks once it is connected.
        if (m_connecting) {
            m_readAfterConnect = true;
            return;
        }
        m_reopenStep->after(200, [this] { emit totongxunshezhixinbotelv(); });
    });
}

void chuankou::timeOut()
{
    qCDebug(lcLink) << "time-out";
    m_poll->stop();
    m_quietSince = Clock::instance()->nowMs();
    // A reply cut short is named among the drops, not taken for silence.
    m_assembler.dropRemainder();
    countDrops(false); // the time-out's own note names them
    const Request request = m_current;
    // A step that went unanswered ends its chain.
    endChain(request.chain);
    const QString dropped = m_assembler.dropSummary();
    const QString note = tr("%1: no answer").arg(requestName(request))
                         + (dropped.isEmpty() ? QString() : QStringLiteral("; ") + dropped);
    if (request.kind == Request::Quiet) {
        count(&Counters::timedOut);
        logNote(note);
        emit replied(Reply{request, false, LinkFailure::NoAnswer, {}});
        endQuiet(QuietSilent, 0);
        return;
    }
    if (request.replyOnly && !m_cancelled) {
        // One probe of several is silent: its asker hears it, and the
        // others' requests go on (no baud-rate search, nothing dropped).
        count(&Counters::timedOut);
        logNote(note);
        m_awaiting = false;
        emit replied(Reply{request, false, LinkFailure::NoAnswer, {}});
        lineFreed();
        return;
    }
    if (m_cancelled || request.kind == Request::Bare || request.recovery) {
        // Nobody waits for this silence: the page that asked is gone, or the
        // read-back waits for the probe's next answer.
        m_awaiting = false;
        logNote(note);
        if (request.recovery && !m_cancelled && request.asker)
            m_recoveries.append(request);
        lineFreed();
        return;
    }
    count(&Counters::timedOut);
    logNote(note);
    const int code = request.kind == Request::Operation ? request.code : 0;
    // A write that went unanswered may still have been taken: its page says
    // so, and reads back what the probe holds once the probe answers again.
    const int readBack = code ? operation(code).readBack : 0;
    // Said first: the baud-rate search below may start the next read at once.
    // The requests waiting behind a silent probe go with it.
    dropRequests(LinkFailure::NoAnswer, readBack ? LinkFailure::MaybeTaken : LinkFailure::NoAnswer);
    // A gateway runs at its own rate: one pass, nothing to search.
    if (g_baudRate == QLatin1String("1200") || isTcpPortName(m_openPort)) {
        emit toxianshiduqushibai();
        if (readBack) {
            Request r = makeRequest(readBack, request.asker, request.context);
            r.recovery = true;
            enqueue(r);
        }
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
