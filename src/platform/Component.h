#pragma once
// Components: objects with an owner and a name. An owner lists the components
// it owns in the order of their creation and destroys them with itself, and
// finds them by name through an index (names are unique ignoring case), so
// naming n components costs n look-ups of constant time.

#include <QHash>
#include <QList>
#include <QString>

class QWidget;

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // The class name as the system shows and stores it ("TDsgLabel", ...).
    virtual QString ClassName() const { return QStringLiteral("TComponent"); }

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }

    // The platform's naming rules: a name equal to the current one changes
    // nothing; a non-empty name must be an identifier; unless it differs from
    // the current one only in letter case, no other component of the owner may
    // bear it (ignoring case). The empty name is accepted.
    void SetName(const QString& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    // The owned component of that name, compared ignoring case; an empty name
    // finds nothing.
    TComponent* FindComponent(const QString& name) const;

    static bool IsValidIdent(const QString& name);

    // The component's widget, when it is one.
    virtual QWidget* ComponentWidget() { return nullptr; }

protected:
    // Called after the name has changed.
    virtual void NameChanged() {}
    // Destroys the owned components, last first, except that an owned
    // widget whose parent widget is owned too goes with that parent.
    // Widget-based components call it from their own destructor so that
    // owned widgets go while their parents still stand.
    void DestroyComponents();

private:
    TComponent* FOwner = nullptr;
    QString FName;
    QList<TComponent*> FComponents;
    QHash<QString, TComponent*> FNamed;  // by case-folded name; unnamed ones left out
};
