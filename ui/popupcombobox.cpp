#include "popupcombobox.h"

void PopupComboBox::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}
