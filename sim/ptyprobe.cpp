#include "ptyprobe.h"

#include "codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A request that stops short for this long is taken as it is; longer than
// 3.5 characters even at 1200 baud.
const qint64 kSilenceMs = 40;
// While no one holds the port open the master reports a hang-up at once;
// this is how long to wait before looking again. Short, as a real probe
// listens all the time: a program that writes as soon as it has opened the
// port is answered without a wait of the probe's making.
const int kIdleMs = 2;

qint64 steadyNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(qint64 ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

speed_t speedOf(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    default: return B9600;
    }
}

bool crcOk(const QByteArray &frame)
{
    const int n = frame.size();
    if (n < 4)
        return false;
    const quint16 crc = quint16(quint8(frame[n - 2]) | (quint8(frame[n - 1]) << 8));
    return crc16Modbus(frame.left(n - 2)) == crc;
}

const QByteArray kSensorQuery("\xEE\xDD\xCC", 3);

} // namespace

PtyProbe::PtyProbe(QObject *parent)
    : QObject(parent)
    , m_startNs(steadyNs()) // a solution set before start() counts from here
{
}

PtyProbe::~PtyProbe()
{
    stop();
}

bool PtyProbe::start(QString *error)
{
    if (isRunning())
        return true;
    auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
        return false;
    };

    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return fail("posix_openpt");
    if (::grantpt(m_master) != 0)
        return fail("grantpt");
    if (::unlockpt(m_master) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail("ptsname");
    m_portPath = QString::fromLocal8Bit(name);

    // Raw from the start: an echoing line would hand the probe its own replies.
    // (The master's termios are the slave's: one set for the pair.)
    termios tio{};
    if (::tcgetattr(m_master, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    const speed_t speed = speedOf(baudRate());
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    if (::tcsetattr(m_master, TCSANOW, &tio) != 0)
        return fail("tcsetattr");

    m_startNs = steadyNs();
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void PtyProbe::stop()
{
    if (m_thread.joinable()) {
        m_stopping = true;
        m_thread.join();
    }
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void PtyProbe::setFault(VirtualProbe::Fault fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probe.setFault(fault);
}

void PtyProbe::setTaskDelayMs(qint64 ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probe.setTaskDelayMs(ms);
}

void PtyProbe::setAddress(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_probe.setAddress(address);
}

bool PtyProbe::setBaudRate(int baud)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_probe.setBaudRate(baud);
}

int PtyProbe::address() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_probe.address();
}

int PtyProbe::baudRate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_probe.baudRate();
}

void PtyProbe::withProbe(const std::function<void(VirtualProbe &)> &fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    fn(m_probe);
}

void PtyProbe::withEachProbe(const std::function<void(VirtualProbe &)> &fn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    fn(m_probe);
    for (VirtualProbe &p : m_others)
        fn(p);
}

void PtyProbe::addProbe(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    VirtualProbe p;
    p.setAddress(address);
    p.setBaudRate(m_probe.baudRate());
    p.setFault(m_probe.fault());
    p.setTaskDelayMs(m_probe.taskDelayMs());
    const int n = int(m_others.size()) + 1;
    p.setRegister(0x0008, quint16(250 + 13 * n)); // 26.3, 27.6, ... degrees
    // In the same beaker as the first, through electrodes of its own.
    p.setSolution(m_probe.solution(), nowMs(), true);
    p.setElectrodes(Electrodes::rackCharacter(address, n), nowMs());
    m_others.push_back(p);
}

QList<int> PtyProbe::addresses() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<int> out{m_probe.address()};
    for (const VirtualProbe &p : m_others)
        out.append(p.address());
    return out;
}

qint64 PtyProbe::nowMs() const
{
    return (steadyNs() - m_startNs) / 1000000;
}

int PtyProbe::requestLength(const QByteArray &bytes)
{
    if (bytes.startsWith(kSensorQuery))
        return 3;
    if (bytes.size() < 2)
        return 0;
    int length = -1;
    switch (quint8(bytes[1])) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
        length = 8;
        break;
    case 0x0F: case 0x10:
        if (bytes.size() < 7)
            return 0;
        length = 9 + quint8(bytes[6]);
        break;
    default:
        return -1;
    }
    return bytes.size() >= length ? length : 0;
}

bool PtyProbe::lineAtProbeRate() const
{
    termios tio{};
    if (::tcgetattr(m_master, &tio) != 0)
        return false;
    const speed_t line = ::cfgetospeed(&tio);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (line == speedOf(m_probe.baudRate()))
        return true;
    for (const VirtualProbe &p : m_others)
        if (line == speedOf(p.baudRate()))
            return true;
    return false;
}

void PtyProbe::serve()
{
    QByteArray pending;
    qint64 lastByteMs = 0;
    char buffer[512];

    while (!m_stopping) {
        pollfd p{m_master, POLLIN, 0};
        const int ready = ::poll(&p, 1, 10);
        if (ready < 0 && errno != EINTR) {
            sleepMs(kIdleMs);
            continue;
        }
        if (ready <= 0) {
            if (!pending.isEmpty() && nowMs() - lastByteMs >= kSilenceMs) {
                respond(pending);
                pending.clear();
            }
            continue;
        }
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                if (!lineAtProbeRate()) {
                    pending.clear(); // noise at the wrong rate
                    continue;
                }
                pending.append(buffer, int(n));
                lastByteMs = nowMs();
                takeRequests(pending);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
        }
        // Hang-up or EIO: the port is closed on the other side. Wait for the
        // program to open it again.
        pending.clear();
        sleepMs(kIdleMs);
    }
}

void PtyProbe::takeRequests(QByteArray &pending)
{
    for (;;) {
        const int length = requestLength(pending);
        if (length <= 0)
            return; // more bytes to come, or the end is a silence
        const QByteArray request = pending.left(length);
        if (request != kSensorQuery && !crcOk(request)) {
            pending.remove(0, 1); // a stray byte in front: look for a frame after it
            continue;
        }
        pending.remove(0, length);
        respond(request);
    }
}

void PtyProbe::setSolution(const VirtualProbe::Solution &solution, bool atOnce)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    putInto(solution, atOnce);
}

void PtyProbe::putInto(const VirtualProbe::Solution &solution, bool atOnce)
{
    m_probe.setSolution(solution, nowMs(), atOnce);
    for (VirtualProbe &p : m_others)
        p.setSolution(solution, nowMs(), atOnce);
}

bool PtyProbe::useSolutionFile(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        QSaveFile file(path);
        VirtualProbe::Solution current;
        withProbe([&](VirtualProbe &p) { current = p.solution(); });
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
            || file.write(Electrodes::solutionFileText(current).toUtf8()) < 0 || !file.commit()) {
            if (error)
                *error = file.errorString();
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_solutionFile = path;
    }
    readSolutionFile(true); // the electrodes have stood in it since before the start
    return true;
}

bool PtyProbe::takeSolutionFile()
{
    return readSolutionFile(false);
}

bool PtyProbe::readSolutionFile(bool atOnce)
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_solutionFile;
    }
    if (path.isEmpty())
        return false;
    QFile file(path);
    VirtualProbe::Solution solution;
    // Read whole at every request: it is a line or two, and an editor that
    // replaces the file instead of rewriting it is followed just the same.
    if (!file.open(QIODevice::ReadOnly)
        || !Electrodes::solutionFromText(QString::fromUtf8(file.read(4096)), &solution))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (solution == m_probe.solution())
        return false;
    putInto(solution, atOnce);
    return true;
}

void PtyProbe::respond(const QByteArray &request)
{
    takeSolutionFile();
    QByteArray reply;
    int splitAt = 0;
    int baud = 9600;
    termios tio{};
    const bool rateKnown = ::tcgetattr(m_master, &tio) == 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_others.empty()) {
            reply = m_probe.handle(request, nowMs());
            splitAt = m_probe.lastSplitAt();
            baud = m_probe.baudRate();
        } else {
            // Every probe at the line's rate hears the request; the one it is
            // addressed to answers (all do to the sensor's EE DD CC); answers
            // sent at once collide.
            std::vector<VirtualProbe *> bus{&m_probe};
            for (VirtualProbe &p : m_others)
                bus.push_back(&p);
            int answering = 0;
            for (VirtualProbe *p : bus) {
                if (!rateKnown || ::cfgetospeed(&tio) != speedOf(p->baudRate()))
                    continue;
                const QByteArray own = p->handle(request, nowMs());
                if (own.isEmpty())
                    continue;
                if (++answering == 1) {
                    reply = own;
                    splitAt = p->lastSplitAt();
                    baud = p->baudRate();
                } else {
                    splitAt = 0;
                    reply = VirtualProbe::collide(reply, own);
                }
            }
        }
    }
    if (splitAt > 0) {
        if (send(reply.left(splitAt), baud)) {
            sleepMs(m_splitGapMs);
            send(reply.mid(splitAt), baud);
        }
    } else if (!reply.isEmpty()) {
        send(reply, baud);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_probe.commitPending(); // a new address or rate counts from now on
        for (VirtualProbe &p : m_others)
            p.commitPending();
    }
    emit exchanged(request, reply);
}

bool PtyProbe::send(const QByteArray &bytes, int baud)
{
    // A few bytes at a time, each chunk taking as long as it would on the
    // wire: 10 bits a character (start, 8 data, stop).
    const int chunk = 4;
    for (int at = 0; at < bytes.size() && !m_stopping;) {
        const int n = qMin(chunk, bytes.size() - at);
        const ssize_t written = ::write(m_master, bytes.constData() + at, size_t(n));
        if (written < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                sleepMs(1);
                continue;
            }
            return false; // the port went away under the reply
        }
        at += int(written);
        m_lastWriteNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        std::this_thread::sleep_for(std::chrono::microseconds(written * 10 * 1000000LL / baud));
    }
    return true;
}
