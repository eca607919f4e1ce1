#include "chuankou.h"

#include "catalogue.h"
#include "clock.h"
#include "codec.h"
#include "globals.h"
#include "messages.h"
#include "serialline.h"
#include "ui_chuankou.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QIcon>

// Traces of the line, off unless QT_LOGGING_RULES="multiprobe.link.debug=true".
Q_LOGGING_CATEGORY(lcLink, "multiprobe.link", QtInfoMsg)

namespace {
constexpr int kTimeoutTicks = 20;
constexpr int kMaxLogLines = 2000;
} // namespace

chuankou::chuankou(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::chuankou)
    , m_factory([] { return new QtSerialLine; })
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral("image/tubiao.ico")));
    for (const QString &name : availablePortNames())
        if (ui->comboBox->findText(name) < 0)
            ui->comboBox->addItem(name);
    // In this debugging window a user choice of port or rate is taken at once.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::activated), this,
            [this] { g_portName = ui->comboBox->currentText(); });
    connect(ui->comboBox_2, QOverload<int>::of(&QComboBox::activated), this,
            [this] { g_baudRate = ui->comboBox_2->currentText(); });
    connect(ui->bt_addCrc, &QPushButton::clicked, this,
            [this] { ui->le_send->setText(BuildFrame(ui->le_send->text())); });
    connect(ui->bt_send, &QPushButton::clicked, this, [this] { sendFrame(ui->le_send->text()); });
    connect(ui->le_send, &QLineEdit::returnPressed, this, [this] { sendFrame(ui->le_send->text()); });
    connect(ui->bt_clearLog, &QPushButton::clicked, this, [this] {
        m_traffic.clear();
        ui->te_traffic->clear();
    });

    m_open = false;
    g_requestCode = 0;
    g_portOpen = 0;
    m_lastValue = 0;
    m_ticks = 0;

    Clock *clock = Clock::instance();
    g_pollTimer = clock->createTimer(this);
    g_doZeroTimer = clock->createTimer(this);
    g_doSlopeTimer = clock->createTimer(this);
    g_electronicZeroTimer = clock->createTimer(this);
    g_standardLiquidTimer = clock->createTimer(this);
    g_ssMeasureTimer = clock->createTimer(this);
    connect(g_pollTimer, &ClockTimer::timeout, this, &chuankou::readMyCom);
    connect(g_doZeroTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundu_lingdian_rongjieyang);
    connect(g_doSlopeTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundu_xielvnongdu2_rongjieyang);
    connect(g_electronicZeroTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundudianzilingdian2_zhuodu);
    connect(g_standardLiquidTimer, &ClockTimer::timeout, this, &chuankou::jiaozhundubiaozhunye_zhuodu);
    connect(g_ssMeasureTimer, &ClockTimer::timeout, this, &chuankou::jiaozhunxuanfudushicezhi2_zhuodu);
}

chuankou::~chuankou()
{
    if (m_open && myCom)
        myCom->close();
    delete myCom;
    for (ClockTimer **t : {&g_pollTimer, &g_doZeroTimer, &g_doSlopeTimer, &g_electronicZeroTimer,
                           &g_standardLiquidTimer, &g_ssMeasureTimer})
        *t = nullptr;
    delete ui;
}

void chuankou::setLineFactory(SerialLineFactory factory)
{
    m_factory = std::move(factory);
}

int chuankou::HexStrToByteArray(QString str)
{
    m_lastValue = ::HexStrToByteArray(str, m_lastValue);
    return m_lastValue;
}

char chuankou::ConvertHexChar(char ch)
{
    return char(::ConvertHexChar(ch));
}

void chuankou::on_pushButton_clicked()
{
    if (m_open) {
        if (myCom)
            myCom->close();
        g_portOpen = 0;
        setSettingBoxesEnabled(true);
        ui->pushButton->setText(tr("Open"));
        m_open = false;
        logNote(tr("port closed"));
        return;
    }

    delete myCom;
    myCom = m_factory();
    if (!myCom->open(g_portName)) {
        const QString why = myCom->errorString();
        g_portOpen = 0;
        logNote(tr("cannot open %1: %2").arg(g_portName, why));
        Messages::critical(this, tr("Error"),
                           tr("Cannot open the specified serial port\nPlease check whether the serial port is occupied"));
        delete myCom;
        myCom = nullptr;
        emit totongxinshezhichuankoudabukai();
        return;
    }
    applyLineSettings();
    connect(myCom, &SerialLine::readyRead, this, &chuankou::takeBytes);
    g_portOpen = 1;
    // The port and rate boxes show what the line really runs on.
    for (auto pair : {qMakePair(ui->comboBox, g_portName), qMakePair(ui->comboBox_2, g_baudRate)}) {
        if (pair.first->findText(pair.second) < 0)
            pair.first->addItem(pair.second);
        pair.first->setCurrentText(pair.second);
    }
    setSettingBoxesEnabled(false);
    ui->pushButton->setText(tr("Close"));
    m_open = true;
    logNote(tr("port %1 open at %2 baud").arg(g_portName, g_baudRate));
}

void chuankou::applyLineSettings()
{
    if (!myCom)
        return;
    LineSettings s;
    if (g_baudRate == QLatin1String("1200"))
        s.baudRate = 1200;
    else if (g_baudRate == QLatin1String("2400"))
        s.baudRate = 2400;
    else if (g_baudRate == QLatin1String("4800"))
        s.baudRate = 4800;
    else
        s.baudRate = 9600;

    const QString bits = ui->comboBox_4->currentText();
    s.dataBits = bits == tr("7") ? QSerialPort::Data7 : bits == tr("6") ? QSerialPort::Data6 : QSerialPort::Data8;

    const QString parity = ui->comboBox_3->currentText();
    if (parity == tr("ODD"))
        s.parity = QSerialPort::OddParity;
    else if (parity == tr("EVEN"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == tr("SPACE"))
        s.parity = QSerialPort::SpaceParity;
    else if (parity == tr("MARK"))
        s.parity = QSerialPort::MarkParity;
    else
        s.parity = QSerialPort::NoParity;

    const QString stop = ui->comboBox_5->currentText();
    s.stopBits = stop == tr("2") ? QSerialPort::TwoStop
                 : stop == tr("1.5") ? QSerialPort::OneAndHalfStop
                                     : QSerialPort::OneStop;
    myCom->applySettings(s);
    setSettingBoxesEnabled(false);
}

void chuankou::setSettingBoxesEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->comboBox_2), static_cast<QWidget *>(ui->comboBox),
                       static_cast<QWidget *>(ui->comboBox_4), static_cast<QWidget *>(ui->comboBox_5),
                       static_cast<QWidget *>(ui->comboBox_3)})
        w->setEnabled(enabled);
}

void chuankou::send(int code)
{
    const Operation &op = operation(code);
    if (op.code == 0)
        return;
    // A new operation gets its full time-out. The same operation sent again
    // while its answer is still awaited (a page's refresh, a repeat timer)
    // keeps counting, so a silent probe is still reported.
    if (g_requestCode != code)
        m_ticks = 0;
    g_requestCode = code;
    if (op.slotWaitMs > 0)
        Clock::instance()->sleep(op.slotWaitMs);

    transmit(requestText(op), op.slot, op.pollMs);
    if (ClockTimer *timer = repeatTimer(op.repeat))
        if (!op.repeatWhileUnconfirmed || g_doCalConfirmed == 0)
            timer->start(op.repeatMs);
}

void chuankou::sendFrame(const QString &frameText)
{
    g_requestCode = 0;
    m_ticks = 0;
    transmit(frameText.trimmed(), "manual frame", 500);
}

void chuankou::transmit(const QString &text, const char *what, int pollMs)
{
    const QString name = QString::fromLatin1(what);
    const QByteArray bytes = text.isEmpty() ? QByteArray() : PrepareSendData(text, ui->checkBox_3->isChecked());

    // A late reply to an earlier request must not be taken as this one's answer.
    m_assembler.expect(bytes);
    m_rawMinimum = bytes == QByteArray::fromHex("eeddcc") ? 5 : 1; // the sensor answers with address and rate
    if (myCom && m_open) {
        myCom->discardInput();
        if (!bytes.isEmpty()) {
            myCom->write(bytes);
            logTraffic(QStringLiteral("TX"), bytes, name);
        } else {
            logNote(tr("%1: nothing to send").arg(name));
        }
    } else {
        // Never touch a port that is not there; the wait ends in a time-out.
        logNote(tr("%1: port not open").arg(name));
    }
    g_pollTimer->start(pollMs);
}

bool chuankou::takeBytes()
{
    if (!myCom || !m_open)
        return false;
    const QByteArray bytes = myCom->readAll();
    if (bytes.isEmpty() && m_assembler.buffered().isEmpty())
        return false;
    const FrameAssembler::Result r = m_assembler.feed(bytes);
    if (m_assembler.droppedCount() != m_droppedLogged) {
        m_droppedLogged = m_assembler.droppedCount();
        logNote(tr("dropped: %1").arg(FrameAssembler::dropText(m_assembler.lastDrop())));
    }
    if (r == FrameAssembler::Result::Incomplete)
        return false;
    dispatch(m_assembler.frame(), r == FrameAssembler::Result::Exception);
    return true;
}

void chuankou::readMyCom()
{
    ++m_ticks;
    if (takeBytes())
        return;

    // Not a Modbus request (the sensor's EE DD CC, or text sent with "Hex send"
    // off): take whatever has arrived once enough is there, after a short settle.
    if (!m_assembler.isModbus() && m_assembler.buffered().size() >= m_rawMinimum) {
        g_pollTimer->stop();
        m_ticks = 0;
        Clock::instance()->sleep(10);
        if (myCom)
            m_assembler.feed(myCom->readAll());
        const QByteArray all = m_assembler.buffered();
        m_assembler.clearBuffer();
        dispatch(all, false);
        return;
    }
    if (m_ticks == kTimeoutTicks)
        timeOut();
}

void chuankou::dispatch(const QByteArray &frame, bool exception)
{
    g_pollTimer->stop();
    m_ticks = 0;
    g_response = toResponseText(frame);
    logTraffic(QStringLiteral("RX"), frame, exception ? tr("exception reply") : QString());
    qCDebug(lcLink) << "suodushuju" << g_response;

    const int code = g_requestCode;
    if (exception) {
        // The probe refused the request: end the operation without its success
        // branch. No baud-rate search either: the probe did answer.
        g_requestCode = 0;
        emit tozhuxianhongdeng_chuankou();
        if (code >= 1 && code <= 3)
            emit toxianshiduqushibai();
        else
            emit toshishixianshishibai();
        return;
    }

    emit tozhuxianlvdeng_chuankou();
    const Operation &op = operation(code);
    if (op.code == 0 || op.branch == Branch::None)
        return; // nothing awaited this answer; the code (if any) stays pending
    g_requestCode = 0;

    Clock *clock = Clock::instance();
    switch (op.branch) {
    case Branch::None:
        return;
    case Branch::Reopen:
        reopenSequence();
        return;
    case Branch::ByCalPoint:
        send(g_doCalPoint == 1 ? 44 : 45);
        return;
    case Branch::ZeroPoll:
        if (responseChar(g_response, 13) != QLatin1String("0")) {
            g_electronicZeroTimer->stop();
            clock->sleep(1000);
            emit tozhuodujiaozhunxianshidianzijiaolingjieguo();
        } else {
            clock->sleep(3000);
            send(50);
        }
        return;
    case Branch::Plain:
        if (op.preWaitMs > 0)
            clock->sleep(op.preWaitMs);
        if (op.signal)
            (this->*op.signal)();
        if (op.waitMs > 0)
            clock->sleep(op.waitMs);
        if (op.followUp)
            send(op.followUp);
        return;
    }
}

void chuankou::reopenSequence()
{
    Clock *clock = Clock::instance();
    emit tochongxindakaichuankou();
    clock->sleep(200);
    emit tochongxindakaichuankou();
    clock->sleep(200);
    emit totongxunshezhixinbotelv();
}

void chuankou::timeOut()
{
    qCDebug(lcLink) << "SHISHIxianshiduqushibai0" << m_ticks;
    m_ticks = 0;
    g_pollTimer->stop();
    logNote(tr("%1: no answer").arg(QString::fromLatin1(operation(g_requestCode).slot)));
    if (g_baudRate == QLatin1String("1200")) {
        qCDebug(lcLink) << "xianshiduqushibai111111111";
        emit toxianshiduqushibai();
    } else {
        reopenSequence();
    }
    if (g_requestCode != 1 && g_requestCode != 2 && g_requestCode != 3) {
        emit tozhuxianhongdeng_chuankou();
        emit toshishixianshishibai();
    }
}

void chuankou::logTraffic(const QString &direction, const QByteArray &bytes, const QString &note)
{
    QString shown;
    if (ui->checkBox_2->isChecked()) {
        shown = toResponseText(bytes);
    } else {
        for (char c : bytes)
            shown += (c >= 0x20 && c < 0x7f) ? QChar::fromLatin1(c) : QChar(u'.');
    }
    QString line = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + direction + QLatin1Char(' ')
                   + shown;
    if (!note.isEmpty())
        line += QStringLiteral("   (") + note + QLatin1Char(')');
    m_traffic.append(line);
    if (m_traffic.size() > kMaxLogLines)
        m_traffic.removeFirst();
    ui->te_traffic->appendPlainText(line);
    emit trafficLogged(line);
}

void chuankou::logNote(const QString &note)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + QStringLiteral("-- ")
                         + note;
    m_traffic.append(line);
    if (m_traffic.size() > kMaxLogLines)
        m_traffic.removeFirst();
    ui->te_traffic->appendPlainText(line);
    emit trafficLogged(line);
}
