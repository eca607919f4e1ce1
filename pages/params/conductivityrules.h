#pragma once
// The conductivity/TDS parameters the probe keeps in registers 0x0027..0x002B,
// and the local pressure-to-depth factor, as plain rules without any widget:
// what an answer shows, what a "Save" writes (or why it is refused), and
// whether the probe holds what was written. The page and the command-line
// tool both use them.
#include <QString>
#include <QVector>
#include <QtGlobal>

constexpr int kConductivityRegisterCount = 5; // 0x0027..0x002B

// One answer of the five-register read, as the page shows it.
struct ConductivityParams {
    // The register values read, 0x0027 first; fewer than five when the answer is short.
    QVector<quint16> registers;
    int switchIndex = -1;   // temperature compensation: 0 "enable", 1 "disable"; -1 not in the answer
    QString coefficient;    // compensation coefficient, 3 decimals ("0.020")
    int cellIndex = -1;     // cell constant: 0 "1.0" (code 2), 1 "10.0" (code 3); -1 no entry for the code
    QString effectiveValue; // effective value of the cell; "" when the code gives it no scale
    QString tds;            // TDS conversion factor, 2 decimals ("2.00")
    // An empty text or an index of -1 means: leave that field as it is.
    bool complete() const { return registers.size() == kConductivityRegisterCount; }
};

ConductivityParams decodeConductivity(const QString &response);

// What the user entered on the page: the two choices as combo indices, the
// three numbers as typed.
struct ConductivityEntry {
    int switchIndex = 0; // 0 enable, 1 disable
    QString coefficient;
    int cellIndex = 0;   // 0 constant 1.0, 1 constant 10.0
    QString effectiveValue;
    QString tds;
};

// A "Save": either the write frame and the registers it writes, or the
// refusal to show instead (nothing is sent then).
struct ConductivityWrite {
    enum class Field { None, Coefficient, EffectiveValue, Tds };
    Field refused = Field::None;
    QString title; // warning box
    QString text;
    QString bound; // put into the refused field; empty: the field stays as typed
    // Accepted: the complete frame text with its CRC items ("" when the slave
    // address is not a valid address text), and the five values it writes.
    QString frame;
    QVector<quint16> registers;
    bool ok() const { return refused == Field::None; }
};

// Checks the numbers in field order (coefficient, effective value, TDS): the
// first one out of range is refused with its bound, the first one that is not
// a number or has more decimals than its register holds is refused as typed.
ConductivityWrite buildConductivityWrite(const QString &slaveAddress, const ConductivityEntry &entry);

// True when the read-back answer holds exactly the registers written.
bool conductivityHeld(const QVector<quint16> &written, const QString &response);

// The pressure-to-depth factor kept in the local store: a whole number
// 1..65535. Anything else would later read as 0 and silently zero the depth.
struct DepthFactorEntry {
    int value = 0; // valid when ok()
    QString title; // warning box for a refusal
    QString text;
    QString bound; // put into the field; empty: the field stays as typed
    bool ok() const { return title.isEmpty(); }
};
DepthFactorEntry parseDepthFactor(const QString &text);

// The text of a stored factor as the page shows it: its whole-number value,
// 0 for a text that is not a whole number (as the live display reads it).
QString depthFactorText(const QString &stored);
