#include "inspector/ObjInspectorU.h"

#include <QShowEvent>

#include "inspector/ControlStringGrid.h"

TObjInspector* ObjInspector = nullptr;

namespace {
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
    move(848, 250);
    SetClientSize(208, 346);
    SetColor(clBtnFace);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    SetFormFont(font);

    const QString frame = QString::fromLatin1(kFrame), pos = QString::fromLatin1(kPos);
    const QString text = QStringLiteral("Autosize Alignment %1 %2 Color Font %3").arg(QStringLiteral("%1"), pos, frame);
    StrHldrLabel = Split(QStringLiteral("Class Caption %1 AutoStretch WordWrap Variable").arg(text.arg(QStringLiteral("Transparent"))).toLatin1());
    StrHldrDBText = Split(QStringLiteral("Class DataField %1").arg(text.arg(QStringLiteral("Transparent"))).toLatin1());
    StrHldrMemo = Split(QStringLiteral("Class Text %1 AutoStretch WordWrap Variable").arg(text.arg(QStringLiteral("Transparent"))).toLatin1());
    StrHldrExpr = Split(QStringLiteral("Class AlignToBand %1 AutoStretch WordWrap Variable").arg(text.arg(QStringLiteral("Expression"))).toLatin1());
    StrHldrShape = Split(QStringLiteral("Class Shape %1 Brush.Color Pen.Color Pen.Width %2").arg(pos, frame).toLatin1());
    StrHldrBand = Split(QStringLiteral("Class Name BandType Enabled Height Color %1").arg(frame).toLatin1());
    StrHldrQReport = Split("Class Page.BottomMargin Page.TopMargin Page.LeftMargin Page.RightMargin Page.Length Page.Width Page.Orientation Page.PaperSize");
    StrHldrImage = Split(QStringLiteral("Class Autosize %1 Picture Center Stretch %2 ImageFile Variable").arg(pos, frame).toLatin1());
    StrHldrDBImage = Split(QStringLiteral("Class DataField %1 %2 Center Stretch").arg(pos, frame).toLatin1());
    TrueFalseProperties = Split("Autosize Transparent Frame.DrawTop Frame.DrawBottom Frame.DrawRight Frame.DrawLeft Center Stretch AutoStretch WordWrap AlignToBand");
    StrHldrAlignment = Split("LeftJustify RightJustify Center");
    StrHldrShapeProp = Split("Rectangle Circle VertLine HorLine TopAndBottom RightAndLeft");
    StrHldrBandType = Split("rbTitle rbPageHeader rbDetail rbPageFooter rbSummary rbGroupHeader rbGroupFooter rbSubDetail rbColumnHeader rbOverlay rbChild");
    StrHldrPaperSize = Split("Default Letter LetterSmall Tabloid Ledger Legal Statement Executive A3 A4 A4Small A5 B4 B5 Folio Quarto "
                             "qr10X14 qr11X17 Note Env9 Env10 Env11 Env12 Env14 CSheet DSheet ESheet Custom");
    StrHldrPageO = Split("Portrait Landscape");

    OnHide = [this](TComponent* s) { FormHide(s); };
    OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
    OnKeyDown = [this](TComponent* s, int& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FormCreate(this);
}

TObjInspector::~TObjInspector()
{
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
    delete FGrid;
    FGrid = nullptr;
    FValues.clear();
}

void TObjInspector::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) FShown = true;
    TForm::showEvent(e);
}

void TObjInspector::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    if (FGrid && FGrid->parentWidget() == this) FGrid->setGeometry(rect());
}

void TObjInspector::InspectControl(TComponent* control)
{
    Show();
    FCellSelected = false;
    FShown = true;
    FLastRow = -1;
    HideGrid();
    // The old grid goes with whatever its editor held; the rows of each kind
    // fill the new one.
    if (FGrid) FGrid->deleteLater();
    FGrid = new TControlStringGrid(nullptr, this);
    FGrid->setGeometry(rect());
    FControl = control;
    FGrid->show();
}

void TObjInspector::HideGrid()
{
    if (FGrid) FGrid->hide();
}

void TObjInspector::FormHide(TComponent*)
{
    FShown = false;
    HideGrid();
}

void TObjInspector::FormCloseQuery(TComponent*, bool& canClose)
{
    canClose = false;
    Hide();
}

void TObjInspector::FormKeyDown(TComponent*, int& key, TShiftState)
{
    if (key == VK_F11) Hide();
}
