/*
 * Hosts the application's pages in one dock area and drives them. The constructor scales the
 * window and starts the clock and due-date timers. It then creates the hub and every page, places
 * the communications page first, and connects them all through the wiring table. The dakai...
 * slots swap pages via placePage, which hides the page left behind and cancels its pending hub
 * requests unless the live display is recording; most of them then emit a read signal for the new
 * page. Port state and hub signals drive the status lamp and the due line, F12 opens a hub window
 * made on first use, and F11 opens the calibration history.
 */
#include "zhujiemian.h"
#include "calibrationrecord.h"
#include "probename.h"
#include "due.h"
#include "ui_zhujiemian.h"

#include "biaodingjieguo.h"
#include "batchwindow.h"
#include "busscandialog.h"
#include "calibrationhistory.h"
#include "changshangxinxi.h"
#include "chuankou.h"
#include "diandao_canshushezhi.h"
#include "clock.h"
#include "escapeguard.h"
#include "messages.h"
#include "mokuaishuxing.h"
#include "orp_biaoding.h"
#include "liverecorder.h"
#include "ph_biaoding.h"
#include "rongjieyang_jiaozhun.h"
#include "rongjieyang_canshushezhi.h"
#include "scaling.h"
#include "shishixianshi.h"
#include "tiaoshichuangkou.h"
#include "tongxunshezhi.h"
#include "wiring.h"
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
    // The casts give the braced list a single element type, which a range-for over an initializer
    // list needs; each listed widget and then the window itself is rescaled by the same factors.
    for (QWidget *w : {static_cast<QWidget *>(ui->dockWidget), ui->dockWidgetContents_5,
                       static_cast<QWidget *>(ui->label), static_cast<QWidget *>(ui->label_2),
                       static_cast<QWidget *>(ui->label_3), static_cast<QWidget *>(ui->label_4),
                       static_cast<QWidget *>(ui->label_5), static_cast<QWidget *>(ui->lb_zhuangtai),
                       static_cast<QWidget *>(ui->lb_jilu),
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
    // setWindowFlags replaces the whole set, so only the minimize-button hint remains from here
    // on.
    setWindowFlags(Qt::WindowMinimizeButtonHint);
    ignoreEscape(this);
    ui->lb_zhuangtai->setToolTip(tr("F12: serial debugging assistant"));
    ui->lb_zhuangtai->setAccessibleName(tr("Communication status lamp"));

    // Date and time are filled at once, not a second later.
    m_clock = Clock::instance()->createTimer(this);
    displayTime();
    connect(m_clock, &ClockTimer::timeout, this, &zhujiemian::displayTime);
    // Fires every 1000 ms, refreshing the date, the time and the recording label.
    m_clock->start(1000);
    // What the connected probe is due for: read from the record now and then,
    // and whenever the port opens or closes.
    m_dueTimer = Clock::instance()->createTimer(this);
    connect(m_dueTimer, &ClockTimer::timeout, this, &zhujiemian::showDue);
    // Every 10000 ms; xianshichuankouzhuangtai also calls showDue on each port change, so the line
    // need not wait for this tick.
    m_dueTimer->start(10000);

    // The pages and the hub are made without a parent and are held by these members; each appears
    // only once placePage puts it into the dock.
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

    // The communications page is the first one placed; besides its wired rows it also gets the hub
    // directly through setHub.
    placePage(m_tongxunshezhi.get());
    m_tongxunshezhi->setHub(m_chuankou.get());
    WiringParts parts;
    parts.main = this;
    parts.hub = m_chuankou.get();
    parts.comm = m_tongxunshezhi.get();
    parts.live = m_shishixianshi.get();
    parts.module = m_mokuaishuxing.get();
    parts.maker = m_changshangxinxi.get();
    parts.conductivity = m_diandao_canshushezhi.get();
    parts.depth = m_yali_canshushezhi.get();
    parts.oxygen = m_rongjieyang_canshushezhi.get();
    parts.turbidity = m_zhuodu_canshushezhi.get();
    parts.ph = m_ph_biaoding.get();
    parts.result = m_biaodingjieguo.get();
    parts.orp = m_orp_biaoding.get();
    parts.doCal = m_rongjieyang_jiaozhun.get();
    parts.turbCal = m_zhuodu_jiaozhun.get();
    // Rows that failed to connect are counted here, each already logged by connectWiring; the
    // window is built regardless.
    m_failedWires = connectWiring(parts);
    // Stays hidden until showRecording finds a recording under way.
    ui->lb_jilu->hide();
    // Besides this signal, displayTime re-runs showRecording every second, so the indicator text
    // is refreshed each second as well.
    connect(m_shishixianshi->recorder(), &LiveRecorder::changed, this, &zhujiemian::showRecording);

    // A rack on one bus: from the module page (the last scan's probes) or the scan's list.
    connect(m_mokuaishuxing.get(), &mokuaishuxing::tozhudakaipiliangbiaoding, this,
            [this] { BatchWindow::open(m_chuankou.get(), BusScanDialog::lastFound(), this); });
    // Here the addresses come with the signal itself rather than from the last bus scan.
    connect(m_tongxunshezhi.get(), &tongxunshezhi::calibrateProbes, this,
            [this](const QList<int> &addresses) { BatchWindow::open(m_chuankou.get(), addresses, this); });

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
    // The page last set by placePage, since only that function replaces the dock's widget in this
    // file.
    return ui->dockWidget->widget();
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
    // displayTime first runs in the constructor before the live page exists, and showRecording
    // dereferences it, hence the check.
    if (m_shishixianshi)
        showRecording();
}

void zhujiemian::showRecording()
{
    const LiveRecorder *r = m_shishixianshi->recorder();
    ui->lb_jilu->setVisible(r->isRecording());
    ui->lb_jilu->setText(r->indicatorText());
    ui->lb_jilu->setToolTip(r->path());
}

void zhujiemian::placePage(QWidget *page)
{
    QWidget *previous = ui->dockWidget->widget();
    // Placing the page already shown skips cancelling and hiding, so dakaimokuaishuxing on the
    // module page only shows it again and re-sends its read.
    if (previous != page) {
        // The page left behind gets no answer and sends no more steps;
        // the live display goes on reading for a recording.
        const bool recording = previous == m_shishixianshi.get() && m_shishixianshi->keepsReading();
        // previous is null on the first call; when the live page is left while it keeps reading,
        // its requests stay with the hub.
        if (previous && m_chuankou && !recording)
            m_chuankou->cancelRequestsOf(previous);
        if (previous)
            previous->hide(); // stays alive and keeps its contents
        ui->dockWidget->setWidget(page);
    }
    // This call sits outside the check because a page hidden earlier by the branch above must be
    // shown again, and QDockWidget::setWidget does not show the widget for you.
    page->show();
}

void zhujiemian::pageNotAvailable(const char *page)
{
    qWarning("zhujiemian: the %s page is not part of this build", page);
}

void zhujiemian::dakaimokuaishuxing()
{
    placePage(m_mokuaishuxing.get());
    // The read request goes out after the page is in place, unlike dakaishishixianshi; the wiring
    // sends it to the module page's duqushuju.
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

// Unlike dakaiph_biaoding and dakaizhuodu_jiaozhun, this page and rongjieyang_jiaozhun are placed
// without any read signal.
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
    // show, raise and activate together bring an already open but covered window to the front.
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
    // Recomputed at once so the due line follows the port state without waiting for the 10-second
    // timer.
    showDue();
}

void zhujiemian::showDue()
{
    const ProbeIdentity probe = probeAt(g_slaveAddress, g_portName);
    // The latest due entries from the record, whether the port is open, the probe's serial and
    // address and today's date together give the text and the overdue flag shown below.
    const ProbeDueLine due = connectedProbeDue(latestDue(readCalibrations()), g_portOpen != 0, probe.serial,
                                               probe.address, QDate::currentDate());
    ui->lb_due->setText(due.text);
    ui->lb_due->setStyleSheet(dueStyleSheet(due.overdue));
}
