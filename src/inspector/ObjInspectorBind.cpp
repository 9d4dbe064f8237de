// The inspector's bindings of each inspected kind: the value texts of its
// rows, the editor of a row the generic name rules leave open, and the write
// of an edited row back to the object.
#include "designer/DsgClasses.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Conversions.h"
#include "platform/SysUtils.h"
#include "reportpack/QuickRep.h"

namespace {

// Finds the frame of a printable element or of a band. Any other component gives null, and
// ValueText and ApplyElementRow use the result unchecked, so a name list may hold Frame rows only
// for kinds this function knows.
TQRFrame* FrameOf(TComponent* c)
{
    if (auto* p = dynamic_cast<TQRPrintable*>(c))
        return &p->Frame();
    if (auto* b = dynamic_cast<TQRBand*>(c))
        return &b->Frame();
    return nullptr;
}

// Frame rows name the right side before the left; the side writer indexes
// 0 top, 1 bottom, 2 left, 3 right.
int FrameSide(const QString& name)
{
    if (name == QLatin1String("Frame.DrawTop"))
        return TQRFrame::sdTop;
    if (name == QLatin1String("Frame.DrawBottom"))
        return TQRFrame::sdBottom;
    if (name == QLatin1String("Frame.DrawLeft"))
        return TQRFrame::sdLeft;
    if (name == QLatin1String("Frame.DrawRight"))
        return TQRFrame::sdRight;
    // Doubles as the test for a side row: on -1 the callers go on to their other names, as happens
    // with Frame.Color and Frame.Width.
    return -1;
}

bool Named(const QString& name, const char* text) { return name == QLatin1String(text); }

// A page measure typed into a page row: in the locale's notation, or with
// the full stop that the row's filter lets through whatever the locale, so
// that fractions can be typed where the separator is a comma. Any other
// text raises the conversion error.
double PageRowValue(const QString& text)
{
    double v = 0;
    // With a comma as the locale's separator, 12.5 is read here as twelve and a half; a text this
    // attempt turns down goes on to StrToFloat. Where the separator already is the full stop, the
    // first attempt would add nothing and is skipped.
    if (FormatSettings().DecimalSeparator != u'.' && TryStrToFloat(text, v, u'.'))
        return v;
    return StrToFloat(text);
}

}  // namespace

// One entry per inspected kind: the test for the object, then the members that fill the grid, set
// up a row's editor and apply an edited row. The loops over this table do not stop at the first
// match, so an object passing two tests would be handled twice. The bound must change with the
// list; one larger than the list would leave null pointers for the loops to call.
const TObjInspector::TKind TObjInspector::Kinds[9] = {
    {&Is<TQuickRep>, &TObjInspector::FillReportRows, &TObjInspector::SetupReportEditor, &TObjInspector::ApplyReportRow},
    {&Is<TDsgLabel>, &TObjInspector::FillLabelRows, &TObjInspector::SetupLabelEditor, &TObjInspector::ApplyLabelRow},
    {&Is<TDsgShape>, &TObjInspector::FillShapeRows, &TObjInspector::SetupShapeEditor, &TObjInspector::ApplyShapeRow},
    {&Is<TDsgBand>, &TObjInspector::FillBandRows, &TObjInspector::SetupBandEditor, &TObjInspector::ApplyBandRow},
    {&Is<TDsgDBText>, &TObjInspector::FillDBTextRows, &TObjInspector::SetupDBTextEditor,
     &TObjInspector::ApplyDBTextRow},
    {&Is<TDsgMemo>, &TObjInspector::FillMemoRows, &TObjInspector::SetupMemoEditor, &TObjInspector::ApplyMemoRow},
    {&Is<TDsgImage>, &TObjInspector::FillImageRows, &TObjInspector::SetupImageEditor, &TObjInspector::ApplyImageRow},
    {&Is<TDsgExpr>, &TObjInspector::FillExprRows, &TObjInspector::SetupExprEditor, &TObjInspector::ApplyExprRow},
    {&Is<TDsgDBImage>, &TObjInspector::FillDBImageRows, &TObjInspector::SetupDBImageEditor,
     &TObjInspector::ApplyDBImageRow},
};

// The kinds' named operations; the element kinds share one reading, one
// editor rule and one apply, told by the row names of their lists.
void TObjInspector::FillReportRows()
{
    // Values come first: FillRows pairs each name with the FValues entry of the same index, so
    // both calls must use the same list.
    ReadReportValues();
    FillRows(StrHldrQReport);
}
void TObjInspector::FillLabelRows()
{
    ReadLabelValues();
    FillRows(StrHldrLabel);
}
void TObjInspector::FillShapeRows()
{
    ReadShapeValues();
    FillRows(StrHldrShape);
}
void TObjInspector::FillBandRows()
{
    ReadBandValues();
    FillRows(StrHldrBand);
}
void TObjInspector::FillDBTextRows()
{
    ReadDBTextValues();
    FillRows(StrHldrDBText);
}
void TObjInspector::FillMemoRows()
{
    ReadMemoValues();
    FillRows(StrHldrMemo);
}
void TObjInspector::FillImageRows()
{
    ReadImageValues();
    FillRows(StrHldrImage);
}
void TObjInspector::FillExprRows()
{
    ReadExprValues();
    FillRows(StrHldrExpr);
}
void TObjInspector::FillDBImageRows()
{
    ReadDBImageValues();
    FillRows(StrHldrDBImage);
}

void TObjInspector::ReadReportValues() { ReadValues(StrHldrQReport); }
void TObjInspector::ReadLabelValues() { ReadValues(StrHldrLabel); }
void TObjInspector::ReadShapeValues() { ReadValues(StrHldrShape); }
void TObjInspector::ReadBandValues() { ReadValues(StrHldrBand); }
void TObjInspector::ReadDBTextValues() { ReadValues(StrHldrDBText); }
void TObjInspector::ReadMemoValues() { ReadValues(StrHldrMemo); }
void TObjInspector::ReadImageValues() { ReadValues(StrHldrImage); }
void TObjInspector::ReadExprValues() { ReadValues(StrHldrExpr); }
void TObjInspector::ReadDBImageValues() { ReadValues(StrHldrDBImage); }

// The element kinds need no rule of their own here: the row name alone picks the editor, whatever
// the object is.
void TObjInspector::SetupLabelEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupShapeEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupBandEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupDBTextEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupMemoEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupImageEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupExprEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }
void TObjInspector::SetupDBImageEditor(const QString& n, const QString& v) { SetupElementEditor(n, v); }

// The list passed along turns the row number into a name, because one number means different
// things per kind: row 1 is Caption for a label, Shape for a shape and Name for a band.
void TObjInspector::ApplyLabelRow(int row) { ApplyElementRow(StrHldrLabel, row); }
void TObjInspector::ApplyShapeRow(int row) { ApplyElementRow(StrHldrShape, row); }
void TObjInspector::ApplyBandRow(int row) { ApplyElementRow(StrHldrBand, row); }
void TObjInspector::ApplyDBTextRow(int row) { ApplyElementRow(StrHldrDBText, row); }
void TObjInspector::ApplyMemoRow(int row) { ApplyElementRow(StrHldrMemo, row); }
void TObjInspector::ApplyImageRow(int row) { ApplyElementRow(StrHldrImage, row); }
void TObjInspector::ApplyExprRow(int row) { ApplyElementRow(StrHldrExpr, row); }
void TObjInspector::ApplyDBImageRow(int row) { ApplyElementRow(StrHldrDBImage, row); }

void TObjInspector::FillRows(const QStringList& names)
{
    // The grid gets its size before any cell is written. An index past the end of FValues reads as
    // an empty text, so a short list gives blank values and no failure.
    FGrid->SetRowCount(int(names.size()));
    for (int i = 0; i < names.size(); ++i)
        FGrid->AddRow(i, names.at(i), FValues.value(i));
    // Names are read in full: the name column grows past its 100 pixels when
    // the window's font needs it.
    FGrid->resizeColumnToContents(0);
    // A content width of 80 is raised to 100, while one of 130 stays 130.
    FGrid->setColumnWidth(0, qMax(100, FGrid->columnWidth(0)));
}

// Rebuilds FValues in step with the names, adding an entry even where ValueText yields nothing.
// GridSelectCell later compares the cells with these texts to find an edit.
void TObjInspector::ReadValues(const QStringList& names)
{
    FValues.clear();
    for (const QString& n : names)
        FValues << ValueText(n);
}

// The match is exact, case included, and a name the list lacks gives -1.
int TObjInspector::RowOf(const QStringList& names, const QString& name) const { return int(names.indexOf(name)); }

// Turns a row name into the text of the object's present value. Fixed rows are answered first,
// then the report, which never reaches the element part, then names shared by several element
// kinds, and last those of labels, shapes and bands. A name no branch knows gives an empty text.
QString TObjInspector::ValueText(const QString& n) const
{
    TComponent* c = FControl;
    if (Named(n, "Class"))
        return c->ClassName();
    // Text and Picture show a fixed placeholder, so their cells do not reflect a change of
    // content; that is edited by a double-click.
    if (Named(n, "Text"))
        return QStringLiteral("[Text]");
    if (Named(n, "Picture"))
        return QStringLiteral("[TPicture]");
    if (auto* q = dynamic_cast<TQuickRep*>(c)) {
        const TQRPage& p = q->Page();
        if (Named(n, "Page.BottomMargin"))
            return FloatToStr(p.BottomMargin());
        if (Named(n, "Page.TopMargin"))
            return FloatToStr(p.TopMargin());
        if (Named(n, "Page.LeftMargin"))
            return FloatToStr(p.LeftMargin());
        if (Named(n, "Page.RightMargin"))
            return FloatToStr(p.RightMargin());
        if (Named(n, "Page.Length"))
            return FloatToStr(p.Length());
        if (Named(n, "Page.Width"))
            return FloatToStr(p.Width());
        // The word lists are indexed by the enum's number, so their order has to follow the enum.
        // A number outside the list gives an empty text.
        if (Named(n, "Page.Orientation"))
            return StrHldrPageO.value(int(p.Orientation()));
        if (Named(n, "Page.PaperSize"))
            return StrHldrPaperSize.value(int(p.PaperSize()));
        return QString();
    }
    // A cast that does not fit gives null. The shared rows below use these pointers mostly without
    // a test and rely on the name lists: Left, for instance, may be listed only for a TControl.
    auto* ctl = dynamic_cast<TControl*>(c);
    auto* lbl = dynamic_cast<TQRCustomLabel*>(c);
    auto* img = dynamic_cast<TQRImage*>(c);
    auto* dbimg = dynamic_cast<TQRDBImage*>(c);
    auto* shape = dynamic_cast<TQRShape*>(c);
    auto* band = dynamic_cast<TQRBand*>(c);
    if (const int side = FrameSide(n); side >= 0)
        return BoolToText(FrameOf(c)->Side(side));
    if (Named(n, "Frame.Color"))
        return IntToStr(FrameOf(c)->Color());
    if (Named(n, "Frame.Width"))
        return IntToStr(FrameOf(c)->Width());
    if (Named(n, "Left"))
        return IntToStr(ctl->Left());
    if (Named(n, "Top"))
        return IntToStr(ctl->Top());
    if (Named(n, "Height"))
        return IntToStr(ctl->Height());
    if (Named(n, "Width"))
        return IntToStr(ctl->Width());
    if (Named(n, "Color"))
        return IntToStr(ctl->Color());
    if (Named(n, "Variable"))
        return dynamic_cast<const TDsgVariable*>(c)->Variable();
    if (Named(n, "ImageFile"))
        return dynamic_cast<const TDsgImage*>(c)->ImageFile();
    if (Named(n, "DataField")) {
        // Database texts and database images each have their own DataField, so whatever is not a
        // TQRDBText is taken for a TQRDBImage.
        if (auto* t = dynamic_cast<TQRDBText*>(c))
            return t->DataField();
        return dbimg->DataField();
    }
    // Center and Stretch are shared by the two image kinds, Autosize by the image and the labels;
    // whether img is null tells which object is meant.
    if (Named(n, "Center"))
        return BoolToText(img ? img->Center() : dbimg->Center());
    if (Named(n, "Stretch"))
        return BoolToText(img ? img->Stretch() : dbimg->Stretch());
    if (Named(n, "Autosize"))
        return BoolToText(img ? img->AutoSize() : lbl->AutoSize());
    if (lbl) {
        if (Named(n, "Caption"))
            return lbl->Caption();
        if (Named(n, "Expression"))
            return dynamic_cast<TQRExpr*>(c)->Expression();
        if (Named(n, "Alignment"))
            return StrHldrAlignment.value(int(lbl->Alignment()));
        if (Named(n, "Transparent"))
            return BoolToText(lbl->Transparent());
        if (Named(n, "AlignToBand"))
            return BoolToText(lbl->AlignToBand());
        if (Named(n, "AutoStretch"))
            return BoolToText(lbl->AutoStretch());
        if (Named(n, "WordWrap"))
            return BoolToText(lbl->WordWrap());
        // The row carries the font's name alone; the rest of the font is set through the dialog in
        // GridDblClick.
        if (Named(n, "Font"))
            return lbl->Font().Name();
    }
    if (shape) {
        if (Named(n, "Shape"))
            return StrHldrShapeProp.value(int(shape->Shape()));
        if (Named(n, "Brush.Color"))
            return IntToStr(shape->Brush().Color());
        if (Named(n, "Pen.Color"))
            return IntToStr(shape->Pen().Color());
        if (Named(n, "Pen.Width"))
            return IntToStr(shape->Pen().Width());
    }
    if (band) {
        if (Named(n, "Name"))
            return band->Name();
        if (Named(n, "BandType"))
            return StrHldrBandType.value(int(band->BandType()));
        if (Named(n, "Enabled"))
            return BoolToText(band->Enabled());
    }
    return QString();
}

// Offers a fixed choice of words. The entries travel as one comma-joined string, so an entry must
// not contain a comma itself.
void TObjInspector::SetupList(const QString& value, const QStringList& entries)
{
    FGrid->SetupEditor(value, entries.join(QLatin1Char(',')), true, ekPlain);
}

// Opens the row for typing at once. FLastRow has to name the newly selected row already, since the
// blank is replaced there; GridSelectCell sets it before calling.
void TObjInspector::TypedRow(const QString& value, TEditKind kind)
{
    // An empty value is shown as one blank; the editor opens on the empty
    // text itself, so leaving the row does not write that blank.
    if (value == QLatin1String(" ") && FValues.value(FLastRow).isEmpty())
        FGrid->SetCells(1, FLastRow, QString());
    FGrid->SetupEditor(value, QString(), false, kind);
    FGrid->SetEditing(true);
    FGrid->SetEditorMode(true);
}

// Chooses the editor by row name. GridSelectCell has already dealt with the font, colour,
// read-only and free-text rows, so the last branch is left with whole numbers such as Left,
// Frame.Width and Pen.Width. Enabled is tested by itself because TrueFalseProperties does not list
// it.
void TObjInspector::SetupElementEditor(const QString& n, const QString& v)
{
    if (Named(n, "Alignment"))
        SetupList(v, StrHldrAlignment);
    else if (Named(n, "Shape"))
        SetupList(v, StrHldrShapeProp);
    else if (Named(n, "BandType"))
        SetupList(v, StrHldrBandType);
    else if (Named(n, "Enabled") || TrueFalseProperties.contains(n, Qt::CaseInsensitive))
        FGrid->SetupEditor(v, QStringLiteral("True, False"), true, ekPlain);
    else
        TypedRow(v, ekInteger);
}

// Besides its two word lists a report has only page measures to edit, which may have fractions,
// hence the decimal kind where elements use the integer one.
void TObjInspector::SetupReportEditor(const QString& n, const QString& v)
{
    if (Named(n, "Page.Orientation"))
        SetupList(v, StrHldrPageO);
    else if (Named(n, "Page.PaperSize"))
        SetupList(v, StrHldrPaperSize);
    else
        TypedRow(v, ekDecimal);
}

// Writes one edited cell to the object: the text is remembered, the row name picks a branch, and
// the branch converts and sets. Names shared between kinds come first and return at once; the rest
// are sorted by class. A name without a branch, such as ImageFile or Text, has its text remembered
// and nothing more.
void TObjInspector::ApplyElementRow(const QStringList& names, int row)
{
    // Both the name and the FValues entry are indexed by this row further down, so a row outside
    // the list ends here.
    if (row < 0 || row >= names.size())
        return;
    const QString text = FGrid->Cells(1, row);
    // Pads with empty texts until the index exists: with 2 entries and row 3, two are added to
    // make 4.
    while (FValues.size() <= row)
        FValues << QString();
    FValues[row] = text;  // remembered before the conversion, so a rejected text is not offered again
    const QString& n = names.at(row);
    TComponent* c = FControl;
    auto* ctl = dynamic_cast<TControl*>(c);
    auto* lbl = dynamic_cast<TQRCustomLabel*>(c);
    auto* img = dynamic_cast<TQRImage*>(c);
    auto* dbimg = dynamic_cast<TQRDBImage*>(c);
    auto* shape = dynamic_cast<TQRShape*>(c);
    auto* band = dynamic_cast<TQRBand*>(c);

    if (const int side = FrameSide(n); side >= 0) {
        FrameOf(c)->SetSide(side, TextToBool(text));
        return;
    }
    // From here on the numeric rows convert before they set, so a text that fails to convert
    // leaves the object with its old value.
    if (Named(n, "Frame.Color")) {
        FrameOf(c)->SetColor(StrToInt(text));
        return;
    }
    if (Named(n, "Frame.Width")) {
        FrameOf(c)->SetWidth(StrToInt(text));
        return;
    }
    if (Named(n, "Left")) {
        ctl->SetLeft(StrToInt(text));
        return;
    }
    if (Named(n, "Top")) {
        ctl->SetTop(StrToInt(text));
        return;
    }
    if (Named(n, "Height")) {
        ctl->SetHeight(StrToInt(text));
        return;
    }
    if (Named(n, "Width")) {
        ctl->SetWidth(StrToInt(text));
        return;
    }
    if (Named(n, "Color")) {
        ctl->SetColor(StrToInt(text));
        return;
    }
    if (Named(n, "Variable")) {
        dynamic_cast<TDsgVariable*>(c)->SetVariable(text);
        return;
    }
    if (Named(n, "Picture")) {
        // The Picture cell holds only a placeholder, so the path is taken from the ImageFile cell
        // of the same grid. GridDblClick fills that cell before it applies this row.
        dynamic_cast<TDsgImage*>(c)->SetImageFile(FGrid->Cells(1, RowOf(names, QStringLiteral("ImageFile"))));
        return;
    }
    if (Named(n, "DataField")) {
        if (auto* t = dynamic_cast<TQRDBText*>(c))
            t->SetDataField(text);
        else
            dbimg->SetDataField(text);
        return;
    }
    if (Named(n, "Center")) {
        const bool b = TextToBool(text);
        img ? img->SetCenter(b) : dbimg->SetCenter(b);
        return;
    }
    if (Named(n, "Stretch")) {
        const bool b = TextToBool(text);
        img ? img->SetStretch(b) : dbimg->SetStretch(b);
        return;
    }
    if (Named(n, "Autosize")) {
        const bool b = TextToBool(text);
        img ? img->SetAutoSize(b) : lbl->SetAutoSize(b);
        // The size cells follow an auto-sized element; FValues stays.
        if (img ? img->AutoSize() : lbl->AutoSize()) {
            // If auto-sizing turned a height of 20 into 35, the cell reads 35 against a remembered
            // 20. The change check in GridSelectCell then applies Height at a following selection,
            // and a changed Width at the one after it.
            FGrid->SetCells(1, RowOf(names, QStringLiteral("Height")), IntToStr(ctl->Height()));
            FGrid->SetCells(1, RowOf(names, QStringLiteral("Width")), IntToStr(ctl->Width()));
        }
        return;
    }
    if (lbl) {
        if (Named(n, "Caption"))
            lbl->SetCaption(text);
        else if (Named(n, "Expression"))
            dynamic_cast<TQRExpr*>(c)->SetExpression(text);
        else if (Named(n, "Font"))
            lbl->Font().SetName(text);
        else if (Named(n, "Alignment")) {
            // The position of the word is the enum value, so the third word gives 2. Case is
            // ignored, and a text that matches no word leaves the alignment as it is.
            for (int i = 0; i < StrHldrAlignment.size(); ++i)
                if (StrHldrAlignment.at(i).compare(text, Qt::CaseInsensitive) == 0) {
                    lbl->SetAlignment(TAlignment(i));
                    break;
                }
        } else if (Named(n, "Transparent"))
            lbl->SetTransparent(TextToBool(text));
        else if (Named(n, "AlignToBand"))
            lbl->SetAlignToBand(TextToBool(text));
        else if (Named(n, "AutoStretch"))
            lbl->SetAutoStretch(TextToBool(text));
        else if (Named(n, "WordWrap"))
            lbl->SetWordWrap(TextToBool(text));
        return;
    }
    if (shape) {
        if (Named(n, "Shape")) {
            // Unlike Alignment, the word must match exactly. An unknown text gives -1, which must
            // not reach the cast, and the shape stays as it was.
            const int k = int(StrHldrShapeProp.indexOf(text));
            if (k >= 0)
                shape->SetShape(TQRShapeType(k));
        } else if (Named(n, "Brush.Color"))
            shape->Brush().SetColor(StrToInt(text));
        else if (Named(n, "Pen.Color"))
            shape->Pen().SetColor(StrToInt(text));
        else if (Named(n, "Pen.Width"))
            shape->Pen().SetWidth(StrToInt(text));
        return;
    }
    if (band) {
        // By now the new text is already in FValues, so after a refusal the change check does not
        // offer the empty name again.
        if (Named(n, "Name")) {
            // A nameless band would lose its elements when the report is
            // read again (they name their band), so the empty name is refused.
            if (text.isEmpty())
                throw EComponentError(Exception::Fmt(QString::fromLatin1(SysMsg::InvalidName), {text}));
            band->SetName(text);
        } else if (Named(n, "BandType")) {
            const int k = int(StrHldrBandType.indexOf(text));
            if (k >= 0)
                band->SetBandType(TQRBandType(k));
        } else if (Named(n, "Enabled"))
            band->SetEnabled(TextToBool(text));
    }
}

// Writes one edited page row, picked by its number where ApplyElementRow goes by name. A margin is
// set by itself, while the four rows of size, orientation and paper are written as a group.
void TObjInspector::ApplyReportRow(int row)
{
    if (row < 0 || row >= StrHldrQReport.size())
        return;
    while (FValues.size() <= row)
        FValues << QString();
    // Stored ahead of the conversion, as in ApplyElementRow, so a text that fails is not retried
    // at the next selection.
    FValues[row] = FGrid->Cells(1, row);
    // The cast is unchecked and relies on Kinds calling this only for an object that passed the
    // TQuickRep test.
    TQRPage& p = static_cast<TQuickRep*>(FControl)->Page();
    const auto cell = [this](int r) { return FGrid->Cells(1, r); };
    // The cases are positions in StrHldrQReport: 1 to 4 are the bottom, top, left and right
    // margins, 5 and 6 length and width, 7 the orientation and 8 the paper size. Row 0 is Class
    // and writes nothing to the page.
    switch (row) {
    case 1: p.SetBottomMargin(PageRowValue(cell(1))); break;
    case 2: p.SetTopMargin(PageRowValue(cell(2))); break;
    case 3: p.SetLeftMargin(PageRowValue(cell(3))); break;
    case 4: p.SetRightMargin(PageRowValue(cell(4))); break;
    case 5:
    case 6:
    case 7:
    case 8: {
        // Length, width, orientation and paper size always go together, in
        // this order; the cells then show what the page took. The bands are
        // stacked once, after the four.
        const TQuickRep::TArrangeHold arrange(*static_cast<TQuickRep*>(FControl));
        // The cells are read whichever of the four was edited, so a new width also sets the length
        // again from its own cell.
        p.SetLength(PageRowValue(cell(5)));
        p.SetWidth(PageRowValue(cell(6)));
        // The orientation word must match exactly, while the paper size below ignores case. A word
        // that is not found leaves its setting alone.
        const int o = int(StrHldrPageO.indexOf(cell(7)));
        if (o >= 0)
            p.SetOrientation(TPrinterOrientation(o));
        for (int i = 0; i < StrHldrPaperSize.size(); ++i)
            if (StrHldrPaperSize.at(i).compare(cell(8), Qt::CaseInsensitive) == 0) {
                p.SetPaperSize(TQRPaperSize(i));
                break;
            }
        // FValues keeps the earlier texts. If a new paper size turned a length of 100 into 297,
        // the cell reads 297 against a remembered 100, and a following selection applies the whole
        // group again from row 5.
        FGrid->SetCells(1, 5, FloatToStr(p.Length()));
        FGrid->SetCells(1, 6, FloatToStr(p.Width()));
        break;
    }
    default: break;
    }
}
