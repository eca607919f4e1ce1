#include "calibrationrecorder.h"

#include <QCoreApplication>
#include <QLabel>

bool CalibrationRecorder::save(const CalibrationRecord &record, QLabel *status)
{
    QString error;
    if (appendCalibration(record, &error)) {
        m_told = false;
        return true;
    }
    qWarning("calibration record not saved: %s", qPrintable(error));
    if (!m_told && status) {
        status->setText(QCoreApplication::translate("CalibrationRecorder",
                                                    "The calibration record could not be saved: %1")
                            .arg(error));
    }
    m_told = true;
    return false;
}
