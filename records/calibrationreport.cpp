/*
 * Turns the calibration history, newest row first, and one chosen row into the plain-data report
 * the PDF code draws. buildReport finds the chosen row, or puts it in front as the newest, and
 * fills the facts and traceability lines. It then branches: a pH evaluation gets its three buffer
 * points, its figures and a plot, and any other row gets the table of its session. The helpers
 * only read records and fill the report's fields, and none of them keeps state between calls.
 * defaultReportRecord picks the row to report on when none is chosen, and reportFileName names the
 * saved file after that row's time.
 */
#include "calibrationreport.h"

#include "recordtexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace
{

// Gives this file's texts a static tr() under the translation context CalibrationReport, so their
// translations are looked up there without a QObject subclass.
struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationReport)
};

constexpr const char *kEvaluation = "evaluation";
// The pH page records its points under these words, the evaluation lists them in this order.
const char *const kBufferWords[] = {"alkaline", "neutral", "acid"};
// The most rows a session table shows; a longer session is cut to a window of this size around the
// selected row, and the rest are counted in tableNote.
constexpr int kMaxSessionRows = 12;
// Seconds allowed between two neighbouring rows of one session, compared by secsTo on their UTC
// times.
constexpr qint64 kSessionGapS = 3600;
// The plot's widest axes: beyond these no pH electrode reads.
constexpr double kPlotPhMin = -2, kPlotPhMax = 16, kPlotMvLimit = 2000;

// The record's columns as the history names them (see calibrationFields).
enum Column { Point = 3, Entered = 4, Written = 5, ReadBack = 6, Temperature = 7, Result = 8 };

QString dash()
{
    return QStringLiteral("\u2014");
}

QString orDash(const QString &text)
{
    // Whitespace-only text also counts as empty; any other text is returned untrimmed.
    return text.trimmed().isEmpty() ? dash() : text;
}

QDateTime recordTime(const CalibrationRecord &r)
{
    // An empty or unparsable time stays an invalid QDateTime, and every caller tests for that
    // before formatting; a valid one is brought to UTC so rows stored with different offsets
    // compare correctly.
    QDateTime t = QDateTime::fromString(r.time, Qt::ISODate);
    if (t.isValid())
        t = t.toUTC();
    return t;
}

bool isEvaluation(const CalibrationRecord &r)
{
    // Only a pH row whose point is exactly the evaluation word counts; buffer and check rows of
    // the same probe do not.
    return r.sensor == QLatin1String(RecordSensor::Ph) && r.point == QLatin1String(kEvaluation);
}

// "2026-12-12 18:48:16 (UTC+08:00)"
QString localTimeText(const QDateTime &utc)
{
    const QDateTime local = utc.toLocalTime();
    // The zone is built by hand from the offset in seconds: -16200 gives 270 minutes, shown as
    // UTC-04:30, and zero gives UTC+00:00.
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("UTC%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 (%2)").arg(local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), zone);
}

QVector<ReportLine> facts(const CalibrationRecord &r)
{
    // Both time lines share one parse. When it fails, the local line is a dash and the UTC line
    // shows the stored text as it stands, or a dash when that is blank.
    const QDateTime t = recordTime(r);
    return {
        {ReportTexts::tr("Program"), QStringLiteral("multiprobe %1").arg(QLatin1String(MULTIPROBE_VERSION))},
        {ReportTexts::tr("Date and time (local)"), t.isValid() ? localTimeText(t) : dash()},
        {ReportTexts::tr("Date and time (UTC)"),
         t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : orDash(r.time)},
        {ReportTexts::tr("Probe address"), r.address > 0 ? QString::number(r.address) : ReportTexts::tr("unknown")},
        {ReportTexts::tr("Sensor"), shownSensor(r.sensor)},
    };
}

// What the laboratory signs for: who, which probe, with what, against which
// limits, due when, and the row's place in the chain. Lines with nothing
// recorded (rows of an earlier version) are left out.
QVector<ReportLine> traceability(const CalibrationRecord &r)
{
    // With both values the probe reads "SN serial (name)"; with one it is just the serial or the
    // name; with neither it stays empty, and the filter below drops it.
    QString probe = r.probeSerial.trimmed().isEmpty() ? QString() : QStringLiteral("SN %1").arg(r.probeSerial);
    if (!r.probeName.trimmed().isEmpty())
        probe = probe.isEmpty() ? r.probeName : QStringLiteral("%1 (%2)").arg(probe, r.probeName);
    // The same pattern builds "lot L, expires E", followed by the expired text in parentheses,
    // each part only when it was recorded.
    QString solution = r.solutionLot.trimmed().isEmpty() ? QString() : ReportTexts::tr("lot %1").arg(r.solutionLot);
    if (!r.solutionExpiry.trimmed().isEmpty())
        solution = (solution.isEmpty() ? QString() : solution + QStringLiteral(", "))
                   + ReportTexts::tr("expires %1").arg(r.solutionExpiry);
    if (!r.solutionExpired.trimmed().isEmpty())
        solution += QStringLiteral(" (%1)").arg(r.solutionExpired);
    const QVector<ReportLine> all{
        {ReportTexts::tr("Calibrated by"), r.operatorName},
        {ReportTexts::tr("Probe"), probe},
        {ReportTexts::tr("Port"), r.port},
        {ReportTexts::tr("Standard solution"), solution},
        {ReportTexts::tr("As found"), r.asFound},
        {ReportTexts::tr("As left"), r.readBack},
        {ReportTexts::tr("Acceptance limits"), r.limits},
        {ReportTexts::tr("Verdict"), r.verdict},
        {ReportTexts::tr("Check standard"), r.checkStandard},
        {ReportTexts::tr("Next calibration due"), r.nextDue},
        {ReportTexts::tr("Corrects row"),
         r.corrects > 0 ? QStringLiteral("%1: %2").arg(r.corrects).arg(r.correctionReason) : QString()},
        {ReportTexts::tr("Record row and chain hash"),
         r.chainHash.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(r.id).arg(r.chainHash)},
    };
    QVector<ReportLine> lines;
    for (const ReportLine &l : all)
        if (!l.value.trimmed().isEmpty())
            lines.append(l);
    return lines;
}

// The points an evaluation was fitted to, from its "10.00: -171.2 mV; ..." text.
QVector<QPointF> evaluatedPoints(const QString &entered)
{
    // Static, so the pattern is compiled once. Each match is a number, a colon, a number and "mV":
    // "10.00: -171.2 mV" gives the point (10.00, -171.2), and text without such a pair gives no
    // points.
    static const QRegularExpression point(
        QStringLiteral("([-+]?\\d+(?:\\.\\d+)?)\\s*:\\s*([-+]?\\d+(?:\\.\\d+)?)\\s*mV"));
    QVector<QPointF> points;
    auto it = point.globalMatch(entered);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        points.append(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return points;
}

// "alkaline 10.00" is a point of the buffer word "alkaline".
bool isBufferPoint(const CalibrationRecord &r, const char *word)
{
    // The word must be followed by a space, so a point named just "alkaline" does not count.
    return r.sensor == QLatin1String(RecordSensor::Ph) && r.point.startsWith(QLatin1String(word) + QLatin1Char(' '));
}

QString bufferOf(const QString &point)
{
    // Returns the text after the last space: "alkaline 10.00" gives "10.00". With no space,
    // lastIndexOf is -1 and the whole text comes back.
    return point.mid(point.lastIndexOf(QLatin1Char(' ')) + 1);
}

// Rounds outward to whole steps so every point lies inside the axis.
void widenToInclude(double value, double step, double *low, double *high)
{
    // Non-finite values are skipped so the bounds stay finite. Otherwise each bound only grows,
    // out to a multiple of step: 700 mV with step 200 gives ceil(3.5) * 200 = 800 and raises yMax
    // from 600, while -171.2 gives -200 and leaves yMin at -600.
    if (!std::isfinite(value))
        return;
    *low = std::min(*low, std::floor(value / step) * step);
    *high = std::max(*high, std::ceil(value / step) * step);
}

// earlier holds the rows older than the evaluation, newest first, so the first match for a buffer
// is the newest one before the evaluation.
void buildPhEvaluation(CalibrationReport &report, const QVector<CalibrationRecord> &earlier,
                       const CalibrationRecord &evaluation)
{
    const QStringList titles = calibrationColumnTitles();
    // The evaluation's own points, in the order its text lists them; fitted[i] stands in for
    // buffer i when that buffer has no row.
    const QVector<QPointF> fitted = evaluatedPoints(evaluation.entered);
    report.tableTitle = ReportTexts::tr("Calibration points");
    report.tableHeader =
        QStringList{ReportTexts::tr("Buffer (pH)"), ReportTexts::tr("mV"), titles.at(Temperature), titles.at(Result)};
    QVector<QPointF> recordedPoints;
    // Exactly three table rows, one per buffer word, in kBufferWords order.
    for (int i = 0; i < 3; ++i) {
        const CalibrationRecord *row = nullptr;
        for (const CalibrationRecord &r : earlier) {
            // Only rows with the evaluation's probe address count, and the search stops at the
            // first one, which is the newest.
            if (r.address == evaluation.address && isBufferPoint(r, kBufferWords[i])) {
                row = &r;
                break;
            }
        }
        if (row) {
            // A point accepted when stable keeps its drift after the reading
            // ("-173.6; -173.6 mV, drift 0.4 mV over 10 s; ..."): the table
            // shows the reading, the record keeps the rest.
            const QString entered = row->entered.section(QLatin1Char(';'), 0, 0).trimmed();
            report.tableRows.append({bufferOf(row->point), orDash(entered), orDash(row->temperature),
                                     orDash(shownResult(row->result))});
            bool bufferOk = false, mvOk = false;
            // The point goes to recordedPoints only when both the buffer value and the reading
            // parse as numbers. A reading that carries a unit or words is still shown in the
            // table, but it is not plotted.
            const double buffer = bufferOf(row->point).toDouble(&bufferOk);
            const double mv = entered.toDouble(&mvOk);
            if (bufferOk && mvOk)
                recordedPoints.append(QPointF(buffer, mv));
        } else if (i < fitted.size()) {
            // Without a row, the fitted point fills the table row, with pH to two places and mV to
            // one, marked not recorded; with neither a row nor a fitted point, the row is all
            // dashes.
            report.tableRows.append({QString::number(fitted[i].x(), 'f', 2), QString::number(fitted[i].y(), 'f', 1),
                                     dash(), ReportTexts::tr("not recorded")});
        } else {
            report.tableRows.append({dash(), dash(), dash(), ReportTexts::tr("not recorded")});
        }
    }

    // Adds the unit only to a value that is there: "58.1" becomes "58.1 mV/pH", and blank text
    // becomes a dash.
    auto withUnit = [](const QString &value, const QString &unit) {
        return value.trimmed().isEmpty() ? dash() : QStringLiteral("%1 %2").arg(value, unit);
    };
    report.figures = {
        {ReportTexts::tr("Calibration temperature"), withUnit(evaluation.temperature, QStringLiteral("\u00b0C"))},
        {ReportTexts::tr("Slope"), withUnit(evaluation.slope, QStringLiteral("mV/pH"))},
        {ReportTexts::tr("Zero point (pH 7.00)"), withUnit(evaluation.zeroPoint, QStringLiteral("mV"))},
        {ReportTexts::tr("Percentage of the theoretical slope"), withUnit(evaluation.percentage, QStringLiteral("%"))},
        {ReportTexts::tr("Rating"), orDash(shownResult(evaluation.result))},
    };

    // What was fitted, as the evaluation recorded it; the points' own rows
    // only for an evaluation that did not list its points.
    ReportPlot &plot = report.plot;
    plot.xTitle = QStringLiteral("pH");
    plot.yTitle = QStringLiteral("mV");
    // The axes widen for any point a pH electrode can give, never further:
    // a damaged or crafted store ("10000000 mV", "1e308") would otherwise
    // ask for millions of grid lines. Such a point is named, not drawn.
    QStringList outside;
    // The evaluation's fitted points are drawn whenever it listed any; the buffer rows' readings
    // are drawn only when it listed none.
    for (const QPointF &p : fitted.isEmpty() ? recordedPoints : fitted) {
        // NaN and infinity fail the isfinite test. A finite point below pH -2, above pH 16 or
        // beyond 2000 mV in either direction is listed in the note instead of being drawn.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || p.x() < kPlotPhMin || p.x() > kPlotPhMax
            || std::abs(p.y()) > kPlotMvLimit) {
            outside << QStringLiteral("pH %1: %2 mV").arg(QString::number(p.x(), 'g', 6), QString::number(p.y(), 'g', 6));
            continue;
        }
        plot.points.append(p);
        // Only drawn points widen the axes, so the bounds never reach past the plot limits rounded
        // out to a step.
        widenToInclude(p.x(), plot.xStep, &plot.xMin, &plot.xMax);
        widenToInclude(p.y(), plot.yStep, &plot.yMin, &plot.yMax);
    }
    if (!outside.isEmpty())
        report.tableNote = ReportTexts::tr("Out of the plot's range, not drawn: %1").arg(outside.join(QStringLiteral("; ")));
    bool slopeOk = false, zeroOk = false;
    const double slope = evaluation.slope.toDouble(&slopeOk);
    const double zero = evaluation.zeroPoint.toDouble(&zeroOk);
    // The line needs both numbers to parse and to lie in range; NaN fails every comparison, so it
    // gives no line.
    plot.hasLine = slopeOk && zeroOk && std::abs(slope) < 1e4 && std::abs(zero) <= kPlotMvLimit;
    if (plot.hasLine) {
        plot.slope = slope;
        // The zero point is the mV at pH 7, but the plot wants the mV at pH 0: slope -58 and zero
        // point 2 give 2 + 406 = 408 mV.
        plot.intercept = zero - 7.0 * slope;
    }
}

// Two neighbouring rows of one calibration session.
bool sameSession(const CalibrationRecord &a, const CalibrationRecord &b)
{
    // A pH evaluation never joins a session, so it also ends one.
    if (a.sensor != b.sensor || a.address != b.address || isEvaluation(a) || isEvaluation(b))
        return false;
    const QDateTime ta = recordTime(a), tb = recordTime(b);
    // A row without a valid time ends the session too. The test is pairwise, so rows that are each
    // 50 minutes apart can chain into a session spanning hours.
    return ta.isValid() && tb.isValid() && std::abs(ta.secsTo(tb)) <= kSessionGapS;
}

void buildSession(CalibrationReport &report, const QVector<CalibrationRecord> &list, int selected)
{
    // list is newest first, so newest walks towards index 0 and oldest towards the end, each as
    // long as its neighbour still belongs.
    int newest = selected, oldest = selected;
    while (newest > 0 && sameSession(list[newest - 1], list[newest]))
        --newest;
    while (oldest + 1 < list.size() && sameSession(list[oldest + 1], list[oldest]))
        ++oldest;
    const int count = oldest - newest + 1;
    if (count > kMaxSessionRows) {
        // Keeps a window of 12 with selected near its middle, clamped inside the session. Example:
        // newest 0, oldest 19 and selected 10 give qBound(0, 4, 8) = 4, so rows 4 to 15 are shown
        // and the note counts 8 more.
        newest = qBound(newest, selected - kMaxSessionRows / 2, oldest - kMaxSessionRows + 1);
        oldest = newest + kMaxSessionRows - 1;
        report.tableNote = ReportTexts::tr("%n more row(s) of this session are in the calibration history.", nullptr,
                                           count - kMaxSessionRows);
    }

    const QStringList titles = calibrationColumnTitles();
    report.tableTitle = ReportTexts::tr("Calibration steps");
    report.tableHeader = QStringList{ReportTexts::tr("Time"), titles.at(Point),    titles.at(Entered),
                                     titles.at(Written),      titles.at(ReadBack), titles.at(Result)};
    // Walking from the highest index down puts the oldest row first in the table.
    for (int i = oldest; i >= newest; --i) {
        const CalibrationRecord &r = list[i];
        const QDateTime t = recordTime(r);
        const QStringList fields = calibrationFields(r);
        // Read before the append, so selectedRow is the index the selected row gets in tableRows.
        if (i == selected)
            report.selectedRow = report.tableRows.size();
        report.tableRows.append({t.isValid() ? t.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : dash(),
                                 shownPoint(r.point), orDash(shownEntered(r)), orDash(fields.at(Written)),
                                 orDash(fields.at(ReadBack)), orDash(shownResult(r.result))});
    }
}

// The checks with a fourth buffer made after a pH evaluation (rows of their
// own, newer than it, before the probe's next evaluation), newest first:
// "Buffer 7.00: pH 7.03, error +0.03 pH, within limits (row 12)".
QStringList checksAfter(const QVector<CalibrationRecord> &newerFirst, int evaluation)
{
    QStringList checks;
    const CalibrationRecord &e = newerFirst[evaluation];
    // Walks from the row just newer than the evaluation towards the newest row at index 0.
    for (int i = evaluation - 1; i >= 0; --i) {
        const CalibrationRecord &r = newerFirst[i];
        // Rows of other probes or sensors are skipped without ending the walk.
        if (r.address != e.address || r.sensor != e.sensor)
            continue;
        // The probe's next evaluation ends the walk, because any later checks belong to that
        // evaluation.
        if (isEvaluation(r))
            break;
        // prepend leaves the newest check first; a row without an id is named without a row
        // number.
        if (r.point.startsWith(QLatin1String("check ")) && !r.checkStandard.isEmpty())
            checks.prepend(r.id > 0 ? QStringLiteral("%1 (%2)").arg(r.checkStandard, ReportTexts::tr("row %1").arg(r.id))
                                    : r.checkStandard);
    }
    return checks;
}

int indexOf(const QVector<CalibrationRecord> &history, const CalibrationRecord &selected)
{
    for (int i = 0; i < history.size(); ++i) {
        // A kept row is matched by its id alone. A row with id 0 is matched by comparing every
        // field, so the first equal row in history wins.
        if (selected.id != 0 ? history[i].id == selected.id
                             : calibrationFields(history[i]) == calibrationFields(selected))
            return i;
    }
    // -1 tells buildReport to put selected in front of the list as the newest row.
    return -1;
}

} // namespace

CalibrationReport buildReport(const QVector<CalibrationRecord> &history, const CalibrationRecord &selected)
{
    // A record the store does not hold (not kept, or made just now) is the newest.
    QVector<CalibrationRecord> list = history;
    int index = indexOf(history, selected);
    if (index < 0) {
        // The row is prepended to a copy, so history stays unchanged and every index below refers
        // to list.
        list.prepend(selected);
        index = 0;
    }
    const CalibrationRecord &record = list[index];

    CalibrationReport report;
    report.title = ReportTexts::tr("Calibration report");
    report.facts = facts(record) + traceability(record);
    if (isEvaluation(record)) {
        // checksAfter looks only at indices below index, which are the rows newer than the
        // evaluation.
        const QStringList checks = checksAfter(list, index);
        // Added only when the evaluation row has no check of its own, because traceability would
        // already show that one.
        if (record.checkStandard.trimmed().isEmpty() && !checks.isEmpty()) {
            // Beside the verdict, where the row's own check would stand.
            int at = report.facts.size();
            // at ends up just after the last Verdict line. With no Verdict line, as when the
            // verdict was blank and filtered out, the checks go at the end of the facts.
            for (int i = 0; i < report.facts.size(); ++i)
                if (report.facts[i].label == ReportTexts::tr("Verdict"))
                    at = i + 1;
            report.facts.insert(at, {ReportTexts::tr("Check standard"), checks.join(QStringLiteral("; "))});
        }
        // list.mid(index + 1) holds every row older than the evaluation.
        buildPhEvaluation(report, list.mid(index + 1), record);
    } else {
        buildSession(report, list, index);
    }
    // Two pairs of sign-here lines, each role followed by a date.
    report.signatures = QStringList{ReportTexts::tr("Calibrated by"), ReportTexts::tr("Date"),
                                    ReportTexts::tr("Reviewed by"), ReportTexts::tr("Date")};
    return report;
}

int defaultReportRecord(const QVector<CalibrationRecord> &history, const QString &sensor)
{
    const bool ph = sensor == QLatin1String(RecordSensor::Ph);
    // history is newest first, so the first match is the newest: the first pH evaluation when
    // sensor is pH, and otherwise the first row whose sensor matches.
    for (int i = 0; i < history.size(); ++i) {
        if (ph ? isEvaluation(history[i]) : history[i].sensor == sensor)
            return i;
    }
    return -1;
}

QString reportFileName(const CalibrationRecord &record)
{
    QDateTime t = recordTime(record);
    // A row without a valid time is named after the moment of export instead.
    if (!t.isValid())
        t = QDateTime::currentDateTimeUtc();
    // The name uses local time with seconds, so reports of rows a second apart get different
    // names.
    return QStringLiteral("calibration-report-%1.pdf").arg(t.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}
