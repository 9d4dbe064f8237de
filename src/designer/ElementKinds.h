#pragma once
// The seven element kinds a report holds, each described once: its class
// name, the frame's tool button that places it, its creator, the report
// file's reader and writer of its section, and whether its right-button
// press opens the z-order menu. Everything that asks "which kind is this"
// or "what is done for each kind" reads this table instead of naming the
// classes again.
//
// The table's order is the order every such question is asked in: labels,
// shapes, data-field texts, memos, images, expressions, data-field images.
// The first tool found down is the one placed with.

#include <QString>
#include <span>

class TComponent;
class TMDIChild;
class TReportReader;
class TReportWriter;

struct TElementKind {
    // The class name ("TDsgLabel"): the Type key of the kind's section in a
    // report file and the inspector's "Class" row.
    const char16_t* ClassName;
    // The frame's check-style tool button that places the kind ("tBtnLabel").
    const char16_t* ToolButton;
    // Whether a component is of this kind.
    bool (*Is)(const TComponent* c);
    // The design window's creator: a new element on the band of that name,
    // at the point given in the band's coordinates.
    void (TMDIChild::*Create)(const QString& bandName, int x, int y);
    // The report file's reader of a section of the kind: a new element on
    // the control that parentName names.
    void (TReportReader::*Read)(const QString& section, const QString& parentName);
    // The report file's writer of an element of the kind into a section.
    void (*Write)(TReportWriter& writer, TComponent& element, const QString& section);
    // A right-button press on an element of the kind opens the z-order menu
    // ("Send To Back", "Bring To Front"), and the menu restacks it.
    bool FrontBackMenu;
};

// Every kind, in the table's order.
std::span<const TElementKind> ElementKinds();

// The kind of a component; none for a band, the report or anything else.
const TElementKind* KindOf(const TComponent* c);

// The kind whose class name is type, compared exactly, letter case
// included; none for any other text.
const TElementKind* KindNamed(const QString& type);

// One of the seven element kinds.
inline bool IsElement(const TComponent* c) { return KindOf(c) != nullptr; }

// The kinds whose right-button press opens the z-order menu and whose
// z-order the menu changes.
inline bool HasFrontBackMenu(const TComponent* c)
{
    const TElementKind* kind = KindOf(c);
    return kind && kind->FrontBackMenu;
}
