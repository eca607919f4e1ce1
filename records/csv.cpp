/*
 * Builds one CSV line: fields with a comma, quote, CR or LF are quoted with inner quotes doubled,
 * then joined by commas and ended by CR LF.
 */
#include "csv.h"

namespace {

QString csvField(const QString &field)
{
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : special)
        if (field.contains(c))
            return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                   + QLatin1Char('"');
    return field;
}

} // namespace

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csvField(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}
