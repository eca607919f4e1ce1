/*
 * Shows the calibration records from the database in one window, filtered by the sensor chosen in
 * the combo. refresh() reads the records into m_records, fills the table in the same order, then
 * updates the chain-check and due lines and the buttons. Every action on the selection goes
 * through selectedRecord(), which maps the selected table row to m_records, so the table and
 * m_records must stay in step. A correction adds a new record rather than changing the selected
 * one, then rereads. open() keeps a single window, and closing it deletes it.
 */
#include "calibrationhistory.h"
#include "ui_calibrationhistory.h"

#include "calibrationsettings.h"
#include "due.h"
#include "globals.h"
#include "messages.h"
#include "probename.h"
#include "recordtexts.h"
#include "reportfile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QSqlDatabase>

namespace {

// QPointer turns null when the window is deleted on close, so the next open() builds a fresh
// window instead of using a dangling pointer.
QPointer<CalibrationHistory> s_window;

} // namespace

CalibrationHistory *CalibrationHistory::open(QWidget *parent)
{
    // The window belongs to the caller's top-level window; with no parent given it has no owner.
    QWidget *owner = parent ? parent->window() : nullptr;
    // A second open() reuses the existing window, rereading it and bringing it to the front.
    if (!s_window)
        s_window = new CalibrationHistory(owner);
    s_window->refresh();
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

void CalibrationHistory::refreshOpenWindow()
{
    // A hidden window is left alone; open() rereads it when it is shown again.
    if (s_window && s_window->isVisible())
        s_window->refresh();
}

CalibrationHistory::CalibrationHistory(QWidget *parent) : QDialog(parent), ui(new Ui::CalibrationHistory)
{
    ui->setupUi(this);
    // A window of its own beside the main window, not a page in its dock.
    setWindowFlags(Qt::Window);
    // Deleting on close is what lets s_window read null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    // This first entry's data is an empty QString; showDue() tests for an empty value to know that
    // m_records already holds every sensor's rows.
    ui->cb_sensor->addItem(tr("All sensors"), QString());
    for (const QString &sensor : recordSensors())
        ui->cb_sensor->addItem(shownSensor(sensor), sensor);
    ui->tw_jilu->setColumnCount(calibrationColumnTitles().size());
    ui->tw_jilu->setHorizontalHeaderLabels(calibrationColumnTitles());
    ui->tw_jilu->verticalHeader()->hide();
    ui->tw_jilu->horizontalHeader()->setStretchLastSection(true);

    // Each change of the chosen sensor rereads the records for that sensor.
    connect(ui->cb_sensor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CalibrationHistory::refresh);
    connect(ui->bt_refresh, &QPushButton::clicked, this, &CalibrationHistory::refresh);
    connect(ui->bt_export, &QPushButton::clicked, this, &CalibrationHistory::exportAs);
    connect(ui->bt_report, &QPushButton::clicked, this, &CalibrationHistory::reportAs);
    connect(ui->bt_correct, &QPushButton::clicked, this, &CalibrationHistory::correctAs);
    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->tw_jilu, &QTableWidget::itemSelectionChanged, this, &CalibrationHistory::updateReportButton);
    // Nothing is selected yet, so Report and Correct start disabled.
    updateReportButton();

    // Wide enough for every column on a large screen, never wider than a small one.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a 1280x720 available area this gives min(1100, 1152) = 1100 by min(560, 576) = 560; on
    // 1024x600 it gives 921 by 480.
    resize(qMin(1100, screen.width() * 9 / 10), qMin(560, screen.height() * 8 / 10));
}

CalibrationHistory::~CalibrationHistory()
{
    delete ui;
}

void CalibrationHistory::refresh()
{
    // The selection follows its record, not its place: a new row comes in on top.
    const qint64 selectedId = selectedRecord() ? selectedRecord()->id : 0;
    bool ok = false;
    QString error;
    // m_records is replaced whole; on failure ok stays false and error holds the reason for the
    // status line.
    m_records = readCalibrations(ui->cb_sensor->currentData().toString(), &ok, &error);
    QTableWidget *table = ui->tw_jilu;
    // Surplus rows are dropped here, and setItem below replaces each cell's item, so no text from
    // the last read survives.
    table->setRowCount(m_records.size());
    for (int row = 0; row < m_records.size(); ++row) {
        // Columns 2, 3 and 8 are reworded from their own field text; column 4 is rebuilt from the
        // whole record.
        QStringList fields = calibrationFields(m_records.at(row));
        fields[2] = shownSensor(fields.at(2));
        fields[4] = shownEntered(m_records.at(row));
        fields[3] = shownPoint(fields.at(3));
        fields[8] = shownResult(fields.at(8));
        // A corrected row stays as it was written; it says where its correction is.
        if (m_records.at(row).correctedBy > 0)
            fields[8] = tr("%1 (corrected by row %2)").arg(fields.at(8)).arg(m_records.at(row).correctedBy);
        for (int column = 0; column < fields.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }
    // Example: the row with id 17 was selected at row 0; a new record now comes first, so id 17 is
    // at row 1 and row 1 is selected. An id of 0 means nothing was selected, so no row is
    // reselected.
    table->clearSelection();
    for (int row = 0; row < m_records.size(); ++row) {
        if (selectedId != 0 && m_records.at(row).id == selectedId)
            table->selectRow(row);
    }
    table->resizeColumnsToContents();
    showChainCheck();
    showDue();
    // Export writes m_records, so it is offered only after a successful read that returned rows.
    ui->bt_export->setEnabled(ok && !m_records.isEmpty());
    updateReportButton();
    if (!ok)
        ui->lb_tishi->setText(tr("The calibration records could not be read: %1").arg(error));
    else if (m_records.isEmpty())
        ui->lb_tishi->setText(tr("No calibration has been recorded yet"));
    else
        ui->lb_tishi->setText(tr("%n calibration record(s)", nullptr, m_records.size()));
}

QString CalibrationHistory::chainLine() const
{
    return ui->lb_chain->text();
}

void CalibrationHistory::showChainCheck()
{
    bool ok = false;
    QString error;
    const ChainCheck check = verifyCalibrations(QSqlDatabase::database(), &ok, &error);
    // Good means the check ran, the chain is intact, and it has either started or there are no
    // rows yet; anything else is shown in red and bold.
    const bool good = ok && check.intact && (check.started || check.rows == 0);
    ui->lb_chain->setText(ok ? chainVerdictText(check)
                             : tr("The calibration record could not be checked: %1").arg(error));
    // A broken chain must not read like a good one at a glance.
    ui->lb_chain->setStyleSheet(good ? QString() : QStringLiteral("color: #c00000; font-weight: bold;"));
}

void CalibrationHistory::showDue()
{
    // Every row counts, whatever the sensor chosen for the table.
    const QVector<CalibrationRecord> all =
        ui->cb_sensor->currentData().toString().isEmpty() ? m_records : readCalibrations();
    // With a sensor chosen, m_records holds only that sensor's rows, so the records were read
    // again unfiltered for this.
    const QVector<SensorDue> due = latestDue(all);
    const QDate today = QDate::currentDate();
    // The connected probe's, as the header says it; with none known, every probe's.
    const ProbeIdentity probe = probeAt(g_slaveAddress, g_portName);
    // An empty text means there is no line for the connected probe, and the line covering every
    // probe is shown instead.
    ProbeDueLine line = connectedProbeDue(due, g_portOpen != 0, probe.serial, probe.address, today);
    if (line.text.isEmpty())
        line = everyProbeDue(due, today);
    ui->lb_due->setText(line.text);
    ui->lb_due->setStyleSheet(dueStyleSheet(line.overdue));
}

QString CalibrationHistory::dueText() const
{
    return ui->lb_due->text();
}

bool CalibrationHistory::correctSelected(const CorrectionEntry &entry)
{
    const CalibrationRecord *record = selectedRecord();
    if (!record)
        return false;
    const QString title = tr("Correct a record");
    CalibrationRecord correction;
    // An empty problem text means correction was filled in from the selected record and the entry.
    const QString problem = correctionOf(*record, entry, &correction);
    if (!problem.isEmpty()) {
        Messages::warning(this, title, problem);
        return false;
    }
    // record points into m_records, which refresh() replaces, so its id is copied before the
    // reread.
    const qint64 corrected = record->id;
    QString error;
    qint64 id = 0;
    if (!appendCalibration(correction, &error, QSqlDatabase::database(), &id)) {
        Messages::warning(this, title, tr("The correction could not be kept: %1").arg(error));
        ui->lb_tishi->setText(tr("Row %1 was not corrected").arg(corrected));
        return false;
    }
    // The reread shows the new row and the corrected row's "corrected by" note.
    refresh();
    ui->lb_tishi->setText(tr("Row %1 corrected by row %2").arg(corrected).arg(id));
    return true;
}

void CalibrationHistory::correctAs()
{
    const CalibrationRecord *record = selectedRecord();
    if (!record)
        return;
    // The reason and note start empty, the operator comes from the stored setting, and the result
    // and verdict come from the record; an empty list means the prompt was cancelled.
    const QStringList typed = Messages::prompt(
        this, tr("Correct a record"),
        tr("Row %1 stays as it was written. The correction is a new row that names it, with the reason and who "
           "corrected it.")
            .arg(record->id),
        {tr("&Reason:"), tr("Corrected &by:"), tr("Res&ult:"), tr("&Verdict:"), tr("&Note:")},
        {QString(), storedOperator(), record->result, record->verdict, QString()});
    if (typed.isEmpty())
        return;
    // value() gives an empty text for any field the prompt did not return.
    correctSelected({typed.value(0), typed.value(1), typed.value(2), typed.value(3), typed.value(4)});
}

bool CalibrationHistory::exportTo(const QString &path)
{
    // An empty return means the file was written; only the rows of the current filter are
    // exported.
    const QString error = writeCalibrationsCsv(m_records, path);
    if (!error.isEmpty()) {
        Messages::warning(this, tr("Export CSV"), tr("The records could not be written to %1: %2").arg(path, error));
        return false;
    }
    ui->lb_tishi->setText(tr("%n record(s) exported to %1", nullptr, m_records.size()).arg(path));
    return true;
}

void CalibrationHistory::exportAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"),
                                                      QStringLiteral("multiprobe-calibrations.csv"),
                                                      tr("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        exportTo(path);
}

const CalibrationRecord *CalibrationHistory::selectedRecord() const
{
    const QList<QTableWidgetItem *> items = ui->tw_jilu->selectedItems();
    if (items.isEmpty())
        return nullptr;
    // The row of the first selected item is used; a row outside m_records yields no record.
    const int row = items.first()->row();
    return row >= 0 && row < m_records.size() ? &m_records.at(row) : nullptr;
}

void CalibrationHistory::updateReportButton()
{
    ui->bt_report->setEnabled(selectedRecord() != nullptr);
    ui->bt_correct->setEnabled(selectedRecord() != nullptr);
}

bool CalibrationHistory::reportTo(const QString &path)
{
    const CalibrationRecord *record = selectedRecord();
    // The status line changes only when the report was saved.
    if (!record || !saveReport(this, *record, path))
        return false;
    ui->lb_tishi->setText(reportSavedText(path));
    return true;
}

void CalibrationHistory::reportAs()
{
    const CalibrationRecord *record = selectedRecord();
    if (!record)
        return;
    const QString path = askReportPath(this, *record);
    if (!path.isEmpty())
        reportTo(path);
}
