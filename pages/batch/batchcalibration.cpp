/*
 * Calibrates several pH or ORP probes on one bus at once, one point at a time. The caller starts
 * each point with startPoint. A ClockTimer then asks each reading probe for its millivolts every 5
 * s, and each answer reaches onReply through the hub's replied signal, where it is judged against
 * the point's window. A probe that is stable, or that the user accepts, moves to Writing, waits 4
 * s on its own Step, and then asks for its write chain. The read-back decides Held or Failed and
 * adds a record row, and pointFinished is emitted once no probe is Waiting, Reading or Writing.
 * evaluate then fits the slope for each pH probe that held all three points.
 */
#include "batchcalibration.h"

#include "acceptrules.h"
#include "asfoundrules.h"
#include "calibrationsettings.h"
#include "catalogue.h"
#include "chuankou.h"
#include "clock.h"
#include "commsettings.h"
#include "linkfailure.h"
#include "orprules.h"
#include "phrules.h"
#include "probename.h"
#include "recordrules.h"
#include "request.h"
#include "verdictrules.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Gives the free code in this file a tr() under the BatchCalibration translation context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(BatchCalibration)
};

// As the pH and ORP pages: a reading every 5 s while a point runs, and the
// electrode's 4 s of settling between the decision and the write.
constexpr int kSampleMs = 5000;
constexpr int kSettleMs = 4000;

// Indexed in PhPoint order, as takePoint reads it: 0 is alkaline, 1 is neutral and 2 is acid.
constexpr Op kPhFirst[3] = {Op::WritePhAlkalineChoice, Op::WritePhNeutralChoice, Op::WritePhAcidChoice};
constexpr Op kPhReadBack[3] = {Op::ReadBackPhAlkaline, Op::ReadBackPhNeutral, Op::ReadBackPhAcid};

// Maps any code from a point's choice write up to its read-back, inclusive, to that point's index.
// A code outside all three ranges gives -1, which onReply ignores.
int pointOfCode(int code)
{
    for (int i = 0; i < 3; ++i)
        if (code >= opCode(kPhFirst[i]) && code <= opCode(kPhReadBack[i]))
            return i;
    return -1;
}

} // namespace

// Splits on any run of commas, semicolons or whitespace, so "3, 5;7 9" gives 3, 5, 7, 9. The first
// part that is not a number from 1 to 247 goes into *bad, and the result is an empty list. A
// repeated address keeps only its first place, so "5 3 5" gives 5, 3. Empty text gives an empty
// list and an empty *bad.
QList<int> parseBatchAddresses(const QString &text, QString *bad)
{
    bad->clear();
    QList<int> list;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int a = part.toInt(&ok);
        if (!ok || a < 1 || a > 247) {
            *bad = part;
            return {};
        }
        if (!list.contains(a))
            list << a;
    }
    return list;
}

BatchCalibration::BatchCalibration(chuankou *hub, const BatchSetup &setup, const QList<int> &addresses,
                                   QObject *parent)
    : QObject(parent), m_hub(hub), m_setup(setup)
{
    // Each probe gets the serial and name stored for this port and address, and its own settle
    // Step parented to this object.
    for (int address : addresses) {
        BatchProbe p;
        p.address = address;
        p.addressText = slaveAddressText(address);
        const TypedProbe typed = storedProbe(setup.port, address);
        p.serial = typed.serial;
        p.name = typed.name;
        p.settle = new Step(this);
        m_probes << p;
    }
    m_sampler = Clock::instance()->createTimer(this);
    connect(m_sampler, &ClockTimer::timeout, this, &BatchCalibration::readAll);
    // Replies are taken from the hub for this object's whole life, and onReply drops those asked
    // by anyone else.
    if (m_hub)
        connect(m_hub, &chuankou::replied, this, &BatchCalibration::onReply);
}

BatchCalibration::~BatchCalibration()
{
    // Stops the timers and withdraws this object's requests from the hub.
    stop();
}

QString BatchCalibration::solutionName(int point) const
{
    // ORP uses one standard for every point. pH names the buffer chosen for this point, with two
    // decimals.
    if (m_setup.sensor == BatchSensor::Orp)
        return Texts::tr("the ORP standard (%1 mV)").arg(m_setup.orpStandard);
    const PhBuffer b = phBuffer(PhPoint(point), m_setup.bufferIndex[point]);
    return Texts::tr("buffer %1").arg(b.ph, 0, 'f', 2);
}

void BatchCalibration::window(int point, double *lowMv, double *highMv) const
{
    // The acceptance window in mV comes from the standard for ORP, and from the chosen buffer's
    // entry for pH.
    if (m_setup.sensor == BatchSensor::Orp) {
        const MvWindow w = orpAcceptWindow(m_setup.orpStandard);
        *lowMv = w.lowMv;
        *highMv = w.highMv;
        return;
    }
    const PhBuffer b = phBuffer(PhPoint(point), m_setup.bufferIndex[point]);
    *lowMv = b.lowMv;
    *highMv = b.highMv;
}

int BatchCalibration::indexOf(int address) const
{
    for (int i = 0; i < m_probes.size(); ++i)
        if (m_probes.at(i).address == address)
            return i;
    // Linear search by address; returns -1 when the address is not in the batch.
    return -1;
}

QString BatchCalibration::stateText(const BatchProbe &p) const
{
    switch (p.state) {
    case BatchProbe::Waiting:
        return Texts::tr("waiting");
    case BatchProbe::Reading:
        // A reading probe shows "reading…" until its first decoded answer, then the judgement's
        // text for the current point.
        if (!p.hasReading)
            return Texts::tr("reading…");
        return pointStateText(p.judgement.state, solutionName(m_point), m_setup.criterion);
    case BatchProbe::Writing:
        return Texts::tr("writing…");
    case BatchProbe::Held:
        return Texts::tr("written and held");
    case BatchProbe::Failed:
        return p.failure;
    case BatchProbe::Skipped:
        return Texts::tr("skipped");
    }
    return QString();
}

void BatchCalibration::startPoint(int point)
{
    // Ignored without a hub, or for a point outside 0..pointCount()-1.
    if (!m_hub || point < 0 || point >= pointCount())
        return;
    m_point = point;
    m_pointEnded = false;
    const bool first = point == 0;
    for (BatchProbe &p : m_probes) {
        // On later points, a probe that failed earlier stays failed. On the first point, every
        // probe that was not skipped starts again.
        if (p.state == BatchProbe::Skipped || (p.state == BatchProbe::Failed && !first))
            continue;
        if (first) {
            // What the probe held before any write of this calibration, then
            // its temperature: asked now, they leave before the point's write.
            RequestContext context;
            context.address = p.addressText;
            m_hub->ask(opCode(m_setup.sensor == BatchSensor::Ph ? Op::ReadPhAsFound : Op::ReadOrpAsFound), this,
                       context);
            if (m_setup.sensor == BatchSensor::Ph) {
                // An empty temperature setting means the probe's own temperature is read.
                // Otherwise the typed value is written, and a value that does not build a valid
                // write is neither written nor read.
                if (m_setup.temperature.trimmed().isEmpty()) {
                    m_hub->ask(opCode(Op::ReadPhTemperature), this, context);
                } else {
                    const PhTemperatureWrite w = buildPhTemperatureWrite(p.addressText, m_setup.temperature);
                    if (w.ok()) {
                        p.temperature = w.value;
                        // The frame goes into the request's payloads under its own code, so the
                        // hub sends this probe's frame.
                        context.payloads.insert(opCode(Op::WritePhTemperature), w.frame);
                        m_hub->ask(opCode(Op::WritePhTemperature), this, context);
                    }
                }
            }
        }
        beginReading(p);
    }
    // The first read goes out at once rather than after the first 5 s.
    readAll();
    m_sampler->start(kSampleMs);
}

void BatchCalibration::beginReading(BatchProbe &p)
{
    // Clears everything judged from earlier readings and restarts the point's clock at now, so a
    // retried probe's TooSlow is counted from the retry. awaitingReading is left as it is, so a
    // read that is still outstanding is not asked again.
    p.state = BatchProbe::Reading;
    p.failure.clear();
    p.silent = false;
    p.readings.clear();
    p.hasReading = false;
    p.judgement = PointJudgement();
    p.startedMs = Clock::instance()->nowMs();
    p.tooSlowTold = false;
    changed(p);
}

void BatchCalibration::readAll()
{
    if (!m_hub)
        return;
    for (BatchProbe &p : m_probes) {
        // Skips probes already waiting for a millivolt answer, so this loop never leaves more than
        // one reading request outstanding per probe.
        if (p.state != BatchProbe::Reading || p.awaitingReading)
            continue;
        RequestContext context;
        context.address = p.addressText;
        p.awaitingReading = true;
        m_hub->ask(opCode(m_setup.sensor == BatchSensor::Ph ? Op::ReadPhMillivolts : Op::ReadOrpMillivolts), this,
                   context);
    }
}

void BatchCalibration::accept(int address)
{
    const int i = indexOf(address);
    // A manual accept works only on a probe that is still reading and has at least one reading,
    // because takePoint writes lastMv.
    if (i < 0 || m_probes[i].state != BatchProbe::Reading || !m_probes[i].hasReading)
        return;
    takePoint(m_probes[i]);
}

void BatchCalibration::retry(int address)
{
    const int i = indexOf(address);
    // Applies only to a failed probe, and only once a point has started. Reopening the point lets
    // checkComplete emit pointFinished again, and the sampler restarts if it had stopped.
    if (i < 0 || m_probes[i].state != BatchProbe::Failed || m_point < 0)
        return;
    m_pointEnded = false;
    beginReading(m_probes[i]);
    readAll();
    if (!m_sampler->isActive())
        m_sampler->start(kSampleMs);
}

void BatchCalibration::skip(int address)
{
    const int i = indexOf(address);
    // A probe in any state but Writing can be skipped, a held or failed one included. Skipping the
    // last unfinished probe completes the point.
    if (i < 0 || m_probes[i].state == BatchProbe::Writing)
        return;
    m_probes[i].state = BatchProbe::Skipped;
    changed(m_probes[i]);
    checkComplete();
}

void BatchCalibration::giveUp(int address)
{
    const int i = indexOf(address);
    if (i < 0 || m_probes[i].state != BatchProbe::Reading)
        return;
    // Fails a reading probe with the TooSlow text, as the user's answer to tooSlow.
    fail(m_probes[i], pointStateText(PointState::TooSlow, solutionName(m_point), m_setup.criterion));
}

void BatchCalibration::stop()
{
    // Stops sampling and every pending settle, then withdraws this object's requests at the hub.
    // Probe states are left unchanged.
    m_sampler->stop();
    for (BatchProbe &p : m_probes)
        p.settle->cancel();
    if (m_hub)
        m_hub->cancelRequestsOf(this);
}

bool BatchCalibration::pointComplete() const
{
    // Failed, Held and Skipped count as done, so an empty batch is complete at once.
    for (const BatchProbe &p : m_probes)
        if (p.state == BatchProbe::Waiting || p.state == BatchProbe::Reading || p.state == BatchProbe::Writing)
            return false;
    return true;
}

bool BatchCalibration::anyProbeLeft() const
{
    // True while some probe is Waiting, Reading, Writing or Held.
    for (const BatchProbe &p : m_probes)
        if (p.state != BatchProbe::Failed && p.state != BatchProbe::Skipped)
            return true;
    return false;
}

void BatchCalibration::takePoint(BatchProbe &p)
{
    p.state = BatchProbe::Writing;
    // The value to write is the last reading, rounded to one decimal and captured now. For
    // example, a lastMv of 172.46 gives "172.5".
    const QString reading = QString::number(p.lastMv, 'f', 1);
    // For pH, the entered text is that reading; for ORP, it is the standard. Both are followed by
    // the stability note.
    p.entered = (m_setup.sensor == BatchSensor::Ph ? reading : m_setup.orpStandard) + QStringLiteral("; ")
                + stabilityNote(p.lastMv, p.judgement.driftMv, m_setup.criterion);
    changed(p);
    const int address = p.address;
    const int point = m_point;
    // The electrode settles before its value is written, as on the page.
    p.settle->after(kSettleMs, [this, address, point, reading] {
        const int i = indexOf(address);
        if (i < 0)
            return;
        BatchProbe &q = m_probes[i];
        RequestContext context;
        context.address = q.addressText;
        if (m_setup.sensor == BatchSensor::Orp) {
            const OrpOffsetWrite w = buildOrpOffsetWrite(q.addressText, m_setup.orpStandard, reading);
            // A build that reports ok but has an empty frame is failed as a missing address.
            if (!w.ok() || w.frame.isEmpty()) {
                fail(q, w.ok() ? linkFailureText(LinkFailure::NoAddress) : w.text);
                return;
            }
            q.written = w.offset;
            q.writing = true;
            context.payloads.insert(opCode(Op::WriteOrpOffset), w.frame);
            m_hub->ask(opCode(Op::WriteOrpOffset), this, context);
            return;
        }
        // Register 0x0033 holds the alkaline and the neutral choice: each
        // frame carries the other's as this batch chose it.
        const PhPoint ph = PhPoint(point);
        // The alkaline write carries the neutral choice, the neutral write carries the alkaline
        // choice, and the acid write carries 0.
        const int other = ph == PhPoint::Alkaline  ? phChoiceFlag(m_setup.bufferIndex[1])
                          : ph == PhPoint::Neutral ? phChoiceFlag(m_setup.bufferIndex[0])
                                                   : 0;
        const PhPointWrite w = buildPhPointWrite(q.addressText, ph, m_setup.bufferIndex[point], reading, other, true);
        if (!w.ok()) {
            fail(q, w.text);
            return;
        }
        q.written = w.value;
        q.flag = w.flag;
        q.writing = true;
        // The millivolt frame sits under the code after the choice write. Only the first code is
        // asked here; the chain's later codes come back through onReply.
        const int firstCode = opCode(kPhFirst[point]);
        context.payloads.insert(firstCode, w.choiceFrame);
        context.payloads.insert(firstCode + 1, w.mvFrame);
        m_hub->ask(firstCode, this, context);
    });
}

void BatchCalibration::onReply(const Reply &reply)
{
    if (reply.request.asker != this)
        return;
    // The probe is found from the request's address, parsed as hexadecimal.
    const int i = indexOf(reply.request.address().toInt(nullptr, 16));
    if (i < 0)
        return;
    BatchProbe &p = m_probes[i];
    const int code = reply.request.code;
    const Op op = Op(code);
    const QString text = reply.text();

    if (op == Op::ReadPhMillivolts || op == Op::ReadOrpMillivolts) {
        // Cleared before any check, so the next sample can ask again even after the probe has left
        // Reading.
        p.awaitingReading = false;
        if (p.state != BatchProbe::Reading)
            return;
        if (!reply.answered) {
            fail(p, linkFailureText(reply.exception), reply.exception);
            return;
        }
        double mv = 0.0;
        if (op == Op::ReadPhMillivolts) {
            const PhMvReading r = decodePhMv(text);
            // An answer that does not decode is dropped without failing the probe, and the next
            // sample asks again.
            if (!r.ok)
                return;
            mv = r.mv;
        } else {
            const OrpReading r = decodeOrpReading(text);
            if (!r.ok)
                return;
            mv = r.value;
        }
        const qint64 now = Clock::instance()->nowMs();
        p.hasReading = true;
        p.lastMv = mv;
        // The readings keep only the criterion's window of time up to now. The judgement uses them
        // together with the time since the point started.
        addTimedReading(p.readings, now, mv, m_setup.criterion.windowMs);
        double low = 0, high = 0;
        window(m_point, &low, &high);
        p.judgement = judgePoint(p.readings, p.startedMs, now, low, high, m_setup.criterion);
        changed(p);
        // tooSlow is emitted once per reading stretch, and beginReading re-arms it.
        if (p.judgement.state == PointState::Stable && m_setup.acceptWhenStable)
            takePoint(p);
        else if (p.judgement.state == PointState::TooSlow && !p.tooSlowTold) {
            p.tooSlowTold = true;
            emit tooSlow(p.address);
        }
        return;
    }
    if (op == Op::ReadPhAsFound || op == Op::ReadOrpAsFound) {
        // The first question to the probe: silence here is a probe that does
        // not answer, and nothing more is asked of it.
        if (!reply.answered && (reply.exception == LinkFailure::NoAnswer || reply.exception == LinkFailure::PortClosed)) {
            fail(p, linkFailureText(reply.exception), reply.exception);
            return;
        }
        // Any other failure of the as-found read leaves the probe running, without an as-found
        // text.
        if (reply.answered)
            p.asFound = op == Op::ReadPhAsFound ? phAsFoundText(text) : orpAsFoundText(text);
        return;
    }
    if (op == Op::ReadPhTemperature) {
        const PhTemperatureReading r = decodePhTemperature(text);
        if (reply.answered && r.ok)
            p.temperature = r.value;
        return;
    }
    if (op == Op::WritePhTemperature || op == Op::ReadBackPhTemperature) {
        if (!reply.answered) {
            fail(p, Texts::tr("Failed to write temperature value") + QStringLiteral(": ")
                        + linkFailureText(reply.exception), reply.exception);
            return;
        }
        // A read-back that answers but does not hold the temperature fails the probe without a
        // link reason.
        if (op == Op::ReadBackPhTemperature && !phTemperatureHeld(p.temperature, text))
            fail(p, Texts::tr("Failed to write temperature value"));
        return;
    }

    // The point's own chain: its writes, then the read-back.
    const bool orp = op == Op::WriteOrpOffset || op == Op::ReadBackOrpOffset;
    // ORP has a single point, so its chain counts as point 0.
    const int point = orp ? 0 : pointOfCode(code);
    // Replies that come after the write's row has been recorded are ignored, unless MaybeTaken set
    // writing again.
    if (point < 0 || !p.writing)
        return;
    if (!reply.answered) {
        const QString why = linkFailureText(reply.exception);
        // A write without an answer may have been taken: the hub reads the
        // register back when the probe answers again, and that decides.
        recordPoint(p, QString(), why);
        fail(p, why, reply.exception);
        // fail leaves writing false, because recordPoint cleared it. Only for MaybeTaken is it set
        // again, so the later read-back is still judged and recorded as a second row.
        if (reply.exception == LinkFailure::MaybeTaken)
            p.writing = true;
        return;
    }
    const bool readBack = orp ? op == Op::ReadBackOrpOffset : op == kPhReadBack[point];
    // The chain's writes are answered without a decision; only the read-back is judged.
    if (!readBack)
        return;
    bool held = false;
    QString heldText;
    if (orp) {
        int offset = 0;
        if (orpHeldOffset(text, &offset)) {
            heldText = QString::number(offset);
            p.heldMv[0] = offset;
        }
        held = orpOffsetHeld(p.written, text);
    } else {
        const PhPointCheck c = checkPhPoint(PhPoint(point), text, p.written, p.flag);
        if (c.ok) {
            heldText = QString::number(c.held);
            p.heldMv[point] = c.mv;
        }
        held = c.success;
    }
    p.pointHeld[point] = held;
    // The note kept for the point is the text built when the point was taken.
    p.note[point] = p.entered;
    const QString result = held ? Texts::tr("Successfully calibrated") : Texts::tr("Calibration failed");
    recordPoint(p, heldText, result);
    if (held) {
        p.state = BatchProbe::Held;
        changed(p);
        checkComplete();
    } else {
        // %2 is the value written; for example, writing 35 when the probe holds 30 gives "holds
        // 30, not 35".
        fail(p, Texts::tr("Calibration failed: the probe holds %1, not %2")
                    .arg(heldText.isEmpty() ? Texts::tr("nothing readable") : heldText)
                    .arg(p.written));
    }
}

void BatchCalibration::fail(BatchProbe &p, const QString &why, int exception)
{
    // A probe that stopped answering keeps that reason: the requests already
    // asked of it time out after it, and say nothing new.
    if (p.state == BatchProbe::Failed && p.silent)
        return;
    p.state = BatchProbe::Failed;
    p.failure = why;
    p.failedAt = m_point;
    p.silent = exception == LinkFailure::NoAnswer || exception == LinkFailure::PortClosed;
    // Cancels a pending settle, so no write goes out after the failure. failedAt records the point
    // at which the probe failed.
    p.settle->cancel();
    changed(p);
    checkComplete();
}

void BatchCalibration::recordPoint(BatchProbe &p, const QString &readBack, const QString &result)
{
    // One row per write: a late answer after the write's end adds none.
    if (!p.writing)
        return;
    p.writing = false;
    CalibrationRecord r;
    if (m_setup.sensor == BatchSensor::Orp) {
        r = calibrationRecord(p.addressText, RecordSensor::Orp, QLatin1String(kStandardSolutionPoint));
        r.entered = p.entered;
        r.written = QString::number(p.written);
        r.readBack = readBack;
        r.result = result;
        // The ORP row counts as held only when the read-back, taken as an integer, equals the
        // value written.
        markOrpCalibration(r, p.written, !readBack.isEmpty() && readBack.toInt() == p.written);
        r.asFound = p.asFound;
        CalibrationSession::stamp(r, m_setup.port, {CalibrationSession::orpStandard()});
    } else {
        const PhBuffer b = phBuffer(PhPoint(m_point), m_setup.bufferIndex[m_point]);
        r = calibrationRecord(p.addressText, RecordSensor::Ph, phPointName(PhPoint(m_point), b.ph));
        r.entered = p.entered;
        r.written = QString::number(p.written);
        r.readBack = readBack;
        r.temperature = recordedTemperature(p.temperature);
        r.result = result;
        r.asFound = p.asFound;
        CalibrationSession::stamp(r, m_setup.port, {CalibrationSession::phBufferSolution(b.ph)});
    }
    // Only ORP rows copy their verdict to the probe here; pH verdicts come from evaluate.
    if (m_setup.sensor == BatchSensor::Orp && !r.verdict.isEmpty()) {
        p.verdict = r.verdict;
        p.verdictWithin = orpVerdict(p.written, storedLimits()).within;
    }
    record(r);
}

void BatchCalibration::record(CalibrationRecord r)
{
    QString error;
    qint64 id = 0;
    QString hash;
    // On a failed append, recordFailed is emitted and the row is not kept in m_rows. On success,
    // the row is kept with its database id and chain hash.
    if (!appendCalibration(r, &error, QSqlDatabase::database(), &id, &hash)) {
        emit recordFailed(error);
        return;
    }
    r.id = id;
    r.chainHash = hash;
    m_rows << r;
}

void BatchCalibration::evaluate()
{
    if (m_setup.sensor != BatchSensor::Ph)
        return;
    for (BatchProbe &p : m_probes) {
        // pH only. Each probe is evaluated once, after all three of its points held.
        if (p.evaluated || p.state == BatchProbe::Skipped || !p.pointHeld[0] || !p.pointHeld[1] || !p.pointHeld[2])
            continue;
        QVector<QPointF> points;
        // The points are (buffer pH, held mV), fitted at the probe's temperature.
        for (int i = 0; i < 3; ++i)
            points << QPointF(phBuffer(PhPoint(i), m_setup.bufferIndex[i]).ph, p.heldMv[i]);
        p.evaluation = evaluateSlope(points, p.temperature);
        p.evaluated = true;
        CalibrationRecord r = phEvaluationRecord(p.addressText, points, p.temperature);
        r.asFound = p.asFound;
        CalibrationSession::stamp(r, m_setup.port,
                                  {CalibrationSession::phBufferSolution(points[0].x()),
                                   CalibrationSession::phBufferSolution(points[1].x()),
                                   CalibrationSession::phBufferSolution(points[2].x())});
        p.verdict = r.verdict;
        // The slope ratio goes to phVerdict multiplied by 100, together with the fit's zero-point
        // mV.
        p.verdictWithin = phVerdict(p.evaluation.ratio * 100.0, zeroPointMv(p.evaluation.fit), storedLimits()).within;
        record(r);
        changed(p);
    }
}

void BatchCalibration::changed(const BatchProbe &probe)
{
    // Emits the probe's index in the list, which views use to find its row.
    emit probeChanged(indexOf(probe.address));
}

void BatchCalibration::checkComplete()
{
    if (m_pointEnded || !pointComplete())
        return;
    // m_pointEnded makes pointFinished fire only once per point; startPoint and retry clear it.
    m_pointEnded = true;
    m_sampler->stop();
    emit pointFinished(m_point);
}
