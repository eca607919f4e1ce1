// Memory of the live trend: RSS after 24 hours of refreshes every 2 s in
// virtual time, with the trend window open, against RSS after the first hour.
// The history keeps 24 hours and drops what is older, so the two stay close.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_trend_memory
#include "clock.h"
#include "livehistory.h"
#include "livetrend.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <cmath>
#include <cstdio>

namespace {

long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

LiveValues reading(qint64 ms)
{
    const double t = ms / 1000.0;
    LiveValues v;
    v.conductivity = QString::number(12.3 + 0.1 * std::sin(t / 600), 'f', 2);
    v.tds = QString::number(6170 + 10 * std::sin(t / 900), 'f', 0);
    v.temperature = QString::number(25 + std::sin(t / 3600), 'f', 1);
    v.ph = QString::number(7 + 0.05 * std::sin(t / 300), 'f', 2);
    v.orp = QString::number(215 + 3 * std::sin(t / 500), 'f', 1);
    v.turbidity = QString::number(123.5 + std::sin(t / 200), 'f', 3);
    v.dissolvedOxygen = QString::number(8.4 + 0.1 * std::sin(t / 700), 'f', 2);
    v.saturation = QString::number(101.7, 'f', 1);
    v.partialPressure = QString::number(215.9, 'f', 1);
    v.depth = QString::number(2.5, 'f', 2);
    return v;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ManualClock clock;
    Clock::setInstance(&clock);
    LiveHistory history;
    LiveTrend trend(&history);
    trend.show();

    const int stepMs = 2000;
    const qint64 hour = 3600 * 1000LL;
    long afterHour = 0;
    for (qint64 t = 0; t <= 24 * hour; t += stepMs) {
        history.add(clock.nowMs(), reading(clock.nowMs()));
        trend.refresh(); // as the live display does on every refresh with the trend open
        clock.advance(stepMs);
        if (t == hour) {
            app.processEvents();
            afterHour = rssKiB();
        }
    }
    // The widest span once, as a technician would look at the day.
    trend.findChild<QComboBox *>(QStringLiteral("cb_span"))->setCurrentIndex(2);
    app.processEvents();
    const long afterDay = rssKiB();
    std::printf("samples kept: %d; RSS after 1 h: %ld KiB; after 24 h: %ld KiB; ratio %.3f (goal <= 1.1)\n",
                history.size(), afterHour, afterDay, double(afterDay) / double(afterHour));
    Clock::setInstance(nullptr);
    return 0;
}
