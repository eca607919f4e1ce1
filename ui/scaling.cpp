#include "scaling.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QScreen>
#include <QWidget>

namespace {
QSize g_override;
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
    return {desktop.width() / 1920.0, desktop.height() / 1080.0};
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
    return qMax(1, int(n * factor));
}

int globalFontPointSize(int desktopWidth)
{
    return int(desktopWidth / 1920.0 * 16.0);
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
    window->move(avail.width() / 2 - window->width() / 2, avail.height() / 2 - window->height() / 2);
}
