/*
 * Wraps a LiveLog in a QObject that starts and stops a recording, times it on the program's clock
 * and reports each write. Each take call stamps its row with the current UTC time and the probe at
 * the present slave address and port. written then emits changed, and failed if the write failed,
 * after which LiveLog has closed the file and isRecording is false.
 */
#include "liverecorder.h"

#include "clock.h"
#include "globals.h"

#include <QDateTime>

bool LiveRecorder::start(const QString &path, QString *error)
{
    // Always Replace: a new recording never appends to an old file.
    if (!m_log.open(path, LiveLog::Mode::Replace, error))
        return false;
    m_startMs = Clock::instance()->nowMs();
    emit changed();
    return true;
}

void LiveRecorder::stop()
{
    if (!isRecording())
        return;
    m_log.close();
    emit changed();
}

qint64 LiveRecorder::elapsedMs() const
{
    return isRecording() ? Clock::instance()->nowMs() - m_startMs : 0;
}

QString LiveRecorder::indicatorText() const
{
    if (!isRecording())
        return QString();
    // Hours do not wrap: 90061 s reads "25:01:01".
    const qint64 s = elapsedMs() / 1000;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(s / 3600, 2, 10, QLatin1Char('0'))
                             .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(s % 60, 2, 10, QLatin1Char('0'));
    return rows() == 1 ? tr("● REC %1 · 1 row").arg(time)
                       : tr("● REC %1 · %2 rows").arg(time).arg(rows());
}

void LiveRecorder::takeValues(const LiveValues &v, int turbidityMode)
{
    if (!isRecording())
        return;
    QString error;
    // The probe is looked up per row, so a change of address or port while recording shows in the
    // following rows.
    m_log.setProbe(probeAt(g_slaveAddress, g_portName));
    written(m_log.appendValues(QDateTime::currentDateTimeUtc(), v, turbidityMode, &error), error);
}

void LiveRecorder::takeGap(LiveGap why)
{
    if (!isRecording())
        return;
    QString error;
    m_log.setProbe(probeAt(g_slaveAddress, g_portName));
    written(m_log.appendGap(QDateTime::currentDateTimeUtc(), why, &error), error);
}

void LiveRecorder::written(bool ok, const QString &error)
{
    emit changed();
    if (!ok)
        emit failed(error);
}
