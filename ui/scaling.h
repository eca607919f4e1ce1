#pragma once
// Every window is designed for a 1920 x 1080 desktop with absolute geometry
// and scaled once, at construction, to the real desktop.
#include <QSize>
#include <QString>

class QAbstractButton;
class QFont;
class QWidget;

struct ScaleFactors {
    double x = 1.0;
    double y = 1.0;
};

// No text is drawn smaller than this, however small the screen.
constexpr int kMinimumPointSize = 9;

// Full desktop size (not the available area); tests may override it.
QSize desktopSize();
void setDesktopSizeOverride(const QSize &size); // an invalid size clears the override
// Available desktop area, for centring top-level windows.
QSize availableDesktopSize();

// The design desktop and larger: width / 1920 and height / 1080. A smaller
// desktop gets the factor that lets the main window (1335 x 844 at design
// size) fill it, less room for a task bar and a title bar, and never less
// than its own width / 1920 and height / 1080; a desktop that holds the
// design size gets it unscaled.
ScaleFactors scaleFactorsFor(const QSize &desktop);
ScaleFactors screenScaleFactors();

// Moves and resizes one widget by the factors, truncating toward zero.
// Children are not visited.
void resetGrid(QWidget *widget, double factorx, double factory);

// resetGrid on every direct child widget of page, then on page itself.
void scaleWidgetTree(QWidget *page, const ScaleFactors &f);

// (int)(n x factor), but never below kMinimumPointSize: the point size of a
// font designed at n points.
int scaledPointSize(double n, double factor);
void setArialFont(QWidget *widget, double designPoints, double factor);
// The application's font on this desktop: Arial, 16 points at design size, scaled as above.
int globalFontPointSize(const QSize &desktop);
QFont globalFont(const QSize &desktop);

// Fixes a page to its design size scaled by the factors.
void fixScaledSize(QWidget *page, int designWidth, int designHeight, const ScaleFactors &f);

// Centres a top-level window on the available desktop area.
void centreOnDesktop(QWidget *window);
