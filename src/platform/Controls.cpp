#include "platform/Controls.h"

#include <QPainter>

#include "platform/Application.h"

namespace {
// The widget's geometry for the bounds: Qt cannot hold positions and sizes
// beyond its largest widget size, whatever a report file may state.
QRect ShownGeometry(int left, int top, int width, int height)
{
    return QRect(qBound(-QWIDGETSIZE_MAX, left, QWIDGETSIZE_MAX), qBound(-QWIDGETSIZE_MAX, top, QWIDGETSIZE_MAX),
                 qBound(0, width, QWIDGETSIZE_MAX), qBound(0, height, QWIDGETSIZE_MAX));
}
}  // namespace

TControl::TControl(TComponent* owner, QWidget* parent) : QWidget(parent), TComponent(owner)
{
    setAttribute(Qt::WA_NoMousePropagation, false);
    setGeometry(0, 0, 0, 0);
}

TControl::~TControl()
{
    // The windowless children that go with this control need not repaint
    // their areas one by one (on this control alone: updates turned off
    // the ordinary way would visit every descendant).
    if (!FWindowless)
        setAttribute(Qt::WA_UpdatesDisabled);
    // Owned components go first, while the widget tree still stands.
    DestroyComponents();
    if (FWindowless)
        Invalidate();
}

void TControl::SetWindowless()
{
    FWindowless = true;
    setVisible(false);  // explicitly hidden: showing the parent does not show it
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FWindowless)
        Invalidate();  // the area it leaves
    setGeometry(ShownGeometry(left, top, width, height));
    if (FWindowless)
        Invalidate();  // the area it takes
    BoundsChanged();
}

void TControl::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Invalidate();
}

TControl* TControl::ParentControl() const
{
    return dynamic_cast<TControl*>(parentWidget());
}

void TControl::SetParentWidget(QWidget* parent)
{
    if (parent == parentWidget())
        return;
    if (FWindowless) {
        Invalidate();
        setParent(parent);
        setGeometry(ShownGeometry(FLeft, FTop, FWidth, FHeight));
        setVisible(false);
        Invalidate();
        return;
    }
    const bool wasHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    setParent(parent);
    setGeometry(ShownGeometry(FLeft, FTop, FWidth, FHeight));
    if (parent && !wasHidden)
        show();
}

QList<TControl*> TControl::ChildControls() const
{
    QList<TControl*> out;
    for (QObject* o : children())
        if (auto* c = dynamic_cast<TControl*>(o))
            out.append(c);
    return out;
}

int TControl::ControlCount() const
{
    return int(ChildControls().size());
}

TControl* TControl::Controls(int index) const
{
    return ChildControls().at(index);
}

void TControl::BringToFront()
{
    raise();
    if (FWindowless)
        Invalidate();
}

void TControl::SendToBack()
{
    lower();
    if (FWindowless)
        Invalidate();
}

void TControl::SetVisible(bool visible)
{
    if (!FWindowless) {
        setVisible(visible);
        return;
    }
    if (visible == FVisible)
        return;
    FVisible = visible;
    Invalidate();
}

void TControl::Invalidate()
{
    if (!FWindowless) {
        update();
        return;
    }
    // A parent on its way out has its updates off (see the destructor).
    QWidget* p = parentWidget();
    if (!p || !p->updatesEnabled())
        return;
    // Qt keeps the areas to repaint as a region, whose cost grows with each
    // area added: past a few dozen before the next paint (a load, a
    // deletion of many), the whole parent repaints instead.
    auto* c = qobject_cast<TControl*>(p);
    if (c && ++c->FDirtyAreas > 64)
        p->update();
    else
        p->update(geometry());
}

TControl* TControl::ControlAtPos(const QPoint& pos) const
{
    const QObjectList& list = children();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        auto* c = qobject_cast<TControl*>(*it);
        if (c && c->FWindowless && c->FVisible && c->isEnabled() && c->geometry().contains(pos))
            return c;
    }
    return nullptr;
}

TControl* TControl::ControlUnder(QWidget* widget, const QPoint& global)
{
    auto* control = qobject_cast<TControl*>(widget);
    if (!control)
        return nullptr;
    QPoint local = control->mapFromGlobal(global);
    while (TControl* inner = control->ControlAtPos(local)) {
        local -= inner->pos();
        control = inner;
    }
    return control;
}

bool TControl::event(QEvent* event)
{
    if (event->type() == QEvent::Paint)
        FDirtyAreas = 0;
    return QWidget::event(event);
}

void TControl::PaintControls(QPainter& painter, const QRegion& dirty) const
{
    for (QObject* o : children()) {
        auto* c = qobject_cast<TControl*>(o);
        if (!c || !c->FWindowless || !c->FVisible)
            continue;
        const QRect r = c->geometry();
        if (!dirty.intersects(r))
            continue;
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        painter.translate(r.topLeft());
        Guarded([&] { c->PaintControl(painter); });
        painter.restore();
    }
}

void TControl::WndProc(TMsg&) {}

