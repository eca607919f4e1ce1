#pragma once
// Acceptance limits and the verdict a calibration earns against them, beside
// the four-class rating of the pH slope (which stays as it is). Plain
// functions; the pages, the record and the report word verdicts this way.
#include <QString>

struct AcceptanceLimits {
    double phSlopeMinPercent = 95.0;  // of the theoretical slope
    double phSlopeMaxPercent = 105.0;
    double phZeroMaxMv = 30.0;        // |zero point - 0 mV| at pH 7
    double orpOffsetMaxMv = 50.0;     // |offset written|
    double checkMaxErrorPh = 0.05;    // check standard: |reading - buffer|
};

struct Verdict {
    bool within = true;
    QString text; // "within limits", "outside limits: slope 91.2 % < 95 %"
};

// "slope 95–105 %, zero point ±30 mV", as the record and the report print them.
QString phLimitsText(const AcceptanceLimits &limits);
QString orpLimitsText(const AcceptanceLimits &limits);
QString checkLimitsText(const AcceptanceLimits &limits);

// "within limits", for a calibration the probe took that has no figure to judge.
QString withinLimitsText();

// A pH evaluation: slope percent of the theoretical slope, zero point in mV
// at pH 7. Each limit crossed is named; a figure that is not a number is
// outside.
Verdict phVerdict(double slopePercent, double zeroPointMv, const AcceptanceLimits &limits);
// An ORP calibration: the offset written, in mV.
Verdict orpVerdict(double offsetMv, const AcceptanceLimits &limits);
// A check standard: the probe's pH reading in a buffer of bufferPh.
Verdict checkVerdict(double readingPh, double bufferPh, const AcceptanceLimits &limits);

// The limits as set in the limits dialog, each the default until set.
AcceptanceLimits storedLimits();
// Keeps them; false when the store refused, with its reason in *error.
bool storeLimits(const AcceptanceLimits &limits, QString *error = nullptr);
