#pragma once
// What the probe held before a calibration wrote to it ("as found"), read
// from the registers the calibration writes and worded for the record. Plain
// functions on the read's answer; an answer short of its registers gives an
// empty text (nothing is claimed that was not read).
#include <QString>

// pH: 0x002C–0x0035, 10 registers: each point's two millivolt registers,
// the ORP offset register between them, the buffer choices, the temperature.
QString phAsFoundText(const QString &response);
// ORP: 0x0032, the offset.
QString orpAsFoundText(const QString &response);
// Dissolved oxygen: 0x0051–0x0053, zero, slope and concentration registers.
QString doAsFoundText(const QString &response);
// Turbidity and suspended solids: 0x003B–0x0047, the standard solution's
// value, the number of points and the points' values.
QString turbidityAsFoundText(const QString &response);
