#pragma once
// Forms: top-level windows and MDI children on Qt widgets, with caption,
// outer size, centred placement, colour, font and the form events. Key
// preview is off: OnKeyDown sees only keys whose receiver is the form itself,
// never keys a child left unaccepted.

#include <QMdiSubWindow>
#include <QPointer>
#include <functional>

#include "platform/Controls.h"

class QMdiArea;
class QMdiSubWindow;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
enum class TBorderStyle { bsSizeable, bsDialog, bsToolWindow };

class TForm : public TControl {
    Q_OBJECT
public:
    explicit TForm(TComponent* owner, QWidget* parent = nullptr);
    ~TForm() override;
    QString ClassName() const override { return QStringLiteral("TForm"); }

    // The caption as set; the title bar shows it with its control
    // characters written out.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    TFormStyle FormStyle() const { return FFormStyle; }
    void SetBorderStyle(TBorderStyle style);
    void SetStayOnTop(bool on);
    // Outer size (frame included) and centring on the desktop. An MDI child
    // takes it as its size when not maximized (restored, cascaded).
    void SetOuterSize(int width, int height);
    void SetClientSize(int width, int height);
    void CenterOnScreen();
    void SetFormFont(const TFont& font);
    void SetColor(TColor color) override;

    // MDI: a frame form gives its client area; a child lives in a sub-window.
    QMdiArea* MdiArea() const { return FMdiArea; }
    void SetMdiArea(QMdiArea* area)
    {
        FMdiArea = area;
        FFormStyle = TFormStyle::fsMDIForm;
    }
    QMdiSubWindow* SubWindow() const { return FSubWindow; }
    void MakeMDIChild(TForm* frame, bool maximized);
    QList<TForm*> MDIChildren() const;
    TForm* ActiveMDIChild() const;
    int MDIChildCount() const { return int(MDIChildren().size()); }

    // The whole close: close query, then OnClose with its action.
    bool Close();
    // The close query only (the frame asks every child before it closes).
    bool CloseQuery();
    bool Closing() const { return FClosing; }
    // Shows the form and brings it to the front; it takes the keyboard
    // unless it is shown without activating (Qt::WA_ShowWithoutActivating).
    void Show();
    void Hide();
    int ShowModal(const QString& kind);

    // OnShow runs when the form is shown after its creation or after Hide,
    // not when the desktop shows it again (restored from minimized) nor when
    // the MDI frame shows a child again as it switches or arranges them.
    std::function<void(TComponent*)> OnCreate, OnDestroy, OnShow, OnHide, OnActivate;
    std::function<void(TComponent*, TCloseAction&)> OnClose;
    std::function<void(TComponent*, bool&)> OnCloseQuery;
    std::function<void(TComponent*, int&, TShiftState)> OnKeyDown;

    // Run by the derived class once its components exist.
    void DoCreate();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void DoActivate();

private:
    QString FCaption;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    QMdiArea* FMdiArea = nullptr;
    QPointer<QMdiSubWindow> FSubWindow;
    bool FClosing = false;
    bool FDestroyed = false;
    bool FShowDone = false;
    QSize FOuterSize;
};

TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m);
