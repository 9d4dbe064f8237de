/*
 * Declares the dialog with its widgets as public pointers, which the constructor fills and Qt's
 * parent links then own.
 */
#pragma once
// The about box: a fixed dialog with placeholder texts.
#include "platform/Forms.h"

class QLabel;
class QPushButton;
class QFrame;

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TAboutBox"); }
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
};

// Starts as null; constructing a TAboutBox does not set it.
extern TAboutBox* AboutBox;
