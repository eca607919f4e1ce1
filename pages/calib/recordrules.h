#pragma once
// What each calibration puts in the calibration record: the sensor, the point
// or kind by name, and for the pH evaluation its figures. Plain functions; the
// pages fill in the values they entered, wrote, read back and showed.
#include "calibrationrecord.h"

#include <QPointF>
#include <QString>
#include <QVector>

enum class PhPoint;

// A record of the probe at slaveAddress (two hex digits, as the link keeps
// it; address 0 when it is not one) for a sensor and a point.
CalibrationRecord calibrationRecord(const QString &slaveAddress, const char *sensor, const QString &point);

// "alkaline 10.00", "neutral 6.86", "acid 4.01".
QString phPointName(PhPoint point, double bufferPh);
// "zero", "slope", "known concentration" for a DoCalPoint; empty for anything else.
QString doPointName(int point);
// "point 1" ... "point 5" for the index 0..4 of a suspended-solids point.
QString ssPointName(int index);
constexpr const char *kElectronicZeroPoint = "electronic zero";
constexpr const char *kStandardSolutionPoint = "standard solution";
constexpr const char *kEvaluationPoint = "evaluation";

// A temperature as recorded: one decimal.
QString recordedTemperature(double celsius);

// The row of the pH evaluation of three points at a temperature: the points
// as entered ("10.00: -171.2 mV; 7.00: ..."), the fitted slope and zero point,
// the percentage and, as the result, the rating sentence the page shows; the
// limits, the verdict against them and the next due date.
CalibrationRecord phEvaluationRecord(const QString &slaveAddress, const QVector<QPointF> &points, double celsius);

// An ORP calibration's limits, and, when the probe held the offset written,
// its verdict and next due date.
void markOrpCalibration(CalibrationRecord &r, int offsetWritten, bool held);

// A dissolved-oxygen, turbidity or suspended-solids calibration the probe
// took: its verdict and next due date by its sensor's interval. Nothing
// when it did not take it.
void markHeldCalibration(CalibrationRecord &r, bool held);

// Who calibrated, which probe and with which solutions, as every calibration
// row holds them: the pages and the batch put them in the same way.
namespace CalibrationSession {
// A standard solution: key is its name as stored ("Buffer 7.00"), whatever
// the program's language; title is the name shown.
struct Solution {
    QString key;
    QString title;
};
Solution phBufferSolution(double bufferPh);
Solution orpStandard();
Solution turbidityStandard();
Solution suspendedSolidsStandard();

// Puts who, which probe and which solutions into a row.
void stamp(CalibrationRecord &r, const QString &port, const QVector<Solution> &solutions);

} // namespace CalibrationSession
