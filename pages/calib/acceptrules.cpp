/*
 * Turns a typed ORP standard into the window of millivolts a reading must lie in, maps a point's
 * stability state to the page's next step, and keeps the "Accept when stable" choice as "1" or "0"
 * in the calibration settings.
 */
#include "acceptrules.h"

#include "calibrationsettings.h"

#include <cmath>

namespace {
constexpr double kOrpOffsetLimitMv = 100.0;
}

MvWindow orpAcceptWindow(const QString &standard)
{
    MvWindow w;
    bool ok = false;
    // Spaces are trimmed first, so " 220 " gives a window of 120 to 320 mV; text that is no
    // number, or NaN or infinity, leaves ok false.
    const double s = standard.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(s))
        return w;
    w.ok = true;
    w.lowMv = s - kOrpOffsetLimitMv;
    w.highMv = s + kOrpOffsetLimitMv;
    return w;
}

AcceptAction acceptAction(PointState state, bool asked)
{
    switch (state) {
    case PointState::Stable:
        return AcceptAction::Accept;
    case PointState::TooSlow:
        return asked ? AcceptAction::Wait : AcceptAction::Ask;
    case PointState::Settling:
    case PointState::NotInBuffer:
        break;
    }
    return AcceptAction::Wait;
}

bool storedAcceptWhenStable(const QString &key)
{
    QString value;
    return readCalibrationSetting(key, &value) && value == QLatin1String("1");
}

bool storeAcceptWhenStable(const QString &key, bool on, QString *error)
{
    return writeCalibrationSetting(key, on ? QStringLiteral("1") : QStringLiteral("0"), error);
}
