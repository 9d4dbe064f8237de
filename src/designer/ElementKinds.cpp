/*
 * Holds the table that ties each element kind to its tool button, type test, creator, section
 * reader and section writer. Callers walk the whole table or look up a row by class name or by
 * object, so they need no case for each kind. PlaceNewElement scans the rows in order, and the
 * first one whose tool is down wins.
 */
#include "designer/ElementKinds.h"

#include "designer/Childwin.h"
#include "designer/DsgClasses.h"
#include "designer/ReportFile.h"

namespace {

// Also true for classes derived from E, and false for null.
template <class E>
bool Is(const TComponent* c)
{
    return dynamic_cast<const E*>(c) != nullptr;
}

// The kind's section writer, called with an element already known to be of
// the kind.
template <class E, void (TReportWriter::*Section)(E*, const QString&)>
void WriteAs(TReportWriter& writer, TComponent& element, const QString& section)
{
    (writer.*Section)(static_cast<E*>(&element), section);
}

// Expressions and data-field images have no z-order menu.
const TElementKind kKinds[] = {
    {u"TDsgLabel", u"tBtnLabel", &Is<TDsgLabel>, &TMDIChild::CreateLabel, &TReportReader::ReadLabelSection,
     &WriteAs<TDsgLabel, &TReportWriter::WriteLabelSection>, true},
    {u"TDsgShape", u"tBtnShape", &Is<TDsgShape>, &TMDIChild::CreateShape, &TReportReader::ReadShapeSection,
     &WriteAs<TDsgShape, &TReportWriter::WriteShapeSection>, true},
    {u"TDsgDBText", u"tBtnDBText", &Is<TDsgDBText>, &TMDIChild::CreateDBText, &TReportReader::ReadDBTextSection,
     &WriteAs<TDsgDBText, &TReportWriter::WriteDBTextSection>, true},
    {u"TDsgMemo", u"tBtnMemo", &Is<TDsgMemo>, &TMDIChild::CreateMemo, &TReportReader::ReadMemoSection,
     &WriteAs<TDsgMemo, &TReportWriter::WriteMemoSection>, true},
    {u"TDsgImage", u"tBtnImage", &Is<TDsgImage>, &TMDIChild::CreateImage, &TReportReader::ReadImageSection,
     &WriteAs<TDsgImage, &TReportWriter::WriteImageSection>, true},
    {u"TDsgExpr", u"tBtnExpr", &Is<TDsgExpr>, &TMDIChild::CreateExpr, &TReportReader::ReadExprSection,
     &WriteAs<TDsgExpr, &TReportWriter::WriteExprSection>, false},
    {u"TDsgDBImage", u"tBtnDBImage", &Is<TDsgDBImage>, &TMDIChild::CreateDBImage, &TReportReader::ReadDBImageSection,
     &WriteAs<TDsgDBImage, &TReportWriter::WriteDBImageSection>, false},
};

}  // namespace

// The span only refers to the table, which lives as long as the program, so callers may keep
// pointers to its rows.
std::span<const TElementKind> ElementKinds() { return kKinds; }

// The name must match exactly, including letter case; an unknown type gives null.
const TElementKind* KindNamed(const QString& type)
{
    for (const TElementKind& kind : kKinds)
        if (type == QStringView(kind.ClassName))
            return &kind;
    return nullptr;
}

// Null for a null pointer and for components that are not elements, such as bands, which have no
// row.
const TElementKind* KindOf(const TComponent* c)
{
    if (!c)
        return nullptr;
    for (const TElementKind& kind : kKinds)
        if (kind.Is(c))
            return &kind;
    return nullptr;
}
