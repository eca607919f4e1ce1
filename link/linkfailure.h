#pragma once
// Why an operation ended without its result, as the hub reports it with
// operationFailed(code, exception), and the words a page shows for it.
#include <QString>

namespace LinkFailure {
constexpr int NoAnswer = 0;    // silence until the time-out
constexpr int NoAddress = -1;  // not sent: the probe's address is not known yet
constexpr int PortClosed = -2; // not sent: no port is open
constexpr int BadFrame = -3;   // not sent: the request text is not a frame
constexpr int MaybeTaken = -4; // a write without an answer: the probe may have taken it
// Any positive value is the exception code of the probe's refusal.
} // namespace LinkFailure

// "No answer from the probe", "The probe refused the request (exception 02:
// illegal data address)", ...
QString linkFailureText(int exception);
