#include "calibrationrecorder.h"

#include "calibrationhistory.h"
#include "messages.h"

#include <QCoreApplication>

bool CalibrationRecorder::save(const CalibrationRecord &record, QWidget *page)
{
    QString error;
    if (appendCalibration(record, &error)) {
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
