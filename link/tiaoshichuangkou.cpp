/*
 * A window on the hub that mirrors the hub's traffic log, counters and port state, and passes its
 * own controls back to the hub. The constructor copies the hub's kept log into the view and then
 * connects the hub's trafficLogged, countersChanged and portStateChanged signals, so later changes
 * arrive as they happen. showPortState and showCounters also run once at the end of construction,
 * so the window starts out matching the hub. Parity, data bits, stop bits and the two hex boxes go
 * to the hub together as one LineOptions whenever any of them changes. A frame typed here is sent
 * only while the hub reports the port open.
 */
#include "tiaoshichuangkou.h"
#include "ui_chuankou.h"

#include "chuankou.h"
#include "codec.h"
#include "globals.h"
#include "messages.h"
#include "serialline.h"
#include "tcpline.h"

#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QTextStream>

namespace {
QString tr(const char *text)
{
    // The window's texts keep the hub's translation context.
    return QCoreApplication::translate("chuankou", text);
}

// Adds the text to the box first if it is missing, because setCurrentText on a non-editable combo
// only selects an item that already exists. An empty text leaves the box untouched.
void showText(QComboBox *box, const QString &text)
{
    if (text.isEmpty())
        return;
    if (box->findText(text) < 0)
        box->addItem(text);
    box->setCurrentText(text);
}
} // namespace

tiaoshichuangkou::tiaoshichuangkou(chuankou *hub, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::chuankou)
    , m_hub(hub)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral("image/tubiao.ico")));
    // A day of refreshing must not grow the view without end.
    ui->te_traffic->setMaximumBlockCount(chuankou::kMaxLogLines);
    // A name the form's list already holds is not added a second time.
    for (const QString &name : availablePortNames())
        if (ui->comboBox->findText(name) < 0)
            ui->comboBox->addItem(name);
    // The example in the empty send field shows whole in either language:
    // the window grows to it rather than cutting it.
    QLineEdit *send = ui->le_send;
    // The minimum width is the placeholder's pixel advance, plus the left and right text margins,
    // plus 16 pixels. For example, an advance of 240 with zero margins gives 256.
    send->setMinimumWidth(send->fontMetrics().horizontalAdvance(send->placeholderText())
                          + send->textMargins().left() + send->textMargins().right() + 16);
    // The form's size is a design at a small font: a larger one, or longer
    // texts, get the room the controls ask for.
    resize(size().expandedTo(sizeHint()));
    ui->comboBox->setToolTip(tr("The port is chosen on the communication settings page"));
    ui->comboBox_2->setToolTip(tr("The baud rate is chosen on the communication settings page"));

    // The line settings start from the hub's values before their signals are connected, so filling
    // them in here does not send them straight back through takeOptions.
    const chuankou::LineOptions o = hub->lineOptions();
    ui->comboBox_3->setCurrentText(o.parity);
    ui->comboBox_4->setCurrentText(o.dataBits);
    ui->comboBox_5->setCurrentText(o.stopBits);
    ui->checkBox_2->setChecked(o.hexDisplay);
    ui->checkBox_3->setChecked(o.hexSend);
    for (QComboBox *box : {ui->comboBox_3, ui->comboBox_4, ui->comboBox_5})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &tiaoshichuangkou::takeOptions);
    for (QCheckBox *box : {ui->checkBox_2, ui->checkBox_3})
        connect(box, &QCheckBox::toggled, this, &tiaoshichuangkou::takeOptions);

    // The lines logged before the window opened are copied first, and each later line arrives
    // through trafficLogged, so no line is shown twice.
    for (const QString &line : hub->trafficLog())
        ui->te_traffic->appendPlainText(line);
    connect(hub, &chuankou::trafficLogged, ui->te_traffic, &QPlainTextEdit::appendPlainText);
    connect(hub, &chuankou::countersChanged, this, &tiaoshichuangkou::showCounters);
    connect(hub, &chuankou::portStateChanged, this, &tiaoshichuangkou::showPortState);
    // One port, one state: the button opens and closes the line the
    // communication page shows, and both follow the hub.
    connect(ui->pushButton, &QPushButton::clicked, hub, &chuankou::on_pushButton_clicked);
    connect(ui->bt_addCrc, &QPushButton::clicked, this, &tiaoshichuangkou::addCrc);
    connect(ui->bt_send, &QPushButton::clicked, this, &tiaoshichuangkou::sendTyped);
    connect(ui->le_send, &QLineEdit::returnPressed, this, &tiaoshichuangkou::sendTyped);
    connect(ui->bt_saveLog, &QPushButton::clicked, this, &tiaoshichuangkou::saveLogAs);
    // Clearing empties both the hub's kept log and this view, so a later Save does not bring the
    // old lines back.
    connect(ui->bt_clearLog, &QPushButton::clicked, this, [this] {
        m_hub->clearLog();
        ui->te_traffic->clear();
    });
    // Drawn once by hand so the window starts in the hub's state rather than the form's defaults.
    showPortState();
    showCounters();
}

tiaoshichuangkou::~tiaoshichuangkou()
{
    delete ui;
}

void tiaoshichuangkou::showPortState()
{
    // While the port is open, the boxes show the hub's open port and rate. While it is closed,
    // they show g_portName and g_baudRate, which the next open will use.
    const bool open = m_hub->isPortOpen();
    showText(ui->comboBox, open ? m_hub->openPortName() : g_portName);
    showText(ui->comboBox_2, open ? m_hub->openBaudRate() : g_baudRate);
    // Port and rate only show the line; the line settings wait for the next open.
    ui->comboBox->setEnabled(false);
    ui->comboBox_2->setEnabled(false);
    // Behind a network gateway the gateway holds all of them.
    const bool gateway = isTcpPortName(open ? m_hub->openPortName() : g_portName);
    ui->comboBox_2->setToolTip(gateway ? tr("The network gateway sets the baud rate, parity, data and stop bits")
                                       : tr("The baud rate is chosen on the communication settings page"));
    for (QWidget *w : {static_cast<QWidget *>(ui->comboBox_3), static_cast<QWidget *>(ui->comboBox_4),
                       static_cast<QWidget *>(ui->comboBox_5)})
        w->setEnabled(!open && !gateway);
    ui->pushButton->setText(open ? tr("Close") : tr("Open"));
}

void tiaoshichuangkou::showCounters()
{
    const chuankou::Counters c = m_hub->counters();
    ui->lb_counters->setText(tr("Sent %1 · answered %2 · refused %3 · dropped %4 · timed out %5")
                                 .arg(c.sent)
                                 .arg(c.answered)
                                 .arg(c.refused)
                                 .arg(c.dropped)
                                 .arg(c.timedOut));
}

void tiaoshichuangkou::takeOptions()
{
    // All five options are read from the controls and sent together, whichever one changed.
    chuankou::LineOptions o;
    o.parity = ui->comboBox_3->currentText();
    o.dataBits = ui->comboBox_4->currentText();
    o.stopBits = ui->comboBox_5->currentText();
    o.hexDisplay = ui->checkBox_2->isChecked();
    o.hexSend = ui->checkBox_3->isChecked();
    m_hub->setLineOptions(o);
}

void tiaoshichuangkou::addCrc()
{
    // BuildFrame gives an empty string for input it cannot turn into a frame. The field is
    // replaced only on success, so a bad entry stays there to be corrected.
    const QString frame = BuildFrame(ui->le_send->text());
    if (frame.isEmpty()) {
        Messages::critical(this, tr("Error"), tr("Please enter the appropriate data, separate each data with a space."));
        return;
    }
    ui->le_send->setText(frame);
}

void tiaoshichuangkou::sendTyped()
{
    if (!m_hub->isPortOpen()) {
        Messages::portNotOpen(this);
        return;
    }
    // The typed text goes to the hub unchanged.
    m_hub->sendFrame(ui->le_send->text());
}

QString tiaoshichuangkou::saveLog(const QStringList &lines, const QString &path)
{
    QFile file(path);
    // Truncate empties an existing file. With an empty list of lines, the result is an empty file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return file.errorString();
    QTextStream out(&file);
    // Each line is written as UTF-8 followed by '\n', and Text mode turns that into the platform's
    // line ending.
    out.setCodec("UTF-8");
    for (const QString &line : lines)
        out << line << '\n';
    out.flush();
    file.close();
    // Checked again after close, because buffered writes can fail only when they are flushed.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}

void tiaoshichuangkou::saveLogAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save log"), QStringLiteral("multiprobe-log.txt"),
                                                      tr("Text files (*.txt);;All files (*)"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return;
    // The text saved is the hub's kept copy of the log, not the view's contents.
    const QString error = saveLog(m_hub->trafficLog(), path);
    if (!error.isEmpty())
        Messages::warning(this, tr("Save log"), tr("The log could not be saved to %1: %2").arg(path, error));
}
