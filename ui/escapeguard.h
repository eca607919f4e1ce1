#pragma once
// Pages shown in the main window and the main window itself are dialogs, and
// a dialog closes on Esc: a page would vanish from the page area with no way
// back, and the main window would end the session. These ignore Esc; the
// program ends only by closing its main window.
class QWidget;

void ignoreEscape(QWidget *dialog);
