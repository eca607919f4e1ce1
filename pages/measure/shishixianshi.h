#pragma once
// The live measurement display: every quantity of the probe, read every
// 2 seconds while the page is in front, and while a recording runs.
#include "livehistory.h"
#include "livelog.h"
#include "settingsstore.h"

#include <QDialog>
#include <QPointer>

namespace Ui {
class shishixianshi;
}
class ClockTimer;
class LiveRecorder;
class LiveTrend;
struct LiveValues;

class shishixianshi : public QDialog
{
    Q_OBJECT
public:
    explicit shishixianshi(QWidget *parent = nullptr);
    ~shishixianshi() override;

    ClockTimer *refreshTimer() const { return m_timer; }
    LiveRecorder *recorder() const { return m_recorder; }
    const LiveHistory &history() const { return m_history; }
    LiveTrend *trend() const; // null until "Trend…" opened it
    // Leaving the page keeps the refresh while a recording runs.
    bool keepsReading() const;

    // Records every refresh to the file (replaced); what "Record…" does
    // after its file dialog.
    void startRecording(const QString &path);

signals:
    void tozhudakaimokuaishuxing();
    void tochuankouduqushuju();
    void tozhudakaiorpbiaoding();

public slots:
    void resetGrid(QWidget *widget, double factorx, double factory);
    void on_bt_queding_clicked();
    void duqushuju();
    void xianshicanshuleixing();
    void xianshishuju();
    void xianshiduqushibai();
    // A read of this page ended without its answer (no answer, refused, not sent).
    void xianshishibai(int code, int exception);
    // The port was closed or lost: nothing to refresh until the page is opened again.
    void xianshichuankouzhuangtai(bool open);
    void showLineClaimed(bool claimed);
    void on_bt_jilu_clicked();
    void on_bt_qushi_clicked();

private:
    void showValues(const LiveValues &v);
    void stopRecording(const QString &why);
    void showRecordingState();
    // Values older than two refreshes are greyed, with their age beside
    // the probe's name: an outage never passes for a steady reading.
    void showAge();
    // What the connected probe is due for, as the main window's header says it.
    void showDue();

    Ui::shishixianshi *ui;
    ClockTimer *m_timer = nullptr;
    int m_polls = 0;
    int m_refreshesSinceDue = 0;
    bool m_lineClaimed = false; // a bus scan holds the line: no reads meanwhile
    qint64 m_lastAnswerMs = -1; // on the program's clock; -1 before the first
    bool m_stale = false;
    QList<QPair<QWidget *, QString>> m_valueStyles; // each value and unit with its own style
    LiveRecorder *m_recorder = nullptr;
    LiveHistory m_history;
    LiveUnits m_units; // as the labels show them, for the trend's names
    QPointer<LiveTrend> m_trend;
    // Read afresh on every answer; a store that cannot be read leaves the last value.
    StoredSetting m_ratio{QStringLiteral("scooter3"), QStringLiteral("yalishendubi"), QStringLiteral("100")};
    StoredSetting m_conductivityChoice{QStringLiteral("scooter2"), QStringLiteral("diandaotds"), QStringLiteral("1")};
};
