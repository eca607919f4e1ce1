#include "tongxunshezhi.h"

#include "busscandialog.h"
#include "chuankou.h"
#include "catalogue.h"
#include "commsettings.h"
#include "feedback.h"
#include "globals.h"
#include "sendguard.h"
#include "linkfailure.h"
#include "messages.h"
#include "scaling.h"
#include "serialline.h"
#include "tcpline.h"
#include "ui_tongxunshezhi.h"

#include <QLineEdit>

int g_writtenBaudIndex = kNoBaudIndex;
int g_writtenAddress = kNoAddress;

namespace {
constexpr int kDesignWidth = 1332;
constexpr int kDesignHeight = 640;
constexpr int kTitlePoints = 30;
constexpr int kTextPoints = 12;

void setButtonImage(QWidget *button, const char *style)
{
    button->setStyleSheet(QLatin1String(style));
}

// Behind a network gateway the line's rate is the gateway's: the baud box
// then only shows and writes the probe's own rate.
void showLineKind(Ui::tongxunshezhi *ui, const QString &portName)
{
    ui->comboBox_botelv->setToolTip(
        isTcpPortName(portName)
            ? QCoreApplication::translate("tongxunshezhi",
                                          "The network gateway sets the line's baud rate, parity, data and stop bits; "
                                          "this box shows and writes the probe's own baud rate")
            : QString());
}
} // namespace

tongxunshezhi::tongxunshezhi(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::tongxunshezhi)
{
    ui->setupUi(this);

    refreshPortList();
    // A port named at start (--port, --demo) is the one the user came for.
    if (!g_portName.isEmpty() && ui->comboBox_chuankouhao->findText(g_portName) >= 0)
        ui->comboBox_chuankouhao->setCurrentText(g_portName);
    // An adapter plugged in while the program runs shows up when the list opens.
    connect(ui->comboBox_chuankouhao, &PopupComboBox::aboutToShowPopup, this, &tongxunshezhi::refreshPortList);
    // The debugging window opens the port the page shows.
    g_portName = ui->comboBox_chuankouhao->currentText();
    connect(ui->comboBox_chuankouhao, &QComboBox::currentTextChanged, this, [this](const QString &name) {
        if (!m_open)
            g_portName = name;
        showLineKind(ui, name);
    });

    const ScaleFactors f = screenScaleFactors();
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        resetGrid(child, f.x, f.y);
        if (child != ui->label && child != ui->frame)
            setArialFont(child, kTextPoints, f.x);
    }
    resetGrid(this, f.x, f.y);
    // This page may shrink with the dock; only its maximum is fixed.
    setMaximumSize(int(f.x * kDesignWidth), int(f.y * kDesignHeight));
    setArialFont(ui->label, kTitlePoints, f.x);
    // Typed, for a port the machine does not list or a gateway (tcp://HOST:PORT).
    ui->comboBox_chuankouhao->setEditable(true);
    ui->comboBox_chuankouhao->lineEdit()->setFont(ui->comboBox_chuankouhao->font());
    ui->comboBox_chuankouhao->setInsertPolicy(QComboBox::NoInsert);
    ui->comboBox_chuankouhao->setToolTip(tr("A serial port, or a network gateway as tcp://HOST:PORT"));
    showLineKind(ui, g_portName);

    ui->label_5->hide();
    ui->comboBox_leixing->hide();
    ui->comboBox_leixing->setCurrentIndex(1); // "Digital sensor"; sets the first hint
    ui->spinBox->setRange(1, 247);
    g_baudRate = QStringLiteral("1200");
    m_open = false;
    g_writtenAddress = kNoAddress;
    g_moduleType = 0;
    g_writtenBaudIndex = kNoBaudIndex;
}

tongxunshezhi::~tongxunshezhi()
{
    delete ui;
}

void tongxunshezhi::refreshPortList()
{
    // Besides COM1..COM9: USB adapters, a port given on the command line, the virtual probe.
    QComboBox *box = ui->comboBox_chuankouhao;
    const QString current = box->currentText();
    const QStringList names = availablePortNames();
    for (int i = box->count() - 1; i >= 0; --i)
        if (!names.contains(box->itemText(i)) && box->itemText(i) != current)
            box->removeItem(i);
    for (const QString &name : names)
        if (box->findText(name) < 0)
            box->addItem(name);
    if (!current.isEmpty())
        box->setCurrentText(current);
}

int tongxunshezhi::typedAddress()
{
    if (ui->spinBox->holdsWholeNumber())
        return ui->spinBox->value();
    Messages::warning(this, tr("The slave address exceeds the range"), tr("Please fill in a whole number from 1 to 247"));
    ui->spinBox->setValue(ui->spinBox->value());
    return 0;
}

void tongxunshezhi::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void tongxunshezhi::on_bt_queding_released() { setButtonImage(ui->bt_queding, Feedback::kNormal); }
void tongxunshezhi::on_bt_queding_pressed() { setButtonImage(ui->bt_queding, Feedback::kPressed); }
void tongxunshezhi::on_bt_xieru_released() { setButtonImage(ui->bt_xieru, Feedback::kNormal); }
void tongxunshezhi::on_bt_xieru_pressed() { setButtonImage(ui->bt_xieru, Feedback::kPressed); }
void tongxunshezhi::on_bt_duqu_released() { setButtonImage(ui->bt_duqu, Feedback::kNormal); }
void tongxunshezhi::on_bt_duqu_pressed() { setButtonImage(ui->bt_duqu, Feedback::kPressed); }

void tongxunshezhi::on_bt_dakaichuankou_clicked()
{
    if (!m_open) {
        g_portName = ui->comboBox_chuankouhao->currentText().trimmed();
        ui->comboBox_chuankouhao->setEnabled(false);
        ui->bt_dakaichuankou->setText(tr("Close"));
        m_open = true;
        // A gateway says "Connecting to…" until it is connected, or fails.
        ui->lb_tishi->setText(readHint());
    } else {
        ui->comboBox_chuankouhao->setEnabled(true);
        ui->spinBox->setEnabled(true);
        ui->bt_dakaichuankou->setText(tr("Open"));
        // What the last read said no longer holds with the port closed.
        ui->lb_tishi->setText(tr("Please open the serial port first and then click the read button"));
        emit tozhuxianhongdeng();
        m_open = false;
    }
    // Last: an open failure comes back through chuankoudabukai() and resets the page.
    emit dakaichuankou();
}

void tongxunshezhi::chuankoudabukai()
{
    m_connecting = false;
    ui->lb_tishi->setText(tr("Please select the module type first and then open the serial port"));
    g_baudRate = QStringLiteral("1200");
    ui->comboBox_chuankouhao->setEnabled(true);
    ui->comboBox_botelv->setEnabled(true);
    ui->spinBox->setEnabled(true);
    ui->bt_dakaichuankou->setText(tr("Open"));
    m_open = false;
}

void tongxunshezhi::on_bt_duqu_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    const int type = ui->comboBox_leixing->currentIndex();
    if (type == 0) {
        const int address = typedAddress();
        if (address == 0)
            return;
        g_slaveAddress = slaveAddressText(address);
    }
    ui->lb_tishi->setText(type == 0 ? tr("Reading...")
                                    : tr("Reading the baud rate and slave address of the lower computer..."));
    g_moduleType = type == 0 ? 0 : 1;
    // The request goes out at the rate the port is open with; the next rate
    // is the one the hub reopens at if this one stays silent.
    g_baudRate = nextBaudRate(g_baudRate);
    emit toduqubotelv();
}

void tongxunshezhi::xianshishuju()
{
    g_baudRate = QStringLiteral("1200");
    const CommReading reading = decodeCommReading(g_response, g_moduleType);
    if (reading.baudIndex != kNoBaudIndex)
        ui->comboBox_botelv->setCurrentIndex(reading.baudIndex);

    if (g_moduleType != 0 && reading.address != kNoAddress)
        ui->spinBox->setValue(reading.address);
    ui->lb_tishi->setText(commReadHint(g_moduleType, reading, g_writtenBaudIndex, g_writtenAddress));
    if (g_moduleType != 0 && reading.address != kNoAddress)
        g_slaveAddress = slaveAddressText(reading.address);
    emit tozhuxianlvdeng();
}

void tongxunshezhi::xianshiduqushibai()
{
    g_writtenAddress = kNoAddress;
    g_writtenBaudIndex = kNoBaudIndex;
    ui->lb_tishi->setText(tr("Read failed"));
}

void tongxunshezhi::on_bt_xieru_clicked()
{
    // The write goes to the address the probe answered on.
    if (!readyToSend(this, ui->lb_tishi))
        return;
    const int address = typedAddress();
    if (address == 0)
        return;
    ui->lb_tishi->setText(tr("Writing..."));
    g_writtenBaudIndex = ui->comboBox_botelv->currentIndex();
    g_writtenAddress = address;

    const QPair<QString, QString> frames = buildCommWriteFrames(g_slaveAddress, g_writtenBaudIndex, g_writtenAddress);
    payloadSlot(Op::WriteModuleComm) = frames.first;
    payloadSlot(Op::WriteSensorComm) = frames.second;
    if (ui->comboBox_leixing->currentIndex() == 0)
        emit tomokuaixieru();
    else
        emit tochuanganqixieru();
}

void tongxunshezhi::on_bt_queding_clicked()
{
    // Every page after this one talks to the probe at its address.
    if (!readyToSend(this, ui->lb_tishi))
        return;
    emit tozhudakaimokuaishuxing();
}

QString tongxunshezhi::readHint() const
{
    return ui->comboBox_leixing->currentIndex() == 0
               ? tr("Please set the slave address to be consistent with the lower machine and click the read button")
               : tr("Please click the read button");
}

void tongxunshezhi::showConnecting(const QString &endpoint)
{
    // Close stays on the button: it cancels the attempt.
    m_connecting = true;
    ui->lb_tishi->setText(tr("Connecting to %1…").arg(endpoint));
}

void tongxunshezhi::xianshichuankouzhuangtai(bool open)
{
    if (m_connecting) {
        m_connecting = false;
        if (open)
            ui->lb_tishi->setText(tr("Connected to the network gateway %1, which sets the baud rate. %2")
                                      .arg(tcpEndpointText(g_portName), readHint()));
    }
    if (open == m_open)
        return;
    // Opened or closed elsewhere (the debugging window): show it here too.
    m_open = open;
    ui->comboBox_chuankouhao->setEnabled(!open);
    ui->bt_dakaichuankou->setText(open ? tr("Close") : tr("Open"));
    if (open) {
        if (ui->comboBox_chuankouhao->findText(g_portName) >= 0)
            ui->comboBox_chuankouhao->setCurrentText(g_portName);
        ui->lb_tishi->setText(tr("Please click the read button"));
    } else {
        ui->spinBox->setEnabled(true);
    }
}

void tongxunshezhi::chuankouduankai()
{
    xianshichuankouzhuangtai(false);
    g_baudRate = QStringLiteral("1200");
    ui->lb_tishi->setText(isTcpPortName(g_portName) ? tcpConnectionLostText(g_portName)
                                                     : tr("The serial port was disconnected"));
}

void tongxunshezhi::xianshishibai(int code, int exception)
{
    const Op op = Op(code);
    if (op != Op::ReadCommSettings && op != Op::WriteModuleComm && op != Op::WriteSensorComm)
        return;
    // Silence is this page's baud-rate search, which ends in its own text.
    if (exception == LinkFailure::NoAnswer)
        return;
    ui->lb_tishi->setText(linkFailureText(exception));
}

void tongxunshezhi::on_comboBox_leixing_currentIndexChanged(const QString &)
{
    ui->lb_tishi->setText(ui->comboBox_leixing->currentIndex() == 0
                              ? tr("Please set the slave address to be consistent with the lower machine and click the read button")
                              : tr("Please make sure to click the read button after opening the serial port successfully"));
}

void tongxunshezhi::setHub(chuankou *hub)
{
    m_hub = hub;
}

BusScanDialog *tongxunshezhi::scanDialog() const
{
    return m_scanDialog;
}

void tongxunshezhi::on_bt_saomiao_clicked()
{
    if (g_portOpen == 0 || !m_hub) {
        Messages::portNotOpen(this);
        return;
    }
    if (m_scanDialog) {
        m_scanDialog->raise();
        return;
    }
    m_scanDialog = new BusScanDialog(m_hub, ui->comboBox_botelv->currentText().toInt(), this);
    m_scanDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_scanDialog, &BusScanDialog::probeChosen, this, &tongxunshezhi::xianshisaomiaojieguo);
    connect(m_scanDialog, &BusScanDialog::calibrateProbes, this, &tongxunshezhi::calibrateProbes);
    m_scanDialog->open();
}

void tongxunshezhi::xianshisaomiaojieguo(int address, int baud)
{
    // As after an answer to Read: the search is over, the probe's rate and
    // address are shown, and every page asks at its address.
    g_baudRate = QStringLiteral("1200");
    const int index = ui->comboBox_botelv->findText(QString::number(baud));
    if (index >= 0)
        ui->comboBox_botelv->setCurrentIndex(index);
    ui->spinBox->setValue(address);
    g_slaveAddress = slaveAddressText(address);
    // A write pending for the probe used before says nothing about this one.
    g_writtenAddress = kNoAddress;
    g_writtenBaudIndex = kNoBaudIndex;
    ui->lb_tishi->setText(tr("Reading successfully, normal communication with the lower-computer"));
    emit tozhuxianlvdeng();
}
