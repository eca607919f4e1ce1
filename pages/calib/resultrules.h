#pragma once
// The evaluation of a pH calibration as plain rules without any widget: the
// straight line through the three (pH, mV) points, the electrode's
// theoretical slope at the calibration temperature, their ratio and the
// rating it earns, and the slope and zero point as figures. The result page
// only shows what these return.
#include <QPointF>
#include <QString>
#include <QVector>

// Least-squares line y = slope * x + intercept (mV over pH).
struct LineFit {
    double slope = 0.0;     // mV per pH unit, normally negative
    double intercept = 0.0; // mV at pH 0
};

// Points whose x values are all equal have no slope; the line is then
// flat through their mean, so the rating says the sensor must be replaced
// instead of showing a ratio that is not a number.
LineFit fitLine(const QVector<QPointF> &points);

// |slope| as the page reads it: the slope printed with 3 decimals, its sign dropped.
double measuredSlope(double slope);

// The Nernst slope in mV per pH at a temperature in degrees Celsius
// (59.155 at 25 degrees).
double theoreticalSlope(double celsius);

enum class SensorRating { Good, Average, Qualified, Replace };

// The bands meet: each limit belongs to the band nearer to a ratio of 1.
SensorRating rateRatio(double ratio);

QString ratingText(SensorRating rating);
// Number n of the animation ":/images/images/biaoqing<n>.gif" shown for a rating.
int ratingAnimation(SensorRating rating);

struct SlopeEvaluation {
    LineFit fit;
    double measured = 0.0;    // |k| to 3 decimals
    double theoretical = 0.0; // at the calibration temperature
    double ratio = 0.0;       // measured / theoretical
    QString percent;          // ratio x 100 with 2 decimals
    SensorRating rating = SensorRating::Replace;
};

// The whole evaluation of three calibration points at a temperature.
SlopeEvaluation evaluateSlope(const QVector<QPointF> &points, double celsius);

// The fitted line as it is drawn: (i, k*i + b) for i = 0 ... 13.
QVector<QPointF> fittedLineSamples(const LineFit &fit);

// The fitted line's millivolts at pH 7.00. With the slope, this is what
// shows an electrode tiring: the zero point drifts as the slope falls.
double zeroPointMv(const LineFit &fit);

// A figure with one decimal as the page shows it; a value that rounds to
// zero shows "0.0", never "-0.0".
QString oneDecimal(double value);

struct CalibrationPointRow {
    QString buffer; // pH with two decimals
    QString mv;     // one decimal
};

// The figures of electrode health beside the rating: the fitted slope in
// mV/pH with its sign, the zero point, and the points it was fitted to.
struct ElectrodeFigures {
    QString slope;
    QString zeroPoint;
    QVector<CalibrationPointRow> points;
};
ElectrodeFigures electrodeFigures(const QVector<QPointF> &points);
