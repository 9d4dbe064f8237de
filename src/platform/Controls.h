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
//
// A windowless control (a graphic control) has no window of its own: it
// keeps its bounds, class, stacking order and WndProc like any control, but
// its widget is never shown. Its parent paints it in stacking order
// (PaintControls, from the parent's paintEvent) and names it as the control
// under the cursor (ControlAtPos). So a parent holds any number of them at
// the cost of a loop: Qt neither paints them one by one (recursively, one
// stack frame per sibling) nor sends them activation and palette events. A
// change of a windowless control repaints its own area in the parent; a
// move repaints the area it left and the area it took.

#include <QWidget>
#include <functional>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift state of a mouse or key event.
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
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
    QWidget* ComponentWidget() override { return this; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    // The widget's geometry for the bounds: Qt cannot hold positions and
    // sizes beyond its largest widget size, whatever a report file states.
    static QRect ShownGeometry(int left, int top, int width, int height);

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

    bool Windowless() const { return FWindowless; }
    // Shown: a windowless control's own flag, the widget's state otherwise.
    bool Visible() const { return FWindowless ? FVisible : !isHidden(); }
    void SetVisible(bool visible);
    // Repaints the control's area: a windowless control's in its parent.
    void Invalidate();
    // The topmost shown and enabled windowless child whose bounds hold pos
    // (client coordinates), or nullptr.
    TControl* ControlAtPos(const QPoint& pos) const;
    // The control that takes the mouse at a screen point over the widget
    // (the widget Qt finds there): the nearest enabled control at or above
    // it, then down through its windowless children; nullptr over no control.
    static TControl* ControlUnder(QWidget* widget, const QPoint& global);

    // Handles one message; the application object calls it for the mouse
    // messages of the control under the cursor. The default does nothing.
    virtual void WndProc(TMsg& msg);

protected:
    // Called after the bounds changed.
    virtual void BoundsChanged() {}
    // Makes the control windowless; called by the constructor of a graphic
    // control, before it is shown.
    void SetWindowless();
    // A windowless control paints itself, its top-left corner at the
    // painter's origin, clipped to its bounds.
    virtual void PaintControl(QPainter&) {}
    // Whether PaintControl paints every pixel of the bounds in an opaque
    // colour, whatever lies beneath: then the controls below it need not be
    // painted where it lies.
    virtual bool PaintsOpaque() const { return false; }
    // Called in place of PaintControl when the controls above cover this one
    // wholly, so that it comes up to date as a paint would bring it.
    virtual void PaintCovered() {}
    // Paints the shown windowless children that meet the dirty region,
    // bottom first, leaving out those that opaque ones above cover wholly; a
    // windowed parent calls it from its paintEvent.
    void PaintControls(QPainter& painter, const QRegion& dirty) const;
    bool event(QEvent* event) override;

private:
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TColor FColor = clBtnFace;
    bool FWindowless = false;
    bool FVisible = true;
    // Areas of windowless children to repaint since the last paint.
    int FDirtyAreas = 0;
};
