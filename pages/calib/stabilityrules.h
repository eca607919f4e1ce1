#pragma once
// Whether an electrode's live reading has settled, as a plain rule without
// any widget. The pH and ORP pages only show what it returns; the technician
// still decides when to take the point.
#include <QVector>

// The readings compared and the spread they may show, in mV.
constexpr int kStableReadings = 3;
constexpr double kStableSpanMv = 1.2;

// True once the last three readings of the run (oldest first) lie within
// 1.2 mV of each other; a run with fewer than three has not settled yet.
bool readingIsStable(const QVector<double> &runReadingsMv);
