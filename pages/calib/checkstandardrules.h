#pragma once
// The check standard after a pH evaluation: the probe's pH reading in a
// fourth buffer, its error against the buffer's value, and the verdict
// against the limit (checkVerdict). Plain functions; the result page asks
// and shows, the record keeps the row these make.
#include "calibrationrecord.h"
#include "verdictrules.h"

#include <QString>

constexpr const char *kCheckPointPrefix = "check ";

// The buffer's pH as typed ("7", "7.00", "9,18"): a value from 0 to 14 at
// most two decimals, as the buffers are labelled. The problem, worded for
// the technician, or "" with *bufferPh set.
QString parseCheckBuffer(const QString &typed, double *bufferPh);

struct CheckOutcome {
    bool read = false; // the reading is a number
    double readingPh = 0;
    double errorPh = 0; // reading - buffer
    Verdict verdict;
    // "Buffer 7.00: pH 7.03, error +0.03 pH, within limits"
    QString text;
};
// readingText as the live values decode it ("7.03"; empty when missing).
CheckOutcome checkOutcome(const QString &readingText, double bufferPh, const AcceptanceLimits &limits);

// The check's own row for the probe at slaveAddress: point "check 7.00", the
// buffer as entered, the reading as read back, the error as the result, the
// limit, the verdict and the whole check in checkStandard. It sets no due
// date: a check does not calibrate the probe.
CalibrationRecord checkStandardRecord(const QString &slaveAddress, double bufferPh, const CheckOutcome &outcome,
                                      const AcceptanceLimits &limits);
