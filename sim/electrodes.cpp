#include "electrodes.h"

#include <QStringList>

#include <cmath>

namespace {

// Jitter in a buffer or standard, in tenths of mV either way; each electrode
// draws its own sequence.
const int kPhJitter = 3;
const int kOrpJitter = 5;
const quint64 kPhJitterKey = 0x0B;
const quint64 kOrpJitterKey = 0x0C;
const quint64 kJitterSeed = 0x6A09E667F3BCC909ull;

const double kTwoPi = 6.283185307179586;

// The rack's electrodes other than the first, by address (modulo the
// table's 13 rows, so that neither consecutive addresses nor ones 2, 4 or 8
// apart share a row): slopes of 95.5 to 100.4 % of the theoretical one, all
// still rating "good", and zero points of -4.7 to +5.3 mV. Each row is a
// percent or more, or two millivolts or more, apart from its neighbours and
// from the reference pair (98.5 %, +1.2 mV).
struct RackOffset {
    double slopeShare;
    double offsetMv;
    double orpErrorMv;
};
const RackOffset kRack[] = {
    {0.962, -3.4, -4.1}, {0.978, 4.1, -9.3},  {0.955, 2.6, -2.7}, {0.993, -1.8, -7.9}, {0.969, 5.3, -5.5},
    {1.004, -4.7, -11.2}, {0.958, -0.6, -3.6}, {0.997, 3.8, -8.4}, {0.966, -2.9, -10.1}, {0.988, -1.2, -4.8},
    {0.959, 1.9, -6.2},  {1.001, -3.9, -2.2}, {0.975, 0.2, -9.0},
};

} // namespace

Electrodes::Character Electrodes::rackCharacter(int address, int place)
{
    Character c;
    if (place <= 0)
        return c;
    const RackOffset &o = kRack[qMax(0, address) % int(sizeof kRack / sizeof kRack[0])];
    c.phSlopeShare = o.slopeShare;
    c.phOffsetMv = o.offsetMv;
    c.orpErrorMv = o.orpErrorMv;
    if (place == 2) { // one probe of a rack that needs longer, as an ageing electrode does
        c.phTauMs *= kSlowSettling;
        c.orpTauMs *= kSlowSettling;
    }
    return c;
}

void Electrodes::setCharacter(const Character &character, qint64 nowMs)
{
    m_character = character;
    setSolution(m_solution, nowMs, true);
}

Electrodes::Electrodes()
{
    // Values at time 0 and their slow swings: a quiet stream at 25 degrees.
    m_stream = {
        {Conductivity, 1234, 6, 180000},   // 12.34 mS/cm
        {Temperature, 250, 3, 600000},     // 25.0
        {Ph, 700, 3, 120000},              // pH 7.00
        {Orp, 2153, 15, 240000},           // 215.3 mV before the offset
        {Turbidity, 123456, 800, 90000},   // 123.456 NTU
        {DissolvedOxygen, 840, 12, 300000}, // 8.40 mg/L
        {Pressure, 25, 1, 20000},          // 0.025 (2.50 m at ratio 100)
    };
    setSolution(Solution(), 0, true);
}

qint64 Electrodes::stream(Quantity q, qint64 nowMs) const
{
    for (const Drift &d : m_stream) {
        if (d.quantity != q)
            continue;
        const double phase = double(nowMs % d.periodMs) / double(d.periodMs);
        return d.base + qRound64(d.amplitude * std::sin(kTwoPi * phase));
    }
    return 0;
}

int Electrodes::base(Quantity q) const
{
    for (const Drift &d : m_stream)
        if (d.quantity == q)
            return d.base;
    return 0;
}

void Electrodes::setBase(Quantity q, int value)
{
    for (Drift &d : m_stream)
        if (d.quantity == q)
            d.base = value;
}

// Where the pH electrode is heading: in the stream it follows the stream's
// pH at the ideal -59.16 mV per pH; in a buffer it shows the buffer through
// its own slope at the water's temperature.
double Electrodes::phTargetTenths(qint64 nowMs) const
{
    if (m_solution.kind != Solution::PhBuffer) {
        const double ph = double(qMax<qint64>(0, stream(Ph, nowMs))) / 100.0;
        return -10.0 * kNernstMvAt25 * (ph - 7.0);
    }
    const double celsius = double(stream(Temperature, nowMs)) / 10.0;
    const double slope = m_character.phSlopeShare * kNernstMvAt25 * (celsius + 273.15) / 298.15;
    return 10.0 * (m_character.phOffsetMv - slope * (m_solution.value - 7.0));
}

double Electrodes::orpTargetTenths(qint64 nowMs) const
{
    if (m_solution.kind != Solution::OrpStandard)
        return double(stream(Orp, nowMs));
    return 10.0 * (m_solution.value + m_character.orpErrorMv);
}

// First-order settling: the distance the electrode had to go when the
// solution changed shrinks by e every time constant.
double Electrodes::phSettledTenths(qint64 nowMs) const
{
    const double elapsed = double(qMax<qint64>(0, nowMs - m_solutionSinceMs));
    return phTargetTenths(nowMs) + (m_phFrom - m_phStartTarget) * std::exp(-elapsed / m_character.phTauMs);
}

double Electrodes::orpSettledTenths(qint64 nowMs) const
{
    const double elapsed = double(qMax<qint64>(0, nowMs - m_solutionSinceMs));
    return orpTargetTenths(nowMs) + (m_orpFrom - m_orpStartTarget) * std::exp(-elapsed / m_character.orpTauMs);
}

// The stream's readings keep their smooth drift; a buffer or standard in a
// still beaker jitters.
double Electrodes::phMvTenths(qint64 nowMs) const
{
    const bool beaker = m_solution.kind != Solution::Sample;
    return phSettledTenths(nowMs) + (beaker ? jitter(kPhJitterKey, nowMs, kPhJitter) : 0);
}

double Electrodes::orpMvTenths(qint64 nowMs) const
{
    const bool beaker = m_solution.kind != Solution::Sample;
    return orpSettledTenths(nowMs) + (beaker ? jitter(kOrpJitterKey, nowMs, kOrpJitter) : 0);
}

// A draw from -amplitude..amplitude that changes once a second: a counter-
// based generator (splitmix64) on a fixed seed, so equal times give equal
// readings however often they are read.
int Electrodes::jitter(quint64 electrode, qint64 nowMs, int amplitude)
{
    const qint64 second = nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000;
    quint64 z = kJitterSeed + quint64(second) * 0x9E3779B97F4A7C15ull + electrode * 0xD1B54A32D192ED03ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return int(z % quint64(2 * amplitude + 1)) - amplitude;
}

void Electrodes::setSolution(const Solution &solution, qint64 nowMs, bool atOnce)
{
    m_phFrom = phSettledTenths(nowMs);
    m_orpFrom = orpSettledTenths(nowMs);
    m_solution = solution;
    m_solutionSinceMs = nowMs;
    m_phStartTarget = phTargetTenths(nowMs);
    m_orpStartTarget = orpTargetTenths(nowMs);
    if (atOnce) {
        m_phFrom = m_phStartTarget;
        m_orpFrom = m_orpStartTarget;
    }
}

bool Electrodes::solutionFromText(const QString &text, Solution *solution)
{
    // The last line counts, so that a user may append the next solution as
    // well as replace the line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed().toLower();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = QString(line).replace(QLatin1Char(':'), QLatin1Char(' '))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Solution s;
        if (words.size() == 1 && words.first() == QLatin1String("sample")) {
            *solution = s;
            return true;
        }
        if (words.size() != 2)
            return false;
        bool ok = false;
        s.value = words.at(1).toDouble(&ok);
        if (!ok)
            return false;
        if (words.first() == QLatin1String("ph") && s.value >= 0.0 && s.value <= 14.0)
            s.kind = Solution::PhBuffer;
        else if (words.first() == QLatin1String("orp") && qAbs(s.value) <= 1999.0)
            s.kind = Solution::OrpStandard;
        else
            return false;
        *solution = s;
        return true;
    }
    return false;
}

QString Electrodes::solutionToText(const Solution &solution)
{
    switch (solution.kind) {
    case Solution::PhBuffer: return QStringLiteral("ph %1").arg(solution.value, 0, 'f', 2);
    case Solution::OrpStandard: return QStringLiteral("orp %1").arg(solution.value);
    default: return QStringLiteral("sample");
    }
}

QString Electrodes::solutionFileText(const Solution &solution)
{
    return QStringLiteral(
               "# The solution the virtual probe's electrodes stand in: the last line.\n"
               "# Change it (or add one) and save; the readings move to it over some tens\n"
               "# of seconds.\n"
               "#   ph 10.00   a pH buffer (the calibration page's 10.00, 9.18, 7.00, 6.86,\n"
               "#              4.01 and 4.00, or any pH from 0 to 14)\n"
               "#   orp 256    an ORP standard of 256 mV (-1999 to 1999)\n"
               "#   sample     the water being measured\n")
        + solutionToText(solution) + QLatin1Char('\n');
}
