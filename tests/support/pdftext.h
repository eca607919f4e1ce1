#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, for tests that
// check what a written report says. The tool belongs to the test set-up
// (scripts/setup.sh installs it), so a test that needs it fails, naming it,
// where it is missing: a PDF check never passes by not running.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

#define REQUIRE_PDFTOTEXT()                                                                        \
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),               \
             "pdftotext is not installed (Debian package poppler-utils; scripts/setup.sh installs it)")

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
