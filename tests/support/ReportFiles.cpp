#include "support/ReportFiles.h"

#include <QDir>
#include <QFile>

#include "platform/Encoding.h"
#include "support/AppFixture.h"

QString CrLfLines(const QStringList& lines)
{
    QString out;
    for (const QString& l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

void WriteAnsiFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(StringToAnsi(text));
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString ReadAnsiFile(const QString& path) { return AnsiToString(ReadFileBytes(path)); }

TMDIChild* OpenReport(TAppFixture& f, const QString& path)
{
    const int before = int(MainForm->Children().size());
    f.Seam.FileAnswers.enqueue(path);
    MainForm->FileOpen->trigger();
    f.Settle();
    if (MainForm->Children().size() != before + 1)
        return nullptr;
    return MainForm->Children().last();
}

QStringList FolderEntries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
