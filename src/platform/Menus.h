#pragma once
// Menus: the main menu's drop-downs built from actions, the "&Window" list
// of open MDI children, and popup menus run at a screen point.
#include <QMenu>
#include <QMenuBar>

#include "platform/Component.h"

class TAction;
class TForm;

class TMenuItem : public QAction, public TComponent {
    Q_OBJECT
public:
    TMenuItem(TComponent* owner, QObject* parent, const QString& name, const QString& caption);
    QString ClassName() const override { return QStringLiteral("TMenuItem"); }
    QString Caption() const { return text(); }
    std::function<void(TComponent*)> OnClick;
};

class TPopupMenu : public QMenu, public TComponent {
    Q_OBJECT
public:
    TPopupMenu(TComponent* owner, const QString& name);
    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }
    TMenuItem* AddItem(const QString& name, const QString& caption);
    // Runs the menu at a screen point; the message hook rests meanwhile.
    void Popup(int x, int y);
};

// Adds a drop-down to the menu bar with its own hint (shown in the status bar).
QMenu* AddMainMenu(QMenuBar* bar, const QString& caption, const QString& hint);
// Lists the frame's MDI children below the menu's own items on each opening.
void AttachWindowList(QMenu* menu, TForm* frame);
