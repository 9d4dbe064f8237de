#include "designer/ElementKinds.h"

#include "designer/Childwin.h"
#include "designer/DsgClasses.h"

namespace {

template <class E>
bool Is(const TComponent* c)
{
    return dynamic_cast<const E*>(c) != nullptr;
}

// Expressions and data-field images have no z-order menu.
const TElementKind kKinds[] = {
    {u"TDsgLabel", u"tBtnLabel", &Is<TDsgLabel>, &TMDIChild::CreateLabel, true},
    {u"TDsgShape", u"tBtnShape", &Is<TDsgShape>, &TMDIChild::CreateShape, true},
    {u"TDsgDBText", u"tBtnDBText", &Is<TDsgDBText>, &TMDIChild::CreateDBText, true},
    {u"TDsgMemo", u"tBtnMemo", &Is<TDsgMemo>, &TMDIChild::CreateMemo, true},
    {u"TDsgImage", u"tBtnImage", &Is<TDsgImage>, &TMDIChild::CreateImage, true},
    {u"TDsgExpr", u"tBtnExpr", &Is<TDsgExpr>, &TMDIChild::CreateExpr, false},
    {u"TDsgDBImage", u"tBtnDBImage", &Is<TDsgDBImage>, &TMDIChild::CreateDBImage, false},
};

}  // namespace

std::span<const TElementKind> ElementKinds()
{
    return kKinds;
}

const TElementKind* KindOf(const TComponent* c)
{
    if (!c)
        return nullptr;
    for (const TElementKind& kind : kKinds)
        if (kind.Is(c))
            return &kind;
    return nullptr;
}
