#include "stabilitylabel.h"

#include <QCoreApplication>
#include <QLabel>

void showStability(QLabel *label, bool stable)
{
    label->setText(stable ? QCoreApplication::translate("StabilityLabel", "Stable")
                          : QCoreApplication::translate("StabilityLabel", "Settling…"));
    label->setStyleSheet(stable ? QStringLiteral("color: rgb(0, 128, 0); font-weight: bold;")
                                : QStringLiteral("color: rgb(176, 112, 0); font-weight: bold;"));
}
