#include "conductivityrules.h"

#include "codec.h"
#include "commsettings.h"
#include "paramentry.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The page's own translation context, so its texts are translated with its labels.
QString pageTr(const char *text)
{
    return QCoreApplication::translate("diandao_canshushezhi", text);
}

QString g6(double value)
{
    return QString::number(value, 'g', 6);
}

// The effective value of the cell: thousandths, then scaled by the cell
// constant code. Codes 0 and 1 are read although the page cannot choose them.
QString effectiveText(quint16 raw, int code)
{
    const double thousandths = g6(raw / 1000.0).toDouble();
    switch (code) {
    case 0: return g6(thousandths / 100.0);
    case 1: return g6(thousandths / 10.0);
    case 2: return g6(thousandths);
    case 3: return g6(thousandths * 10.0);
    default: return QString();
    }
}

struct NumericField {
    ConductivityWrite::Field field;
    QString text;
    double scale;
    double min, max;
    QString minText, maxText;
    QString title;
};

// The refusal of one field, or nothing (registerValue filled) when it is accepted.
bool checkField(const NumericField &f, ConductivityWrite *w, quint16 *registerValue)
{
    const ScaledEntry e = parseScaledEntry(f.text, f.scale, f.min, f.max);
    if (e.ok()) {
        *registerValue = quint16(e.registerValue);
        return true;
    }
    const QString range = f.minText + QLatin1Char('-') + f.maxText;
    w->refused = f.field;
    w->title = f.title;
    switch (e.fault) {
    case ScaledEntry::Fault::BelowMin:
    case ScaledEntry::Fault::AboveMax:
        w->text = pageTr("Please fill in the value from %1!").arg(range);
        w->bound = e.fault == ScaledEntry::Fault::BelowMin ? f.minText : f.maxText;
        break;
    default:
        // Not a number, or a fraction of the register's unit: it would be
        // written as 0. The user's text stays for correcting.
        w->text = entryFormatText(range, decimalsOfScale(f.scale));
        break;
    }
    return false;
}

} // namespace

ConductivityParams decodeConductivity(const QString &response)
{
    ConductivityParams p;
    // Only the registers the answer's byte count holds: the CRC of a short
    // answer is no register value.
    bool countOk = false;
    const int held = responseByte(response, 2).toInt(&countOk, 16) / 2;
    const int available = countOk ? qMin(held, kConductivityRegisterCount) : 0;
    for (int i = 0; i < available; ++i) {
        bool ok = false;
        const quint16 value = responseWord(response, 3 + 2 * i, &ok);
        if (!ok)
            break;
        p.registers.append(value);
    }
    const QVector<quint16> &r = p.registers;
    // The choices are the low hex digit of the register, as the probe has always been read.
    if (r.size() > 0)
        p.switchIndex = (r[0] & 0xF) == 0 ? 0 : 1;
    if (r.size() > 1)
        p.coefficient = QString::number(r[1] / 1000.0, 'f', 3);
    if (r.size() > 2) {
        const int code = r[2] & 0xF;
        p.cellIndex = code == 2 ? 0 : code == 3 ? 1 : -1;
        if (r.size() > 3)
            p.effectiveValue = effectiveText(r[3], code);
    }
    if (r.size() > 4)
        p.tds = QString::number(r[4] / 100.0, 'f', 2);
    return p;
}

ConductivityWrite buildConductivityWrite(const QString &slaveAddress, const ConductivityEntry &entry)
{
    using F = ConductivityWrite::Field;
    const bool constantTen = entry.cellIndex == 1;
    const QString cellTitle = pageTr("The effective value of the conductivity cell exceeds the range");
    const NumericField fields[] = {
        {F::Coefficient, entry.coefficient, 1000.0, 0.0, 0.039, QStringLiteral("0"), QStringLiteral("0.039"),
         pageTr("Temperature compensation exceeds the range")},
        constantTen ? NumericField{F::EffectiveValue, entry.effectiveValue, 100.0, 8.0, 12.0, QStringLiteral("8"),
                                   QStringLiteral("12"), cellTitle}
                    : NumericField{F::EffectiveValue, entry.effectiveValue, 1000.0, 0.8, 1.2, QStringLiteral("0.8"),
                                   QStringLiteral("1.2"), cellTitle},
        {F::Tds, entry.tds, 100.0, 1.0, 7.0, QStringLiteral("1"), QStringLiteral("7"),
         pageTr("TDS conversion coefficient is out of range")},
    };

    ConductivityWrite w;
    quint16 values[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!checkField(fields[i], &w, &values[i]))
            return w;

    w.registers = {quint16(entry.switchIndex == 0 ? 0 : 1), values[0], quint16(constantTen ? 3 : 2), values[1],
                   values[2]};
    if (!isSlaveAddressText(slaveAddress))
        return w;
    QStringList items;
    for (quint16 v : qAsConst(w.registers))
        items.append(registerText(v));
    w.frame = BuildFrame(slaveAddress + QStringLiteral(" 10 00 27 00 05 0A ") + items.join(QLatin1Char(' ')));
    return w;
}

bool conductivityHeld(const QVector<quint16> &written, const QString &response)
{
    const ConductivityParams read = decodeConductivity(response);
    return written.size() == kConductivityRegisterCount && read.registers == written;
}

DepthFactorEntry parseDepthFactor(const QString &text)
{
    auto tr = [](const char *t) { return QCoreApplication::translate("yali_canshushezhi", t); };
    DepthFactorEntry d;
    const ScaledEntry e = parseScaledEntry(text, 1.0, 1.0, 65535.0);
    if (e.ok()) {
        d.value = e.registerValue;
        return d;
    }
    d.title = tr("The pressure depth conversion factor exceeds the range");
    d.text = entryFormatText(QStringLiteral("1-65535"), 0);
    if (e.fault == ScaledEntry::Fault::BelowMin)
        d.bound = QStringLiteral("1");
    else if (e.fault == ScaledEntry::Fault::AboveMax)
        d.bound = QStringLiteral("65535");
    return d;
}

QString depthFactorText(const QString &stored)
{
    return QString::number(double(stored.trimmed().toInt()), 'g', 6);
}
