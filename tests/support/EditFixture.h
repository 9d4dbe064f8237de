#pragma once
// A design window in the shown main frame, for the editing tests, driven
// through support/Driver.h, with a modal seam that also answers popup menus
// and the inspector's rows at hand.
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
        const Qt::Key k = name == QLatin1String("Left")    ? Qt::Key_Left
                          : name == QLatin1String("Right") ? Qt::Key_Right
                          : name == QLatin1String("Up")    ? Qt::Key_Up
                                                           : Qt::Key_Down;
        out.append({k, m});
    }
    return out;
}

struct TEditFixture : TDriver {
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

    // A new band on the fixture's window, or on another.
    TDsgBand* NewBand(int height = 40, TMDIChild* w = nullptr) { return TDriver::NewBand(w ? w : W, height); }

    // Sets the page so that every band is `width` pixels wide.
    void SetBandWidth(int width)
    {
        TQRPage& page = W->MainQR->Page();
        const int left = TQuickRep::MmToPixels(page.LeftMargin());
        const int rightPx = TQuickRep::MmToPixels(page.Width()) - left - width;
        page.SetRightMargin(rightPx * 25.4 / 96.0);
        Settle();
    }

    // The inspector's position rows, which the property list of every
    // element kind holds.
    static bool HasPositionRows()
    {
        for (const char* n : {"Left", "Top", "Height", "Width"})
            if (Row(QString::fromLatin1(n)) < 0)
                return false;
        return true;
    }
    static void ClearCells()
    {
        for (const char* n : {"Left", "Top", "Height", "Width"})
            if (const int r = Row(QString::fromLatin1(n)); r >= 0)
                InspectorInternals().FGrid->SetCells(1, r, QStringLiteral("?"));
    }
};
