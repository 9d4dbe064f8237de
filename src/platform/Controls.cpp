#include "platform/Controls.h"

#include <QPainter>
#include <cstring>
#include <vector>

#include "platform/Application.h"

QRect TControl::ShownGeometry(int left, int top, int width, int height)
{
    return QRect(qBound(-QWIDGETSIZE_MAX, left, QWIDGETSIZE_MAX), qBound(-QWIDGETSIZE_MAX, top, QWIDGETSIZE_MAX),
                 qBound(0, width, QWIDGETSIZE_MAX), qBound(0, height, QWIDGETSIZE_MAX));
}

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
    if (FWindowless) {
        Invalidate();
        return;
    }
    // Then the windowed child controls (bands), oldest first, so that Qt
    // finds each at the front of the list of children and drops it there:
    // freeing this widget, Qt would walk all their children once more.
    std::vector<TControl*> windowed;
    for (QObject* o : children())
        if (auto* c = qobject_cast<TControl*>(o); c && !c->FWindowless)
            windowed.push_back(c);
    for (TControl* c : windowed)
        delete c;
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

TControl* TControl::ParentControl() const { return dynamic_cast<TControl*>(parentWidget()); }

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

int TControl::ControlCount() const { return int(ChildControls().size()); }

TControl* TControl::Controls(int index) const { return ChildControls().at(index); }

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

namespace {
// Which pixels of a paint still show what is painted next, painting from
// the top of the stacking order down: those of the dirty region that no
// opaque control above covers. One byte per pixel of the dirty region's
// bounds, so that a test costs at most the area it tests, however many
// controls lie above.
class TCoverMask {
public:
    explicit TCoverMask(const QRegion& dirty)
        : FBounds(dirty.boundingRect()), FCovered(size_t(FBounds.width()) * size_t(FBounds.height()), 1)
    {
        for (const QRect& r : dirty)
            Set(r, 0);
    }
    // Whether some pixel of r is still open.
    bool Shows(const QRect& r) const
    {
        const QRect a = r & FBounds;
        for (int y = a.top(); y <= a.bottom(); ++y)
            if (std::memchr(FCovered.data() + Row(y) + (a.left() - FBounds.left()), 0, size_t(a.width())))
                return true;
        return false;
    }
    void Cover(const QRect& r) { Set(r, 1); }

private:
    size_t Row(int y) const { return size_t(y - FBounds.top()) * size_t(FBounds.width()); }
    void Set(const QRect& r, char value)
    {
        const QRect a = r & FBounds;
        for (int y = a.top(); y <= a.bottom(); ++y)
            std::memset(FCovered.data() + Row(y) + (a.left() - FBounds.left()), value, size_t(a.width()));
    }
    QRect FBounds;
    std::vector<char> FCovered;
};
}  // namespace

void TControl::PaintControls(QPainter& painter, const QRegion& dirty) const
{
    // The shown windowless children that meet the dirty region, bottom
    // first; then, from the top down, those that an opaque control above
    // covers wholly are left out (they would be painted over entirely).
    std::vector<TControl*> shown;
    for (QObject* o : children()) {
        auto* c = qobject_cast<TControl*>(o);
        if (c && c->FWindowless && c->FVisible && dirty.intersects(c->geometry()))
            shown.push_back(c);
    }
    // (a paint of more pixels than a few screens, which only a rendering of
    // a whole widget asks for, paints them all)
    const QRect bounds = dirty.boundingRect();
    if (shown.size() > 1 && qint64(bounds.width()) * bounds.height() <= qint64(16) << 20) {
        TCoverMask open(dirty);
        size_t kept = shown.size();
        for (size_t i = shown.size(); i-- > 0;) {
            TControl* c = shown[i];
            const QRect r = c->geometry();
            if (!open.Shows(r)) {
                Guarded([&] { c->PaintCovered(); });
                continue;
            }
            if (c->PaintsOpaque())
                open.Cover(r);
            shown[--kept] = c;
        }
        shown.erase(shown.begin(), shown.begin() + qsizetype(kept));
    }
    for (TControl* c : shown) {
        const QRect r = c->geometry();
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        painter.translate(r.topLeft());
        Guarded([&] { c->PaintControl(painter); });
        painter.restore();
    }
}

void TControl::WndProc(TMsg&) {}
