// New elements and bands: placing with the element tools by real presses on
// bands and elements, their defaults and numbers, new bands and their names,
// and the two ways a placement fails.
#include "support/EditFixture.h"

#include "designer/FrameImages.h"
#include "support/ReportFiles.h"
#include "support/TestMain.h"

namespace {
// Finds a tool button of the main form by its component name, so "Memo" gives tBtnMemo. The result
// is null when no component has that name or the one found is not a TToolButton, and pressPoint
// passes it on to Place without a check.
TToolButton* Tool(const QString& kind)
{
    return dynamic_cast<TToolButton*>(MainForm->FindComponent(QStringLiteral("tBtn") + kind));
}

// The tools that stay down until a press places their element. tBtnBand is not among them, since a
// click on it makes a band at once. NoToolDown looks only at this list, so an element tool missing
// here would go unnoticed.
QList<TToolButton*> Tools()
{
    return {MainForm->tBtnLabel, MainForm->tBtnShape, MainForm->tBtnDBText, MainForm->tBtnMemo,
            MainForm->tBtnImage, MainForm->tBtnExpr,  MainForm->tBtnDBImage};
}

bool NoToolDown()
{
    for (TToolButton* t : Tools())
        if (t->Down())
            return false;
    return true;
}

// A template, so that each call reads the hooks and the frame from the element's own class. A
// failed QVERIFY or QCOMPARE returns from this helper only: the failure is recorded, but the
// calling test goes on.
template <class T>
void VerifyFrameAndHooks(T* e)
{
    QCOMPARE(e->Frame().Width(), 1);
    QCOMPARE(e->Frame().Color(), clBlack);
    QVERIFY(!e->Frame().AnySide());
    QVERIFY(bool(e->OnMouseClick));
    QVERIFY(bool(e->OnLeftUp));
    // A newly placed element has no move handler yet, unlike the image that the report reader
    // makes in tst_reportfile.cpp, which gets one at once.
    QVERIFY(!e->OnMove);
}

// Checks what the four text kinds share. The two parameters are what differs: only the expression
// is not auto-sized, and label and expression use clWindowText where data text and memo use
// clBlack.
void VerifyTextDefaults(TQRCustomLabel* e, bool autoSize, TColor fontColor)
{
    QCOMPARE(e->AutoSize(), autoSize);
    QCOMPARE(e->Alignment(), taCenter);
    QCOMPARE(e->Font().Charset(), 204);
    QCOMPARE(e->Font().Color(), fontColor);
    QCOMPARE(e->Font().Name(), QStringLiteral("Tahoma"));
    QCOMPARE(e->Color(), clWhite);
    QCOMPARE(e->Font().Style(), 0u);
    QCOMPARE(e->Font().Size(), 8);
    QVERIFY(e->Transparent());
}

// The middle in the parent's coordinates. The division drops a half pixel, so the callers allow a
// difference of 1. They compare the middle because the width of an auto-sized text depends on its
// font.
int Centre(const TControl* e) { return e->Left() + e->Width() / 2; }
}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test builds its own TEditFixture, so the window's counters start
// again from zero.
class TestPlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindWithItsDefaults()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(80);
        // The last three elements go onto this second band, which shows that the parent is the
        // band pressed and not simply the first one.
        TDsgBand* other = f.NewBand(80);

        auto* label = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {20, 5});
        QVERIFY(label);
        // the press leaves the new element unselected, inspected, the window modified
        QVERIFY(NoToolDown());
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());
        QVERIFY(f.W->FSelection.isEmpty());
        // QCOMPARE wants the same type on both sides, hence the casts to the base pointer here and
        // below.
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(label));
        // Two separate relations: the window owns the element, which is why its component count
        // grows, while the band is the parent widget that the element's position is measured in.
        QCOMPARE(label->Owner(), static_cast<TComponent*>(f.W));
        QCOMPARE(label->parentWidget(), static_cast<QWidget*>(band));
        VerifyFrameAndHooks(label);
        VerifyTextDefaults(label, true, clWindowText);
        QCOMPARE(label->Caption(), QStringLiteral("Label1"));
        QVERIFY(label->WordWrap() && label->AutoStretch());
        QVERIFY(label->Variable().isEmpty());
        // A label's number goes into its caption only. The component stays unnamed, so a label
        // cannot run into a name already taken as an expression can.
        QVERIFY(label->Name().isEmpty());
        // the auto-sized box keeps the centre of the 46 wide box at X - 7
        QVERIFY(qAbs(Centre(label) - (20 - 7 + 23)) <= 1);
        QCOMPARE(label->Top(), 5);

        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {120, 5});
        QVERIFY(shape);
        VerifyFrameAndHooks(shape);
        // A shape starts exactly at the press, with none of the shift of 7 to the left that the
        // other kinds get.
        QCOMPARE(shape->geometry(), QRect(120, 5, 30, 30));
        QCOMPARE(shape->Shape(), qrsRectangle);
        QCOMPARE(shape->Brush().Color(), clWhite);
        QCOMPARE(shape->Pen().Color(), clBlack);
        QCOMPARE(shape->Pen().Width(), 1);

        auto* dbtext = f.Place<TDsgDBText>(MainForm->tBtnDBText, band, {220, 5});
        QVERIFY(dbtext);
        VerifyFrameAndHooks(dbtext);
        VerifyTextDefaults(dbtext, true, clBlack);
        QCOMPARE(dbtext->DataField(), QStringLiteral("DBText1"));
        QCOMPARE(dbtext->Caption(), QStringLiteral("DBText1"));

        auto* memo = f.Place<TDsgMemo>(MainForm->tBtnMemo, band, {320, 5});
        QVERIFY(memo);
        VerifyFrameAndHooks(memo);
        VerifyTextDefaults(memo, true, clBlack);
        QCOMPARE(memo->Lines(), QStringList{QStringLiteral("Memo1")});
        QVERIFY(memo->WordWrap() && memo->AutoStretch());
        QVERIFY(memo->Variable().isEmpty());

        auto* image = f.Place<TDsgImage>(MainForm->tBtnImage, other, {420, 5});
        QVERIFY(image);
        VerifyFrameAndHooks(image);
        QCOMPARE(image->parentWidget(), static_cast<QWidget*>(other));
        // Pressed at X 420, so Left is 420 - 7 = 413; Top is the Y of the press unchanged.
        QCOMPARE(image->geometry(), QRect(413, 5, 50, 50));
        QVERIFY(!image->AutoSize());
        QVERIFY(image->Center() && image->Stretch());
        QVERIFY(image->ImageFile().isEmpty());
        QVERIFY(image->Variable().isEmpty());
        // With no picture file set, the image shows the main form's picture for new images.
        QCOMPARE(image->Picture().Image(), MainForm->ImgList->Image(imgNewImagePicture));

        auto* expr = f.Place<TDsgExpr>(MainForm->tBtnExpr, other, {520, 5});
        QVERIFY(expr);
        VerifyFrameAndHooks(expr);
        VerifyTextDefaults(expr, false, clWindowText);
        // Without auto-size the starting box stays as it is and can be compared exactly: 520 - 7 =
        // 513, 46 wide and 17 high.
        QCOMPARE(expr->geometry(), QRect(513, 5, 46, 17));
        QCOMPARE(expr->Name(), QStringLiteral("QRExpr1"));
        QCOMPARE(expr->Caption(), QStringLiteral("(none)"));
        QVERIFY(expr->Expression().isEmpty());
        QVERIFY(expr->WordWrap() && expr->AutoStretch() && !expr->AlignToBand());
        QVERIFY(expr->Variable().isEmpty());

        // (left of where the inspector lies over the frame on a 1280 x 800 desktop)
        auto* dbimage = f.Place<TDsgDBImage>(MainForm->tBtnDBImage, other, {360, 5});
        QVERIFY(dbimage);
        VerifyFrameAndHooks(dbimage);
        QCOMPARE(dbimage->geometry(), QRect(353, 5, 46, 17));
        QVERIFY(dbimage->Center() && dbimage->Stretch());
        QCOMPARE(dbimage->DataField(), QStringLiteral("DBImage1"));

        // Each numbered kind has its own counter: after seven placements each of these five stands
        // at 1.
        QCOMPARE(f.W->FLabelCount, 1);
        QCOMPARE(f.W->FDBTextCount, 1);
        QCOMPARE(f.W->FMemoCount, 1);
        QCOMPARE(f.W->FExprCount, 1);
        QCOMPARE(f.W->FDBImageCount, 1);
        QVERIFY(f.W->FSelection.isEmpty());
    }

    // Labels are numbered by a counter that only goes up. The shape placed between the first two
    // labels takes no label number, so the second label is still Label2.
    void labelNumbers()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand();
        auto* l1 = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {20, 5});
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 5});
        auto* l2 = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {200, 5});
        auto* l3 = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {300, 5});
        QVERIFY(l1 && shape && l2 && l3);
        QCOMPARE(l1->Caption(), QStringLiteral("Label1"));
        QCOMPARE(l2->Caption(), QStringLiteral("Label2"));
        QCOMPARE(l3->Caption(), QStringLiteral("Label3"));

        // select Label2 and delete it: its number is not given out again
        QPointer<TDsgLabel> gone = l2;
        f.Click(l2, {3, 3});
        QCOMPARE(f.W->FSelection, QList<TControl*>{l2});
        f.Key(Qt::Key_Delete);
        // The QPointer becomes null only when the object is destroyed, so this proves more than
        // removal from the band. From here on l2 dangles and must not be used.
        QVERIFY(gone.isNull());
        auto* l4 = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {400, 5});
        QVERIFY(l4);
        QCOMPARE(l4->Caption(), QStringLiteral("Label4"));
    }

    // Rows give the press in the coordinates of the widget pressed, but the box in those of the
    // band. In an auto-sized row only the box's top and centre are compared, so its height is not
    // checked.
    void pressPoint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("on");  // "band", or the kind of element pressed
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("box");  // the box the element starts from
        QTest::addColumn<bool>("autoSized");
        QTest::newRow("expression on band") << "Expr"
                                            << "band" << QPoint(10, 5) << QRect(3, 5, 46, 17) << false;
        QTest::newRow("shape on band") << "Shape"
                                       << "band" << QPoint(10, 5) << QRect(10, 5, 30, 30) << false;
        QTest::newRow("label on band") << "Label"
                                       << "band" << QPoint(10, 5) << QRect(3, 5, 46, 17) << true;
        // 3 - 7 = -4: the box may start outside the band and is not pushed back to its edge.
        QTest::newRow("image at the band's edge") << "Image"
                                                  << "band" << QPoint(3, 0) << QRect(-4, 0, 50, 50) << false;
        // The label pressed stands at (100, 4), so a press at (5, 6) in it is (105, 10) in the
        // band, and the shift of 7 gives Left 98, Top 10.
        QTest::newRow("memo on a label") << "Memo"
                                         << "label" << QPoint(5, 6) << QRect(98, 10, 46, 17) << true;
        QTest::newRow("data image on a shape") << "DBImage"
                                               << "shape" << QPoint(5, 6) << QRect(98, 10, 46, 17) << false;
        // an image is pressed like every other kind: the new element goes into its band
        QTest::newRow("data text on an image") << "DBText"
                                               << "image" << QPoint(5, 6) << QRect(98, 10, 46, 17) << true;
    }
    // Places one element per row and checks that it lands in the band even when the press was on
    // another element.
    void pressPoint()
    {
        QFETCH(QString, kind);
        QFETCH(QString, on);
        QFETCH(QPoint, at);
        QFETCH(QRect, box);
        QFETCH(bool, autoSized);
        TEditFixture f;
        f.NewBand(60);
        TDsgBand* band = f.NewBand(60);
        QWidget* target = band;
        // The word in the row becomes a tool name by raising its first letter: "label" gives
        // Tool("Label"), the button tBtnLabel.
        if (on != QLatin1String("band")) {
            // an element at Left 100, Top 4, placed with its tool, then moved there
            auto* e = f.Place<TControl>(Tool(on[0].toUpper() + on.mid(1)), band, {300, 30});
            QVERIFY(e);
            e->SetBounds(100, 4, 60, 30);
            target = e;
        }
        // Counted after the pressed element is in place, so the growth by one is the new element
        // alone.
        const int before = band->ControlCount();
        auto* made = f.Place<TControl>(Tool(kind), target, at);
        QVERIFY(made);
        // Place<TControl> accepts an element of any kind, so the class has to be checked by name.
        QCOMPARE(made->ClassName(), QStringLiteral("TDsg") + kind);
        QCOMPARE(made->parentWidget(), static_cast<QWidget*>(band));
        QCOMPARE(band->ControlCount(), before + 1);
        QCOMPARE(made->Top(), box.top());
        if (autoSized) {
            QVERIFY(qAbs(Centre(made) - (box.left() + box.width() / 2)) <= 1);
        } else {
            QCOMPARE(made->Left(), box.left());
            QCOMPARE(made->Width(), box.width());
            QCOMPARE(made->Height(), box.height());
        }
        QVERIFY(NoToolDown());
        QVERIFY(f.W->FModified);
    }

    // The band counter is raised until it gives a name that no component of the window has.
    void newBandNames()
    {
        TEditFixture f;
        // a report file with three bands: loading names them and counts nothing
        const QString path = f.Dir.filePath(QStringLiteral("three.rep"));
        WriteAnsiFile(path,
                      CrLfLines({QStringLiteral("[Options]"), QStringLiteral("[Band1]"), QStringLiteral("Name=Band1"),
                                 QStringLiteral("BandType=2"), QStringLiteral("[Band2]"), QStringLiteral("Name=Band2"),
                                 QStringLiteral("BandType=3"), QStringLiteral("[Band3]"), QStringLiteral("Name=Band3"),
                                 QStringLiteral("BandType=4")}));
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileOpen->trigger();
        f.Settle();
        // Opening the file brings up another design window, so the fixture's W is pointed at it
        // before anything is checked.
        f.W = MainForm->ActiveChild();
        QCOMPARE(f.W->Caption(), path);
        QVERIFY(f.W->FindComponent(QStringLiteral("Band1")) && f.W->FindComponent(QStringLiteral("Band3")));
        QCOMPARE(f.W->FBandCount, 0);
        // The counter starts from 0 here and passes Band1, Band2 and Band3, all taken by the file,
        // before it stops at Band4.
        TAppFixture::Click(MainForm->tBtnBand);
        auto* b4 = dynamic_cast<TDsgBand*>(f.W->FindComponent(QStringLiteral("Band4")));
        QVERIFY(b4);
        QCOMPARE(b4->Name(), QStringLiteral("Band4"));
        QCOMPARE(b4->parentWidget(), static_cast<QWidget*>(f.W->MainQR));
        QCOMPARE(b4->BandType(), rbTitle);
        QVERIFY(b4->Enabled());
        QCOMPARE(b4->Height(), 40);
        QCOMPARE(b4->Color(), clWhite);
        QCOMPARE(b4->Frame().Width(), 1);
        // A new band's frame colour is 1, while the elements get clBlack.
        QCOMPARE(b4->Frame().Color(), TColor(1));
        QVERIFY(!b4->Frame().AnySide());
        QVERIFY(b4->OnMouseClick && b4->OnLeftUp && !b4->OnMove);
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(b4));
        QVERIFY(f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled());

        // a band renamed "band5" in the meantime: that number is taken too
        dynamic_cast<TDsgBand*>(f.W->FindComponent(QStringLiteral("Band2")))->SetName(QStringLiteral("band5"));
        TAppFixture::Click(MainForm->tBtnBand);
        QVERIFY(f.W->FindComponent(QStringLiteral("Band6")));
        // The counter holds the last number given out, not the number of bands: there are five
        // bands now. "band5" blocked Band5 although its case differs.
        QCOMPARE(f.W->FBandCount, 6);
    }

    void ctrlPressAndNoTool()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        f.Click(shape, {5, 5});
        QCOMPARE(f.W->FSelection, QList<TControl*>{shape});
        // Placing the shape marked the window; clearing that lets the check below show that the
        // Ctrl press marks it by itself.
        f.W->FModified = false;
        f.W->FBandWidth = 11;  // limits a placement must not touch
        f.W->FBandHeight = 12;

        // Ctrl held with a tool down: placed, the selection and the drag state stay
        MainForm->tBtnLabel->SetDown(true);
        // Press and release are sent apart, so that the checks between them see the state while
        // the button is still down, when a drag would be under way.
        f.Press(band, {300, 10}, Qt::ControlModifier);
        QCOMPARE(f.W->FLabelCount, 1);
        QVERIFY(!MainForm->tBtnLabel->Down());
        QVERIFY(!f.W->FDragging);
        QCOMPARE(f.W->FSelection, QList<TControl*>{shape});
        QCOMPARE(f.W->FBandWidth, 11);
        QCOMPARE(f.W->FBandHeight, 12);
        QVERIFY(f.W->FModified);
        f.Release(band, {300, 10}, Qt::ControlModifier);

        // a right press with a tool down places nothing and keeps the tool
        f.W->FModified = false;
        MainForm->tBtnMemo->SetDown(true);
        const int count = f.W->ComponentCount();
        f.Click(band, {500, 10}, {}, Qt::RightButton);
        QCOMPARE(f.W->ComponentCount(), count);
        QVERIFY(MainForm->tBtnMemo->Down());
        // The right press left the tool down; without this the next left click would place a memo
        // instead of selecting.
        MainForm->tBtnMemo->SetDown(false);

        // no tool down: nothing placed, the press selects and inspects
        f.Click(band, {500, 10});
        QCOMPARE(f.W->ComponentCount(), count);
        QVERIFY(!f.W->FModified);
        // A plain click on the band drops the shape from the selection and shows the band in the
        // inspector without selecting it.
        QVERIFY(f.W->FSelection.isEmpty());
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(band));
    }

    // A press on a band with no name places nothing and uses up no number, yet it still raises the
    // tool, marks the window modified and reports no error.
    void bandWithoutName()
    {
        TEditFixture f;
        // Made directly, because a band from the band tool gets a name. It therefore has no
        // handler either, and the press reaches the window only through the one set here.
        auto* band = new TDsgBand(f.W, f.W->MainQR);
        band->OnMouseClick = [&](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
            f.W->ElementMouseClick(s, b, sh, x, y);
        };
        f.Settle();
        const int count = f.W->ComponentCount();
        MainForm->tBtnLabel->SetDown(true);
        f.Click(band, {50, 10});
        QCOMPARE(f.W->ComponentCount(), count);
        QCOMPARE(f.W->FLabelCount, 0);
        QVERIFY(!MainForm->tBtnLabel->Down());
        QVERIFY(f.W->FModified);
        QVERIFY(f.Seam.Errors.isEmpty());
    }

    // The number is counted up before the name is set. When the name is refused, the error ends
    // the placement there, and the steps after it are not done: hooks, inspector, raising the
    // tool, marking the window.
    void expressionNameTaken()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(60);
        band->SetName(QStringLiteral("QRExpr1"));  // as the inspector may rename it
        // Empties the inspector, so that what it shows after the failed press cannot be left over
        // from before.
        ObjInspector->InspectControl(nullptr);
        MainForm->tBtnExpr->SetDown(true);
        f.Click(band, {100, 10});
        QCOMPARE(f.Seam.Errors, QList<QString>{QStringLiteral("A component named QRExpr1 already exists")});
        // the expression stays as far as it got: on the band, unnamed, not hooked, not inspected
        QCOMPARE(band->ControlCount(), 1);
        auto* half = dynamic_cast<TDsgExpr*>(band->Controls(0));
        QVERIFY(half);
        QVERIFY(half->Name().isEmpty());
        // The text defaults are already in place, which shows that they are set before the name.
        QCOMPARE(half->Font().Size(), 8);
        QVERIFY(!half->OnMouseClick && !half->OnLeftUp);
        QVERIFY(InspectorInternals().FControl != half);
        QCOMPARE(f.W->FExprCount, 1);
        // The tool is still down, so the second click below places an expression without setting
        // it again.
        QVERIFY(MainForm->tBtnExpr->Down());
        QVERIFY(!f.W->FModified);

        // the next press tries the next number
        f.Click(band, {300, 10});
        auto* expr = dynamic_cast<TDsgExpr*>(f.W->FindComponent(QStringLiteral("QRExpr2")));
        QVERIFY(expr);
        // 300 - 7 = 293, the usual shift: the failed attempt leaves no trace in the next one but
        // the higher number.
        QCOMPARE(expr->Left(), 293);
        QVERIFY(!MainForm->tBtnExpr->Down());
        QVERIFY(f.W->FModified);
        // Still the one error from the first press; the second raised none.
        QCOMPARE(f.Seam.Errors.size(), 1);
    }
};

MALVO_TEST_MAIN(TestPlace)

#include "tst_place.moc"
