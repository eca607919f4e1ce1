#pragma once
// Who calibrates, which probe and with what: asked once where it is not yet
// known, remembered in the settings store, and put into every record row the
// calibration pages write. One place for every calibration page.
#include "calibrationrecord.h"
#include "calibrationsettings.h"
#include "recordrules.h"

#include <QStringList>

class QWidget;

namespace CalibrationSession {

// Before a calibration's first write to the probe at slaveAddress on port:
// the first calibration of a run asks who calibrates (the name last given
// filled in), a probe with no serial typed at that port and address asks for
// one, and each expired solution asks whether to go on ("Buffer 7.00, lot
// 2231, expired on 2026-11-30. Calibrate anyway?"). False when the technician
// cancelled or said no: nothing is to be written.
bool ready(QWidget *page, const QString &slaveAddress, const QString &port, const QVector<Solution> &solutions);

// Asks for the name ("Calibrated by"), the name given filled in; false when cancelled.
bool askOperator(QWidget *page);
// Asks for the serial and name of the probe at address on port; false when cancelled.
bool askProbe(QWidget *page, const QString &port, int address);
// Asks for each solution's lot and expiry; false when cancelled.
bool askSolutions(QWidget *page, const QVector<Solution> &solutions);

// "Details…" on a calibration page: who calibrates, the probe's serial and
// name, and the lot and expiry of the page's solutions, each shown as kept
// and changeable, and "Limits and intervals…" (detailsdialog.h); true when
// something was given anew.
bool editDetails(QWidget *page, const QString &slaveAddress, const QString &port, const QVector<Solution> &solutions);

// A new run: the next calibration asks who calibrates again (tests).
void startRun();

} // namespace CalibrationSession
