#pragma once
// The program driven as a person drives it, for every suite that runs its
// windows: new design windows from the frame's New button, bands, elements
// placed with their tools by a real press, presses, moves and releases sent
// to the widget's top-level window where a person would make them, clicks
// into the inspector's rows, and keys where the keyboard is
// (support/Keyboard.h). Each step lets the events it caused run.
#include <QtTest>

#include "app/Main.h"
#include "designer/Childwin.h"
#include "designer/DsgClasses.h"

class TControlStringGrid;

struct TDriver {
    // Lets pending events and the idle update run.
    static void Settle();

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
    // The mouse at point p of widget w, sent to w's top-level window.
    static void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    static void MoveTo(QWidget* w, QPoint p);
    static void Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    static void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    // A click in the middle of a widget, through its own top-level window.
    static void Click(QWidget* w, Qt::KeyboardModifiers mods = {});

    // A key pressed where the keyboard is.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});

    // The inspector's rows: a click or double click on a row's value cell
    // through the inspector's window; a row by its name (-1 when it has none)
    // and the text of its value cell.
    static QPoint RowPoint(int row);
    static void ClickRow(int row);
    static void DoubleClickRow(int row);
    static int Row(const QString& name);
    static QString Cell(const QString& name);
};
