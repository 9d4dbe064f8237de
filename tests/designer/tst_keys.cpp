// Keys through the application hook: Ctrl+arrow moves the selection,
// Shift+arrow sizes the primary element, both within the recorded band
// limits, with the position rows written; F11; keys typed in other windows
// of the application; Ctrl held while the focus moves.
#include "support/EditFixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "app/About.h"
#include "support/TestMain.h"

namespace {
// Two shapes in a band 200 x 60, both selected, the first primary and inspected.
struct TTwoSelected {
    TEditFixture f;
    TDsgBand* band = nullptr;
    TDsgShape* e = nullptr;
    TDsgShape* g = nullptr;
    TTwoSelected(QRect eBox, QRect gBox)
    {
        f.SetBandWidth(200);
        band = f.NewBand(60);
        e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {150, 30});
        g = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 0});
        f.Click(e, {2, 2});
        f.Click(g, {2, 2}, Qt::ControlModifier);
        e->SetBounds(eBox.left(), eBox.top(), eBox.width(), eBox.height());
        g->SetBounds(gBox.left(), gBox.top(), gBox.width(), gBox.height());
        ObjInspector->InspectControl(e);
        QVERIFY(f.HasPositionRows());
        f.ClearCells();  // "?" where a key writes nothing
        f.W->FModified = false;
        MainForm->FileSave->SetEnabled(false);
    }
    QString Cells() const
    {
        QStringList out;
        for (const char* n : {"Left", "Top", "Width", "Height"})
            out << TEditFixture::Cell(QString::fromLatin1(n));
        return out.join(u' ');
    }
};
}  // namespace

class TestKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrows_data()
    {
        QTest::addColumn<QRect>("eBox");
        QTest::addColumn<QRect>("gBox");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QRect>("eEnd");
        QTest::addColumn<QRect>("gEnd");
        QTest::addColumn<QString>("cells");  // Left Top Width Height, "?" where nothing was written
        const QRect g(10, 30, 20, 10);
        QTest::newRow("ctrl left at 0, the other still moves")
            << QRect(0, 20, 40, 20) << g << "C+Left" << QRect(0, 20, 40, 20) << QRect(9, 30, 20, 10) << "0 ? ? ?";
        QTest::newRow("ctrl right to the band's edge") << QRect(149, 0, 50, 20) << g << "C+Right C+Right"
                                                       << QRect(150, 0, 50, 20) << QRect(12, 30, 20, 10) << "150 ? ? ?";
        QTest::newRow("ctrl shift right")
            << QRect(10, 0, 20, 20) << g << "CS+Right" << QRect(11, 0, 21, 20) << QRect(11, 30, 20, 10) << "11 ? 21 ?";
        QTest::newRow("shift left at width 0")
            << QRect(10, 0, 0, 20) << g << "S+Left" << QRect(10, 0, 0, 20) << g << "? ? ? ?";
        QTest::newRow("shift down to the band's height")
            << QRect(10, 50, 20, 8) << g << "S+Down S+Down S+Down" << QRect(10, 50, 20, 10) << g << "? ? ? 10";
        QTest::newRow("shift up and right, only the primary")
            << QRect(10, 0, 20, 20) << g << "S+Up S+Right" << QRect(10, 0, 21, 19) << g << "? ? 21 19";
        QTest::newRow("ctrl up at 0, then down")
            << QRect(10, 0, 20, 20) << g << "C+Up C+Down" << QRect(10, 1, 20, 20) << QRect(10, 30, 20, 10) << "? 1 ? ?";
        QTest::newRow("ctrl down stops at the bottom")
            << QRect(10, 39, 20, 20) << QRect(10, 49, 20, 10) << "C+Down C+Down" << QRect(10, 40, 20, 20)
            << QRect(10, 50, 20, 10) << "? 40 ? ?";
        QTest::newRow("no modifier") << QRect(10, 0, 20, 20) << g << "Left Down" << QRect(10, 0, 20, 20) << g
                                     << "? ? ? ?";
    }
    void arrows()
    {
        QFETCH(QRect, eBox);
        QFETCH(QRect, gBox);
        QFETCH(QString, keys);
        QFETCH(QRect, eEnd);
        QFETCH(QRect, gEnd);
        QFETCH(QString, cells);
        TTwoSelected s(eBox, gBox);
        QCOMPARE(s.f.W->FSelection, (QList<TControl*>{s.e, s.g}));
        QScrollArea* scroll = s.f.W->ScrollBox();
        const QPoint scrolled(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
        for (const TKeyCase& k : ParseKeys(keys))
            s.f.Key(k.key, k.mods);
        QCOMPARE(s.e->geometry(), eEnd);
        QCOMPARE(s.g->geometry(), gEnd);
        QCOMPARE(s.Cells(), cells);
        // a key that moved or sized an element marks the window; one that changed nothing does not
        const bool changed = eEnd != eBox || gEnd != gBox;
        QCOMPARE(s.f.W->FModified, changed);
        QCOMPARE(MainForm->FileSave->Enabled(), changed);
        QVERIFY(!s.f.W->FCtrlDown && !s.f.W->FShiftDown);
        // the keys edit the report; the page does not scroll with them
        QCOMPARE(QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()), scrolled);
    }

    void rowsOnlyWhileThePrimaryIsShown()
    {
        TTwoSelected s(QRect(10, 10, 20, 20), QRect(100, 10, 20, 20));
        ObjInspector->InspectControl(s.g);
        QVERIFY(s.f.HasPositionRows());
        s.f.ClearCells();
        s.f.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(s.e->geometry(), QRect(11, 10, 21, 20));
        QCOMPARE(s.Cells(), QStringLiteral("? ? ? ?"));
    }

    void emptySelection()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        f.Click(band, {300, 10});
        QVERIFY(f.W->FSelection.isEmpty());
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            f.Key(k, Qt::ControlModifier);
            f.Key(k, Qt::ShiftModifier);
        }
        QCOMPARE(e->geometry(), QRect(100, 10, 30, 30));
    }

    void keysTypedInOtherWindows()
    {
        TTwoSelected s(QRect(10, 10, 20, 20), QRect(100, 10, 20, 20));
        // in the inspector, once a click into its grid gave it the keyboard
        s.f.ClickRow(0);
        QVERIFY(ObjInspector->isActiveWindow());
        s.f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(s.e->Left(), 11);
        // in a modal window run by the application's own loop
        s.f.Seam.RunRealModal = true;
        bool ran = false;
        QTimer::singleShot(0, AboutBox, [&] {
            AboutBox->activateWindow();
            ran = QTest::qWaitForWindowActive(AboutBox);
            Keyboard::Click(Qt::Key_Right, Qt::ControlModifier);
            AboutBox->hide();
        });
        MainForm->HelpAbout1->trigger();
        s.f.Settle();
        QVERIFY(ran);
        QCOMPARE(s.e->Left(), 12);
        QCOMPARE(s.g->Left(), 102);
    }

    void ctrlHeldWhileTheFocusMoves()
    {
        TTwoSelected s(QRect(10, 10, 20, 20), QRect(100, 10, 20, 20));
        Keyboard::Press(Qt::Key_Control);
        s.f.Settle();
        QVERIFY(s.f.W->FCtrlDown);
        // the key stays down for the design window while another window has the keys
        s.f.ClickRow(0);
        QVERIFY(ObjInspector->isActiveWindow());
        s.f.Key(Qt::Key_Left);
        QCOMPARE(s.e->Left(), 9);
        Keyboard::Release(Qt::Key_Control);
        s.f.Settle();
        QVERIFY(!s.f.W->FCtrlDown);
        s.f.Key(Qt::Key_Left);
        QCOMPARE(s.e->Left(), 9);
    }

    void f11Twice()
    {
        TEditFixture f;
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
        f.W->MainQR->setFocus();
        f.Key(Qt::Key_F11);
        QVERIFY(!ObjInspector->isVisible());
        QVERIFY(!InspectorInternals().FShown);
        f.Key(Qt::Key_F11);
        QVERIFY(ObjInspector->isVisible());
        QVERIFY(InspectorInternals().FShown);
        // the design window's focus stays on its report
        QCOMPARE(f.W->focusWidget(), static_cast<QWidget*>(f.W->MainQR));
    }

    // A press on an element leaves the keyboard with the design window's
    // report: the keys edit the design window and never walk the grid.
    void keysAfterAPressOnAnElement()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 5});
        f.Click(e, {5, 5});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(e));
        QVERIFY(ObjInspector->isVisible());
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(MainForm));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.W->MainQR));
        const QStringList remembered = InspectorInternals().FValues;
        const int row = InspectorInternals().FGrid->Row();
        for (int i = 0; i < 10; ++i)
            f.Key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(e->Top(), 15);
        QCOMPARE(f.Cell("Top"), QStringLiteral("15"));
        // no row was selected, so none was committed on the way
        QCOMPARE(InspectorInternals().FGrid->Row(), row);
        QVERIFY(!InspectorInternals().FCellSelected);
        QCOMPARE(InspectorInternals().FValues, remembered);
        QPointer<TDsgShape> gone = e;
        f.Key(Qt::Key_Delete);
        QVERIFY(gone.isNull());
        QVERIFY(f.W->FSelection.isEmpty());
    }

    void f11ShowsWithoutTakingTheKeyboard()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("the offscreen platform activates every window it shows");
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 5});
        f.Click(e, {5, 5});
        f.Key(Qt::Key_F11);
        QVERIFY(!ObjInspector->isVisible());
        f.Key(Qt::Key_F11);
        QVERIFY(ObjInspector->isVisible() && InspectorInternals().FShown);
        QTest::qWait(200);  // time for the window manager to give the focus, were it to
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(MainForm));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.W->MainQR));
        f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->Left(), 101);
        f.Key(Qt::Key_F11);
        QVERIFY(!ObjInspector->isVisible());
    }

    // Wherever the design window is pressed, the keyboard ends on its report,
    // also when it was in the inspector before.
    void pressAnywhereFocusesTheReport_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("empty part of the page") << "page";
        QTest::newRow("grey area beside the page") << "grey";
        QTest::newRow("title bar, maximized") << "title";
        QTest::newRow("title bar, restored") << "restored title";
        QTest::newRow("band") << "band";
    }
    void pressAnywhereFocusesTheReport()
    {
        QFETCH(QString, where);
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        ObjInspector->InspectControl(band);
        f.Settle();
        f.ClickRow(0);
        QVERIFY(ObjInspector->isActiveWindow());
        QPoint at;
        if (where == QLatin1String("page")) {
            at = f.At(f.W->MainQR, QPoint(300, band->Top() + band->Height() + 100));
        } else if (where == QLatin1String("grey")) {
            QWidget* viewport = f.W->ScrollBox()->viewport();
            QVERIFY(viewport->width() > f.W->MainQR->width() + 10);
            at = f.At(viewport, QPoint(viewport->width() - 5, 200));
        } else if (where.endsWith(QLatin1String("title"))) {
            if (where.startsWith(QLatin1String("restored")))
                f.W->SubWindow()->showNormal();
            f.Settle();
            QVERIFY(f.W->SubWindow()->widget()->y() > 12);  // the title bar above the window's content
            at = f.At(f.W->SubWindow(), QPoint(f.W->SubWindow()->width() / 2, 8));
        } else {
            at = f.At(band, QPoint(300, 10));
        }
        QTest::mouseClick(f.Win(), Qt::LeftButton, {}, at);
        f.Settle();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(MainForm));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.W->MainQR));
        // F11 toggles once: the frame's own handler does not show it again
        f.Key(Qt::Key_F11);
        QVERIFY(!ObjInspector->isVisible());
    }

    // The designer writes a position row whose in-place editor is open: the
    // editor follows, so leaving it later commits the new position.
    void moveUnderAnOpenEditor()
    {
        TEditFixture f;
        f.SetBandWidth(300);
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 5});
        f.Click(e, {5, 5});
        f.ClickRow(f.Row(QStringLiteral("Left")));
        TControlStringGrid* grid = InspectorInternals().FGrid;
        QVERIFY(grid->EditorShown());
        QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("100"));
        for (int i = 0; i < 3; ++i)
            f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(e->Left(), 103);
        QCOMPARE(f.Cell("Left"), QStringLiteral("103"));
        QCOMPARE(grid->InplaceEditor()->text(), QStringLiteral("103"));
        f.ClickRow(f.Row(QStringLiteral("Top")));
        QCOMPARE(e->Left(), 103);
        QCOMPARE(InspectorInternals().FValues.at(f.Row(QStringLiteral("Left"))), QStringLiteral("103"));
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    void nothingWithoutADesignWindow()
    {
        TTwoSelected s(QRect(10, 10, 20, 20), QRect(100, 10, 20, 20));
        QPointer<TDsgShape> e = s.e;
        MainForm->FileClose->trigger();
        s.f.Settle();
        QVERIFY(!MainForm->ActiveChild());
        QVERIFY(e.isNull());
        s.f.Key(Qt::Key_Delete);
        s.f.Key(Qt::Key_Left, Qt::ControlModifier);
        QTest::mouseClick(s.f.Win(), Qt::LeftButton, {}, QPoint(300, 300));
        s.f.Settle();
        QVERIFY(s.f.Seam.Errors.isEmpty());
    }
};

MALVO_TEST_MAIN(TestKeys)

#include "tst_keys.moc"
