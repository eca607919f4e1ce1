#pragma once
// The limits and intervals dialog's figures as plain data: the acceptance
// limits, the due interval per sensor and the stability criterion, shown as
// texts and taken back only when every one is a sensible number.
#include "due.h"
#include "stabilityrules.h"
#include "verdictrules.h"

#include <QString>
#include <QStringList>

struct LimitsSettings {
    AcceptanceLimits limits;
    DueIntervals intervals;
    StabilityCriterion stability;
};

// The dialog's fields, in this order.
enum class LimitsField {
    PhSlopeMin,      // % of the theoretical slope
    PhSlopeMax,
    PhZeroMv,        // ± mV at pH 7
    OrpOffsetMv,     // ± mV
    CheckPh,         // ± pH
    PhDays,          // due intervals, whole days
    OrpDays,
    DoDays,
    TurbidityDays,
    SuspendedSolidsDays,
    DriftMv,         // stability: drift over the window
    WindowS,         // whole seconds
    LongestWaitMin,  // minutes
};
constexpr int kLimitsFields = 13;

// Each figure as the dialog shows it ("95", "0.05", "7").
QStringList limitsTexts(const LimitsSettings &settings);

// The figures typed, in field order, taken when all are sensible: each a
// number above zero and no more than a technician would ever set, the days
// and seconds whole, the slope's minimum below its maximum, the longest wait
// no shorter than the window. Otherwise the first problem, worded for the
// technician ("Slope minimum: \"abc\" is not a number."), and *field names it.
QString parseLimits(const QStringList &texts, LimitsSettings *settings, LimitsField *field = nullptr);

// As stored, each the default until set; and kept, false (with the store's
// reason in *error) when the store refused.
LimitsSettings storedLimitsSettings();
bool storeLimitsSettings(const LimitsSettings &settings, QString *error = nullptr);
