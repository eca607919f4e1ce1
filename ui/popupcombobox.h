#pragma once
// A combo box that says when its list is about to open, so the list can be
// refreshed first (serial ports come and go while the program runs).
#include <QComboBox>

class QApplication;

class PopupComboBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void aboutToShowPopup();
};

// The pages' style sheets give combo boxes a background or a text colour but
// no colours for the highlighted entry of the open list, and some styles then
// draw that entry white on the list's own background. One rule for the whole
// application gives every list a plain list popup and a dark highlight with
// white text. A box that a layout sizes also gets the few pixels some styles
// leave out, so its longest entry is not cut at the arrow. Call it once,
// before the first window is made.
QString comboListStyleSheet();
void useReadableComboLists(QApplication &app);
