#pragma once
// The label beside a running point's millivolts on the pH and ORP pages:
// "Stable" in green or "Settling…" in amber, as readingIsStable() decides;
// with "Accept when stable" on, the point's state as judgePoint() gives it.
#include "stabilityrules.h"

class QLabel;
class QString;

// Text as well as colour, so the state reads without telling green from amber.
void showStability(QLabel *label, bool stable);
// text: pointStateText() of the state ("not in buffer 7.00 yet"); green when
// stable, amber while settling, red when outside the buffer or too slow.
void showPointState(QLabel *label, PointState state, const QString &text);
