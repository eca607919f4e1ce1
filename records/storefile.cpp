#include "storefile.h"

#include <QStandardPaths>

QString defaultDataDirectory()
{
    // Named here rather than by the application's name, so the command-line
    // tool reads the records the program wrote.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/multiprobe");
}
