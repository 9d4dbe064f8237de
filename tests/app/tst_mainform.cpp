// The main frame: documents, element tools, F11, the save actions, exit and
// the error box, driven through the real buttons, keys and actions.
#include <QtTest>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>

#include "designer/FrameImages.h"
#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
// Finds a tool button by its component name at run time. The cast gives null when the component
// found is of another class, and the callers use the result directly, so the name passed must
// match exactly.
TToolButton* Button(const QString& name) { return dynamic_cast<TToolButton*>(MainForm->FindComponent(name)); }
}  // namespace

// Qt Test runs each private slot here as a test of its own, and a slot ending in _data supplies
// the rows for the test of the same name. The tests share no members: each builds its own
// TAppFixture, queues answers on its Seam before the command that will ask for them, and reads the
// recorded requests afterwards.
class TestMainForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The actions', menus' and tool bar's own settings: tst_frametables.
    void startState()
    {
        TAppFixture f;
        QCOMPARE(MainForm->Caption(), QStringLiteral("Malvo Editor"));
        QCOMPARE(Application->Title(), QStringLiteral("Malvo Editor"));
        QCOMPARE(Application->MainForm(), static_cast<QWidget*>(MainForm));
        QVERIFY(ObjInspector->isVisible());
        // The inspector keeps its own FShown flag beside Qt's visibility, so the tests check both
        // and a change to showing or hiding must keep the two in step.
        QVERIFY(InspectorInternals().FShown);
        QVERIFY(!AboutBox->isVisible());
        QCOMPARE(MainForm->ImgList->Count(), 29);
        QCOMPARE(MainForm->ImgList->Image(imgNewImagePicture).size(), QSize(16, 16));
        // The message hook exists only while a design window is open. None is open at start;
        // nonameNumbering sees it appear with the first one and saveEnablingFollowsActivation sees
        // it go with the last.
        QVERIFY(!Application->HasOnMessage());
    }

    // Both pictures are 16 by 16 with a black one-pixel frame on a transparent ground, and the
    // missing picture adds the two diagonals.
    void placeholderImages()
    {
        TAppFixture f;
        const QImage a = MainForm->ImgList->Image(imgNewImagePicture), b = MainForm->ImgList->Image(imgMissingPicture);
        auto black = [](const QImage& i, int x, int y) { return i.pixel(x, y) == qRgba(0, 0, 0, 255); };
        // Only the alpha is compared, because a fully transparent pixel may carry any colour.
        auto clear = [](const QImage& i, int x, int y) { return qAlpha(i.pixel(x, y)) == 0; };
        for (int k = 0; k < 16; ++k) {
            QVERIFY(black(a, k, 0) && black(a, k, 15) && black(a, 0, k) && black(a, 15, k));
            QVERIFY(black(b, k, 0) && black(b, k, 15) && black(b, 0, k) && black(b, 15, k));
            // Each row k has one pixel on each diagonal: for k = 3 these are (3, 3) and (12, 3).
            QVERIFY(black(b, k, k) && black(b, 15 - k, k));
        }
        QVERIFY(clear(a, 5, 5) && clear(a, 8, 3));
        // These points lie off both diagonals: in row 8 the diagonals pass x = 8 and x = 7, and in
        // row 3 they pass x = 3 and x = 12.
        QVERIFY(clear(b, 5, 8) && clear(b, 8, 3));
    }

    // A new window's number is the count of windows already open plus one, not the highest number
    // used so far. With three open and the first closed, two remain, so the next is NONAME3
    // although a NONAME3 is already there.
    void nonameNumbering()
    {
        TAppFixture f;
        QTemporaryDir dir;
        // NONAME1 is a bare name that resolves against the current folder, so an empty temporary
        // folder keeps files from elsewhere out of the test.
        QDir::setCurrent(dir.path());
        f.NewWindow();
        QCOMPARE(f.Captions(), QStringList{QStringLiteral("NONAME1")});
        QVERIFY(Application->HasOnMessage());
        f.NewWindow();
        f.NewWindow();
        QCOMPARE(f.Captions(),
                 (QStringList{QStringLiteral("NONAME1"), QStringLiteral("NONAME2"), QStringLiteral("NONAME3")}));
        // Close the first: the next new window is NONAME3 again (two open).
        MainForm->MdiArea()->setActiveSubWindow(MainForm->Children().first()->SubWindow());
        // Close acts on the active window, which is why the first window is activated just before
        // it.
        MainForm->FileClose->trigger();
        f.Settle();
        QCOMPARE(f.Captions(), (QStringList{QStringLiteral("NONAME2"), QStringLiteral("NONAME3")}));
        f.NewWindow();
        QCOMPARE(f.Captions().last(), QStringLiteral("NONAME3"));
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    // The smallest case of a repeated caption: one window is left, so the new one gets 1 + 1 = 2
    // while NONAME2 is still open. Captions are therefore no key for telling windows apart.
    void newAfterClosingFirstOfTwo()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.NewWindow();
        MainForm->MdiArea()->setActiveSubWindow(MainForm->Children().first()->SubWindow());
        MainForm->FileClose->trigger();
        f.Settle();
        f.NewWindow();
        QCOMPARE(f.Captions(), (QStringList{QStringLiteral("NONAME2"), QStringLiteral("NONAME2")}));
    }

    void newWindowState()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        TMDIChild* c = MainForm->ActiveChild();
        QVERIFY(c);
        QVERIFY(c->SubWindow()->isMaximized());
        QCOMPARE(c->MainQR->Name(), QStringLiteral("MainQR"));
        QCOMPARE(c->MainQR->size(), QSize(794, 1123));
        QVERIFY(c->ScrollBox()->verticalScrollBar()->maximum() > 0);  // the page is reachable
        QCOMPARE(c->FrontBackMenu->actions().size(), 2);
        QCOMPARE(c->mSendToBack->Caption(), QStringLiteral("Send To Back"));
        QCOMPARE(c->mBringToFront->Caption(), QStringLiteral("Bring To Front"));
        QVERIFY(!c->FModified && !c->FDragging && c->FSelection.isEmpty() && c->FTrailer.isEmpty());
        // The page takes the keyboard at once, so the design window's keys work without a click
        // first.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->MainQR));
        // Save depends on the modified flag, which is clear in a new window, while Save As and the
        // preview need only an open window.
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(MainForm->FileSaveAs->Enabled());  // the idle update
        QVERIFY(MainForm->PrntPreview->Enabled());
    }

    void openNameThatDoesNotExist()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("report.qr"));
        // Just one answer is queued. The second click below finds the queue empty, which the fake
        // seam treats as a cancelled dialog.
        f.Seam.FileAnswers.enqueue(name);
        f.Click(Button(QStringLiteral("ToolButton1")));
        QCOMPARE(f.Captions(), QStringList{name});
        QCOMPARE(f.Seam.FileRequests.first().Filter, QStringLiteral("All files (*.*)|*.*"));
        // The test never sets the current folder itself, so the change comes from opening the
        // file. The canonical path is compared because the temporary folder may be reached through
        // a symbolic link.
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
        // Cancelled: nothing.
        f.Click(Button(QStringLiteral("ToolButton1")));
        QCOMPARE(f.Captions().size(), 1);
    }

    void errorInHandlerShowsAndGoesOn()
    {
        // Opening an existing file reads it; the failure shows in the error
        // box and the window stays open, not modified.
        TAppFixture f;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("old.qr"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The two names differ only in case. Component names are compared without regard to case,
        // so the second band fails to load, and the message quotes the name as the file spells it.
        file.write("[Options]\r\n[Band1]\r\nName=Band1\r\n[Band2]\r\nName=band1\r\n");
        file.close();
        f.Seam.FileAnswers.enqueue(name);
        f.Click(Button(QStringLiteral("ToolButton1")));
        QCOMPARE(f.Seam.Errors, QList<QString>{QStringLiteral("A component named band1 already exists")});
        QCOMPARE(f.Captions(), QStringList{name});
        QVERIFY(!MainForm->ActiveChild()->FModified);
        // The program goes on.
        f.NewWindow();
        QCOMPARE(f.Captions().size(), 2);
    }

    void saveAsCancelledChangesNothing()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        TMDIChild* c = MainForm->ActiveChild();
        // Save is enabled only for a modified window, so the click below needs this mark to reach
        // the command.
        c->MarkModified();
        // Save on a window with no file runs Save As; cancel it.
        f.Click(Button(QStringLiteral("ToolButton2")));
        QCOMPARE(f.Seam.FileRequests.size(), 1);
        QCOMPARE(f.Seam.FileRequests.first().Kind, TFileDialogKind::Save);
        QCOMPARE(c->Caption(), QStringLiteral("NONAME1"));
        QVERIFY(c->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
        QVERIFY(MainForm->FileSaveAs->Enabled());
        // A cancelled dialog must not leave even an empty file behind.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    void toolsExclusive()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        const QList<TToolButton*> tools{MainForm->tBtnLabel,  MainForm->tBtnShape, MainForm->tBtnMemo,
                                        MainForm->tBtnDBText, MainForm->tBtnImage, MainForm->tBtnExpr,
                                        MainForm->tBtnDBImage};
        // Collects every tool that is down, so that one comparison proves both that the expected
        // tool is down and that all the others are up.
        auto down = [&] {
            QList<TToolButton*> d;
            for (auto* t : tools)
                if (t->Down())
                    d << t;
            return d;
        };
        for (TToolButton* t : tools) {
            f.Click(t);
            QCOMPARE(down(), QList<TToolButton*>{t});
        }
        // The loop ended with this tool down, so the click is a second one on the same button. The
        // group may thus have no tool down at all.
        f.Click(MainForm->tBtnDBImage);  // a tool that is down goes up
        QVERIFY(down().isEmpty());
        // Report properties with no window: nothing, the tool stays down.
        f.Click(MainForm->tBtnMemo);
        f.Click(MainForm->tBtnProperties);
        QCOMPARE(down(), QList<TToolButton*>{MainForm->tBtnMemo});
        // With a window: the page is inspected and every tool goes up.
        f.NewWindow();
        QCOMPARE(down(), QList<TToolButton*>{MainForm->tBtnMemo});  // tools keep their state
        f.Click(MainForm->tBtnProperties);
        QVERIFY(down().isEmpty());
        // The inspector holds its control as a TComponent, and QCOMPARE needs both sides to have
        // the same type, hence the cast.
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(MainForm->ActiveChild()->MainQR));
        QVERIFY(InspectorInternals().FShown);
    }

    // On the frame F11 shows the inspector and does not toggle it: the first press starts from
    // hidden, the second from shown, and both end with it shown.
    void f11OnFrameOnlyShows()
    {
        TAppFixture f;
        ObjInspector->Hide();
        QVERIFY(!InspectorInternals().FShown);
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        MainForm->setFocus();
        f.Key(Qt::Key_F11);
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
        // The frame is made active and focused again so that the second press cannot land in the
        // inspector, where F11 hides it.
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        MainForm->setFocus();
        f.Key(Qt::Key_F11);
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
    }

    // With no design window, F11 on the frame shows the inspector and keeps
    // it shown: showing it leaves the keyboard on the frame.
    void f11TwiceOnTheFrame()
    {
        TAppFixture f;
        QVERIFY(ObjInspector->isVisible());
        QVERIFY(MainForm->isActiveWindow());
        // Unlike the test above, nothing reactivates the frame between the presses. If showing the
        // inspector took the keyboard, the second F11 would go to the inspector and hide it.
        for (int i = 0; i < 2; ++i) {
            f.Key(Qt::Key_F11);
            QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
            QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(MainForm));
        }
    }

    // Minimizing and restoring the frame neither re-runs its showing (which
    // would show an inspector the user hid) nor anything else of start-up.
    void minimizeAndRestoreTheFrame()
    {
        TAppFixture f;
        f.Key(Qt::Key_F11);  // shows (already shown)
        ObjInspector->Hide();
        QVERIFY(!InspectorInternals().FShown);
        MainForm->showMinimized();
        // Gives the window system time to carry out the minimizing before the restore is asked
        // for.
        QTest::qWait(200);
        MainForm->showNormal();
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        f.Settle();
        QVERIFY(!ObjInspector->isVisible());
        QVERIFY(!InspectorInternals().FShown);
    }

    void keyInDesignWindowNeverReachesFrame()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        // The inspector has to start out shown, or finding it hidden at the end would prove
        // nothing about the key.
        QVERIFY(InspectorInternals().FShown);
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        TMDIChild* c = MainForm->ActiveChild();
        c->MainQR->setFocus();
        f.Key(Qt::Key_F11);
        // the design window's hook hid it; the frame's FormKeyDown, which
        // would show it again, did not run
        QVERIFY(!ObjInspector->isVisible());
    }

    // The actions are updated by two roads. Save changes at once when a window is marked modified
    // or activated; Save As is switched off on activation and comes back only with the idle
    // update, so its checks need Settle first.
    void saveEnablingFollowsActivation()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.NewWindow();
        TMDIChild* first = MainForm->Children().at(0);
        TMDIChild* second = MainForm->Children().at(1);
        second->MarkModified();
        QVERIFY(MainForm->FileSave->Enabled());
        MainForm->MdiArea()->setActiveSubWindow(first->SubWindow());
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(!MainForm->FileSaveAs->Enabled());  // until the idle update
        f.Settle();
        QVERIFY(MainForm->FileSaveAs->Enabled());
        MainForm->MdiArea()->setActiveSubWindow(second->SubWindow());
        QVERIFY(MainForm->FileSave->Enabled());
        // Closing the last windows leaves both disabled and removes the hook.
        f.Seam.MessageAnswers.enqueue(mrNo);
        // One queued answer serves both closes: the active second window is modified and asks,
        // while the first is unmodified and closes without a prompt.
        MainForm->FileClose->trigger();
        f.Settle();
        MainForm->FileClose->trigger();
        f.Settle();
        QVERIFY(MainForm->Children().isEmpty());
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(!MainForm->FileSaveAs->Enabled());
        QVERIFY(!MainForm->PrntPreview->Enabled());
        QVERIFY(!Application->HasOnMessage());
        f.NewWindow();
        QVERIFY(Application->HasOnMessage());
    }

    void exitWithTwoModifiedCancelAtSecond()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.NewWindow();
        for (TMDIChild* c : MainForm->Children())
            c->MarkModified();
        // No lets the exit go on to the second window, and Cancel there stops it. Both windows are
        // still open afterwards, so none may be closed until every prompt has been passed.
        f.Seam.MessageAnswers << mrNo << mrCancel;
        MainForm->FileExit->trigger();
        f.Settle();
        QCOMPARE(f.Seam.Messages.size(), 2);
        QCOMPARE(f.Seam.Messages.first().Text, QStringLiteral("Ще запазите ли промените ?"));
        QCOMPARE(f.Seam.Messages.first().Type, TMsgDlgType::mtConfirmation);
        QCOMPARE(f.Seam.Messages.first().Buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
        QCOMPARE(f.Seam.Messages.first().DefaultResult, int(mrYes));
        QCOMPARE(f.Seam.Messages.first().EscapeResult, int(mrCancel));
        QCOMPARE(f.Captions().size(), 2);
        QVERIFY(MainForm->isVisible());
    }

    // Exit with two modified windows, both maximized: while each close prompt
    // runs, the window it asks about is the active one, in front of the other.
    void exitPromptShowsTheWindowAskedAbout()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.NewWindow();
        for (TMDIChild* c : MainForm->Children()) {
            c->MarkModified();
            c->SubWindow()->showMaximized();
        }
        f.Settle();
        // The prompts are expected in this later-built seam and not in the fixture's own, so the
        // answers are queued on it and the messages read from it.
        struct TActiveAtPrompt : TFakeSeam {
            QList<TForm*> Active;
            int MessageBox(const TMessageBoxRequest& r) override
            {
                // Noted before the base class answers, so it is the window that is active while
                // the prompt is up.
                Active << MainForm->ActiveMDIChild();
                return TFakeSeam::MessageBox(r);
            }
        } seam;
        seam.MessageAnswers << mrNo << mrCancel;
        // Taken before the exit, so the expected order cannot be changed by the activations the
        // exit performs.
        const QList<TForm*> asked = MainForm->MDIChildren();
        QCOMPARE(asked.size(), 2);
        MainForm->FileExit->trigger();
        f.Settle();
        QCOMPARE(seam.Messages.size(), 2);
        QCOMPARE(seam.Messages.last().Text, QStringLiteral("Ще запазите ли промените ?"));
        QCOMPARE(seam.Active, asked);
        QCOMPARE(f.Captions().size(), 2);
    }

    void closePromptAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("stays");
        // Cancel would keep the window open if the prompt appeared, so the window closing here
        // also shows that nothing was asked.
        QTest::newRow("not modified") << int(mrCancel) << false << 0 << false;
        QTest::newRow("cancel") << int(mrCancel) << true << 1 << true;
        QTest::newRow("no") << int(mrNo) << true << 1 << false;
        // Yes leads to the save dialog, for which no file name is queued, so it counts as
        // cancelled. The row expects the window to close all the same, with no file written.
        QTest::newRow("yes, dialog cancelled") << int(mrYes) << true << 1 << false;
    }

    void closePromptAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, modified);
        QFETCH(int, asked);
        QFETCH(bool, stays);
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        TMDIChild* c = MainForm->ActiveChild();
        if (modified)
            c->MarkModified();
        f.Seam.MessageAnswers.enqueue(answer);
        // The sub-window's close box.
        c->SubWindow()->close();
        f.Settle();
        QCOMPARE(f.Seam.Messages.size(), asked);
        QCOMPARE(MainForm->Children().size(), stays ? 1 : 0);
        // The pointer is used after the close only in the row where the window stays; in the
        // others the window is gone from the frame.
        if (stays)
            QVERIFY(c->FModified);
        QCOMPARE(f.Seam.FileRequests.size(), answer == mrYes ? 1 : 0);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    void inspectorWindow()
    {
        TAppFixture f;
        QCOMPARE(ObjInspector->Caption(), QStringLiteral("Object Inspector"));
        QVERIFY(ObjInspector->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(ObjInspector->size(), QSize(208, 346));
        // Its close box hides it.
        ObjInspector->close();
        f.Settle();
        QVERIFY(!ObjInspector->isVisible() && !InspectorInternals().FShown);
        // Closing only hides the inspector, so its grid is still there for the next showing.
        QVERIFY(InspectorInternals().FGrid);
        // Inspecting null is allowed: it shows the inspector with no cell selected and the last
        // row reset to -1.
        ObjInspector->InspectControl(nullptr);
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown && !InspectorInternals().FCellSelected);
        QCOMPARE(InspectorInternals().FLastRow, -1);
        // F11 in it hides it.
        ObjInspector->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ObjInspector));
        ObjInspector->setFocus();
        f.Key(Qt::Key_F11);
        QVERIFY(!ObjInspector->isVisible() && !InspectorInternals().FShown);
        QCOMPARE(ObjInspector->StrHldrLabel.size(), 20);
        QCOMPARE(ObjInspector->StrHldrPaperSize.size(), 28);
        // Positions count from 0, so this is the tenth entry; one inserted before it would move
        // it.
        QCOMPARE(ObjInspector->StrHldrPaperSize.at(9), QStringLiteral("A4"));
        QCOMPARE(ObjInspector->StrHldrBandType.size(), 11);
    }

    // The real seam's dialogs, run by the frame's own commands, stand above
    // the stay-on-top inspector while they run; afterwards the inspector is
    // on top again and the keyboard is back where it was. Offscreen only the
    // windows' hints can be seen; on a desktop the stacking Qt reports too.
    void modalWindowsStandAboveTheInspector_data()
    {
        QTest::addColumn<int>("command");
        // The number is an index into the actions array in the test, so rows and array must keep
        // the same order: 0 is FileOpen, 1 FileSaveAs, 2 HelpAbout1.
        QTest::newRow("Open") << 0;
        QTest::newRow("Save As") << 1;
        QTest::newRow("About (a window of our own)") << 2;
    }
    void modalWindowsStandAboveTheInspector()
    {
        QFETCH(int, command);
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        const bool desktop = QGuiApplication::platformName() != QLatin1String("offscreen");
        // The inspector over the middle of the frame, where the dialogs open.
        const QPoint at =
            MainForm->frameGeometry().center() - QPoint(ObjInspector->width() / 2, ObjInspector->height() / 2);
        // The position is the frame's centre less half the inspector's size, so the two centres
        // nearly coincide. With the centre at (600, 400) and a size of 208 by 346 it is (496,
        // 227).
        ObjInspector->move(at);
        QTRY_COMPARE(ObjInspector->pos(), at);
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
        // One probe point that both the inspector and a dialog over the frame's middle should
        // cover, so the window found there is the one on top.
        const QPoint mid = ObjInspector->geometry().center();
        if (desktop)
            QTRY_COMPARE(QGuiApplication::topLevelAt(mid), ObjInspector->windowHandle());
        QWidget* const activeBefore = QApplication::activeWindow();
        QWidget* const focusBefore = QApplication::focusWidget();
        QVERIFY(activeBefore);

        // Takes the fake seam out for this scope and puts it back in the destructor, also when a
        // failed check returns early. It is declared after the fixture and so destroyed before it,
        // while the fake still exists.
        struct TRealSeam {
            TModalSeam* Fake;
            explicit TRealSeam(TModalSeam* fake) : Fake(fake) { SetModalSeam(nullptr); }
            ~TRealSeam() { SetModalSeam(Fake); }
        } real(&f.Seam);
        // The callback only records what it sees, and the checks follow once the dialog has
        // closed. A failing QVERIFY inside it would merely leave the callback, before the dialog
        // is closed.
        bool hint = false, above = false, keyboard = false, inspectorKept = false;
        // Must be set up before the command runs, because a modal command does not return until
        // its dialog closes, and this callback is what closes it.
        WhenModal<QWidget>([&](QWidget* dlg) {
            hint = dlg->windowFlags() & Qt::WindowStaysOnTopHint;
            above =
                !desktop || QTest::qWaitFor([&] { return QGuiApplication::topLevelAt(mid) == dlg->windowHandle(); });
            keyboard = QTest::qWaitFor([&] { return QApplication::activeWindow() == dlg; });
            inspectorKept = ObjInspector->isVisible() && InspectorInternals().FShown
                            && (ObjInspector->windowFlags() & Qt::WindowStaysOnTopHint);
            dlg->close();  // never left open, whatever was seen
        });
        TAction* const actions[] = {MainForm->FileOpen, MainForm->FileSaveAs, MainForm->HelpAbout1};
        actions[command]->Execute();
        f.Settle();
        QVERIFY(hint);
        QVERIFY(above);
        QVERIFY(keyboard);
        QVERIFY(inspectorKept);
        QVERIFY(!QApplication::activeModalWidget());
        // The About window outlives its showing, so the hint it was given for the modal run has to
        // be taken off again.
        QVERIFY(!(AboutBox->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
        QVERIFY(ObjInspector->windowFlags() & Qt::WindowStaysOnTopHint);
        if (desktop)
            QTRY_COMPARE(QGuiApplication::topLevelAt(mid), ObjInspector->windowHandle());
        // The window system hands activation back in its own time, so these checks retry instead
        // of looking once.
        QTRY_COMPARE(QApplication::activeWindow(), activeBefore);
        QTRY_COMPARE(QApplication::focusWidget(), focusBefore);
        QCOMPARE(MainForm->Children().size(), 1);
    }

    void printPreviewHidesInspector()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        QVERIFY(InspectorInternals().FShown);
        f.Click(MainForm->tBtnPrntPreview);
        // The fake seam records the kind of dialog without running it, so the inspector's state
        // can be read as soon as the click returns.
        QCOMPARE(f.Seam.ModalKinds, QStringList{QStringLiteral("PrintPreview")});
        QVERIFY(!ObjInspector->isVisible() && !InspectorInternals().FShown);
    }

    void statusBarShowsLongHint()
    {
        TAppFixture f;
        QWidget* newButton = f.NewButton();
        // Parks the pointer away from the buttons first, so that the next move really enters one.
        f.MoveTo(MainForm, QPoint(400, 300));
        f.MoveTo(newButton, newButton->rect().center());
        // This is the long part of the hint; the tooltip test below finds the short part, New, for
        // the same button.
        QCOMPARE(MainForm->StatusBar->SimpleText(), QStringLiteral("Create a new file"));
        QWidget* label = MainForm->tBtnLabel;
        f.MoveTo(label, label->rect().center());
        QCOMPARE(MainForm->StatusBar->SimpleText(), QStringLiteral("New Label"));
    }

    // The input road leaves Qt's own bookkeeping alone: a tool button the
    // pointer leaves for the page loses its hover look and its hint.
    void hoverAndHintLeaveForThePage()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        QWidget* button = Button(QStringLiteral("ToolButton1"));
        QWidget* page = MainForm->ActiveChild()->MainQR;
        f.MoveTo(button, button->rect().center());
        QVERIFY(button->underMouse());
        QCOMPARE(MainForm->StatusBar->SimpleText(), QStringLiteral("Open a file"));
        f.MoveTo(page, QPoint(200, 200));
        QVERIFY(!button->underMouse());
        QVERIFY(page->underMouse());
        QCOMPARE(MainForm->StatusBar->SimpleText(), QString());
    }

    // Tooltips on, with no condition: also while another window of the
    // application (here the inspector, after a click into its grid) is active.
    void tooltipWhileTheInspectorIsActive()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.Click(MainForm->tBtnProperties);
        f.ClickRow(1);
        QTRY_VERIFY(ObjInspector->isActiveWindow());
        // Clears any tooltip left over, so the wait below can only be met by a new one.
        QToolTip::hideText();
        QWidget* button = f.NewButton();
        // Enters one pixel off the centre and then moves onto it, which gives Qt a movement inside
        // the button to start its tooltip delay from.
        f.MoveTo(button, button->rect().center() + QPoint(1, 0));
        f.MoveTo(button, button->rect().center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("New"));
        QVERIFY(ObjInspector->isActiveWindow());
        QToolTip::hideText();
    }

    void editActionsFollowFocusedText()
    {
        TAppFixture f;
        // The line edit sits in a window unrelated to the frame, so the edit actions must follow
        // the application's focused widget wherever it is.
        QWidget top;
        auto* edit = new QLineEdit(QStringLiteral("some text"), &top);
        top.show();
        top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&top));
        edit->setFocus();
        // With no selection and an empty clipboard, none of the three actions has anything to work
        // on. The enabled states are read only after Settle, which lets the idle update run.
        edit->deselect();
        QApplication::clipboard()->clear();
        f.Settle();
        QVERIFY(!MainForm->EditCut->Enabled() && !MainForm->EditCopy->Enabled() && !MainForm->EditPaste->Enabled());
        edit->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("x"));
        f.Settle();
        QVERIFY(MainForm->EditCut->Enabled() && MainForm->EditCopy->Enabled() && MainForm->EditPaste->Enabled());
        // Cut both empties the field and replaces the x put on the clipboard above.
        MainForm->EditCut->trigger();
        QCOMPARE(edit->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("some text"));
    }

    void printPreviewRunsAndPaintsThePage()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.Seam.RunRealModal = true;
        bool sawDialog = false;
        // Armed before the click, which blocks inside the dialog's own event loop; the timer fires
        // in that loop and rejects the dialog so the click can return.
        QTimer::singleShot(300, [&] {
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                sawDialog = true;
                d->reject();
            }
        });
        f.Click(MainForm->tBtnPrntPreview);
        QVERIFY(sawDialog);
        // A failure while the page is painted would be reported through the error box, which the
        // seam records here.
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    void aboutBoxThroughSeam()
    {
        TAppFixture f;
        MainForm->HelpAbout1->trigger();
        QCOMPARE(f.Seam.ModalKinds, QStringList{QStringLiteral("About")});
        QCOMPARE(AboutBox->Caption(), QStringLiteral("About"));
        QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Product Name"));
    }
};

MALVO_TEST_MAIN(TestMainForm)

#include "tst_mainform.moc"
