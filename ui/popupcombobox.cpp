#include "popupcombobox.h"

#include <QApplication>
#include <QProxyStyle>

void PopupComboBox::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

namespace {
// Fusion sizes a combo box to its longest entry exactly, then draws the entry
// a pixel in and clips it where the arrow begins.
class ComboRoomStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ComboBox)
            s.rwidth() += 6;
        return s;
    }
};
} // namespace

QString comboListStyleSheet()
{
    // combobox-popup 0: a list, not a menu, on every style, so the list draws
    // its selection from the colours below (a menu-like popup ignores them).
    return QStringLiteral("QComboBox { combobox-popup: 0; }\n"
                          "QComboBox QAbstractItemView { selection-background-color: rgb(0, 94, 160);"
                          " selection-color: rgb(255, 255, 255); }");
}

void useReadableComboLists(QApplication &app)
{
    static bool roomy = false; // once: with a style sheet set, app.style() is the sheet's
    if (!roomy) {
        app.setStyle(new ComboRoomStyle(app.style()->objectName()));
        roomy = true;
    }
    const QString rule = comboListStyleSheet();
    if (!app.styleSheet().contains(rule))
        app.setStyleSheet(app.styleSheet().isEmpty() ? rule : app.styleSheet() + QLatin1Char('\n') + rule);
}
