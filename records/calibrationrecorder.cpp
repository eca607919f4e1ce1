#include "calibrationrecorder.h"

#include "calibrationhistory.h"
#include "messages.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QDateTime>

bool CalibrationRecorder::save(const CalibrationRecord &record, QWidget *page)
{
    // The time is set here rather than by the store, so what the page keeps
    // of its row is the row itself.
    m_last = record;
    m_last.id = 0;
    if (m_last.time.isEmpty())
        m_last.time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // On the in-memory defaults a row would vanish at exit: say so once per
    // run rather than seem to keep it.
    if (settingsStoreIsFallback()) {
        static bool told = false;
        if (!told) {
            told = true;
            Messages::warning(page, QCoreApplication::translate("CalibrationRecorder", "Calibration record"),
                              QCoreApplication::translate("CalibrationRecorder",
                                                          "The calibration records cannot be kept in this run: "
                                                          "the local settings file could not be used.\n"
                                                          "The calibration itself is done; only its row in the "
                                                          "calibration history is missing."));
        }
        qWarning("calibration record not saved: the settings store runs on its in-memory defaults");
        return false;
    }
    QString error;
    if (appendCalibration(m_last, &error, QSqlDatabase::database(), &m_last.id)) {
        m_told = false;
        CalibrationHistory::refreshOpenWindow();
        return true;
    }
    qWarning("calibration record not saved: %s", qPrintable(error));
    if (!m_told) {
        m_told = true;
        Messages::warning(page, QCoreApplication::translate("CalibrationRecorder", "Calibration record"),
                          QCoreApplication::translate("CalibrationRecorder",
                                                      "The calibration record could not be saved: %1\n"
                                                      "The calibration itself is done; only its row in the "
                                                      "calibration history is missing.")
                              .arg(error));
    }
    return false;
}
