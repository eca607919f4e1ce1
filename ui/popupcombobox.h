#pragma once
// A combo box that says when its list is about to open, so the list can be
// refreshed first (serial ports come and go while the program runs).
#include <QComboBox>

class PopupComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void aboutToShowPopup();
};
