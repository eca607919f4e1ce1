/*
 * Gathers who calibrates, the probe's serial and name, and the standard solutions' lots through
 * prompts, keeps them in the settings store, and checks them in ready before a calibration writes.
 * Two file-level values, s_operatorAsked and s_probesAsked, record what was already asked in this
 * run, so ready asks the operator and each probe at most once per run; startRun clears both.
 * askOperator and askProbe mark them only when the prompt was not cancelled, and editDetails
 * reaches the same ask functions through DetailsDialog.
 */
#include "calibrationsession.h"

#include "detailsdialog.h"
#include "messages.h"
#include "probename.h"

#include <QCoreApplication>
#include <QDate>
#include <QSet>


namespace CalibrationSession {
namespace {

// Gives these free functions tr() under the CalibrationSession translation context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationSession)
};

// Set by askOperator after a prompt that was not cancelled and cleared by startRun; ready asks for
// the operator only while it is false.
bool s_operatorAsked = false;
// Probes asked for in this run ("port|address"): a technician who typed no
// serial is not asked at every point again.
QSet<QString> s_probesAsked;

QDate today()
{
    return QDate::currentDate();
}

// Key of s_probesAsked: port P and address 5 give "P|5".
QString probeKey(const QString &port, int address)
{
    return port + QLatin1Char('|') + QString::number(address);
}

// ready treats an address of 0 or less as no probe to ask about.
int addressOf(const QString &slaveAddress)
{
    return probeAt(slaveAddress).address;
}

} // namespace

bool askOperator(QWidget *page)
{
    const QStringList typed =
        Messages::prompt(page, Texts::tr("Calibrated by"),
                         Texts::tr("Who calibrates? The name goes into every calibration record."),
                         {Texts::tr("&Name:")}, {storedOperator()});
    // An empty list is taken as a cancel: nothing is marked or stored.
    if (typed.isEmpty())
        return false;
    // Marked before the store, so a failed write only warns and the run still does not ask again.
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
    // The kept serial and name fill the two fields in advance.
    const TypedProbe known = storedProbe(port, address);
    const QStringList typed = Messages::prompt(
        page, Texts::tr("Probe identity"),
        Texts::tr("Type the serial number printed on the probe at address %1 on %2 (a name or site may go beside it).")
            .arg(address)
            .arg(port),
        {Texts::tr("&Serial number:"), Texts::tr("Name or s&ite:")}, {known.serial, known.name});
    if (typed.isEmpty())
        return false;
    // Marked even when both fields are left empty, so ready does not ask about this probe again in
    // the run.
    s_probesAsked.insert(probeKey(port, address));
    QString error;
    // value() yields an empty string if the prompt returned fewer fields than were asked for.
    const bool changed = typed.value(0) != known.serial || typed.value(1) != known.name;
    if (changed && !storeProbe(port, address, {typed.value(0), typed.value(1)}, &error))
        Messages::warning(page, Texts::tr("Probe identity"),
                          Texts::tr("The serial number could not be kept: %1").arg(error));
    return true;
}

bool askSolutions(QWidget *page, const QVector<Solution> &solutions)
{
    // Two fields per solution, lot then expiry, so solution i has its lot at 2*i and its expiry at
    // 2*i+1; an invalid stored expiry shows as an empty field.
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
    // Solutions are stored one by one in order; a bad date or a failed store stops at that
    // solution, and the earlier ones stay stored.
    for (int i = 0; i < solutions.size(); ++i) {
        const QString expiryText = typed.value(2 * i + 1);
        const QDate expiry = QDate::fromString(expiryText, Qt::ISODate);
        // An empty expiry is allowed and stored as an invalid date; only text that fails ISO
        // parsing is refused.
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
    // The operator is asked only while this run has not asked yet; a cancel stops here before any
    // other prompt.
    if (!s_operatorAsked && !askOperator(page))
        return false;
    const int address = addressOf(slaveAddress);
    // The && chain short-circuits, so askProbe runs only for a positive address and a non-empty
    // port whose stored serial is empty and which was not asked this run.
    if (address > 0 && !port.isEmpty() && storedProbe(port, address).serial.isEmpty()
        && !s_probesAsked.contains(probeKey(port, address)) && !askProbe(page, port, address))
        return false;
    for (const Solution &s : solutions) {
        const SolutionLot lot = storedSolution(s.key);
        // Each expired solution gets its own question in order, and any answer other than Yes
        // stops at once.
        if (!lot.expiredOn(today()))
            continue;
        const QString expiry = lot.expiry.toString(Qt::ISODate);
        // The lot is named only when one was given.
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
    // Modal; the result reports whether any prompt or the limits dialog opened from it returned
    // true, whichever way it was closed.
    DetailsDialog dialog(page, slaveAddress, port, solutions);
    dialog.exec();
    return dialog.changed();
}

void startRun()
{
    s_operatorAsked = false;
    s_probesAsked.clear();
}

} // namespace CalibrationSession
