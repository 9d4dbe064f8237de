#pragma once
// Controls: components that are widgets. A control keeps its own bounds
// (Left, Top, Width, Height; a negative size shows as empty), its colour, and
// lists its child controls in stacking order, bottom first: a new child is
// added last, SendToBack moves a control to the first place among its
// siblings and BringToFront to the last.
//
// Mouse messages reach a control through WndProc from the application
// object: the control under the cursor receives them, and no control ever
// captures the mouse.

#include <QWidget>
#include <functional>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of a mouse or key event.
enum TShiftFlag : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;
using TNotifyEvent = std::function<void(TComponent* sender)>;
using TKeyEvent = std::function<void(TComponent* sender, int& key, TShiftState shift)>;

class TControl : public QWidget, public TComponent {
    Q_OBJECT
public:
    explicit TControl(TComponent* owner, QWidget* parent = nullptr);
    ~TControl() override;

    QString ClassName() const override { return QStringLiteral("TControl"); }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor color);

    // The parent control (nullptr when the parent widget is no control).
    TControl* ParentControl() const;
    // Puts the control on a new parent widget, last in its stacking order.
    void SetParentWidget(QWidget* parent);

    // Child controls in stacking order, bottom first.
    int ControlCount() const;
    TControl* Controls(int index) const;
    QList<TControl*> ChildControls() const;

    void BringToFront();
    void SendToBack();

    // Handles one message; the application object calls it for the mouse
    // messages of the control under the cursor. The default does nothing.
    virtual void WndProc(TMsg& msg);

protected:
    // Called after the bounds changed.
    virtual void BoundsChanged() {}

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TColor FColor = clBtnFace;
};
