#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, for tests that
// check what a written report says. Tests skip that part on a machine
// without the tool.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool havePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text, one form feed after each page; empty when it could not be read.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
