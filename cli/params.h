#pragma once
// The probe's parameters under the names scripts use (group.name), turned
// into and out of the parameter pages' own rules: the same decoding, range
// checks and write frames, so a terminal cannot write what a page refuses.
// No I/O here; the commands in paramcommands.cpp talk to the probe.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "catalogue.h"
#include "conductivityrules.h"
#include "dorules.h"
#include "turbidityrules.h"

enum class ParamGroup { Conductivity, DissolvedOxygen, Electrode, Turbidity };

const QVector<ParamGroup> &allParamGroups(); // in the order they are shown and written
QString groupName(ParamGroup g);             // "dissolved_oxygen"
bool groupFromName(const QString &name, ParamGroup *g);
// The names of a group's parameters in the order they are shown; settable
// ones only when settableOnly (turbidity's wiper_status is shown, not set).
QStringList parameterNames(ParamGroup g, bool settableOnly = false);
// The hub operation that reads the group's registers.
Op groupReadOperation(ParamGroup g);

// One parameter as read.
struct ParamValue {
    QString name;
    QString text;    // as the page shows it; "" when the probe holds nothing the page can show
    bool number = false; // JSON number; otherwise a JSON string
    QString unit;    // shown in the table only ("min", "‰", the turbidity unit)
};

// The group's answer as its parameters. turbidityMode names the turbidity
// units as turbidityUnitNames() does: 1 turbidity, kUnknownTurbidityMode no
// name (the main unit is shown empty), else suspended solids. exact: every digit the register holds,
// for a backup that restores the same register values; the page shows the
// electrode coefficients with 2 decimals of their 3.
QVector<ParamValue> decodeGroup(ParamGroup g, const QString &response, int turbidityMode, bool exact = false);

struct GroupReading {
    ParamGroup group;
    QVector<ParamValue> values;
};
// {"conductivity": {"temperature_compensation": "enable", ...}, ...}, indented.
QString paramsJson(const QVector<GroupReading> &groups);
// The readable form: each group's name, then one line per parameter.
QString paramsTable(const QVector<GroupReading> &groups);

// One value to set.
struct Assignment {
    ParamGroup group = ParamGroup::Conductivity;
    QString name;
    QString value; // as typed
};
// "group.name=value"; an error text when it is not one (unknown group or
// name, a parameter that is not set, no value).
QString parseAssignment(const QString &text, Assignment *a);
// A backup (or params --json output): every settable value in it. wiper_status
// is skipped; an error text for anything else that is not a known parameter.
QString parseBackup(const QByteArray &json, QVector<Assignment> *out);

// The write of one group: what the probe holds now with the assignments over
// it, through the page's builder. A refusal names the parameter and carries
// the page's warning ("conductivity.tds_factor: TDS conversion coefficient is
// out of range: Please fill in the value from 1-7!"); nothing is sent then.
struct GroupWrite {
    ParamGroup group = ParamGroup::Conductivity;
    QString refusal;
    QString frame;
    // The register values written, for the read-back check.
    QVector<quint16> conductivity;
    DoRegisters dissolvedOxygen;
    ElectrodeRegisters electrode;
    TurbidityRegisters turbidity;
    bool ok() const { return refusal.isEmpty(); }
};
GroupWrite buildGroupWrite(ParamGroup g, const QString &currentAnswer, const QVector<Assignment> &assignments,
                           const QString &slaveAddress, int turbidityMode);

// True when the read-back answer holds the register values the write wrote,
// checked by the page's own read-back rule.
bool groupHeld(const GroupWrite &w, const QString &readBack);
// What differs, parameter by parameter: "filter_constant holds 5 (asked 7)".
QStringList heldDifferences(const GroupWrite &w, const QString &readBack, int turbidityMode);
