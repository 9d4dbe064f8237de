// Dragging by real mouse moves: the primary selected element follows the
// offsets of the cursor, clamped to the band's edges, and its position rows
// are written while the inspector shows it.
#include "support/EditFixture.h"
#include "support/TestMain.h"

class TestDrag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steps_data()
    {
        QTest::addColumn<QRect>("start");          // the element in a band 200 x 60
        QTest::addColumn<QList<QPoint>>("moves");  // cursor offsets from the press, one move each
        QTest::addColumn<QPoint>("end");           // Left, Top after the last move
        using P = QList<QPoint>;
        const QRect box(50, 20, 40, 20);
        QTest::newRow("inside") << box << P{{10, 5}} << QPoint(60, 25);
        QTest::newRow("in steps") << box << P{{3, 1}, {6, 2}, {10, 5}} << QPoint(60, 25);
        QTest::newRow("past the left edge") << box << P{{-100, 0}} << QPoint(0, 20);
        QTest::newRow("past the right edge") << box << P{{300, 0}} << QPoint(160, 20);
        QTest::newRow("past the top edge") << box << P{{0, -50}} << QPoint(50, 0);
        QTest::newRow("past the bottom edge") << box << P{{0, 100}} << QPoint(50, 40);
        // held at the edge, it follows the next offsets from where it stands
        QTest::newRow("back from the edge") << box << P{{-100, 0}, {-90, 0}} << QPoint(10, 20);
        // wider than its band: the right-edge clamp is negative, the next step puts it at 0
        QTest::newRow("wider than the band") << QRect(0, 20, 250, 20) << P{{5, 0}} << QPoint(-50, 20);
        QTest::newRow("wider, one step more") << QRect(0, 20, 250, 20) << P{{5, 0}, {6, 0}} << QPoint(0, 20);
    }
    void steps()
    {
        QFETCH(QRect, start);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPoint, end);
        TEditFixture f;
        f.SetBandWidth(200);
        TDsgBand* band = f.NewBand(60);
        QCOMPARE(band->Width(), 200);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {10, 10});
        e->SetBounds(start.left(), start.top(), start.width(), start.height());
        f.W->FModified = false;

        const QPoint grip(3, 3);
        const QPoint pressAt = e->mapTo(band, grip);
        f.Press(band, pressAt);  // on the element, through the band's window
        QCOMPARE(f.W->FSelection, QList<TControl*>{e});
        QVERIFY(f.HasPositionRows());
        f.ClearCells();
        const QStringList remembered{QStringLiteral("TDsgShape"), QStringLiteral("50"), QStringLiteral("20")};
        InspectorInternals().FValues = remembered;
        for (const QPoint& d : moves)
            QTest::mouseMove(f.Win(), f.At(band, pressAt + d));
        f.Settle();
        QCOMPARE(QPoint(e->Left(), e->Top()), end);
        QCOMPARE(e->Width(), start.width());
        QCOMPARE(e->Height(), start.height());
        QCOMPARE(f.Cell(QStringLiteral("Left")), QString::number(end.x()));
        QCOMPARE(f.Cell(QStringLiteral("Top")), QString::number(end.y()));
        QCOMPARE(f.Cell(QStringLiteral("Width")), QStringLiteral("?"));
        QCOMPARE(InspectorInternals().FValues, remembered);  // the remembered texts stay
        QVERIFY(f.W->FMoved);
        // the element moved: the window is modified before the drag ends
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
        f.Release(band, pressAt + moves.last());
        QVERIFY(!f.W->FDragging);
    }

    void releaseOverElementMarksAndShowsPrimary()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        auto* g = f.Place<TDsgShape>(MainForm->tBtnShape, band, {300, 10});
        f.Click(e, {5, 5});
        f.Press(e, {5, 5});
        f.MoveTo(e, {7, 6});
        QCOMPARE(e->geometry(), QRect(102, 11, 30, 30));
        ObjInspector->InspectControl(g);
        f.Release(e, {5, 5});
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(e));
        // FMoved stays until the next press
        QVERIFY(f.W->FMoved);
        f.Press(g, {5, 5});
        QVERIFY(!f.W->FMoved);
        f.Release(g, {5, 5});
    }

    void dragFollowsTheHookNotThePressedElement()
    {
        // the moves go to whatever lies under the cursor; the element follows anyway,
        // also over the inspector window
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        f.Click(e, {5, 5});
        f.Press(e, {5, 5});
        const QPoint start = e->mapToGlobal(QPoint(5, 5));
        // the inspector below the frame, on the screen: the cursor moves onto it
        ObjInspector->move(start.x() + 200, MainForm->frameGeometry().bottom() + 20);
        f.Settle();
        QWindow* inspector = ObjInspector->windowHandle();
        QVERIFY(inspector);
        const QPoint over(40, 20);
        const QPoint to = ObjInspector->mapToGlobal(over);
        QWidget* under = QApplication::widgetAt(to);
        QVERIFY(under && under->window() == ObjInspector);
        QTest::mouseMove(inspector, over);
        f.Settle();
        // moved by the cursor's offset, and held at the bottom of the band
        QCOMPARE(e->geometry(), QRect(100 + to.x() - start.x(), 60 - 30, 30, 30));
        // a release over another window ends the drag; the moved element keeps the window modified
        QTest::mouseRelease(inspector, Qt::LeftButton, {}, over);
        f.Settle();
        QVERIFY(!f.W->FDragging);
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
    }
};

MALVO_TEST_MAIN(TestDrag)

#include "tst_drag.moc"
