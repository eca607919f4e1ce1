#include "popupcombobox.h"

#include <QApplication>

void PopupComboBox::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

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
    const QString rule = comboListStyleSheet();
    if (!app.styleSheet().contains(rule))
        app.setStyleSheet(app.styleSheet().isEmpty() ? rule : app.styleSheet() + QLatin1Char('\n') + rule);
}
