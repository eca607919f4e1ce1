#pragma once
// The two checks every page makes before it asks the probe for anything: an
// open port (else the "Serial port problem" box) and a known slave address
// (else "Please click the read button first" on the page's status line: a
// frame without the probe's address would go to nobody).
class QLabel;
class QWidget;

bool readyToSend(QWidget *page, QLabel *statusLine);
