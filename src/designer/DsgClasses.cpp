/*
 * Turns the mouse messages of design-time controls into events and lets an image load its picture
 * from a file. WndProc picks out four messages and leaves the others to the base class. Each
 * handler decodes the key flags and the position and calls its event if one is connected.
 */
#include "designer/DsgClasses.h"

#include <QFileInfo>

namespace {
// The shift state of a mouse message's key flags. The Alt key is not in the
// flags, and a double click is never reported.
TShiftState MouseKeysToShift(std::uint32_t keys)
{
    // The flags are tested one by one, so they combine: MK_CONTROL with MK_LBUTTON gives ssCtrl
    // and ssLeft together.
    TShiftState shift = 0;
    if (keys & MK_CONTROL)
        shift |= ssCtrl;
    if (keys & MK_SHIFT)
        shift |= ssShift;
    if (keys & MK_LBUTTON)
        shift |= ssLeft;
    if (keys & MK_RBUTTON)
        shift |= ssRight;
    if (keys & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

void FireMouse(const TMouseEvent& event, TComponent* sender, TMouseButton button, const TMsg& msg)
{
    if (event)
        event(sender, button, MouseKeysToShift(std::uint32_t(msg.WParam)), MsgPosX(msg), MsgPosY(msg));
}
}  // namespace

template <class Base>
void TDsgControl<Base>::WndProc(TMsg& msg)
{
    switch (msg.Message) {
    case WM_LBUTTONDOWN: WmLButonDown(msg); break;
    case WM_RBUTTONDOWN: WmRButonDown(msg); break;
    case WM_MOUSEMOVE: WmMouseMove(msg); break;
    case WM_LBUTTONUP: WmLButtonUp(msg); break;
    default: Base::WndProc(msg); break;
    }
}

template <class Base>
void TDsgControl<Base>::WmLButonDown(TMsg& msg)
{
    FireMouse(OnMouseClick, this, TMouseButton::mbLeft, msg);
}

template <class Base>
void TDsgControl<Base>::WmRButonDown(TMsg& msg)
{
    FireMouse(OnMouseClick, this, TMouseButton::mbRight, msg);
}

template <class Base>
void TDsgControl<Base>::WmMouseMove(TMsg& msg)
{
    if (OnMove)
        OnMove(this, MouseKeysToShift(std::uint32_t(msg.WParam)), MsgPosX(msg), MsgPosY(msg));
}

template <class Base>
void TDsgControl<Base>::WmLButtonUp(TMsg& msg)
{
    FireMouse(OnLeftUp, this, TMouseButton::mbLeft, msg);
}

// The template's bodies exist only in this source file. A further base class needs its own line
// here, or code using it will not link.
template class TDsgControl<TQRLabel>;
template class TDsgControl<TQRMemo>;
template class TDsgControl<TQRShape>;
template class TDsgControl<TQRDBText>;
template class TDsgControl<TQRBand>;
template class TDsgControl<TQRExpr>;
template class TDsgControl<TQRImage>;
template class TDsgControl<TQRDBImage>;

void TDsgImage::SetImageFile(const QString& path)
{
    FImageFile = path;
    // If no such file exists, the picture stays as it is and only the path changes.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        Picture().LoadFromFile(path);
}
