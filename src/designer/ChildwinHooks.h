#pragma once
// Hooks an element's or band's press and left release to its design window;
// the loader and the element creators share it.

#include "designer/Childwin.h"

template <class E>
void HookPressAndRelease(TMDIChild* w, E* e)
{
    e->OnMouseClick = [w](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        w->ElementMouseClick(s, b, sh, x, y);
    };
    e->OnLeftUp = [w](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        w->ElementLeftUp(s, b, sh, x, y);
    };
}
