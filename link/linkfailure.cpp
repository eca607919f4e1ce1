/*
 * Turns the exception value of operationFailed into translated words for a page.
 */
#include "linkfailure.h"

#include "frameassembler.h"

#include <QCoreApplication>

QString linkFailureText(int exception)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("LinkFailure", text); };
    switch (exception) {
    case LinkFailure::NoAnswer:
        return tr("No answer from the probe");
    case LinkFailure::NoAddress:
        return tr("Please click the read button first");
    case LinkFailure::PortClosed:
        return tr("The serial port is not open, please set!");
    case LinkFailure::BadFrame:
        return tr("The request could not be made; nothing was sent");
    case LinkFailure::MaybeTaken:
        return tr("No answer: the probe may have taken the value");
    // Any other value is read as a probe exception code in two upper-case hex digits, so 2 shows
    // as "02" and 11 as "0B", followed by its meaning from exceptionMeaning().
    default:
        return tr("The probe refused the request (exception %1: %2)")
            .arg(QStringLiteral("%1").arg(exception, 2, 16, QLatin1Char('0')).toUpper(), exceptionMeaning(exception));
    }
}
