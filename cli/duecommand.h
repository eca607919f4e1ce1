#pragma once
// multiprobe-cli due: every known probe's calibrations and when each is due.
#include <QStringList>

// due [--data-dir DIR] [--json]: one line (or JSON object) per probe and
// sensor; exit 0 when nothing is overdue, 6 when something is.
int runDue(QStringList args);
