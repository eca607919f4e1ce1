// The result page: what it shows for the points the pH page left, its plot,
// going back, and its layout. The arithmetic itself is tested with the rules.
#include "biaodingjieguo.h"
#include "calibrationhistory.h"
#include "calibrationreport.h"
#include "calibrationsettings.h"
#include "hubfixture.h"
#include "wiring.h"
#include "globals.h"
#include "phrules.h"
#include "messages.h"
#include "pdftext.h"
#include "scaling.h"
#include "settingsfixture.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {

// Drives the result page biaodingjieguo the way the pH page leaves it: the tests fill the global
// buffer pH, millivolt and temperature values, call duqushuju to show them, and read the labels,
// the points table, the plot's curves and the animation back through these helpers. init resets
// the globals and clears the recorded message boxes before every test, while one settings store,
// opened once for the whole case, collects the calibration rows that readCalibrations returns. The
// check-standard tests wire the page to a HubFixture hub, then feed it a probe answer or let its
// clock run out. The layout tests set a desktop size override and an application font before
// building the page, then restore both.
struct ResultPage {
    biaodingjieguo page;

    // Looks the label up by object name on every call, so it returns what the page shows at that
    // moment.
    QString text(const char *name) const { return page.findChild<QLabel *>(name)->text(); }
    QwtPlot *plot() const { return page.findChild<QwtPlot *>("qwtPlot"); }
    // Collects the curves in the plot's item order. The tests rely on that order: the fitted line
    // first, then one curve per point for the alkaline, neutral and acid buffers.
    QList<QwtPlotCurve *> curves() const
    {
        QList<QwtPlotCurve *> list;
        for (QwtPlotItem *item : plot()->itemList(QwtPlotItem::Rtti_PlotCurve))
            list << static_cast<QwtPlotCurve *>(item);
        return list;
    }
    // The points table, headings first, row by row.
    QStringList table() const
    {
        // For the two-column points table the list is "Buffer (pH)", "mV", then one buffer and
        // millivolt pair per row, so mid(6) is the third row.
        const QTableWidget *t = page.findChild<QTableWidget *>("tw_dian");
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells << t->horizontalHeaderItem(c)->text();
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                cells << t->item(r, c)->text();
        return cells;
    }
    QString animation() const
    {
        // An empty string means the label has no movie set.
        const QMovie *movie = page.findChild<QLabel *>("lb_tupian")->movie();
        return movie ? movie->fileName() : QString();
    }
};

// Uses the buffers 10.00, 7.00 and 4.01 for every case. Only the millivolts and the temperature
// vary.
void setPoints(double mvAlkaline, double mvNeutral, double mvAcid, double celsius)
{
    g_phBufferAlkaline = 10.0;
    g_phBufferNeutral = 7.0;
    g_phBufferAcid = 4.01;
    g_mvAlkaline = mvAlkaline;
    g_mvNeutral = mvNeutral;
    g_mvAcid = mvAcid;
    g_calTemperature = celsius;
}

// The live values' answer (24 registers) with the pH register holding hundredths.
QByteArray phAnswer(quint16 hundredths)
{
    // The byte count 30 is hex for 48, which is 24 registers of two bytes each.
    QStringList items{"01", "03", "30"};
    for (int n = 0; n < 24; ++n) {
        // Register 7 carries the reading, register 8 is set to 0x0200, and every other register is
        // zero.
        const quint16 v = n == 7 ? hundredths : n == 8 ? 0x0200 : 0;
        // Writes each register high byte first as two hex digits. For example, 703 is 0x02BF and
        // becomes "02 bf".
        items << QString("%1 %2").arg(v >> 8, 2, 16, QChar('0')).arg(v & 0xFF, 2, 16, QChar('0'));
    }
    // The spaced hex text is turned into the bytes the fixture feeds to the line.
    return HubFixture::frame(items.join(' '));
}

QVector<QPointF> samples(const QwtPlotCurve *curve)
{
    QVector<QPointF> v;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        v << curve->sample(int(i));
    return v;
}

} // namespace

class TestBiaodingjieguo : public QObject
{
    Q_OBJECT
    TempSettingsStore m_store; // the page keeps its results here

private slots:
    // Opened once rather than in init, so rows pile up across tests; the record tests count from
    // the size they find first.
    void initTestCase() { QVERIFY(m_store.open()); }
    void init();

    void shown_data();
    void shown();
    void plotReplacedOnEachShowing();
    void previousPage_data();
    void previousPage();
    void layout();
    void figuresFit_data();
    void figuresFit();
    void evaluationIsRecordedAndHistoryOpens();
    void reportIsMadeFromTheRecordedEvaluation();
    void checkStandard_data();
    void checkStandard();
    void checkWithoutAnswerRecordsNothing();
};

void TestBiaodingjieguo::init()
{
    // Runs before every test and every data row, so a row never sees the globals or recorded boxes
    // of the one before it.
    resetGlobals();
    Messages::setRecording(true);
    Messages::clearRecorded();
}

void TestBiaodingjieguo::shown_data()
{
    QTest::addColumn<double>("mv");      // alkaline -mv, neutral 0, acid +mv
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QString>("slope");
    QTest::addColumn<QString>("zeroPoint");

    // Buffers 10.00, 7.00 and 4.01 average 7.0033: the fitted line crosses
    // pH 7.00 a little off the neutral point's 0 mV.
    QTest::newRow("good") << 177.0 << 25.0 << "99.90" << "The performance of sensor is good!"
                          << ":/images/images/biaoqing1.gif" << "-59.1 mV/pH" << "0.2 mV";
    // Slope and percentage scale with the millivolts. 150/177 of 99.90 gives 84.66, and 150/177 of
    // -59.1 gives -50.1.
    QTest::newRow("average") << 150.0 << 25.0 << "84.66" << "Average performance of the sensor!"
                             << ":/images/images/biaoqing2.gif" << "-50.1 mV/pH" << "0.2 mV";
    QTest::newRow("qualified") << 130.0 << 25.0 << "73.38" << "Qualified performance or the sensor!"
                               << ":/images/images/biaoqing5.gif" << "-43.4 mV/pH" << "0.1 mV";
    QTest::newRow("replace") << 100.0 << 25.0 << "56.44" << "The sensor must be replaced!"
                             << ":/images/images/biaoqing4.gif" << "-33.4 mV/pH" << "0.1 mV";
    // With the signs flipped, the percentage, sentence and picture stay those of the good row.
    // Only the slope and zero point change sign.
    QTest::newRow("positive slope") << -177.0 << 25.0 << "99.90" << "The performance of sensor is good!"
                                    << ":/images/images/biaoqing1.gif" << "59.1 mV/pH" << "-0.2 mV";
}

void TestBiaodingjieguo::shown()
{
    QFETCH(double, mv);
    QFETCH(double, celsius);
    QFETCH(QString, percent);
    QFETCH(QString, sentence);
    QFETCH(QString, animation);
    QFETCH(QString, slope);
    QFETCH(QString, zeroPoint);

    ResultPage p;
    // Before anything is shown the page already carries the good sentence. The rows that expect it
    // therefore also check that duqushuju sets it.
    QCOMPARE(p.text("lb_xingneng"), QString("The performance of sensor is good!"));
    // The neutral point sits at 0 mV, with the other two mirrored around it.
    setPoints(-mv, 0, mv, celsius);
    p.page.duqushuju();
    QCOMPARE(p.text("lb_baifenshu"), percent);
    QCOMPARE(p.text("lb_xingneng"), sentence);
    QCOMPARE(p.animation(), animation);
    // The picture's accessible name carries the same sentence as the label beside it.
    QCOMPARE(p.page.findChild<QLabel *>("lb_tupian")->accessibleName(), sentence);
    QCOMPARE(p.text("lb_xielv"), slope);
    QCOMPARE(p.text("lb_lingdian"), zeroPoint);
    // Buffers are given two decimals and millivolts one, in the order alkaline, neutral, acid.
    QCOMPARE(p.table(), QStringList({"Buffer (pH)", "mV", "10.00", QString::number(-mv, 'f', 1), "7.00", "0.0",
                                     "4.01", QString::number(mv, 'f', 1)}));
}

void TestBiaodingjieguo::plotReplacedOnEachShowing()
{
    ResultPage p;
    // The axes are fixed at 0 to 14 pH and ±600 mV before any data arrives.
    QCOMPARE(p.plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 14));
    QCOMPARE(p.plot()->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(-600, 600));
    // Named as the fit it is, not as a trend over time.
    QCOMPARE(p.plot()->title().text(), QString("Electrode response: mV against pH"));
    QCOMPARE(p.plot()->axisTitle(QwtPlot::xBottom).text(), QString("pH"));
    QCOMPARE(p.plot()->axisTitle(QwtPlot::yLeft).text(), QString("mV"));

    // Points on the line y = -50x + 350: the fit passes through them exactly.
    g_phBufferAlkaline = 10.0;
    g_phBufferNeutral = 7.0;
    g_phBufferAcid = 4.0;
    g_mvAlkaline = -150;
    g_mvNeutral = 0;
    g_mvAcid = 150;
    g_calTemperature = 25;
    p.page.duqushuju();
    // Showing the page again must not add curves; there are still four below.
    p.page.duqushuju(); // shown twice without a new calibration

    QList<QwtPlotCurve *> curves = p.curves();
    QCOMPARE(curves.size(), 4);
    const QVector<QPointF> line = samples(curves.at(0));
    // The line is sampled at whole pH values from 0 to 13, giving 14 points. At pH 13 it reads -50
    // × 13 + 350 = -300.
    QCOMPARE(line.size(), 14);
    QCOMPARE(line.first(), QPointF(0, 350));
    QCOMPARE(line.last(), QPointF(13, -300));
    QCOMPARE(samples(curves.at(1)), QVector<QPointF>{QPointF(10, -150)});
    QCOMPARE(samples(curves.at(2)), QVector<QPointF>{QPointF(7, 0)});
    QCOMPARE(samples(curves.at(3)), QVector<QPointF>{QPointF(4, 150)});

    // A new calibration replaces the points and the line.
    g_mvAcid = 180;
    // The acid point moves to 180 mV. This line's expectations show the new fit: (180 - (-150)) /
    // (4 - 10) = -55 mV/pH, and (-150 + 0 + 180) / 3 = 10 mV.
    p.page.duqushuju();
    curves = p.curves();
    QCOMPARE(curves.size(), 4);
    QCOMPARE(samples(curves.at(0)).size(), 14);
    QCOMPARE(samples(curves.at(3)), QVector<QPointF>{QPointF(4, 180)});
    // So do the figures beside them: -55 mV/pH, mean 10 mV at the mean pH 7.
    QCOMPARE(p.text("lb_xielv"), QString("-55.0 mV/pH"));
    QCOMPARE(p.text("lb_lingdian"), QString("10.0 mV"));
    // mid(6) skips the two headings and the first two rows' four cells.
    QCOMPARE(p.table().mid(6), QStringList({"4.00", "180.0"}));
}

void TestBiaodingjieguo::previousPage_data()
{
    QTest::addColumn<int>("portOpen");
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("boxes");
    QTest::newRow("port open") << 1 << 1 << 0;
    QTest::newRow("port closed") << 0 << 0 << 1;
}

void TestBiaodingjieguo::previousPage()
{
    QFETCH(int, portOpen);
    QFETCH(int, back);
    QFETCH(int, boxes);

    ResultPage p;
    setPoints(-177, 0, 177, 25);
    p.page.duqushuju();
    // Set after the page is shown, so it affects only the button press.
    g_portOpen = portOpen;
    QSignalSpy spy(&p.page, &biaodingjieguo::tozhudakaishezhijiaozhun);
    QTest::mouseClick(p.page.findChild<QPushButton *>("bt_queding"), Qt::LeftButton);
    // The page signals to go back only when the port is open. Otherwise a message box is recorded
    // and no signal is sent.
    QCOMPARE(spy.count(), back);
    QCOMPARE(Messages::recorded().size(), boxes);
    if (boxes) {
        QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
        QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    } else {
        // Going back leaves the animation stopped.
        QCOMPARE(p.page.findChild<QLabel *>("lb_tupian")->movie()->state(), QMovie::NotRunning);
    }
}

void TestBiaodingjieguo::layout()
{
    // The override is in force only while the page is built, so its size is fixed then. Clearing
    // it at once keeps later tests on the real desktop.
    setDesktopSizeOverride(QSize(1366, 768));
    ResultPage p;
    setDesktopSizeOverride(QSize());
    // Equal minimum and maximum sizes mean the page cannot be resized.
    QCOMPARE(p.page.minimumSize(), QSize(1054, 506));
    QCOMPARE(p.page.maximumSize(), QSize(1054, 506));
    QCOMPARE(p.plot()->geometry(), QRect(459, 79, 562, 364));
    QCOMPARE(p.page.findChild<QLabel *>("label_7")->font().pointSize(), 18);
    QCOMPARE(p.page.findChild<QLabel *>("lb_xingneng")->font().pointSize(), 25);
    QCOMPARE(p.text("lb_tishi"), QString("Click the previous page to return to the calibration setting interface"));
    QCOMPARE(p.page.findChild<QPushButton *>("bt_queding")->text(), QString("Previous page"));
}

void TestBiaodingjieguo::figuresFit_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

void TestBiaodingjieguo::figuresFit()
{
    QFETCH(QSize, desktop);
    // The program's own font at this desktop, so the texts are measured as shown.
    const QFont appFont = QApplication::font();
    // The saved font is put back at the end of the test.
    QApplication::setFont(QFont("Arial", globalFontPointSize(desktop)));
    setDesktopSizeOverride(desktop);
    ResultPage p;
    setDesktopSizeOverride(QSize());
    // The widest figures a probe gives: four-digit millivolts on a steep, offset line.
    g_phBufferAlkaline = 10.0;
    g_phBufferNeutral = 7.0;
    g_phBufferAcid = 4.01;
    // The zero point agrees with the mean of -333.3 mV at mean pH 7.0033 carried to pH 7: -333.3 +
    // 667.6 × 0.0033 ≈ -331.1.
    g_mvAlkaline = -1999.9;
    g_mvNeutral = -999.9;
    g_mvAcid = 1999.9;
    g_calTemperature = 25;
    p.page.duqushuju();
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    QCOMPARE(p.text("lb_xielv"), QString("-667.6 mV/pH"));
    QCOMPARE(p.text("lb_lingdian"), QString("-331.1 mV"));

    const QRect pageRect(QPoint(0, 0), p.page.size());
    // Only direct children are checked, and each must lie wholly inside the page.
    for (QWidget *w : p.page.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(pageRect.contains(w->geometry()), qPrintable(w->objectName()));
    for (const char *name : {"label_xielv", "lb_xielv", "label_lingdian", "lb_lingdian"}) {
        const QLabel *label = p.page.findChild<QLabel *>(name);
        // A size hint no larger than the label means the figure is not clipped at this font.
        QVERIFY2(label->sizeHint().width() <= label->width(), name);
        QVERIFY2(label->sizeHint().height() <= label->height(), name);
    }
    for (const char *name : {"bt_lishi", "bt_queding"}) {
        const QPushButton *button = p.page.findChild<QPushButton *>(name);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(), name);
    }
    QVERIFY(!p.page.findChild<QWidget *>("bt_lishi")->geometry().intersects(
        p.page.findChild<QWidget *>("lb_tishi")->geometry()));
    // Every heading and cell of the points table shows whole, without scrolling.
    const QTableWidget *table = p.page.findChild<QTableWidget *>("tw_dian");
    const QHeaderView *header = table->horizontalHeader();
    QVERIFY(header->sizeHint().height() <= header->height());
    // The option takes the table's font and style, so the delegate measures the cells as the table
    // draws them.
    QStyleOptionViewItem option;
    option.initFrom(table);
    // Starts from the header height and adds every row; the total must fit the table, so no
    // vertical scroll bar appears.
    int rowsHeight = header->height();
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString cell = QString("%1,%2").arg(r).arg(c);
            QVERIFY2(header->sectionSizeHint(c) <= table->columnWidth(c), qPrintable(cell));
            const QSize needed = table->itemDelegate()->sizeHint(option, table->model()->index(r, c));
            QVERIFY2(needed.width() <= table->columnWidth(c), qPrintable(cell));
            QVERIFY2(needed.height() <= table->rowHeight(r), qPrintable(cell));
        }
        rowsHeight += table->rowHeight(r);
    }
    QVERIFY(rowsHeight <= table->height());
    // The rating keeps its room below the figures and the picture.
    const QRect rating = p.page.findChild<QLabel *>("lb_xingneng")->geometry();
    for (const char *name : {"lb_xielv", "lb_lingdian", "tw_dian", "lb_tupian"})
        QVERIFY2(!p.page.findChild<QWidget *>(name)->geometry().intersects(rating), name);
    // The picture hides no corner of the points table.
    QVERIFY(!p.page.findChild<QWidget *>("lb_tupian")->geometry().intersects(table->geometry()));
    QApplication::setFont(appFont);
}

// Each evaluation shown is one row of the record; the page's button shows them.
void TestBiaodingjieguo::evaluationIsRecordedAndHistoryOpens()
{
    // The store is shared with the other tests, so the count is taken relative to what is already
    // there.
    const int before = readCalibrations().size();
    ResultPage p;
    setPoints(-171.2, 1.2, 173.0, 25);
    // The hex address 0A is recorded as 10.
    g_slaveAddress = QStringLiteral("0A");
    p.page.duqushuju();
    const QVector<CalibrationRecord> records = readCalibrations();
    QCOMPARE(records.size(), before + 1);
    // The newest row comes first in readCalibrations.
    const CalibrationRecord &r = records.first();
    QCOMPARE(QStringList({QString::number(r.address), r.sensor, r.point, r.temperature, r.slope, r.zeroPoint,
                          r.percentage, r.result}),
             QStringList({"10", "pH", "evaluation", "25.0", p.text("lb_xielv").section(' ', 0, 0),
                          p.text("lb_lingdian").section(' ', 0, 0), p.text("lb_baifenshu"), p.text("lb_xingneng")}));
    // Each buffer is listed with the millivolts entered for it, in the alkaline, neutral, acid
    // order.
    QCOMPARE(r.entered, QString("10.00: -171.2 mV; 7.00: 1.2 mV; 4.01: 173.0 mV"));

    QTest::mouseClick(p.page.findChild<QPushButton *>("bt_lishi"), Qt::LeftButton);
    auto *history = p.page.findChild<CalibrationHistory *>();
    QVERIFY(history && history->isVisible());
    QCOMPARE(history->shown().size(), before + 1);
    QCOMPARE(history->shown().first().point, QString("evaluation"));
    // Open, it shows the next evaluation as soon as it is recorded.
    p.page.duqushuju();
    QCOMPARE(history->shown().size(), before + 2);
    delete history;
}

// The report shows the evaluation the page recorded, whatever the pH page and
// the page's own labels hold by the time it is saved.
void TestBiaodingjieguo::reportIsMadeFromTheRecordedEvaluation()
{
    // The button and the hint beside it fit their texts in the program's font,
    // and the button covers nothing.
    const QFont appFont = QApplication::font();
    // Repeats the fit check at both desktop sizes, each with its own program font.
    for (const QSize desktop : {QSize(1920, 1080), QSize(1366, 768)}) {
        QApplication::setFont(QFont("Arial", globalFontPointSize(desktop)));
        setDesktopSizeOverride(desktop);
        ResultPage p;
        setDesktopSizeOverride(QSize());
        const auto *button = p.page.findChild<QPushButton *>("bt_baogao");
        const auto *hint = p.page.findChild<QLabel *>("lb_tishi");
        QVERIFY(button->sizeHint().width() <= button->width());
        QVERIFY(hint->sizeHint().width() <= hint->width());
        for (const QWidget *w : p.page.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(w == button || !w->geometry().intersects(button->geometry()), qPrintable(w->objectName()));
    }
    QApplication::setFont(appFont);

    ResultPage p;
    setPoints(-171.2, 1.2, 173.0, 25);
    g_slaveAddress = QStringLiteral("0A");
    p.page.duqushuju();
    const QString slope = p.text("lb_xielv");
    // Everything the page could read again is changed here: the globals, the address and the slope
    // label. The report must still show the values recorded by duqushuju above.
    setPoints(-100.0, 0.0, 100.0, 30);
    g_slaveAddress = QStringLiteral("01");
    p.page.findChild<QLabel *>("lb_xielv")->setText(QStringLiteral("-1.0 mV/pH"));

    const QString path = QDir::current().absoluteFilePath(QStringLiteral("result.pdf"));
    QVERIFY(p.page.saveReportTo(path));
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().kind, Messages::Kind::Information);
    QCOMPARE(Messages::recorded().first().text, "The calibration report was saved to " + path);
    REQUIRE_PDFTOTEXT();
    const QString text = pdfText(path);
    QVERIFY2(text.contains(slope) && text.contains("-171.2") && !text.contains("-1.0 mV/pH"), qPrintable(text));
    // Matches "Probe address", one or more spaces, then 10 as a whole word.
    QVERIFY2(QRegularExpression("Probe address +10\\b").match(text).hasMatch(), qPrintable(text));

    // An unwritable path makes saveReportTo return false and record a second, error box.
    QVERIFY(!p.page.saveReportTo(QStringLiteral("/nonexistent-dir/result.pdf")));
    QCOMPARE(Messages::recorded().size(), 2);
    QCOMPARE(Messages::recorded().last().title, QString("Calibration report"));
    QVERIFY(Messages::recorded().last().text.startsWith("The report could not be written to /nonexistent-dir/result.pdf: "));
}

// "Check with a buffer…" after the evaluation: the buffer's pH asked, the
// probe's pH read through the hub, the error judged against the limit, shown
// and recorded in a row of its own that the evaluation's report names.
void TestBiaodingjieguo::checkStandard_data()
{
    QTest::addColumn<QString>("buffer");
    // Hundredths of pH; 703 reads as pH 7.03.
    QTest::addColumn<int>("hundredths"); // the probe's reading
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("within");
    QTest::newRow("within") << "7.00" << 703 << "Buffer 7.00: pH 7.03, error +0.03 pH, within limits" << true;
    // 9.13 - 9.18 = -0.05 lies exactly on the ±0.05 limit and still counts as within.
    QTest::newRow("on the limit") << "9.18" << 913 << "Buffer 9.18: pH 9.13, error -0.05 pH, within limits" << true;
    QTest::newRow("outside") << "4.01" << 411
                             << "Buffer 4.01: pH 4.11, error +0.10 pH, outside limits: error 0.10 pH beyond ±0.05 pH"
                             << false;
}

void TestBiaodingjieguo::checkStandard()
{
    QFETCH(QString, buffer);
    QFETCH(int, hundredths);
    QFETCH(QString, status);
    QFETCH(bool, within);
    HubFixture f;
    biaodingjieguo page;
    WiringParts parts;
    parts.hub = f.hub.get();
    parts.result = &page;
    QCOMPARE(connectWiring(parts), 0);
    auto *check = page.findChild<QPushButton *>("bt_jiancha");
    QCOMPARE(check->text(), QString("Check with a buffer…"));
    QVERIFY(!check->isEnabled()); // nothing to check before an evaluation
    QVERIFY(storeOperator("C. Tech"));
    // The operator and probe serial stored here appear in the check's record as operatorName and
    // probeSerial.
    QVERIFY(storeProbe("COM1", 1, {"21A0457", ""}));
    setPoints(-177, 0, 177, 25);
    page.duqushuju();
    QVERIFY(check->isEnabled());
    const int sent = f.line->writes.size();

    // The first answer is the buffer's pH. The second gives lot B-12 and an empty expiry.
    Messages::setPromptAnswers({{buffer}, {"B-12", ""}});
    check->click();
    // The pH, then the buffer's lot and expiry.
    QVERIFY(Messages::prompted().size() >= 2);
    QCOMPARE(Messages::prompted().at(0).title, QString("Check with a buffer"));
    QCOMPARE(Messages::prompted().at(1).title, QString("Standard solutions"));
    QCOMPARE(f.line->writes.size(), sent + 1);
    // Exactly one request goes out: address 01, function 03, starting at register 2, reading 0x18
    // = 24 registers, which is the length phAnswer returns.
    QCOMPARE(f.lastWrite(), HubFixture::frame("01 03 00 02 00 18"));
    // While the read is pending the button stays disabled, so a second check cannot start.
    QVERIFY(page.isChecking() && !check->isEnabled());
    QCOMPARE(page.findChild<QLabel *>("lb_tishi")->text(), "Reading the probe's pH in buffer " + buffer + "…");

    // The answer is handled before answer returns, so the page has already finished checking on
    // the next line.
    f.answer(phAnswer(quint16(hundredths)));
    QVERIFY(!page.isChecking() && check->isEnabled());
    auto *statusLine = page.findChild<QLabel *>("lb_tishi");
    QCOMPARE(statusLine->text(), status);
    // The status line turns red only when the error is outside the limit.
    QCOMPARE(statusLine->styleSheet().contains("color: rgb(200, 0, 0)"), !within);

    const QVector<CalibrationRecord> records = readCalibrations();
    const CalibrationRecord &r = records.first();
    QCOMPARE(QStringList({r.sensor, r.point, r.entered, r.readBack, r.checkStandard, r.operatorName, r.probeSerial,
                          r.solutionLot, r.limits, r.nextDue}),
             QStringList({"pH", "check " + buffer, buffer, QString::number(hundredths / 100.0, 'f', 2), status,
                          "C. Tech", "21A0457", "B-12", QString::fromUtf8("error ±0.05 pH"), ""}));
    QCOMPARE(r.verdict.startsWith("within limits"), within);
    // The check row is newest, and the evaluation it follows is just behind it.
    QCOMPARE(records.at(1).point, QString("evaluation"));

    // The evaluation's report names the check made after it.
    const CalibrationReport report = buildReport(records, records.at(1));
    bool named = false;
    for (const ReportLine &l : report.facts)
        named = named || (l.label == "Check standard" && l.value == QString("%1 (row %2)").arg(status).arg(r.id));
    QVERIFY(named);
}

// No answer: the status line says so in red and no row is written; a closed
// port asks for nothing.
void TestBiaodingjieguo::checkWithoutAnswerRecordsNothing()
{
    HubFixture f;
    g_baudRate = "1200"; // no baud-rate search after the time-out
    biaodingjieguo page;
    WiringParts parts;
    parts.hub = f.hub.get();
    parts.result = &page;
    QCOMPARE(connectWiring(parts), 0);
    setPoints(-177, 0, 177, 25);
    page.duqushuju();
    const int rows = readCalibrations().size();
    auto *check = page.findChild<QPushButton *>("bt_jiancha");
    Messages::setPromptAnswers({{"7.00"}, {"", ""}});
    check->click();
    QVERIFY(page.isChecking());
    // No answer comes within these 11 s of the fixture's clock. The page gives up, re-enables the
    // button and writes no row.
    f.clock.advance(11000);
    QVERIFY(!page.isChecking() && check->isEnabled());
    auto *statusLine = page.findChild<QLabel *>("lb_tishi");
    QVERIFY2(statusLine->text().startsWith("The check was not recorded: "), qPrintable(statusLine->text()));
    QVERIFY(statusLine->styleSheet().contains("color: rgb(200, 0, 0)"));
    QCOMPARE(readCalibrations().size(), rows);

    // A buffer that is no pH value is refused before anything is sent.
    const int sent = f.line->writes.size();
    Messages::clearRecorded();
    // 15 is outside 0 to 14, so one box explains it and the frame count stays unchanged.
    Messages::setPromptAnswers({{"15"}});
    check->click();
    QCOMPARE(Messages::recorded().size(), 1);
    QCOMPARE(Messages::recorded().first().text, QString("A buffer's pH lies between 0 and 14, not 15."));
    QCOMPARE(f.line->writes.size(), sent);

    // With the port marked closed, the click only records the port message.
    g_portOpen = 0;
    Messages::clearRecorded();
    check->click();
    QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    QCOMPARE(f.line->writes.size(), sent);
}

// Creates the application and runs each private slot in declaration order, every data row of a
// _data slot included.
QTEST_MAIN(TestBiaodingjieguo)
#include "tst_biaodingjieguo.moc"
