/*
 * Builds a calibration page's Details dialog: each button runs one of CalibrationSession's ask
 * functions, or the limits dialog, with this dialog as parent. After each of the three ask
 * buttons, showKept reloads the labels from the settings store. m_changed is OR-ed with each
 * result, so once it is true it stays true while the dialog lives. The limits button refreshes no
 * label, because none shows limits.
 */
#include "detailsdialog.h"
#include "ui_detailsdialog.h"

#include "limitsdialog.h"
#include "probename.h"

#include <QPushButton>

DetailsDialog::DetailsDialog(QWidget *page, const QString &slaveAddress, const QString &port,
                             const QVector<CalibrationSession::Solution> &solutions)
    : QDialog(page), ui(new Ui::DetailsDialog), m_port(port), m_address(probeAt(slaveAddress).address),
      m_solutions(solutions)
{
    ui->setupUi(this);
    // A probe is known by its port and address: without both there is none to name.
    ui->bt_probe->setEnabled(m_address > 0 && !m_port.isEmpty());
    ui->bt_solutions->setEnabled(!m_solutions.isEmpty());
    connect(ui->bt_operator, &QPushButton::clicked, this, [this] {
        // The prompt comes first in the ||, so it still runs when m_changed is already true.
        m_changed = CalibrationSession::askOperator(this) || m_changed;
        showKept();
    });
    connect(ui->bt_probe, &QPushButton::clicked, this, [this] {
        m_changed = CalibrationSession::askProbe(this, m_port, m_address) || m_changed;
        showKept();
    });
    connect(ui->bt_solutions, &QPushButton::clicked, this, [this] {
        m_changed = CalibrationSession::askSolutions(this, m_solutions) || m_changed;
        showKept();
    });
    connect(ui->bt_limits, &QPushButton::clicked, this, [this] { m_changed = LimitsDialog::edit(this) || m_changed; });
    showKept();
    ui->bt_operator->setFocus();
}

DetailsDialog::~DetailsDialog()
{
    delete ui;
}

void DetailsDialog::showKept()
{
    // Every label is read back from the store each time, not taken from what a prompt returned.
    const QString name = storedOperator();
    ui->lb_operator->setText(name.isEmpty() ? tr("not given yet") : name);
    ProbeIdentity probe;
    probe.address = m_address;
    probe.port = m_port;
    const TypedProbe typed = storedProbe(m_port, m_address);
    probe.serial = typed.serial;
    probe.name = typed.name;
    ui->lb_probe->setText(probeTitle(probe));
    QStringList lines;
    for (const CalibrationSession::Solution &s : qAsConst(m_solutions)) {
        const SolutionLot lot = storedSolution(s.key);
        QStringList parts;
        if (!lot.lot.isEmpty())
            parts << tr("lot %1").arg(lot.lot);
        if (lot.expiry.isValid())
            parts << tr("expires %1").arg(lot.expiry.toString(Qt::ISODate));
        // One line per solution: with lot L and an expiry it reads "title: lot L, expires
        // yyyy-mm-dd", and with neither it reads "no lot given".
        lines << tr("%1: %2").arg(s.title, parts.isEmpty() ? tr("no lot given") : parts.join(QStringLiteral(", ")));
    }
    ui->lb_solutions->setText(lines.isEmpty() ? tr("none on this page") : lines.join(QLatin1Char('\n')));
}
