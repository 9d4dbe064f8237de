// The frame's save paths through the real commands and the dialog seam:
// Save, Save As, the close prompt's Yes, Exit, and New reading NONAME1.
#include <QtTest>
#include <QMdiArea>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/FileNodes.h"
#include "support/ReportFiles.h"
#include "support/TestMain.h"

#include <sys/stat.h>

namespace {
QWidget* Button(const QString& name) { return dynamic_cast<QWidget*>(MainForm->FindComponent(name)); }
QWidget* SaveButton() { return Button(QStringLiteral("ToolButton2")); }
QWidget* NewButton() { return Button(QStringLiteral("ToolButton9")); }

// A report of one band with the given name.
QString OneBand(const QString& name) { return CrLfLines({"[Options]", "[Band1]", "Name=" + name, "BandType=2"}); }

// Gives the window a change: a new band of that name, and the flag.
void Change(TMDIChild* w, const QString& bandName)
{
    TDriver::MakeBand(w, bandName);
    w->MarkModified();
}

bool HoldsBand(const QString& path, const QString& name)
{
    return ReadAnsiFile(path).contains("\r\nName=" + name + "\r\n");
}
}  // namespace

class TestFileSave : public QObject {
    Q_OBJECT
    QTemporaryDir* dir = nullptr;
    QString P(const QString& name) const { return dir->filePath(name); }
    // Two windows on the files a.rep and b.rep (bands A and B); a changed.
    void OpenAandB(TAppFixture& f, TMDIChild*& a, TMDIChild*& b)
    {
        WriteAnsiFile(P("a.rep"), OneBand("A"));
        WriteAnsiFile(P("b.rep"), OneBand("B"));
        a = OpenReport(f, P("a.rep"));
        b = OpenReport(f, P("b.rep"));
        if (a)
            Change(a, "AChanged");
    }
private Q_SLOTS:
    void init()
    {
        dir = new QTemporaryDir;
        QDir::setCurrent(dir->path());
        FormatSettings().DecimalSeparator = u'.';
    }
    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        delete dir;
    }

    // Save writes to the caption's file when it exists; no dialog.
    void saveToCaptionFile()
    {
        TAppFixture f;
        WriteAnsiFile(P("r.rep"), OneBand("First"));
        TMDIChild* w = OpenReport(f, P("r.rep"));
        QVERIFY(w);
        Change(w, "Second");
        QVERIFY(SaveButton()->isEnabled());
        f.Click(SaveButton());
        QCOMPARE(f.Seam.FileRequests.size(), 1);  // the Open dialog only
        QVERIFY(HoldsBand(P("r.rep"), "First") && HoldsBand(P("r.rep"), "Second"));
        QVERIFY(!w->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        QCOMPARE(w->Caption(), P("r.rep"));
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    // Save without a file (a new report, a typed name, a file deleted since)
    // runs Save As, which writes and then takes the chosen name.
    void saveWithoutFileRunsSaveAs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("new report") << "new";
        QTest::newRow("typed name of no file") << "typed";
        QTest::newRow("file deleted since it was opened") << "deleted";
    }
    void saveWithoutFileRunsSaveAs()
    {
        QFETCH(QString, how);
        TAppFixture f;
        TMDIChild* w = nullptr;
        if (how == u"new") {
            f.Click(NewButton());
            w = MainForm->ActiveChild();
        } else {
            if (how == u"deleted")
                WriteAnsiFile(P("gone.rep"), OneBand("Old"));
            w = OpenReport(f, P("gone.rep"));
            QFile::remove(P("gone.rep"));
        }
        QVERIFY(w);
        Change(w, "Mine");
        f.Seam.FileAnswers.enqueue(P("chosen.rep"));
        f.Click(SaveButton());
        QCOMPARE(f.Seam.FileRequests.last().Kind, TFileDialogKind::Save);
        QVERIFY(HoldsBand(P("chosen.rep"), "Mine"));
        QCOMPARE(w->Caption(), P("chosen.rep"));
        QVERIFY(!w->FModified);
        QVERIFY(!QFile::exists(P("gone.rep")));
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    // Save As to an existing file replaces it without a question; a failing
    // Save As keeps the old caption, the flag and the actions.
    void saveAs_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("fails");
        QTest::newRow("existing file") << "other.rep" << false;
        QTest::newRow("folder is a regular file") << "plain/x.rep" << true;
        QTest::newRow("a folder") << "sub" << true;
    }
    void saveAs()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, fails);
        TAppFixture f;
        WriteAnsiFile(P("r.rep"), OneBand("Kept"));
        WriteAnsiFile(P("other.rep"), OneBand("Replaced"));
        WriteAnsiFile(P("plain"), "text");
        QVERIFY(QDir(dir->path()).mkdir("sub"));
        TMDIChild* w = OpenReport(f, P("r.rep"));
        QVERIFY(w);
        Change(w, "New");
        const QStringList before = FolderEntries(dir->path());
        f.Seam.FileAnswers.enqueue(P(chosen));
        MainForm->FileSaveAs->trigger();
        f.Settle();
        QCOMPARE(f.Seam.MessageAnswers.size(), 0);
        QVERIFY(f.Seam.Messages.isEmpty());  // no question before replacing
        if (fails) {
            QCOMPARE(f.Seam.Errors, QList<QString>{"Unable to write to " + P(chosen)});
            QCOMPARE(w->Caption(), P("r.rep"));
            QVERIFY(w->FModified);
            QVERIFY(MainForm->FileSave->Enabled() && MainForm->FileSaveAs->Enabled());
            QCOMPARE(FolderEntries(dir->path()), before);
            QVERIFY(FolderEntries(P("sub")).isEmpty());
        } else {
            QVERIFY(f.Seam.Errors.isEmpty());
            QCOMPARE(w->Caption(), P(chosen));
            QVERIFY(HoldsBand(P(chosen), "New") && HoldsBand(P(chosen), "Kept") && !HoldsBand(P(chosen), "Replaced"));
            QVERIFY(!HoldsBand(P("r.rep"), "New"));
        }
        QVERIFY(HoldsBand(P("r.rep"), "Kept"));
    }

    // A named pipe or a device node (or a link to one) is neither read nor
    // replaced: Open gives the file error at once and an empty window, Save
    // and Save As onto it fail with the path, and the node stays as it was.
    void nonRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("viaLink");
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("link to a named pipe") << "fifo" << true;
        QTest::newRow("device node") << "device" << false;
        QTest::newRow("link to a device node") << "device" << true;
    }
    void nonRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, viaLink);
        const QByteArray node = QFile::encodeName(P("node"));
        if (!MakeNode(kind, P("node")))
            QSKIP("this process may not make device nodes");
        struct stat before {};
        QVERIFY(::stat(node.constData(), &before) == 0);
        const QString path = viaLink ? P("link") : P("node");
        if (viaLink)
            QVERIFY(QFile::link(P("node"), path));
        const QStringList entries = FolderEntries(dir->path());
        TAppFixture f;
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors, QList<QString>{"File access denied"});
        QCOMPARE(w->Caption(), path);
        QVERIFY(w->MainQR->Bands().isEmpty());
        Change(w, "Mine");
        f.Click(SaveButton());
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileSaveAs->trigger();
        f.Settle();
        const QString error = "Unable to write to " + path;
        QCOMPARE(f.Seam.Errors, (QList<QString>{"File access denied", error, error}));
        QVERIFY(w->FModified);
        struct stat after {};
        QVERIFY(::stat(node.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_rdev, before.st_rdev);
        QCOMPARE(FolderEntries(dir->path()), entries);
    }

    // A file name holding control characters: the title bars show them
    // written out, the caption keeps the name, and Save writes to that file.
    void controlCharactersInTheName()
    {
        const QString name = QStringLiteral("r") + QChar(1) + QStringLiteral("\tx.rep");
        WriteAnsiFile(P(name), OneBand("Old"));
        TAppFixture f;
        TMDIChild* w = OpenReport(f, P(name));
        QVERIFY(w);
        QCOMPARE(w->Caption(), P(name));
        QCOMPARE(w->windowTitle(), P("r\\x01\\tx.rep"));
        QCOMPARE(w->SubWindow()->windowTitle(), w->windowTitle());
        Change(w, "New");
        f.Click(SaveButton());
        QVERIFY(f.Seam.Errors.isEmpty());
        QVERIFY(HoldsBand(P(name), "New") && HoldsBand(P(name), "Old"));
    }

    // The close prompt's Yes saves the window that closes, active or not.
    void closeYesSavesThatWindow()
    {
        TAppFixture f;
        TMDIChild *a = nullptr, *b = nullptr;
        OpenAandB(f, a, b);
        QVERIFY(a && b);
        QCOMPARE(MainForm->ActiveChild(), b);
        f.Seam.MessageAnswers.enqueue(mrYes);
        a->SubWindow()->close();
        f.Settle();
        QCOMPARE(f.Seam.Messages.size(), 1);
        QVERIFY(HoldsBand(P("a.rep"), "AChanged"));
        QVERIFY(!HoldsBand(P("b.rep"), "AChanged"));
        QCOMPARE(f.Captions(), QStringList{P("b.rep")});
        QCOMPARE(f.Seam.FileRequests.size(), 2);  // the two Open dialogs
    }

    // Yes on a NONAME window without a file runs the save dialog for it.
    void closeYesOnNoname_data()
    {
        QTest::addColumn<QString>("answer");  // empty: cancelled
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("error");
        QTest::newRow("confirmed") << "saved.rep" << false << QString();
        QTest::newRow("cancelled") << QString() << false << QString();
        QTest::newRow("the save fails") << "plain/x.rep" << true << "Unable to write to %1";
    }
    void closeYesOnNoname()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stays);
        QFETCH(QString, error);
        TAppFixture f;
        WriteAnsiFile(P("plain"), "text");
        f.Click(NewButton());
        TMDIChild* w = MainForm->ActiveChild();
        Change(w, "Fresh");
        const QStringList before = FolderEntries(dir->path());
        f.Seam.MessageAnswers.enqueue(mrYes);
        f.Seam.FileAnswers.enqueue(answer.isEmpty() ? QString() : P(answer));
        MainForm->FileClose->trigger();
        f.Settle();
        QCOMPARE(f.Seam.FileRequests.size(), 1);
        QCOMPARE(f.Seam.FileRequests.first().Kind, TFileDialogKind::Save);
        QCOMPARE(MainForm->Children().size(), stays ? 1 : 0);
        if (!answer.isEmpty() && !stays)
            QVERIFY(HoldsBand(P(answer), "Fresh"));
        else
            QCOMPARE(FolderEntries(dir->path()), before);
        if (stays) {
            QCOMPARE(f.Seam.Errors, QList<QString>{error.arg(P(answer))});
            QVERIFY(w->FModified);
            QCOMPARE(w->Caption(), QStringLiteral("NONAME1"));
            QVERIFY(MainForm->FileSave->Enabled());
        } else {
            QVERIFY(f.Seam.Errors.isEmpty());
        }
    }

    // Exit with two modified windows: each is saved to its own file.
    void exitSavesEachToItsOwnFile()
    {
        TAppFixture f;
        TMDIChild *a = nullptr, *b = nullptr;
        OpenAandB(f, a, b);
        QVERIFY(a && b);
        Change(b, "BChanged");
        f.Seam.MessageAnswers << mrYes << mrYes;
        MainForm->FileExit->trigger();
        f.Settle();
        QCOMPARE(f.Seam.Messages.size(), 2);
        QVERIFY(f.Seam.Errors.isEmpty());
        QVERIFY(HoldsBand(P("a.rep"), "AChanged") && !HoldsBand(P("a.rep"), "BChanged"));
        QVERIFY(HoldsBand(P("b.rep"), "BChanged") && !HoldsBand(P("b.rep"), "AChanged"));
        QVERIFY(!MainForm->isVisible());
    }

    // Two windows on one file: both save to it, the last save wins.
    void sameFileTwiceLastSaveWins()
    {
        TAppFixture f;
        WriteAnsiFile(P("r.rep"), OneBand("Base"));
        TMDIChild* a = OpenReport(f, P("r.rep"));
        TMDIChild* b = OpenReport(f, P("r.rep"));
        QVERIFY(a && b && a != b);
        Change(a, "FromA");
        Change(b, "FromB");
        MainForm->MdiArea()->setActiveSubWindow(a->SubWindow());
        f.Click(SaveButton());
        QVERIFY(HoldsBand(P("r.rep"), "FromA"));
        MainForm->MdiArea()->setActiveSubWindow(b->SubWindow());
        f.Settle();
        f.Click(SaveButton());
        QVERIFY(HoldsBand(P("r.rep"), "FromB") && !HoldsBand(P("r.rep"), "FromA"));
    }

    // New reads a file named NONAME1 in the current folder.
    void newReadsExistingNoname()
    {
        TAppFixture f;
        WriteAnsiFile(P("NONAME1"),
                      CrLfLines({"[Options]", "Page.PaperSize=A5", "[Band1]", "Name=Saved", "BandType=2", "[1]",
                                 "Type=TDsgLabel", "Parent=Saved", "Caption=Здравей", "<Comment>", "x", "</Comment>"}));
        f.Click(NewButton());
        TMDIChild* w = MainForm->ActiveChild();
        QVERIFY(w);
        QCOMPARE(w->Caption(), QStringLiteral("NONAME1"));
        QCOMPARE(w->MainQR->Page().PaperSize(), TQRPaperSize::A5);
        QCOMPARE(w->MainQR->Bands().size(), qsizetype(1));
        QCOMPARE(w->MainQR->Bands().first()->Name(), QStringLiteral("Saved"));
        QCOMPARE(static_cast<TQRLabel*>(w->MainQR->Bands().first()->Elements().first())->Caption(),
                 QStringLiteral("Здравей"));
        QCOMPARE(w->FTrailer, (QStringList{"\r\n", "<Comment>", "x", "</Comment>", "\r\n"}));
        QVERIFY(!w->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(w->isVisible());
        // Save writes it back to NONAME1 in the same folder.
        Change(w, "More");
        f.Click(SaveButton());
        QVERIFY(HoldsBand(P("NONAME1"), "More") && HoldsBand(P("NONAME1"), "Saved"));
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    // The words of paper sizes, alignments and shapes are the format's own:
    // a report saved with no inspector window writes the same bytes as with
    // one.
    void sameBytesWithoutInspector()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        QVERIFY(w);
        w->MainQR->Page().SetOrientation(poLandscape);
        w->MainQR->Page().SetPaperSize(TQRPaperSize::Letter);
        TDsgBand* band = f.MakeBand(w, QStringLiteral("B"));
        auto* label = new TDsgLabel(w, band);
        label->SetAlignment(taCenter);
        auto* shape = new TDsgShape(w, band);
        shape->SetShape(qrsRightAndLeft);
        w->SaveReport(P("with.rep"));
        delete ObjInspector;
        ObjInspector = nullptr;
        w->SaveReport(P("without.rep"));
        QCOMPARE(ReadFileBytes(P("without.rep")), ReadFileBytes(P("with.rep")));
        const QString text = ReadAnsiFile(P("without.rep"));
        for (const char* line :
             {"Page.Orientation=1", "Page.PaperSize=Letter", "Alignment=Center", "Shape=RightAndLeft"})
            QVERIFY2(text.contains(QLatin1String(line) + QStringLiteral("\r\n")), line);
        QVERIFY(f.Seam.Errors.isEmpty());
    }
};

MALVO_TEST_MAIN(TestFileSave)

#include "tst_filesave.moc"
