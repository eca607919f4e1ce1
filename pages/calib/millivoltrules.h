#pragma once
// The probe's signed millivolt convention, shared by the pH and ORP
// electrodes: a register value above 60000 is negative (value - 65536);
// 60000 itself and everything below are positive.
#include <QtGlobal>

int signedMillivoltRaw(quint16 raw);
