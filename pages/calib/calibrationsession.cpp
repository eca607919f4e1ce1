#include "calibrationsession.h"

#include "detailsdialog.h"
#include "messages.h"
#include "probename.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>

#include <functional>

namespace CalibrationSession {
namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationSession)
};

bool s_operatorAsked = false;
// Probes asked for in this run ("port|address"): a technician who typed no
// serial is not asked at every point again.
QSet<QString> s_probesAsked;

QDate today()
{
    return QDate::currentDate();
}

QString probeKey(const QString &port, int address)
{
    return port + QLatin1Char('|') + QString::number(address);
}

int addressOf(const QString &slaveAddress)
{
    return probeAt(slaveAddress).address;
}

// "Buffer 7.00: 2231" for several solutions, the bare value for one.
QString joined(const QVector<Solution> &solutions, const std::function<QString(const Solution &)> &value)
{
    QStringList parts;
    for (const Solution &s : solutions) {
        const QString v = value(s);
        if (v.isEmpty())
            continue;
        parts << (solutions.size() == 1 ? v : QStringLiteral("%1: %2").arg(s.key, v));
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

Solution phBufferSolution(double bufferPh)
{
    const QString value = QString::number(bufferPh, 'f', 2);
    return {QStringLiteral("Buffer %1").arg(value), Texts::tr("Buffer %1").arg(value)};
}

Solution orpStandard()
{
    return {QStringLiteral("ORP standard"), Texts::tr("ORP standard")};
}

Solution turbidityStandard()
{
    return {QStringLiteral("Turbidity standard"), Texts::tr("Turbidity standard")};
}

Solution suspendedSolidsStandard()
{
    return {QStringLiteral("Suspended-solids standard"), Texts::tr("Suspended-solids standard")};
}

bool askOperator(QWidget *page)
{
    const QStringList typed =
        Messages::prompt(page, Texts::tr("Calibrated by"),
                         Texts::tr("Who calibrates? The name goes into every calibration record."),
                         {Texts::tr("&Name:")}, {storedOperator()});
    if (typed.isEmpty())
        return false;
    s_operatorAsked = true;
    QString error;
    // Kept only when changed: an unchanged name needs no write.
    if (typed.first() != storedOperator() && !storeOperator(typed.first(), &error))
        Messages::warning(page, Texts::tr("Calibrated by"),
                          Texts::tr("The name could not be kept for the next run: %1").arg(error));
    return true;
}

bool askProbe(QWidget *page, const QString &port, int address)
{
    const TypedProbe known = storedProbe(port, address);
    const QStringList typed = Messages::prompt(
        page, Texts::tr("Probe identity"),
        Texts::tr("Type the serial number printed on the probe at address %1 on %2 (a name or site may go beside it).")
            .arg(address)
            .arg(port),
        {Texts::tr("&Serial number:"), Texts::tr("Name or s&ite:")}, {known.serial, known.name});
    if (typed.isEmpty())
        return false;
    s_probesAsked.insert(probeKey(port, address));
    QString error;
    const bool changed = typed.value(0) != known.serial || typed.value(1) != known.name;
    if (changed && !storeProbe(port, address, {typed.value(0), typed.value(1)}, &error))
        Messages::warning(page, Texts::tr("Probe identity"),
                          Texts::tr("The serial number could not be kept: %1").arg(error));
    return true;
}

bool askSolutions(QWidget *page, const QVector<Solution> &solutions)
{
    QStringList labels, values;
    for (const Solution &s : solutions) {
        const SolutionLot lot = storedSolution(s.key);
        labels << Texts::tr("%1, lot:").arg(s.title) << Texts::tr("%1, expires (yyyy-mm-dd):").arg(s.title);
        values << lot.lot << (lot.expiry.isValid() ? lot.expiry.toString(Qt::ISODate) : QString());
    }
    const QStringList typed = Messages::prompt(page, Texts::tr("Standard solutions"),
                                               Texts::tr("The lot and expiry date of each standard solution."),
                                               labels, values);
    if (typed.isEmpty())
        return false;
    for (int i = 0; i < solutions.size(); ++i) {
        const QString expiryText = typed.value(2 * i + 1);
        const QDate expiry = QDate::fromString(expiryText, Qt::ISODate);
        if (!expiryText.isEmpty() && !expiry.isValid()) {
            Messages::warning(page, Texts::tr("Standard solutions"),
                              Texts::tr("\"%1\" is no date: type it as 2026-11-30.").arg(expiryText));
            return false;
        }
        QString error;
        if (!storeSolution(solutions[i].key, {typed.value(2 * i), expiry}, &error)) {
            Messages::warning(page, Texts::tr("Standard solutions"),
                              Texts::tr("The solutions could not be kept: %1").arg(error));
            return false;
        }
    }
    return true;
}

bool ready(QWidget *page, const QString &slaveAddress, const QString &port, const QVector<Solution> &solutions)
{
    if (!s_operatorAsked && !askOperator(page))
        return false;
    const int address = addressOf(slaveAddress);
    if (address > 0 && !port.isEmpty() && storedProbe(port, address).serial.isEmpty()
        && !s_probesAsked.contains(probeKey(port, address)) && !askProbe(page, port, address))
        return false;
    for (const Solution &s : solutions) {
        const SolutionLot lot = storedSolution(s.key);
        if (!lot.expiredOn(today()))
            continue;
        const QString expiry = lot.expiry.toString(Qt::ISODate);
        const QString text = lot.lot.isEmpty()
                                 ? Texts::tr("%1, expired on %2. Calibrate anyway?").arg(s.title, expiry)
                                 : Texts::tr("%1, lot %2, expired on %3. Calibrate anyway?").arg(s.title, lot.lot, expiry);
        if (Messages::question(page, Texts::tr("Expired solution"), text) != QMessageBox::Yes)
            return false;
    }
    return true;
}

bool editDetails(QWidget *page, const QString &slaveAddress, const QString &port, const QVector<Solution> &solutions)
{
    DetailsDialog dialog(page, slaveAddress, port, solutions);
    dialog.exec();
    return dialog.changed();
}

void stamp(CalibrationRecord &r, const QString &port, const QVector<Solution> &solutions)
{
    r.operatorName = storedOperator();
    const ProbeIdentity probe = probeAt(QStringLiteral("%1").arg(r.address, 2, 16, QLatin1Char('0')), port);
    r.port = port;
    r.probeSerial = probe.serial;
    r.probeName = probe.name;
    const QDate now = today();
    r.solutionLot = joined(solutions, [](const Solution &s) { return storedSolution(s.key).lot; });
    r.solutionExpiry = joined(solutions, [](const Solution &s) {
        const QDate d = storedSolution(s.key).expiry;
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    });
    // Nothing is written with an expired solution unless the technician said
    // so: an expired one in the row was answered "Calibrate anyway".
    r.solutionExpired = joined(solutions, [now](const Solution &s) {
        return storedSolution(s.key).expiredOn(now) ? QStringLiteral("expired, calibrated anyway") : QString();
    });
}

void startRun()
{
    s_operatorAsked = false;
    s_probesAsked.clear();
}

} // namespace CalibrationSession
