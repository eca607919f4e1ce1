#pragma once
// The serial hub: the only user of the port. It sends the operations of the
// catalogue, assembles and checks each answer, stores it in g_response and
// acts on the pending operation code: a result signal for a page, or a wait
// and a follow-up operation. Its own window is the serial debugging assistant.
#include "frameassembler.h"
#include "serialline.h"

#include <QWidget>

namespace Ui {
class chuankou;
}

class chuankou : public QWidget
{
    Q_OBJECT
public:
    explicit chuankou(QWidget *parent = nullptr);
    ~chuankou() override;

    // Tests and the virtual probe put their own line here; the default makes a QSerialPort.
    void setLineFactory(SerialLineFactory factory);
    SerialLine *line() const { return myCom; }
    bool isPortOpen() const { return m_open; }

    // Sends operation code (1..61) as its catalogue row says.
    void send(int code);
    // Sends a frame text typed by hand (debugging window, command line); no
    // operation is pending for it, so its answer only lands in g_response.
    void sendFrame(const QString &frameText);

    // Every frame sent and received, with time, as the debugging window shows it.
    QStringList trafficLog() const { return m_traffic; }
    const FrameAssembler &assembler() const { return m_assembler; }

signals:
    void totongxinshezhixianshishuju();
    void totongxinshezhichuankoudabukai();
    void tochongxindakaichuankou();
    void toxianshiduqushibai();
    void totongxunshezhixinbotelv();
    void tozhuxianhongdeng_chuankou();
    void tozhuxianlvdeng_chuankou();
    void toshishixianshishibai();
    void tomokuaishuxingxianshishuju();
    void tomokuaijianyancanshu();
    void toshishixianshishuju();
    void toxianshicanshu_diandao();
    void toxianshijiaoyancanshu_diandao();
    void toxianshicanshu_rongyang();
    void toxianshijiaoyancanshu_rongyang();
    void toxianshijiaoyancanshu2_rongyang();
    void toxianshidianjishuju();
    void todianjixishuxianshijiaoyan();
    void toxianshicanshu_zhuodu();
    void toxianshijiaoyancanshu_zhuodu();
    void toxianshijiaoyancanshu2_zhuodu();
    void toxianshijiaoyanhuifuchuchang_zhuodu();
    void tocanshuduquguashuazhuangtai();
    void tocanshuxianshiguashuzhuangtai();
    void tophbiaodingxianshiwendu();
    void tophbiaodingxianshimvzhi();
    void tophbiaodingxianshijianyan_jian();
    void tophbiaodingxianshijianyan_zhong();
    void tophbiaodingxianshijianyan_suan();
    void tophbiaodingxianshijiaoyan_wendu();
    void toorpbiaodingxianshimvzhi();
    void toorpbiaodingxianshijiaoyan();
    void torongjieyangjiaozhunxianshishuju_lingdian();
    void torongjieyangjiaozhunxianshishuju_xielvnongdu();
    void torongjieyangjiaozhunxianshishuju_xielvnongdu2();
    void tozhuodujiaozhunxianshidianzijiaolingjieguo();
    void tozhuodujiaozhunxianshidanweixuanzechenggong();
    void tozhuodujiaozhunrenwuhaotuichuchenggong();
    void tozhuodujiaozhunxianshibiaoyeshicezhi();
    void tozhuodujiaozhunxianshibiaoyejiaoyan();
    void tozhuodujiaozhunxianshixfshicezhi();
    void tozhuodujiaozhunxianshixfjiaozhun();
    // Not a result: a line was added to the traffic log.
    void trafficLogged(const QString &line);

public slots:
    int HexStrToByteArray(QString str);
    char ConvertHexChar(char ch);
    void on_pushButton_clicked();
    void duqubotelv() { send(1); }
    void readMyCom();
    void mokuaixieru() { send(2); }
    void chuanganqixieru() { send(3); }
    void duquceliangcanshu() { send(4); }
    void mokuaishuxing_xieru() { send(5); }
    void mokuaiduquxieruhoushu() { send(6); }
    void shishixianshi_duzhi() { send(7); }
    void canshushezhiduzhi_diandao() { send(8); }
    void canshushezhixieru_diandao() { send(9); }
    void canshujiaoyan_diandao() { send(10); }
    void canshushezhiduzhi_rongjieyang() { send(11); }
    void canshushezhixieru_rongjieyang() { send(12); }
    void canshujiaoyan_rongjieyang() { send(13); }
    void canshushezhixieru2_rongjieyang() { send(14); }
    void canshujiaoyan2_rongjieyang() { send(15); }
    void dianjixishuduzhi() { send(16); }
    void dianjixishuxiezhi() { send(17); }
    void dianjixishuxiezhihoujiaoyan() { send(18); }
    void canshushezhiduzhi_zhuodu() { send(19); }
    void canshushezhixieru_zhuodu() { send(20); }
    void canshujiaoyan_zhuodu() { send(21); }
    void canshushezhixieru2_zhuodu() { send(22); }
    void canshujiaoyan2_zhuodu() { send(23); }
    void canshuhuifuchuchangshezhi_zhuodu() { send(24); }
    void canshuguaxijingtou_zhuodu() { send(25); }
    void canshuduquguashuazhuangtai_zhuodu() { send(26); }
    void biaodingduwenduzhi_phbiaoding() { send(27); }
    void biaodingmvzhiduqu_phbiaoding() { send(28); }
    void biaodingmvzhixieru_jian_phbiaoding() { send(29); }
    void biaodingmvzhixieru_jian2_phbiaoding() { send(30); }
    void biaodingduquxieruhouzhi_jian_phbiaoding() { send(31); }
    void biaodingmvzhixieru_zhong_phbiaoding() { send(32); }
    void biaodingmvzhixieru_zhong2_phbiaoding() { send(33); }
    void biaodingduquxieruhouzhi_zhong_phbiaoding() { send(34); }
    void biaodingmvzhixieru_suan_phbiaoding() { send(35); }
    void biaodingmvzhixieru_suan2_phbiaoding() { send(36); }
    void biaodingduquxieruhouzhi_suan_phbiaoding() { send(37); }
    void biaodingxieruwendu_phbiaoding() { send(38); }
    void biaodingduquxieruhouwendu_phbiaoding() { send(39); }
    void biaodingduqumvzhi_orpbiaoding() { send(40); }
    void biaodingmvzhixieru_orpbiaoding() { send(41); }
    void biaodingmvzhixieruhouduqu_orpbiaoding() { send(42); }
    void jiaozhunduzhizong_rongjieyang() { send(43); }
    void jiaozhundu_lingdian_rongjieyang() { send(44); }
    void jiaozhundu_xielvnongdu_rongjieyang() { send(45); }
    void jiaozhundu_xielvnongdu2_rongjieyang() { send(46); }
    void jiaozhunxieshuju_rongjieyang() { send(47); }
    void jiaozhunxieshuju2_rongjieyang() { send(48); }
    void jiaozhundudianzilingdian_zhuodu() { send(49); }
    void jiaozhundudianzilingdian2_zhuodu() { send(50); }
    void jiaozhundanweixuanze_zhuodu() { send(51); }
    void jiaozhuntuichurenwuhao_zhuodu() { send(52); }
    void jiaozhundubiaozhunye_zhuodu() { send(53); }
    void jiaozhunxierubiaoye_zhuodu() { send(54); }
    void jiaozhunbiaoyezhixieruhouduqu_zhuodu() { send(55); }
    void jiaozhunbiaoyezhixieruhouduqu2_zhuodu() { send(56); }
    void jiaozhunxiexuanfurenwuhao_zhuodu() { send(57); }
    void jiaozhunxuanfudushicezhi_zhuodu() { send(58); }
    void jiaozhunxuanfudushicezhi2_zhuodu() { send(59); }
    void jiaozhunxuanfuxieru_zhuodu() { send(60); }
    void jiaozhunxuanfuxieruhouduqu_zhuodu() { send(61); }

private:
    void transmit(const QString &text, const char *what, int pollMs);
    // Feeds what the port holds to the assembler; true when an answer was dispatched.
    bool takeBytes();
    void dispatch(const QByteArray &frame, bool exception);
    void timeOut();
    void reopenSequence();
    void applyLineSettings();
    void setSettingBoxesEnabled(bool enabled);
    void logTraffic(const QString &direction, const QByteArray &bytes, const QString &note = QString());
    void logNote(const QString &note);

    Ui::chuankou *ui;
    SerialLine *myCom = nullptr;
    bool m_open = false;
    int m_lastValue = 0;
    int m_ticks = 0;
    SerialLineFactory m_factory;
    FrameAssembler m_assembler;
    int m_rawMinimum = 1; // bytes a non-Modbus answer needs before it is picked up
    int m_droppedLogged = 0;
    QStringList m_traffic;
};
