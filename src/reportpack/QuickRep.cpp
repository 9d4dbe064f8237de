#include "reportpack/QuickRep.h"

TQuickRep::TQuickRep(TComponent* owner, QWidget* parent) : TControl(owner, parent)
{
    SetBounds(0, 0, 794, 1123);
}

TQuickRep::~TQuickRep() = default;
