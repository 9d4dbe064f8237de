/*
 * Builds the about dialog wholly in its constructor: form settings first, then a sunken panel with
 * the icon and text labels, then the OK button below it. Clicking OK records a result and hides
 * the form without deleting it, so the same object can be shown again.
 */
#include "app/About.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/Dialogs.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(TComponent* owner) : TForm(owner)
{
    SetName(QStringLiteral("AboutBox"));
    setObjectName(QStringLiteral("AboutBox"));
    SetBorderStyle(TBorderStyle::bsDialog);
    SetCaption(QStringLiteral("About"));
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-11);
    font.SetColor(clBlack);
    SetFormFont(font);
    setFixedSize(298, 218);
    CenterOnScreen();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 281, 161);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    // Needs Panel1 to exist, since it becomes the parent. Positions therefore count from the
    // panel's corner: (88, 16) in the panel at (8, 8) is (96, 24) in the form.
    auto label = [this](const QString& name, const QString& text, int x, int y) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(name);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    ProductName = label(QStringLiteral("ProductName"), QStringLiteral("Product Name"), 88, 16);
    Version = label(QStringLiteral("Version"), QStringLiteral("Version"), 88, 40);
    Copyright = label(QStringLiteral("Copyright"), QStringLiteral("Copyright"), 8, 80);
    Comments = label(QStringLiteral("Comments"), QStringLiteral("Comments"), 8, 104);
    Comments->setWordWrap(true);
    Comments->setFixedWidth(265);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(120, 178, 65, 33);
    OKButton->setDefault(true);
    // The result is stored before hiding, so code that reacts to the hiding already finds mrOk.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        setProperty("ModalResult", int(mrOk));
        hide();
    });
    // Sets the focus from the show handler, since the form outlives a hide.
    OnShow = [this](TComponent*) { OKButton->setFocus(); };
}
