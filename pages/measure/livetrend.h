#pragma once
// The trend of one live value over the last 10 minutes, hour or day, from
// what the live display has read since the program started.
#include "livehistory.h"
#include "livelog.h"

#include <QDialog>

namespace Ui {
class LiveTrend;
}
class QwtPlotCurve;

class LiveTrend : public QDialog
{
    Q_OBJECT
public:
    explicit LiveTrend(const LiveHistory *history, QWidget *parent = nullptr);
    ~LiveTrend() override;

    // The units and mode the live display shows now, for the names.
    void setUnits(const LiveUnits &units);
    // Redraws from the history at the clock's present.
    void refresh();

    qint64 spanMs() const;
    LiveQuantity quantity() const;
    int shownSamples() const;

private:
    void fillQuantities();

    Ui::LiveTrend *ui;
    const LiveHistory *m_history;
    LiveUnits m_units;
    QwtPlotCurve *m_curve = nullptr;
    int m_spanShown = -1; // the span whose time axis is drawn
};
