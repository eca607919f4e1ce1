#pragma once
// The serial hub: the only user of the port. It sends the operations of the
// catalogue, assembles and checks each answer, stores it in g_response and
// acts on the pending operation code: a result signal for a page, or a wait
// and a follow-up operation. It needs no widget, so the command-line tool and
// the link's tests run it without a screen; the serial debugging assistant
// window is a view on it (tiaoshichuangkou).
#include "catalogue.h"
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
    void send(Op op) { send(opCode(op)); }
    void send(int code);
    // Sends a frame text typed by hand (debugging window, command line); no
    // operation is pending for it, so its answer only lands in g_response.
    // False when the text is not a frame (nothing is sent then).
    bool sendFrame(const QString &frameText);
    // A frame of the bus scan, with its own time-out in ms: at an address no
    // probe has, silence is the expected outcome, not a lost probe, so it ends
    // without the baud-rate search, the red lamp or a page's failure text,
    // and without dropping the requests behind it. It waits its turn like any
    // request; quietRequestDone tells how it ended. False when the port is
    // not open or the text is no frame (nothing is sent then).
    bool sendQuiet(const QString &frameText, int timeoutMs);
    enum QuietResult { QuietAnswered, QuietRefused, QuietSilent };
    // Puts the open line on another rate, for the scan's steps through the
    // rates; the next open takes g_baudRate as before.
    void setLineRate(const QString &rate);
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
    // Operation code was answered and its chain now waits ms for the probe
    // (to store a value before the read-back): the asking page can say so.
    void stepWaiting(int code, int ms);
    // Something the user must be told in a box (the port cannot be opened, a
    // frame text is not a frame); the window that owns the screen shows it.
    void userError(const QString &title, const QString &text);
    // A request of sendQuiet ended: answered (g_response holds the answer),
    // refused (exception is the probe's code) or silent. Emitted before the
    // next request leaves, so assembler() still tells what it dropped.
    void quietRequestDone(int result, int exception);

public slots:
    // The asker's page was left: its queued requests go, a chain waiting
    // between its steps stops (no frame leaves for it), and an answer it
    // still awaits is taken without its result signal.
    void cancelRequestsOf(QObject *asker);
    int HexStrToByteArray(QString str);
    char ConvertHexChar(char ch);
    void on_pushButton_clicked();
    void duqubotelv() { send(Op::ReadCommSettings); }
    void readMyCom();
    void mokuaixieru() { send(Op::WriteModuleComm); }
    void chuanganqixieru() { send(Op::WriteSensorComm); }
    void duquceliangcanshu() { send(Op::ReadMeasuringMode); }
    void mokuaishuxing_xieru() { send(Op::WriteMeasuringMode); }
    void mokuaiduquxieruhoushu() { send(Op::ReadBackMeasuringMode); }
    void shishixianshi_duzhi() { send(Op::ReadLiveValues); }
    void canshushezhiduzhi_diandao() { send(Op::ReadConductivityParams); }
    void canshushezhixieru_diandao() { send(Op::WriteConductivityParams); }
    void canshujiaoyan_diandao() { send(Op::ReadBackConductivityParams); }
    void canshushezhiduzhi_rongjieyang() { send(Op::ReadOxygenParams); }
    void canshushezhixieru_rongjieyang() { send(Op::WriteOxygenParams); }
    void canshujiaoyan_rongjieyang() { send(Op::ReadBackOxygenParams); }
    void canshushezhixieru2_rongjieyang() { send(Op::WriteOxygenParams2); }
    void canshujiaoyan2_rongjieyang() { send(Op::ReadBackOxygenParams2); }
    void dianjixishuduzhi() { send(Op::ReadElectrodeCoefficients); }
    void dianjixishuxiezhi() { send(Op::WriteElectrodeCoefficients); }
    void dianjixishuxiezhihoujiaoyan() { send(Op::ReadBackElectrodeCoefficients); }
    void canshushezhiduzhi_zhuodu() { send(Op::ReadTurbidityParams); }
    void canshushezhixieru_zhuodu() { send(Op::WriteTurbidityParams); }
    void canshujiaoyan_zhuodu() { send(Op::ReadBackTurbidityParams); }
    void canshushezhixieru2_zhuodu() { send(Op::WriteTurbidityOffset); }
    void canshujiaoyan2_zhuodu() { send(Op::ReadBackTurbidityOffset); }
    void canshuhuifuchuchangshezhi_zhuodu() { send(Op::ResetTurbidityParams); }
    void canshuguaxijingtou_zhuodu() { send(Op::StartWiper); }
    void canshuduquguashuazhuangtai_zhuodu() { send(Op::ReadWiperState); }
    void biaodingduwenduzhi_phbiaoding() { send(Op::ReadPhTemperature); }
    void biaodingmvzhiduqu_phbiaoding() { send(Op::ReadPhMillivolts); }
    void biaodingmvzhixieru_jian_phbiaoding() { send(Op::WritePhAlkalineChoice); }
    void biaodingmvzhixieru_jian2_phbiaoding() { send(Op::WritePhAlkalineMv); }
    void biaodingduquxieruhouzhi_jian_phbiaoding() { send(Op::ReadBackPhAlkaline); }
    void biaodingmvzhixieru_zhong_phbiaoding() { send(Op::WritePhNeutralChoice); }
    void biaodingmvzhixieru_zhong2_phbiaoding() { send(Op::WritePhNeutralMv); }
    void biaodingduquxieruhouzhi_zhong_phbiaoding() { send(Op::ReadBackPhNeutral); }
    void biaodingmvzhixieru_suan_phbiaoding() { send(Op::WritePhAcidChoice); }
    void biaodingmvzhixieru_suan2_phbiaoding() { send(Op::WritePhAcidMv); }
    void biaodingduquxieruhouzhi_suan_phbiaoding() { send(Op::ReadBackPhAcid); }
    void biaodingxieruwendu_phbiaoding() { send(Op::WritePhTemperature); }
    void biaodingduquxieruhouwendu_phbiaoding() { send(Op::ReadBackPhTemperature); }
    void biaodingduqumvzhi_orpbiaoding() { send(Op::ReadOrpMillivolts); }
    void biaodingmvzhixieru_orpbiaoding() { send(Op::WriteOrpOffset); }
    void biaodingmvzhixieruhouduqu_orpbiaoding() { send(Op::ReadBackOrpOffset); }
    void jiaozhunduzhizong_rongjieyang() { send(Op::StartOxygenCalibration); }
    void jiaozhundu_lingdian_rongjieyang() { send(Op::ReadOxygenZero); }
    void jiaozhundu_xielvnongdu_rongjieyang() { send(Op::ReadOxygenSlopeFirst); }
    void jiaozhundu_xielvnongdu2_rongjieyang() { send(Op::ReadOxygenSlopeSecond); }
    void jiaozhunxieshuju_rongjieyang() { send(Op::WriteOxygenCalibration); }
    void jiaozhunxieshuju2_rongjieyang() { send(Op::EndOxygenCalibrationWrite); }
    void jiaozhundudianzilingdian_zhuodu() { send(Op::StartElectronicZero); }
    void jiaozhundudianzilingdian2_zhuodu() { send(Op::PollElectronicZero); }
    void jiaozhundanweixuanze_zhuodu() { send(Op::ChooseTurbidityChannel); }
    void jiaozhuntuichurenwuhao_zhuodu() { send(Op::ExitTurbidityTask); }
    void jiaozhundubiaozhunye_zhuodu() { send(Op::ReadStandardLiquid); }
    void jiaozhunxierubiaoye_zhuodu() { send(Op::WriteStandardLiquid); }
    void jiaozhunbiaoyezhixieruhouduqu_zhuodu() { send(Op::StartStandardLiquidTask); }
    void jiaozhunbiaoyezhixieruhouduqu2_zhuodu() { send(Op::ReadStandardLiquidResult); }
    void jiaozhunxiexuanfurenwuhao_zhuodu() { send(Op::WriteSsPoints); }
    void jiaozhunxuanfudushicezhi_zhuodu() { send(Op::StartSsTask); }
    void jiaozhunxuanfudushicezhi2_zhuodu() { send(Op::ReadSsMeasured); }
    void jiaozhunxuanfuxieru_zhuodu() { send(Op::WriteSsValue); }
    void jiaozhunxuanfuxieruhouduqu_zhuodu() { send(Op::ReadSsResult); }

private:
    struct Request {
        int code = 0; // 0: a frame typed by hand
        QString text; // that frame
        QPointer<QObject> asker;
        int timeoutMs = 0; // 0: twenty poll intervals
        bool quiet = false; // sendQuiet
    };
    void enqueue(const Request &r);
    void begin(const Request &r);
    void transmitCurrent();
    void follow(int code);
    void lineFreed();
    void dropRequests(int reason);
    void runBranch(int code);
    bool transmit(const QString &text, const QString &name, int pollMs);
    // "read pH millivolts (0x000B)", or "manual frame" for code 0.
    QString requestName(int code) const;
    // The bytes of a frame text as "Hex send" makes them; false, said in the
    // log and in a box, when the text is no frame.
    bool frameBytes(const QString &text, const QString &name, QByteArray *bytes);
    // Counts the replies the assembler dropped since the last call, with a
    // log line each when note is set.
    void countDrops(bool note);
    void closePort(const QString &why);
    void portLost(const QString &why);
    // Feeds what the port holds to the assembler; true when an answer was dispatched.
    bool takeBytes();
    void dispatch(const QByteArray &frame, bool exception);
    void timeOut();
    void reopenSequence();
    void applyLineSettings(const QString &rate);
    void endQuiet(int result, int exception);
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
