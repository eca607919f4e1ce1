#pragma once
// A rack of probes on one bus calibrated together: each probe's point is
// written as soon as that probe reads stable inside the buffer's window, with
// exactly the frames the pH (or ORP) page sends for one probe, to that
// probe's address, with the same waits and read-backs. The hub overlaps the
// probes' waits (a chain holds its probe, not the line). No widget: the batch
// window and the command line drive the same run.
#include "calibrationrecord.h"
#include "resultrules.h"
#include "stabilityrules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class chuankou;
class ClockTimer;
class Step;
struct Reply;

enum class BatchSensor { Ph, Orp };

// "1, 5, 9" (commas, semicolons or spaces between): the addresses 1..247 in
// the order typed, each once. Empty, with bad set to the first part that is
// no address, when one is not; empty with bad empty when none was typed.
QList<int> parseBatchAddresses(const QString &text, QString *bad);

struct BatchSetup {
    BatchSensor sensor = BatchSensor::Ph;
    // The pH page's choice per point (alkaline, neutral, acid): 0 is the
    // first buffer of its list (10.00, 7.00, 4.01), 1 the second (9.18, 6.86, 4.00).
    int bufferIndex[3] = {0, 0, 0};
    // pH: written to every probe before the first point when given (as the
    // page's Confirm does); empty: each probe's own calibration temperature is read.
    QString temperature;
    QString orpStandard;  // ORP: the standard's value in mV, as typed
    QString port;         // for the record: the port the probes are on
    StabilityCriterion criterion;
    bool acceptWhenStable = true; // false: a point is written only by accept()
};

struct BatchProbe {
    enum State {
        Waiting,     // nothing asked of it for this point yet
        Reading,     // its readings are judged
        Writing,     // its point is being written (the settle, the frames, the read-back)
        Held,        // the point was written and read back as written
        Failed,      // no answer, the read-back differs, or not stable in time
        Skipped,     // left out of the rest of the batch
    };
    int address = 0;
    QString addressText; // two hex digits, as the frames carry it
    QString serial, name; // as typed for this port and address, if ever
    State state = Waiting;
    PointJudgement judgement;
    bool hasReading = false;
    double lastMv = 0.0;
    QString failure;   // why it failed, in the pages' words
    bool silent = false; // it failed because it never answered
    int failedAt = -1;   // the point it failed at
    QString asFound;   // what it held before the first write
    double temperature = 25.0;
    // Per point: the millivolts held (pH), or the offset held (ORP).
    double heldMv[3] = {0, 0, 0};
    bool pointHeld[3] = {false, false, false};
    QString note[3];   // the reading and its stability when written
    bool evaluated = false;
    SlopeEvaluation evaluation;
    QString verdict;   // of the evaluation (pH) or the offset (ORP)
    bool verdictWithin = false;

    // The run's own bookkeeping.
    QVector<TimedReading> readings; // this point's, oldest first
    qint64 startedMs = 0;           // when this point's readings began
    bool awaitingReading = false;
    bool tooSlowTold = false;
    int written = 0;                // the value of the write in flight
    int flag = 0;                   // its buffer choice (pH)
    QString entered;                // what goes into the row's "entered"
    bool writing = false;           // a row is still owed for the write in flight
    Step *settle = nullptr;         // the electrode's settling before the write (owned by the run)
};

class BatchCalibration : public QObject
{
    Q_OBJECT
public:
    // The probes at addresses (1..247) on the hub's open line.
    BatchCalibration(chuankou *hub, const BatchSetup &setup, const QList<int> &addresses,
                     QObject *parent = nullptr);
    ~BatchCalibration() override;

    const BatchSetup &setup() const { return m_setup; }
    int pointCount() const { return m_setup.sensor == BatchSensor::Ph ? 3 : 1; }
    int currentPoint() const { return m_point; }
    // "buffer 10.00", "the ORP standard (250 mV)", in the program's language.
    QString solutionName(int point) const;
    // The buffer's window of millivolts for point.
    void window(int point, double *lowMv, double *highMv) const;
    const QList<BatchProbe> &probes() const { return m_probes; }
    int indexOf(int address) const;
    // One line of a probe's state for point: "not in buffer 7.00 yet",
    // "held", "no answer from the probe", …
    QString stateText(const BatchProbe &probe) const;

    // Starts point (0..pointCount()-1): every probe still in the batch is read
    // every 5 s and judged; the first point also reads each probe's "as
    // found" values and its temperature (or writes the one given).
    void startPoint(int point);
    // Takes the probe's point now with its last reading (a click in its row).
    void accept(int address);
    // A failed probe tries its point again; a skipped one stays out.
    void retry(int address);
    void skip(int address);
    // A probe not stable within the longest wait fails its point (the
    // command line without anyone to ask).
    void giveUp(int address);
    // Stops reading and asking; what was written stays written.
    void stop();
    // True once every probe of the point is held, failed or skipped.
    bool pointComplete() const;
    // True while some probe is neither failed nor skipped: a next point has
    // someone to calibrate.
    bool anyProbeLeft() const;
    // pH after its last point: each probe with three held points gets its
    // evaluation, recorded as the result page records it.
    void evaluate();
    // The record rows this batch added, in order.
    const QVector<CalibrationRecord> &rows() const { return m_rows; }

signals:
    void probeChanged(int index);
    void pointFinished(int point);
    // The probe has not settled within the longest wait: someone decides.
    void tooSlow(int address);
    // A row could not be kept in the record.
    void recordFailed(const QString &reason);

private:
    void readAll();
    void onReply(const Reply &reply);
    void takePoint(BatchProbe &probe);
    void sendPoint(int address, int point);
    void fail(BatchProbe &probe, const QString &why, int exception = 1);
    void recordPoint(BatchProbe &probe, const QString &readBack, const QString &result);
    void record(CalibrationRecord r);
    void changed(const BatchProbe &probe);
    void checkComplete();
    void beginReading(BatchProbe &probe);

    QPointer<chuankou> m_hub;
    BatchSetup m_setup;
    QList<BatchProbe> m_probes;
    int m_point = -1;
    bool m_pointEnded = false;
    ClockTimer *m_sampler = nullptr;
    QVector<CalibrationRecord> m_rows;
};
