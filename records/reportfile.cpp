/*
 * Asks the user where to save a calibration report as a PDF, builds the report and writes it, then
 * tells the outcome. askReportPath and askPdfPath give a path, or an empty one when the dialog is
 * cancelled. saveReport reads the stored history, builds the report of the selected record and
 * writes it, and shows a warning on failure. reportSavedText or tellReportSaved then tell the user
 * where a successful save went.
 */
#include "reportfile.h"

#include "messages.h"
#include "reportpdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
// Gives tr() the CalibrationReport context, so these strings are translated together with the
// report's own words.
struct ReportTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationReport)
};
} // namespace

QString askPdfPath(QWidget *parent, const QString &title, const QString &fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString path = QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(fileName),
                                                ReportTexts::tr("PDF files (*.pdf)"));
    // A name such as "report" becomes "report.pdf", "report.txt" keeps its suffix, and an empty
    // path from a cancelled dialog stays empty.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

QString askReportPath(QWidget *parent, const CalibrationRecord &record)
{
    return askPdfPath(parent, ReportTexts::tr("Save calibration report"), reportFileName(record));
}

bool saveReport(QWidget *parent, const CalibrationRecord &selected, const QString &path)
{
    // An unreadable store still leaves the selected record itself to report.
    const QVector<CalibrationRecord> history = readCalibrations();
    QString error;
    // On failure, error holds the writer's reason, which the warning shows after the path in
    // native form.
    if (writeReportPdf(buildReport(history, selected), path, &error))
        return true;
    Messages::warning(
        parent, ReportTexts::tr("Calibration report"),
        ReportTexts::tr("The report could not be written to %1: %2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

QString reportSavedText(const QString &path)
{
    return ReportTexts::tr("The calibration report was saved to %1").arg(QDir::toNativeSeparators(path));
}

void tellReportSaved(QWidget *parent, const QString &path)
{
    Messages::information(parent, ReportTexts::tr("Calibration report"), reportSavedText(path));
}
