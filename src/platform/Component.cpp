#include "platform/Component.h"

#include <QHash>
#include <QWidget>
#include <utility>
#include <vector>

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
    std::vector<const QWidget*> widgets(n), parents(n);
    QHash<const QWidget*, bool> ownedWidgets;  // whether an owned widget is a child of it
    ownedWidgets.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        owned[i]->FOwner = nullptr;
        if ((widgets[i] = owned[i]->ComponentWidget()))
            ownedWidgets.insert(widgets[i], false);
    }
    for (qsizetype i = 0; i < n; ++i)
        if (const QWidget* p = widgets[i] ? widgets[i]->parentWidget() : nullptr) {
            const auto it = ownedWidgets.find(p);
            if (it != ownedWidgets.end()) {
                parents[i] = p;
                *it = true;
            }
        }
    // Owned widgets with no owned child whose parent is owned too go
    // first, in the order they were made, which is the order of their
    // memory, while each is at the front of its parent's list of children,
    // where Qt drops it at a constant cost.
    for (qsizetype i = 0; i < n; ++i)
        if (parents[i] && !ownedWidgets.value(widgets[i]) && parents[i]->children().constFirst() == widgets[i]) {
            delete owned[i];
            owned[i] = nullptr;
        }
    // Then last first; but a widget whose parent widget is owned here too
    // goes with its parent, which frees its children in their order at a
    // constant cost each (freed one by one, newest first, each would be
    // searched for from the front of its parent's list of children).
    for (qsizetype i = n - 1; i >= 0; --i)
        if (!parents[i])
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
