#include "calibrationhistory.h"
#include "ui_calibrationhistory.h"

#include "messages.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>

namespace {

struct SensorChoice {
    const char *key; // as stored; null for every sensor
    const char *text;
};

const SensorChoice kSensors[] = {
    {nullptr, QT_TRANSLATE_NOOP("CalibrationHistory", "All sensors")},
    {RecordSensor::Ph, QT_TRANSLATE_NOOP("CalibrationHistory", "pH")},
    {RecordSensor::Orp, QT_TRANSLATE_NOOP("CalibrationHistory", "ORP")},
    {RecordSensor::DissolvedOxygen, QT_TRANSLATE_NOOP("CalibrationHistory", "Dissolved oxygen")},
    {RecordSensor::Turbidity, QT_TRANSLATE_NOOP("CalibrationHistory", "Turbidity")},
    {RecordSensor::SuspendedSolids, QT_TRANSLATE_NOOP("CalibrationHistory", "Suspended solids")},
};

// The names of points and kinds as stored, for the window to show in the
// program's language; the store, the export and the command-line tool keep
// them as they are.
const char *const kPointWords[] = {
    QT_TRANSLATE_NOOP("CalibrationHistory", "alkaline"), QT_TRANSLATE_NOOP("CalibrationHistory", "neutral"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "acid"), QT_TRANSLATE_NOOP("CalibrationHistory", "zero"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "slope"), QT_TRANSLATE_NOOP("CalibrationHistory", "known concentration"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "electronic zero"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "standard solution"), QT_TRANSLATE_NOOP("CalibrationHistory", "point"),
    QT_TRANSLATE_NOOP("CalibrationHistory", "evaluation"),
};

QString shownSensor(const QString &stored)
{
    for (const SensorChoice &s : kSensors)
        if (s.key && stored == QLatin1String(s.key))
            return CalibrationHistory::tr(s.text);
    return stored;
}

// "alkaline 10.00" shows its word translated and its number as it is.
QString shownPoint(const QString &stored)
{
    const int space = stored.lastIndexOf(QLatin1Char(' '));
    bool number = false;
    if (space > 0)
        stored.mid(space + 1).toDouble(&number);
    const QString word = number ? stored.left(space) : stored;
    for (const char *w : kPointWords)
        if (word == QLatin1String(w))
            return CalibrationHistory::tr(w) + (number ? stored.mid(space) : QString());
    return stored;
}

// Records made before the wording was mended keep their text; the window
// shows them as the pages say it now.
QString shownResult(const QString &stored)
{
    if (stored == QLatin1String("Calibrate successfully"))
        return CalibrationHistory::tr("Calibrated successfully");
    return stored;
}

QPointer<CalibrationHistory> s_window;

} // namespace

CalibrationHistory *CalibrationHistory::open(QWidget *parent)
{
    QWidget *owner = parent ? parent->window() : nullptr;
    if (!s_window)
        s_window = new CalibrationHistory(owner);
    s_window->refresh();
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return s_window;
}

void CalibrationHistory::refreshOpenWindow()
{
    if (s_window && s_window->isVisible())
        s_window->refresh();
}

CalibrationHistory::CalibrationHistory(QWidget *parent) : QDialog(parent), ui(new Ui::CalibrationHistory)
{
    ui->setupUi(this);
    // A window of its own beside the main window, not a page in its dock.
    setWindowFlags(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    for (const SensorChoice &s : kSensors)
        ui->cb_sensor->addItem(tr(s.text), s.key ? QString::fromLatin1(s.key) : QString());
    ui->tw_jilu->setColumnCount(calibrationColumnTitles().size());
    ui->tw_jilu->setHorizontalHeaderLabels(calibrationColumnTitles());
    ui->tw_jilu->verticalHeader()->hide();
    ui->tw_jilu->horizontalHeader()->setStretchLastSection(true);

    connect(ui->cb_sensor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CalibrationHistory::refresh);
    connect(ui->bt_refresh, &QPushButton::clicked, this, &CalibrationHistory::refresh);
    connect(ui->bt_export, &QPushButton::clicked, this, &CalibrationHistory::exportAs);
    connect(ui->bt_close, &QPushButton::clicked, this, &QDialog::close);

    // Wide enough for every column on a large screen, never wider than a small one.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(qMin(1100, screen.width() * 9 / 10), qMin(560, screen.height() * 8 / 10));
}

CalibrationHistory::~CalibrationHistory()
{
    delete ui;
}

void CalibrationHistory::refresh()
{
    bool ok = false;
    QString error;
    m_records = readCalibrations(ui->cb_sensor->currentData().toString(), &ok, &error);
    QTableWidget *table = ui->tw_jilu;
    table->setRowCount(m_records.size());
    for (int row = 0; row < m_records.size(); ++row) {
        QStringList fields = calibrationFields(m_records.at(row));
        fields[2] = shownSensor(fields.at(2));
        fields[3] = shownPoint(fields.at(3));
        fields[8] = shownResult(fields.at(8));
        for (int column = 0; column < fields.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }
    table->resizeColumnsToContents();
    ui->bt_export->setEnabled(ok && !m_records.isEmpty());
    if (!ok)
        ui->lb_tishi->setText(tr("The calibration records could not be read: %1").arg(error));
    else if (m_records.isEmpty())
        ui->lb_tishi->setText(tr("No calibration has been recorded yet"));
    else
        ui->lb_tishi->setText(tr("%n calibration record(s)", nullptr, m_records.size()));
}

bool CalibrationHistory::exportTo(const QString &path)
{
    const QString error = writeCalibrationsCsv(m_records, path);
    if (!error.isEmpty()) {
        Messages::warning(this, tr("Export CSV"), tr("The records could not be written to %1: %2").arg(path, error));
        return false;
    }
    ui->lb_tishi->setText(tr("%n record(s) exported to %1", nullptr, m_records.size()).arg(path));
    return true;
}

void CalibrationHistory::exportAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export CSV"),
                                                      QStringLiteral("multiprobe-calibrations.csv"),
                                                      tr("CSV files (*.csv);;All files (*)"));
    if (!path.isEmpty())
        exportTo(path);
}
