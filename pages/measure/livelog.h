#pragma once
// A recording of the live values: a CSV file with one row per refresh, each
// value as the live display shows it. Rows are written and flushed one at a
// time, so a crash or a pulled adapter loses at most the row being written.
#include "livedecode.h"
#include "probename.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

// The units the columns are named with. A unit the probe reports as a code
// we do not know keeps the one before, as the live display's labels do.
struct LiveUnits {
    QString conductivity = QStringLiteral("mS/cm");
    QString tds = QStringLiteral("ppm");
    QString turbidity = QStringLiteral("NTU");
    bool suspendedSolids = false; // the probe measures suspended solids, not turbidity

    void follow(const LiveValues &v, int turbidityMode);
};

// "µS/cm" -> "uS_cm": a unit as it may stand in a column name.
QString unitColumnText(const QString &unit);

// time_utc, then probe_address (the probe each row was read from), the
// values, status, and the serial and name typed for that probe (probe_serial,
// probe_name: empty when none was typed).
QStringList liveLogHeader(const LiveUnits &units);
QStringList liveLogRow(const QDateTime &utc, const ProbeIdentity &probe, const LiveValues &v);
// Why a refresh has no values: the probe was silent, or a bus scan held the line.
enum class LiveGap { NoAnswer, BusScan };
QStringList liveLogGapRow(const QDateTime &utc, const ProbeIdentity &probe, LiveGap why);

class LiveLog
{
public:
    enum class Mode { Replace, Append };

    // Append keeps what the file holds and writes a header only when the
    // file is empty or its last header differs from the next row's.
    bool open(const QString &path, Mode mode, QString *error);
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }
    int rows() const { return m_rows; }

    // The probe the following rows are read from.
    void setProbe(const ProbeIdentity &probe) { m_probe = probe; }

    // turbidityMode as the probe reported it last (1 turbidity, 2 suspended
    // solids, anything else: as before).
    bool appendValues(const QDateTime &utc, const LiveValues &v, int turbidityMode, QString *error);
    bool appendGap(const QDateTime &utc, LiveGap why, QString *error);

    // What the last append wrote (a header line first when it wrote one),
    // without the final line end.
    QString lastWritten() const { return m_lastWritten; }

private:
    bool write(const QStringList &row, QString *error);

    QFile m_file;
    LiveUnits m_units;
    ProbeIdentity m_probe;
    QString m_header; // the header line in force in the file, with its line end
    QString m_lastWritten;
    int m_rows = 0;
};
