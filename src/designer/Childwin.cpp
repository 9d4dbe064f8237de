#include "designer/Childwin.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollArea>

#include "designer/DesignFrame.h"
#include "designer/DesignInspector.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "reportpack/QuickRep.h"

namespace {

TDesignFrame* TheFrame = nullptr;
TDesignInspector* TheInspector = nullptr;

QList<TMDIChild*>& Registry()
{
    static QList<TMDIChild*> windows;
    return windows;
}

// The one application hook: the mouse position goes to every design window,
// the message itself to the design window active at that moment.
void DesignHook(TMsg& msg, bool& handled)
{
    for (TMDIChild* w : Registry()) {
        w->FMouseX = msg.Pt.x();
        w->FMouseY = msg.Pt.y();
    }
    TMDIChild* active = TheFrame ? TheFrame->ActiveChild() : nullptr;
    if (active && Registry().contains(active))
        active->AppMessage(msg, handled);
}

// The scrolled surface under the report page: paper white where the page
// lies, so the page reads as a page whatever the report paints on it.
class TPageSurface : public QWidget {
public:
    TQuickRep* Page = nullptr;
    // Follows the page's size, so the whole page stays reachable by
    // scrolling after a change of paper size, orientation or margins.
    void Follow(TQuickRep* page)
    {
        Page = page;
        page->installEventFilter(this);
        Fit();
    }
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == Page && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
            Fit();
        return false;
    }
    void Fit()
    {
        const QRect r = Page->geometry();
        resize(r.right() + 1 + 3, r.bottom() + 1 + 3);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!Page)
            return;
        const QRect r = Page->geometry();
        p.fillRect(r.translated(3, 3), QColor(90, 90, 90));
        p.fillRect(r, Qt::white);
    }
};

// The design window handles no keys of its own: keys reach it only through
// the application hook, so the scrolled page does not scroll with the arrow
// keys that move and size elements.
class TNoKeyScroll : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
};

}  // namespace

TDesignFrame* DesignFrame() { return TheFrame; }
void SetDesignFrame(TDesignFrame* frame) { TheFrame = frame; }
TDesignInspector* DesignInspector() { return TheInspector; }
void SetDesignInspector(TDesignInspector* inspector) { TheInspector = inspector; }

void MarkOwnerModified(TComponent* object)
{
    for (TComponent* o = object ? object->Owner() : nullptr; o; o = o->Owner())
        if (auto* w = dynamic_cast<TMDIChild*>(o)) {
            w->MarkModified();
            return;
        }
    if (TheFrame)
        TheFrame->SetFileSaveEnabled(true);
}

QList<TMDIChild*> TMDIChild::OpenWindows() { return Registry(); }

TMDIChild::TMDIChild(TForm* frame) : TForm(nullptr)
{
    setObjectName(QStringLiteral("MDIChild"));
    SetCaption(QStringLiteral("MDI Child"));
    SetColor(clInactiveCaptionText);
    setFont(frame->font());
    SetOuterSize(672, 498);

    FScroll = new QScrollArea(this);
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setWidgetResizable(false);
    FScroll->setFocusPolicy(Qt::NoFocus);
    FScroll->setBackgroundRole(QPalette::Window);
    FScroll->installEventFilter(new TNoKeyScroll(FScroll));
    auto* surface = new TPageSurface;
    surface->setObjectName(QStringLiteral("Surface"));
    FScroll->setWidget(surface);
    MainQR = new TQuickRep(this, surface);
    MainQR->SetName(QStringLiteral("MainQR"));
    MainQR->setFocusPolicy(Qt::StrongFocus);
    surface->Follow(MainQR);
    // The keyboard focus stays on the report component: whatever part of the
    // window a click or an activation gives the focus to hands it on.
    setFocusProxy(MainQR);

    FrontBackMenu = new TPopupMenu(this, QStringLiteral("FrontBackMenu"));
    mSendToBack = FrontBackMenu->AddItem(QStringLiteral("mSendToBack"), QStringLiteral("Send To Back"));
    mBringToFront = FrontBackMenu->AddItem(QStringLiteral("mBringToFront"), QStringLiteral("Bring To Front"));
    mSendToBack->OnClick = [this](TComponent* s) { mSendToBackClick(s); };
    mBringToFront->OnClick = [this](TComponent* s) { mBringToFrontClick(s); };

    OnShow = [this](TComponent* s) { FormShow(s); };
    OnActivate = [this](TComponent* s) { FormActivate(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
    FormCreate(this);
    MakeMDIChild(frame, true);
    SubWindow()->setWindowIcon(frame->windowIcon());
    SubWindow()->setFocusProxy(MainQR);
    MainQR->setFocus();
}

TMDIChild::~TMDIChild() { FormDestroy(this); }

void TMDIChild::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FScroll->setGeometry(rect());
}

void TMDIChild::FormCreate(TComponent*)
{
    if (Application && !Application->HasOnMessage())
        Application->SetOnMessage(DesignHook);
    Registry() << this;
    FCtrlDown = FShiftDown = false;
    FTrailer.clear();
    FBandCount = FLabelCount = FDBTextCount = FMemoCount = FExprCount = FDBImageCount = 0;
    FDragging = FMoved = FModified = false;
    FSelection.clear();
}

void TMDIChild::FormDestroy(TComponent*)
{
    FTrailer.clear();
    FSelection.clear();
    Registry().removeAll(this);
    if (Registry().isEmpty() && Application)
        Application->ClearOnMessage();
}

void TMDIChild::FormShow(TComponent*)
{
    if (TDesignInspector* i = DesignInspector())
        i->HideGrid();
}

void TMDIChild::FormActivate(TComponent*)
{
    if (TheFrame)
        TheFrame->SetFileSaveEnabled(FModified);
}

void TMDIChild::FormClose(TComponent*, TCloseAction& action)
{
    action = TCloseAction::caFree;
    if (TDesignInspector* i = DesignInspector())
        i->HideGrid();
    if (TheFrame)
        TheFrame->SetFileSaveEnabled(false);
}

void TMDIChild::FormCloseQuery(TComponent*, bool& canClose)
{
    if (!FModified)
        return;
    // The user sees which report the question is about: this window comes
    // to the front of the frame first (Exit asks every window in turn).
    if (QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
        sub->mdiArea()->setActiveSubWindow(sub);
    const int answer = MessageDlg(QStringLiteral("Ще запазите ли промените ?"), TMsgDlgType::mtConfirmation,
                                  mbYes | mbNo | mbCancel, mrYes);
    if (answer == mrCancel) {
        canClose = false;
        return;
    }
    if (answer == mrNo)
        return;
    if (answer == mrYes)
        SaveAsCommandDoes();
}

void TMDIChild::SaveAsCommandDoes()
{
    if (QFile::exists(Caption())) {
        SaveReport(Caption());
        return;
    }
    SaveAs();
}

void TMDIChild::SaveAs()
{
    if (!TheFrame)
        return;
    // The frame's one dialog opens on this window's own name, not on the
    // name last chosen for another window, so Enter never replaces another
    // report's file with this one.
    QString fileName = Caption();
    if (!TheFrame->ExecuteSaveDlg(fileName))
        return;
    SaveReport(fileName);
    SetCaption(fileName);
}

void TMDIChild::MarkModified()
{
    FModified = true;
    if (TheFrame)
        TheFrame->SetFileSaveEnabled(true);
}
