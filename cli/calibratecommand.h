#pragma once
// multiprobe-cli calibrate ph|orp: a rack of probes on one bus calibrated
// together, each point written once that probe is stable in the buffer.
#include <QStringList>

int runCalibrate(QStringList args);
// Whether these arguments write a PDF (the command then needs a QGuiApplication).
bool calibrateNeedsGui(const QStringList &args);
