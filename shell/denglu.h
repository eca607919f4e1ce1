#pragma once
// The login window, the first window of the program. Once it is on screen it
// builds the main window (and with it every page and the serial hub) and the
// password change dialog, so it appears without waiting for them; the right
// password shows the main window and closes the login.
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

    // Both are built on first use if the login window has not built them yet.
    zhujiemian *mainWindow();
    mimaxiugai *passwordDialog();

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_xiugai_clicked();
    void on_bt_denglu_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The main window, then the password change dialog, unless already built.
    void buildWindows();

    Ui::denglu *ui;
    bool m_buildQueued = false;
    std::unique_ptr<mimaxiugai> m_change;
    std::unique_ptr<zhujiemian> m_main;
};
