#pragma once
// The live display's recording: every refresh, answered or not, becomes a
// row of a CSV file until it is stopped, the port closes or the program ends.
#include "livelog.h"

#include <QObject>

class LiveRecorder : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces the file; false with the reason when it cannot be made.
    bool start(const QString &path, QString *error);
    void stop();

    bool isRecording() const { return m_log.isOpen(); }
    QString path() const { return m_log.path(); }
    int rows() const { return m_log.rows(); }
    qint64 elapsedMs() const; // on the program's clock, since start

    // "● REC 00:12:34 · 377 rows", or "" when not recording.
    QString indicatorText() const;

    void takeValues(const LiveValues &v, int turbidityMode);
    void takeGap(LiveGap why);

signals:
    void changed();
    // The file could not be written: the recording has stopped.
    void failed(const QString &why);

private:
    void written(bool ok, const QString &error);

    LiveLog m_log;
    qint64 m_startMs = 0;
};
