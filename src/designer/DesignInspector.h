#pragma once
// What the design windows ask of the object inspector, and the one call by
// which the inspector tells the designer of an applied change. The designer
// owns this interface; the inspector implements it and registers itself.
// With no inspector registered, the design windows' calls have no effect.
#include <QString>

class TComponent;

class TDesignInspector {
public:
    // Shows the inspector with the rows of an element, a band, a report
    // component, or of nothing.
    virtual void InspectControl(TComponent* control) = 0;
    // Hides the grid; nothing can be selected in it until the next
    // inspection.
    virtual void HideGrid() = 0;
    // The inspector window is shown.
    virtual bool FShown() const = 0;
    // A row was selected since the last inspection.
    virtual bool FCellSelected() const = 0;
    // The inspected object, or none.
    virtual TComponent* FControl() const = 0;
    // The value cell of the row called name, if the grid has one, shows
    // value as signed decimal text; the inspector's remembered texts stay.
    virtual void WritePositionRow(const QString& name, int value) = 0;
    // Shows or hides the inspector window (F11 in a design window).
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;

protected:
    ~TDesignInspector() = default;
};

// The registered inspector, or none.
TDesignInspector* DesignInspector();
void SetDesignInspector(TDesignInspector* inspector);

// An inspector row was applied to object: the design window that owns it
// (not necessarily the active one) is marked modified. With no such window
// the frame's FileSave and FileSaveAs are enabled all the same.
void MarkOwnerModified(TComponent* object);
