#pragma once
// The time axis of the calibration trend plots: seconds, labelled "0S",
// "10S" ... "60S". One class for every plot that shows a run over time.
#include <qwt_scale_draw.h>

class TimeScaleDraw : public QwtScaleDraw
{
public:
    QwtText label(double value) const override;
};
