/*
 * Turns a point in a widget into a point in its top-level window, sends the mouse event there and
 * settles before returning. A test can therefore check the result straight after each call.
 */
#include "support/Input.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "platform/Application.h"
#include "support/Keyboard.h"

namespace {
// Null until the window has a native handle, so the widget's window must have been shown or
// created first.
QWindow* TopOf(QWidget* w) { return w->window()->windowHandle(); }
QPoint OnTop(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
}  // namespace

void TInput::Settle()
{
    // Several rounds, because handling one event can post others or call deleteLater(). Idle
    // handlers run last, once those rounds are over.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    if (Application)
        Application->DoIdle();
}

void TInput::Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mousePress(TopOf(w), b, m, OnTop(w, p));
    Settle();
}

void TInput::MoveTo(QWidget* w, QPoint p)
{
    QTest::mouseMove(TopOf(w), OnTop(w, p));
    Settle();
}

void TInput::Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mouseRelease(TopOf(w), b, m, OnTop(w, p));
    Settle();
}

void TInput::Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    Press(w, p, m, b);
    Release(w, p, m, b);
}

void TInput::DoubleClick(QWidget* w, QPoint p, Qt::MouseButton b)
{
    QTest::mouseDClick(TopOf(w), b, {}, OnTop(w, p));
    Settle();
}

void TInput::Click(QWidget* w, Qt::KeyboardModifiers mods)
{
    QTest::mouseClick(TopOf(w), Qt::LeftButton, mods, OnTop(w, w->rect().center()));
    Settle();
}

void TInput::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    Keyboard::Click(key, mods);
    Settle();
}
