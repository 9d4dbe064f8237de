#include "platform/Component.h"

#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "platform/SysUtils.h"

TComponent::TComponent(TComponent* owner) : FOwner(owner)
{
    if (FOwner)
        FOwner->FComponents.append(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner) {
        FOwner->FNamed.remove(FName.toCaseFolded());
        FOwner->FComponents.removeOne(this);
    }
}

void TComponent::DestroyComponents()
{
    // All leave the list at once: none is searched for in it.
    QList<TComponent*> owned = std::exchange(FComponents, {});
    FNamed.clear();
    const qsizetype n = owned.size();
    // First the owned controls on owned controls that have no child widget,
    // in the order they were made, which is the order of their memory (freed
    // band by band instead, they would leave the heap in holes), each while
    // it is at the front of its parent's list of children, where Qt drops it
    // at a constant cost. Such a control is nobody's parent and takes no
    // other widget with it, so the rest and their parents still stand when
    // this walk decides which go with their parent.
    std::vector<char> withParent(size_t(n), 0);
    const auto ownedControl = [this](QObject* o) {
        const TControl* c = qobject_cast<TControl*>(o);
        return c && c->FOwner == this;
    };
    for (qsizetype i = 0; i < n; ++i) {
        QWidget* w = owned[i]->ComponentWidget();
        QWidget* parent = w ? w->parentWidget() : nullptr;
        if (!parent || !ownedControl(parent))
            continue;
        withParent[size_t(i)] = 1;
        if (parent->children().constFirst() != w)
            continue;
        const QObjectList& children = w->children();
        if (std::any_of(children.begin(), children.end(), [](const QObject* c) { return c->isWidgetType(); }))
            continue;
        owned[i]->FOwner = nullptr;
        delete owned[i];
        owned[i] = nullptr;
    }
    for (TComponent* c : owned)
        if (c)
            c->FOwner = nullptr;
    // Then the rest, last first; but a widget whose parent widget is owned
    // here too goes with its parent, which frees its children in their
    // order at a constant cost each (freed one by one, newest first, each
    // would be searched for from the front of its parent's list).
    for (qsizetype i = n - 1; i >= 0; --i)
        if (!withParent[size_t(i)])
            delete owned[i];
}

bool TComponent::IsValidIdent(const QString& name)
{
    if (name.isEmpty())
        return false;
    auto alpha = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    if (!alpha(name.at(0)))
        return false;
    for (QChar c : name)
        if (!alpha(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    return FNamed.value(name.toCaseFolded(), nullptr);
}

void TComponent::SetName(const QString& name)
{
    if (name == FName)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(Exception::Fmt(QString::fromLatin1(SysMsg::InvalidName), {name}));
    if (FOwner && !name.isEmpty() && FName.compare(name, Qt::CaseInsensitive) != 0) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this)
            throw EComponentError(Exception::Fmt(QString::fromLatin1(SysMsg::DuplicateName), {name}));
    }
    if (FOwner) {
        FOwner->FNamed.remove(FName.toCaseFolded());
        if (!name.isEmpty())
            FOwner->FNamed.insert(name.toCaseFolded(), this);
    }
    FName = name;
    NameChanged();
}
