#include "reportpdf.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QBuffer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{

// The same context as the report's other words, so one translation serves both.
struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationReport)
};

constexpr int kDpi = 600;

double mm(double millimetres)
{
    return millimetres * kDpi / 25.4;
}

QFont font(double points, bool bold = false)
{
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
    labelWidth += mm(5);
    const double step = fm.height() * 1.35;
    const double valueWidth = width - labelWidth;
    double top = y;
    for (int i = 0; i < lines.size(); ++i) {
        // A long value (all of a pH probe's as-found registers) wraps onto
        // further lines rather than running off the page.
        p.setFont(font(10, i == boldLast));
        const QFontMetricsF valueMetrics(p.font(), p.device());
        // A word wider than the column (the chain hash) breaks anywhere: cut
        // off at the margin, it could not be checked against the store.
        int wrap = Qt::TextWordWrap;
        for (const QString &word : lines[i].value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (valueMetrics.horizontalAdvance(word) > valueWidth)
                wrap = Qt::TextWrapAnywhere;
        const double textHeight =
            valueMetrics.boundingRect(QRectF(0, 0, valueWidth, 1e6), wrap, lines[i].value).height();
        const double lead = (step - fm.height()) / 2;
        const double h = std::max(step, textHeight + 2 * lead);
        p.drawText(QRectF(labelWidth, top + lead, valueWidth, h - lead),
                   Qt::AlignLeft | Qt::AlignTop | wrap, lines[i].value);
        p.setFont(font(10));
        p.drawText(QRectF(0, top + lead, labelWidth, h - lead), Qt::AlignLeft | Qt::AlignTop, lines[i].label);
        top += h;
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
        if (naturalTotal <= width)
            widths[c] = natural[c] + (width - naturalTotal) / columns;
        else if (leastTotal < width)
            widths[c] = least[c] + (width - leastTotal) * (natural[c] - least[c]) / (naturalTotal - leastTotal);
        else
            widths[c] = width / columns;
    }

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
        const QFontMetricsF fm(note, p.device());
        const double h = fm.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, r.tableNote).height()
                         + fm.height() * 0.4;
        p.drawText(QRectF(0, top, width, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, r.tableNote);
        top += h;
    }
    return top - y;
}

QString tickText(double v)
{
    return QString::number(v, 'g', 6);
}

void drawPlot(QPainter &p, const ReportPlot &plot, const QRectF &box)
{
    p.setFont(font(9));
    const QFontMetricsF fm(p.font(), p.device());
    const QRectF area = box.adjusted(fm.height() * 1.5 + fm.horizontalAdvance(QStringLiteral("-0000")) + mm(2), mm(2),
                                     -mm(3), -(fm.height() * 2.6 + mm(2)));
    if (area.width() <= 0 || area.height() <= 0 || plot.xMax <= plot.xMin || plot.yMax <= plot.yMin)
        return;
    // At most some tens of grid lines, whatever the ranges asked.
    if (!std::isfinite(plot.xMax - plot.xMin) || !std::isfinite(plot.yMax - plot.yMin) || plot.xStep <= 0
        || plot.yStep <= 0 || (plot.xMax - plot.xMin) / plot.xStep > 50 || (plot.yMax - plot.yMin) / plot.yStep > 50)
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
    p.translate(box.left() + fm.height() * 0.8, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -fm.height() / 2, area.height(), fm.height()), Qt::AlignCenter, plot.yTitle);
    p.restore();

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
    // Two to a row ("Calibrated by" and its date), so that each line leaves
    // room for a hand to sign on it; the last row at the foot of the page.
    const int columns = std::min(2, int(signatures.size()));
    const int rows = (signatures.size() + columns - 1) / columns;
    const double slot = width / columns;
    for (int i = 0; i < signatures.size(); ++i) {
        const double x = (i % columns) * slot;
        const double baseline = bottom - mm(2) - (rows - 1 - i / columns) * mm(10);
        const double labelWidth = fm.horizontalAdvance(signatures[i]) + mm(3);
        p.drawText(QPointF(x, baseline), signatures[i]);
        p.drawLine(QPointF(x + labelWidth, baseline + mm(0.8)), QPointF(x + slot - mm(8), baseline + mm(0.8)));
    }
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    // A device or a pipe (/dev/full, /dev/stdout) is written as it is: a
    // temporary file renamed over it would replace the device itself.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || device.write(bytes) != bytes.size()
            || !device.flush() || device.error() != QFileDevice::NoError) {
            if (error)
                *error = device.errorString();
            return false;
        }
        return true;
    }
    // Anything else through a temporary file renamed over the old one only
    // when every byte is on disk: a full disk leaves a good report as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

namespace {

// One report on the page the painter is at.
void drawReport(QPainter &p, const CalibrationReport &report, double width, double height)
{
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
        const double plotHeight = std::min(mm(100), signatureTop - mm(4) - y);
        drawPlot(p, report.plot, QRectF(0, y, width, plotHeight));
    }
    drawSignatures(p, report.signatures, height, width);
}

} // namespace

bool writeReportPdf(const CalibrationReport &report, const QString &path, QString *error)
{
    return writeReportsPdf({report}, path, error);
}

bool writeReportsPdf(const QVector<CalibrationReport> &reports, const QString &path, QString *error)
{
    if (reports.isEmpty()) {
        if (error)
            *error = ReportTexts::tr("the report has no page");
        return false;
    }
    // The whole PDF is made in memory first, so what reaches the disk can be
    // checked to its last byte.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kDpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                      QPageLayout::Millimeter));
        pdf.setTitle(reports.first().title);
        pdf.setCreator(QStringLiteral("multiprobe %1").arg(QLatin1String(MULTIPROBE_VERSION)));
        QPainter p;
        if (!p.begin(&pdf)) {
            if (error)
                *error = ReportTexts::tr("the PDF could not be started");
            return false;
        }
        for (int i = 0; i < reports.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            p.setPen(QPen(Qt::black));
            drawReport(p, reports.at(i), pdf.width(), pdf.height());
        }
        p.end();
    }
    buffer.close();
    return writeWholeFile(path, bytes, error);
}
