#pragma once
// The serial hub: the only user of the port. It sends the operations of the
// catalogue, assembles and checks each answer, stores it in g_response and
// acts on the pending operation code: a result signal for a page, or a wait
// and a follow-up operation. It needs no widget, so the command-line tool and
// the link's tests run it without a screen; the serial debugging assistant
// window is a view on it (tiaoshichuangkou).
#include "catalogue.h"
#include "frameassembler.h"
#include "request.h"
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
    // A network gateway's connection is under way: Open/Close cancels it.
    bool isConnecting() const { return m_connecting; }
    // The port and rate the line was opened with (empty while closed).
    QString openPortName() const { return m_open ? m_openPort : QString(); }
    QString openBaudRate() const { return m_open ? m_openBaud : QString(); }
    // Why the last open failed, as the system said it ("" after a good open).
    QString lastOpenError() const { return m_openError; }
    // Why the port was last closed ("port closed", "port … lost: …").
    QString lastCloseReason() const { return m_closeReason; }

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

    // Sends operation code (1..61) for asker, as its catalogue row says. The
    // request is made whole now (address, frame, rate, time-out) from what the
    // shared state says at this moment. One request is on the line at a time:
    // asked while another awaits its answer (or while a chain waits between
    // its steps), it waits its turn in order; an operation the same asker
    // already has waiting is not queued twice. A chain's steps and an
    // operation's repeats keep the asker and the context of its first step.
    void send(Op op, QObject *asker) { send(opCode(op), asker); }
    void send(int code, QObject *asker = nullptr);
    // The operation for one probe of several, with everything its frames are
    // built from given (its address, its written values): the asker hears it
    // only through replied(), with each step of the chain; no page signal,
    // and a silent probe starts no baud-rate search and drops nobody else's
    // request.
    void ask(int code, QObject *asker, const RequestContext &context);
    // Sends a frame text typed by hand (debugging window, command line); no
    // operation is pending for it, so its answer only lands in g_response.
    // False when the text is not a frame (nothing is sent then).
    bool sendFrame(const QString &frameText, QObject *asker = nullptr);
    // A frame of the bus scan, with its own time-out in ms, at the line rate
    // given: at an address no probe has, silence is the expected outcome, not
    // a lost probe, so it ends without the baud-rate search, the red lamp or a
    // page's failure text, and without dropping the requests behind it.
    // quietRequestDone tells how it ended. False when the port is not open or
    // the text is no frame (nothing is sent then).
    bool sendQuiet(const QString &frameText, int timeoutMs, const QString &rate, QObject *asker);
    enum QuietResult { QuietAnswered, QuietRefused, QuietSilent, QuietDropped };
    // The open port now runs at rate (a probe found by the scan at that rate):
    // requests asked from now on are made for it.
    void setPortRate(const QString &rate);
    // A bus scan owns the line while it runs: the requests of others wait
    // until it gives the line back, and then leave at the rate they were made for.
    void claimLine(QObject *owner);
    void releaseLine(QObject *owner);
    bool isLineClaimed() const { return m_lineOwner != nullptr; }
    // The rate the line runs at now (a scan steps it through the rates).
    QString lineRate() const { return m_open ? m_lineRate : QString(); }
    // True while a request awaits its answer or a chain waits between steps.
    bool isLineBusy() const;
    int queuedCount() const { return m_queue.size(); }
    // True while asker's operation code repeats by itself.
    bool isRepeating(QObject *asker, int code) const;
    // The interval at which the port is polled for an answer, 0 while none is awaited.
    int pollInterval() const;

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
    void tophbiaodingxianshiyuanzhi();
    void toorpbiaodingxianshiyuanzhi();
    void torongjieyangjiaozhunxianshiyuanzhi();
    void tozhuodujiaozhunxianshiyuanzhi();
    void tobiaodingjieguoxianshiph();
    // Not results: a line was added to the traffic log, a counter moved.
    void trafficLogged(const QString &line);
    void countersChanged();
    // The port was opened, closed or lost: every view shows this one state.
    void portStateChanged(bool open);
    // Opening a network gateway: the connection is under way ("HOST:PORT").
    void portConnecting(const QString &endpoint);
    // A bus scan took the line (true) or gave it back (false).
    void lineClaimed(bool claimed);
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
    // refused (exception is the probe's code), silent, or dropped unsent (the
    // port went). Emitted before the next request leaves, so assembler()
    // still tells what it dropped.
    void quietRequestDone(int result, int exception);
    // Every request's end, handed over with the request: its asker, address
    // and frame, and the answer or why there is none. Emitted before the
    // operation's own result signal or failure.
    void replied(const Reply &reply);

public slots:
    // The asker's page was left: its queued and repeating requests go, a
    // chain waiting between its steps stops (no frame leaves for it), an
    // answer it still awaits is taken without its result signal, and a probe
    // task it started and did not end is ended, once.
    void cancelRequestsOf(QObject *asker);
    // The asker's repeating operation code stops repeating (one already on
    // the line is still answered); code 0 stops all of the asker's repeats.
    void stopRepeating(QObject *asker, int code);
    void on_pushButton_clicked();
    void duqubotelv() { send(Op::ReadCommSettings, nullptr); }
    void readMyCom();
    void mokuaixieru() { send(Op::WriteModuleComm, nullptr); }
    void chuanganqixieru() { send(Op::WriteSensorComm, nullptr); }
    void duquceliangcanshu() { send(Op::ReadMeasuringMode, nullptr); }
    void mokuaishuxing_xieru() { send(Op::WriteMeasuringMode, nullptr); }
    void mokuaiduquxieruhoushu() { send(Op::ReadBackMeasuringMode, nullptr); }
    void shishixianshi_duzhi() { send(Op::ReadLiveValues, nullptr); }
    void canshushezhiduzhi_diandao() { send(Op::ReadConductivityParams, nullptr); }
    void canshushezhixieru_diandao() { send(Op::WriteConductivityParams, nullptr); }
    void canshujiaoyan_diandao() { send(Op::ReadBackConductivityParams, nullptr); }
    void canshushezhiduzhi_rongjieyang() { send(Op::ReadOxygenParams, nullptr); }
    void canshushezhixieru_rongjieyang() { send(Op::WriteOxygenParams, nullptr); }
    void canshujiaoyan_rongjieyang() { send(Op::ReadBackOxygenParams, nullptr); }
    void canshushezhixieru2_rongjieyang() { send(Op::WriteOxygenParams2, nullptr); }
    void canshujiaoyan2_rongjieyang() { send(Op::ReadBackOxygenParams2, nullptr); }
    void dianjixishuduzhi() { send(Op::ReadElectrodeCoefficients, nullptr); }
    void dianjixishuxiezhi() { send(Op::WriteElectrodeCoefficients, nullptr); }
    void dianjixishuxiezhihoujiaoyan() { send(Op::ReadBackElectrodeCoefficients, nullptr); }
    void canshushezhiduzhi_zhuodu() { send(Op::ReadTurbidityParams, nullptr); }
    void canshushezhixieru_zhuodu() { send(Op::WriteTurbidityParams, nullptr); }
    void canshujiaoyan_zhuodu() { send(Op::ReadBackTurbidityParams, nullptr); }
    void canshushezhixieru2_zhuodu() { send(Op::WriteTurbidityOffset, nullptr); }
    void canshujiaoyan2_zhuodu() { send(Op::ReadBackTurbidityOffset, nullptr); }
    void canshuhuifuchuchangshezhi_zhuodu() { send(Op::ResetTurbidityParams, nullptr); }
    void canshuguaxijingtou_zhuodu() { send(Op::StartWiper, nullptr); }
    void canshuduquguashuazhuangtai_zhuodu() { send(Op::ReadWiperState, nullptr); }
    void biaodingduwenduzhi_phbiaoding() { send(Op::ReadPhTemperature, nullptr); }
    void biaodingmvzhiduqu_phbiaoding() { send(Op::ReadPhMillivolts, nullptr); }
    void biaodingmvzhixieru_jian_phbiaoding() { send(Op::WritePhAlkalineChoice, nullptr); }
    void biaodingmvzhixieru_jian2_phbiaoding() { send(Op::WritePhAlkalineMv, nullptr); }
    void biaodingduquxieruhouzhi_jian_phbiaoding() { send(Op::ReadBackPhAlkaline, nullptr); }
    void biaodingmvzhixieru_zhong_phbiaoding() { send(Op::WritePhNeutralChoice, nullptr); }
    void biaodingmvzhixieru_zhong2_phbiaoding() { send(Op::WritePhNeutralMv, nullptr); }
    void biaodingduquxieruhouzhi_zhong_phbiaoding() { send(Op::ReadBackPhNeutral, nullptr); }
    void biaodingmvzhixieru_suan_phbiaoding() { send(Op::WritePhAcidChoice, nullptr); }
    void biaodingmvzhixieru_suan2_phbiaoding() { send(Op::WritePhAcidMv, nullptr); }
    void biaodingduquxieruhouzhi_suan_phbiaoding() { send(Op::ReadBackPhAcid, nullptr); }
    void biaodingxieruwendu_phbiaoding() { send(Op::WritePhTemperature, nullptr); }
    void biaodingduquxieruhouwendu_phbiaoding() { send(Op::ReadBackPhTemperature, nullptr); }
    void biaodingduqumvzhi_orpbiaoding() { send(Op::ReadOrpMillivolts, nullptr); }
    void biaodingmvzhixieru_orpbiaoding() { send(Op::WriteOrpOffset, nullptr); }
    void biaodingmvzhixieruhouduqu_orpbiaoding() { send(Op::ReadBackOrpOffset, nullptr); }
    void jiaozhunduzhizong_rongjieyang() { send(Op::StartOxygenCalibration, nullptr); }
    void jiaozhundu_lingdian_rongjieyang() { send(Op::ReadOxygenZero, nullptr); }
    void jiaozhundu_xielvnongdu_rongjieyang() { send(Op::ReadOxygenSlopeFirst, nullptr); }
    void jiaozhundu_xielvnongdu2_rongjieyang() { send(Op::ReadOxygenSlopeSecond, nullptr); }
    void jiaozhunxieshuju_rongjieyang() { send(Op::WriteOxygenCalibration, nullptr); }
    void jiaozhunxieshuju2_rongjieyang() { send(Op::EndOxygenCalibrationWrite, nullptr); }
    void jiaozhundudianzilingdian_zhuodu() { send(Op::StartElectronicZero, nullptr); }
    void jiaozhundudianzilingdian2_zhuodu() { send(Op::PollElectronicZero, nullptr); }
    void jiaozhundanweixuanze_zhuodu() { send(Op::ChooseTurbidityChannel, nullptr); }
    void jiaozhuntuichurenwuhao_zhuodu() { send(Op::ExitTurbidityTask, nullptr); }
    void jiaozhundubiaozhunye_zhuodu() { send(Op::ReadStandardLiquid, nullptr); }
    void jiaozhunxierubiaoye_zhuodu() { send(Op::WriteStandardLiquid, nullptr); }
    void jiaozhunbiaoyezhixieruhouduqu_zhuodu() { send(Op::StartStandardLiquidTask, nullptr); }
    void jiaozhunbiaoyezhixieruhouduqu2_zhuodu() { send(Op::ReadStandardLiquidResult, nullptr); }
    void jiaozhunxiexuanfurenwuhao_zhuodu() { send(Op::WriteSsPoints, nullptr); }
    void jiaozhunxuanfudushicezhi_zhuodu() { send(Op::StartSsTask, nullptr); }
    void jiaozhunxuanfudushicezhi2_zhuodu() { send(Op::ReadSsMeasured, nullptr); }
    void jiaozhunxuanfuxieru_zhuodu() { send(Op::WriteSsValue, nullptr); }
    void jiaozhunxuanfuxieruhouduqu_zhuodu() { send(Op::ReadSsResult, nullptr); }
    void biaodingduyuanzhi_phbiaoding() { send(Op::ReadPhAsFound, nullptr); }
    void biaodingduyuanzhi_orpbiaoding() { send(Op::ReadOrpAsFound, nullptr); }
    void jiaozhunduyuanzhi_rongjieyang() { send(Op::ReadOxygenAsFound, nullptr); }
    void jiaozhunduyuanzhi_zhuodu() { send(Op::ReadTurbidityAsFound, nullptr); }
    void jieguoduph_jiancha() { send(Op::ReadCheckPh, nullptr); }

private:
    Request makeRequest(int code, QObject *asker, const RequestContext &context,
                        Request::Kind kind = Request::Operation) const;
    // Made for a frame text (manual or scan); false when it is no frame.
    bool makeFrameRequest(Request *r, const QString &text, const QString &name);
    void enqueue(const Request &r);
    bool mayBegin(const Request &r) const;
    void begin(const Request &r);
    void transmitCurrent();
    void openFailed(const QString &why, bool permission);
    void cancelConnect();
    void finishOpen();
    // What is left of the silence the line needs before the next frame.
    int gapLeftMs(const QString &rate) const;
    void follow(const Request &from, int code);
    void lineFreed();
    void dropRequests(int reason, int currentReason);
    void runBranch(const Reply &reply);
    void finishCurrent(const Reply &reply);
    void startRepeat(const Request &r);
    void repeatTick(int index);
    void endTasksOf(QObject *asker);
    void takeRecoveries(const QString &address);
    bool transmit(const Request &r);
    // "read pH millivolts (0x000B)", or "manual frame" for code 0.
    QString requestName(const Request &r) const;
    QString requestName(int code) const;
    // The bytes of a frame text as "Hex send" makes them; false, said in the
    // log and in a box, when the text is no frame.
    bool frameBytes(const QString &text, const QString &name, QByteArray *bytes);
    // Counts the replies the assembler dropped since the last call, with a
    // log line each when note is set.
    void countDrops(bool note);
    bool openPort();
    void closePort(const QString &why);
    void portLost(const QString &why);
    // Feeds what the port holds to the assembler; true when an answer was dispatched.
    bool takeBytes();
    void dispatch(const QByteArray &frame, bool exception);
    void timeOut();
    void reopenSequence();
    void applyLineSettings(const QString &rate);
    void endQuiet(int result, int exception);
    void count(int Counters::*counter);
    void logTraffic(const QString &direction, const QByteArray &bytes, const QString &note = QString());
    void logNote(const QString &note, bool isNote = true);

    SerialLine *myCom = nullptr;
    bool m_open = false;
    // The line: a request awaiting its answer (m_awaiting), the gap before
    // the next frame (m_step), and the requests waiting their turn. A chain
    // (a write, its wait, its read-back) holds its probe's address, not the
    // line: while it waits, requests to other addresses go.
    Request m_current;
    quint64 m_nextId = 1;
    bool m_awaiting = false;
    bool m_held = false; // the scan hears of its read: its next one queues behind the others
    bool m_cancelled = false; // the awaited request's page was left
    QList<Request> m_queue;
    Step *m_step = nullptr;       // the gap (or a row's own wait) before the current frame leaves
    struct Chain {
        int id = 0;
        QString address;
        QPointer<QObject> asker;
        Step *step = nullptr; // the chain's own waits between its steps
    };
    QList<Chain> m_chains;
    int m_nextChain = 1;
    Chain *chainOf(int id);
    int holdAddress(const Request &r); // the chain r continues, or a new one
    void endChain(int id);
    Step *m_reopenStep = nullptr; // the reopen sequence (outlives the port it closes)
    ClockTimer *m_timeout = nullptr;
    ClockTimer *m_poll = nullptr; // for answers that carry no length (sensor, typed text)
    // An operation that repeats by itself, for its asker, from its first context.
    struct Repeating {
        int code = 0;
        QPointer<QObject> asker;
        bool anonymous = false; // asked by no page (a test, the command line)
        RequestContext context;
        ClockTimer *timer = nullptr;
    };
    QList<Repeating> m_repeats;
    // A probe task started for an asker and not yet ended.
    struct OpenTask {
        QPointer<QObject> asker;
        int exitCode = 0;
        RequestContext context;
    };
    QList<OpenTask> m_tasks;
    // Read-backs of writes whose outcome is unknown, waiting for the probe to answer again.
    QList<Request> m_recoveries;
    QPointer<QObject> m_lineOwner;
    QString m_lineRate; // the rate the line runs at now
    SerialLineFactory m_factory;
    FrameAssembler m_assembler;
    LineOptions m_options;
    QString m_openPort;
    QString m_openBaud;
    QString m_openError;
    QString m_closeReason;
    int m_droppedLogged = 0;
    qint64 m_lastBytesAt = 0; // clock time of the last bytes taken from the port
    qint64 m_quietSince = -1; // the line has been silent since (last byte in, or a time-out)
    int m_lineBits = 10;      // bits per character at the line's format
    bool m_connecting = false;       // a gateway's connection is under way
    bool m_readAfterConnect = false; // the reopen's read waits for the connection
    int m_answerProgress = 0; // bytes of the awaited answer when the time-out was last given more time
    Counters m_counters;
    QStringList m_traffic;
};
