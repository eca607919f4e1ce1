#include "storefile.h"

#include <QSqlError>
#include <QStandardPaths>

QString defaultDataDirectory()
{
    // Named here rather than by the application's name, so the command-line
    // tool reads the records the program wrote.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/multiprobe");
}

QString storeProblemText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
