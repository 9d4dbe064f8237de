#pragma once
// The application object: title, main window, the one application message
// hook, the error guard and the idle update.
//
// Input road. Every Qt input event is first seen at the top-level QWindow it
// arrives at. There the application turns it into the message the system
// names (TMsg), calls the message hook once, and then:
//  - a mouse message over a control (TControl) goes to that control's
//    WndProc, the control under the cursor, with no mouse capture: the moves
//    and the release after a press go to whatever control lies under the
//    cursor then. Qt still sees the event for its bookkeeping (enter and
//    leave, hover, tooltips) but hands it to no widget;
//  - every other event takes Qt's own road (buttons, menus, the grid).
// A double click is Qt's press followed by a double-click event: the press
// is the message, the double-click event none (it goes on to Qt's widgets).
// While a common dialog or a popup menu runs, the hook is held back
// (THookPause), since on the original platform those run loops of their own.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

#include "platform/Messages.h"

class QWindow;
class TControl;

class TApplication : public QApplication {
public:
    using TMessageEvent = std::function<void(TMsg& msg, bool& handled)>;

    TApplication(int& argc, char** argv);
    ~TApplication() override;

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title);

    QWidget* MainForm() const { return FMainForm; }
    void SetMainForm(QWidget* form) { FMainForm = form; }

    // The one message hook. Installing a second one replaces the first.
    void SetOnMessage(TMessageEvent hook) { FOnMessage = std::move(hook); }
    void ClearOnMessage() { FOnMessage = nullptr; }
    bool HasOnMessage() const { return bool(FOnMessage); }

    // Holds the hook back while a common dialog or popup menu runs.
    void PauseHook() { ++FHookPause; }
    void ResumeHook() { --FHookPause; }
    bool HookPaused() const { return FHookPause > 0; }

    // Shows the error in the standard error box; the program goes on.
    void HandleException(const std::exception& e);

    // Called at idle time, after the queued events are handled.
    int AddIdleHandler(QObject* owner, std::function<void()> handler);
    void RemoveIdleHandler(int id);
    // Runs the idle handlers now.
    void DoIdle();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool HandleInput(QWindow* window, QEvent* event);
    void CallHook(TMsg& msg);

    QString FTitle;
    QPointer<QWidget> FMainForm;
    TMessageEvent FOnMessage;
    int FHookPause = 0;
    // A press that took Qt's road keeps the moves and the release on it.
    bool FQtPress = false;
    // While above zero, a mouse event the control's road took is on its way
    // through Qt's window handling, which delivers it to no widget.
    int FMouseTaken = 0;
    QTimer FIdleTimer;
    bool FInIdle = false;
    struct IdleHandler {
        int id;
        QPointer<QObject> owner;
        std::function<void()> fn;
    };
    std::vector<IdleHandler> FIdle;
    int FNextIdleId = 1;
};

extern TApplication* Application;

class THookPause {
public:
    THookPause()
    {
        if (Application)
            Application->PauseHook();
    }
    ~THookPause()
    {
        if (Application)
            Application->ResumeHook();
    }
    THookPause(const THookPause&) = delete;
    THookPause& operator=(const THookPause&) = delete;
};

// The error guard: every entry from Qt into the system's code (event, slot,
// action, timer) runs through it. An error is handed to the application
// object, which shows it; the state reached stays.
template <class F>
void Guarded(F&& f) noexcept
{
    try {
        f();
    } catch (const std::exception& e) {
        if (Application)
            Application->HandleException(e);
    } catch (...) {
        if (Application)
            Application->HandleException(std::runtime_error("Unknown error"));
    }
}
