/*
 * A dialog that drives one BatchCalibration. It reads the setup from its fields, has
 * CalibrationSession ask for what the single pages ask for, and creates the run on the first
 * Start. After that the setup fields stay locked. m_running and m_nextPoint track the point: Start
 * runs m_nextPoint, and pointFinished moves it on and, after the last point, calls evaluate. The
 * run's probeChanged redraws one table row, and each change ends in updateButtons, which enables
 * actions from the selected probe's state. Closing while points remain asks first, then stops the
 * run.
 */
#include "batchwindow.h"
#include "ui_batchwindow.h"

#include "batchcalibration.h"
#include "batchreport.h"
#include "calibrationsession.h"
#include "calibrationsettings.h"
#include "chuankou.h"
#include "commsettings.h"
#include "globals.h"
#include "limitsdialog.h"
#include "messages.h"
#include "phrules.h"
#include "reportfile.h"

#include <QDir>
#include <QHeaderView>

namespace {

enum Column { AddressColumn, ProbeColumn, MvColumn, StableColumn, StateColumn };

} // namespace

BatchWindow::BatchWindow(chuankou *hub, const QList<int> &addresses, QWidget *parent)
    : QDialog(parent), ui(new Ui::BatchWindow), m_hub(hub)
{
    ui->setupUi(this);
    QStringList texts;
    for (int a : addresses)
        texts << QString::number(a);
    ui->le_addresses->setText(texts.join(QStringLiteral(", ")));
    // The temperature field says what an empty one means: room for all of it.
    ui->le_temperature->setMinimumWidth(fontMetrics().horizontalAdvance(ui->le_temperature->placeholderText()) + 16);
    // Each column as wide as what it shows; the state takes the rest.
    ui->tw_probes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->tw_probes->horizontalHeader()->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    ui->tw_probes->verticalHeader()->hide();
    connect(ui->tw_probes, &QTableWidget::itemSelectionChanged, this, &BatchWindow::updateButtons);
    // Before any run exists, this sets the fields' enabled state for index 0 and draws the first
    // instruction.
    on_cb_sensor_currentIndexChanged(0);
    updateButtons();
}

BatchWindow::~BatchWindow()
{
    // m_run is made without a parent in makeRun, so the window deletes it here.
    delete m_run;
    delete ui;
}

BatchWindow *BatchWindow::open(chuankou *hub, const QList<int> &addresses, QWidget *parent)
{
    auto *w = new BatchWindow(hub, addresses, parent);
    // The window deletes itself, and with it the run, once closed. open() returns at once, so a
    // caller must not use the pointer after the window closes.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->QDialog::open();
    return w;
}

void BatchWindow::on_cb_sensor_currentIndexChanged(int index)
{
    const bool ph = index == 0;
    for (QWidget *w : {static_cast<QWidget *>(ui->cb_alkaline), static_cast<QWidget *>(ui->cb_neutral),
                       static_cast<QWidget *>(ui->cb_acid), static_cast<QWidget *>(ui->le_temperature),
                       static_cast<QWidget *>(ui->lb_buffers), static_cast<QWidget *>(ui->lb_temperature)})
        w->setEnabled(ph && !m_run);
    ui->le_standard->setEnabled(!ph && !m_run);
    ui->lb_standard->setEnabled(!ph && !m_run);
    showInstruction();
}

bool BatchWindow::makeRun()
{
    // Runs once per window: later calls keep the existing run. A false return leaves m_run null,
    // so the next Start checks everything again.
    if (m_run)
        return true;
    if (!m_hub || g_portOpen == 0) {
        Messages::portNotOpen(this);
        return false;
    }
    QString bad;
    const QList<int> addresses = parseBatchAddresses(ui->le_addresses->text(), &bad);
    if (addresses.isEmpty()) {
        Messages::warning(this, tr("Batch calibration"),
                          bad.isEmpty() ? tr("Type the probes' addresses (1-247), separated by commas.")
                                        : tr("%1 is no address: addresses run from 1 to 247.").arg(bad));
        return false;
    }
    BatchSetup s;
    s.sensor = ui->cb_sensor->currentIndex() == 0 ? BatchSensor::Ph : BatchSensor::Orp;
    s.bufferIndex[0] = ui->cb_alkaline->currentIndex();
    s.bufferIndex[1] = ui->cb_neutral->currentIndex();
    s.bufferIndex[2] = ui->cb_acid->currentIndex();
    s.port = g_portName;
    s.criterion = storedStabilityCriterion();
    s.acceptWhenStable = ui->cb_auto->isChecked();
    if (s.sensor == BatchSensor::Ph) {
        s.temperature = ui->le_temperature->text().trimmed();
        if (!s.temperature.isEmpty()) {
            // The write is built for address "01" only to validate the typed temperature; nothing
            // is sent here.
            const PhTemperatureWrite w = buildPhTemperatureWrite(QStringLiteral("01"), s.temperature);
            if (!w.ok()) {
                Messages::warning(this, w.title, w.text);
                return false;
            }
        }
    } else {
        bool ok = false;
        s.orpStandard = ui->le_standard->text().trimmed();
        s.orpStandard.toDouble(&ok);
        if (!ok) {
            Messages::warning(this, tr("Batch calibration"), tr("Type the ORP standard's value in mV."));
            return false;
        }
    }
    // Who calibrates, each probe's serial and the solutions' lots, asked
    // where not yet known, as the single pages ask before their first write.
    QVector<CalibrationSession::Solution> solutions;
    if (s.sensor == BatchSensor::Ph) {
        for (int i = 0; i < 3; ++i)
            solutions << CalibrationSession::phBufferSolution(phBuffer(PhPoint(i), s.bufferIndex[i]).ph);
    } else {
        solutions << CalibrationSession::orpStandard();
    }
    for (int i = 0; i < addresses.size(); ++i) {
        const QString address = slaveAddressText(addresses.at(i));
        // The solutions' expiry is asked about once, with the first probe.
        if (!CalibrationSession::ready(this, address, s.port, i == 0 ? solutions : QVector<CalibrationSession::Solution>())) {
            ui->lb_status->setText(tr("Not calibrated: cancelled"));
            return false;
        }
    }
    m_run = new BatchCalibration(m_hub, s, addresses);
    connect(m_run, &BatchCalibration::probeChanged, this, &BatchWindow::showProbe);
    connect(m_run, &BatchCalibration::pointFinished, this, &BatchWindow::pointFinished);
    connect(m_run, &BatchCalibration::recordFailed, this, [this](const QString &reason) {
        ui->lb_status->setText(tr("A calibration row could not be kept in the record: %1").arg(reason));
    });
    // Row i shows probes().at(i); showProbe and selectedAddress both rely on rows following the
    // run's probe order.
    ui->tw_probes->setRowCount(addresses.size());
    for (int i = 0; i < addresses.size(); ++i) {
        for (int c = AddressColumn; c <= StateColumn; ++c)
            ui->tw_probes->setItem(i, c, new QTableWidgetItem);
        showProbe(i);
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->cb_sensor), static_cast<QWidget *>(ui->le_addresses),
                       static_cast<QWidget *>(ui->cb_auto)})
        w->setEnabled(false);
    // Called again now that m_run is set, so the sensor-specific fields are disabled too.
    on_cb_sensor_currentIndexChanged(ui->cb_sensor->currentIndex());
    return true;
}

void BatchWindow::showProbe(int index)
{
    // Ignores indexes without both a probe and a table row.
    if (!m_run || index < 0 || index >= m_run->probes().size() || index >= ui->tw_probes->rowCount())
        return;
    const BatchProbe &p = m_run->probes().at(index);
    QStringList who;
    if (!p.serial.isEmpty())
        who << tr("SN %1").arg(p.serial);
    if (!p.name.isEmpty())
        who << p.name;
    ui->tw_probes->item(index, AddressColumn)->setText(QString::number(p.address));
    ui->tw_probes->item(index, ProbeColumn)->setText(who.join(QStringLiteral(", ")));
    ui->tw_probes->item(index, MvColumn)->setText(p.hasReading ? QString::number(p.lastMv, 'f', 1) : QString());
    // The lamp keeps its meaning in words, for a screen reader and the colour-blind.
    const bool stable = p.state == BatchProbe::Reading && p.judgement.state == PointState::Stable;
    // Green for held or stable, red for failed or too slow, amber for anything else, including a
    // lamp with no text.
    const bool good = p.state == BatchProbe::Held || stable;
    const bool bad = p.state == BatchProbe::Failed
                     || (p.state == BatchProbe::Reading && p.judgement.state == PointState::TooSlow);
    QTableWidgetItem *lamp = ui->tw_probes->item(index, StableColumn);
    lamp->setText(p.state == BatchProbe::Held ? tr("● done")
                  : stable                        ? tr("● stable")
                  : bad                           ? tr("● no")
                  : p.state == BatchProbe::Reading ? tr("● settling")
                                                   : QString());
    lamp->setForeground(good ? QColor(0, 140, 0) : bad ? QColor(200, 0, 0) : QColor(200, 140, 0));
    QString state = m_run->stateText(p);
    // The drift is shown only while the probe is being read and has a reading to judge.
    if (p.state == BatchProbe::Reading && p.hasReading)
        state += tr(" (drift %1 mV)").arg(p.judgement.driftMv, 0, 'f', 1);
    // After evaluate, the slope line replaces the state text for a pH probe. For ORP, the held
    // offset and its verdict replace it once a verdict exists.
    if (p.evaluated)
        state = tr("slope %1 %, %2; %3").arg(p.evaluation.percent, ratingText(p.evaluation.rating), p.verdict);
    else if (m_run->setup().sensor == BatchSensor::Orp && !p.verdict.isEmpty())
        state = tr("offset %1 mV held; %2").arg(p.heldMv[0], 0, 'f', 0).arg(p.verdict);
    ui->tw_probes->item(index, StateColumn)->setText(state);
    ui->tw_probes->item(index, StateColumn)->setToolTip(state);
    ui->tw_probes->item(index, StateColumn)->setForeground(p.state == BatchProbe::Failed ? QColor(200, 0, 0)
                                                                                        : palette().text().color());
    updateButtons();
}

void BatchWindow::showInstruction()
{
    // A finished batch is reported before "no probe left", so the end of the last point always
    // reads as finished.
    if (m_run && m_nextPoint >= m_run->pointCount() && !m_running) {
        ui->lb_instruction->setText(tr("Batch finished: see each probe's result below."));
        return;
    }
    if (m_run && !m_running && !m_run->anyProbeLeft()) {
        ui->lb_instruction->setText(tr("No probe is left to calibrate: retry a failed one, or close."));
        return;
    }
    const bool ph = ui->cb_sensor->currentIndex() == 0;
    QString solution;
    // Before a run exists, a pH batch names the alkaline choice, since it is the first point.
    if (m_run)
        solution = m_run->solutionName(m_nextPoint);
    else if (ph)
        solution = tr("buffer %1").arg(ui->cb_alkaline->currentText());
    else
        solution = tr("the ORP standard");
    if (m_running)
        ui->lb_instruction->setText(tr("Each probe's point is written once it is stable in %1.").arg(solution));
    else
        ui->lb_instruction->setText(tr("Put the probes in %1, then press Start.").arg(solution));
}

void BatchWindow::on_bt_start_clicked()
{
    // The first Start creates the run; later Starts reuse it at m_nextPoint.
    if (m_running || !makeRun())
        return;
    m_running = true;
    ui->lb_status->clear();
    showInstruction();
    m_run->startPoint(m_nextPoint);
    updateButtons();
}

void BatchWindow::pointFinished(int point)
{
    m_running = false;
    m_nextPoint = point + 1;
    // Counts the probes held when the point ended; failed and skipped probes are in the total but
    // not in the count.
    int held = 0;
    for (const BatchProbe &p : m_run->probes())
        held += p.state == BatchProbe::Held;
    if (m_nextPoint >= m_run->pointCount()) {
        // All rows are redrawn after evaluate, so each shows its slope or verdict.
        m_run->evaluate();
        for (int i = 0; i < m_run->probes().size(); ++i)
            showProbe(i);
        ui->lb_status->setText(tr("%1 of %2 probes calibrated.").arg(held).arg(m_run->probes().size()));
    } else {
        ui->lb_status->setText(tr("%1 of %2 probes calibrated in %3.")
                                   .arg(held)
                                   .arg(m_run->probes().size())
                                   .arg(m_run->solutionName(point)));
    }
    showInstruction();
    updateButtons();
}

int BatchWindow::selectedAddress() const
{
    const QList<QTableWidgetItem *> items = ui->tw_probes->selectedItems();
    if (!m_run || items.isEmpty())
        return -1;
    // Only the first selected item's row is used; a row past the probe list gives -1.
    const int row = items.first()->row();
    return row < m_run->probes().size() ? m_run->probes().at(row).address : -1;
}

void BatchWindow::on_bt_accept_clicked()
{
    // Addresses run from 1, so the check excludes the -1 of no selection.
    if (m_run && selectedAddress() > 0)
        m_run->accept(selectedAddress());
}

void BatchWindow::on_bt_retry_clicked()
{
    if (!m_run || selectedAddress() < 0)
        return;
    // A point already over is taken up again for this probe alone.
    if (!m_running) {
        m_running = true;
        m_nextPoint = m_run->currentPoint();
    }
    m_run->retry(selectedAddress());
    showInstruction();
    updateButtons();
}

void BatchWindow::on_bt_skip_clicked()
{
    if (m_run && selectedAddress() > 0)
        m_run->skip(selectedAddress());
    // Redrawn because skipping may leave no probe to calibrate.
    showInstruction();
}

void BatchWindow::on_bt_report_clicked()
{
    if (!m_run || m_run->rows().isEmpty())
        return;
    // The default name carries the time down to the second, so saving twice does not offer the
    // same name.
    const QString name = QStringLiteral("batch-calibration-%1.pdf")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString path = askPdfPath(this, tr("Save report"), name);
    if (path.isEmpty())
        return;
    QString error;
    if (!writeBatchReport(*m_run, path, &error)) {
        Messages::warning(this, tr("Save report"),
                          tr("The report could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    ui->lb_status->setText(reportSavedText(path));
}

void BatchWindow::on_bt_limits_clicked()
{
    // A run under way keeps the criterion it started with; the next one takes the new.
    LimitsDialog::edit(this);
}

void BatchWindow::updateButtons()
{
    const int address = selectedAddress();
    const int index = m_run && address > 0 ? m_run->indexOf(address) : -1;
    const BatchProbe *p = index >= 0 ? &m_run->probes().at(index) : nullptr;
    // Once the last point is over there is nothing left to take or skip; a
    // probe that failed may still try its point again.
    const bool over = m_run && !m_running && m_nextPoint >= m_run->pointCount();
    ui->bt_accept->setEnabled(!over && p && p->state == BatchProbe::Reading && p->hasReading);
    ui->bt_retry->setEnabled(p && p->state == BatchProbe::Failed);
    ui->bt_skip->setEnabled(!over && p && p->state != BatchProbe::Writing && p->state != BatchProbe::Skipped);
    // Before a run exists Start is always offered when idle. After that, only while points remain
    // and some probe is neither failed nor skipped.
    ui->bt_start->setEnabled(!m_running && (!m_run || (m_nextPoint < m_run->pointCount() && m_run->anyProbeLeft())));
    ui->bt_report->setEnabled(m_run && !m_running && !m_run->rows().isEmpty());
}

void BatchWindow::on_bt_close_clicked()
{
    reject();
}

void BatchWindow::reject()
{
    // An Esc or a Close in the middle of a rack's calibration is asked about:
    // the points still to come would have to be done again from the start.
    if (m_run && m_nextPoint < m_run->pointCount()
        && Messages::question(this, tr("Batch calibration"),
                              tr("Stop the batch calibration? What was written stays written and recorded; "
                                 "the points still to come are not calibrated."))
               != QMessageBox::Yes)
        return;
    // Nothing more leaves for the batch once its window is gone.
    if (m_run)
        m_run->stop();
    QDialog::reject();
}
