#include "platform/Component.h"

#include <QSet>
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
    const QList<TComponent*> owned = std::exchange(FComponents, {});
    FNamed.clear();
    std::vector<const QWidget*> widgets(owned.size());
    QSet<const QWidget*> ownedWidgets;
    ownedWidgets.reserve(owned.size());
    for (qsizetype i = 0; i < owned.size(); ++i) {
        owned[i]->FOwner = nullptr;
        if ((widgets[i] = owned[i]->ComponentWidget()))
            ownedWidgets.insert(widgets[i]);
    }
    // Last first; but a widget whose parent widget is owned here too goes
    // with its parent, which frees its children in their order at a
    // constant cost each (freed one by one, newest first, each would be
    // searched for from the front of its parent's list of children).
    for (qsizetype i = owned.size() - 1; i >= 0; --i) {
        const QWidget* w = widgets[i];
        if (w && w->parentWidget() && ownedWidgets.contains(w->parentWidget()))
            continue;
        delete owned[i];
    }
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
