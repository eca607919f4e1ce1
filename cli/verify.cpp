/*
 * Checks the calibration record chain in a data directory's store and reports the verdict with an
 * exit code.
 */
#include "verify.h"

#include "calibrationrecord.h"
#include "clicommon.h"
#include "storeaccess.h"

#include <cstdio>

int runHistoryVerify(const QString &dir)
{
    return withStoreReadOnly(dir, [](QSqlDatabase &db, const QString &path) {
        bool ok = false;
        QString error;
        const ChainCheck check = verifyCalibrations(db, &ok, &error);
        if (!ok)
            return printError(QStringLiteral("cannot read the calibration records in %1: %2").arg(path, error));
        const QString text = chainVerdictText(check);
        // An empty store counts as good; a broken chain, or rows with no chain started, need
        // attention.
        const bool good = check.intact && (check.started || check.rows == 0);
        // A good verdict goes to standard output, any other to standard error.
        std::fprintf(good ? stdout : stderr, "%s\n", text.toUtf8().constData());
        return good ? 0 : kExitRecordAttention;
    });
}
