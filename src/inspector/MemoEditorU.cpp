/*
 * Edits a multi-line text in a fixed-size modal form built wholly in code. The static entry point
 * creates the form, loads the caller's text, runs the form modally and copies the text back only
 * when OK ended it. Both buttons finish the same way, by storing a result in a property and hiding
 * the form, so its widgets can still be read afterwards.
 */
#include "inspector/MemoEditorU.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "platform/Dialogs.h"

TMemoEditor::TMemoEditor(TComponent* owner) : TForm(owner)
{
    SetName(QStringLiteral("MemoEditor"));
    setObjectName(QStringLiteral("MemoEditor"));
    SetCaption(QStringLiteral("Memo Editor"));
    SetBorderStyle(TBorderStyle::bsDialog);
    SetClientSize(333, 294);
    setFixedSize(333, 294);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    SetFormFont(font);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(14, 13, 305, 227);
    MemoStrings = new QPlainTextEdit(this);
    MemoStrings->setGeometry(22, 21, 289, 209);
    // With both scroll bars switched off, wrapping keeps long lines from running out of sight to
    // the right.
    MemoStrings->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoStrings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoStrings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(153, 255, 75, 25);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(244, 255, 75, 25);
    btnCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    setTabOrder(MemoStrings, btnOk);
    setTabOrder(btnOk, btnCancel);
    // The result is stored before the hide, so it is already in place once the form is gone.
    const auto closeWith = [this](int result) {
        setProperty("ModalResult", result);
        hide();
    };
    connect(btnOk, &QPushButton::clicked, this, [closeWith] { closeWith(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [closeWith] { closeWith(mrCancel); });
    CenterOnScreen();
}

quint16 TMemoEditor::EditText(QString& text)
{
    // Freed on every way out, an error included.
    std::unique_ptr<TMemoEditor> dlg(new TMemoEditor(nullptr));
    dlg->MemoStrings->setPlainText(text);
    const int result = dlg->ShowModal(QStringLiteral("MemoEditor"));
    if (result == mrOk)
        text = dlg->MemoStrings->toPlainText();
    return quint16(result);
}
