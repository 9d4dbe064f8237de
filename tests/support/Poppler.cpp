/*
 * Runs a command-line tool to its end and hands back its output as text; PdfText() builds on it.
 */
#include "support/Poppler.h"

#include <QProcess>
#include <QStandardPaths>

QString Poppler(const QString& tool, const QStringList& args)
{
    const QString exe = QStandardPaths::findExecutable(tool);
    if (exe.isEmpty())
        qFatal("%s is missing: install poppler-utils (scripts/dev.sh does)", qPrintable(tool));
    QProcess p;
    p.start(exe, args);
    // Also false when the tool could not start or is still running after 30 seconds.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& pdf, int page)
{
    const QString n = QString::number(page);
    // The same number as first and last page picks one page; the closing "-" sends the text to
    // standard output, where Poppler() reads it.
    return Poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                    pdf, QStringLiteral("-")});
}
