/*
 * Builds tool bars, their buttons and the status bar on Qt widgets. A bar creates its buttons
 * itself, with its own owner as theirs, and lines them up from the left. A button's command comes
 * from its action or from OnClick, and a hint of its own outlasts changes to that action. The
 * bar's images are read while a button is added, so they must be set by then.
 */
#include "platform/ComCtrls.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QStatusTipEvent>

#include "platform/Actions.h"
#include "platform/Application.h"
#include "platform/ImgList.h"

TToolButton::TToolButton(TComponent* owner, QWidget* parent, const QString& name, TToolButtonStyle style)
    : QToolButton(parent), TComponent(owner), FStyle(style)
{
    SetName(name);
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);  // the design window keeps the keyboard
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
    setFixedSize(style == TToolButtonStyle::tbsSeparator ? QSize(8, 24) : QSize(24, 24));
    // A separator is a disabled button: it takes up room in the row but no clicks.
    if (style == TToolButtonStyle::tbsSeparator)
        setEnabled(false);
    if (style == TToolButtonStyle::tbsCheck)
        setCheckable(true);
    connect(this, &QToolButton::clicked, this, [this] {
        Guarded([&] {
            // Looked up at each click, so the handler can be set after the button is made.
            if (OnClick)
                OnClick(this);
        });
    });
}

void TToolButton::SetAction(TAction* action)
{
    FAction = action;
    setDefaultAction(action);
    // setDefaultAction has just put the action's tips on the button, so a hint set earlier goes
    // back on. This call also makes the connection that SetHint could not make without an action.
    if (!FHint.isEmpty())
        SetHint(FHint);
}

void TToolButton::SetHint(const QString& hint)
{
    FHint = hint;
    setToolTip(GetShortHint(hint));
    setStatusTip(GetLongHint(hint));
    // A default action rewrites the tooltip when it changes: keep our own.
    if (FAction && !FHintKept) {
        // One connection is enough, since it reads FHint when the action changes; without the flag
        // each SetHint would add another.
        FHintKept = true;
        connect(FAction, &QAction::changed, this, [this] {
            setToolTip(GetShortHint(FHint));
            setStatusTip(GetLongHint(FHint));
        });
    }
}

TToolBar::TToolBar(TComponent* owner, QWidget* parent, const QString& name) : QWidget(parent), TComponent(owner)
{
    SetName(name);
    setObjectName(name);
    setFixedHeight(30);
    setAutoFillBackground(true);
    FLayout = new QHBoxLayout(this);
    FLayout->setContentsMargins(5, 1, 1, 1);  // indent 5, border 1
    FLayout->setSpacing(0);
    // Stays the last item and takes the free width, which keeps the buttons to the left.
    FLayout->addStretch(1);
}

TToolButton* TToolBar::AddButton(const QString& name, TAction* action, int imageIndex)
{
    auto* b = new TToolButton(Owner(), this, name, TToolButtonStyle::tbsButton);
    b->SetAction(action);
    // Must follow SetAction, which gives the button the action's icon; a negative index keeps that
    // icon.
    if (imageIndex >= 0 && FImages)
        b->setIcon(FImages->Icon(imageIndex));
    // Inserts ahead of the stretch: the first button finds a count of 1 and goes to 0, the next
    // finds 2 and goes to 1.
    FLayout->insertWidget(FLayout->count() - 1, b);
    FButtons << b;
    return b;
}

TToolButton* TToolBar::AddCheckButton(const QString& name, int imageIndex, const QString& hint)
{
    auto* b = new TToolButton(Owner(), this, name, TToolButtonStyle::tbsCheck);
    if (FImages)
        b->setIcon(FImages->Icon(imageIndex));
    b->setText(hint);
    b->SetHint(hint);
    FLayout->insertWidget(FLayout->count() - 1, b);
    FButtons << b;
    return b;
}

TToolButton* TToolBar::AddSeparator(const QString& name, int width)
{
    auto* b = new TToolButton(Owner(), this, name, TToolButtonStyle::tbsSeparator);
    // Replaces the width of 8 from the constructor; the height of 24 stays.
    b->setFixedWidth(width);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    FLayout->insertWidget(FLayout->count() - 1, b);
    FButtons << b;
    return b;
}

TStatusBar::TStatusBar(TComponent* owner, QWidget* parent, const QString& name) : QStatusBar(parent), TComponent(owner)
{
    SetName(name);
    setObjectName(name);
    setFixedHeight(19);
    setSizeGripEnabled(false);
}
