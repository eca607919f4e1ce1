/*
 * Turns a BatchCalibration into report pages without changing it. batchSummary builds one
 * CalibrationReport from the run's setup and probes: facts about the run, the solutions and the
 * stability criterion, then a table row per probe and a count of probes within limits.
 * batchReports puts that summary first, then one report per probe, built by buildReport from that
 * probe's last row in run.rows() against the stored history. writeBatchReport passes the whole
 * list to writeReportsPdf in one call.
 */
#include "batchreport.h"

#include "batchcalibration.h"
#include "calibrationrecord.h"
#include "calibrationsettings.h"
#include "reportpdf.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// Gives the anonymous helpers a tr() in the BatchReport context, so their strings are translated
// with the rest of the report.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(BatchReport)
};

// Leaves out whichever of serial and name is empty, so a probe with neither gets an empty cell.
QString probeName(const BatchProbe &p)
{
    QStringList parts;
    if (!p.serial.isEmpty())
        parts << p.serial;
    if (!p.name.isEmpty())
        parts << p.name;
    return parts.join(QStringLiteral(", "));
}

// State is tested before the verdict, so a skipped probe always reads "skipped" and a failed one
// shows why it failed, even if a verdict is set; otherwise the verdict, or the state line while
// there is none.
QString outcome(const BatchCalibration &run, const BatchProbe &p)
{
    if (p.state == BatchProbe::Skipped)
        return Texts::tr("skipped");
    if (p.state == BatchProbe::Failed)
        return run.stateText(p);
    if (!p.verdict.isEmpty())
        return p.verdict;
    return run.stateText(p);
}

} // namespace

CalibrationReport batchSummary(const BatchCalibration &run)
{
    const BatchSetup &s = run.setup();
    const bool ph = s.sensor == BatchSensor::Ph;
    CalibrationReport r;
    r.title = ph ? Texts::tr("Batch calibration report: pH") : Texts::tr("Batch calibration report: ORP");
    // The date is when the report is built, not when the run started.
    r.facts << ReportLine{Texts::tr("Program"), QStringLiteral("multiprobe %1").arg(QLatin1String(MULTIPROBE_VERSION))}
            << ReportLine{Texts::tr("Date and time"),
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}
            << ReportLine{Texts::tr("Port"), s.port}
            << ReportLine{Texts::tr("Calibrated by"), storedOperator()};
    QStringList solutions;
    for (int i = 0; i < run.pointCount(); ++i)
        solutions << run.solutionName(i);
    // The criterion's milliseconds are shown in the units of the text, e.g. windowMs 30000 gives
    // "30 s" and longestWaitMs 300000 gives "5 min".
    r.facts << ReportLine{ph ? Texts::tr("Buffers") : Texts::tr("Standard"), solutions.join(QStringLiteral(", "))}
            << ReportLine{Texts::tr("Accepted when stable"),
                          Texts::tr("drift within %1 mV over %2 s, at most %3 min")
                              .arg(s.criterion.maxDriftMv)
                              .arg(s.criterion.windowMs / 1000.0)
                              .arg(s.criterion.longestWaitMs / 60000.0)};
    r.tableTitle = Texts::tr("Probes");
    // pH rows have six cells and ORP rows four; every row built below must match its header's
    // count.
    if (ph)
        r.tableHeader << Texts::tr("Address") << Texts::tr("Probe") << Texts::tr("Slope (mV/pH)")
                      << Texts::tr("Zero point (mV)") << Texts::tr("Percentage") << Texts::tr("Verdict");
    else
        r.tableHeader << Texts::tr("Address") << Texts::tr("Probe") << Texts::tr("Offset (mV)")
                      << Texts::tr("Verdict");
    int within = 0;
    for (const BatchProbe &p : run.probes()) {
        QStringList row;
        row << QString::number(p.address) << probeName(p);
        if (ph) {
            // An unevaluated pH probe gets three empty cells, so Verdict stays in the last column.
            if (p.evaluated)
                // As the result page and each probe's own page show them.
                row << oneDecimal(p.evaluation.fit.slope) << oneDecimal(zeroPointMv(p.evaluation.fit))
                    << p.evaluation.percent;
            else
                row << QString() << QString() << QString();
        } else {
            // The ORP offset is shown without decimals, and is blank when the single point was
            // never held.
            row << (p.pointHeld[0] ? QString::number(p.heldMv[0], 'f', 0) : QString());
        }
        row << outcome(run, p);
        // The total in the note counts every probe, skipped and failed ones included; only
        // verdictWithin adds to "within".
        within += p.verdictWithin ? 1 : 0;
        r.tableRows << row;
    }
    r.tableNote = Texts::tr("%1 of %2 probes within limits").arg(within).arg(run.probes().size());
    r.signatures << Texts::tr("Calibrated by") << Texts::tr("Reviewed by");
    return r;
}

QVector<CalibrationReport> batchReports(const BatchCalibration &run)
{
    QVector<CalibrationReport> reports{batchSummary(run)};
    // The stored history is read once and shared by every probe's buildReport.
    const QVector<CalibrationRecord> history = readCalibrations();
    const QVector<CalibrationRecord> &rows = run.rows();
    for (const BatchProbe &p : run.probes()) {
        // The probe's last row of this run: its evaluation, or its last point.
        for (int i = rows.size() - 1; i >= 0; --i) {
            if (rows.at(i).address != p.address)
                continue;
            reports << buildReport(history, rows.at(i));
            break;
        }
    }
    return reports;
}

bool writeBatchReport(const BatchCalibration &run, const QString &path, QString *error)
{
    return writeReportsPdf(batchReports(run), path, error);
}
