#pragma once
// What the probe held before a calibration wrote to it ("as found"), read
// from the registers the calibration writes and worded for the record. Plain
// functions on the read's answer; an answer short of its registers gives an
// empty text (nothing is claimed that was not read).
#include <QString>

// pH: 0x002C–0x0035, 10 registers: each point's two millivolt registers,
// the ORP offset register between them, the buffer choices, the temperature.
QString phAsFoundText(const QString &response);
// ORP: 0x0032, the offset.
QString orpAsFoundText(const QString &response);
// Dissolved oxygen: 0x0051–0x0053, zero, slope and concentration registers.
QString doAsFoundText(const QString &response);
// Turbidity and suspended solids: 0x003B–0x0047, the standard solution's
// value, the number of points and the points' values.
QString turbidityAsFoundText(const QString &response);

// The record's as-found when the read brought nothing to decode: "unknown
// (No answer from the probe)". reason is a LinkFailure value or the probe's
// exception code; a short answer is worded as such.
QString asFoundUnknownText(int reason);
QString asFoundShortAnswerText();

// When a calibration page reads what the probe holds: right before its first
// write after the page was opened, or after another probe was chosen, so the
// hub's queue sends the read first. The read's failure never stops the
// calibration: a refusal leaves the as-found unknown and the write goes on;
// silence or a closed port takes the write queued behind the read with it,
// and the write is then told as failed for the same reason.
class AsFoundRead
{
public:
    // The page was opened: its next write reads first.
    void reset();
    // Before a write whose chain starts with writeCode, to the probe at
    // address on port: true when the page is to ask for the read now.
    bool askBefore(int writeCode, const QString &port, const QString &address);
    // The read's answer, decoded by the page's decoder ("" when too short).
    void answered(const QString &decoded);
    // The read ended without an answer: the code of the write that went down
    // with it (the page reports it as that write's failure), or 0 when the
    // write goes on (or none was waiting).
    int failed(int reason);
    // What the record keeps: the decoded values, "unknown (…)", or "" before
    // any read of this calibration.
    QString text() const { return m_text; }

private:
    QString m_probe;      // port and address read since the page opened
    int m_waitingWrite = 0; // the write queued behind the read
    QString m_text;
};
