#pragma once
// Open and save dialog components run through the dialog seam. On
// confirmation the chosen file's folder becomes the process's current folder.
#include <QString>

#include "platform/Component.h"
#include "platform/Dialogs.h"

class TFileDialogComponent : public TComponent {
public:
    TFileDialogComponent(TComponent* owner, const QString& name, TFileDialogKind kind);
    QString Filter;
    QString FileName;
    bool Execute();
private:
    TFileDialogKind FKind;
};

class TOpenDialog : public TFileDialogComponent {
public:
    TOpenDialog(TComponent* owner, const QString& name) : TFileDialogComponent(owner, name, TFileDialogKind::Open) {}
    QString ClassName() const override { return QStringLiteral("TOpenDialog"); }
};

class TSaveDialog : public TFileDialogComponent {
public:
    TSaveDialog(TComponent* owner, const QString& name) : TFileDialogComponent(owner, name, TFileDialogKind::Save) {}
    QString ClassName() const override { return QStringLiteral("TSaveDialog"); }
};
