#pragma once
// The virtual probe behind the port seam, in the same process: what the
// program writes reaches the probe at once, and its reply arrives after the
// time the bytes would take on the line, on the shared clock. Tests use it to
// run pages against the probe in virtual time; like a real probe it hears
// nothing when the line runs at another baud rate.
#include "serialline.h"
#include "virtualprobe.h"

class ClockTimer;

class SimSerialLine : public SerialLine
{
    Q_OBJECT
public:
    explicit SimSerialLine(VirtualProbe *probe, QObject *parent = nullptr);

    // Another probe on the same line (an RS-485 bus); not owned. A request
    // reaches the probe with its address, at its rate.
    void addProbe(VirtualProbe *probe) { m_probes.append(probe); }
    // The probes of a rack: from now on each probe on the line shows the
    // solution through electrodes of its own (Electrodes::rackCharacter by
    // its address and place on the line; the first keeps the reference pair).
    void giveOwnElectrodes();
    // Every probe on the line into the one beaker; atOnce: showing it already.
    void setSolution(const VirtualProbe::Solution &solution, bool atOnce = false);

    bool open(const QString &name) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    void applySettings(const LineSettings &settings) override { m_settings = settings; }
    qint64 write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override { return m_input.size(); }
    QByteArray readAll() override;
    void discardInput() override { m_input.clear(); }
    QString errorString() const override { return QString(); }

    QList<QByteArray> writes; // every request written, for tests
    const LineSettings &settings() const { return m_settings; }

private:
    void deliver();

    VirtualProbe *m_probe;
    QList<VirtualProbe *> m_probes; // all of them, m_probe first
    bool m_open = false;
    LineSettings m_settings;
    QByteArray m_input;
    QByteArray m_inFlight;
    ClockTimer *m_delivery = nullptr;
};
