/*
 * Builds the row that corrects a kept calibration row, or returns the first problem found as a
 * translated sentence. The checks run in order, and *row is written only when all of them pass.
 * The new row copies the original and clears its id, time and hash for the store to fill.
 */
#include "correction.h"

#include <QCoreApplication>

namespace {
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CalibrationCorrection)
};
} // namespace

QString correctionOf(const CalibrationRecord &original, const CorrectionEntry &entry, CalibrationRecord *row)
{
    if (original.id <= 0)
        return Texts::tr("Only a row kept in the record can be corrected.");
    if (original.sensor == QLatin1String(kRecordChainSensor))
        return Texts::tr("The row that starts the chain is no calibration: there is nothing in it to correct.");
    const QString reason = entry.reason.trimmed();
    const QString by = entry.by.trimmed();
    const QString result = entry.result.trimmed();
    const QString verdict = entry.verdict.trimmed();
    const QString note = entry.note.trimmed();
    if (reason.isEmpty())
        return Texts::tr("Say why the row is corrected.");
    if (by.isEmpty())
        return Texts::tr("Say who corrects the row.");
    if (result.isEmpty())
        return Texts::tr("A row keeps a result: type what it should read.");
    // Trimmed values are compared, so added whitespace alone is no change.
    if (result == original.result.trimmed() && verdict == original.verdict.trimmed() && note.isEmpty())
        return Texts::tr("Nothing is corrected: change the result or the verdict, or add a note.");
    CalibrationRecord r = original;
    // Clearing these makes the store keep the correction as a new row, while corrects points back
    // to the original's id.
    r.id = 0;
    r.time.clear(); // now, when it is kept
    r.chainHash.clear();
    r.correctedBy = 0;
    r.result = result;
    r.verdict = verdict;
    r.operatorName = by;
    r.corrects = original.id;
    // With a note, a reason "wrong buffer" and note "retyped" give "wrong buffer (note: retyped)".
    r.correctionReason = note.isEmpty() ? reason : Texts::tr("%1 (note: %2)").arg(reason, note);
    *row = r;
    return QString();
}
