/*
 * Turns test steps into real mouse events and reads results back from the design window and the
 * inspector's grid. MainForm, and ObjInspector for the row steps, must exist first. Clicks on rows
 * go to the inspector's native window, so points are mapped from the grid to that window.
 */
#include "support/Driver.h"

#include "inspector/ControlStringGrid.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Application.h"

TToolButton* TDriver::NewButton()
{
    return dynamic_cast<TToolButton*>(MainForm->FindComponent(QStringLiteral("ToolButton9")));
}

TMDIChild* TDriver::NewWindow()
{
    Click(NewButton());
    return MainForm->ActiveChild();
}

TDsgBand* TDriver::NewBand(TMDIChild* w, int height)
{
    w->AddBand();
    // The new band is found by its name, built from the counter after the add: a count of 3 means
    // Band3.
    auto* band = dynamic_cast<TDsgBand*>(w->FindComponent(QStringLiteral("Band") + QString::number(w->FBandCount)));
    band->SetHeight(height);
    // Cleared only after SetHeight, so a mark left by that write goes too.
    w->FModified = false;
    MainForm->FileSave->SetEnabled(false);
    Settle();
    return band;
}

TDsgBand* TDriver::MakeBand(TMDIChild* w, const QString& name, TQRBandType type, int height)
{
    auto* b = new TDsgBand(w, w->MainQR);
    b->SetName(name);
    if (type != b->BandType())
        b->SetBandType(type);
    if (height > 0)
        b->SetHeight(height);
    b->show();
    return b;
}

QWindow* TDriver::Win() { return MainForm->windowHandle(); }

QPoint TDriver::At(QWidget* w, QPoint p) { return w->mapTo(MainForm, p); }

QPoint TDriver::RowPoint(int row)
{
    TControlStringGrid* g = InspectorInternals().FGrid;
    // visualRect is relative to the viewport; column 1 holds the values.
    return g->viewport()->mapTo(ObjInspector, g->visualRect(g->model()->index(row, 1)).center());
}

void TDriver::ClickRow(int row)
{
    QTest::mouseClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, RowPoint(row));
    Settle();
}

void TDriver::DoubleClickRow(int row)
{
    QTest::mouseDClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, RowPoint(row));
    Settle();
}

int TDriver::Row(const QString& name)
{
    TControlStringGrid* g = InspectorInternals().FGrid;
    for (int r = 0; r < g->RowCount(); ++r)
        if (g->Cells(0, r) == name)
            return r;
    return -1;
}

QString TDriver::Cell(const QString& name)
{
    const int r = Row(name);
    return r < 0 ? QString() : InspectorInternals().FGrid->Cells(1, r);
}
