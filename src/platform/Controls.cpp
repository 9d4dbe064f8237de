#include "platform/Controls.h"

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
    // Owned components go first, while the widget tree still stands.
    DestroyComponents();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    setGeometry(ShownGeometry(left, top, width, height));
    BoundsChanged();
}

void TControl::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    update();
}

TControl* TControl::ParentControl() const
{
    return dynamic_cast<TControl*>(parentWidget());
}

void TControl::SetParentWidget(QWidget* parent)
{
    if (parent == parentWidget())
        return;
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
}

void TControl::SendToBack()
{
    lower();
}

void TControl::WndProc(TMsg&) {}

