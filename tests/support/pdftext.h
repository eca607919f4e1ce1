#pragma once
// The text of a PDF as pdftotext (poppler-utils) reads it, for tests that
// check what a written report says. The tool belongs to the test set-up
// (scripts/setup.sh installs it), so a test that needs it fails, naming it,
// where it is missing: a PDF check never passes by not running.
#include <QProcess>
#include <QRegularExpression>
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

// The words of a PDF's pages that reach past the right margin (in points
// from the page's left edge): clipped there, they are not on the paper.
inline QStringList pdfWordsPast(const QString &path, double rightMarginPt)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("(pdftotext could not read %1)").arg(path)};
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    QStringList past;
    double pageWidth = 0;
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)"|<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            pageWidth = m.captured(1).toDouble();
        else if (m.captured(2).toDouble() > pageWidth - rightMarginPt)
            past << m.captured(3);
    }
    return past;
}
