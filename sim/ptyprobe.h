#pragma once
// The virtual probe on a pseudo terminal: the program opens portPath() with
// QSerialPort as if a probe hung on a serial adapter. A background thread
// collects requests, lets the VirtualProbe answer and sends the reply at the
// probe's baud rate. It hears only a line set to its own rate, as a real
// probe hears garbage otherwise, and it keeps serving across closes and
// reopens of the port.
#include "virtualprobe.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PtyProbe : public QObject
{
    Q_OBJECT
public:
    explicit PtyProbe(QObject *parent = nullptr);
    ~PtyProbe() override;

    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const { return m_thread.joinable(); }
    QString portPath() const { return m_portPath; }

    // Thread-safe; may be called before start() or while serving.
    void setFault(VirtualProbe::Fault fault);
    void setTaskDelayMs(qint64 ms);
    void setAddress(int address);
    bool setBaudRate(int baud);
    int address() const;
    int baudRate() const;
    void setSplitGapMs(int ms) { m_splitGapMs = ms; } // pause inside a split reply, default 300
    // Runs fn on the probe under its lock (registers, faults, anything else).
    void withProbe(const std::function<void(VirtualProbe &)> &fn);
    // The same on every probe of the line in turn, the first probe first.
    void withEachProbe(const std::function<void(VirtualProbe &)> &fn);
    // Another probe on the same line, as on an RS-485 bus: its own registers
    // and address, the first probe's rate, fault and task delay, and a
    // temperature a little apart so the probes can be told apart. Its
    // electrodes are its own (Electrodes::rackCharacter by its address and
    // place), standing in the first probe's solution. A request reaches the
    // probe with its address; one no probe has meets silence. Before start()
    // only.
    void addProbe(int address);
    // The address of every probe on the line, the first probe's first.
    QList<int> addresses() const;
    // Puts every probe's electrodes into a solution; atOnce: showing it already.
    void setSolution(const VirtualProbe::Solution &solution, bool atOnce = false);
    // The electrodes follow the solution named in this file, read before each
    // request, so that a user moves them by editing it. A missing file is
    // written with the current solution and comments on how to change it;
    // an existing one names where the electrodes stand from the start. A
    // file that cannot be read or parsed leaves the solution as it is.
    bool useSolutionFile(const QString &path, QString *error = nullptr);
    // Reads the file now; true when the solution changed.
    bool takeSolutionFile();

    // Length of the first request in bytes: its full length once known and
    // present, 0 while more bytes are needed, -1 for a function whose length
    // cannot be known (the request then ends with a silence on the line).
    static int requestLength(const QByteArray &bytes);

    // Steady-clock time (ns since the clock's epoch) of the last bytes written
    // to the line, for measuring how soon the program takes up an answer.
    qint64 lastWriteNs() const { return m_lastWriteNs; }

signals:
    // Every complete request heard and the reply sent (empty: none).
    // Emitted from the serving thread.
    void exchanged(const QByteArray &request, const QByteArray &reply);

private:
    void serve();
    void takeRequests(QByteArray &pending);
    void respond(const QByteArray &request);
    bool lineAtProbeRate() const;
    bool readSolutionFile(bool atOnce);
    void putInto(const VirtualProbe::Solution &solution, bool atOnce); // under the lock
    bool send(const QByteArray &bytes, int baud);
    qint64 nowMs() const;

    mutable std::mutex m_mutex; // guards m_probe and m_solutionFile
    QString m_solutionFile;
    VirtualProbe m_probe;
    std::vector<VirtualProbe> m_others; // more probes on the bus
    int m_master = -1;
    QString m_portPath;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_splitGapMs{300};
    std::atomic<qint64> m_lastWriteNs{0};
    qint64 m_startNs = 0;
};
