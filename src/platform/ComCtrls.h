#pragma once
// Tool bar with tool buttons (action buttons, check-style buttons and
// separators of a given width) and a one-panel status bar with hints.
#include <QStatusBar>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "platform/Component.h"

class TAction;
class TImageList;
class QHBoxLayout;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator };

class TToolButton : public QToolButton, public TComponent {
    Q_OBJECT
public:
    TToolButton(TComponent* owner, QWidget* parent, const QString& name, TToolButtonStyle style);
    QString ClassName() const override { return QStringLiteral("TToolButton"); }
    TToolButtonStyle Style() const { return FStyle; }
    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }
    void SetAction(TAction* action);
    TAction* Action() const { return FAction; }
    QString Hint() const { return FHint; }
    // The button's own hint: tooltip from the short part, status from the long.
    void SetHint(const QString& hint);
    void SetImage(const QIcon& icon) { setIcon(icon); }
    std::function<void(TComponent*)> OnClick;
private:
    TToolButtonStyle FStyle;
    TAction* FAction = nullptr;
    QString FHint;
    bool FHintKept = false;
};

class TToolBar : public QWidget, public TComponent {
    Q_OBJECT
public:
    TToolBar(TComponent* owner, QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TToolBar"); }
    void SetImages(TImageList* images) { FImages = images; }
    TToolButton* AddButton(const QString& name, TAction* action, int imageIndex = -1);
    TToolButton* AddCheckButton(const QString& name, int imageIndex, const QString& hint);
    TToolButton* AddSeparator(const QString& name, int width = 8);
    QList<TToolButton*> Buttons() const { return FButtons; }
private:
    TImageList* FImages = nullptr;
    QHBoxLayout* FLayout;
    QList<TToolButton*> FButtons;
};

// Shows the long part of the hint of the item under the mouse.
class TStatusBar : public QStatusBar, public TComponent {
    Q_OBJECT
public:
    TStatusBar(TComponent* owner, QWidget* parent, const QString& name);
    QString ClassName() const override { return QStringLiteral("TStatusBar"); }
    QString SimpleText() const { return currentMessage(); }
};
