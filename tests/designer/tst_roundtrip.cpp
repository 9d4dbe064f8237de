// Files that the system wrote come back byte for byte when opened and saved
// again; a hand-written file is saved in the system's own layout.
#include <QtTest>

#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "support/AppFixture.h"
#include "support/ReportFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

// Opens report files in the application, saves them and compares the results, so reading and
// writing are checked as one path. One test expects stored samples back unchanged, one expects a
// second save to equal the first, and one compares a save with a spelled-out file. Each test
// builds its own TAppFixture and writes into a temporary directory, which keeps the stored samples
// as they are. The decimal separator is shared state, so init and cleanup bracket each row.
class TestRoundTrip : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    void init() { separator.Keep(u'.'); }
    void cleanup() { separator.Restore(); }

    void sameBytes_data() { AddSampleFileRows(); }
    void sameBytes()
    {
        QFETCH(QString, file);
        // This local hides the member of the same name, so the next line assigns the row's
        // character and not the object that init and cleanup use.
        QFETCH(QChar, separator);
        FormatSettings().DecimalSeparator = separator;
        TAppFixture f;
        QTemporaryDir dir;
        const QByteArray original = ReadFileBytes(QStringLiteral(MALVO_TEST_DATA "/reports/") + file);
        // An empty sample would equal an empty save, and the comparisons below would prove
        // nothing.
        QVERIFY(!original.isEmpty());
        const QString path = dir.filePath(file);
        // The test saves over the file it opened, so it has to work on a copy.
        QFile::copy(QStringLiteral(MALVO_TEST_DATA "/reports/") + file, path);
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors, QList<QString>{});
        // Save writes to the caption's file.
        w->MarkModified();
        // Goes through the Save action as a user would, while the later saves call SaveReport with
        // a path.
        MainForm->FileSave->trigger();
        f.Settle();
        QCOMPARE(f.Seam.Errors, QList<QString>{});
        // Opening took the one file request. A second would mean that Save had asked for a name
        // instead of using the known one.
        QVERIFY(f.Seam.FileRequests.size() == 1);  // the Open dialog only
        const QByteArray saved = ReadFileBytes(path);
        // Comparing the decoded text first makes a difference show up as readable text; the byte
        // comparison after it is the actual promise.
        QCOMPARE(AnsiToString(saved), AnsiToString(original));
        QCOMPARE(saved, original);
        // Twice in a row: the same file.
        w->SaveReport(path);
        // Catches a save that changes the window's own data, such as a trailer that gains a line
        // each time.
        QCOMPARE(ReadFileBytes(path), original);
        // And opened once more.
        TMDIChild* again = OpenReport(f, path);
        QVERIFY(again);
        again->SaveReport(dir.filePath(QStringLiteral("again.rep")));
        // The bytes saved last must also load to the same report, now in a new window and under
        // another file name.
        QCOMPARE(ReadFileBytes(dir.filePath(QStringLiteral("again.rep"))), original);
    }

    // Text kinds that size themselves to their text: the first save holds the
    // laid-out size, and from then on the file stays the same.
    void autoSizedTextsSettle()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("auto.rep"));
        // The label asks for a width of 500 and the memo gives no size at all, so the sizes in the
        // first save need not be those given here.
        WriteAnsiFile(path, CrLfLines({"[Options]",
                                       "[Band1]",
                                       "Name=B",
                                       "BandType=2",
                                       "[1]",
                                       "Type=TDsgLabel",
                                       "Parent=B",
                                       "Width=500",
                                       "Caption=Здравей#13#10свят",
                                       "[2]",
                                       "Type=TDsgExpr",
                                       "Parent=B",
                                       "Left=300",
                                       "AlignToBand=1",
                                       "Alignment=Center",
                                       "Expression=PAGENUMBER",
                                       "[3]",
                                       "Type=TDsgMemo",
                                       "Parent=B",
                                       "Text=a#13#10bb#13#10"}));
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        const QString first = dir.filePath(QStringLiteral("first.rep")),
                      second = dir.filePath(QStringLiteral("second.rep"));
        w->SaveReport(first);
        TMDIChild* v = OpenReport(f, first);
        QVERIFY(v);
        v->SaveReport(second);
        // The two saves are compared with each other and not with the hand-written input, which
        // lacks most keys and would differ anyway.
        QCOMPARE(ReadAnsiFile(second), ReadAnsiFile(first));
    }

    // A hand-written file: sections and keys in any order and letter case,
    // keys missing, blank lines, a block after the INI part. Saved, it is
    // the system's own layout of what was read.
    void handWrittenSavedInOwnLayout()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hand.rep"));
        // The name is spelled in Cyrillic letters, which a component name may not contain.
        WriteAnsiFile(path, CrLfLines({"", "[options]", "page.papersize=a5", "PAGE.LEFTMARGIN=7,5", "", "[BAND7]",
                                       "height=30", "name=Колони" /* not an identifier: the load stops here */}));
        TMDIChild* stopped = OpenReport(f, path);
        QVERIFY(stopped);
        // The window exists although the load stopped, and exactly one error was reported.
        QCOMPARE(f.Seam.Errors, QList<QString>{QStringLiteral("''Колони'' is not a valid component name")});
        // Overwrites the same file, now with a valid name. Parents are given as cols and COLS to
        // show that the lookup of Cols ignores case, and shape appears twice in different case.
        WriteAnsiFile(path, CrLfLines({"",
                                       "[options]",
                                       "page.papersize=a5",
                                       "PAGE.LEFTMARGIN=7,5",
                                       "",
                                       "[BAND7]",
                                       "height=30",
                                       "name=Cols",
                                       "",
                                       "[x]",
                                       "parent=cols",
                                       "Type=TDsgShape",
                                       "shape=Circle",
                                       "SHAPE=HorLine",
                                       "[y]",
                                       "Type=TDsgDBImage",
                                       "Parent=COLS",
                                       "DataField=Снимка",
                                       "<Comment>",
                                       "бележка",
                                       "</Comment>",
                                       "tail"}));
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        // The list still holds the error of the first load, so a count of 1 means that this load
        // added none.
        QCOMPARE(f.Seam.Errors.size(), 1);
        const QString out = dir.filePath(QStringLiteral("out.rep"));
        w->SaveReport(out);
        // Sections are numbered anew, so BAND7 becomes Band1, and x and y become 1 and 2. The
        // margin 7,5 is written as 7.5, a5 gives the length 210 and width 148, and the first of
        // the two shape keys wins, hence Circle. Missing keys appear with their defaults, which
        // differ by kind: a band has its frame lines on, the items have them off. The line "tail"
        // came after the closed block and is not saved.
        const QString expected = CrLfLines(
            {"[Options]", "Page.BottomMargin=10", "Page.TopMargin=10", "Page.LeftMargin=7.5", "Page.RightMargin=10",
             "Page.Length=210", "Page.Width=148", "Page.Orientation=0", "Page.PaperSize=A5", "[Band1]", "BandType=0",
             "Name=Cols", "Enabled=1", "Height=30", "Color=16777215", "Frame.Width=1", "Frame.Color=1",
             "Frame.DrawBottom=1", "Frame.DrawTop=1", "Frame.DrawLeft=1", "Frame.DrawRight=1", "[1]", "Type=TDsgShape",
             "Parent=Cols", "Left=0", "Top=0", "Height=0", "Width=0", "Frame.Width=1", "Frame.Color=0",
             "Frame.DrawTop=0", "Frame.DrawBottom=0", "Frame.DrawLeft=0", "Frame.DrawRight=0", "Shape=Circle",
             "Brush.Color=16777215", "Pen.Color=0", "Pen.Width=1", "[2]", "Type=TDsgDBImage", "Parent=Cols", "Left=0",
             "Top=0", "Height=0", "Width=0", "Frame.Width=1", "Frame.Color=0", "Frame.DrawTop=0", "Frame.DrawBottom=0",
             "Frame.DrawLeft=0", "Frame.DrawRight=0", "DataField=Снимка", "Center=1", "Stretch=0",
             // the trailer: its line-break item, the block, the item after it, one more line end
             "", "", "<Comment>", "бележка", "</Comment>", "", "", ""});
        // Split into lines, a mismatch is reported by the index of the first differing line
        // instead of as two long texts.
        QCOMPARE(ReadAnsiFile(out).split(QStringLiteral("\r\n")), expected.split(QStringLiteral("\r\n")));
    }
};

MALVO_TEST_MAIN(TestRoundTrip)

#include "tst_roundtrip.moc"
