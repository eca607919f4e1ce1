#pragma once
// The serial debugging assistant: a window on the hub. It shows the line as
// it is (port and rate are display-only; the communication page chooses
// them), every frame with its time, what was dropped or refused, and the
// counters of a bus monitor. Parity, data bits and stop bits are set here
// for the next open, and a frame can be typed and sent by hand.
#include <QWidget>

namespace Ui {
class chuankou;
}
class chuankou;

class tiaoshichuangkou : public QWidget
{
    Q_OBJECT
public:
    explicit tiaoshichuangkou(chuankou *hub, QWidget *parent = nullptr);
    ~tiaoshichuangkou() override;

    // Writes the kept traffic to a text file; an error text, empty on success.
    static QString saveLog(const QStringList &lines, const QString &path);

private:
    void showPortState();
    void showCounters();
    void takeOptions();
    void addCrc();
    void sendTyped();
    void saveLogAs();

    Ui::chuankou *ui;
    chuankou *m_hub;
};
