#include "platform/Forms.h"

#include "platform/SysUtils.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "platform/Application.h"
#include "platform/Dialogs.h"

namespace {
// The frame of an MDI child, sized by its form's outer size when not
// maximized: Qt restores and cascades a sub-window to its size hint.
class TMdiSubWindow : public QMdiSubWindow {
public:
    QSize NormalSize;
    QSize sizeHint() const override { return NormalSize.isValid() ? NormalSize : QMdiSubWindow::sizeHint(); }
    // The form goes first: Qt, freeing the sub-window, would walk every
    // widget of the form once more before it frees them.
    ~TMdiSubWindow() override { delete widget(); }
};
}  // namespace

TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

TForm::TForm(TComponent* owner, QWidget* parent) : TControl(owner, parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
}

TForm::~TForm()
{
    if (!FDestroyed && OnDestroy) {
        FDestroyed = true;
        Guarded([&] { OnDestroy(this); });
    }
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::SetCaption(const QString& caption)
{
    FCaption = caption;
    setWindowTitle(ShownText(caption));
    if (FSubWindow)
        FSubWindow->setWindowTitle(windowTitle());
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    Qt::WindowFlags f = windowFlags() & Qt::WindowStaysOnTopHint;
    switch (style) {
    case TBorderStyle::bsSizeable: f |= Qt::Window; break;
    case TBorderStyle::bsDialog: f |= Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint; break;
    // a title and a close button only: no minimize or maximize button, which
    // would leave a narrow tool window no room for its title
    case TBorderStyle::bsToolWindow:
        f |= Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    }
    setWindowFlags(f);
}

void TForm::SetStayOnTop(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (on)
        FFormStyle = TFormStyle::fsStayOnTop;
}

void TForm::SetOuterSize(int width, int height)
{
    FOuterSize = QSize(width, height);
    // Until the window has a frame, take the usual frame of this desktop.
    const int fw = 8, fh = 31;
    resize(std::max(0, width - fw), std::max(0, height - fh));
}

void TForm::SetClientSize(int width, int height) { resize(width, height); }

void TForm::CenterOnScreen()
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect r = s->availableGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
}

void TForm::SetFormFont(const TFont& font) { setFont(font.ToQFont()); }

void TForm::SetColor(TColor color)
{
    TControl::SetColor(color);
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::MakeMDIChild(TForm* frame, bool maximized)
{
    FFormStyle = TFormStyle::fsMDIChild;
    QMdiArea* area = frame->MdiArea();
    auto* sub = new TMdiSubWindow;
    sub->NormalSize = FOuterSize;
    sub->setWidget(this);
    FSubWindow = sub;
    area->addSubWindow(sub);
    FSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    if (FOuterSize.isValid()) {
        // Centred in the frame's client area, its title bar never beyond
        // the area's top-left corner.
        const QSize room = area->viewport()->size();
        FSubWindow->setGeometry(std::max(0, (room.width() - FOuterSize.width()) / 2),
                                std::max(0, (room.height() - FOuterSize.height()) / 2), FOuterSize.width(),
                                FOuterSize.height());
    }
    FSubWindow->setWindowTitle(windowTitle());
    connect(FSubWindow, &QMdiSubWindow::aboutToActivate, this, [this] { Guarded([&] { DoActivate(); }); });
    if (maximized)
        FSubWindow->showMaximized();
    else
        FSubWindow->show();
}

QList<TForm*> TForm::MDIChildren() const
{
    QList<TForm*> r;
    if (!FMdiArea)
        return r;
    for (QMdiSubWindow* w : FMdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* f = qobject_cast<TForm*>(w->widget()))
            r << f;
    return r;
}

TForm* TForm::ActiveMDIChild() const
{
    if (!FMdiArea)
        return nullptr;
    QMdiSubWindow* w = FMdiArea->activeSubWindow();
    if (!w)
        w = FMdiArea->currentSubWindow();
    TForm* f = w && w->isVisible() ? qobject_cast<TForm*>(w->widget()) : nullptr;
    // A window on its way out is no longer the active one.
    return f && !f->Closing() ? f : nullptr;
}

bool TForm::CloseQuery()
{
    bool can = true;
    if (OnCloseQuery)
        OnCloseQuery(this, can);
    return can;
}

bool TForm::Close()
{
    if (FClosing)
        return false;
    if (FFormStyle == TFormStyle::fsMDIForm) {
        for (TForm* child : MDIChildren())
            if (!child->CloseQuery())
                return false;
    }
    if (!CloseQuery())
        return false;
    TCloseAction action = FFormStyle == TFormStyle::fsMDIChild ? TCloseAction::caMinimize : TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    switch (action) {
    case TCloseAction::caNone: return false;
    case TCloseAction::caMinimize:
        if (FSubWindow)
            FSubWindow->showMinimized();
        return false;
    case TCloseAction::caHide: Hide(); break;
    case TCloseAction::caFree:
        FClosing = true;
        // The focus leaves the form before it hides: Qt, hiding the widget
        // that holds the focus, would look for the next one to take it
        // through every widget of the form (each element among them).
        if (QWidget* focus = QApplication::focusWidget(); focus && FSubWindow && FSubWindow->isAncestorOf(focus))
            focus->clearFocus();
        if (FSubWindow)
            FSubWindow->hide();
        else
            hide();
        if (FSubWindow)
            FSubWindow->deleteLater();
        else
            deleteLater();
        break;
    }
    if (Application && Application->MainForm() == this)
        Application->quit();
    return true;
}

void TForm::closeEvent(QCloseEvent* e)
{
    // The window's own close box (or its sub-window's) comes here: run the
    // form's close, whose errors go to the error box.
    e->ignore();
    bool closed = false;
    Guarded([&] { closed = Close(); });
    Q_UNUSED(closed);
}

void TForm::Show()
{
    if (FSubWindow) {
        FSubWindow->show();
        FSubWindow->raise();
        if (auto* a = FSubWindow->mdiArea())
            a->setActiveSubWindow(FSubWindow);
        return;
    }
    show();
    raise();
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
        activateWindow();
}

void TForm::Hide()
{
    FShowDone = false;
    if (FSubWindow)
        FSubWindow->hide();
    else
        hide();
}

int TForm::ShowModal(const QString& kind)
{
    return ModalSeam().ShowModal(kind, *this, [this] {
        // The application's own modal loop: its input passes the message hook.
        setProperty("ModalResult", int(mrNone));
        setWindowModality(Qt::ApplicationModal);
        show();
        // Runs until the window hides itself (a button that sets ModalResult,
        // or the close box, which leaves it mrNone -> cancel).
        QEventLoop loop;
        while (isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        setWindowModality(Qt::NonModal);
        const int result = property("ModalResult").toInt();
        return result == mrNone ? int(mrCancel) : result;
    });
}

void TForm::showEvent(QShowEvent* e)
{
    TControl::showEvent(e);
    if (e->spontaneous() || FShowDone)
        return;
    FShowDone = true;
    if (OnShow)
        Guarded([&] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent* e)
{
    TControl::hideEvent(e);
    if (e->spontaneous())
        return;
    // A top-level form hidden by the program shows anew; an MDI child is
    // hidden by its frame while minimized, and shows anew only after Hide.
    if (FFormStyle != TFormStyle::fsMDIChild)
        FShowDone = false;
    if (OnHide)
        Guarded([&] { OnHide(this); });
}

void TForm::keyPressEvent(QKeyEvent* e)
{
    // Key preview off: a key a child did not take stops here.
    e->accept();
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this)
        return;
    if (!OnKeyDown)
        return;
    Guarded([&] {
        int key = QtKeyToVirtualKey(e->key());
        OnKeyDown(this, key, ShiftFromModifiers(e->modifiers()));
    });
}

bool TForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && FFormStyle != TFormStyle::fsMDIChild)
        Guarded([&] { DoActivate(); });
    return TControl::event(e);
}

void TForm::DoActivate()
{
    if (OnActivate)
        OnActivate(this);
}
