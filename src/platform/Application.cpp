#include "platform/Application.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWindow>
#include <new>
#include <stdexcept>

#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
    // Before Qt paints a widget it takes out of the area to paint what opaque
    // siblings above it cover, looking through all of its siblings for each
    // widget it paints: with thousands of bands on one report that search is
    // quadratic and takes most of the time (a report of 10,000 bands took a
    // second to show). The bands and controls here paint what lies beneath
    // them anyway, so the search saves nothing; Qt reads the switch once,
    // at the first paint. A value the user set stays.
    if (!qEnvironmentVariableIsSet("QT_NO_SUBTRACTOPAQUESIBLINGS"))
        qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", "1");
    FIdleTimer.setSingleShot(true);
    FIdleTimer.setInterval(0);
    QObject::connect(&FIdleTimer, &QTimer::timeout, this, [this] { DoIdle(); });
}

TApplication::~TApplication()
{
    FIdle.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const QString& title)
{
    FTitle = title;
    setApplicationName(title);
}

void TApplication::HandleException(const std::exception& e)
{
    // Nothing may leave here: the guard that calls it lets nothing through.
    try {
        QString message;
        if (auto* ex = dynamic_cast<const Exception*>(&e))
            message = ex->Message();
        else if (dynamic_cast<const std::bad_alloc*>(&e))
            message = QStringLiteral("Out of memory");
        else
            message = QString::fromUtf8(e.what());
        ModalSeam().ErrorBox(FTitle, ShownText(message));
    } catch (...) {
        // Not even the box could be shown (memory ran out again); go on.
    }
}

int TApplication::AddIdleHandler(QObject* owner, std::function<void()> handler)
{
    const int id = FNextIdleId++;
    FIdle.push_back({id, owner, std::move(handler)});
    return id;
}

void TApplication::RemoveIdleHandler(int id)
{
    std::erase_if(FIdle, [id](const IdleHandler& h) { return h.id == id; });
}

void TApplication::DoIdle()
{
    if (FInIdle)
        return;
    FInIdle = true;
    // Copy: a handler may add or remove handlers.
    const std::vector<IdleHandler> handlers = FIdle;
    for (const IdleHandler& h : handlers) {
        if (h.owner.isNull())
            continue;
        Guarded([&] { h.fn(); });
    }
    std::erase_if(FIdle, [](const IdleHandler& h) { return h.owner.isNull(); });
    FInIdle = false;
}

void TApplication::CallHook(TMsg& msg)
{
    if (!FOnMessage || FHookPause > 0)
        return;
    // Copy: the hook may remove itself (closing the last design window).
    TMessageEvent hook = FOnMessage;
    bool handled = false;
    Guarded([&] { hook(msg, handled); });
}

namespace {

std::uint32_t MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    std::uint32_t k = 0;
    if (buttons & Qt::LeftButton)
        k |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        k |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        k |= MK_CONTROL;
    return k;
}

std::uint32_t MouseMessage(QEvent::Type type, Qt::MouseButton button)
{
    const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    switch (type) {
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (button == Qt::LeftButton)
            return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        if (button == Qt::RightButton)
            return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (button == Qt::MiddleButton)
            return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        return 0;
    default: return 0;
    }
}

// Brings the window of a pressed control forward, as a press does on the
// original platform: the top-level window and the design window within the
// frame become active, and the keyboard goes where a click would put it:
// to the pressed control, or its nearest parent, that takes the focus on a
// click.
// A press activates the window pressed, as on a desktop (where the window
// manager does it; the offscreen platform has none).
void ActivateWindow(QWidget* top)
{
    if (top && !top->isActiveWindow() && top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip
        && !QApplication::activePopupWidget())
        top->activateWindow();
}

void ActivateFor(QWidget* w)
{
    ActivateWindow(w->window());
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
            if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            break;
        }
    }
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (p->isEnabled() && (p->focusPolicy() & Qt::ClickFocus)) {
            if (!p->hasFocus())
                p->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
}

bool IsMouseEvent(QEvent::Type t)
{
    return t == QEvent::MouseMove || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
           || t == QEvent::MouseButtonRelease;
}

}  // namespace

bool TApplication::HandleInput(QWindow* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        TMsg msg;
        msg.Message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        msg.WParam = std::uintptr_t(QtKeyToVirtualKey(ke->key()));
        msg.Pt = QCursor::pos();
        msg.Target = focusWidget();
        CallHook(msg);
        return false;  // keys take Qt's road to the focus widget
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint global = me->globalPosition().toPoint();
        QWidget* under = widgetAt(global);
        while (under && !under->isEnabled())
            under = under->parentWidget();
        TControl* control = TControl::ControlUnder(under, global);
        // A press with no other button down ends whatever press Qt's road
        // still holds: its release may never have come (a modal window opened
        // by the press takes it, and Qt drops it for the window it blocks).
        if (event->type() == QEvent::MouseButtonPress && (me->buttons() & ~me->button()) == Qt::NoButton)
            FQtPress = false;
        const bool controlRoad = !FQtPress && control && FHookPause == 0;
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Qt sends the second press of a double click, then this event
            // on top of it: the press was the message, so this is none. Qt's
            // own widgets still get it (the grid's double click).
            return controlRoad;
        }
        const std::uint32_t number = MouseMessage(event->type(), me->button());
        if (number == 0)
            return false;
        const bool press = event->type() == QEvent::MouseButtonPress;

        TMsg msg;
        msg.Message = number;
        msg.WParam = MouseKeys(me->buttons(), me->modifiers());
        msg.Pt = global;
        msg.Target = control ? control : under;
        if (control) {
            const QPoint local = control->mapFromGlobal(global);
            msg.LParam = MakeMousePos(local.x(), local.y());
        }
        QPointer<TControl> target = control;
        CallHook(msg);

        if (!controlRoad) {
            // Qt's road. A press there keeps Qt's grab until every button is
            // up; it activates the pressed window, as a desktop does.
            if (press) {
                FQtPress = true;
                for (QWidget* top : topLevelWidgets())
                    if (top->windowHandle() == window)
                        ActivateWindow(top);
            } else if (event->type() == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton)
                FQtPress = false;
            return false;
        }
        // The control's road: the control under the cursor takes the message.
        // The hook may have closed windows; look the control up again.
        if (target && press)
            ActivateFor(target);
        if (target)
            Guarded([&] { target->WndProc(msg); });
        return true;
    }
    default: return false;
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::Timer || receiver != &FIdleTimer) {
        if (!FIdleTimer.isActive() && !FInIdle)
            FIdleTimer.start();
    }
    if (receiver->isWindowType()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: HandleInput(static_cast<QWindow*>(receiver), event); break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (HandleInput(static_cast<QWindow*>(receiver), event)) {
                // The control has had its message. Qt still sees the event
                // for its own bookkeeping (enter and leave, hover, tooltips,
                // the status bar's hints) but delivers it to no widget.
                QPointer<QObject> window = receiver;
                ++FMouseTaken;
                struct TDone {
                    int& n;
                    ~TDone() { --n; }
                } done{FMouseTaken};
                if (window)
                    QApplication::notify(receiver, event);
                return true;
            }
            break;
        default: break;
        }
    } else if (FMouseTaken > 0 && receiver->isWidgetType() && IsMouseEvent(event->type()) && event->spontaneous()) {
        return true;
    }
    return QApplication::notify(receiver, event);
}
