#pragma once
// The multi-line text dialog of a memo's "Text" row.
#include <QString>

#include "platform/Forms.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TMemoEditor : public TForm {
    Q_OBJECT
public:
    explicit TMemoEditor(TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TMemoEditor"); }

    QFrame* Bevel1 = nullptr;
    QPlainTextEdit* MemoStrings = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // Shows the dialog modally over the text; only on OK (result 1) the text
    // takes what the dialog holds. Returns the modal result (1 OK, 2 Cancel).
    static quint16 EditText(QString& text);
};
