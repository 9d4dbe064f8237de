// Report files through the real Open and Save As commands: the trailer
// blocks of files with any line ends and with comment lines come through a
// load and a save, and repeated unedited load-save cycles write back the
// bytes they read.
#include <QtTest>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/IniFiles.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/ReportFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

// The INI part of a report with one band and one label, as the system
// writes it: the page and band of the format's example, then the label.
const QStringList kIni = FormatExampleLines().mid(0, 21)
                         + QStringList{"[1]",
                                       "Type=TDsgLabel",
                                       "Parent=Band1",
                                       "Left=20",
                                       "Top=4",
                                       "Height=17",
                                       "Width=60",
                                       "Frame.Width=1",
                                       "Frame.Color=0",
                                       "Frame.DrawTop=0",
                                       "Frame.DrawBottom=0",
                                       "Frame.DrawLeft=0",
                                       "Frame.DrawRight=0",
                                       "AutoSize=0",
                                       "Alignment=Center",
                                       "Font.Charset=204",
                                       "Font.Color=0",
                                       "Font.Name=Tahoma",
                                       "Color=16777215",
                                       "Font.Style=",
                                       "Font.Size=8",
                                       "Caption=<Comment Итого",
                                       "Transparent=1",
                                       "AutoStretch=1",
                                       "WordWrap=1",
                                       "Variable="};

QString Lines(const QStringList& lines, const QString& end)
{
    QString out;
    for (const QString& l : lines)
        out += l + end;
    return out;
}

// The text after the INI part of a file written from the given trailer
// items: each item and a line end, then one more line end.
QString Written(const QStringList& items) { return Lines(items, CRLF) + CRLF; }

// The window that File > Open made of the file.
TMDIChild* Open(TAppFixture& f, const QString& path)
{
    TMDIChild* w = OpenReport(f, path);
    return f.Seam.Errors.isEmpty() ? w : nullptr;
}

// File > Save As onto the given path, then File > Close; false on an error.
bool SaveAsAndClose(TAppFixture& f, const QString& path)
{
    f.Settle();  // the idle update enables Save As
    if (!MainForm->FileSaveAs->Enabled())
        return false;
    f.Seam.FileAnswers.enqueue(path);
    MainForm->FileSaveAs->trigger();
    f.Settle();
    MainForm->FileClose->trigger();
    f.Settle();
    return f.Seam.Errors.isEmpty() && f.Seam.Messages.isEmpty() && MainForm->Children().isEmpty();
}
}  // namespace

class TestCycles : public QObject {
    Q_OBJECT
    QTemporaryDir* dir = nullptr;
    TKeptSeparator separator;
    QString P(const QString& name) const { return dir->filePath(name); }
private Q_SLOTS:
    void init()
    {
        dir = new QTemporaryDir;
        QDir::setCurrent(dir->path());
        separator.Keep(u'.');
    }
    void cleanup()
    {
        separator.Restore();
        QDir::setCurrent(QDir::tempPath());
        delete dir;
    }

    // Any line end, and comment lines among the INI part's lines: the
    // report and every block come through File > Open and Save As, and the
    // saved file is in the system's layout.
    void blocksKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("trailer");  // the window's trailer items
        const QStringList blocks{"<Query name=\"Q1\">", "SELECT * FROM Счета", "</Query>",     "<Comment>",  "бележка",
                                 "</Comment>",          "<Settings>",          "Разделител=;", "</Settings>"};
        const QStringList items{CRLF,      blocks[0], blocks[1], blocks[2], CRLF,      blocks[3], blocks[4],
                                blocks[5], CRLF,      blocks[6], blocks[7], blocks[8], CRLF};
        QTest::newRow("LF only") << Lines(kIni + QStringList{""} + blocks, "\n") << items;
        QTest::newRow("CR only") << Lines(kIni + blocks, "\r") << items;
        QTest::newRow("CR LF INI part, LF blocks") << Lines(kIni, CRLF) + CRLF + Lines(blocks, "\n") << items;
        QTest::newRow("LF INI part, blocks in CR LF, CR and LF")
            << Lines(kIni, "\n") + Lines(blocks.mid(0, 3), CRLF) + Lines(blocks.mid(3, 3), "\r")
                   + Lines(blocks.mid(6), "\n")
            << items;
        QTest::newRow("no line end after the last block") << Lines(kIni + blocks, "\n").chopped(1) << items;
        // the label's caption begins with an opening tag; key lines below a
        // comment line stay in the INI part
        QStringList commented = kIni;
        commented.insert(1, "; page in millimetres");
        commented.insert(commented.indexOf("Caption=<Comment Итого"), "  ;Caption=<Query");
        commented.append("; end of the sections");
        QTest::newRow("comment lines among the key lines") << Lines(commented + blocks, CRLF) << items;
        QTest::newRow("comment lines, LF only") << Lines(commented + blocks, "\n") << items;
        QTest::newRow("last block never closed, LF only")
            << Lines(kIni + blocks.mid(0, 5), "\n")
            << QStringList{CRLF, blocks[0], blocks[1], blocks[2], CRLF, blocks[3], blocks[4]};
    }
    void blocksKept()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, trailer);
        TAppFixture f;
        WriteAnsiFile(P("in.rep"), file);
        TMDIChild* w = Open(f, P("in.rep"));
        QVERIFY(w);
        QCOMPARE(w->FTrailer, trailer);
        QList<TDsgLabel*> labels;
        for (int i = 0; i < w->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<TDsgLabel*>(w->Components(i)))
                labels << l;
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->Caption(), QStringLiteral("<Comment Итого"));
        QCOMPARE(w->MainQR->Page().LeftMargin(), 12.5);
        QVERIFY(SaveAsAndClose(f, P("out.rep")));
        QCOMPARE(ReadAnsiFile(P("out.rep")), Lines(kIni, CRLF) + Written(trailer));
    }

    // Five unedited cycles of File > Open and File > Save As onto the same
    // file. A file the system wrote stays byte for byte from the first
    // cycle on; a hand-written one takes the system's layout at the first
    // save and keeps it.
    void fiveCycles_data()
    {
        QTest::addColumn<QString>("file");  // empty: the file a never-loaded window writes
        QTest::addColumn<bool>("systemLayout");
        const QString ini = Lines(kIni, CRLF);
        QTest::newRow("a never-loaded window's file") << QString() << true;
        QTest::newRow("loaded, no blocks") << ini + Written({CRLF}) << true;
        QTest::newRow("one block") << ini + Written({CRLF, "<Query>", "select 1", "</Query>", CRLF}) << true;
        QTest::newRow("last block never closed")
            << ini + Written({CRLF, "<Query>", "select 1", "</Query>", CRLF, "<Settings>", "k=1"}) << true;
        QTest::newRow("never closed, ending in empty lines") << ini + Written({CRLF, "<Comment>", "x", "", ""}) << true;
        QTest::newRow("a block's only line never closed") << ini + Written({CRLF, "<Settings>"}) << true;
        QTest::newRow("hand-written: never closed, no line end at the end") << ini + "<Comment>\r\nx" << false;
        QTest::newRow("hand-written: no empty line after the INI part") << ini << false;
        QTest::newRow("hand-written: LF only, comment lines, a block")
            << QString("[Options]\n; hand\nPage.LeftMargin=12.5\n<Query>\nq\n</Query>\n") << false;
    }
    void fiveCycles()
    {
        QFETCH(QString, file);
        QFETCH(bool, systemLayout);
        TAppFixture f;
        const QString path = P("report.rep");
        if (file.isNull()) {
            // a new report with a band and a shape, saved through Save and its dialog
            TMDIChild* w = f.NewWindow();
            QVERIFY(w);
            MainForm->addBand->trigger();
            f.Settle();
            auto* band = dynamic_cast<QWidget*>(w->FindComponent(QStringLiteral("Band1")));
            QVERIFY(f.Place<TDsgShape>(MainForm->tBtnShape, band, QPoint(50, 5)));
            f.Seam.FileAnswers.enqueue(path);
            MainForm->FileSave->trigger();
            f.Settle();
            QCOMPARE(w->Caption(), path);
            MainForm->FileClose->trigger();
            f.Settle();
            QVERIFY(f.Seam.Errors.isEmpty() && MainForm->Children().isEmpty());
            QVERIFY(ReadAnsiFile(path).endsWith("Pen.Width=1\r\n\r\n"));
        } else {
            WriteAnsiFile(path, file);
        }
        const QByteArray start = ReadFileBytes(path);
        QByteArray previous = start;
        for (int cycle = 1; cycle <= 5; ++cycle) {
            QVERIFY(Open(f, path));
            QVERIFY(SaveAsAndClose(f, path));
            const QByteArray now = ReadFileBytes(path);
            if (cycle > 1 || systemLayout)
                QVERIFY2(now == previous,
                         qPrintable(QStringLiteral("cycle %1:\n%2\nwas:\n%3")
                                        .arg(cycle)
                                        .arg(QString::fromLatin1(now.toPercentEncoding(" =[]\r\n")),
                                             QString::fromLatin1(previous.toPercentEncoding(" =[]\r\n")))));
            previous = now;
        }
        if (systemLayout)
            QCOMPARE(previous, start);
    }
};

MALVO_TEST_MAIN(TestCycles)

#include "tst_cycles.moc"
