#include "zhujiemian.h"
#include "ui_zhujiemian.h"

#include "biaodingjieguo.h"
#include "calibrationhistory.h"
#include "changshangxinxi.h"
#include "chuankou.h"
#include "diandao_canshushezhi.h"
#include "clock.h"
#include "escapeguard.h"
#include "messages.h"
#include "mokuaishuxing.h"
#include "orp_biaoding.h"
#include "ph_biaoding.h"
#include "rongjieyang_jiaozhun.h"
#include "rongjieyang_canshushezhi.h"
#include "scaling.h"
#include "shishixianshi.h"
#include "tiaoshichuangkou.h"
#include "tongxunshezhi.h"
#include "yali_canshushezhi.h"
#include "zhuodu_canshushezhi.h"
#include "zhuodu_jiaozhun.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QShortcut>

zhujiemian::zhujiemian(QWidget *parent) : QDialog(parent), ui(new Ui::zhujiemian)
{
    ui->setupUi(this);
    setWindowTitle(tr("Combined multi-parameter upper computer setting & calibration software"));

    const ScaleFactors f = screenScaleFactors();
    for (QWidget *w : {static_cast<QWidget *>(ui->dockWidget), ui->dockWidgetContents_5,
                       static_cast<QWidget *>(ui->label), static_cast<QWidget *>(ui->label_2),
                       static_cast<QWidget *>(ui->label_3), static_cast<QWidget *>(ui->label_4),
                       static_cast<QWidget *>(ui->label_5), static_cast<QWidget *>(ui->lb_zhuangtai),
                       static_cast<QWidget *>(ui->le_riqi), static_cast<QWidget *>(ui->le_shijian)})
        resetGrid(w, f.x, f.y);
    resetGrid(this, f.x, f.y);
    fixScaledSize(this, 1335, 844, f);
    centreOnDesktop(this);
    setArialFont(ui->label, 30, f.x);

    // No title bar: the page area can be neither floated nor closed.
    auto *noTitle = new QWidget(this);
    auto *empty = new QHBoxLayout(noTitle); // gives the empty bar a zero size hint
    empty->setContentsMargins(0, 0, 0, 0);
    ui->dockWidget->setTitleBarWidget(noTitle);
    setWindowFlags(Qt::WindowMinimizeButtonHint);
    ignoreEscape(this);
    ui->lb_zhuangtai->setToolTip(tr("F12: serial debugging assistant"));
    ui->lb_zhuangtai->setAccessibleName(tr("Communication status lamp"));

    // Date and time are filled at once, not a second later.
    m_clock = Clock::instance()->createTimer(this);
    displayTime();
    connect(m_clock, &ClockTimer::timeout, this, &zhujiemian::displayTime);
    m_clock->start(1000);

    m_tongxunshezhi.reset(new tongxunshezhi);
    m_shishixianshi.reset(new shishixianshi);
    m_mokuaishuxing.reset(new mokuaishuxing);
    m_changshangxinxi.reset(new changshangxinxi);
    m_chuankou.reset(new chuankou);
    m_diandao_canshushezhi.reset(new diandao_canshushezhi);
    m_yali_canshushezhi.reset(new yali_canshushezhi);
    m_rongjieyang_canshushezhi.reset(new rongjieyang_canshushezhi);
    m_zhuodu_canshushezhi.reset(new zhuodu_canshushezhi);
    m_ph_biaoding.reset(new ph_biaoding);
    m_biaodingjieguo.reset(new biaodingjieguo);
    m_orp_biaoding.reset(new orp_biaoding);
    m_rongjieyang_jiaozhun.reset(new rongjieyang_jiaozhun);
    m_zhuodu_jiaozhun.reset(new zhuodu_jiaozhun);
    for (QWidget *page : {static_cast<QWidget *>(m_tongxunshezhi.get()), static_cast<QWidget *>(m_shishixianshi.get()),
                          static_cast<QWidget *>(m_mokuaishuxing.get()), static_cast<QWidget *>(m_changshangxinxi.get()),
                          static_cast<QWidget *>(m_diandao_canshushezhi.get()),
                          static_cast<QWidget *>(m_yali_canshushezhi.get()),
                          static_cast<QWidget *>(m_rongjieyang_canshushezhi.get()),
                          static_cast<QWidget *>(m_zhuodu_canshushezhi.get()),
                          static_cast<QWidget *>(m_ph_biaoding.get()), static_cast<QWidget *>(m_biaodingjieguo.get()),
                          static_cast<QWidget *>(m_orp_biaoding.get()),
                          static_cast<QWidget *>(m_rongjieyang_jiaozhun.get()),
                          static_cast<QWidget *>(m_zhuodu_jiaozhun.get())})
        ignoreEscape(page);

    placePage(m_tongxunshezhi.get());
    connectWiring();

    auto *debugWindow = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(debugWindow, &QShortcut::activated, this, &zhujiemian::showHubWindow);
    auto *history = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(history, &QShortcut::activated, this, [this] { CalibrationHistory::open(this); });
}

zhujiemian::~zhujiemian()
{
    m_hubWindow.reset(); // a view on the hub: goes first
    delete ui;
}

QWidget *zhujiemian::currentPage() const
{
    return ui->dockWidget->widget();
}

// Who talks to whom. Each request signal of a page reaches one operation of
// the hub, each result signal of the hub one slot of a page; navigation
// signals reach this window's page-opening slots. A new page is new rows.
QVector<zhujiemian::Wire> zhujiemian::wiring() const
{
    auto *self = const_cast<zhujiemian *>(this);
    tongxunshezhi *comm = m_tongxunshezhi.get();
    shishixianshi *live = m_shishixianshi.get();
    mokuaishuxing *module = m_mokuaishuxing.get();
    changshangxinxi *maker = m_changshangxinxi.get();
    chuankou *hub = m_chuankou.get();
    diandao_canshushezhi *conductivity = m_diandao_canshushezhi.get();
    yali_canshushezhi *depth = m_yali_canshushezhi.get();
    rongjieyang_canshushezhi *oxygen = m_rongjieyang_canshushezhi.get();
    zhuodu_canshushezhi *turbidity = m_zhuodu_canshushezhi.get();
    ph_biaoding *ph = m_ph_biaoding.get();
    biaodingjieguo *result = m_biaodingjieguo.get();
    orp_biaoding *orp = m_orp_biaoding.get();
    rongjieyang_jiaozhun *doCal = m_rongjieyang_jiaozhun.get();
    zhuodu_jiaozhun *turbCal = m_zhuodu_jiaozhun.get();
    return {
        {self, SIGNAL(jiaozhunduzhi_zhuodu()), turbCal, SLOT(duqushuju())},
        {self, SIGNAL(biaodingjieguoduzhi()), result, SLOT(duqushuju())},
        {self, SIGNAL(biaodingduzhi_ph()), ph, SLOT(duqushuju())},
        {hub, SIGNAL(tozhuodujiaozhunxianshixfjiaozhun()), turbCal, SLOT(xianshixfjiaozhun())},
        {turbCal, SIGNAL(tochuankouxierushuju_xf()), hub, SLOT(jiaozhunxuanfuxieru_zhuodu())},
        {turbCal, SIGNAL(tochuankouduxfshicezhi()), hub, SLOT(jiaozhunxiexuanfurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshixfshicezhi()), turbCal, SLOT(xianshixfshicezhi())},
        {turbCal, SIGNAL(tochuankouxiexfrenwuhao()), hub, SLOT(jiaozhunxiexuanfurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshibiaoyejiaoyan()), turbCal, SLOT(xianshibiaoyezhijiaoyan())},
        {turbCal, SIGNAL(tochuankouxierushuju_biaoye()), hub, SLOT(jiaozhunxierubiaoye_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshibiaoyeshicezhi()), turbCal, SLOT(xianshibiaozhunyeshicezhi())},
        {turbCal, SIGNAL(tochuankoudubiaozhunye()), hub, SLOT(jiaozhundubiaozhunye_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunrenwuhaotuichuchenggong()), turbCal, SLOT(renwuhaotuichuchenggong())},
        {turbCal, SIGNAL(tochuankoutuichurenwuhao()), hub, SLOT(jiaozhuntuichurenwuhao_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshidanweixuanzechenggong()), turbCal, SLOT(danweixuanzechenggong())},
        {turbCal, SIGNAL(tochuankoudanweixuanze()), hub, SLOT(jiaozhundanweixuanze_zhuodu())},
        {hub, SIGNAL(tozhuodujiaozhunxianshidianzijiaolingjieguo()), turbCal, SLOT(xianshidianzilingdian())},
        {turbCal, SIGNAL(tochuankoududianzilingdian()), hub, SLOT(jiaozhundudianzilingdian_zhuodu())},
        {doCal, SIGNAL(tochuankouxierushuju()), hub, SLOT(jiaozhunxieshuju_rongjieyang())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_xielvnongdu2()), doCal, SLOT(xianshishuju_xielvnongdu2())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_xielvnongdu()), doCal, SLOT(xianshishuju_xielvnongdu())},
        {hub, SIGNAL(torongjieyangjiaozhunxianshishuju_lingdian()), doCal, SLOT(xianshishuju_lingdian())},
        {doCal, SIGNAL(tochuankouduqushuju()), hub, SLOT(jiaozhunduzhizong_rongjieyang())},
        {hub, SIGNAL(toorpbiaodingxianshijiaoyan()), orp, SLOT(xianshibiaodingjieguo())},
        {orp, SIGNAL(tochuankouxierumvzhibiaoding()), hub, SLOT(biaodingmvzhixieru_orpbiaoding())},
        {hub, SIGNAL(toorpbiaodingxianshimvzhi()), orp, SLOT(xianshishicemvzhi())},
        {orp, SIGNAL(toduquorpmvzhi()), hub, SLOT(biaodingduqumvzhi_orpbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijiaoyan_wendu()), ph, SLOT(xianshiwendujieguo())},
        {ph, SIGNAL(tochuanxiewendu()), hub, SLOT(biaodingxieruwendu_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_suan()), ph, SLOT(xianshibiaodingjieguo_suan())},
        {ph, SIGNAL(tochuankouxierumv_suan()), hub, SLOT(biaodingmvzhixieru_suan_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_zhong()), ph, SLOT(xianshibiaodingjieguo_zhong())},
        {ph, SIGNAL(tochuankouxierumv_zhong()), hub, SLOT(biaodingmvzhixieru_zhong_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshijianyan_jian()), ph, SLOT(xianshibiaodingjieguo_jian())},
        {ph, SIGNAL(tochuankouxierumv_jian()), hub, SLOT(biaodingmvzhixieru_jian_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshimvzhi()), ph, SLOT(xianshimvzhi())},
        {ph, SIGNAL(toduqumvzhi()), hub, SLOT(biaodingmvzhiduqu_phbiaoding())},
        {hub, SIGNAL(tophbiaodingxianshiwendu()), ph, SLOT(xianshiwendu())},
        {ph, SIGNAL(tochuankouduquwendu_phbiaoding()), hub, SLOT(biaodingduwenduzhi_phbiaoding())},
        {ph, SIGNAL(tozhudakaibiaodingjieguo()), self, SLOT(dakaibiaodingjieguo())},
        {turbCal, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {doCal, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {orp, SIGNAL(orptozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {result, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {turbidity, SIGNAL(tochuankouhuifuchuchangshezhi_zhuodu()), hub, SLOT(canshuhuifuchuchangshezhi_zhuodu())},
        {self, SIGNAL(canshushezhiduzhi_zhuodu()), turbidity, SLOT(duqushuju())},
        {hub, SIGNAL(tocanshuxianshiguashuzhuangtai()), turbidity, SLOT(xianshiguashuazhuangtai())},
        {turbidity, SIGNAL(tochuankouguashuazhuangtai_zhuodu()), hub, SLOT(canshuduquguashuazhuangtai_zhuodu())},
        {hub, SIGNAL(tocanshuduquguashuazhuangtai()), turbidity, SLOT(guashuahouduquzhuangtai())},
        {turbidity, SIGNAL(tochuankouguaxijingtou_zhuodu()), hub, SLOT(canshuguaxijingtou_zhuodu())},
        {hub, SIGNAL(toxianshijiaoyanhuifuchuchang_zhuodu()), turbidity, SLOT(xianshichuchanghuifuchenggong())},
        {hub, SIGNAL(toxianshijiaoyancanshu_zhuodu()), turbidity, SLOT(xianshijiaoyan_danweishijian())},
        {turbidity, SIGNAL(tochuankouxierushuzhi_zhuodu()), hub, SLOT(canshushezhixieru_zhuodu())},
        {hub, SIGNAL(toxianshicanshu_zhuodu()), turbidity, SLOT(xianshishuju())},
        {turbidity, SIGNAL(tochuankouduqucanshushezhi_zhuodu()), hub, SLOT(canshushezhiduzhi_zhuodu())},
        {hub, SIGNAL(todianjixishuxianshijiaoyan()), oxygen, SLOT(chuankoutodianjixianshijiaoyan())},
        {oxygen, SIGNAL(tochuankouxiedianjixishu()), hub, SLOT(dianjixishuxiezhi())},
        {hub, SIGNAL(toxianshidianjishuju()), oxygen, SLOT(chuankoutodianjixianshuju())},
        {oxygen, SIGNAL(tochuankoududianjishuju()), hub, SLOT(dianjixishuduzhi())},
        {hub, SIGNAL(toxianshijiaoyancanshu_rongyang()), oxygen, SLOT(xianshijiaoyan1())},
        {oxygen, SIGNAL(tochuankouxierushuzhi_rongjieyang()), hub, SLOT(canshushezhixieru_rongjieyang())},
        {self, SIGNAL(canshushezhiduzhi_rongjieyang()), oxygen, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshicanshu_rongyang()), oxygen, SLOT(xianshishuju())},
        {oxygen, SIGNAL(tochuankouduqucanshushezhi_rongjieyang()), hub, SLOT(canshushezhiduzhi_rongjieyang())},
        {self, SIGNAL(canshushezhiduzhi_yali()), depth, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshijiaoyancanshu_diandao()), conductivity, SLOT(xianshicanshujiaoyan())},
        {conductivity, SIGNAL(tochuankouxieruzhi_diandao()), hub, SLOT(canshushezhixieru_diandao())},
        {self, SIGNAL(canshushezhiduzhi_diandao()), conductivity, SLOT(duqushuju())},
        {hub, SIGNAL(toxianshicanshu_diandao()), conductivity, SLOT(xianshicanshu())},
        {conductivity, SIGNAL(toduqucanshushezhi_diandao()), hub, SLOT(canshushezhiduzhi_diandao())},
        {turbidity, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {oxygen, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {depth, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {conductivity, SIGNAL(tozhudakaishezhijiaozhun()), self, SLOT(dakaimokuaishuxing())},
        {module, SIGNAL(tozhudakaizhuodu_jiaozhun()), self, SLOT(dakaizhuodu_jiaozhun())},
        {module, SIGNAL(tozhudakairongjieyang_jiaozhun()), self, SLOT(dakairongjieyang_jiaozhun())},
        {module, SIGNAL(tozhudakaiorp_biaoding()), self, SLOT(dakaiorp_biaoding())},
        {module, SIGNAL(tozhudakaiph_biaoding()), self, SLOT(dakaiph_biaoding())},
        {module, SIGNAL(tozhudakaizhuodu_canshu()), self, SLOT(dakaizhuodu_canshu())},
        {module, SIGNAL(tozhudakairongjieyang_canshu()), self, SLOT(dakairongjieyang_canshu())},
        {module, SIGNAL(tozhudakaiyali_canshu()), self, SLOT(dakaiyali_canshu())},
        {module, SIGNAL(tozhudakaidiandaolv_canshu()), self, SLOT(dakaidiandaolv_canshu())},
        {hub, SIGNAL(toshishixianshishuju()), live, SLOT(xianshishuju())},
        {live, SIGNAL(tochuankouduqushuju()), hub, SLOT(shishixianshi_duzhi())},
        {hub, SIGNAL(tomokuaijianyancanshu()), module, SLOT(xianshishezhijieguo())},
        {module, SIGNAL(toxinghaoxieru()), hub, SLOT(mokuaishuxing_xieru())},
        {hub, SIGNAL(tomokuaishuxingxianshishuju()), live, SLOT(xianshicanshuleixing())},
        {comm, SIGNAL(tochuanganqixieru()), hub, SLOT(chuanganqixieru())},
        {comm, SIGNAL(tomokuaixieru()), hub, SLOT(mokuaixieru())},
        {hub, SIGNAL(toshishixianshishibai()), live, SLOT(xianshiduqushibai())},
        {hub, SIGNAL(tozhuxianlvdeng_chuankou()), self, SLOT(xianshilvdeng())},
        {hub, SIGNAL(tozhuxianhongdeng_chuankou()), self, SLOT(xianshihongdeng())},
        {comm, SIGNAL(tozhuxianlvdeng()), self, SLOT(xianshilvdeng())},
        {comm, SIGNAL(tozhuxianhongdeng()), self, SLOT(xianshihongdeng())},
        {hub, SIGNAL(totongxunshezhixinbotelv()), comm, SLOT(on_bt_duqu_clicked())},
        {hub, SIGNAL(tochongxindakaichuankou()), comm, SLOT(on_bt_dakaichuankou_clicked())},
        {hub, SIGNAL(totongxinshezhixianshishuju()), comm, SLOT(xianshishuju())},
        {hub, SIGNAL(totongxinshezhichuankoudabukai()), comm, SLOT(chuankoudabukai())},
        {hub, SIGNAL(toxianshiduqushibai()), comm, SLOT(xianshiduqushibai())},
        {comm, SIGNAL(toduqubotelv()), hub, SLOT(duqubotelv())},
        {maker, SIGNAL(tozhudakaitongxun()), self, SLOT(dakaitongxunshezhi())},
        {self, SIGNAL(shishixianshiduzhi()), hub, SLOT(duquceliangcanshu())},
        {module, SIGNAL(tozhudakaishishixianshi()), self, SLOT(dakaichangshangxinxi())},
        {self, SIGNAL(mokuaishuxingduzhi()), module, SLOT(duqushuju())},
        {live, SIGNAL(tozhudakaimokuaishuxing()), self, SLOT(dakaimokuaishuxing())},
        {comm, SIGNAL(tozhudakaimokuaishuxing()), self, SLOT(dakaishishixianshi())},
        {comm, SIGNAL(dakaichuankou()), hub, SLOT(on_pushButton_clicked())},
        {hub, SIGNAL(portStateChanged(bool)), comm, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(portStateChanged(bool)), self, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(totongxunshezhichuankouduankai()), comm, SLOT(chuankouduankai())},
        {hub, SIGNAL(totongxunshezhichuankouduankai()), self, SLOT(dakaitongxunshezhi())},
        {hub, SIGNAL(portStateChanged(bool)), live, SLOT(xianshichuankouzhuangtai(bool))},
        {hub, SIGNAL(operationFailed(int,int)), comm, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), live, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), module, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), conductivity, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), oxygen, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), turbidity, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), ph, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), orp, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), doCal, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(operationFailed(int,int)), turbCal, SLOT(xianshishibai(int,int))},
        {hub, SIGNAL(userError(QString,QString)), self, SLOT(showLinkError(QString,QString))},
        {hub, SIGNAL(stepWaiting(int,int)), module, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), conductivity, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), oxygen, SLOT(showWaiting(int,int))},
        {hub, SIGNAL(stepWaiting(int,int)), turbidity, SLOT(showWaiting(int,int))},
    };
}

void zhujiemian::connectWiring()
{
    m_wires = wiring();
    m_failedWires = 0;
    for (const Wire &w : qAsConst(m_wires)) {
        if (!w.sender || !w.receiver || !connect(w.sender, w.signal, w.receiver, w.method)) {
            ++m_failedWires;
            qCritical("zhujiemian: cannot connect %s::%s to %s::%s",
                      w.sender ? w.sender->metaObject()->className() : "(none)", w.signal + 1,
                      w.receiver ? w.receiver->metaObject()->className() : "(none)", w.method + 1);
        }
    }
}

void zhujiemian::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void zhujiemian::displayTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    ui->le_riqi->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
    ui->le_shijian->setText(now.toString(QStringLiteral("hh:mm:ss")));
}

void zhujiemian::placePage(QWidget *page)
{
    QWidget *previous = ui->dockWidget->widget();
    if (previous != page) {
        // The page left behind gets no answer and sends no more steps.
        if (previous && m_chuankou)
            m_chuankou->cancelRequestsOf(previous);
        if (previous)
            previous->hide(); // stays alive and keeps its contents
        ui->dockWidget->setWidget(page);
    }
    page->show();
}

void zhujiemian::pageNotAvailable(const char *page)
{
    qWarning("zhujiemian: the %s page is not part of this build", page);
}

void zhujiemian::dakaimokuaishuxing()
{
    placePage(m_mokuaishuxing.get());
    emit mokuaishuxingduzhi();
}

void zhujiemian::dakaishishixianshi()
{
    // The mode register is asked for before the page shows, so the first
    // refresh already knows turbidity from suspended solids.
    emit shishixianshiduzhi();
    placePage(m_shishixianshi.get());
}

void zhujiemian::dakaitongxunshezhi()
{
    placePage(m_tongxunshezhi.get());
}

void zhujiemian::dakaichangshangxinxi()
{
    placePage(m_changshangxinxi.get());
}

void zhujiemian::xianshilvdeng()
{
    ui->lb_zhuangtai->setStyleSheet(QStringLiteral("border-image: url(:images/images/lvdeng.png)"));
}

void zhujiemian::xianshihongdeng()
{
    ui->lb_zhuangtai->setStyleSheet(QStringLiteral("border-image: url(:/images/images/hongdeng.png)"));
}

void zhujiemian::dakaidiandaolv_canshu()
{
    placePage(m_diandao_canshushezhi.get());
    emit canshushezhiduzhi_diandao();
}

void zhujiemian::dakaiyali_canshu()
{
    placePage(m_yali_canshushezhi.get());
    emit canshushezhiduzhi_yali();
}

void zhujiemian::dakairongjieyang_canshu()
{
    placePage(m_rongjieyang_canshushezhi.get());
    emit canshushezhiduzhi_rongjieyang();
}

void zhujiemian::dakaizhuodu_canshu()
{
    placePage(m_zhuodu_canshushezhi.get());
    emit canshushezhiduzhi_zhuodu();
}

void zhujiemian::dakaiph_biaoding()
{
    placePage(m_ph_biaoding.get());
    emit biaodingduzhi_ph();
}

void zhujiemian::dakaibiaodingjieguo()
{
    placePage(m_biaodingjieguo.get());
    emit biaodingjieguoduzhi();
}

void zhujiemian::dakaiorp_biaoding()
{
    placePage(m_orp_biaoding.get());
}

void zhujiemian::dakairongjieyang_jiaozhun()
{
    placePage(m_rongjieyang_jiaozhun.get());
}

void zhujiemian::dakaizhuodu_jiaozhun()
{
    placePage(m_zhuodu_jiaozhun.get());
    emit jiaozhunduzhi_zhuodu();
}

void zhujiemian::showHubWindow()
{
    // Nobody needs its form until it is first asked for.
    if (!m_hubWindow)
        m_hubWindow.reset(new tiaoshichuangkou(m_chuankou.get()));
    m_hubWindow->show();
    m_hubWindow->raise();
    m_hubWindow->activateWindow();
}

void zhujiemian::showLinkError(const QString &title, const QString &text)
{
    Messages::critical(this, title, text);
}

void zhujiemian::xianshichuankouzhuangtai(bool open)
{
    // A closed or lost port shows red at once; green waits for an answer.
    if (!open)
        xianshihongdeng();
}
