/*
 * Builds report text, carries it to and from disk as ANSI bytes, and opens reports through the
 * main window's own command. CrLfLines() supplies the line ends, since WriteAnsiFile() writes the
 * text with the ends it already has. OpenReport() needs a running application fixture, while the
 * file and text helpers work without one.
 */
#include "support/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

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
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString ReadAnsiFile(const QString& path) { return AnsiToString(ReadFileBytes(path)); }

TMDIChild* OpenReport(TAppFixture& f, const QString& path)
{
    // The answer must be queued before the command is triggered, as the file dialog is answered
    // from that queue. Success means exactly one more child window: with 2 open before, 3 are
    // expected, and any other count gives nullptr.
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
    // On Unix, QDir::System brings in pipes, device nodes and broken links, which would otherwise
    // be left out.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList FormatExampleLines()
{
    // Passed through CrLfLines(), the empty last item makes the text end in two CR LF pairs.
    return {"[Options]",
            "Page.BottomMargin=10",
            "Page.TopMargin=10",
            "Page.LeftMargin=12.5",
            "Page.RightMargin=10",
            "Page.Length=297",
            "Page.Width=210",
            "Page.Orientation=0",
            "Page.PaperSize=A4",
            "[Band1]",
            "BandType=2",
            "Name=Band1",
            "Enabled=1",
            "Height=40",
            "Color=16777215",
            "Frame.Width=1",
            "Frame.Color=1",
            "Frame.DrawBottom=0",
            "Frame.DrawTop=0",
            "Frame.DrawLeft=0",
            "Frame.DrawRight=0",
            "[1]",
            "Type=TDsgShape",
            "Parent=Band1",
            "Left=20",
            "Top=4",
            "Height=65",
            "Width=65",
            "Frame.Width=1",
            "Frame.Color=0",
            "Frame.DrawTop=0",
            "Frame.DrawBottom=0",
            "Frame.DrawLeft=0",
            "Frame.DrawRight=0",
            "Shape=Circle",
            "Brush.Color=16777215",
            "Pen.Color=0",
            "Pen.Width=1",
            ""};
}

void AddSampleFileRows()
{
    // Call it from a test's _data function; each row's values must follow the order and types of
    // these columns.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("every kind, three bands, trailer blocks, Cyrillic") << "every-kind.rep" << QChar(u'.');
    QTest::newRow("no bands") << "no-bands.rep" << QChar(u'.');
    QTest::newRow("written where the separator is a comma") << "comma-locale.rep" << QChar(u',');
}
