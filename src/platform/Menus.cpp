/*
 * Builds menu items and popup menus on Qt actions, and keeps a list of open MDI children in a
 * menu. A click reaches OnClick through Guarded. The window list is rebuilt from the frame's MDI
 * area at each opening, so it needs no notice when windows open, close or change title.
 */
#include "platform/Menus.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"

TMenuItem::TMenuItem(TComponent* owner, QObject* parent, const QString& name, const QString& caption)
    : QAction(caption, parent), TComponent(owner)
{
    SetName(name);
    setObjectName(name);
    connect(this, &QAction::triggered, this, [this] {
        Guarded([&] {
            // OnClick is looked up at the click, so it may be set after construction; an empty one
            // does nothing.
            if (OnClick)
                OnClick(this);
        });
    });
}

TPopupMenu::TPopupMenu(TComponent* owner, const QString& name) : QMenu(nullptr), TComponent(owner)
{
    SetName(name);
    setObjectName(name);
}

TMenuItem* TPopupMenu::AddItem(const QString& name, const QString& caption)
{
    // The menu is the Qt parent and deletes the item; the component owner is the menu's own.
    auto* item = new TMenuItem(Owner(), this, name, caption);
    addAction(item);
    return item;
}

void TPopupMenu::Popup(int x, int y)
{
    THookPause pause;
    ModalSeam().PopupMenu(*this, QPoint(x, y));
}

QMenu* AddMainMenu(QMenuBar* bar, const QString& caption, const QString& hint)
{
    QMenu* m = bar->addMenu(caption);
    m->menuAction()->setStatusTip(hint);
    m->setToolTipsVisible(false);
    return m;
}

void AttachWindowList(QMenu* menu, TForm* frame)
{
    // Everything after this marker is replaced at each opening, so fixed items must be added
    // before AttachWindowList.
    auto* marker = menu->addSeparator();
    marker->setVisible(false);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, frame, marker] {
        const QList<QAction*> all = menu->actions();
        const qsizetype at = all.indexOf(marker);
        // The list is a copy, so removing actions does not shift the indices.
        for (qsizetype i = at + 1; i < all.size(); ++i) {
            menu->removeAction(all[i]);
            all[i]->deleteLater();
        }
        QMdiArea* area = frame->MdiArea();
        if (!area)
            return;
        const QList<QMdiSubWindow*> ws = area->subWindowList(QMdiArea::CreationOrder);
        marker->setVisible(!ws.isEmpty());
        int n = 1;
        for (QMdiSubWindow* w : ws) {
            // The second window, titled "Plan", gives "&2 Plan".
            QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
            a->setCheckable(true);
            a->setChecked(w == area->activeSubWindow());
            QObject::connect(a, &QAction::triggered, area, [area, w] { area->setActiveSubWindow(w); });
        }
    });
}
