/*
 * Shows the evaluation of the three pH calibration points left in the globals: duqushuju fits and
 * rates them, fills the labels, point table and plot, and saves the result as a calibration record
 * that the report button later writes out. A check with a fourth buffer takes two steps:
 * on_bt_jiancha_clicked asks for the buffer and emits tochuankouduph, then xianshijianchaph or
 * xianshishibai ends it. m_checking blocks a second check and makes late answers be ignored. The
 * check button stays disabled until an evaluation has been shown.
 */
#include "biaodingjieguo.h"
#include "ui_biaodingjieguo.h"

#include "calibrationhistory.h"
#include "catalogue.h"
#include "checkstandardrules.h"
#include "feedback.h"
#include "limitsdialog.h"
#include "linkfailure.h"
#include "livedecode.h"
#include "globals.h"
#include "phrules.h"
#include "messages.h"
#include "calibrationsession.h"
#include "recordrules.h"
#include "reportfile.h"
#include "resultrules.h"
#include "scaling.h"

#include <QHeaderView>
#include <QMovie>
#include <QPen>
#include <QTableWidget>

#include <qwt_picker_machine.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_picker.h>
#include <qwt_symbol.h>

namespace {
// The rating animations, loaded as biaoqing1.gif to biaoqing5.gif and chosen by a number counted
// from 1.
constexpr int kAnimations = 5;
constexpr int kCalibrationPoints = 3;
} // namespace

biaodingjieguo::biaodingjieguo(QWidget *parent)
    : QDialog(parent), ui(new Ui::biaodingjieguo)
{
    ui->setupUi(this);

    const ScaleFactors f = screenScaleFactors();
    scaleWidgetTree(this, f);
    fixScaledSize(this, 1332, 640, f);
    setArialFont(ui->label_7, 24, f.x);
    setArialFont(ui->lb_xingneng, 32, f.x);
    Feedback::install(ui->bt_queding);
    Feedback::install(ui->bt_lishi);
    Feedback::install(ui->bt_baogao);
    Feedback::install(ui->bt_jiancha);
    Feedback::install(ui->bt_xianzhi);
    // The label's own stylesheet is kept so showStatus can append red for bad news and return to
    // it for good news.
    m_statusStyle = ui->lb_tishi->styleSheet();
    // A check needs an evaluation to follow.
    ui->bt_jiancha->setEnabled(false);

    // The movies are parented to the dialog, so they are deleted with it.
    for (int n = 1; n <= kAnimations; ++n)
        m_movies.append(new QMovie(QStringLiteral(":/images/images/biaoqing%1.gif").arg(n), QByteArray(), this));

    setupPlot();
    setupPointTable();
}

biaodingjieguo::~biaodingjieguo()
{
    delete ui;
}

void biaodingjieguo::resetGrid(QWidget *widget, double factorx, double factory)
{
    ::resetGrid(widget, factorx, factory);
}

void biaodingjieguo::setupPlot()
{
    QwtPlot *plot = ui->qwtPlot;
    QPalette palette = plot->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    plot->setPalette(palette);
    plot->setAutoFillBackground(true);
    // Not a trend over time: the electrode's millivolts over the buffers' pH,
    // whose slope the page rates.
    plot->setTitle(tr("Electrode response: mV against pH"));
    plot->setAxisTitle(QwtPlot::xBottom, tr("pH"));
    plot->setAxisTitle(QwtPlot::yLeft, tr("mV"));

    m_grid = new QwtPlotGrid;
    m_grid->setPen(Qt::blue, 0, Qt::DotLine);
    m_grid->enableX(true);
    m_grid->enableY(true);
    m_grid->enableXMin(true);
    m_grid->enableYMin(false);
    m_grid->attach(plot);

    m_line = new QwtPlotCurve(tr("Measured value"));
    m_line->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_line->setStyle(QwtPlotCurve::Lines);
    m_line->setCurveAttribute(QwtPlotCurve::Fitted);
    m_line->setPen(QPen(Qt::blue));
    m_line->attach(plot);

    // One curve per point, each holding a single sample, so every point is drawn as its own
    // symbol.
    for (int i = 0; i < kCalibrationPoints; ++i) {
        auto *point = new QwtPlotCurve(tr("Standard liquid value"));
        point->setRenderHint(QwtPlotItem::RenderAntialiased);
        point->setPen(QPen(Qt::black));
        point->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::yellow), QPen(Qt::red, 2), QSize(8, 8)));
        point->attach(plot);
        m_points.append(point);
    }

    // pH runs from 0 to 14 in steps of 1 and mV from -600 to 600; a point beyond these stays out
    // of view until the plot is panned or zoomed.
    plot->setAxisScale(QwtPlot::xBottom, 0, 14, 1);
    plot->setAxisScale(QwtPlot::yLeft, -600, 600);

    // The cross-hair follows the mouse over the canvas and reads out pH and mV.
    auto *picker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                     QwtPicker::AlwaysOn, plot->canvas());
    picker->setStateMachine(new QwtPickerTrackerMachine);
    picker->setRubberBandPen(QPen(Qt::darkGray));
    picker->setTrackerPen(QPen(Qt::black));
    new QwtPlotMagnifier(plot->canvas());
    new QwtPlotPanner(plot->canvas());
    plot->replot();
}

void biaodingjieguo::setupPointTable()
{
    QTableWidget *table = ui->tw_dian;
    table->setColumnCount(2);
    table->setRowCount(kCalibrationPoints);
    table->setHorizontalHeaderLabels({tr("Buffer (pH)"), tr("mV")});
    table->verticalHeader()->hide();
    // Three rows and two columns always: they share the space instead of
    // scrolling, the buffer column as wide as its heading.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < kCalibrationPoints; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, item);
        }
    }
}

void biaodingjieguo::showAnimation(int number)
{
    // value(number - 1) gives null for a number outside 1 to 5, so every movie is stopped and the
    // label is given no movie.
    QMovie *chosen = m_movies.value(number - 1);
    for (QMovie *movie : qAsConst(m_movies)) {
        if (movie != chosen)
            movie->stop();
    }
    ui->lb_tupian->setMovie(chosen);
    // Without the images compiled in, the picture stays empty; the sentence
    // beside it still says everything.
    if (chosen && chosen->isValid())
        chosen->start();
}

void biaodingjieguo::duqushuju()
{
    // The order alkaline, neutral, acid is kept throughout: row i of the table and m_points[i]
    // follow it.
    const QVector<QPointF> points = {
        QPointF(g_phBufferAlkaline, g_mvAlkaline),
        QPointF(g_phBufferNeutral, g_mvNeutral),
        QPointF(g_phBufferAcid, g_mvAcid),
    };
    const SlopeEvaluation e = evaluateSlope(points, g_calTemperature);

    ui->lb_baifenshu->setText(e.percent);
    const QString sentence = ratingText(e.rating);
    ui->lb_xingneng->setText(sentence);
    ui->lb_tupian->setAccessibleName(sentence);
    showAnimation(ratingAnimation(e.rating));

    const ElectrodeFigures figures = electrodeFigures(points);
    ui->lb_xielv->setText(tr("%1 mV/pH").arg(figures.slope));
    ui->lb_lingdian->setText(tr("%1 mV").arg(figures.zeroPoint));
    for (int i = 0; i < kCalibrationPoints; ++i) {
        // value(i) yields empty texts when figures holds fewer than three points, leaving those
        // cells blank.
        ui->tw_dian->item(i, 0)->setText(figures.points.value(i).buffer);
        ui->tw_dian->item(i, 1)->setText(figures.points.value(i).mv);
    }

    // The curves are made once; each showing replaces their samples.
    m_line->setSamples(fittedLineSamples(e.fit));
    for (int i = 0; i < kCalibrationPoints; ++i)
        m_points[i]->setSamples(QVector<QPointF>{points[i]});
    ui->qwtPlot->replot();

    // Each evaluation shown is one row of the calibration record.
    CalibrationRecord r = phEvaluationRecord(g_slaveAddress, points, g_calTemperature);
    r.asFound = g_phAsFound;
    CalibrationSession::stamp(r, g_portName,
                              {CalibrationSession::phBufferSolution(g_phBufferAlkaline),
                               CalibrationSession::phBufferSolution(g_phBufferNeutral),
                               CalibrationSession::phBufferSolution(g_phBufferAcid)});
    m_recorder.save(r, this);
    // The report and the check both refuse while this record's point is empty, so they act only
    // after an evaluation was recorded here.
    m_evaluation = m_recorder.lastSaved();
    // Showing the page again drops a check still waiting, so its late pH answer is ignored.
    m_checking = false;
    ui->bt_jiancha->setEnabled(true);
    showStatus(tr("Click the previous page to return to the calibration setting interface"), false);
}

void biaodingjieguo::showStatus(const QString &text, bool bad)
{
    ui->lb_tishi->setText(text);
    ui->lb_tishi->setStyleSheet(bad ? m_statusStyle + QStringLiteral("\ncolor: rgb(200, 0, 0);") : m_statusStyle);
}

void biaodingjieguo::on_bt_jiancha_clicked()
{
    // Nothing to check against yet, or a check's reading is already awaited.
    if (m_evaluation.point.isEmpty() || m_checking)
        return;
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    const QString title = tr("Check with a buffer");
    const QStringList typed =
        Messages::prompt(this, title,
                         tr("Put the electrode in a fourth buffer, let the reading settle, and type the buffer's pH."),
                         {tr("Buffer &pH:")}, {QString::number(m_checkBuffer, 'f', 2)});
    if (typed.isEmpty())
        return;
    double buffer = 0;
    // An empty problem means the text was accepted and buffer holds its value.
    const QString problem = parseCheckBuffer(typed.first(), &buffer);
    if (!problem.isEmpty()) {
        Messages::warning(this, title, problem);
        return;
    }
    // Kept before the lot questions, so even a cancelled check prefills this buffer next time.
    m_checkBuffer = buffer;
    // The buffer's lot and expiry as for a calibration point; an expired one is named.
    const QVector<CalibrationSession::Solution> solution{CalibrationSession::phBufferSolution(buffer)};
    // If either dialog is cancelled or not ready, nothing is sent and the check stays available.
    if (!CalibrationSession::askSolutions(this, solution)
        || !CalibrationSession::ready(this, g_slaveAddress, g_portName, solution))
        return;
    // Set before the read is emitted; either answer slot clears it and enables the button again.
    m_checking = true;
    ui->bt_jiancha->setEnabled(false);
    showStatus(tr("Reading the probe's pH in buffer %1…").arg(QString::number(buffer, 'f', 2)), false);
    emit tochuankouduph();
}

void biaodingjieguo::xianshijianchaph()
{
    if (!m_checking)
        return;
    m_checking = false;
    ui->bt_jiancha->setEnabled(true);
    // The depth ratio plays no part in the pH.
    const LiveValues v = decodeLive(g_response, 100);
    const AcceptanceLimits limits = storedLimits();
    // The probe's pH is compared with the buffer under the stored limits; the row is saved even
    // when outside them, with the status shown red.
    const CheckOutcome outcome = checkOutcome(v.ph, m_checkBuffer, limits);
    CalibrationRecord r = checkStandardRecord(g_slaveAddress, m_checkBuffer, outcome, limits);
    CalibrationSession::stamp(r, g_portName, {CalibrationSession::phBufferSolution(m_checkBuffer)});
    showStatus(outcome.text, !outcome.verdict.within);
    m_recorder.save(r, this);
}

void biaodingjieguo::xianshishibai(int code, int exception)
{
    // Only the failure of the check's pH read, while a check is awaited, ends the check; failures
    // of other reads pass by.
    if (Op(code) != Op::ReadCheckPh || !m_checking)
        return;
    m_checking = false;
    ui->bt_jiancha->setEnabled(true);
    showStatus(tr("The check was not recorded: %1").arg(linkFailureText(exception)), true);
}

void biaodingjieguo::on_bt_xianzhi_clicked()
{
    LimitsDialog::edit(this);
}

bool biaodingjieguo::saveReportTo(const QString &path)
{
    // Without a recorded evaluation, or when writing fails, no success is told.
    if (m_evaluation.point.isEmpty() || !saveReport(this, m_evaluation, path))
        return false;
    tellReportSaved(this, path);
    return true;
}

void biaodingjieguo::on_bt_baogao_clicked()
{
    if (m_evaluation.point.isEmpty())
        return;
    const QString path = askReportPath(this, m_evaluation);
    // An empty path writes nothing.
    if (!path.isEmpty())
        saveReportTo(path);
}

void biaodingjieguo::on_bt_lishi_clicked()
{
    CalibrationHistory::open(this);
}

void biaodingjieguo::on_bt_queding_clicked()
{
    if (g_portOpen == 0) {
        Messages::portNotOpen(this);
        return;
    }
    // Every animation is stopped before leaving, so none runs while the page is hidden.
    for (QMovie *movie : qAsConst(m_movies))
        movie->stop();
    emit tozhudakaishezhijiaozhun();
}
