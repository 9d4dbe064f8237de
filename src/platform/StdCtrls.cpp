/*
 * Runs a file dialog through the seam and carries its answer back into the component, whose
 * FileName stays as it was when the seam returns false.
 */
#include "platform/StdCtrls.h"

#include <QDir>
#include <QFileInfo>

TFileDialogComponent::TFileDialogComponent(TComponent* owner, const QString& name, TFileDialogKind kind)
    : TComponent(owner), FKind(kind)
{
    SetName(name);
}

bool TFileDialogComponent::Execute()
{
    TFileDialogRequest r;
    r.Kind = FKind;
    r.Filter = Filter;
    r.FileName = FileName;
    if (!ModalSeam().FileDialog(r))
        return false;
    // Made absolute before the current folder moves, or a relative name would then point
    // elsewhere.
    const QFileInfo fi(r.FileName);
    FileName = fi.isAbsolute() ? r.FileName : fi.absoluteFilePath();
    QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}
