#pragma once
// Every window is designed for a 1920 x 1080 desktop with absolute geometry
// and scaled once, at construction, to the real desktop.
#include <QSize>
#include <QString>

class QAbstractButton;
class QWidget;

struct ScaleFactors {
    double x = 1.0;
    double y = 1.0;
};

// Full desktop size (not the available area); tests may override it.
QSize desktopSize();
void setDesktopSizeOverride(const QSize &size); // an invalid size clears the override
// Available desktop area, for centring top-level windows.
QSize availableDesktopSize();

ScaleFactors scaleFactorsFor(const QSize &desktop);
ScaleFactors screenScaleFactors();

// Moves and resizes one widget by the factors, truncating toward zero.
// Children are not visited.
void resetGrid(QWidget *widget, double factorx, double factory);

// resetGrid on every direct child widget of page, then on page itself.
void scaleWidgetTree(QWidget *page, const ScaleFactors &f);

// (int)(n x factor): the point size of a font designed at n points.
int scaledPointSize(double n, double factor);
void setArialFont(QWidget *widget, double designPoints, double factor);
// Point size of the global font on a desktop w pixels wide: (int)(w / 1920.0 x 16).
int globalFontPointSize(int desktopWidth);

// Fixes a page to its design size scaled by the factors.
void fixScaledSize(QWidget *page, int designWidth, int designHeight, const ScaleFactors &f);

// Centres a top-level window on the available desktop area.
void centreOnDesktop(QWidget *window);
