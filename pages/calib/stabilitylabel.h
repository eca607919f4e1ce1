#pragma once
// The label beside a running point's millivolts on the pH and ORP pages:
// "Stable" in green or "Settling…" in amber, as readingIsStable() decides.
class QLabel;

// Text as well as colour, so the state reads without telling green from amber.
void showStability(QLabel *label, bool stable);
