/*
 * Turns live values into CSV rows and writes them to a file, one flushed row at a time.
 * LiveUnits::follow tracks units and turbidity mode, and liveLogHeader names the columns from
 * them. write puts a fresh header line ahead of any row whose header differs from the one in
 * force. open comes first; in Append mode it scans the existing file to learn its last header and
 * to end a line cut short. A failed write closes the file, so isOpen turns false and the recording
 * ends.
 */
#include "livelog.h"

#include "csv.h"

namespace {

const QString kStatusOk = QStringLiteral("ok");
const QString kStatusNoAnswer = QStringLiteral("no answer");
const QString kStatusBusScan = QStringLiteral("bus scan");

// Columns between probe_address and status.
constexpr int kValueColumns = 10;

QString fileError(const QFile &file)
{
    return file.fileName() + QStringLiteral(": ") + file.errorString();
}

} // namespace

void LiveUnits::follow(const LiveValues &v, int turbidityMode)
{
    // An empty unit from decodeLive means a code not in the list, so the unit before stays.
    if (!v.conductivityUnit.isEmpty())
        conductivity = v.conductivityUnit;
    if (!v.tdsUnit.isEmpty())
        tds = v.tdsUnit;
    if (!v.turbidityUnit.isEmpty())
        turbidity = v.turbidityUnit;
    // Any other mode, including 0 for nothing read and the unknown mode, leaves suspendedSolids as
    // it was.
    if (turbidityMode == 1 || turbidityMode == 2)
        suspendedSolids = turbidityMode == 2;
}

QString unitColumnText(const QString &unit)
{
    QString out;
    for (const QChar c : unit) {
        // Both the micro sign and Greek mu become "u". For example, "µS/cm" gives "uS_cm", "%"
        // gives "pct" and "°C" gives "C".
        if (c == QChar(0x00B5) || c == QChar(0x03BC))
            out += QLatin1Char('u');
        else if (c == QLatin1Char('%'))
            out += QStringLiteral("pct");
        else if (c == QChar(0x2103)) // ℃
            out += QLatin1Char('C');
        else if (c == QChar(0x00B0)) // the ° of "°C"
            continue;
        else if (c.unicode() < 128 && c.isLetterOrNumber())
            out += c;
        else
            out += QLatin1Char('_');
    }
    return out;
}

QStringList liveLogHeader(const LiveUnits &u)
{
    // The column name follows the mode, so a mode switch while recording makes write start a new
    // header line.
    const QString turbidity = u.suspendedSolids ? QStringLiteral("suspended_solids_") : QStringLiteral("turbidity_");
    return {QStringLiteral("time_utc"),
            QStringLiteral("probe_address"),
            QStringLiteral("conductivity_") + unitColumnText(u.conductivity),
            QStringLiteral("tds_") + unitColumnText(u.tds),
            QStringLiteral("temperature_C"),
            QStringLiteral("ph"),
            QStringLiteral("orp_mV"),
            turbidity + unitColumnText(u.turbidity),
            QStringLiteral("dissolved_oxygen_mg_L"),
            QStringLiteral("saturation_pct"),
            QStringLiteral("oxygen_partial_pressure_mbar"),
            QStringLiteral("depth_m"),
            QStringLiteral("status"),
            // After status, so a reader of the earlier columns finds each where it was.
            QStringLiteral("probe_serial"),
            QStringLiteral("probe_name")};
}

QStringList liveLogRow(const QDateTime &utc, const ProbeIdentity &probe, const LiveValues &v)
{
    // The time is converted to UTC whatever zone the caller passes, and keeps its milliseconds.
    return {utc.toUTC().toString(Qt::ISODateWithMs), probeColumnText(probe), v.conductivity, v.tds, v.temperature, v.ph, v.orp,
            v.turbidity, v.dissolvedOxygen, v.saturation, v.partialPressure, v.depth, kStatusOk, probe.serial, probe.name};
}

QStringList liveLogGapRow(const QDateTime &utc, const ProbeIdentity &probe, LiveGap why)
{
    QStringList row{utc.toUTC().toString(Qt::ISODateWithMs), probeColumnText(probe)};
    // Ten empty cells keep status, serial and name in the same columns as on a value row.
    for (int i = 0; i < kValueColumns; ++i)
        row << QString();
    return row << (why == LiveGap::BusScan ? kStatusBusScan : kStatusNoAnswer) << probe.serial << probe.name;
}

bool LiveLog::open(const QString &path, Mode mode, QString *error)
{
    // State from a previous file is reset first, so even a failed open leaves no stale header,
    // probe or row count.
    close();
    m_units = LiveUnits();
    m_probe = ProbeIdentity();
    m_header.clear();
    m_lastWritten.clear();
    m_rows = 0;
    m_file.setFileName(path);
    const QIODevice::OpenMode how =
        mode == Mode::Append ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Truncate;
    if (!m_file.open(how)) {
        if (error)
            *error = fileError(m_file);
        return false;
    }
    if (mode == Mode::Append && m_file.size() > 0) {
        // The header in force is the file's last one; a row cut short by a
        // crash is ended, so the next row starts on a line of its own.
        char last = '\n';
        while (!m_file.atEnd()) {
            const QByteArray line = m_file.readLine();
            // A later header replaces an earlier one, so m_header ends as the file's last. trimmed
            // strips any line end before CRLF is added for the comparison in write.
            if (line.startsWith("time_utc,"))
                m_header = QString::fromUtf8(line).trimmed() + QStringLiteral("\r\n");
            // An empty read leaves the last byte seen unchanged.
            last = line.isEmpty() ? last : line.back();
        }
        // The scan leaves the position at the end, so the line end goes after the cut-off row.
        if (last != '\n' && m_file.write("\r\n") != 2) {
            if (error)
                *error = fileError(m_file);
            close();
            return false;
        }
    }
    if (mode == Mode::Append && !m_file.isSequential())
        m_file.seek(m_file.size());
    return true;
}

void LiveLog::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool LiveLog::write(const QStringList &row, QString *error)
{
    const QString header = csvLine(liveLogHeader(m_units));
    // The header is rebuilt from the current units for every row. It is written only when it
    // differs from the one in force, for example on the first row of a replaced or empty file,
    // where m_header is empty.
    const QString text = (header != m_header ? header : QString()) + csvLine(row);
    const QByteArray bytes = text.toUtf8();
    // On a short write or a failed flush the file is closed, and m_header, m_lastWritten and
    // m_rows keep their earlier values.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        if (error)
            *error = fileError(m_file);
        close();
        return false;
    }
    m_header = header;
    m_lastWritten = text.chopped(2);
    ++m_rows;
    return true;
}

bool LiveLog::appendValues(const QDateTime &utc, const LiveValues &v, int turbidityMode, QString *error)
{
    // Units follow first, so a unit change shows in the header written ahead of this very row.
    m_units.follow(v, turbidityMode);
    return write(liveLogRow(utc, m_probe, v), error);
}

bool LiveLog::appendGap(const QDateTime &utc, LiveGap why, QString *error)
{
    // A gap row leaves the units untouched, so it never changes the header.
    return write(liveLogGapRow(utc, m_probe, why), error);
}
