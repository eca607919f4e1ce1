/*
 * Shows a calibration state on a label as words and a bold colour together: showStability covers
 * the two-state readingIsStable() result, and showPointState covers the four PointState values
 * with caller-supplied text.
 */
#include "stabilitylabel.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
const char *const kGreen = "color: rgb(0, 128, 0); font-weight: bold;";
const char *const kAmber = "color: rgb(176, 112, 0); font-weight: bold;";
const char *const kRed = "color: rgb(192, 0, 0); font-weight: bold;";
} // namespace

void showStability(QLabel *label, bool stable)
{
    label->setText(stable ? QCoreApplication::translate("StabilityLabel", "Stable")
                          : QCoreApplication::translate("StabilityLabel", "Settling…"));
    label->setStyleSheet(QLatin1String(stable ? kGreen : kAmber));
}

void showPointState(QLabel *label, PointState state, const QString &text)
{
    label->setText(text);
    // Only Stable and Settling have colours of their own; NotInBuffer and TooSlow both fall
    // through to red.
    const char *colour = state == PointState::Stable     ? kGreen
                         : state == PointState::Settling ? kAmber
                                                         : kRed;
    label->setStyleSheet(QLatin1String(colour));
    // The state may be longer than the label: the whole of it on hovering.
    label->setToolTip(text);
}
