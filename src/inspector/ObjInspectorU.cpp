/*
 * Shows the properties of one design object as a grid of names and values and writes edits back to
 * it. InspectControl builds a fresh grid per object and lets the matching entry of Kinds fill it.
 * Selecting a cell applies an outstanding edit, closes the open editor and sets up the next one; a
 * double-click opens the dialogs. Edits pass through ApplyRow, which also marks the design as
 * modified. FValues holds the remembered row texts and FLastRow the selected row, and the change
 * check needs both.
 */
#include "inspector/ObjInspectorU.h"

#include <QShowEvent>

#include "designer/DsgClasses.h"
#include "designer/ReportFormat.h"
#include "inspector/ControlStringGrid.h"
#include "inspector/MemoEditorU.h"
#include "platform/Conversions.h"

TObjInspector* ObjInspector = nullptr;

namespace {
// Empty parts are kept, so a doubled blank in a list would become a nameless row.
QStringList Split(const char* words) { return QString::fromLatin1(words).split(QLatin1Char(' ')); }
const char* kFrame = "Frame.DrawTop Frame.DrawBottom Frame.DrawRight Frame.DrawLeft Frame.Color Frame.Width";
const char* kPos = "Left Top Height Width";
}  // namespace

TObjInspector::TObjInspector(TComponent* owner) : TForm(owner)
{
    SetName(QStringLiteral("ObjInspector"));
    setObjectName(QStringLiteral("ObjInspector"));
    SetCaption(QStringLiteral("Object Inspector"));
    SetBorderStyle(TBorderStyle::bsToolWindow);
    SetStayOnTop(true);
    // Showing it never takes the keyboard from the window the user works
    // in; a click into the grid does.
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(848, 250);
    SetClientSize(208, 346);
    SetColor(clBtnFace);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    SetFormFont(font);

    const QString frame = QString::fromLatin1(kFrame), pos = QString::fromLatin1(kPos);
    // The first placeholder is replaced by itself, which leaves one slot open after Alignment:
    // Transparent goes there for most text kinds, Expression for TDsgExpr.
    const QString text = QStringLiteral("Autosize Alignment %1 %2 Color Font %3").arg(QStringLiteral("%1"), pos, frame);
    // Expands to 20 rows: Class 0, Caption 1, Autosize 2, Alignment 3, Transparent 4, the position
    // rows 5 to 8, Color 9, Font 10, the frame rows 11 to 16, then AutoStretch, WordWrap and
    // Variable.
    StrHldrLabel = Split(QStringLiteral("Class Caption %1 AutoStretch WordWrap Variable")
                             .arg(text.arg(QStringLiteral("Transparent")))
                             .toLatin1());
    StrHldrDBText = Split(QStringLiteral("Class DataField %1").arg(text.arg(QStringLiteral("Transparent"))).toLatin1());
    StrHldrMemo = Split(QStringLiteral("Class Text %1 AutoStretch WordWrap Variable")
                            .arg(text.arg(QStringLiteral("Transparent")))
                            .toLatin1());
    StrHldrExpr = Split(QStringLiteral("Class AlignToBand %1 AutoStretch WordWrap Variable")
                            .arg(text.arg(QStringLiteral("Expression")))
                            .toLatin1());
    StrHldrShape =
        Split(QStringLiteral("Class Shape %1 Brush.Color Pen.Color Pen.Width %2").arg(pos, frame).toLatin1());
    StrHldrBand = Split(QStringLiteral("Class Name BandType Enabled Height Color %1").arg(frame).toLatin1());
    // ApplyReportRow works by index into this list, so moving a name means renumbering its cases.
    StrHldrQReport = Split(
        "Class Page.BottomMargin Page.TopMargin Page.LeftMargin Page.RightMargin Page.Length Page.Width Page.Orientation Page.PaperSize");
    StrHldrImage = Split(
        QStringLiteral("Class Autosize %1 Picture Center Stretch %2 ImageFile Variable").arg(pos, frame).toLatin1());
    StrHldrDBImage = Split(QStringLiteral("Class DataField %1 %2 Center Stretch").arg(pos, frame).toLatin1());
    TrueFalseProperties = Split(
        "Autosize Transparent Frame.DrawTop Frame.DrawBottom Frame.DrawRight Frame.DrawLeft Center Stretch AutoStretch WordWrap AlignToBand");
    StrHldrAlignment = WordList(kAlignmentWords);
    StrHldrShapeProp = WordList(kShapeWords);
    StrHldrBandType = WordList(kBandTypeWords);
    StrHldrPaperSize = WordList(kPaperSizeWords);
    StrHldrPageO = WordList(kOrientationWords);

    OnHide = [this](TComponent* s) { FormHide(s); };
    OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
    OnKeyDown = [this](TComponent* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FormCreate(this);
    // An inspector already registered keeps its place; the destructor likewise withdraws only its
    // own entry.
    if (!DesignInspector())
        SetDesignInspector(&FDesignSide);
}

TObjInspector::~TObjInspector()
{
    // Withdrawn before the grid is deleted, so no position update is sent to a dying inspector.
    if (DesignInspector() == &FDesignSide)
        SetDesignInspector(nullptr);
    FormDestroy(this);
}

void TObjInspector::FormCreate(TComponent*)
{
    // A grid without a parent, never shown, so FGrid always names a grid.
    FGrid = new TControlStringGrid(nullptr, nullptr);
    FValues.clear();
}

void TObjInspector::FormDestroy(TComponent*)
{
    // Deleting a child widget takes it off its parent, so the form does not delete it twice.
    // HideGrid, resizeEvent and WritePositionRow test for the null set next.
    delete FGrid;
    FGrid = nullptr;
    FValues.clear();
}

void TObjInspector::showEvent(QShowEvent* e)
{
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // do not set the flag.
    if (!e->spontaneous())
        FShown = true;
    TForm::showEvent(e);
}

void TObjInspector::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    if (FGrid && FGrid->parentWidget() == this)
        FGrid->setGeometry(rect());
}

void TObjInspector::InspectControl(TComponent* control)
{
    Show();
    raise();
    FCellSelected = false;
    FShown = true;
    // With -1 the first selection in the new grid skips the change check.
    FLastRow = -1;
    HideGrid();
    // The old grid goes with whatever its editor held.
    if (FGrid) {
        // The old grid lives on until the event loop deletes it, so its handlers are cut before
        // FControl changes; a late event must not write into the new object.
        FGrid->OnSelectCell = nullptr;
        FGrid->OnSetEditText = nullptr;
        FGrid->OnDblClick = nullptr;
        FGrid->OnKeyDown = nullptr;
        FGrid->deleteLater();
    }
    FControl = control;
    FGrid = new TControlStringGrid(nullptr, nullptr);
    // Without an object the new grid stays parentless and unseen, but FGrid remains valid.
    if (!control)
        return;
    FGrid->setParent(this);
    FGrid->setGeometry(rect());
    FGrid->show();
    for (const TKind& k : Kinds)
        if (k.Matches(control))
            (this->*k.Fill)();
    // The current cell is the value of "Class", reached without any event.
    FGrid->SetRow(0);
    // Attached only after the filling, so that writing the cells does not count as editing.
    FGrid->OnSelectCell = [this](TComponent* s, int c, int r, bool& ok) { GridSelectCell(s, c, r, ok); };
    FGrid->OnKeyDown = [this](TComponent* s, int& k, TShiftState sh) { GridKeyDown(s, k, sh); };
    FGrid->OnSetEditText = [this](TComponent* s, int c, int r, const QString& t) { GridSetEditText(s, c, r, t); };
    FGrid->OnDblClick = [this](TComponent* s) { GridDblClick(s); };
}

// The order matters: outstanding edits are applied and the editor is closed while FLastRow still
// names the old row, then FLastRow moves on, and only then is the new editor set up, because
// TypedRow reads it.
void TObjInspector::GridSelectCell(TComponent*, int, int row, bool&)
{
    FCellSelected = true;
    // The change check: the first row whose cell differs from its
    // remembered text is applied, one row per selection.
    if (FLastRow != -1) {
        for (int r = 0; r < FGrid->RowCount(); ++r) {
            const QString cell = FGrid->Cells(1, r);
            const QString remembered = FValues.value(r);
            // A lone blank is how an empty value is displayed, so it does not count as an edit.
            if (cell == remembered || (cell == QLatin1String(" ") && remembered.isEmpty()))
                continue;
            ApplyRow(r);
            break;
        }
    }
    FGrid->SetEditorMode(false);  // commits text pending in the editor
    FGrid->SetEditing(false);
    FLastRow = row;
    const QString n = FGrid->Cells(0, row), v = FGrid->Cells(1, row);
    static const QStringList readOnly = {QStringLiteral("Class"), QStringLiteral("Text"), QStringLiteral("Picture"),
                                         QStringLiteral("ImageFile")};
    static const QStringList texts = {QStringLiteral("Variable"), QStringLiteral("DataField"),
                                      QStringLiteral("Caption"), QStringLiteral("Name"), QStringLiteral("Expression")};
    // Matching by part of the name also catches Frame.Color, Brush.Color and Pen.Color. Fonts and
    // colours are changed by double-click.
    if (n.contains(QLatin1String("Font")) || n.contains(QLatin1String("Color")) || readOnly.contains(n)) {
        FGrid->SetupEditor(v, QString(), false, ekPlain);
        return;
    }
    if (texts.contains(n)) {
        TypedRow(v, ekText);
        return;
    }
    for (const TKind& k : Kinds)
        if (k.Matches(FControl))
            (this->*k.Setup)(n, v);
}

// An exception from the write leaves before the mark, so a refused text does not mark the design
// as modified.
void TObjInspector::ApplyRow(int row)
{
    for (const TKind& k : Kinds)
        if (k.Matches(FControl))
            (this->*k.Apply)(row);
    // The design window that holds the object, which need not be the active one.
    MarkOwnerModified(FControl);
}

// Puts a position into the first row of that name. An object without such a row is passed over, as
// with Left for a band, whose list has only Height.
void TObjInspector::TDesignSide::WritePositionRow(const QString& name, int value)
{
    TControlStringGrid* grid = FInspector.FGrid;
    if (!grid)
        return;
    for (int row = 0; row < grid->RowCount(); ++row) {
        if (grid->Cells(0, row) == name) {
            grid->WriteCell(1, row, QString::number(value));
            return;
        }
    }
}

void TObjInspector::GridSetEditText(TComponent*, int col, int row, const QString& text)
{
    // The cell is written first because ApplyRow reads its text from the grid.
    FGrid->SetCells(col, row, text);
    ApplyRow(row);
}

void TObjInspector::GridKeyDown(TComponent*, int&, TShiftState) {}

void TObjInspector::GridDblClick(TComponent*)
{
    const int row = FGrid->Row();
    if (row < 0)
        return;
    const QString n = FGrid->Cells(0, row);
    auto* lbl = dynamic_cast<TQRCustomLabel*>(FControl);
    const bool textKind =
        Is<TDsgLabel>(FControl) || Is<TDsgMemo>(FControl) || Is<TDsgDBText>(FControl) || Is<TDsgExpr>(FControl);
    if (n.contains(QLatin1String("Font"))) {
        if (textKind)
            FntDlg.Assign(lbl->Font());
        if (ModalSeam().FontDialog(FntDlg)) {
            FGrid->SetCells(1, row, FntDlg.Name());
            ApplyRow(row);
            // ApplyRow has set only the name; this copies the rest of the chosen font.
            if (textKind)
                lbl->Font().Assign(FntDlg);
        }
    }
    if (n.contains(QLatin1String("Color"))) {
        // The present colour is offered as a custom one: 255 becomes ColorA=0000FF. The unsigned
        // cast keeps a negative number free of a minus sign, so -1 gives FFFFFFFF.
        const int color = StrToInt(FGrid->Cells(1, row));
        const QString entry = QStringLiteral("ColorA=")
                              + QString::number(quint32(color), 16).toUpper().rightJustified(6, QLatin1Char('0'));
        bool replaced = false;
        for (QString& line : ClrDlg.CustomColors)
            if (line.startsWith(QLatin1String("ColorA="), Qt::CaseInsensitive)) {
                // The first ColorA line takes the new entry; further ones are blanked and then
                // removed with the other empty lines.
                line = replaced ? QString() : entry;
                replaced = true;
            }
        ClrDlg.CustomColors.removeAll(QString());
        if (!replaced)
            ClrDlg.CustomColors.prepend(entry);
        // The dialog works on a copy, so a cancel keeps the previously chosen colour.
        TColor chosen = ClrDlg.Color;
        if (ModalSeam().ColorDialog(chosen, ClrDlg.CustomColors)) {
            ClrDlg.Color = chosen;
            FGrid->SetCells(1, row, IntToStr(chosen));
            ApplyRow(row);
        }
    }
    if (n == QLatin1String("Text") && Is<TDsgMemo>(FControl)) {
        auto* memo = static_cast<TDsgMemo*>(FControl);
        QString text = LinesToText(memo->Lines());
        if (TMemoEditor::EditText(text) == mrOk) {
            memo->SetLines(TextToLines(text));
            memo->Invalidate();
            // Text has no branch in ApplyElementRow; the call is needed to mark the design as
            // modified.
            ApplyRow(row);
        }
    }
    if (n == QLatin1String("Picture")) {
        PctDlg.Kind = TFileDialogKind::OpenPicture;
        PctDlg.Filter = QStringLiteral(
            "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
            "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
        if (ModalSeam().FileDialog(PctDlg)) {
            // Has to precede ApplyRow, which loads the picture from this cell.
            FGrid->SetCells(1, RowOf(StrHldrImage, QStringLiteral("ImageFile")), PctDlg.FileName);
            ApplyRow(row);
        }
    }
}

void TObjInspector::HideGrid()
{
    if (FGrid)
        FGrid->hide();
}

void TObjInspector::FormHide(TComponent*)
{
    FShown = false;
    HideGrid();
}

void TObjInspector::FormCloseQuery(TComponent*, bool& canClose)
{
    // Refusing the close and hiding instead keeps the form and its grid for the next
    // InspectControl.
    canClose = false;
    Hide();
}

void TObjInspector::FormKeyDown(TComponent*, int& key, TShiftState)
{
    if (key == VK_F11)
        Hide();
}
