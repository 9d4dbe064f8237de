// Selection by real presses: plain and Ctrl presses on elements and bands,
// releases with and without a move in between and outside every band, the
// right-button menu on the kinds that have it, and Delete.
#include "support/EditFixture.h"
#include "support/TestMain.h"

namespace {
TComponent* Inspected() { return InspectorInternals().FControl; }
QPoint Global(QWidget* w, QPoint p) { return w->mapToGlobal(p); }
}  // namespace

class TestSelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressAndReleaseWithoutMove()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(70);
        auto* label = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {60, 10});
        f.W->FModified = false;

        f.Press(label, {4, 4});
        QCOMPARE(f.W->FSelection, QList<TControl*>{label});
        QVERIFY(f.W->FDragging);
        QVERIFY(!f.W->FMoved);
        const QPoint at = Global(label, {4, 4});
        QCOMPARE(QPoint(f.W->FDragLastX, f.W->FDragLastY), at);
        QCOMPARE(QPoint(f.W->FMouseX, f.W->FMouseY), at);
        QCOMPARE(Inspected(), static_cast<TComponent*>(label));
        QCOMPARE(f.W->FBandWidth, band->Width());
        QCOMPARE(f.W->FBandHeight, 70);
        // the press leaves the design window's focus on its report
        QCOMPARE(f.W->focusWidget(), static_cast<QWidget*>(f.W->MainQR));

        // the release shows the element it happens over again; nothing is marked.
        // The hook has ended the drag before the release reaches the element.
        bool draggingAtRelease = true;
        label->OnLeftUp = [&](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
            draggingAtRelease = f.W->FDragging;
            f.W->ElementLeftUp(s, b, sh, x, y);
        };
        ObjInspector->InspectControl(nullptr);
        f.Release(label, {4, 4});
        QVERIFY(!draggingAtRelease);
        QVERIFY(!f.W->FDragging);
        QVERIFY(!f.W->FModified);
        QCOMPARE(Inspected(), static_cast<TComponent*>(label));

        // a plain press on another element makes it the only one selected
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {200, 10});
        f.Click(shape, {5, 5});
        QCOMPARE(f.W->FSelection, QList<TControl*>{shape});
    }

    void pressOnBand()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(70);
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        f.Click(shape, {5, 5});
        f.W->FModified = false;
        f.W->FBandWidth = 300;  // limits from the element press, left alone by a band press
        f.W->FBandHeight = 50;

        // Ctrl: the selection stays
        f.Click(band, {400, 30}, Qt::ControlModifier);
        QCOMPARE(f.W->FSelection, QList<TControl*>{shape});
        QCOMPARE(Inspected(), static_cast<TComponent*>(band));
        QVERIFY(!f.W->FModified);
        // and a drag from there moves the selected element within the old limits
        f.Press(band, {400, 30}, Qt::ControlModifier);
        f.MoveTo(band, {400 + 500, 30 + 500});
        QCOMPARE(shape->Left(), 300 - 30);
        QCOMPARE(shape->Top(), 50 - 30);
        // the release back over the band comes with a move there (a further step)
        f.Release(band, {400, 30});
        QVERIFY(f.W->FModified);
        QCOMPARE(shape->geometry(), QRect(0, 0, 30, 30));

        // no Ctrl: the selection is emptied, the band shown
        f.W->FModified = false;
        f.Press(band, {400, 20});
        QVERIFY(f.W->FSelection.isEmpty());
        QCOMPARE(Inspected(), static_cast<TComponent*>(band));
        QCOMPARE(f.W->FBandWidth, 300);
        // a move before the release marks the window although nothing moved
        f.MoveTo(band, {402, 21});
        ObjInspector->InspectControl(nullptr);
        f.Release(band, {402, 21});
        QVERIFY(f.W->FModified);
        QVERIFY(Inspected() == nullptr);  // nothing selected to show
        QCOMPARE(shape->geometry(), QRect(0, 0, 30, 30));
    }

    void ctrlPressOnSecondElementThenDrag()
    {
        TEditFixture f;
        TDsgBand* a = f.NewBand(80);
        TDsgBand* b = f.NewBand(30);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, a, {100, 10});
        auto* g = f.Place<TDsgShape>(MainForm->tBtnShape, b, {300, 0});
        f.Click(e, {5, 5});
        f.W->FModified = false;

        f.Press(g, {5, 5}, Qt::ControlModifier);
        QCOMPARE(f.W->FSelection, (QList<TControl*>{e, g}));
        QCOMPARE(Inspected(), static_cast<TComponent*>(g));
        QCOMPARE(f.W->FBandHeight, 30);  // the limits of F's band
        QVERIFY(f.HasPositionRows());
        f.ClearCells();
        f.MoveTo(g, {5 + 7, 5 + 15});
        // E moves, clamped to the height of F's band; the rows show F and stay
        QCOMPARE(e->Left(), 107);
        QCOMPARE(e->Top(), 0);
        QCOMPARE(g->geometry(), QRect(300, 0, 30, 30));
        QCOMPARE(f.Cell(QStringLiteral("Left")), QStringLiteral("?"));
        QCOMPARE(f.Cell(QStringLiteral("Top")), QStringLiteral("?"));
        // released over an element: E is shown and the window marked
        f.Release(g, {5 + 7, 5 + 15});
        QCOMPARE(Inspected(), static_cast<TComponent*>(e));
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
        // a second Ctrl press on a selected element adds nothing, removes nothing
        f.Click(g, {5, 5}, Qt::ControlModifier);
        QCOMPARE(f.W->FSelection, (QList<TControl*>{e, g}));
    }

    void pressInAnotherDesignWindow()
    {
        TEditFixture f;
        TMDIChild* first = f.W;
        TDsgShape* s1 = f.Place<TDsgShape>(MainForm->tBtnShape, f.NewBand(60), {100, 10});
        TMDIChild* second = f.NewWindow();
        QVERIFY(second != first);
        TDsgShape* s2 = f.Place<TDsgShape>(MainForm->tBtnShape, f.NewBand(60, second), {100, 10});
        f.Click(s2, {5, 5});
        first->FModified = second->FModified = false;
        MainForm->WindowTileVertical1->trigger();
        f.Settle();
        QCOMPARE(MainForm->ActiveChild(), second);
        QVERIFY(s1->Visible() && s1->ParentControl()->isVisible());

        // the press activates the first window, which finds the press point current
        f.Press(s1, {5, 5});
        QCOMPARE(MainForm->ActiveChild(), first);
        QCOMPARE(first->FSelection, QList<TControl*>{s1});
        QCOMPARE(QPoint(first->FDragLastX, first->FDragLastY), Global(s1, {5, 5}));
        f.MoveTo(s1, {9, 8});
        QCOMPARE(s1->geometry(), QRect(104, 13, 30, 30));
        QCOMPARE(s2->geometry(), QRect(100, 10, 30, 30));
        QVERIFY(!second->FMoved);
        f.Release(s1, {5, 5});
        QVERIFY(first->FModified);
        QVERIFY(!second->FModified);
        // keys act on the active window only
        f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(s1->Left(), 105);
        QCOMPARE(s2->Left(), 100);
    }

    void releaseOutsideEveryBand()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        f.Click(shape, {5, 5});
        f.W->FModified = false;
        f.Press(shape, {5, 5});
        const QPoint below(band->Left() + 300, band->Top() + band->Height() + 40);  // on the page, under the band
        f.MoveTo(f.W->MainQR, below);
        QVERIFY(f.W->FMoved);
        ObjInspector->InspectControl(nullptr);
        f.Release(f.W->MainQR, below);
        QVERIFY(!f.W->FDragging);
        // nothing is inspected again; the element moved, so the window is modified
        QVERIFY(f.W->FModified);
        QVERIFY(Inspected() == nullptr);
        // the element followed the mouse to the band's bottom edge
        QCOMPARE(shape->Top(), 30);
        // a later move does not drag any more
        const QRect kept = shape->geometry();
        f.MoveTo(band, {20, 20});
        QCOMPARE(shape->geometry(), kept);
    }

    void rightPress_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("menu");
        QTest::newRow("label") << "Label" << true;
        QTest::newRow("shape") << "Shape" << true;
        QTest::newRow("memo") << "Memo" << true;
        QTest::newRow("data text") << "DBText" << true;
        QTest::newRow("image") << "Image" << true;
        QTest::newRow("expression") << "Expr" << false;
        QTest::newRow("data image") << "DBImage" << false;
        QTest::newRow("band") << "Band" << false;
    }
    void rightPress()
    {
        QFETCH(QString, kind);
        QFETCH(bool, menu);
        TEditFixture f;
        TDsgBand* band = f.NewBand(70);
        auto* other = f.Place<TDsgShape>(MainForm->tBtnShape, band, {400, 10});
        f.Click(other, {5, 5});
        QWidget* target = band;
        if (kind != QLatin1String("Band"))
            target = f.Place<TControl>(
                dynamic_cast<TToolButton*>(MainForm->FindComponent(QStringLiteral("tBtn") + kind)), band, {100, 10});
        QVERIFY(target);
        ObjInspector->InspectControl(other);
        f.W->FModified = false;
        f.W->FDragging = false;

        f.Click(target, {3, 3}, {}, Qt::RightButton);
        if (menu) {
            QCOMPARE(f.Seam.PopupPoints, QList<QPoint>{Global(target, {3, 3})});
            QCOMPARE(f.Seam.PopupItems,
                     (QStringList{QStringLiteral("Send To Back"), QStringLiteral("Bring To Front")}));
            QVERIFY(f.Seam.HookPausedDuringPopup);
            QCOMPARE(f.W->FPopupElement, dynamic_cast<TComponent*>(target));
        } else {
            QVERIFY(f.Seam.PopupPoints.isEmpty());
        }
        QVERIFY(!Application->HookPaused());
        // the right button leaves the selection, the inspector and the drag alone
        QCOMPARE(f.W->FSelection, QList<TControl*>{other});
        QCOMPARE(Inspected(), static_cast<TComponent*>(other));
        QVERIFY(!f.W->FDragging);
        QVERIFY(!f.W->FModified);
    }

    // A value dialog opened by a double click on an inspector row takes the
    // second press's release: on a desktop the release comes while the dialog
    // runs, and Qt drops it for the window the dialog blocks. Closed by a key,
    // the dialog leaves no press behind: the next press on a band selects it.
    void pressAfterValueDialogClosedByKey_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("Text, memo editor, Escape") << "Text";
        QTest::newRow("Font, font dialog, Enter") << "Font";
    }
    void pressAfterValueDialogClosedByKey()
    {
        QFETCH(QString, row);
        TEditFixture f;
        TDsgBand* band = f.NewBand(70);
        auto* memo = f.Place<TDsgMemo>(MainForm->tBtnMemo, band, {60, 10});
        f.Click(memo, {4, 4});
        QCOMPARE(Inspected(), static_cast<TComponent*>(memo));
        f.ClickRow(f.Row(row));
        f.Seam.RunRealModal = true;
        f.Seam.RunRealFontDialog = true;
        TControlStringGrid* g = InspectorInternals().FGrid;
        const QPoint cell =
            g->viewport()->mapTo(ObjInspector, g->visualRect(g->model()->index(f.Row(row), 1)).center());
        bool shown = false, closedByKey = false;
        WhenModal<QWidget>([&](QWidget* dlg) {
            shown = true;
            QTest::mouseRelease(ObjInspector->windowHandle(), Qt::LeftButton, {}, cell);
            if (!QTest::qWaitForWindowActive(dlg))
                qWarning("dialog not active");
            // the key where the dialog's keyboard is (on a desktop the window
            // manager may hand the focus over late)
            QWidget* keys = dlg->focusWidget() ? dlg->focusWidget() : dlg;
            QTest::keyClick(keys, row == QLatin1String("Text") ? Qt::Key_Escape : Qt::Key_Return);
            closedByKey = QTest::qWaitFor([dlg] { return !dlg->isVisible(); }, 2000);
            if (!closedByKey)
                dlg->close();  // never left open
        });
        // The first click and the second press of a double click (QTest
        // spaces its clicks past the double-click time; this press follows at once).
        QTest::mouseClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, cell);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mousePress(ObjInspector->windowHandle(), Qt::LeftButton, {}, cell);
        f.Settle();
        QVERIFY(shown);
        QVERIFY(closedByKey);
        QVERIFY(!QApplication::activeModalWidget());
        f.Click(band, {300, 30});
        QCOMPARE(Inspected(), static_cast<TComponent*>(band));
    }

    void deleteKey()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(70);
        QPointer<TDsgShape> s1 = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        QPointer<TDsgLabel> l1 = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {300, 10});
        QPointer<TDsgShape> s2 = f.Place<TDsgShape>(MainForm->tBtnShape, band, {500, 10});
        f.Click(s1, {5, 5});
        f.Click(l1, {3, 3}, Qt::ControlModifier);
        QCOMPARE(f.W->FSelection.size(), 2);
        f.W->FModified = false;

        // a click into the inspector's grid: Delete is editing there
        TControlStringGrid* grid = InspectorInternals().FGrid;
        QVERIFY(grid->isVisible() && grid->RowCount() > 2);
        const QPoint cell = grid->visualRect(grid->model()->index(2, 1)).center();
        QTest::mouseClick(ObjInspector->windowHandle(), Qt::LeftButton, {},
                          grid->viewport()->mapTo(ObjInspector, cell));
        f.Settle();
        QVERIFY(InspectorInternals().FCellSelected);
        f.Key(Qt::Key_Delete);
        QVERIFY(s1 && l1);
        QCOMPARE(f.W->FSelection.size(), 2);
        QVERIFY(!f.W->FModified);

        // after a further press on an element (a new inspection) it deletes the selection
        f.Click(l1, {3, 3}, Qt::ControlModifier);
        QVERIFY(!InspectorInternals().FCellSelected);
        QVERIFY(InspectorInternals().FGrid->isVisible());
        const int components = f.W->ComponentCount();
        f.Key(Qt::Key_Delete);
        QVERIFY(!s1 && !l1);
        QVERIFY(s2);
        QVERIFY(f.W->FSelection.isEmpty());
        QCOMPARE(f.W->ComponentCount(), components - 2);
        QCOMPARE(band->ControlCount(), 1);
        QVERIFY(!InspectorInternals().FGrid->isVisible());
        QVERIFY(f.W->FModified);

        // a press where a deleted element lay reaches its band; Delete with nothing selected does nothing
        f.Click(band, {105, 15});
        QCOMPARE(Inspected(), static_cast<TComponent*>(band));
        f.Key(Qt::Key_Delete);
        QVERIFY(s2);
        QVERIFY(InspectorInternals().FGrid->isVisible());
    }
};

MALVO_TEST_MAIN(TestSelect)

#include "tst_select.moc"
