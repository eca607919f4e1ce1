/*
 * Builds a CalibrationReport from the newest-first calibration history and draws it as a one-page
 * A4 PDF. buildReport finds the chosen record and adds its facts. It then fills the table from one
 * of two sources: a pH evaluation with its three buffer points and fitted line, or the session of
 * steps around the record. writeReportPdf lays out title, facts, table, figures, plot and
 * signature lines from top to bottom in 600-dpi device units. Each drawing step returns the height
 * it used, which places the next block.
 */
#include "report.h"

#include "recordtexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>

namespace
{

struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationReport)
};

// The point under which the pH page stores its evaluation row.
constexpr const char *kEvaluation = "evaluation";
// The pH page records its points under these words, the evaluation lists them in this order.
const char *const kBufferWords[] = {"alkaline", "neutral", "acid"};
// A session table shows at most 12 rows; neighbouring rows more than one hour (3600 s) apart
// belong to different sessions.
constexpr int kMaxSessionRows = 12;
constexpr qint64 kSessionGapS = 3600;

// The record's columns as the history names them (see calibrationFields).
enum Column { Point = 3, Entered = 4, Written = 5, ReadBack = 6, Temperature = 7, Result = 8 };

QString dash()
{
    return QStringLiteral("\u2014");
}

QString orDash(const QString &text)
{
    // Blank or whitespace-only text shows as a dash.
    return text.trimmed().isEmpty() ? dash() : text;
}

QDateTime recordTime(const CalibrationRecord &r)
{
    // Times that do not parse as ISO stay invalid; callers then show a dash or the raw stored
    // text.
    QDateTime t = QDateTime::fromString(r.time, Qt::ISODate);
    if (t.isValid())
        t = t.toUTC();
    return t;
}

bool isEvaluation(const CalibrationRecord &r)
{
    return r.sensor == QLatin1String(RecordSensor::Ph) && r.point == QLatin1String(kEvaluation);
}

// "2026-12-12 18:48:16 (UTC+08:00)"
QString localTimeText(const QDateTime &utc)
{
    const QDateTime local = utc.toLocalTime();
    // offsetFromUtc is in seconds: 19800 gives 330 minutes and "UTC+05:30", -12600 gives
    // "UTC-03:30"; abs keeps the sign out of the digits.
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
    const QDateTime t = recordTime(r);
    // With an unreadable time the UTC row falls back to the stored text and the local row to a
    // dash.
    return {
        {ReportTexts::tr("Program"), QStringLiteral("multiprobe %1").arg(QLatin1String(MULTIPROBE_VERSION))},
        {ReportTexts::tr("Date and time (local)"), t.isValid() ? localTimeText(t) : dash()},
        {ReportTexts::tr("Date and time (UTC)"),
         t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : orDash(r.time)},
        {ReportTexts::tr("Probe address"), r.address > 0 ? QString::number(r.address) : ReportTexts::tr("unknown")},
        {ReportTexts::tr("Sensor"), shownSensor(r.sensor)},
    };
}

// The points an evaluation was fitted to, from its "10.00: -171.2 mV; ..." text.
QVector<QPointF> evaluatedPoints(const QString &entered)
{
    // Each match is "pH: mV", so "10.00: -171.2 mV; 7.00: 3.5 mV" gives (10.00, -171.2) and (7.00,
    // 3.5); text between matches is ignored.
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
    // The trailing space keeps a word from matching a longer word that starts the same way.
    return r.sensor == QLatin1String(RecordSensor::Ph) && r.point.startsWith(QLatin1String(word) + QLatin1Char(' '));
}

QString bufferOf(const QString &point)
{
    // Returns the text after the last space; with no space lastIndexOf gives -1, so the whole text
    // comes back.
    return point.mid(point.lastIndexOf(QLatin1Char(' ')) + 1);
}

// Rounds outward to whole steps so every point lies inside the axis.
void widenToInclude(double value, double step, double *low, double *high)
{
    // With step 1, the value 10.3 lowers low to at most 10 and raises high to at least 11; NaN or
    // infinite values leave the axis alone.
    if (!std::isfinite(value))
        return;
    *low = std::min(*low, std::floor(value / step) * step);
    *high = std::max(*high, std::ceil(value / step) * step);
}

void buildPhEvaluation(CalibrationReport &report, const QVector<CalibrationRecord> &earlier,
                       const CalibrationRecord &evaluation)
{
    const QStringList titles = calibrationColumnTitles();
    const QVector<QPointF> fitted = evaluatedPoints(evaluation.entered);
    report.tableTitle = ReportTexts::tr("Calibration points");
    report.tableHeader =
        QStringList{ReportTexts::tr("Buffer (pH)"), ReportTexts::tr("mV"), titles.at(Temperature), titles.at(Result)};
    QVector<QPointF> recordedPoints;
    // For each buffer word in turn, take the first earlier row from the same address; earlier is
    // newest first, so that row is the latest.
    for (int i = 0; i < 3; ++i) {
        const CalibrationRecord *row = nullptr;
        for (const CalibrationRecord &r : earlier) {
            if (r.address == evaluation.address && isBufferPoint(r, kBufferWords[i])) {
                row = &r;
                break;
            }
        }
        if (row) {
            // A recorded row fills the table, and it also gives a plot point when both its buffer
            // and its mV parse as numbers.
            report.tableRows.append({bufferOf(row->point), orDash(row->entered), orDash(row->temperature),
                                     orDash(shownResult(row->result))});
            bool bufferOk = false, mvOk = false;
            const double buffer = bufferOf(row->point).toDouble(&bufferOk);
            const double mv = row->entered.toDouble(&mvOk);
            if (bufferOk && mvOk)
                recordedPoints.append(QPointF(buffer, mv));
        } else if (i < fitted.size()) {
            report.tableRows.append({QString::number(fitted[i].x(), 'f', 2), QString::number(fitted[i].y(), 'f', 1),
                                     dash(), ReportTexts::tr("not recorded")});
        } else {
            // With neither, the row shows only dashes and "not recorded".
            report.tableRows.append({dash(), dash(), dash(), ReportTexts::tr("not recorded")});
        }
    }

    auto withUnit = [](const QString &value, const QString &unit) {
        // Blank values show a dash instead of a bare unit.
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
    plot.points = fitted.isEmpty() ? recordedPoints : fitted;
    for (const QPointF &p : plot.points) {
        widenToInclude(p.x(), plot.xStep, &plot.xMin, &plot.xMax);
        widenToInclude(p.y(), plot.yStep, &plot.yMin, &plot.yMax);
    }
    bool slopeOk = false, zeroOk = false;
    const double slope = evaluation.slope.toDouble(&slopeOk);
    const double zero = evaluation.zeroPoint.toDouble(&zeroOk);
    // The line is drawn only when both slope and zero point parse.
    plot.hasLine = slopeOk && zeroOk;
    if (plot.hasLine) {
        plot.slope = slope;
        // The zero point is the mV at pH 7, so y = slope·x + intercept must pass through (7,
        // zero): slope -59 and zero 0 give intercept 413, and pH 10 then maps to -177 mV.
        plot.intercept = zero - 7.0 * slope;
    }
}

// Two neighbouring rows of one calibration session.
bool sameSession(const CalibrationRecord &a, const CalibrationRecord &b)
{
    // Evaluation rows never join a session, so an evaluation next to the selection stops the walk
    // in buildSession.
    if (a.sensor != b.sensor || a.address != b.address || isEvaluation(a) || isEvaluation(b))
        return false;
    const QDateTime ta = recordTime(a), tb = recordTime(b);
    // An unreadable time on either row ends the session.
    return ta.isValid() && tb.isValid() && std::abs(ta.secsTo(tb)) <= kSessionGapS;
}

void buildSession(CalibrationReport &report, const QVector<CalibrationRecord> &list, int selected)
{
    // Index 0 is newest: newest walks toward 0 and oldest toward the end, as long as neighbours
    // stay in one session.
    int newest = selected, oldest = selected;
    while (newest > 0 && sameSession(list[newest - 1], list[newest]))
        --newest;
    while (oldest + 1 < list.size() && sameSession(list[oldest + 1], list[oldest]))
        ++oldest;
    const int count = oldest - newest + 1;
    if (count > kMaxSessionRows) {
        // Keeps 12 rows around the selection, clamped inside the session: for a session at 0..19
        // with selected 15, qBound(0, 9, 8) gives 8, showing 8..19; selected 3 gives 0, showing
        // 0..11.
        newest = qBound(newest, selected - kMaxSessionRows / 2, oldest - kMaxSessionRows + 1);
        oldest = newest + kMaxSessionRows - 1;
        report.tableNote = ReportTexts::tr("%n more row(s) of this session are in the calibration history.", nullptr,
                                           count - kMaxSessionRows);
    }

    const QStringList titles = calibrationColumnTitles();
    report.tableTitle = ReportTexts::tr("Calibration steps");
    report.tableHeader = QStringList{ReportTexts::tr("Time"), titles.at(Point),    titles.at(Entered),
                                     titles.at(Written),      titles.at(ReadBack), titles.at(Result)};
    // Walks from oldest to newest so the table reads in time order; selectedRow records where the
    // chosen record lands.
    for (int i = oldest; i >= newest; --i) {
        const CalibrationRecord &r = list[i];
        const QDateTime t = recordTime(r);
        const QStringList fields = calibrationFields(r);
        if (i == selected)
            report.selectedRow = report.tableRows.size();
        report.tableRows.append({t.isValid() ? t.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : dash(),
                                 shownPoint(r.point), orDash(shownEntered(r)), orDash(fields.at(Written)),
                                 orDash(fields.at(ReadBack)), orDash(shownResult(r.result))});
    }
}

int indexOf(const QVector<CalibrationRecord> &history, const CalibrationRecord &selected)
{
    for (int i = 0; i < history.size(); ++i) {
        // Records with an id match by id; an id of 0 falls back to comparing every field, and the
        // first equal row wins.
        if (selected.id != 0 ? history[i].id == selected.id
                             : calibrationFields(history[i]) == calibrationFields(selected))
            return i;
    }
    return -1;
}

} // namespace

CalibrationReport buildReport(const QVector<CalibrationRecord> &history, const CalibrationRecord &selected)
{
    // A record the store does not hold (not kept, or made just now) is the newest.
    QVector<CalibrationRecord> list = history;
    int index = indexOf(history, selected);
    if (index < 0) {
        // Prepending keeps the list newest first, so the index-based session and evaluation
        // lookups still hold.
        list.prepend(selected);
        index = 0;
    }
    const CalibrationRecord &record = list[index];

    CalibrationReport report;
    report.title = ReportTexts::tr("Calibration report");
    report.facts = facts(record);
    if (isEvaluation(record))
        buildPhEvaluation(report, list.mid(index + 1), record);
    else
        buildSession(report, list, index);
    report.signatures = QStringList{ReportTexts::tr("Calibrated by"), ReportTexts::tr("Signature")};
    return report;
}

int defaultReportRecord(const QVector<CalibrationRecord> &history, const QString &sensor)
{
    const bool ph = sensor == QLatin1String(RecordSensor::Ph);
    // For pH this finds the newest evaluation, otherwise the newest row of the sensor; the result
    // is -1 when there is none.
    for (int i = 0; i < history.size(); ++i) {
        if (ph ? isEvaluation(history[i]) : history[i].sensor == sensor)
            return i;
    }
    return -1;
}

QString reportFileName(const CalibrationRecord &record)
{
    QDateTime t = recordTime(record);
    // An unreadable time names the file by the current time instead.
    if (!t.isValid())
        t = QDateTime::currentDateTimeUtc();
    // The name uses local time as yyyyMMdd-HHmmss, so two reports from the same second share a
    // name.
    return QStringLiteral("calibration-report-%1.pdf").arg(t.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

// ---------------------------------------------------------------------------
// The page

namespace
{

// Device units per inch for the PDF writer; mm converts millimetres to these units, e.g. mm(25.4)
// is 600.
constexpr int kDpi = 600;

double mm(double millimetres)
{
    return millimetres * kDpi / 25.4;
}

QFont font(double points, bool bold = false)
{
    // A generic family with a sans-serif hint, so the platform picks one of its own sans-serif
    // fonts.
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Label and value in two columns; returns the height used.
double drawLines(QPainter &p, const QVector<ReportLine> &lines, double y, double width, int boldLast = -1)
{
    p.setFont(font(10));
    const QFontMetricsF fm(p.font(), p.device());
    double labelWidth = 0;
    for (const ReportLine &l : lines)
        labelWidth = std::max(labelWidth, fm.horizontalAdvance(l.label));
    // Every label shares the widest label's width plus 5 mm, so the values line up in one column.
    labelWidth += mm(5);
    const double step = fm.height() * 1.35;
    double top = y;
    for (int i = 0; i < lines.size(); ++i) {
        p.setFont(font(10));
        p.drawText(QRectF(0, top, labelWidth, step), Qt::AlignLeft | Qt::AlignVCenter, lines[i].label);
        // Only the value at index boldLast is bold; -1 bolds none.
        p.setFont(font(10, i == boldLast));
        p.drawText(QRectF(labelWidth, top, width - labelWidth, step), Qt::AlignLeft | Qt::AlignVCenter, lines[i].value);
        top += step;
    }
    return top - y;
}

double drawHeading(QPainter &p, const QString &text, double y, double width)
{
    p.setFont(font(12, true));
    const QFontMetricsF fm(p.font(), p.device());
    const double h = fm.height() * 1.3;
    p.drawText(QRectF(0, y, width, h), Qt::AlignLeft | Qt::AlignBottom, text);
    return h + mm(1);
}

double drawTable(QPainter &p, const CalibrationReport &r, double y, double width)
{
    const int columns = r.tableHeader.size();
    // Without a header there is no table, and it takes no height.
    if (columns == 0)
        return 0;
    const double pad = mm(1.5);
    p.setFont(font(9, true));
    const QFontMetricsF bold(p.font(), p.device());
    p.setFont(font(9));
    const QFontMetricsF plain(p.font(), p.device());

    // Each column as wide as its widest entry. When they do not fit, every
    // column keeps at least its longest word and the wide ones give way and
    // wrap, in proportion to what they would need.
    QVector<double> natural(columns, 0), least(columns, 0);
    for (int c = 0; c < columns; ++c) {
        QStringList cells{r.tableHeader[c]};
        for (const QStringList &row : r.tableRows)
            cells << row.value(c);
        for (const QString &cell : cells) {
            natural[c] = std::max(natural[c], bold.horizontalAdvance(cell));
            for (const QString &word : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                least[c] = std::max(least[c], std::min(bold.horizontalAdvance(word), width / columns));
        }
        natural[c] += 2 * pad;
        least[c] += 2 * pad;
    }
    double naturalTotal = 0, leastTotal = 0;
    for (int c = 0; c < columns; ++c) {
        naturalTotal += natural[c];
        leastTotal += least[c];
    }
    QVector<double> widths(columns);
    for (int c = 0; c < columns; ++c) {
        // For width 1000: natural 300, 500, 400 (1200) is too wide, but least 100, 150, 100 (350)
        // fits, so the spare 650 is shared by natural minus least (200:350:300), giving about 253,
        // 418 and 329.
        if (naturalTotal <= width)
            widths[c] = natural[c] + (width - naturalTotal) / columns;
        else if (leastTotal < width)
            widths[c] = least[c] + (width - leastTotal) * (natural[c] - least[c]) / (naturalTotal - leastTotal);
        else
            widths[c] = width / columns;
    }

    // A row is as tall as its tallest wrapped cell plus padding; the 1e6 height lets boundingRect
    // wrap without a limit.
    auto rowHeight = [&](const QStringList &cells, const QFontMetricsF &fm) {
        double h = fm.height();
        for (int c = 0; c < columns; ++c)
            h = std::max(
                h, fm.boundingRect(QRectF(0, 0, widths[c] - 2 * pad, 1e6), Qt::TextWordWrap, cells.value(c)).height());
        return h + 2 * pad;
    };
    auto drawRow = [&](const QStringList &cells, double top, double h) {
        double x = 0;
        for (int c = 0; c < columns; ++c) {
            p.drawRect(QRectF(x, top, widths[c], h));
            p.drawText(QRectF(x + pad, top + pad, widths[c] - 2 * pad, h - 2 * pad),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cells.value(c));
            x += widths[c];
        }
    };

    p.setPen(QPen(Qt::black, mm(0.2)));
    double top = y;
    const double headerHeight = rowHeight(r.tableHeader, bold);
    // The header is filled before drawRow outlines it, so the borders stay on top of the colour.
    p.fillRect(QRectF(0, top, width, headerHeight), QColor(225, 236, 245));
    p.setFont(font(9, true));
    drawRow(r.tableHeader, top, headerHeight);
    top += headerHeight;
    for (int i = 0; i < r.tableRows.size(); ++i) {
        // The row asked for stands out among its session's other rows.
        const bool marked = i == r.selectedRow && r.tableRows.size() > 1;
        const QFontMetricsF &fm = marked ? bold : plain;
        p.setFont(font(9, marked));
        const double h = rowHeight(r.tableRows[i], fm);
        drawRow(r.tableRows[i], top, h);
        top += h;
    }
    if (!r.tableNote.isEmpty()) {
        QFont note = font(9);
        note.setItalic(true);
        p.setFont(note);
        const double h = QFontMetricsF(note, p.device()).height() * 1.4;
        p.drawText(QRectF(0, top, width, h), Qt::AlignLeft | Qt::AlignVCenter, r.tableNote);
        top += h;
    }
    return top - y;
}

QString tickText(double v)
{
    // Up to six significant digits, so a grid value such as 0.30000000000000004 prints as 0.3.
    return QString::number(v, 'g', 6);
}

void drawPlot(QPainter &p, const ReportPlot &plot, const QRectF &box)
{
    p.setFont(font(9));
    const QFontMetricsF fm(p.font(), p.device());
    // Leaves room at the left for the rotated title and for tick labels as wide as "-0000", and at
    // the bottom for tick labels and the x title.
    const QRectF area = box.adjusted(fm.height() * 1.5 + fm.horizontalAdvance(QStringLiteral("-0000")) + mm(2), mm(2),
                                     -mm(3), -(fm.height() * 2.6 + mm(2)));
    // A box too small for the frame, or an axis with no span, draws nothing; this also covers a
    // plot height that came out negative.
    if (area.width() <= 0 || area.height() <= 0 || plot.xMax <= plot.xMin || plot.yMax <= plot.yMin)
        return;
    auto px = [&](double x) { return area.left() + (x - plot.xMin) / (plot.xMax - plot.xMin) * area.width(); };
    auto py = [&](double y) { return area.bottom() - (y - plot.yMin) / (plot.yMax - plot.yMin) * area.height(); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::white);
    const double tick = mm(1.2);
    // Grid and ticks at every step, labelled.
    for (double x = plot.xMin; x <= plot.xMax + plot.xStep / 1000; x += plot.xStep) {
        p.setPen(QPen(QColor(0, 0, 255, 120), mm(0.15), Qt::DotLine));
        p.drawLine(QPointF(px(x), area.top()), QPointF(px(x), area.bottom()));
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.drawLine(QPointF(px(x), area.bottom()), QPointF(px(x), area.bottom() + tick));
        p.drawText(QRectF(px(x) - mm(6), area.bottom() + tick, mm(12), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   tickText(x));
    }
    for (double y = plot.yMin; y <= plot.yMax + plot.yStep / 1000; y += plot.yStep) {
        p.setPen(QPen(QColor(0, 0, 255, 120), mm(0.15), Qt::DotLine));
        p.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));
        p.setPen(QPen(Qt::black, mm(0.2)));
        p.drawLine(QPointF(area.left() - tick, py(y)), QPointF(area.left(), py(y)));
        p.drawText(QRectF(area.left() - tick - mm(1) - mm(20), py(y) - fm.height() / 2, mm(20), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(y));
    }
    p.setPen(QPen(Qt::black, mm(0.3)));
    p.drawRect(area);

    // Axis names: pH below, mV upright at the left.
    p.drawText(QRectF(area.left(), area.bottom() + tick + fm.height(), area.width(), fm.height() * 1.4),
               Qt::AlignCenter, plot.xTitle);
    p.save();
    // Rotates about a point at the left margin so the y title reads from bottom to top, centred on
    // the frame.
    p.translate(box.left() + fm.height() * 0.8, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -fm.height() / 2, area.height(), fm.height()), Qt::AlignCenter, plot.yTitle);
    p.restore();

    // Clipping keeps the fitted line, which is drawn across the whole x range, and the markers
    // inside the frame.
    p.setClipRect(area);
    if (plot.hasLine) {
        p.setPen(QPen(Qt::blue, mm(0.4)));
        p.drawLine(QPointF(px(plot.xMin), py(plot.slope * plot.xMin + plot.intercept)),
                   QPointF(px(plot.xMax), py(plot.slope * plot.xMax + plot.intercept)));
    }
    p.setPen(QPen(Qt::red, mm(0.5)));
    p.setBrush(Qt::yellow);
    for (const QPointF &pt : plot.points)
        p.drawEllipse(QPointF(px(pt.x()), py(pt.y())), mm(1.5), mm(1.5));
    p.restore();
}

void drawSignatures(QPainter &p, const QStringList &signatures, double bottom, double width)
{
    if (signatures.isEmpty())
        return;
    p.setFont(font(10));
    p.setPen(QPen(Qt::black, mm(0.25)));
    const QFontMetricsF fm(p.font(), p.device());
    // Each signature gets an equal slot; its line runs from just after the label to 8 mm before
    // the slot ends.
    const double slot = width / signatures.size();
    const double baseline = bottom - mm(2);
    for (int i = 0; i < signatures.size(); ++i) {
        const double x = i * slot;
        const double labelWidth = fm.horizontalAdvance(signatures[i]) + mm(3);
        p.drawText(QPointF(x, baseline), signatures[i]);
        p.drawLine(QPointF(x + labelWidth, baseline + mm(0.8)), QPointF(x + slot - mm(8), baseline + mm(0.8)));
    }
}

} // namespace

bool writeReportPdf(const CalibrationReport &report, const QString &path, QString *error)
{
    // QSaveFile replaces path only on commit, so a failed report leaves any earlier file as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The writer lives in this block, so painting has ended and the writer is gone before
        // commit.
        QPdfWriter pdf(&file);
        pdf.setResolution(kDpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                      QPageLayout::Millimeter));
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("multiprobe %1").arg(QLatin1String(MULTIPROBE_VERSION)));
        QPainter p;
        if (!p.begin(&pdf)) {
            file.cancelWriting();
            if (error)
                *error = ReportTexts::tr("the PDF could not be started");
            return false;
        }
        // Width and height are the area inside the 20 mm and 18 mm margins, in 600-dpi units.
        const double width = pdf.width();
        const double height = pdf.height();
        double y = 0;

        p.setFont(font(18, true));
        const QFontMetricsF titleMetrics(p.font(), p.device());
        p.drawText(QRectF(0, y, width, titleMetrics.height() * 1.2), Qt::AlignLeft | Qt::AlignVCenter, report.title);
        y += titleMetrics.height() * 1.2 + mm(1);
        p.setPen(QPen(Qt::black, mm(0.4)));
        p.drawLine(QPointF(0, y), QPointF(width, y));
        y += mm(3);

        y += drawLines(p, report.facts, y, width) + mm(4);
        if (!report.tableTitle.isEmpty()) {
            y += drawHeading(p, report.tableTitle, y, width);
            y += drawTable(p, report, y, width) + mm(4);
        }
        if (!report.figures.isEmpty())
            y += drawLines(p, report.figures, y, width, report.figures.size() - 1) + mm(3);

        // The signature lines keep the foot of the page; the plot takes what is left.
        const double signatureTop = height - mm(22);
        if (!report.plot.points.isEmpty()) {
            // The plot is at most 100 mm tall and stops 4 mm above the signatures; if the content
            // already reaches there, drawPlot finds no room and draws nothing.
            const double plotHeight = std::min(mm(100), signatureTop - mm(4) - y);
            drawPlot(p, report.plot, QRectF(0, y, width, plotHeight));
        }
        // Signature lines are placed from the foot of the page, not from y.
        drawSignatures(p, report.signatures, height, width);
        p.end();
    }
    // A failed commit reports the file's own error.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
