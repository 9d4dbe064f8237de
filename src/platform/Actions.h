#pragma once
// Actions: a command with caption, shortcut, image, hint and enabled state,
// shared by menu items and tool buttons; action lists update their actions
// at idle time. Standard window and edit actions update and execute
// themselves.
#include <QAction>
#include <functional>

#include "platform/Component.h"

class TImageList;
class TActionList;
class TForm;

// Shortcuts are a key's code plus the flags of its modifiers: Ctrl+N is
// scCtrl + 'N' (16462).
inline constexpr int scShift = 0x2000;
inline constexpr int scCtrl = 0x4000;
inline constexpr int scAlt = 0x8000;

class TAction : public QAction, public TComponent {
    Q_OBJECT
public:
    TAction(TActionList* list, const QString& name);
    QString ClassName() const override { return QStringLiteral("TAction"); }

    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    QString Hint() const { return FHint; }
    void SetHint(const QString& hint);
    QString Category() const { return FCategory; }
    void SetCategory(const QString& c) { FCategory = c; }
    int ShortCut() const { return FShortCut; }
    void SetShortCut(int vkShortCut);  // scCtrl + 'N' and the like; 0 for none
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }
    virtual bool Execute();
    // Standard actions: their own enabling, at each idle update.
    virtual void UpdateTarget() {}
    virtual bool IsStandard() const { return false; }

    std::function<void(TComponent*)> OnExecute;

private:
    TActionList* FList;
    QString FHint, FCategory;
    int FShortCut = 0;
    int FImageIndex = -1;
};

class TActionList : public QObject, public TComponent {
    Q_OBJECT
public:
    TActionList(TComponent* owner, QObject* parent);
    ~TActionList() override;
    QString ClassName() const override { return QStringLiteral("TActionList"); }
    void SetImages(TImageList* images) { FImages = images; }
    TImageList* Images() const { return FImages; }
    QList<TAction*> Actions() const { return FActions; }
    void Add(TAction* a) { FActions << a; }
    // Once for each action, then the standard ones update themselves unless
    // the handler said it handled them.
    void UpdateActions();
    std::function<void(TAction*, bool&)> OnUpdate;
private:
    TImageList* FImages = nullptr;
    QList<TAction*> FActions;
    int FIdleId = 0;
};

// Short part of a hint (before "|") and long part (after it, or the whole).
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);
QKeySequence ShortCutToKeySequence(int vkShortCut);

enum class TWindowCommand { Close, Cascade, TileHorizontal, TileVertical, MinimizeAll, Arrange };

class TWindowAction : public TAction {
    Q_OBJECT
public:
    TWindowAction(TActionList* list, const QString& name, TWindowCommand cmd, TForm* frame);
    bool Execute() override;
    void UpdateTarget() override;
    bool IsStandard() const override { return true; }
private:
    TWindowCommand FCmd;
    TForm* FFrame;
};

enum class TEditCommand { Cut, Copy, Paste };

class TEditAction : public TAction {
    Q_OBJECT
public:
    TEditAction(TActionList* list, const QString& name, TEditCommand cmd);
    bool Execute() override;
    void UpdateTarget() override;
    bool IsStandard() const override { return true; }
private:
    TEditCommand FCmd;
};
