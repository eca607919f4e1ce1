/*
 * Runs a BusScan from a dialog. Start picks the rates and the per-address wait, and the scan's
 * progressed, found and finished signals fill the progress line, the tree of rows and the closing
 * summary. Use and Calibrate set the hub's rate to the chosen row's rate, emit the chosen address
 * or addresses, and accept. Each row keeps its address and rate as data on column 0, and only
 * probe rows stay selectable, which is what the buttons and activation check. The addresses from
 * the last finished scan stay in a file-level list that can still be read after the dialog is
 * gone.
 */
#include "busscandialog.h"

#include "chuankou.h"
#include "globals.h"
#include "tcpline.h"
#include "ui_busscandialog.h"

#include <QTreeWidgetItem>

namespace {
// Where a row keeps its probe.
constexpr int kAddressRole = Qt::UserRole;
// The rate is read back from this role, not from the rate column's text, because under a gateway
// that column reads "the gateway's".
constexpr int kBaudRole = Qt::UserRole + 1;
} // namespace

// m_gateway is fixed from the port name in use when the dialog opens; m_scan talks to the same hub
// that Use and Calibrate retune.
BusScanDialog::BusScanDialog(chuankou *hub, int baud, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::BusScanDialog)
    , m_hub(hub)
    , m_baud(baud)
    , m_gateway(isTcpPortName(g_portName))
    , m_scan(hub)
{
    ui->setupUi(this);
    ui->lb_rate->setText(tr("Baud rate: %1").arg(baud));
    // Behind a gateway the line runs at the gateway's rate: one pass, timed
    // by the page's rate, and no rate of ours named beside the probes.
    if (m_gateway) {
        ui->lb_rate->setText(tr("Baud rate: set by the network gateway"));
        ui->cb_allRates->setChecked(false);
        ui->cb_allRates->hide();
    }
    connect(&m_scan, &BusScan::progressed, this, &BusScanDialog::showProgress);
    connect(&m_scan, &BusScan::found, this, &BusScanDialog::addEntry);
    connect(&m_scan, &BusScan::finished, this, &BusScanDialog::showFinished);
    connect(ui->tw_found, &QTreeWidget::itemSelectionChanged, this, &BusScanDialog::updateButtons);
    // Enter or a double-click on a probe row acts like Use this probe, but not while a scan runs;
    // problem rows lack ItemIsSelectable and are ignored.
    connect(ui->tw_found, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item && (item->flags() & Qt::ItemIsSelectable) && !m_scan.isRunning())
            on_bt_use_clicked();
    });
    if (m_gateway)
        ui->bt_start->setFocus();
    else
        ui->cb_allRates->setFocus();
}

BusScanDialog::~BusScanDialog()
{
    delete ui;
}

void BusScanDialog::on_bt_start_clicked()
{
    ui->tw_found->clear();
    // Under a gateway the box is unticked and hidden, so the scan makes one pass at the page's
    // rate. Ticked, it makes four passes, 4 × 247 = 988 steps on the progress bar. A spin box
    // value of 0 lets the scan fit each address's wait to the rate.
    const QList<int> rates = ui->cb_allRates->isChecked() ? QList<int>{1200, 2400, 4800, 9600} : QList<int>{m_baud};
    m_scan.setWaitMs(ui->sb_wait->value());
    ui->progressBar->setRange(0, rates.size() * (BusScan::kLastAddress - BusScan::kFirstAddress + 1));
    ui->progressBar->setValue(0);
    // start refuses when the port is not open or a scan is already running; the buttons are then
    // left as they were.
    if (!m_scan.start(rates)) {
        ui->lb_progress->setText(tr("The serial port is not open, please set!"));
        return;
    }
    updateButtons();
}

void BusScanDialog::on_bt_cancel_clicked()
{
    // While a scan runs, this button stops it and keeps the dialog open so the summary appears;
    // once stopped, the same button, now labelled Close, closes the dialog.
    if (m_scan.isRunning()) {
        m_scan.cancel();
        return;
    }
    QDialog::reject();
}

void BusScanDialog::reject()
{
    // Escape or the window's close box: the scan stops with the dialog.
    m_scan.cancel();
    QDialog::reject();
}

void BusScanDialog::on_bt_use_clicked()
{
    const QList<QTreeWidgetItem *> chosen = ui->tw_found->selectedItems();
    if (chosen.isEmpty() || m_scan.isRunning())
        return;
    const int address = chosen.first()->data(0, kAddressRole).toInt();
    const int baud = chosen.first()->data(0, kBaudRole).toInt();
    // The rate is set before probeChosen is emitted, so receivers find the line already at the
    // probe's rate.
    m_hub->setPortRate(QString::number(baud));
    emit probeChosen(address, baud);
    accept();
}

void BusScanDialog::showProgress()
{
    ui->progressBar->setValue(m_scan.done());
    // (msLeft + 999) / 1000 rounds up to whole seconds: 1 ms left shows 1 s, 1000 shows 1 s, and
    // 1001 shows 2 s.
    if (m_scan.isRunning() && m_gateway)
        ui->lb_progress->setText(
            tr("Address %1, about %2 s left").arg(m_scan.currentAddress()).arg((m_scan.msLeft() + 999) / 1000));
    else if (m_scan.isRunning())
        ui->lb_progress->setText(tr("Address %1 at %2 baud, about %3 s left")
                                     .arg(m_scan.currentAddress())
                                     .arg(m_scan.currentBaud())
                                     .arg((m_scan.msLeft() + 999) / 1000));
}

void BusScanDialog::addEntry(const BusScan::Entry &e)
{
    auto *item = new QTreeWidgetItem(ui->tw_found, {QString::number(e.address),
                                                    m_gateway ? tr("the gateway's") : QString::number(e.baud),
                                                    BusScan::describe(e)});
    item->setData(0, kAddressRole, e.address);
    item->setData(0, kBaudRole, e.baud);
    // A problem is shown where it happened but cannot be chosen as a probe.
    if (!e.isProbe())
        item->setFlags(Qt::ItemIsEnabled);
}

namespace {
// Shared by every dialog in the process and replaced at each finished scan, including cancelled or
// stopped ones; an address found at two rates is listed twice.
QList<int> s_lastFound;
} // namespace

QList<int> BusScanDialog::lastFound()
{
    return s_lastFound;
}

void BusScanDialog::on_bt_calibrate_clicked()
{
    if (m_scan.isRunning() || m_scan.probes().isEmpty())
        return;
    // One line runs at one rate: the probes found at the chosen row's rate
    // (the first probe's when none is chosen), and the line goes to that rate
    // as for "Use this probe".
    const QList<QTreeWidgetItem *> chosen = ui->tw_found->selectedItems();
    // Only probe rows are selectable, so the chosen rate always has at least one probe and
    // addresses.first() exists. Example: if probes 5 and 7 were found at 9600 and then 5 at 2400,
    // choosing the 2400 row gives [5], and choosing no row uses the first probe's 9600 and gives
    // [5, 7].
    const int baud = chosen.isEmpty() ? m_scan.probes().first().baud : chosen.first()->data(0, kBaudRole).toInt();
    QList<int> addresses;
    for (const BusScan::Entry &e : m_scan.probes())
        if (e.baud == baud && !addresses.contains(e.address))
            addresses << e.address;
    m_hub->setPortRate(QString::number(baud));
    emit probeChosen(addresses.first(), baud);
    emit calibrateProbes(addresses);
    accept();
}

void BusScanDialog::showFinished()
{
    s_lastFound.clear();
    for (const BusScan::Entry &e : m_scan.probes())
        s_lastFound << e.address;
    const int n = m_scan.probes().size();
    const QString found = n == 1 ? tr("1 probe found") : tr("%1 probes found").arg(n);
    if (m_scan.wasCancelled())
        ui->lb_progress->setText(tr("Scan cancelled: %1").arg(found));
    else if (!m_scan.isComplete())
        // Never "finished": the addresses after this one were not asked.
        ui->lb_progress->setText(tr("Scan stopped at address %1: %2; %3")
                                     .arg(m_scan.stoppedAtAddress())
                                     .arg(m_scan.stopReason(), found));
    else
        ui->lb_progress->setText(tr("Scan finished: %1").arg(found));
    // The first probe is ready to be used.
    for (int i = 0; i < ui->tw_found->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->tw_found->topLevelItem(i);
        if (item->flags() & Qt::ItemIsSelectable) {
            // setCurrentItem also selects the row, so the updateButtons call below enables Use.
            ui->tw_found->setCurrentItem(item);
            break;
        }
    }
    updateButtons();
}

void BusScanDialog::updateButtons()
{
    const bool running = m_scan.isRunning();
    ui->bt_start->setEnabled(!running);
    ui->cb_allRates->setEnabled(!running && !m_gateway);
    ui->sb_wait->setEnabled(!running);
    ui->bt_cancel->setText(running ? tr("Cancel") : tr("Close"));
    ui->bt_use->setEnabled(!running && !ui->tw_found->selectedItems().isEmpty());
    // Calibrate needs only a found probe, not a selection, because without one it falls back to
    // the first probe's rate.
    ui->bt_calibrate->setEnabled(!running && !m_scan.probes().isEmpty());
}
