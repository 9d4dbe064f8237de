/*
 * Turns user commands into action objects whose trigger, enabled state, hint and icon are shared
 * by the menu items and buttons that show them. A trigger reaches the virtual Execute through the
 * error guard; a plain action then calls its OnExecute handler, while window and edit actions do
 * their work themselves. At idle time the list offers each action to OnUpdate and then lets the
 * standard ones set their own enabled state. SetImageIndex takes the icon from the list's images
 * at once, so SetImages must come first.
 */
#include "platform/Actions.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/Application.h"
#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/Messages.h"

// "Open|Opens a report" gives "Open" here and "Opens a report" in GetLongHint; a hint without a
// bar serves whole as both.
QString GetShortHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString& hint)
{
    const int bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

// Splits the number into key and modifiers: 16462 is 0x404E, so the low byte 0x4E gives N and the
// bit 0x4000 gives Ctrl. Zero gives an empty sequence, which clears the shortcut.
QKeySequence ShortCutToKeySequence(int sc)
{
    if (!sc)
        return {};
    int key = sc & 0xFF;
    int mods = 0;
    if (sc & scCtrl)
        mods |= Qt::ControlModifier;
    if (sc & scShift)
        mods |= Qt::ShiftModifier;
    if (sc & scAlt)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(mods), Qt::Key(key)));
}

TAction::TAction(TActionList* list, const QString& name) : QAction(list), TComponent(list), FList(list)
{
    SetName(name);
    setShortcutContext(Qt::ApplicationShortcut);
    list->Add(this);
    // Execute is virtual, so a trigger reaches the override of a window or edit action.
    connect(this, &QAction::triggered, this, [this] { Guarded([&] { Execute(); }); });
}

void TAction::SetHint(const QString& hint)
{
    FHint = hint;
    setToolTip(GetShortHint(hint));
    setStatusTip(GetLongHint(hint));
}

void TAction::SetShortCut(int sc)
{
    FShortCut = sc;
    setShortcut(ShortCutToKeySequence(sc));
}

void TAction::SetImageIndex(int index)
{
    FImageIndex = index;
    setIcon(FList && FList->Images() ? FList->Images()->Icon(index) : QIcon());
}

// The result says whether a handler ran: false for a disabled action and for one without
// OnExecute.
bool TAction::Execute()
{
    if (!isEnabled())
        return false;
    if (OnExecute) {
        OnExecute(this);
        return true;
    }
    return false;
}

TActionList::TActionList(TComponent* owner, QObject* parent) : QObject(parent), TComponent(owner)
{
    // Without an application object nothing is registered and FIdleId stays 0. Real ids start at
    // 1, so the destructor can take 0 to mean none.
    if (Application)
        FIdleId = Application->AddIdleHandler(this, [this] { Guarded([&] { UpdateActions(); }); });
}

TActionList::~TActionList()
{
    if (Application && FIdleId)
        Application->RemoveIdleHandler(FIdleId);
}

void TActionList::UpdateActions()
{
    for (TAction* a : FActions) {
        // Starts anew for each action, so handling one standard action does not keep the next from
        // updating itself.
        bool handled = false;
        if (OnUpdate)
            OnUpdate(a, handled);
        if (!handled && a->IsStandard())
            a->UpdateTarget();
    }
}

TWindowAction::TWindowAction(TActionList* list, const QString& name, TWindowCommand cmd, TForm* frame)
    : TAction(list, name), FCmd(cmd), FFrame(frame)
{
}

namespace {
// The windows a tiling lays out: those shown and not minimized, each
// restored first.
QList<QMdiSubWindow*> TiledWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> ws;
    for (QMdiSubWindow* w : area->subWindowList())
        if (!w->isMinimized() && w->isVisible())
            ws << w;
    // Ends a maximized state, so that the geometry the caller sets next takes hold.
    for (QMdiSubWindow* w : ws)
        w->showNormal();
    return ws;
}
}  // namespace

// Returns true once the command was allowed to run, even if it found no window to act on.
bool TWindowAction::Execute()
{
    QMdiArea* area = FFrame->MdiArea();
    if (!area || !isEnabled())
        return false;
    switch (FCmd) {
    case TWindowCommand::Close:
        if (TForm* f = FFrame->ActiveMDIChild())
            f->Close();
        break;
    case TWindowCommand::Cascade: area->cascadeSubWindows(); break;
    case TWindowCommand::TileHorizontal: {
        // One window above the other, each the full width.
        const QList<QMdiSubWindow*> ws = TiledWindows(area);
        // Also keeps the division below from dividing by zero when all windows are minimized or
        // hidden.
        if (ws.isEmpty())
            break;
        // Three windows in a viewport 600 high get 200 each, at 0, 200 and 400. The division
        // rounds down, so a few pixels may stay free at the bottom.
        const int h = area->viewport()->height() / int(ws.size());
        for (int i = 0; i < ws.size(); ++i)
            ws[i]->setGeometry(0, i * h, area->viewport()->width(), h);
        break;
    }
    case TWindowCommand::TileVertical: {
        const QList<QMdiSubWindow*> ws = TiledWindows(area);
        if (ws.isEmpty())
            break;
        // Three windows in a width of 1000 get 333 each, at 0, 333 and 666, with one pixel left
        // over.
        const int w0 = area->viewport()->width() / int(ws.size());
        for (int i = 0; i < ws.size(); ++i)
            ws[i]->setGeometry(i * w0, 0, w0, area->viewport()->height());
        break;
    }
    case TWindowCommand::MinimizeAll:
        for (QMdiSubWindow* w : area->subWindowList())
            w->showMinimized();
        break;
    case TWindowCommand::Arrange: {
        // Line up the minimized windows along the bottom edge.
        int x = 0;
        for (QMdiSubWindow* w : area->subWindowList())
            if (w->isMinimized()) {
                // The window keeps its size; x then grows by its width, so the next one starts
                // where it ends.
                w->move(x, area->viewport()->height() - w->height());
                x += w->width();
            }
        break;
    }
    }
    return true;
}

void TWindowAction::UpdateTarget()
{
    // Close acts on the active child and needs one; the other commands act on the area's windows
    // and need only that a child exists.
    if (FCmd == TWindowCommand::Close)
        setEnabled(FFrame->ActiveMDIChild() != nullptr);
    else
        setEnabled(FFrame->MDIChildCount() > 0);
}

TEditAction::TEditAction(TActionList* list, const QString& name, TEditCommand cmd) : TAction(list, name), FCmd(cmd)
{
    // The focused text control takes these keys itself.
    setShortcutContext(Qt::WidgetShortcut);
}

namespace {
// Cut, copy or paste on a text control of any of Qt's kinds.
template <class E>
void RunEdit(E* e, TEditCommand cmd)
{
    // Qt's three text classes share no base that declares these slots, hence the template.
    if (cmd == TEditCommand::Cut)
        e->cut();
    else if (cmd == TEditCommand::Copy)
        e->copy();
    else
        e->paste();
}
}  // namespace

bool TEditAction::Execute()
{
    // Works on whatever holds the focus at the moment of the trigger, so a button that starts it
    // must not take the focus; TToolButton refuses it.
    QWidget* w = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        RunEdit(e, FCmd);
        return true;
    }
    if (auto* e = qobject_cast<QTextEdit*>(w)) {
        RunEdit(e, FCmd);
        return true;
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        RunEdit(e, FCmd);
        return true;
    }
    return false;
}

void TEditAction::UpdateTarget()
{
    // The kinds tested here must match those in Execute, or the action would be enabled and then
    // do nothing.
    QWidget* w = QApplication::focusWidget();
    bool isText = false, hasSel = false, readOnly = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        isText = true;
        hasSel = e->hasSelectedText();
        readOnly = e->isReadOnly();
    } else if (auto* e = qobject_cast<QTextEdit*>(w)) {
        isText = true;
        hasSel = e->textCursor().hasSelection();
        readOnly = e->isReadOnly();
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        isText = true;
        hasSel = e->textCursor().hasSelection();
        readOnly = e->isReadOnly();
    }
    bool on = false;
    // Paste needs text on the clipboard and a writable control, but no selection. Copy needs only
    // a selection, even in a read-only control; Cut needs a selection and a writable control.
    if (isText) {
        if (FCmd == TEditCommand::Paste) {
            const QMimeData* md = QApplication::clipboard()->mimeData();
            on = !readOnly && md && md->hasText();
        } else
            on = hasSel && (FCmd == TEditCommand::Copy || !readOnly);
    }
    setEnabled(on);
}
