/*
 * Works out when each sensor's next calibration falls and puts it into words. latestDue reduces
 * newest-first records to one SensorDue per probe key and sensor, ordered by that pair. dueLine
 * picks one probe's entries and joins their dueText. connectedProbeDue and everyProbeDue wrap
 * dueLine for the connected probe or for all probes, and dueStyleSheet colours an overdue line
 * red. All wording goes through tr in the CalibrationDue context, so the translation decides the
 * phrasing and the date format.
 */
#include "due.h"

#include "recordtexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMap>
#include <QStringList>

#include <algorithm>

namespace {
// Exists only to give tr the CalibrationDue context that every text here shares.
struct DueTexts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationDue)
};

// A probe key as shown: "SN 21A0457" stays, "address 5" in the program's language.
QString shownDueProbe(const QString &key)
{
    // Only keys in dueProbeKey's address form are reworded: "address 5" gives mid(8) = "5" inside
    // the translated "address %1"; serial keys pass unchanged.
    static const QString address = QStringLiteral("address ");
    return key.startsWith(address) ? DueTexts::tr("address %1").arg(key.mid(address.size())) : key;
}
} // namespace

// Matches the stored sensor names exactly; any other name gets 0, which nextDueDate turns into an
// invalid date.
int DueIntervals::forSensor(const QString &sensor) const
{
    if (sensor == QLatin1String(RecordSensor::Ph))
        return ph;
    if (sensor == QLatin1String(RecordSensor::Orp))
        return orp;
    if (sensor == QLatin1String(RecordSensor::DissolvedOxygen))
        return dissolvedOxygen;
    if (sensor == QLatin1String(RecordSensor::Turbidity))
        return turbidity;
    if (sensor == QLatin1String(RecordSensor::SuspendedSolids))
        return suspendedSolids;
    return 0;
}

QDate nextDueDate(const QDate &calibrated, int intervalDays)
{
    if (!calibrated.isValid() || intervalDays <= 0)
        return QDate();
    return calibrated.addDays(intervalDays);
}

int daysUntil(const QDate &due, const QDate &today)
{
    // daysTo counts from today to due, so a due date two days ahead gives 2 and yesterday gives
    // -1.
    return int(today.daysTo(due));
}

QString dueText(const QString &sensor, const QDate &due, const QDate &today)
{
    const int days = daysUntil(due, today);
    // Checked in this order so 1 takes the singular wording, larger counts the plural, 0 says
    // today, and any negative count gets the overdue wording with its date.
    if (days == 1)
        return DueTexts::tr("%1 due in 1 day").arg(sensor);
    if (days > 1)
        return DueTexts::tr("%1 due in %2 days").arg(sensor).arg(days);
    if (days == 0)
        return DueTexts::tr("%1 due today").arg(sensor);
    return DueTexts::tr("%1 overdue since %2").arg(sensor, dueDateText(due, today));
}

QString dueDateText(const QDate &due, const QDate &today)
{
    // The format is the translation's to choose ("3 Dec", "12月3日"), never
    // the system locale's: a Chinese text gets no English month name, an
    // English one no Chinese. Names, where a format has any, are English.
    const QString format = due.year() == today.year()
                               ? DueTexts::tr("d MMM", "date format of an overdue date this year")
                               : DueTexts::tr("d MMM yyyy", "date format of an overdue date of another year");
    return QLocale(QLocale::English).toString(due, format);
}

QVector<SensorDue> latestDue(const QVector<CalibrationRecord> &records)
{
    // QMap keeps its keys sorted, so values() returns entries by probe key, then sensor;
    // everyProbeDue depends on that grouping.
    QMap<QPair<QString, QString>, SensorDue> newest;
    for (const CalibrationRecord &r : records) {
        const QDate due = QDate::fromString(r.nextDue, Qt::ISODate);
        // Rows whose nextDue is not an ISO date have no due date and are left out.
        if (!due.isValid())
            continue;
        const QString probe = dueProbeKey(r.probeSerial, r.address);
        const auto key = qMakePair(probe, r.sensor);
        // Newest first: the first row seen for a key is its latest.
        if (newest.contains(key))
            continue;
        newest.insert(key, SensorDue{probe, r.sensor, r.time, r.verdict, due, r.id});
    }
    return newest.values().toVector();
}

QString dueProbeKey(const QString &serial, int address)
{
    // A serial of only whitespace counts as none, so that probe is keyed by its address.
    return !serial.trimmed().isEmpty() ? QStringLiteral("SN %1").arg(serial.trimmed())
                                       : QStringLiteral("address %1").arg(address);
}

QString dueLine(const QVector<SensorDue> &due, const QString &probeKey, const QDate &today, bool *overdue)
{
    QStringList parts;
    bool late = false;
    for (const SensorDue &d : due) {
        if (d.probe != probeKey)
            continue;
        parts << dueText(shownSensor(d.sensor), d.due, today);
        // One sensor with a negative day count is enough to flag the whole line as overdue.
        late = late || daysUntil(d.due, today) < 0;
    }
    if (overdue)
        *overdue = late;
    return parts.join(QStringLiteral(" \u00B7 "));
}

ProbeDueLine connectedProbeDue(const QVector<SensorDue> &due, bool portOpen, const QString &serial, int address,
                               const QDate &today)
{
    ProbeDueLine line;
    // With a non-empty serial the key is always the "SN" form, so address never changes the
    // result; without an open port the line stays empty and not overdue.
    if (portOpen && !serial.trimmed().isEmpty())
        line.text = dueLine(due, dueProbeKey(serial, address), today, &line.overdue);
    return line;
}

ProbeDueLine everyProbeDue(const QVector<SensorDue> &due, const QDate &today)
{
    ProbeDueLine line;
    QStringList lines;
    QString probe;
    for (const SensorDue &d : due) {
        // latestDue sorts by probe: each probe's sensors come together.
        if (d.probe == probe)
            continue;
        probe = d.probe;
        bool late = false;
        // dueLine scans the whole vector again for this probe, gathering all of its sensors.
        lines << DueTexts::tr("%1: %2").arg(shownDueProbe(probe), dueLine(due, probe, today, &late));
        line.overdue = line.overdue || late;
    }
    line.text = lines.join(QLatin1Char('\n'));
    return line;
}

QString dueStyleSheet(bool overdue)
{
    // An empty sheet leaves the default look.
    return overdue ? QStringLiteral("color: rgb(200, 0, 0);") : QString();
}
