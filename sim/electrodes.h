#pragma once
// The virtual probe's sensors as physics: what each reads at a given time.
// In the stream the readings drift slowly and smoothly around their bases; in
// a pH buffer or ORP standard the two electrodes settle on the solution over
// some tens of seconds, the pH electrode through its own slope at the water's
// temperature, and jitter by a few tenths of a millivolt. Nothing here knows
// a register or a frame: virtualprobe.h files these readings in its register
// map. Deterministic: equal times give equal readings.
#include <QList>
#include <QString>
#include <QtGlobal>

class Electrodes
{
public:
    // What the electrodes stand in: the water being measured, a pH buffer or
    // an ORP standard.
    struct Solution {
        enum Kind { Sample, PhBuffer, OrpStandard };
        Kind kind = Sample;
        double value = 0; // pH of the buffer, mV of the standard
        bool operator==(const Solution &o) const { return kind == o.kind && value == o.value; }
        bool operator!=(const Solution &o) const { return !(*this == o); }
    };

    // The quantities of the stream, each in the unit the probe reports it in.
    enum Quantity {
        Conductivity,    // hundredths of mS/cm
        Temperature,     // tenths of a degree Celsius
        Ph,              // hundredths of pH
        Orp,             // tenths of mV
        Turbidity,       // thousandths of NTU
        DissolvedOxygen, // hundredths of mg/L
        Pressure,        // thousandths
    };

    static constexpr double kNernstMvAt25 = 59.16; // mV per pH

    // What sets one pair of electrodes apart from another of its kind. The
    // defaults are the reference pair a probe alone has: a good pH electrode
    // slightly off the ideal, so that a calibration has something to correct
    // and rates "good" (at 25 degrees -173.6 mV at pH 10.00, +1.2 at 7.00,
    // +175.4 at 4.01), within 0.5 mV of a new buffer in under a minute (a
    // trend plot's length), and an ORP electrode a little slower that reads
    // a standard off by what one calibration point corrects.
    struct Character {
        double phSlopeShare = 0.985; // of the theoretical slope
        double phOffsetMv = 1.2;     // at pH 7, 25 degrees
        double orpErrorMv = -6.8;    // how far off a standard the ORP one reads
        double phTauMs = 8000.0;     // settling time constants
        double orpTauMs = 12000.0;
    };
    // The electrodes of a probe in a rack, by its address and its place on
    // the line (0: the first). The first keeps the reference pair; each other
    // one is a few percent and a few millivolts off it, the same for the same
    // address every time, and the third settles several times more slowly.
    static Character rackCharacter(int address, int place);
    static constexpr double kSlowSettling = 3.0; // the third one's time constants, times

    Electrodes();

    const Character &character() const { return m_character; }
    // New electrodes, for setting up a probe: from nowMs on they show the
    // solution as if they had stood in it all along.
    void setCharacter(const Character &character, qint64 nowMs);

    // The stream's value of q at nowMs: its base and a slow swing around it.
    qint64 stream(Quantity q, qint64 nowMs) const;
    // The value q swings around; setting it moves the whole stream's reading.
    int base(Quantity q) const;
    void setBase(Quantity q, int value);

    // The electrodes' potentials in tenths of mV at nowMs: settling on the
    // solution, jittering in a buffer or standard, smooth in the stream. The
    // ORP one before the offset its calibration adds.
    double phMvTenths(qint64 nowMs) const;
    double orpMvTenths(qint64 nowMs) const;

    Solution solution() const { return m_solution; }
    // From nowMs on the electrodes move from what they show towards the new
    // solution; atOnce: they have stood in it long enough to show it already.
    void setSolution(const Solution &solution, qint64 nowMs, bool atOnce = false);

    // "sample", "ph 4.01" or "orp 256" ("ph:4.01" too); in a longer text the
    // last line that is neither blank nor a "#" comment. pH 0..14, ORP
    // -1999..1999 mV; anything else is refused.
    static bool solutionFromText(const QString &text, Solution *solution);
    static QString solutionToText(const Solution &solution);
    // A solution file for a user to edit while the probe runs: comments on
    // how, and the line of the given solution.
    static QString solutionFileText(const Solution &solution);

private:
    struct Drift {
        Quantity quantity;
        int base;        // value at time 0
        int amplitude;   // slow swing around it
        qint64 periodMs; // one full swing
    };

    double phTargetTenths(qint64 nowMs) const;
    double orpTargetTenths(qint64 nowMs) const;
    double phSettledTenths(qint64 nowMs) const;
    double orpSettledTenths(qint64 nowMs) const;
    static int jitter(quint64 electrode, qint64 nowMs, int amplitude);

    QList<Drift> m_stream;
    Character m_character;

    // Each electrode moves from where it stood when the solution changed
    // (from) towards its target; startTarget is the target then.
    Solution m_solution;
    qint64 m_solutionSinceMs = 0;
    double m_phFrom = 0, m_phStartTarget = 0;   // tenths of mV
    double m_orpFrom = 0, m_orpStartTarget = 0; // tenths of mV, before the offset
};
