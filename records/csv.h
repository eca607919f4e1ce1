#pragma once
// CSV as spreadsheets read it: fields with a comma, a quote or a line break
// are quoted, quotes doubled; lines end in CR LF.
#include <QString>
#include <QStringList>

QString csvLine(const QStringList &fields);
