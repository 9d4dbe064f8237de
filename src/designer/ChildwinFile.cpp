// Reading and writing the report file.
#include "designer/Childwin.h"

#include "platform/SysUtils.h"

namespace {
[[noreturn]] void NotAvailable()
{
    throw Exception(QStringLiteral("The report file cannot be read or written yet"));
}
}  // namespace

void TMDIChild::LoadReport(const QString&) { Show(); NotAvailable(); }
void TMDIChild::ReadBandSection(const QString&, TQuickRep*) { NotAvailable(); }
void TMDIChild::ReadLabelSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadShapeSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadDBTextSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadMemoSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadImageSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadExprSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::ReadDBImageSection(const QString&, const QString&) { NotAvailable(); }
void TMDIChild::SaveReport(const QString&) { NotAvailable(); }
void TMDIChild::WriteElements(QWidget*, int&) { NotAvailable(); }
void TMDIChild::WriteOptionsSection() { NotAvailable(); }
void TMDIChild::WriteBandSection(TDsgBand*, const QString&) { NotAvailable(); }
void TMDIChild::WriteLabelSection(TDsgLabel*, const QString&) { NotAvailable(); }
void TMDIChild::WriteShapeSection(TDsgShape*, const QString&) { NotAvailable(); }
void TMDIChild::WriteDBTextSection(TDsgDBText*, const QString&) { NotAvailable(); }
void TMDIChild::WriteMemoSection(TDsgMemo*, const QString&) { NotAvailable(); }
void TMDIChild::WriteImageSection(TDsgImage*, const QString&) { NotAvailable(); }
void TMDIChild::WriteExprSection(TDsgExpr*, const QString&) { NotAvailable(); }
void TMDIChild::WriteDBImageSection(TDsgDBImage*, const QString&) { NotAvailable(); }
