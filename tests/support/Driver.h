#pragma once
// The program driven as a person drives it, for every suite that runs its
// frame: new design windows from the frame's New button, bands, elements
// placed with their tools by a real press, clicks into the inspector's rows,
// and the mouse and keys of support/Input.h. Each step lets the events it
// caused run.
#include <QtTest>

#include "app/Main.h"
#include "designer/Childwin.h"
#include "designer/DsgClasses.h"
#include "support/Input.h"

class TControlStringGrid;

struct TDriver : TInput {
    // A new design window, opened with the frame's New button; the window
    // that comes up active.
    static TToolButton* NewButton();
    static TMDIChild* NewWindow();

    // A new band through the design window's own command; the window's
    // modified flag is cleared again so that tests see only their own marks.
    static TDsgBand* NewBand(TMDIChild* w, int height = 40);
    // A band made directly on the window's report, named, of a type (a new
    // band's own is rbTitle) and shown; a height of 0 keeps the band's own.
    static TDsgBand* MakeBand(TMDIChild* w, const QString& name, TQRBandType type = rbTitle, int height = 0);

    // An element placed with its tool by a real press on a band or element.
    template <class T>
    static T* Place(TToolButton* tool, QWidget* on, QPoint at, Qt::KeyboardModifiers mods = {})
    {
        // the window that owns the band or element pressed
        TComponent* w = dynamic_cast<TComponent*>(on)->Owner();
        tool->SetDown(true);
        const int before = w->ComponentCount();
        Click(on, at, mods);
        T* made = nullptr;
        for (int i = before; i < w->ComponentCount() && !made; ++i)
            made = dynamic_cast<T*>(w->Components(i));
        return made;
    }

    // The frame's window, and point p of widget w on it.
    static QWindow* Win();
    static QPoint At(QWidget* w, QPoint p);

    // The inspector's rows: a click or double click on a row's value cell
    // through the inspector's window; a row by its name (-1 when it has none)
    // and the text of its value cell.
    static QPoint RowPoint(int row);
    static void ClickRow(int row);
    static void DoubleClickRow(int row);
    static int Row(const QString& name);
    static QString Cell(const QString& name);
};
