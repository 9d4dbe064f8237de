// The frame's one save dialog opens on the name of the window being saved
// (its caption), never on the name chosen for another window before, so
// confirming it with Enter saves the window under its own name and leaves
// every other report's file alone.
#include <QtTest>

#include <QFileDialog>
#include <QLineEdit>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "support/AppFixture.h"
#include "support/ReportFiles.h"
#include "support/TestMain.h"

namespace {
// Answers a file dialog from the queue while it holds a name; otherwise
// confirms it as Enter does, with the name it offers, and with RealDialog
// set runs the real dialog and presses Enter in it.
class TEnterSeam : public TFakeSeam {
public:
    bool RealDialog = false;
    QStringList NamesShown;  // the real dialog's name field as it opened

    bool FileDialog(TFileDialogRequest& r) override
    {
        if (!FileAnswers.isEmpty())
            return TFakeSeam::FileDialog(r);
        FileRequests << r;
        if (!RealDialog)
            return !r.FileName.isEmpty();
        // Enter once the dialog shows and has the keys; a dialog that Enter
        // does not close (no name offered) is cancelled after a while, so
        // nothing ever blocks.
        QTimer timer;
        timer.setInterval(20);
        int ticksSinceEnter = -1;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible() || !dlg->isActiveWindow())
                return;
            if (ticksSinceEnter >= 0) {
                if (++ticksSinceEnter > 250)
                    dlg->reject();
                return;
            }
            ticksSinceEnter = 0;
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            NamesShown << (name ? name->text() : QString()) + u'|' + dlg->directory().absolutePath();
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick((focus ? focus->window() : dlg)->windowHandle(), Qt::Key_Return);
        });
        timer.start();
        return TModalSeam::FileDialog(r);
    }
};

struct TFixture {
    TEnterSeam Seam;
    TAppFixture App;
    QTemporaryDir Dir;
    TFixture()
    {
        SetModalSeam(&Seam);
        QDir::setCurrent(Dir.path());
        FormatSettings().DecimalSeparator = u'.';
    }
    ~TFixture() { QDir::setCurrent(QDir::tempPath()); }
    QString P(const QString& name) const { return QDir(Dir.path()).filePath(name); }
    // A new window, and a band through the New Band command.
    static TMDIChild* NewWithBand()
    {
        TDriver::NewWindow();
        MainForm->addBand->trigger();
        TAppFixture::Settle();
        return MainForm->ActiveChild();
    }
    QString Offered() const { return Seam.FileRequests.isEmpty() ? QString() : Seam.FileRequests.last().FileName; }
};
}  // namespace

class TestSaveAsName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The case that lost a report: NONAME1 saved, then Save As on NONAME2
    // confirmed as offered.
    void secondNewWindowOffersItsOwnName()
    {
        TFixture f;
        TMDIChild* first = f.NewWithBand();
        MainForm->FileSave->trigger();  // no file NONAME1 yet: Save As
        f.App.Settle();
        QCOMPARE(f.Offered(), QStringLiteral("NONAME1"));
        QCOMPARE(first->Caption(), f.P("NONAME1"));
        const QByteArray firstBytes = ReadFileBytes(f.P("NONAME1"));
        QVERIFY(!firstBytes.isEmpty());

        TMDIChild* second = f.NewWithBand();
        MainForm->addBand->trigger();
        f.App.Settle();
        QCOMPARE(second->Caption(), QStringLiteral("NONAME2"));
        MainForm->FileSaveAs->trigger();
        f.App.Settle();
        QCOMPARE(f.Offered(), QStringLiteral("NONAME2"));
        QCOMPARE(second->Caption(), f.P("NONAME2"));
        QCOMPARE(ReadFileBytes(f.P("NONAME1")), firstBytes);
        QVERIFY(ReadAnsiFile(f.P("NONAME2")).contains("[Band2]"));
        QCOMPARE(f.App.Captions(), (QStringList{f.P("NONAME1"), f.P("NONAME2")}));
        QCOMPARE(f.Seam.Errors, QList<QString>{});

        // Save As of a saved window offers its file's path
        MainForm->FileSaveAs->trigger();
        f.App.Settle();
        QCOMPARE(f.Offered(), f.P("NONAME2"));
        QCOMPARE(ReadFileBytes(f.P("NONAME1")), firstBytes);
    }

    // The other roads to the dialog: Save As of an opened report, Save of a
    // window whose file has gone, the close prompt's Yes.
    void everyRoadOffersTheWindowsName()
    {
        TFixture f;
        WriteAnsiFile(f.P("opened.rep"), CrLfLines({"[Options]", "[Band1]", "Name=Opened"}));
        f.Seam.FileAnswers.enqueue(f.P("opened.rep"));
        MainForm->FileOpen->trigger();
        f.App.Settle();
        TMDIChild* opened = MainForm->ActiveChild();
        QVERIFY(opened);
        MainForm->FileSaveAs->trigger();
        f.App.Settle();
        QCOMPARE(f.Offered(), f.P("opened.rep"));

        QFile::remove(f.P("opened.rep"));
        opened->MarkModified();
        MainForm->FileSave->trigger();
        f.App.Settle();
        QCOMPARE(f.Offered(), f.P("opened.rep"));
        QVERIFY(QFile::exists(f.P("opened.rep")));

        TMDIChild* fresh = f.NewWithBand();
        QCOMPARE(fresh->Caption(), QStringLiteral("NONAME2"));
        f.Seam.MessageAnswers.enqueue(mrYes);
        MainForm->FileClose->trigger();
        f.App.Settle();
        QCOMPARE(f.Offered(), QStringLiteral("NONAME2"));
        QVERIFY(QFile::exists(f.P("NONAME2")));
        QCOMPARE(f.Seam.FileRequests.size(), 4);  // the Open dialog and three save dialogs
    }

    // The real dialog opens in the current folder with the window's name
    // in its name field; Enter saves there.
    void realDialogOpensOnTheName()
    {
        TFixture f;
        f.Seam.RealDialog = true;
        TMDIChild* first = f.NewWithBand();
        MainForm->FileSave->trigger();
        f.App.Settle();
        TMDIChild* second = f.NewWithBand();
        MainForm->FileSaveAs->trigger();
        f.App.Settle();
        const QString dir = QFileInfo(f.Dir.path()).canonicalFilePath();
        QCOMPARE(f.Seam.NamesShown, (QStringList{"NONAME1|" + dir, "NONAME2|" + dir}));
        QCOMPARE(QFileInfo(first->Caption()).canonicalFilePath(), dir + "/NONAME1");
        QCOMPARE(QFileInfo(second->Caption()).canonicalFilePath(), dir + "/NONAME2");
    }
};

MALVO_TEST_MAIN(TestSaveAsName)

#include "tst_saveasname.moc"
