#pragma once
// The serial hub: the only user of the port. It sends the operations of the
// catalogue, assembles and checks each answer, stores it in g_response and
// acts on the pending operation code: a result signal for a page, or a wait
// and a follow-up operation. It needs no widget, so the command-line tool and
// the link's tests run it without a screen; the serial debugging assistant
// window is a view on it (tiaoshichuangkou).
#include "frameassembler.h"
#include "serialline.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class ClockTimer;
class Step;

class chuankou : public QObject
{
    Q_OBJECT
public:
    explicit chuankou(QObject *parent = nullptr);
    ~chuankou() override;

    // Tests and the virtual probe put their own line here; the default makes a QSerialPort.
    void setLineFactory(SerialLineFactory factory);
    SerialLine *line() const { return myCom; }
    bool isPortOpen() const { return m_open; }
    // The port and rate the line was opened with (empty while closed).
    QString openPortName() const { return m_open ? m_openPort : QString(); }
    QString openBaudRate() const { return m_open ? m_openBaud : QString(); }
    // Why the last open failed, as the system said it ("" after a good open).
    QString lastOpenError() const { return m_openError; }

    // The line settings the debugging window offers, taken at the next open
    // (texts as its boxes show them), and whether frames go out as bytes.
    struct LineOptions {
        QString parity = QStringLiteral("NONE");
        QString dataBits = QStringLiteral("8");
        QString stopBits = QStringLiteral("1");
        bool hexSend = true;
        bool hexDisplay = true;
    };
    LineOptions lineOptions() const { return m_options; }
    void setLineOptions(const LineOptions &options) { m_options = options; }

    // Sends operation code (1..61) as its catalogue row says. One request is
    // on the line at a time: asked while another awaits its answer (or while
    // a chain waits between its steps), it waits its turn in order; an
    // operation already waiting is not queued twice. The page whose signal
    // called the slot is the request's asker; a chain's steps keep it.
    void send(int code);
    // Sends a frame text typed by hand (debugging window, command line); no
    // operation is pending for it, so its answer only lands in g_response.
    // False when the text is not a frame (nothing is sent then).
    bool sendFrame(const QString &frameText);
    // True while a request awaits its answer or a chain waits between steps.
    bool isLineBusy() const;
    int queuedCount() const { return m_queue.size(); }

    // What a bus monitor counts, since the start or the last clearLog().
    struct Counters {
        int sent = 0;
        int answered = 0;
        int refused = 0;
        int dropped = 0;
        int timedOut = 0;
    };
    Counters counters() const { return m_counters; }
    // Every frame sent and received, with time, as the debugging window shows
    // it; the last kMaxLogLines lines are kept.
    QStringList trafficLog() const { return m_traffic; }
    void clearLog();
    static constexpr int kMaxLogLines = 10000;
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
    // Not results: a line was added to the traffic log, a counter moved.
    void trafficLogged(const QString &line);
    void countersChanged();
    // The port was opened, closed or lost: every view shows this one state.
    void portStateChanged(bool open);
    // The port went away while open (adapter unplugged); it is closed now.
    void totongxunshezhichuankouduankai();
    // An operation, or a step of its chain, ended without its result: no
    // answer (exception 0), refused by the probe (its exception code), or not
    // sent at all (LinkFailure::NoAddress, LinkFailure::PortClosed).
    void operationFailed(int code, int exception);
    // Something the user must be told in a box (the port cannot be opened, a
    // frame text is not a frame); the window that owns the screen shows it.
    void userError(const QString &title, const QString &text);

public slots:
    // The asker's page was left: its queued requests go, a chain waiting
    // between its steps stops (no frame leaves for it), and an answer it
    // still awaits is taken without its result signal.
    void cancelRequestsOf(QObject *asker);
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
    struct Request {
        int code = 0; // 0: a frame typed by hand
        QString text; // that frame
        QPointer<QObject> asker;
    };
    void enqueue(const Request &r);
    void begin(const Request &r);
    void transmitCurrent();
    void follow(int code);
    void lineFreed();
    void dropRequests(int reason);
    void runBranch(int code);
    bool transmit(const QString &text, const char *what, int pollMs);
    void closePort(const QString &why);
    void portLost(const QString &why);
    // Feeds what the port holds to the assembler; true when an answer was dispatched.
    bool takeBytes();
    void dispatch(const QByteArray &frame, bool exception);
    void timeOut();
    void reopenSequence();
    void applyLineSettings();
    void takeShortSensorAnswer();
    void count(int Counters::*counter);
    void logTraffic(const QString &direction, const QByteArray &bytes, const QString &note = QString());
    void logNote(const QString &note, bool isNote = true);

    SerialLine *myCom = nullptr;
    bool m_open = false;
    int m_lastValue = 0;
    // The line: a request awaiting its answer (m_awaiting), a chain's answer
    // branch or wait holding it (m_held), and the requests waiting their turn.
    Request m_current;
    bool m_awaiting = false;
    bool m_held = false;
    bool m_cancelled = false; // the awaited request's page was left
    QList<Request> m_queue;
    Step *m_step = nullptr;       // the wait between two steps of a chain
    Step *m_reopenStep = nullptr; // the reopen sequence (outlives the port it closes)
    ClockTimer *m_timeout = nullptr;
    int m_timeoutMs = 0;
    SerialLineFactory m_factory;
    FrameAssembler m_assembler;
    LineOptions m_options;
    QString m_openPort;
    QString m_openBaud;
    QString m_openError;
    int m_droppedLogged = 0;
    qint64 m_lastBytesAt = 0; // clock time of the last bytes taken from the port
    Counters m_counters;
    QStringList m_traffic;
};
