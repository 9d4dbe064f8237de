// The object inspector's edit cycle on real elements, driven through the
// inspector window: the rows of each kind, the change check, typed and
// picked values, failures, the page's size group and the value dialogs.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "designer/DsgClasses.h"
#include "inspector/MemoEditorU.h"
#include "platform/Actions.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "reportpack/QuickRep.h"
#include "platform/DialogForms.h"
#include "support/AppFixture.h"
#include "support/ReportFiles.h"
#include "support/TestMain.h"

namespace {

// An application with one report window and one band, plus helpers that work the inspector through
// its grid. The usual order is Add, Inspect, ClickRow, then typing or a double click. Grid() reads
// the inspector's current grid at each call, so no pointer is kept across inspections.
struct TInspectorFixture : TAppFixture {
    QTemporaryDir Dir;
    TMDIChild* Child = nullptr;
    TDsgBand* Band = nullptr;

    TInspectorFixture()
    {
        // The separator is global and decides how lengths are read and shown. Texts such as
        // "215.9" and "12.50" in the tests need the point, whatever the machine's locale.
        FormatSettings().DecimalSeparator = QLatin1Char('.');
        // Relative file names resolve inside the temporary directory, as "font.rep" does in the
        // font test. The setting holds for the whole process.
        QDir::setCurrent(Dir.path());
        Child = NewWindow();
        Band = AddBand(Child, "Band1");
    }
    // A shown band of 40 pixels, named.
    static TDsgBand* AddBand(TMDIChild* w, const QString& name) { return MakeBand(w, name, rbTitle, 40); }
    // Every element starts with left 3, top 5, width 46 and height 17, numbers that the expected
    // cells rely on. A null window or band stands for the fixture's own.
    template <class T>
    T* Add(TMDIChild* w = nullptr, TDsgBand* band = nullptr)
    {
        auto* e = new T(w ? w : Child, band ? band : Band);
        e->SetBounds(3, 5, 46, 17);
        e->show();
        return e;
    }
    // The inspector must be the active window before keys are sent, or they would go elsewhere.
    // The marks are cleared last, so Saved() afterwards reports only what happened after the
    // inspection.
    void Inspect(TComponent* c)
    {
        ObjInspector->InspectControl(c);
        ObjInspector->activateWindow();
        if (!QTest::qWaitForWindowActive(ObjInspector))
            qWarning("inspector not active");
        Settle();
        ClearSave();
    }
    // Clears the flag of every report window, not just of the fixture's own, so that a test can
    // tell which window an edit marked.
    void ClearSave()
    {
        MainForm->FileSave->SetEnabled(false);
        MainForm->FileSaveAs->SetEnabled(false);
        for (TMDIChild* w : MainForm->Children())
            w->FModified = false;
    }
    static TControlStringGrid* Grid() { return InspectorInternals().FGrid; }
    // Events are settled once, after the last repetition, so the test looks at the state that the
    // whole run of keys leaves.
    static void Key(Qt::Key k, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Keyboard::Click(k);
        Settle();
    }
    // Replaces the editor's text by typing: backspaces, then the characters.
    static void Retype(const QString& text)
    {
        // The caret goes to the end first, since each backspace removes the character before it.
        // The length is read once, giving one backspace per character, and an empty text then
        // leaves the editor empty.
        Key(Qt::Key_End);
        for (int i = Grid()->InplaceEditor()->text().size(); i > 0; --i)
            Keyboard::Click(Qt::Key_Backspace);
        Keyboard::Type(text);
        Settle();
    }
    // Column 1 holds the values, and the index in the list is the row number that ClickRow and
    // FValues use.
    QStringList Cells() const
    {
        QStringList r;
        for (int i = 0; i < Grid()->RowCount(); ++i)
            r << Grid()->Cells(1, i);
        return r;
    }
    // Both save actions must be enabled. Since ClearSave turns both off, this tells whether an
    // edit has been applied.
    bool Saved() const { return MainForm->FileSave->Enabled() && MainForm->FileSaveAs->Enabled(); }
};

QStringList Repeat(const char* s, int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << s;
    return r;
}

}  // namespace

// The grid shows one text per row, and FValues remembers the text last taken over for each.
// Selecting a cell compares the two and applies a row that differs, while closing an editor,
// picking an entry or confirming a dialog applies its own row. The tests drive these paths with
// real clicks and keys, then compare the element, the cells, FValues and the save marks. Modal
// dialogs and error messages go through Seam, so answers must be queued before the double click
// that opens a dialog.
class TestObjInspector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("cells");
        // Six cells shared by the kinds with a frame: four sides switched off, the frame colour 0
        // and a 1. After the eleven text cells they fill rows 11 to 16, so later tests find the
        // right side in row 13 and the colour in row 15.
        const QStringList frame = Repeat("False", 4) << "0"
                                                     << "1";
        // The rows show left, top, height, width, so 17 comes before 46 although SetBounds takes
        // the width first. The colour 16777215 is 0xFFFFFF, white, and an empty text is shown as a
        // single blank.
        QTest::newRow("label") << "TDsgLabel"
                               << (QStringList{"TDsgLabel", "Label1", "False", "Center", "True", "3", "5", "17", "46",
                                               "16777215", "Tahoma"}
                                   + frame + QStringList{"True", "True", " "});
        QTest::newRow("data-field text") << "TDsgDBText"
                                         << (QStringList{"TDsgDBText", "DBText1", "False", "LeftJustify", "False", "3",
                                                         "5", "17", "46", "16777215", "Tahoma"}
                                             + frame);
        QTest::newRow("memo") << "TDsgMemo"
                              << (QStringList{"TDsgMemo", "[Text]", "False", "RightJustify", "False", "3", "5", "17",
                                              "46", "16777215", "Tahoma"}
                                  + frame + QStringList{"False", "False", "note"});
        QTest::newRow("expression") << "TDsgExpr"
                                    << (QStringList{"TDsgExpr", "False", "False", "Center", " ", "3", "5", "17", "46",
                                                    "16777215", "Tahoma"}
                                        + frame + QStringList{"False", "False", " "});
        QTest::newRow("shape") << "TDsgShape"
                               << (QStringList{"TDsgShape", "Circle", "3", "5", "17", "46", "16777215", "0", "1"}
                                   + frame);
        // The bottom side is the second of the four side rows, hence the single "True" among them.
        // The frame colour is set to 1 so that its cell differs from the default 0.
        QTest::newRow("band") << "TDsgBand"
                              << (QStringList{"TDsgBand", "Band1", "rbTitle", "True", "40", "16777215", "False", "True",
                                              "False", "False", "1", "1"});
        QTest::newRow("image") << "TDsgImage"
                               << (QStringList{"TDsgImage", "False", "3", "5", "17", "46", "[TPicture]", "True",
                                               "False"}
                                   + frame + QStringList{"/no/such.bmp", " "});
        QTest::newRow("data-field image")
            << "TDsgDBImage"
            << (QStringList{"TDsgDBImage", "Photo", "3", "5", "17", "46"} + frame + QStringList{"False", "True"});
        // Four margins come first, then length, width, orientation and paper size in rows 5 to 8,
        // the group that pageSizeGroup works on.
        QTest::newRow("page") << "TQuickRep"
                              << QStringList{"TQuickRep", "10", "10", "10", "10", "297", "210", "Portrait", "A4"};
    }
    void rowsOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, cells);
        TInspectorFixture f;
        TComponent* c = nullptr;
        if (kind == "TDsgLabel") {
            auto* e = f.Add<TDsgLabel>();
            e->SetCaption("Label1");
            e->SetAlignment(taCenter);
            e->SetTransparent(true);
            e->SetColor(clWhite);
            e->Font().SetName("Tahoma");
            e->SetAutoStretch(true);
            e->SetWordWrap(true);
            c = e;
        } else if (kind == "TDsgDBText") {
            auto* e = f.Add<TDsgDBText>();
            e->SetDataField("DBText1");
            e->Font().SetName("Tahoma");
            c = e;
        } else if (kind == "TDsgMemo") {
            auto* e = f.Add<TDsgMemo>();
            e->SetLines({"one", "two"});
            e->SetAlignment(taRightJustify);
            e->Font().SetName("Tahoma");
            e->SetVariable("note");
            c = e;
        } else if (kind == "TDsgExpr") {
            auto* e = f.Add<TDsgExpr>();
            e->SetAlignment(taCenter);
            e->Font().SetName("Tahoma");
            c = e;
        } else if (kind == "TDsgShape") {
            auto* e = f.Add<TDsgShape>();
            e->SetShape(qrsCircle);
            c = e;
        } else if (kind == "TDsgBand") {
            f.Band->SetColor(clWhite);
            f.Band->Frame().SetSide(TQRFrame::sdBottom, true);
            f.Band->Frame().SetColor(1);
            c = f.Band;
        } else if (kind == "TDsgImage") {
            auto* e = f.Add<TDsgImage>();
            e->SetCenter(true);
            e->SetImageFile("/no/such.bmp");
            c = e;
        } else if (kind == "TDsgDBImage") {
            auto* e = f.Add<TDsgDBImage>();
            e->SetDataField("Photo");
            e->SetStretch(true);
            c = e;
        } else {
            // The page needs no setup, as a new report window already has it. A kind name matched
            // by no branch above would land here too.
            c = f.Child->MainQR;
        }
        f.Inspect(c);
        QCOMPARE(f.Cells(), cells);
        // One text is remembered per row, so that a row number can index both the grid and
        // FValues.
        QCOMPARE(InspectorInternals().FValues.size(), cells.size());
        // The first selection runs no change check and applies nothing.
        f.ClickRow(0);
        QVERIFY(!f.Saved());
        QVERIFY(InspectorInternals().FCellSelected);
    }

    // The cells of two rows are changed behind the inspector's back, and each later selection
    // takes over just one of them, the upper one first. Code that writes several cells must
    // therefore expect the others to stay pending until further selections.
    void changeCheckAppliesOneRowPerSelection()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        f.ClickRow(9);  // "Color", read-only
        // The designer moved the element and wrote its rows.
        e->SetBounds(30, 25, 46, 17);
        f.Grid()->SetCells(1, 5, "30");
        f.Grid()->SetCells(1, 6, "25");
        f.ClickRow(10);
        // Row 5 was the first to differ and is now remembered as "30". Row 6 shows "25" but is
        // still remembered as "5", so it waits for the next click.
        QCOMPARE(InspectorInternals().FValues.at(5), QString("30"));
        QCOMPARE(InspectorInternals().FValues.at(6), QString("5"));
        QVERIFY(f.Saved());
        QVERIFY(f.Child->FModified);
        f.ClickRow(9);
        QCOMPARE(InspectorInternals().FValues.at(6), QString("25"));
        QCOMPARE(e->Left(), 30);
        QCOMPARE(e->Top(), 25);
    }

    void textRowOpensEditorWithoutApplying()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        e->SetCaption("Hello");
        f.Inspect(e);
        // The first selection after an inspection runs no check. Using it up here means the click
        // on row 1 does run one, and it must find nothing to apply.
        f.ClickRow(9);
        f.ClearSave();
        f.ClickRow(1);
        QVERIFY(f.Grid()->EditorShown());
        QCOMPARE(f.Grid()->InplaceEditor()->text(), QString("Hello"));
        // The caret stands after the fifth character and nothing is selected, so typing adds to
        // "Hello" instead of replacing it.
        QCOMPARE(f.Grid()->InplaceEditor()->cursorPosition(), 5);
        QVERIFY(!f.Grid()->InplaceEditor()->hasSelectedText());
        QVERIFY(!f.Saved());
        QVERIFY(!f.Child->FModified);
        // "#13#10" is applied as those characters.
        Keyboard::Type("#13#10");
        f.Key(Qt::Key_Return);
        QCOMPARE(e->Caption(), QString("Hello#13#10"));
        QVERIFY(f.Saved());
    }

    // Text pasted into a row keeps its line breaks; saved and opened again,
    // the caption comes back whole, each break as CR LF.
    void pastedLineBreaksSurviveSaving()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        // The pasted lines look like a section heading and a key of the report file. Written out
        // as they are, they could be read back as a component called Band9.
        QGuiApplication::clipboard()->setText("Total\nSum\n[Band9]\nName=Band9");
        f.ClickRow(1);
        f.Grid()->InplaceEditor()->selectAll();
        Keyboard::Click(Qt::Key_V, Qt::ControlModifier);
        f.Key(Qt::Key_Return);
        QCOMPARE(e->Caption(), QString("Total\nSum\n[Band9]\nName=Band9"));
        const QString path = f.Dir.filePath("pasted.rep");
        f.Child->SaveReport(path);
        TMDIChild* again = OpenReport(f, path);
        QVERIFY(again);
        QVERIFY(!again->FindComponent("Band9"));
        // The report holds a single label, so the first one found is the pasted one.
        TDsgLabel* back = nullptr;
        for (int i = 0; i < again->ComponentCount() && !back; ++i)
            back = dynamic_cast<TDsgLabel*>(again->Components(i));
        QVERIFY(back);
        QCOMPARE(back->Caption(), QString("Total\r\nSum\r\n[Band9]\r\nName=Band9"));
    }

    // Tab and Escape in the inspector's own window: Tab keeps the keyboard in
    // the grid, Escape gives the row back its text without applying.
    void tabAndEscapeInTheEditor()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        e->SetCaption("Hello");
        f.Inspect(e);
        f.ClickRow(1);
        QVERIFY(f.Grid()->EditorShown());
        f.Key(Qt::Key_Tab);
        Keyboard::Type("!");
        // Escape must drop the "!" along with the rest of the edit. On its own this half would
        // also pass if Tab had sent the "!" to another control, so the steps below repeat it with
        // Enter and expect the character to arrive.
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.Grid()->EditorShown());
        QCOMPARE(f.Grid()->Cells(1, 1), QString("Hello"));
        QCOMPARE(e->Caption(), QString("Hello"));
        QVERIFY(!f.Saved());
        // With the editor closed, Enter opens it again on the cell's text, "Hello".
        f.Key(Qt::Key_Return);
        f.Key(Qt::Key_Tab);
        Keyboard::Type("!");
        f.Key(Qt::Key_Return);
        QCOMPARE(e->Caption(), QString("Hello!"));
        QVERIFY(f.Saved());
    }

    // The blank exists only in the display. It must not count as a difference in the change check,
    // nor turn up in the editor, nor reach the caption when the editor is closed by moving to
    // another row.
    void emptyCaptionIsNotWrittenAsBlank()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        QCOMPARE(f.Grid()->Cells(1, 1), QString(" "));
        f.ClickRow(9);
        f.ClickRow(10);
        QVERIFY(!f.Saved());  // the blank is no change
        f.ClickRow(1);
        QCOMPARE(f.Grid()->InplaceEditor()->text(), QString());
        f.ClickRow(9);
        QCOMPARE(e->Caption(), QString());
    }

    void textKindFollowUps()
    {
        TInspectorFixture f;
        // An expression: an empty expression shows "(none)".
        auto* x = f.Add<TDsgExpr>();
        f.Inspect(x);
        f.ClickRow(4);
        f.Retype("a+b");
        f.Key(Qt::Key_Return);
        QCOMPARE(x->Caption(), QString("a+b"));
        // The Enter before this one closed the editor by committing; this one opens it again so
        // that the expression can be emptied.
        f.Key(Qt::Key_Return);
        f.Retype("");
        f.Key(Qt::Key_Return);
        QCOMPARE(x->Expression(), QString());
        QCOMPARE(x->Caption(), QString("(none)"));
        // Right-justified and aligned to its band: at the band's right edge,
        // while the "Left" row keeps its text.
        f.ClickRow(3);
        // The double click shows the pick list without switching editor mode on, so a single arrow
        // key both picks and applies the entry.
        f.DoubleClickRow(3);
        f.Key(Qt::Key_Down);  // from "LeftJustify" to "RightJustify"
        f.ClickRow(1);
        f.DoubleClickRow(1);
        f.Key(Qt::Key_Up);  // "True"
        // The position follows from the band's width when the second of the two settings is
        // applied. It does not go through the "Left" row, which therefore still shows 3.
        QCOMPARE(x->Left(), f.Band->Width() - x->Width());
        QCOMPARE(f.Grid()->Cells(1, 5), QString("3"));
        // A data-field text shows its new field name.
        auto* d = f.Add<TDsgDBText>();
        f.Inspect(d);
        f.ClickRow(1);
        f.Retype("Amount");
        // Leaving the row commits the typed name just as Enter does, and the caption follows the
        // field name.
        f.ClickRow(0);
        QCOMPARE(d->Caption(), QString("Amount"));
        // Frame rows: right before left in the list, sides 3 and 2.
        f.ClickRow(13);
        f.DoubleClickRow(13);
        f.Key(Qt::Key_Up);  // "True"
        QVERIFY(d->Frame().DrawRight());
        QVERIFY(!d->Frame().DrawLeft());
    }

    // Typed text reaches the element only when the editor closes. The click on another row commits
    // it and remembers it at once, so the change check of the same click finds nothing left to
    // apply.
    void typedIntegerAppliedOnceByClick()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgShape>();
        f.Inspect(e);
        f.ClickRow(2);  // "Left"
        QVERIFY(f.Grid()->EditorShown());
        // The key filter of an integer row drops the letter, so "4a2" arrives as "42".
        f.Retype("4a2");
        QCOMPARE(e->Left(), 3);
        f.ClickRow(1);  // "Shape": a pick list
        QCOMPARE(e->Left(), 42);
        QCOMPARE(InspectorInternals().FValues.at(2), QString("42"));
        QVERIFY(f.Child->FModified);
        // A pick-list row is marked by FHasList and does not allow the text editor, so a single
        // click on it opens nothing.
        QVERIFY(f.Grid()->FHasList);
        QVERIFY(!f.Grid()->Editing());
        // Picking "Circle" writes ordinal 1.
        f.DoubleClickRow(1);
        QVERIFY(f.Grid()->FCombo->isVisible());
        f.Key(Qt::Key_Down);
        QCOMPARE(e->Shape(), qrsCircle);
    }

    // The key filter looks at single characters only, so an empty text or a number with two points
    // can still be typed and is refused at the commit. Row 5 is "Left" on the label and the length
    // on the page, and row 1 of the page is the bottom margin.
    void rejectedTextStaysAndIsNotRetried_data()
    {
        QTest::addColumn<bool>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty integer") << false << 5 << ""
                                       << "'' is not a valid integer value";
        QTest::newRow("decimal with two points") << true << 1 << "1.2.3"
                                                 << "'1.2.3' is not a valid floating point value";
        QTest::newRow("length in the size group") << true << 5 << ""
                                                  << "'' is not a valid floating point value";
    }
    void rejectedTextStaysAndIsNotRetried()
    {
        QFETCH(bool, page);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, error);
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        // The cast gives both branches one common pointer type, which the conditional operator
        // needs for two different classes.
        f.Inspect(page ? static_cast<TComponent*>(f.Child->MainQR) : e);
        f.ClickRow(row);
        f.Retype(text);
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Seam.Errors, QStringList{error});
        QCOMPARE(f.Grid()->Cells(1, row), text);
        // The refused text is remembered although it was not applied. Cell and memory then agree,
        // so later selections do not try it again and raise the same error each time.
        QCOMPARE(InspectorInternals().FValues.at(row), text);
        QVERIFY(!f.Saved());
        QVERIFY(!f.Child->FModified);
        QCOMPARE(e->Left(), 3);
        QCOMPARE(f.Child->MainQR->Page().BottomMargin(), 10.0);
        QCOMPARE(f.Child->MainQR->Page().Length(), 297.0);
        // Two more selections mean two more change checks, and the error count must stay at one.
        f.ClickRow(0);
        f.ClickRow(3);
        QCOMPARE(f.Seam.Errors.size(), 1);
    }

    void failedCommitKeepsTheSelection()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        f.ClickRow(5);
        f.Retype("");
        // The click commits the editor first; the failure ends the press, so
        // the current cell stays and no editor choice follows.
        f.ClickRow(2);
        QCOMPARE(f.Seam.Errors, QStringList{"'' is not a valid integer value"});
        QCOMPARE(f.Grid()->Row(), 5);
        QCOMPARE(InspectorInternals().FLastRow, 5);
        QVERIFY(!f.Grid()->FHasList);
        QCOMPARE(e->Left(), 3);
        // A failing change check: the editor stays open with its text.
        f.ClickRow(6);
        f.Retype("9");
        f.Grid()->SetCells(1, 7, "x");  // a write that bypasses the remembered texts
        // The arrow key runs the change check before it closes the editor. The check stumbles over
        // the "x" in row 7, so the "9" typed in row 6 is neither applied nor lost.
        f.Key(Qt::Key_Down);
        QCOMPARE(f.Seam.Errors.last(), QString("'x' is not a valid integer value"));
        QCOMPARE(f.Grid()->Row(), 6);
        QVERIFY(f.Grid()->EditorShown());
        QCOMPARE(f.Grid()->InplaceEditor()->text(), QString("9"));
        // The next move finds the failed row remembered and commits the editor.
        f.Key(Qt::Key_Down);
        QCOMPARE(f.Seam.Errors.size(), 2);
        // The refused "x" no longer differs from its remembered text, so this move passes the
        // check, commits the 9 to "Top" and goes on to row 7.
        QCOMPARE(e->Top(), 9);
        QCOMPARE(f.Grid()->Row(), 7);
    }

    void pageSizeGroup()
    {
        TInspectorFixture f;
        TQRPage& p = f.Child->MainQR->Page();
        f.Inspect(f.Child->MainQR);
        // A length typed on a table size is ignored, yet the row is applied.
        f.ClickRow(5);
        f.Retype("300");
        f.Key(Qt::Key_Return);
        // A4 fixes the length at 297, so the typed 300 is thrown away and the cell is written back
        // from the page.
        QCOMPARE(p.Length(), 297.0);
        QCOMPARE(f.Grid()->Cells(1, 5), QString("297"));
        QVERIFY(f.Saved());
        // Landscape swaps the table dimensions.
        f.ClickRow(7);
        f.DoubleClickRow(7);
        // "Landscape" follows "Portrait" in the list. Length and width change places, from 297 and
        // 210 to 210 and 297, while the paper size stays A4.
        f.Key(Qt::Key_Down);
        QCOMPARE(f.Cells().mid(5), (QStringList{"210", "297", "Landscape", "A4"}));
        // Letter (8 entries before A4).
        // With the flag on, picks wait for Enter in the list.
        f.ClickRow(8);
        // Enter opens the list with editor mode on, unlike a double click. The eight arrow steps
        // then pass over the sizes in between without applying them.
        f.Key(Qt::Key_Return);
        f.Key(Qt::Key_Up, 8);
        f.Key(Qt::Key_Return);
        // Letter is 8.5 by 11 inches, or 215.9 by 279.4 millimetres. The page is still in
        // landscape, so the shorter side is the length.
        QCOMPARE(f.Cells().mid(5, 2), (QStringList{"215.9", "279.4"}));
        // Custom keeps the dimensions; a typed length then takes effect.
        f.ClickRow(8);
        f.Key(Qt::Key_Return);
        // Starts from Letter, the current entry, so this count depends on the size picked just
        // before.
        f.Key(Qt::Key_Down, 26);
        f.Key(Qt::Key_Return);
        QCOMPARE(p.PaperSize(), TQRPaperSize::Custom);
        QCOMPARE(f.Cells().mid(5, 2), (QStringList{"215.9", "279.4"}));
        f.ClickRow(5);
        // The same text was ignored while a table size was in force; with the custom size it sets
        // the length.
        f.Retype("300");
        f.Key(Qt::Key_Return);
        QCOMPARE(p.Length(), 300.0);
        QCOMPARE(f.Grid()->Cells(1, 5), QString("300"));
        // A margin typed as 12.50 is 12.5 millimetres; the cell keeps the text.
        f.ClickRow(1);
        f.Retype("12.50");
        f.ClickRow(2);
        QCOMPARE(p.BottomMargin(), 12.5);
        QCOMPARE(f.Grid()->Cells(1, 1), QString("12.50"));
    }

    // An empty error text stands for a name that is accepted. Names are compared without regard to
    // case, so "band2" clashes with Band2, yet a band may change the case of its own name.
    void bandRename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("blank inside") << "Band 1"
                                      << "''Band 1'' is not a valid component name";
        QTest::newRow("other band, other case") << "band2"
                                                << "A component named band2 already exists";
        QTest::newRow("same name, other case") << "BAND1"
                                               << "";
        QTest::newRow("empty") << ""
                               << "'''' is not a valid component name";
        QTest::newRow("new name") << "Header"
                                  << "";
    }
    void bandRename()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        TInspectorFixture f;
        // The second band is there only to own the name that the "band2" row collides with.
        TInspectorFixture::AddBand(f.Child, "Band2");
        f.Inspect(f.Band);
        f.ClickRow(1);
        QVERIFY(f.Grid()->EditorShown());
        f.Retype(name);
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Seam.Errors, error.isEmpty() ? QStringList{} : QStringList{error});
        // A refused name leaves the band with its old one, and nothing is marked for saving.
        QCOMPARE(f.Band->Name(), error.isEmpty() ? name : QString("Band1"));
        QCOMPARE(f.Saved(), error.isEmpty());
    }

    void bandEnabledAndType()
    {
        TInspectorFixture f;
        f.Inspect(f.Band);
        f.ClickRow(3);
        f.DoubleClickRow(3);
        f.Key(Qt::Key_Down);  // "False"
        QVERIFY(!f.Band->Enabled());
        // The entries follow the order of the band types, so one step down from rbTitle gives
        // rbPageHeader.
        f.ClickRow(2);
        f.DoubleClickRow(2);
        f.Key(Qt::Key_Down);  // "rbPageHeader"
        QCOMPARE(f.Band->BandType(), rbPageHeader);
    }

    // The band types' drop-down list shows every entry whole, although the
    // value column is narrower than "rbGroupFooter".
    void bandTypeListShowsEntriesWhole()
    {
        TInspectorFixture f;
        f.Inspect(f.Band);
        f.ClickRow(2);
        f.DoubleClickRow(2);
        QComboBox* combo = f.Grid()->FCombo;
        QVERIFY(combo->isVisible());
        QCOMPARE(combo->count(), 11);
        // The click goes near the right edge, where the arrow button is. The combo has an edit
        // field, and a click on that would not open the list.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // Measured with the list's own font, since that is what the entries are drawn with.
        const QFontMetrics fm(list->font());
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            widest = qMax(widest, fm.horizontalAdvance(combo->itemText(i)));
            // the list's own measure of the entry, and its text with room to spare
            QVERIFY2(list->viewport()->width() >= list->sizeHintForIndex(index).width(),
                     qPrintable(combo->itemText(i)));
            QVERIFY2(list->viewport()->width() >= fm.horizontalAdvance(combo->itemText(i)) + 6,
                     qPrintable(combo->itemText(i)));
        }
        QVERIFY(combo->width() < widest);  // the case this is about
        // An open popup holds the mouse and keyboard, so it is closed before the fixture is taken
        // down.
        combo->hidePopup();
    }

    void autosizeRefreshesSizeCells()
    {
        TInspectorFixture f;
        auto* img = f.Add<TDsgImage>();
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        img->Picture().AssignBitmap(bitmap);
        // The bounds are set again after the picture, so the size before the change is certainly
        // 46 by 17 and differs from the bitmap's 40 by 30.
        img->SetBounds(3, 5, 46, 17);
        f.Inspect(img);
        f.ClickRow(1);
        f.DoubleClickRow(1);
        f.Key(Qt::Key_Up);  // "True"
        QCOMPARE(f.Cells().mid(4, 2), (QStringList{"30", "40"}));
        // Autosize rewrites the two cells but not the remembered texts. Both rows now look changed
        // to the change check, which takes one of them per selection.
        QCOMPARE(InspectorInternals().FValues.mid(4, 2), (QStringList{"17", "46"}));
        // The next selections apply "Height", then "Width", with the same values.
        f.ClickRow(0);
        QCOMPARE(InspectorInternals().FValues.at(4), QString("30"));
        QCOMPARE(InspectorInternals().FValues.at(5), QString("46"));

        auto* lbl = f.Add<TDsgLabel>();
        lbl->SetCaption("A rather long caption");
        lbl->SetBounds(3, 5, 46, 17);
        f.Inspect(lbl);
        f.ClickRow(2);
        f.DoubleClickRow(2);
        f.Key(Qt::Key_Up);  // "True": no layout yet, the cells show the old size
        QVERIFY(lbl->AutoSize());
        QCOMPARE(f.Cells().mid(7, 2), (QStringList{"17", "46"}));
    }

    // An open editor is dropped, not committed, when another object is inspected. Both labels
    // start at left 3, so the 77 would show up whether it went to the old object or to the new
    // one.
    void newInspectionDiscardsPendingText()
    {
        TInspectorFixture f;
        auto* a = f.Add<TDsgLabel>();
        auto* b = f.Add<TDsgLabel>();
        f.Inspect(a);
        f.ClickRow(5);
        f.Retype("77");
        f.Inspect(b);
        QCOMPARE(a->Left(), 3);
        QCOMPARE(b->Left(), 3);
        QVERIFY(!f.Saved());
        QCOMPARE(f.Grid()->Cells(1, 0), QString("TDsgLabel"));
        // Nil shows an empty window and clears FCellSelected.
        f.ClickRow(9);
        QVERIFY(InspectorInternals().FCellSelected);
        f.Inspect(nullptr);
        QVERIFY(!InspectorInternals().FCellSelected);
        QVERIFY(ObjInspector->isVisible());
        QVERIFY(!f.Grid()->isVisible());
    }

    // Closing only hides the window: the inspected object and FCellSelected survive it, unlike an
    // inspection of nothing. The grid nevertheless stays hidden when the window is shown again.
    void closingHidesAndShowingAgainHasNoGrid()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        f.ClickRow(5);
        ObjInspector->close();  // the close button: refused, the window hides
        f.Settle();
        QVERIFY(!ObjInspector->isVisible());
        QVERIFY(!InspectorInternals().FShown);
        QVERIFY(InspectorInternals().FCellSelected);
        ObjInspector->Show();
        f.Settle();
        QVERIFY(InspectorInternals().FShown);
        QVERIFY(!f.Grid()->isVisible());
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(e));
    }

    void applyMarksTheObjectsOwnWindow()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        // The window created last is the active one, so marking the active window instead of the
        // label's own would set the wrong flag.
        TMDIChild* other = f.NewWindow();
        QVERIFY(MainForm->ActiveChild() == other);
        f.Inspect(e);
        // Row 19 is the label's last row, the variable: eleven text rows, six frame rows and three
        // more, counted from 0.
        f.ClickRow(19);
        f.Retype("v");
        f.ClickRow(0);
        QCOMPARE(e->Variable(), QString("v"));
        QVERIFY(f.Child->FModified);
        QVERIFY(!other->FModified);
    }

    void colourDialogCustomEntry_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("entry");
        // The entry is the colour in hexadecimal with red in the low byte, so 255 becomes 0000FF.
        // The system colour is negative as a signed number, and its 32 bits read 8000000F, eight
        // digits instead of six.
        QTest::newRow("red") << 255 << "ColorA=0000FF";
        QTest::newRow("system colour") << -2147483633 << "ColorA=8000000F";
    }
    void colourDialogCustomEntry()
    {
        QFETCH(int, color);
        QFETCH(QString, entry);
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        e->Frame().SetColor(color);
        f.Inspect(e);
        f.ClickRow(15);
        f.DoubleClickRow(15);  // cancelled
        QCOMPARE(f.Seam.CustomColorsSeen.size(), 1);
        // The filter keeps only the entry for the first custom colour, so other entries in the
        // list do not matter.
        QCOMPARE(f.Seam.CustomColorsSeen.last().filter("ColorA="), QStringList{entry});
        QCOMPARE(f.Grid()->Cells(1, 15), IntToStr(color));
        QVERIFY(!f.Saved());
        // Confirmed without a pick: the dialog's own colour (black at first).
        f.Seam.ColorAnswers << TFakeSeam::kColorUnchanged;
        f.DoubleClickRow(15);
        QCOMPARE(f.Seam.CustomColorsSeen.last().filter("ColorA=").size(), 1);
        QCOMPARE(f.Grid()->Cells(1, 15), QString("0"));
        QCOMPARE(e->Frame().Color(), 0);
        QVERIFY(f.Saved());
        // A confirmed pick is offered again at the next opening.
        f.Seam.ColorAnswers << 0x00FF00;
        f.DoubleClickRow(15);
        // Confirming without a pick returns the colour the dialog holds. It must now be the green
        // from the last opening; a dialog that had forgotten it would set another colour.
        f.Seam.ColorAnswers << TFakeSeam::kColorUnchanged;
        f.DoubleClickRow(15);
        QCOMPARE(e->Frame().Color(), 0x00FF00);
    }

    void fontDialogAppliesNameAndWholeFont()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgMemo>();
        e->Font().SetName("Tahoma");
        e->Font().SetSize(8);
        f.Inspect(e);
        f.ClickRow(10);
        // The answer changes the name alone. The size must still be 8 afterwards, which holds
        // because the dialog is offered the element's font and the whole font is written back.
        f.Seam.FontAnswers << "Arial";
        f.DoubleClickRow(10);
        QCOMPARE(f.Seam.FontsOffered.last().Name(), QString("Tahoma"));
        QCOMPARE(f.Grid()->Cells(1, 10), QString("Arial"));
        QCOMPARE(InspectorInternals().FValues.at(10), QString("Arial"));
        QCOMPARE(e->Font().Name(), QString("Arial"));
        QCOMPARE(e->Font().Size(), 8);
        QVERIFY(f.Saved());
    }

    // The real font dialog (answered from a timer) on the default face of a
    // new element, which is not installed here: OK untouched keeps every
    // attribute; a colour picked in it reaches the element and the file.
    void realFontDialogKeepsTheFontAndSavesItsColour()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        e->Font().SetName("Tahoma");
        e->Font().SetSize(8);
        e->Font().SetStyle(unsigned(TFontStyle::fsItalic));
        e->Font().SetColor(clWindowText);
        e->Font().SetCharset(RUSSIAN_CHARSET);
        f.Inspect(e);
        f.ClickRow(10);
        f.Seam.RunRealFontDialog = true;
        // The double click blocks while the real dialog is open, so answer() has to be called
        // before it. Each call serves one opening.
        auto answer = [](bool pickRed) {
            WhenModal<TFontDialogForm>([pickRed](TFontDialogForm* dlg) {
                if (pickRed) {
                    // the dialog takes the keyboard first
                    if (!QTest::qWaitForWindowActive(dlg))
                        qWarning("font dialog not active");
                    dlg->ColorBox->setFocus();
                    QTRY_VERIFY(dlg->ColorBox->hasFocus());
                    // to the colour box itself: on a desktop the window manager
                    // may still hand the focus back to the inspector after this
                    QTest::keyClick(dlg->ColorBox, Qt::Key_Home);
                    // The colour is looked for by name from the top of the list, and the limit of
                    // 20 steps ends the search if there is no such entry.
                    for (int i = 0; i < 20 && dlg->ColorBox->currentText() != "Red"; ++i)
                        QTest::keyClick(dlg->ColorBox, Qt::Key_Down);
                }
                QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        };
        answer(false);
        f.DoubleClickRow(10);
        QCOMPARE(f.Seam.FontsOffered.size(), 1);
        // The dialog must hand back the name it was given, although a font that is not installed
        // has to be drawn with a substitute.
        QCOMPARE(f.Grid()->Cells(1, 10), QString("Tahoma"));
        QCOMPARE(e->Font().Name(), QString("Tahoma"));
        QCOMPARE(e->Font().Size(), 8);
        QCOMPARE(e->Font().Style(), unsigned(TFontStyle::fsItalic));
        QCOMPARE(e->Font().Color(), clWindowText);
        QCOMPARE(e->Font().Charset(), RUSSIAN_CHARSET);
        // OK counts as an edit even when nothing was changed, so saving is enabled.
        QVERIFY(f.Saved());
        answer(true);
        f.DoubleClickRow(10);
        QCOMPARE(e->Font().Color(), clRed);
        QCOMPARE(e->Font().Name(), QString("Tahoma"));
        f.Child->SaveReport("font.rep");
        const QStringList lines = ReadAnsiFile(f.Dir.filePath("font.rep")).split("\r\n");
        // Red is 255 because its byte is the lowest, and 204 is the number of the Russian
        // character set.
        QVERIFY(lines.contains("Font.Color=255"));
        QVERIFY(lines.contains("Font.Name=Tahoma"));
        QVERIFY(lines.contains("Font.Charset=204"));
    }

    void memoTextDialog()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgMemo>();
        e->SetLines({"one", "two"});
        f.Inspect(e);
        f.ClickRow(1);
        // The memo's text row cannot be typed into; the text is reached only through the dialog.
        QVERIFY(!f.Grid()->EditorShown());
        QString offered;
        f.Seam.ModalHandler = [&](const QString& kind, QWidget& w) {
            auto* dlg = qobject_cast<TMemoEditor*>(&w);
            // The cast gives null for another kind of window, so an unexpected dialog is cancelled
            // and the offered text stays empty.
            if (kind != "MemoEditor" || !dlg)
                return int(mrCancel);
            offered = dlg->MemoStrings->toPlainText();
            return int(mrCancel);
        };
        f.DoubleClickRow(1);
        // Each line is offered with a break after it, the last one included.
        QCOMPARE(offered, QString("one\ntwo\n"));
        QVERIFY(!f.Saved());
        // Confirmed without a change: the same lines, applied.
        f.Seam.ModalHandler = [](const QString&, QWidget&) { return int(mrOk); };
        f.DoubleClickRow(1);
        // The break after "two" must not come back as a third, empty line, or the memo would grow
        // each time it is confirmed.
        QCOMPARE(e->Lines(), (QStringList{"one", "two"}));
        QVERIFY(f.Saved());
        f.Seam.ModalHandler = [](const QString&, QWidget& w) {
            static_cast<TMemoEditor&>(w).MemoStrings->setPlainText("a\nb\n\nc");
            return int(mrOk);
        };
        f.DoubleClickRow(1);
        // Empty lines inside the text are kept, and a last line without a break still counts.
        QCOMPARE(e->Lines(), (QStringList{"a", "b", "", "c"}));
        QCOMPARE(f.Grid()->Cells(1, 1), QString("[Text]"));
    }

    void pictureDialogWritesImageFile()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgImage>();
        f.Inspect(e);
        f.ClickRow(6);
        // No such file is created. The chosen path is stored all the same and raises no error.
        const QString path = f.Dir.filePath("none.bmp");
        f.Seam.FileAnswers << path;
        f.DoubleClickRow(6);
        QCOMPARE(f.Seam.FileRequests.last().Kind, TFileDialogKind::OpenPicture);
        QVERIFY(f.Seam.FileRequests.last().Filter.contains("*.bmp"));
        QCOMPARE(f.Grid()->Cells(1, 15), path);
        QCOMPARE(e->ImageFile(), path);
        QVERIFY(f.Saved());
        // The dialog writes the file name to the element and the cell but not to the remembered
        // text, which leaves a difference for the next change check.
        QVERIFY(InspectorInternals().FValues.at(15).isEmpty());
        // The next selection's change check applies the file-name row.
        f.ClickRow(7);
        QCOMPARE(InspectorInternals().FValues.at(15), path);
        // The dialog offers the last chosen name again.
        f.DoubleClickRow(6);
        QCOMPARE(f.Seam.FileRequests.last().FileName, path);
        // A file of a kind the loader does not know: the path is stored, the
        // error shown and saving not enabled.
        const QString text = f.Dir.filePath("notes.txt");
        // The file really exists, so the error below is about its extension and not about a
        // missing file.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        // The earlier choice enabled saving, which would hide whether the failing one does so.
        f.ClearSave();
        f.Seam.FileAnswers << text;
        f.DoubleClickRow(6);
        QCOMPARE(f.Seam.Errors, QStringList{"Unknown picture file extension (.txt)"});
        QCOMPARE(e->ImageFile(), text);
        QCOMPARE(f.Grid()->Cells(1, 15), text);
        QVERIFY(!f.Saved());
    }

    // A tool window with a title and a close button only: the narrow window
    // leaves no room for its title beside minimize and maximize buttons.
    void toolWindowHasTitleAndCloseOnly()
    {
        TInspectorFixture f;
        const Qt::WindowFlags flags = ObjInspector->windowFlags();
        // Qt::Tool is made of several bits that other window types share, so the type is masked
        // out and compared as a whole.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        // With this hint Qt adds no title bar buttons of its own, so the title and the close
        // button have to be asked for one by one.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
    }

    void doubleClickOnOtherRowsOpensNoDialog()
    {
        TInspectorFixture f;
        auto* e = f.Add<TDsgLabel>();
        f.Inspect(e);
        // Row 2 comes last because its pick list must still be open for the final check, and a
        // click on another row would hide it.
        for (int row : {0, 5, 2}) {
            f.ClickRow(row);
            f.DoubleClickRow(row);
        }
        QVERIFY(f.Seam.FontsOffered.isEmpty());
        QVERIFY(f.Seam.CustomColorsSeen.isEmpty());
        QVERIFY(f.Seam.ModalKinds.isEmpty());
        QVERIFY(f.Grid()->FCombo->isVisible());  // the pick list of "Autosize"
    }
};

MALVO_TEST_MAIN(TestObjInspector)

#include "tst_objinspector.moc"
