#pragma once
// The login window, the first window of the program. It builds the main
// window (and with it every page and the serial hub) and the password change
// dialog while it is itself being built; the right password shows the main
// window and closes the login.
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class denglu;
}
class mimaxiugai;
class zhujiemian;

// The password that is always accepted at login, besides the stored one.
constexpr const char *kFixedPassword = "1431";

// The login rule: the entry, trimmed, equals the stored password as stored,
// or the fixed password. An empty entry is never accepted.
bool loginAccepted(const QString &entered, const QString &stored);

class denglu : public QWidget
{
    Q_OBJECT
public:
    explicit denglu(QWidget *parent = nullptr);
    ~denglu() override;

    zhujiemian *mainWindow() const { return m_main.get(); }
    mimaxiugai *passwordDialog() const { return m_change.get(); }

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_xiugai_clicked();
    void on_bt_denglu_clicked();

private:
    Ui::denglu *ui;
    std::unique_ptr<mimaxiugai> m_change;
    std::unique_ptr<zhujiemian> m_main;
};
