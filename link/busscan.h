#pragma once
// Finds the probes on an RS-485 bus: every address 1..247 at one rate or at
// each of them, with a read every probe answers (its temperature register,
// which also lets the technician tell the probes apart). Each read goes
// through the hub with a wait fitted to the rate, so a silent address costs a
// tenth of a second instead of the hub's ten. No widget, no sleep: the hub's
// Clock drives it, so tests run it in virtual time.
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

class chuankou;

class BusScan : public QObject
{
    Q_OBJECT
public:
    // What came back from one address. Silence is not kept.
    enum class Kind {
        Probe,        // a whole, checked answer
        Refused,      // an exception reply from that address: a probe all the same
        BadCrc,       // bytes came, but no frame with a right CRC (two probes talking at once, noise)
        OtherAddress, // a frame from another address than asked (two probes with one address, a late reply)
        Garbled,      // a frame of the wrong shape
    };
    struct Entry {
        int address = 0;
        int baud = 0;
        Kind kind = Kind::Probe;
        int temperatureTenths = -1; // Probe: the temperature register
        int exception = 0;          // Refused: the probe's code
        int otherAddress = 0;       // OtherAddress: who answered
        bool isProbe() const { return kind == Kind::Probe || kind == Kind::Refused; }
    };

    static constexpr int kFirstAddress = 1;
    static constexpr int kLastAddress = 247;
    // Read one register (temperature, 0x0008): 8 bytes out, 7 back.
    static constexpr int kRequestBytes = 8;
    static constexpr int kAnswerBytes = 7;
    // Time a probe may take to start its answer, and a USB adapter's latency.
    static constexpr int kMarginMs = 80;
    // What a network gateway adds: its own round trip and its wait on the bus.
    static constexpr int kGatewayMarginMs = 250;

    // How long one address is given: the request and the answer on the wire
    // (11 bits a character, so a parity bit fits too) and the margin.
    static int waitMs(int baud, int requestBytes = kRequestBytes, int answerBytes = kAnswerBytes);
    // The wait this scan gives each address at baud: the one set, or the
    // one fitted to the rate (with a gateway's allowance over a network).
    int addressWaitMs(int baud) const;
    // 0: fitted to the rate; otherwise this many ms per address (slow probes, slow gateways).
    void setWaitMs(int ms) { m_fixedWaitMs = ms; }
    // The read sent to an address: "05 03 00 08 00 01" and its CRC items.
    static QString requestText(int address);
    // "21.4 \u2103" for 214 tenths.
    static QString temperatureText(int tenths);
    // What an entry says, for the list: the reading of a probe, the trouble of a problem.
    static QString describe(const Entry &e);

    explicit BusScan(chuankou *hub, QObject *parent = nullptr);
    ~BusScan() override;

    // Asks every address at each rate in turn (1200, 2400, 4800, 9600); false
    // when the port is not open or a scan runs. The line returns to its rate
    // afterwards.
    bool start(const QList<int> &rates);
    // Stops after the read on the line; finished() follows.
    void cancel();
    bool isRunning() const { return m_running; }
    bool wasCancelled() const { return m_cancelled; }
    // Every address of every rate was asked.
    bool isComplete() const { return m_complete; }
    // Where a scan that could not finish stopped, and why ("" otherwise).
    int stoppedAtAddress() const { return m_stoppedAt; }
    QString stopReason() const { return m_stopReason; }

    int total() const { return m_rates.size() * (kLastAddress - kFirstAddress + 1); }
    int done() const { return m_done; }
    int currentAddress() const { return m_address; }
    int currentBaud() const { return m_rates.value(m_rateIndex); }
    // The time left if every address still to ask stays silent.
    int msLeft() const;

    // Probes and problems in the order found.
    QList<Entry> entries() const { return m_entries; }
    QList<Entry> probes() const;

signals:
    // An address has been asked (or the next one is about to be).
    void progressed();
    void found(const BusScan::Entry &entry);
    void finished();

private:
    void next();
    void onDone(int result, int exception);
    void finish();
    void stop(const QString &reason);
    // A late answer of an address asked before, now silent in the list: credited to it.
    bool creditLateAnswer(const QByteArray &frame);

    QPointer<chuankou> m_hub;
    QList<int> m_rates;
    QList<Entry> m_entries;
    int m_rateIndex = 0;
    int m_address = kFirstAddress;
    int m_done = 0;
    bool m_running = false;
    bool m_waiting = false; // a read of ours is on the line
    bool m_cancelled = false;
    bool m_complete = false;
    int m_stoppedAt = 0;
    QString m_stopReason;
    int m_fixedWaitMs = 0;
    bool m_gateway = false;
};

Q_DECLARE_METATYPE(BusScan::Entry)
