/*
 * Evaluates a pH calibration. fitLine fits a least-squares line to the (pH, mV) points, and
 * measuredSlope takes its slope, rounded to 3 decimals and without sign. theoreticalSlope gives
 * the Nernst slope at the temperature. evaluateSlope divides the two and rates the ratio in bands,
 * and ratingText and ratingAnimation turn the rating into a sentence and an animation number. The
 * other functions give the line's plot samples, its millivolts at pH 7 and one-decimal figures.
 */
#include "resultrules.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The result page's own translation context, so the sentences are
// translated with its labels.
QString pageTr(const char *text)
{
    return QCoreApplication::translate("biaodingjieguo", text);
}

// Gas constant x ln(10) over the Faraday constant (both scaled so the
// product with the absolute temperature gives millivolts).
constexpr double kNernstFactor = 19.14373326 / 96.487;
// Added to degrees Celsius to give the absolute temperature.
constexpr double kZeroCelsius = 273.15;
// One sample per whole pH from 0 to 13.
constexpr int kLineSamples = 14;
constexpr double kZeroPointPh = 7.0;

} // namespace

LineFit fitLine(const QVector<QPointF> &points)
{
    LineFit fit;
    const int n = points.size();
    // No points leave slope and intercept at 0.
    if (n == 0)
        return fit;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (const QPointF &p : points) {
        sx += p.x();
        sy += p.y();
        sxy += p.x() * p.y();
        sxx += p.x() * p.x();
    }
    const double mx = sx / n;
    const double my = sy / n;
    // The sum of squared deviations of x. It is zero only when all x values are equal, and then
    // the slope stays 0.
    const double spread = sxx - n * mx * mx;
    // E.g. (4, 177), (7, 0), (10, -177): the numerator is 708 - 1470 = -762... computed as -1062
    // over a spread of 18, giving slope -59 and intercept 413.
    fit.slope = spread != 0.0 ? (sxy - n * mx * my) / spread : 0.0;
    fit.intercept = my - fit.slope * mx;
    return fit;
}

double measuredSlope(double slope)
{
    // Rounding goes through text with 3 decimals. A leading '-' is dropped, so -59.1234 reads
    // 59.123.
    QString text = QString::number(slope, 'f', 3);
    if (text.contains(QLatin1Char('-')))
        text.remove(0, 1);
    return text.toDouble();
}

double theoreticalSlope(double celsius)
{
    // E.g. at 0 degrees: 273.15 x 0.19841, about 54.2 mV per pH.
    return (celsius + kZeroCelsius) * kNernstFactor;
}

SensorRating rateRatio(double ratio)
{
    // E.g. 0.9 is Average, 1.25 is Qualified and 0.65 is Replace.
    if (ratio >= 0.95 && ratio <= 1.05)
        return SensorRating::Good;
    if ((ratio >= 0.8 && ratio < 0.95) || (ratio > 1.05 && ratio <= 1.2))
        return SensorRating::Average;
    if ((ratio >= 0.7 && ratio < 0.8) || (ratio > 1.2 && ratio <= 1.3))
        return SensorRating::Qualified;
    // NaN fails every comparison above and lands here.
    return SensorRating::Replace; // also a ratio that is not a number
}

QString ratingText(SensorRating rating)
{
    switch (rating) {
    case SensorRating::Good: return pageTr("The performance of sensor is good!");
    case SensorRating::Average: return pageTr("Average performance of the sensor!");
    case SensorRating::Qualified: return pageTr("Qualified performance or the sensor!");
    case SensorRating::Replace: break;
    }
    return pageTr("The sensor must be replaced!");
}

int ratingAnimation(SensorRating rating)
{
    switch (rating) {
    case SensorRating::Good: return 1;
    case SensorRating::Average: return 2;
    case SensorRating::Qualified: return 5;
    case SensorRating::Replace: break;
    }
    return 4;
}

SlopeEvaluation evaluateSlope(const QVector<QPointF> &points, double celsius)
{
    SlopeEvaluation e;
    e.fit = fitLine(points);
    e.measured = measuredSlope(e.fit.slope);
    e.theoretical = theoreticalSlope(celsius);
    // The theoretical slope is zero only at -273.15 degrees. The ratio 0 then rates Replace.
    e.ratio = e.theoretical != 0.0 ? e.measured / e.theoretical : 0.0;
    // Two decimals always, so the page, the record and the report read alike.
    e.percent = QString::number(e.ratio * 100.0, 'f', 2);
    e.rating = rateRatio(e.ratio);
    return e;
}

QVector<QPointF> fittedLineSamples(const LineFit &fit)
{
    QVector<QPointF> samples;
    samples.reserve(kLineSamples);
    for (int i = 0; i < kLineSamples; ++i)
        samples.append(QPointF(i, fit.slope * i + fit.intercept));
    return samples;
}

double zeroPointMv(const LineFit &fit)
{
    return fit.slope * kZeroPointPh + fit.intercept;
}

QString oneDecimal(double value)
{
    // Rounds half away from zero, so -0.04 becomes -0.0 before the fix below.
    const double rounded = std::round(value * 10.0) / 10.0;
    // Adding 0.0 turns a negative zero into a positive one.
    return QString::number(rounded + 0.0, 'f', 1);
}

ElectrodeFigures electrodeFigures(const QVector<QPointF> &points)
{
    const LineFit fit = fitLine(points);
    ElectrodeFigures figures;
    figures.slope = oneDecimal(fit.slope);
    figures.zeroPoint = oneDecimal(zeroPointMv(fit));
    for (const QPointF &p : points)
        figures.points.append({QString::number(p.x(), 'f', 2), oneDecimal(p.y())});
    return figures;
}
