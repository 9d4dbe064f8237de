// New elements and bands, selection, dragging, keys, z-order and deletion.
#include "designer/Childwin.h"

bool TMDIChild::PlaceNewElement(TComponent*, int, int) { return false; }
void TMDIChild::AddBand() {}
void TMDIChild::CreateLabel(const QString&, int, int) {}
void TMDIChild::CreateShape(const QString&, int, int) {}
void TMDIChild::CreateDBText(const QString&, int, int) {}
void TMDIChild::CreateMemo(const QString&, int, int) {}
void TMDIChild::CreateImage(const QString&, int, int) {}
void TMDIChild::CreateExpr(const QString&, int, int) {}
void TMDIChild::CreateDBImage(const QString&, int, int) {}
void TMDIChild::ElementMouseClick(TComponent*, TMouseButton, TShiftState, int, int) {}
void TMDIChild::ElementMove(TComponent*, TShiftState, int, int) {}
void TMDIChild::ElementLeftUp(TComponent*, TMouseButton, TShiftState, int, int) {}
void TMDIChild::AppMessage(TMsg&, bool&) {}
void TMDIChild::mSendToBackClick(TComponent*) {}
void TMDIChild::mBringToFrontClick(TComponent*) {}
void TMDIChild::DeleteSelection() {}
