// The result page: what it shows for the points the pH page left, its plot,
// going back, and its layout. The arithmetic itself is tested with the rules.
#include "biaodingjieguo.h"
#include "globals.h"
#include "messages.h"
#include "scaling.h"

#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

namespace {

struct ResultPage {
    biaodingjieguo page;

    QString text(const char *name) const { return page.findChild<QLabel *>(name)->text(); }
    QwtPlot *plot() const { return page.findChild<QwtPlot *>("qwtPlot"); }
    QList<QwtPlotCurve *> curves() const
    {
        QList<QwtPlotCurve *> list;
        for (QwtPlotItem *item : plot()->itemList(QwtPlotItem::Rtti_PlotCurve))
            list << static_cast<QwtPlotCurve *>(item);
        return list;
    }
    QString animation() const
    {
        const QMovie *movie = page.findChild<QLabel *>("lb_tupian")->movie();
        return movie ? movie->fileName() : QString();
    }
};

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
private slots:
    void init();

    void shown_data();
    void shown();
    void plotReplacedOnEachShowing();
    void previousPage_data();
    void previousPage();
    void layout();
};

void TestBiaodingjieguo::init()
{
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

    QTest::newRow("good") << 177.0 << 25.0 << "99.9034" << "The performance of sensor is good!"
                          << ":/images/images/biaoqing1.gif";
    QTest::newRow("average") << 150.0 << 25.0 << "84.6638" << "Average performance of the sensor!"
                             << ":/images/images/biaoqing2.gif";
    QTest::newRow("qualified") << 130.0 << 25.0 << "73.3765" << "Qualified performance or the sensor!"
                               << ":/images/images/biaoqing5.gif";
    QTest::newRow("replace") << 100.0 << 25.0 << "56.4431" << "The sensor must be replaced!"
                             << ":/images/images/biaoqing4.gif";
    QTest::newRow("positive slope") << -177.0 << 25.0 << "99.9034" << "The performance of sensor is good!"
                                    << ":/images/images/biaoqing1.gif";
}

void TestBiaodingjieguo::shown()
{
    QFETCH(double, mv);
    QFETCH(double, celsius);
    QFETCH(QString, percent);
    QFETCH(QString, sentence);
    QFETCH(QString, animation);

    ResultPage p;
    QCOMPARE(p.text("lb_xingneng"), QString("The performance of sensor is good!"));
    setPoints(-mv, 0, mv, celsius);
    p.page.duqushuju();
    QCOMPARE(p.text("lb_baifenshu"), percent);
    QCOMPARE(p.text("lb_xingneng"), sentence);
    QCOMPARE(p.animation(), animation);
    QCOMPARE(p.page.findChild<QLabel *>("lb_tupian")->accessibleName(), sentence);
}

void TestBiaodingjieguo::plotReplacedOnEachShowing()
{
    ResultPage p;
    QCOMPARE(p.plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 14));
    QCOMPARE(p.plot()->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(-600, 600));

    // Points on the line y = -50x + 350: the fit passes through them exactly.
    g_phBufferAlkaline = 10.0;
    g_phBufferNeutral = 7.0;
    g_phBufferAcid = 4.0;
    g_mvAlkaline = -150;
    g_mvNeutral = 0;
    g_mvAcid = 150;
    g_calTemperature = 25;
    p.page.duqushuju();
    p.page.duqushuju(); // shown twice without a new calibration

    QList<QwtPlotCurve *> curves = p.curves();
    QCOMPARE(curves.size(), 4);
    const QVector<QPointF> line = samples(curves.at(0));
    QCOMPARE(line.size(), 14);
    QCOMPARE(line.first(), QPointF(0, 350));
    QCOMPARE(line.last(), QPointF(13, -300));
    QCOMPARE(samples(curves.at(1)), QVector<QPointF>{QPointF(10, -150)});
    QCOMPARE(samples(curves.at(2)), QVector<QPointF>{QPointF(7, 0)});
    QCOMPARE(samples(curves.at(3)), QVector<QPointF>{QPointF(4, 150)});

    // A new calibration replaces the points and the line.
    g_mvAcid = 180;
    p.page.duqushuju();
    curves = p.curves();
    QCOMPARE(curves.size(), 4);
    QCOMPARE(samples(curves.at(0)).size(), 14);
    QCOMPARE(samples(curves.at(3)), QVector<QPointF>{QPointF(4, 180)});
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
    g_portOpen = portOpen;
    QSignalSpy spy(&p.page, &biaodingjieguo::tozhudakaishezhijiaozhun);
    QTest::mouseClick(p.page.findChild<QPushButton *>("bt_queding"), Qt::LeftButton);
    QCOMPARE(spy.count(), back);
    QCOMPARE(Messages::recorded().size(), boxes);
    if (boxes) {
        QCOMPARE(Messages::recorded().first().title, QString("Serial port problem"));
        QCOMPARE(Messages::recorded().first().text, QString("The serial port is not open, please set!"));
    } else {
        QCOMPARE(p.page.findChild<QLabel *>("lb_tupian")->movie()->state(), QMovie::NotRunning);
    }
}

void TestBiaodingjieguo::layout()
{
    setDesktopSizeOverride(QSize(1366, 768));
    ResultPage p;
    setDesktopSizeOverride(QSize());
    QCOMPARE(p.page.minimumSize(), QSize(947, 455));
    QCOMPARE(p.page.maximumSize(), QSize(947, 455));
    QCOMPARE(p.plot()->geometry(), QRect(412, 71, 505, 327));
    QCOMPARE(p.page.findChild<QLabel *>("label_7")->font().pointSize(), 17);
    QCOMPARE(p.page.findChild<QLabel *>("lb_xingneng")->font().pointSize(), 22);
    QCOMPARE(p.text("lb_tishi"), QString("Click the previous page to return to the calibration setting interface"));
    QCOMPARE(p.page.findChild<QPushButton *>("bt_queding")->text(), QString("Previous page"));
}

QTEST_MAIN(TestBiaodingjieguo)
#include "tst_biaodingjieguo.moc"
