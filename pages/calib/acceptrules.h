#pragma once
// Accepting a pH or ORP point by itself once the electrode is stable, as
// plain rules without any widget: the window of millivolts an ORP reading
// must lie in, and what a page does with a point's judgement.
#include "stabilityrules.h"

#include <QString>

struct MvWindow {
    bool ok = false; // false: no window can be set (the standard is no number)
    double lowMv = 0.0;
    double highMv = 0.0;
};
// The ORP page writes an offset of at most 100 mV either way: a reading is
// accepted when it lies within 100 mV of the standard typed.
MvWindow orpAcceptWindow(const QString &standard);

enum class AcceptAction {
    Wait,   // nothing to do yet
    Accept, // complete the point as its button would
    Ask,    // not stable in time: ask the technician, once a run
};
// asked: the question was already asked in this run; after it the point
// waits on (and still accepts itself once stable).
AcceptAction acceptAction(PointState state, bool asked);

// Whether a page's "Accept when stable" (kept under key) was left on; off
// until the technician turns it on.
bool storedAcceptWhenStable(const QString &key);
// Keeps it for the next run; false when the store refused, with its reason in *error.
bool storeAcceptWhenStable(const QString &key, bool on, QString *error);
