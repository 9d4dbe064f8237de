// Editing a design window: new elements and bands with their defaults, the
// selection, dragging, the keys seen through the application hook, z-order
// and deletion.
#include "designer/Childwin.h"

#include "designer/DesignFrame.h"
#include "designer/DesignInspector.h"
#include "designer/DsgClasses.h"
#include "designer/ElementKinds.h"
#include "designer/FrameImages.h"
#include "reportpack/QuickRep.h"

namespace {

// For example, Numbered("Label", 3) gives "Label3".
QString Numbered(const char* word, int n) { return QString::fromLatin1(word) + QString::number(n); }

// Font, colour and size defaults shared by the four text kinds, in the order
// they are set.
void SetTextDefaults(TQRCustomLabel* e, bool autoSize, TColor fontColor)
{
    // The values set here are starting ones. CreateExpr passes autoSize false, the other text
    // kinds true.
    e->SetAutoSize(autoSize);
    e->SetAlignment(taCenter);
    e->Font().SetCharset(RUSSIAN_CHARSET);
    e->Font().SetColor(fontColor);
    e->Font().SetName(QStringLiteral("Tahoma"));
    e->SetColor(clWhite);
    e->Font().SetStyle(0);
    e->Font().SetSize(8);
}

}  // namespace

// --- new elements and bands ---

bool TMDIChild::PlaceNewElement(TComponent* sender, int x, int y)
{
    // Without a frame no tool can be down, so the press goes on to select instead.
    TDesignFrame* frame = DesignFrame();
    if (!frame)
        return false;
    // The first kind in table order whose tool is down wins, so one press creates at most one
    // element.
    for (const TElementKind& kind : ElementKinds()) {
        const QString tool = QStringView(kind.ToolButton).toString();
        if (!frame->ToolDown(tool))
            continue;
        // A band reports the press in its own client coordinates, which are already those a new
        // element needs.
        if (dynamic_cast<TDsgBand*>(sender)) {
            (this->*kind.Create)(sender->Name(), x, y);
        } else if (IsElement(sender)) {
            // Into the pressed element's band, at the pressed point. An image
            // is treated like every other kind here.
            auto* element = dynamic_cast<TControl*>(sender);
            // The point is relative to the pressed element, so its position is added to get band
            // coordinates. A press at (5, 4) in an element at Left 100, Top 20 creates at (105,
            // 24).
            if (TControl* band = element->ParentControl())
                (this->*kind.Create)(band->Name(), x + element->Left(), y + element->Top());
        }
        // One press uses up the tool. The true result tells ElementMouseClick to mark the window
        // modified and to skip selecting and dragging.
        frame->ReleaseTool(tool);
        return true;
    }
    return false;
}

// Null both when no component has the name and when the one found is not a widget. The creators
// then return before they take a number or build anything.
QWidget* TMDIChild::FindBandWidget(const QString& bandName) const
{
    return dynamic_cast<QWidget*>(FindComponent(bandName));
}

// Builds an element of class T on the band with the settings common to all kinds. Height comes
// before width in the parameters: a call ending in 17, 46 makes an element 46 wide and 17 high.
// The four frame sides start switched off, though their width and colour are set.
template <class T>
T* TMDIChild::NewPlacedElement(QWidget* band, int left, int top, int height, int width)
{
    auto* e = new T(this, band);
    e->SetLeft(left);
    e->SetTop(top);
    e->SetHeight(height);
    e->SetWidth(width);
    e->Frame().SetWidth(1);
    e->Frame().SetColor(clBlack);
    e->Frame().SetDrawTop(false);
    e->Frame().SetDrawBottom(false);
    e->Frame().SetDrawLeft(false);
    e->Frame().SetDrawRight(false);
    return e;
}

// The last step of each creator, so that the inspector opens on finished properties. OnMove is
// left unset because dragging runs from AppMessage, not from the control's own move events. The
// handlers hold a plain pointer to this window, so the element must not receive mouse messages
// after the window is gone.
template <class T>
void TMDIChild::HookAndInspect(T* e)
{
    // Its press and left release come to this window.
    e->OnMouseClick = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ElementMouseClick(s, b, sh, x, y);
    };
    e->OnLeftUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ElementLeftUp(s, b, sh, x, y);
    };
    if (TDesignInspector* i = DesignInspector())
        i->InspectControl(e);
}

// The number is taken only once the band is found, and it goes into the caption; no component name
// is set here. The left edge lies 7 pixels left of the pressed point, so a press at x = 50 gives
// Left 43.
void TMDIChild::CreateLabel(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    const int n = ++FLabelCount;
    auto* e = NewPlacedElement<TDsgLabel>(band, x - 7, y, 17, 46);
    SetTextDefaults(e, true, clWindowText);
    e->SetCaption(Numbered("Label", n));
    e->SetTransparent(true);
    e->SetWordWrap(true);
    e->SetAutoStretch(true);
    e->SetVariable(QString());
    HookAndInspect(e);
}

// A shape takes no number, and its top-left corner lies exactly at the pressed point, without the
// 7-pixel shift of the other kinds.
void TMDIChild::CreateShape(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    auto* e = NewPlacedElement<TDsgShape>(band, x, y, 30, 30);
    e->SetShape(qrsRectangle);
    e->Brush().SetColor(clWhite);
    e->Pen().SetColor(clBlack);
    e->Pen().SetWidth(1);
    HookAndInspect(e);
}

// The number goes into the data field, so the first element starts with the field name "DBText1".
void TMDIChild::CreateDBText(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    const int n = ++FDBTextCount;
    auto* e = NewPlacedElement<TDsgDBText>(band, x - 7, y, 17, 46);
    SetTextDefaults(e, true, clBlack);
    e->SetDataField(Numbered("DBText", n));
    e->SetTransparent(true);
    HookAndInspect(e);
}

// The numbered text becomes the memo's only line.
void TMDIChild::CreateMemo(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    const int n = ++FMemoCount;
    auto* e = NewPlacedElement<TDsgMemo>(band, x - 7, y, 17, 46);
    SetTextDefaults(e, true, clBlack);
    e->SetAutoStretch(true);
    e->SetWordWrap(true);
    e->SetLines({Numbered("Memo", n)});
    e->SetTransparent(true);
    HookAndInspect(e);
}

// With AutoSize off the element keeps its 50 by 50 box, and the picture is fitted to the box
// instead.
void TMDIChild::CreateImage(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    auto* e = NewPlacedElement<TDsgImage>(band, x - 7, y, 50, 50);
    e->SetAutoSize(false);
    e->SetCenter(true);
    e->SetStretch(true);
    e->SetImageFile(QString());
    e->SetVariable(QString());
    // The placeholder picture until a file is chosen.
    if (TDesignFrame* frame = DesignFrame())
        e->Picture().AssignBitmap(frame->ImgListImage(imgNewImagePicture));
    HookAndInspect(e);
}

// The one element kind that gets a component name on creation. The counter has already moved on
// when a taken name raises: if QRExpr1 is taken, the next attempt tries QRExpr2.
void TMDIChild::CreateExpr(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    const int n = ++FExprCount;
    auto* e = NewPlacedElement<TDsgExpr>(band, x - 7, y, 17, 46);
    SetTextDefaults(e, false, clWindowText);
    // A taken name raises here: the expression stays as far as it got.
    e->SetName(Numbered("QRExpr", n));
    e->SetTransparent(true);
    e->SetWordWrap(true);
    e->SetAutoStretch(true);
    e->SetExpression(QString());
    e->SetAlignToBand(false);
    e->SetVariable(QString());
    HookAndInspect(e);
}

void TMDIChild::CreateDBImage(const QString& bandName, int x, int y)
{
    QWidget* band = FindBandWidget(bandName);
    if (!band)
        return;
    const int n = ++FDBImageCount;
    auto* e = NewPlacedElement<TDsgDBImage>(band, x - 7, y, 17, 46);
    e->SetCenter(true);
    e->SetStretch(true);
    e->SetDataField(Numbered("DBImage", n));
    HookAndInspect(e);
}

// Marks the window modified itself, while the element creators leave that to ElementMouseClick.
// With Band1 and Band3 present and the counter at 0, the new band becomes Band2 and the following
// one Band4.
void TMDIChild::AddBand()
{
    auto* band = new TDsgBand(this, MainQR);
    band->SetBandType(rbTitle);
    // The first free number past the last one given out; names taken in any
    // letter case count as taken.
    do
        ++FBandCount;
    while (FindComponent(Numbered("Band", FBandCount)));
    band->SetName(Numbered("Band", FBandCount));
    band->SetEnabled(true);
    band->SetHeight(40);
    band->SetColor(clWhite);
    band->Frame().SetWidth(1);
    band->Frame().SetColor(1);
    band->Frame().SetDrawBottom(false);
    band->Frame().SetDrawTop(false);
    band->Frame().SetDrawLeft(false);
    band->Frame().SetDrawRight(false);
    HookAndInspect(band);
    MarkModified();
}

// --- mouse ---

void TMDIChild::ElementMouseClick(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared on every press and set by DragStep, so that ElementLeftUp can tell a click from a
    // drag.
    FMoved = false;
    if (button == TMouseButton::mbLeft) {
        if (PlaceNewElement(sender, x, y)) {
            MarkModified();
            return;
        }
        // A press without Ctrl starts a new selection, and a press on a band then leaves it empty.
        // With Ctrl the pressed element is added; one that is already selected stays selected.
        if (!(shift & ssCtrl))
            FSelection.clear();
        auto* element = IsElement(sender) ? dynamic_cast<TControl*>(sender) : nullptr;
        // Order counts: the first entry is the primary element, the one that is dragged, resized
        // with Shift and shown in the position rows.
        if (element && !FSelection.contains(element))
            FSelection.append(element);
        // The drag starts from the hook's mouse position, not from x and y. Those are relative to
        // the control, which itself moves during the drag, while DragStep needs differences within
        // one fixed system.
        FDragLastX = FMouseX;
        FDragLastY = FMouseY;
        FDragging = true;
        if (TDesignInspector* i = DesignInspector())
            i->InspectControl(sender);
        // The band's size is noted here as the limit for DragStep and ArrowKey, which do not ask
        // the band again.
        if (element) {
            if (TControl* band = element->ParentControl()) {
                FBandWidth = band->Width();
                FBandHeight = band->Height();
            }
        }
    } else if (button == TMouseButton::mbRight) {
        // A right press leaves the selection alone. The menu's commands act on the element
        // remembered here.
        if (HasFrontBackMenu(sender)) {
            FPopupElement = sender;
            FrontBackMenu->Popup(FMouseX, FMouseY);
        }
    }
}

// LoadReport connects this to the elements it reads; it does nothing because AppMessage drives the
// dragging.
void TMDIChild::ElementMove(TComponent*, TShiftState, int, int) {}

void TMDIChild::ElementLeftUp(TComponent* sender, TMouseButton button, TShiftState, int, int)
{
    if (button != TMouseButton::mbLeft)
        return;
    // The mouse is not captured, so the sender is whatever control lies under the cursor at
    // release. After a drag the primary element is therefore inspected instead of the sender.
    FDragging = false;
    TDesignInspector* inspector = DesignInspector();
    if (FMoved) {
        MarkModified();
        if (!FSelection.isEmpty() && inspector)
            inspector->InspectControl(FSelection.first());
    } else if (inspector) {
        inspector->InspectControl(sender);
    }
}

// --- the application hook's share of this window ---

void TMDIChild::AppMessage(TMsg& msg, bool&)
{
    // The mouse position was recorded in every design window by the hook.
    switch (msg.Message) {
    // The handled flag is left untouched for every message, so this method does not claim any of
    // them.
    case WM_KEYDOWN: KeyDown(int(msg.WParam)); break;
    case WM_KEYUP:
        if (msg.WParam == VK_CONTROL)
            FCtrlDown = false;
        if (msg.WParam == VK_SHIFT)
            FShiftDown = false;
        break;
    case WM_MOUSEMOVE:
        if (FDragging)
            DragStep();
        break;
    // Ends the drag wherever the button is released, also where no ElementLeftUp follows. FMoved
    // is kept, since ElementLeftUp may still need it.
    case WM_LBUTTONUP: FDragging = false; break;
    default: break;
    }
}

// Ctrl and Shift are remembered between messages, because ArrowKey chooses by them between moving
// and resizing. An arrow key with neither held changes nothing.
void TMDIChild::KeyDown(int key)
{
    if (key == VK_CONTROL)
        FCtrlDown = true;
    if (key == VK_SHIFT)
        FShiftDown = true;
    if (key == VK_DELETE)
        DeleteSelection();
    if (TDesignInspector* i = DesignInspector(); key == VK_F11 && i) {
        if (i->FShown())
            i->HideWindow();
        else
            i->ShowWindow();
    }
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
        ArrowKey(key);
}

// Ctrl moves the whole selection by one pixel, Shift resizes the primary element by one. With both
// held the move comes first, and the resize is checked against the new position. In a band 61
// wide, an element at Left 10 with Width 50 moves to 11 on Right; it then ends at 61, so its width
// stays 50.
void TMDIChild::ArrowKey(int key)
{
    if (FSelection.isEmpty())
        return;
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    // Whether a position or size changed: only such a key marks the window
    // modified; one stopped at the band's edge or at a size limit does not.
    bool changed = false;
    if (FCtrlDown) {
        // Each element is checked against the band's edge by itself, so one that has reached it
        // stays while the others move on.
        for (TControl* e : FSelection) {
            const QPoint before(e->Left(), e->Top());
            switch (key) {
            case VK_LEFT:
                if (e->Left() > 0)
                    e->SetLeft(e->Left() - 1);
                break;
            case VK_RIGHT:
                if (e->Left() + e->Width() < FBandWidth)
                    e->SetLeft(e->Left() + 1);
                break;
            case VK_UP:
                if (e->Top() > 0)
                    e->SetTop(e->Top() - 1);
                break;
            case VK_DOWN:
                if (e->Top() + e->Height() < FBandHeight)
                    e->SetTop(e->Top() + 1);
                break;
            default: break;
            }
            changed = changed || before != QPoint(e->Left(), e->Top());
        }
        TControl* p = FSelection.first();
        if (horizontal)
            WritePositionRow(QStringLiteral("Left"), p->Left());
        else
            WritePositionRow(QStringLiteral("Top"), p->Top());
    }
    if (FShiftDown) {
        TControl* p = FSelection.first();
        const QSize before(p->Width(), p->Height());
        switch (key) {
        case VK_LEFT:
            // Left and Top stay fixed in a resize; only the right or bottom edge moves. Shrinking
            // stops at 0.
            if (p->Width() > 0)
                p->SetWidth(p->Width() - 1);
            break;
        case VK_RIGHT:
            if (p->Left() + p->Width() < FBandWidth)
                p->SetWidth(p->Width() + 1);
            break;
        case VK_UP:
            if (p->Height() > 0)
                p->SetHeight(p->Height() - 1);
            break;
        case VK_DOWN:
            if (p->Top() + p->Height() < FBandHeight)
                p->SetHeight(p->Height() + 1);
            break;
        default: break;
        }
        if (before != QSize(p->Width(), p->Height())) {
            changed = true;
            if (horizontal)
                WritePositionRow(QStringLiteral("Width"), p->Width());
            else
                WritePositionRow(QStringLiteral("Height"), p->Height());
        }
    }
    if (changed)
        MarkModified();
}

void TMDIChild::DragStep()
{
    // Set even if the element cannot move any further, so the release still counts as the end of a
    // drag.
    FMoved = true;
    if (FSelection.isEmpty())
        return;
    // Only the primary element follows the mouse, even with several selected.
    TControl* p = FSelection.first();
    const QPoint before(p->Left(), p->Top());
    // The new position is the current one plus the mouse's movement since the last step, held
    // inside the band. With the mouse going from 100 to 112, an element at Left 180, 46 wide,
    // would reach 192 and end at 238; in a band 230 wide it is set to 184.
    const int nl = p->Left() + (FMouseX - FDragLastX);
    const int nt = p->Top() + (FMouseY - FDragLastY);
    // Without this each step would add the earlier movement again.
    FDragLastX = FMouseX;
    FDragLastY = FMouseY;
    if (nl < 0)
        p->SetLeft(0);
    else if (nl + p->Width() > FBandWidth)
        p->SetLeft(FBandWidth - p->Width());
    else
        p->SetLeft(nl);
    if (nt < 0)
        p->SetTop(0);
    else if (nt + p->Height() > FBandHeight)
        p->SetTop(FBandHeight - p->Height());
    else
        p->SetTop(nt);
    WritePositionRow(QStringLiteral("Left"), p->Left());
    WritePositionRow(QStringLiteral("Top"), p->Top());
    // The element has moved: the window holds a change, wherever the drag
    // ends (also over no band or over another window).
    if (before != QPoint(p->Left(), p->Top()))
        MarkModified();
}

void TMDIChild::WritePositionRow(const QString& name, int value)
{
    // Only while the inspector shows the primary selected element; the
    // inspector's remembered texts stay as they were.
    TDesignInspector* inspector = DesignInspector();
    if (!inspector || FSelection.isEmpty() || inspector->FControl() != FSelection.first())
        return;
    inspector->WritePositionRow(name, value);
}

// --- deletion and z-order ---

void TMDIChild::DeleteSelection()
{
    // While an inspector row is selected, the Delete key must not remove elements from the report.
    TDesignInspector* inspector = DesignInspector();
    if (inspector && inspector->FCellSelected())
        return;
    if (FSelection.isEmpty())
        return;
    // Done before the deletion, so that no row can be selected for an element that is about to
    // disappear.
    if (inspector)
        inspector->HideGrid();
    // The loop runs over a copy and so stays valid even if the selection changes while elements
    // are being destroyed.
    const QList<TControl*> doomed = FSelection;
    for (TControl* e : doomed) {
        // The menu handlers use this pointer later, so it must not outlive its element.
        if (FPopupElement == e)
            FPopupElement = nullptr;
        delete e;
    }
    FSelection.clear();
    MarkModified();
}

namespace {
// Moves the element in its siblings' stacking order; true when its place
// changed (one already at the back or the front stays where it is).
bool Restack(TComponent* element, void (TControl::*move)())
{
    auto* e = HasFrontBackMenu(element) ? dynamic_cast<TControl*>(element) : nullptr;
    if (!e)
        return false;
    TControl* parent = e->ParentControl();
    // The order is copied before the move and compared afterwards. Without a parent there is
    // nothing to compare, and the move counts as a change.
    const QList<TControl*> before = parent ? parent->ChildControls() : QList<TControl*>{};
    (e->*move)();
    return !parent || parent->ChildControls() != before;
}
}  // namespace

// Works on the element of the last right press, not on the selection or the sender, which is the
// menu item.
void TMDIChild::mSendToBackClick(TComponent*)
{
    if (Restack(FPopupElement, &TControl::SendToBack))
        MarkModified();
}

void TMDIChild::mBringToFrontClick(TComponent*)
{
    if (Restack(FPopupElement, &TControl::BringToFront))
        MarkModified();
}
