#include "scaling.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
QSize g_override;

// The main window's design size: the largest window, so the one that must fit.
constexpr double kMainWidth = 1335.0;
constexpr double kMainHeight = 844.0;
// Room kept free around it on a small desktop: a task bar, a title bar and
// the window's frame.
constexpr int kReserveWidth = 40;
constexpr int kReserveHeight = 100;
// What a window manager adds below the top of a window placed with move():
// a title bar and the lower frame.
constexpr int kFrameHeight = 40;
constexpr double kDesignPoints = 16.0;
}

QSize desktopSize()
{
    if (g_override.isValid())
        return g_override;
    const QRect r = QApplication::desktop()->geometry();
    return QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
}

void setDesktopSizeOverride(const QSize &size)
{
    g_override = size;
}

QSize availableDesktopSize()
{
    if (g_override.isValid())
        return g_override;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : desktopSize();
}

ScaleFactors scaleFactorsFor(const QSize &desktop)
{
    ScaleFactors f{desktop.width() / 1920.0, desktop.height() / 1080.0};
    if (f.x >= 1.0 && f.y >= 1.0)
        return f;
    // Width over 1920 alone would leave a third of a small screen empty: the
    // windows take what the main window can have, one factor for both sides.
    const double fit = std::min({1.0, (desktop.width() - kReserveWidth) / kMainWidth,
                                 (desktop.height() - kReserveHeight) / kMainHeight});
    f.x = std::max(f.x, fit);
    f.y = std::max(f.y, fit);
    return f;
}

ScaleFactors screenScaleFactors()
{
    return scaleFactorsFor(desktopSize());
}

void resetGrid(QWidget *widget, double factorx, double factory)
{
    const QRect g = widget->geometry();
    widget->setGeometry(int(g.x() * factorx), int(g.y() * factory), int(g.width() * factorx),
                        int(g.height() * factory));
}

void scaleWidgetTree(QWidget *page, const ScaleFactors &f)
{
    for (QWidget *child : page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        resetGrid(child, f.x, f.y);
    resetGrid(page, f.x, f.y);
}

int scaledPointSize(double n, double factor)
{
    return qMax(kMinimumPointSize, int(n * factor));
}

int globalFontPointSize(const QSize &desktop)
{
    return scaledPointSize(kDesignPoints, scaleFactorsFor(desktop).x);
}

QFont globalFont(const QSize &desktop)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(globalFontPointSize(desktop));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

void setArialFont(QWidget *widget, double designPoints, double factor)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(scaledPointSize(designPoints, factor));
    widget->setFont(font);
}

void fixScaledSize(QWidget *page, int designWidth, int designHeight, const ScaleFactors &f)
{
    const QSize s(int(f.x * designWidth), int(f.y * designHeight));
    page->setMaximumSize(s);
    page->setMinimumSize(s);
}

void centreOnDesktop(QWidget *window)
{
    const QSize avail = availableDesktopSize();
    // A window that nearly fills a small desktop moves up, so its title bar
    // and lower edge stay on the available area too.
    const int y = std::min(avail.height() / 2 - window->height() / 2, avail.height() - window->height() - kFrameHeight);
    window->move(avail.width() / 2 - window->width() / 2, std::max(0, y));
}
