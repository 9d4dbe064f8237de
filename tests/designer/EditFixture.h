#pragma once
// A design window in the shown main frame, for the editing tests: real
// presses, moves and releases sent to the frame's window where a person
// would make them, keys where the keyboard is, and a modal seam that also
// answers popup menus.
#include <QtTest>

#include <QMenu>
#include <QTemporaryDir>

#include "designer/Childwin.h"
#include "designer/DsgClasses.h"
#include "inspector/ControlStringGrid.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"

// Popup menus record their point and items and trigger the item named in
// PopupChoice (none while it is empty).
class TPopupSeam : public TFakeSeam {
public:
    QList<QPoint> PopupPoints;
    QStringList PopupItems;
    QString PopupChoice;

    void PopupMenu(QMenu& menu, const QPoint& at) override
    {
        PopupPoints << at;
        PopupItems.clear();
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            PopupItems << a->text();
            if (!PopupChoice.isEmpty() && a->text() == PopupChoice)
                chosen = a;
        }
        HookPausedDuringPopup = Application && Application->HookPaused();
        if (chosen)
            chosen->trigger();
    }
    bool HookPausedDuringPopup = false;
};

struct TKeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// "C+Left S+Down CS+Right Left": C for Ctrl, S for Shift.
inline QList<TKeyCase> ParseKeys(const QString& text)
{
    QList<TKeyCase> out;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype plus = word.indexOf(u'+');
        const QString mods = plus < 0 ? QString() : word.left(plus);
        const QString name = word.mid(plus + 1);
        Qt::KeyboardModifiers m;
        if (mods.contains(u'C'))
            m |= Qt::ControlModifier;
        if (mods.contains(u'S'))
            m |= Qt::ShiftModifier;
        const Qt::Key k = name == QLatin1String("Left") ? Qt::Key_Left
                          : name == QLatin1String("Right") ? Qt::Key_Right
                          : name == QLatin1String("Up")    ? Qt::Key_Up
                                                           : Qt::Key_Down;
        out.append({k, m});
    }
    return out;
}

struct TEditFixture {
    TPopupSeam Seam;
    TAppFixture App;
    QTemporaryDir Dir;
    TMDIChild* W = nullptr;

    TEditFixture()
    {
        SetModalSeam(&Seam);  // over the plain fake of the application fixture
        QDir::setCurrent(Dir.path());
        W = NewWindow();
    }

    static TMDIChild* NewWindow()
    {
        MainForm->FileNew->trigger();
        Settle();
        return MainForm->ActiveChild();
    }

    static void Settle() { TAppFixture::Settle(); }

    // A new band through the design window's own command; the window's
    // modified flag is cleared again so that tests see only their own marks.
    TDsgBand* NewBand(int height = 40, TMDIChild* w = nullptr)
    {
        if (!w)
            w = W;
        w->AddBand();
        auto* band = dynamic_cast<TDsgBand*>(w->FindComponent(QStringLiteral("Band") + QString::number(w->FBandCount)));
        band->SetHeight(height);
        w->FModified = false;
        MainForm->FileSave->SetEnabled(false);
        Settle();
        return band;
    }

    // An element placed with its tool by a real press on the band.
    template <class T>
    T* Place(TToolButton* tool, QWidget* on, QPoint at, Qt::KeyboardModifiers mods = {})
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

    // Sets the page so that every band is `width` pixels wide.
    void SetBandWidth(int width)
    {
        TQRPage& page = W->MainQR->Page();
        const int left = TQuickRep::MmToPixels(page.LeftMargin());
        const int rightPx = TQuickRep::MmToPixels(page.Width()) - left - width;
        page.SetRightMargin(rightPx * 25.4 / 96.0);
        Settle();
    }

    static QWindow* Win() { return MainForm->windowHandle(); }
    static QPoint At(QWidget* w, QPoint p) { return w->mapTo(MainForm, p); }
    static void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(Win(), b, m, At(w, p));
        Settle();
    }
    static void MoveTo(QWidget* w, QPoint p)
    {
        QTest::mouseMove(Win(), At(w, p));
        Settle();
    }
    static void Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(Win(), b, m, At(w, p));
        Settle();
    }
    static void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(w, p, m, b);
        Release(w, p, m, b);
    }
    static void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) { TAppFixture::Key(k, m); }

    // A click on a value cell of the inspector's grid, through the
    // inspector's window, as a person clicks into the grid.
    static void ClickRow(int row)
    {
        TControlStringGrid* g = InspectorInternals().FGrid;
        const QPoint at = g->viewport()->mapTo(ObjInspector, g->visualRect(g->model()->index(row, 1)).center());
        QTest::mouseClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, at);
        Settle();
    }

    // The inspector's position rows, which the property list of every
    // element kind holds.
    static int Row(const QString& name)
    {
        TControlStringGrid* g = InspectorInternals().FGrid;
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->Cells(0, r) == name)
                return r;
        return -1;
    }
    static bool HasPositionRows()
    {
        for (const char* n : {"Left", "Top", "Height", "Width"})
            if (Row(QString::fromLatin1(n)) < 0)
                return false;
        return true;
    }
    static QString Cell(const QString& name)
    {
        const int r = Row(name);
        return r < 0 ? QString() : InspectorInternals().FGrid->Cells(1, r);
    }
    static void ClearCells()
    {
        for (const char* n : {"Left", "Top", "Height", "Width"})
            if (const int r = Row(QString::fromLatin1(n)); r >= 0)
                InspectorInternals().FGrid->SetCells(1, r, QStringLiteral("?"));
    }
};
