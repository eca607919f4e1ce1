#pragma once
// The main window: header (logo, title, date, time, communication lamp), the
// page area in the middle, footer. It owns every page and the serial hub and
// connects them by the one table in wiring.h; pages never see each other or
// the hub.
#include <QDialog>
#include <memory>

namespace Ui {
class zhujiemian;
}
class ClockTimer;
class changshangxinxi;
class chuankou;
class biaodingjieguo;
class diandao_canshushezhi;
class orp_biaoding;
class ph_biaoding;
class rongjieyang_jiaozhun;
class zhuodu_jiaozhun;
class rongjieyang_canshushezhi;
class yali_canshushezhi;
class zhuodu_canshushezhi;
class mokuaishuxing;
class shishixianshi;
class tiaoshichuangkou;
class tongxunshezhi;

class zhujiemian : public QDialog
{
    Q_OBJECT
public:
    explicit zhujiemian(QWidget *parent = nullptr);
    ~zhujiemian() override;

    // The hub, so a test can give it its own line before the port is opened.
    chuankou *hub() const { return m_chuankou.get(); }
    // The serial debugging assistant, once F12 has made it (nullptr before).
    tiaoshichuangkou *hubWindow() const { return m_hubWindow.get(); }
    // The page now in the page area.
    QWidget *currentPage() const;

    // Rows of the wiring (wiring.h) that did not connect; 0 unless a name went wrong.
    int failedWires() const { return m_failedWires; }

signals:
    void mokuaishuxingduzhi();
    void shishixianshiduzhi();
    void canshushezhiduzhi_diandao();
    void canshushezhiduzhi_yali();
    void canshushezhiduzhi_rongjieyang();
    void canshushezhiduzhi_zhuodu();
    void jiaozhunduzhi_zhuodu();
    void biaodingduzhi_ph();
    void biaodingjieguoduzhi();

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void displayTime();
    // The connected probe's due or overdue calibrations, in the header.
    void showDue();
    // The header's recording indicator, from the live display's recorder.
    void showRecording();
    void dakaimokuaishuxing();
    void dakaishishixianshi();
    void dakaitongxunshezhi();
    void dakaichangshangxinxi();
    void xianshilvdeng();
    void xianshihongdeng();
    void dakaidiandaolv_canshu();
    void dakaiyali_canshu();
    void dakairongjieyang_canshu();
    void dakaizhuodu_canshu();
    void dakaiph_biaoding();
    void dakaibiaodingjieguo();
    void dakaiorp_biaoding();
    void dakairongjieyang_jiaozhun();
    void dakaizhuodu_jiaozhun();
    // F12: the serial debugging assistant, to look at the line.
    void showHubWindow();
    // The hub's errors (a port that cannot be opened, a frame that is no
    // frame) are shown over this window.
    void showLinkError(const QString &title, const QString &text);
    void xianshichuankouzhuangtai(bool open);

private:
    void placePage(QWidget *page);
    void pageNotAvailable(const char *page);

    Ui::zhujiemian *ui;
    // Built in this order, the hub after the first four pages; all without
    // parent and deleted here (before the form, whose page area holds one).
    std::unique_ptr<tongxunshezhi> m_tongxunshezhi;
    std::unique_ptr<shishixianshi> m_shishixianshi;
    std::unique_ptr<mokuaishuxing> m_mokuaishuxing;
    std::unique_ptr<changshangxinxi> m_changshangxinxi;
    std::unique_ptr<chuankou> m_chuankou;
    std::unique_ptr<diandao_canshushezhi> m_diandao_canshushezhi;
    std::unique_ptr<yali_canshushezhi> m_yali_canshushezhi;
    std::unique_ptr<rongjieyang_canshushezhi> m_rongjieyang_canshushezhi;
    std::unique_ptr<zhuodu_canshushezhi> m_zhuodu_canshushezhi;
    std::unique_ptr<ph_biaoding> m_ph_biaoding;
    std::unique_ptr<biaodingjieguo> m_biaodingjieguo;
    std::unique_ptr<orp_biaoding> m_orp_biaoding;
    std::unique_ptr<rongjieyang_jiaozhun> m_rongjieyang_jiaozhun;
    std::unique_ptr<zhuodu_jiaozhun> m_zhuodu_jiaozhun;
    std::unique_ptr<tiaoshichuangkou> m_hubWindow; // built when first shown
    ClockTimer *m_clock = nullptr;
    ClockTimer *m_dueTimer = nullptr;
    int m_failedWires = 0;
};
