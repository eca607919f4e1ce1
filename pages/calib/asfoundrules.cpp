/*
 * Decodes the answer of the register read a calibration page makes before its first write into the
 * as-found text, and tracks when that read is due. words() takes consecutive registers after the
 * answer's three header bytes, and each decoder words them. AsFoundRead remembers the probe last
 * read, the write queued behind the read and the resulting text, and reset() starts this over when
 * a page opens.
 */
#include "asfoundrules.h"

#include "codec.h"
#include "linkfailure.h"
#include "phrules.h"

#include <QCoreApplication>

#include <QStringList>
#include <QVector>

namespace {

constexpr int kFirstData = 3; // address, function, byte count

// count registers of the answer, or none when it holds fewer.
QVector<quint16> words(const QString &response, int count)
{
    QVector<quint16> out;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        // Register i lies at byte 3 + 2i, so register 0 is at bytes 3–4 and register 9 at bytes
        // 21–22; one missing register empties the whole result.
        const quint16 w = responseWord(response, kFirstData + 2 * i, &ok);
        if (!ok)
            return {};
        out << w;
    }
    return out;
}

// "0x003B 8000, 0x003C 0, ..." for registers from first.
QString registerList(const QVector<quint16> &w, int first)
{
    QStringList parts;
    // Register numbers print as four upper-case hex digits: first 0x3B with i = 2 gives "0x003D".
    for (int i = 0; i < w.size(); ++i)
        parts << QStringLiteral("0x%1 %2")
                     .arg(QString::number(first + i, 16).rightJustified(4, QLatin1Char('0')).toUpper())
                     .arg(w[i]);
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString phAsFoundText(const QString &response)
{
    const QVector<quint16> w = words(response, 10);
    if (w.isEmpty())
        return QString();
    // Each millivolt register is read as signed; register 6, the ORP offset between the points, is
    // left out of the text.
    const auto mv = [&w](int i) { return phMvText(phSignedMv(w[i])); };
    return QStringLiteral("alkaline %1 / %2 mV, neutral %3 / %4 mV, acid %5 / %6 mV, "
                          "choices 0x%7 0x%8, temperature %9 °C")
        .arg(mv(0), mv(1), mv(2), mv(3), mv(4), mv(5))
        .arg(w[7], 4, 16, QLatin1Char('0'))
        .arg(w[8], 4, 16, QLatin1Char('0'))
        .arg(QString::number(w[9] / 10.0, 'f', 1));
}

QString orpAsFoundText(const QString &response)
{
    const QVector<quint16> w = words(response, 1);
    if (w.isEmpty())
        return QString();
    // The offset is shown as a signed 16-bit number, so 0xFFF6 reads as -10.
    return QStringLiteral("offset %1").arg(qint16(w[0]));
}

QString doAsFoundText(const QString &response)
{
    const QVector<quint16> w = words(response, 3);
    return w.isEmpty() ? QString() : registerList(w, 0x51);
}

QString turbidityAsFoundText(const QString &response)
{
    const QVector<quint16> w = words(response, 13);
    return w.isEmpty() ? QString() : registerList(w, 0x3B);
}

QString asFoundUnknownText(int reason)
{
    return QCoreApplication::translate("AsFoundRules", "unknown (%1)").arg(linkFailureText(reason));
}

QString asFoundShortAnswerText()
{
    return QCoreApplication::translate("AsFoundRules", "unknown (the answer was too short)");
}

void AsFoundRead::reset()
{
    m_probe.clear();
    m_waitingWrite = 0;
}

bool AsFoundRead::askBefore(int writeCode, const QString &port, const QString &address)
{
    const QString probe = port + QLatin1Char('/') + address;
    // The key joins port and address; the same probe again asks nothing, while another probe
    // starts a fresh read and clears the previous text.
    if (probe == m_probe)
        return false;
    m_probe = probe;
    m_waitingWrite = writeCode;
    m_text.clear();
    return true;
}

void AsFoundRead::answered(const QString &decoded)
{
    m_waitingWrite = 0;
    // An empty decode means the answer was short of its registers, and is recorded as such rather
    // than left blank.
    m_text = decoded.isEmpty() ? asFoundShortAnswerText() : decoded;
}

int AsFoundRead::failed(int reason)
{
    m_text = asFoundUnknownText(reason);
    const int write = m_waitingWrite;
    m_waitingWrite = 0;
    // Only silence and a closed port empty the hub's queue; a refusal or an
    // address not yet known leave the write to go (or fail) by itself.
    if (reason != LinkFailure::NoAnswer && reason != LinkFailure::PortClosed)
        return 0;
    // Nothing was read: the next write of this calibration asks again.
    m_probe.clear();
    return write;
}
