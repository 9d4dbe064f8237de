#pragma once
// A person's mouse and keyboard on any of the application's windows: each
// press, move and release goes to the top-level window of the widget it is
// aimed at (so the widget actually lying there takes it, through the
// application's input road), keys go where the keyboard is
// (support/Keyboard.h), and each step lets the events it caused run.
#include <QPoint>
#include <Qt>

class QWidget;

struct TInput {
    // Lets pending events and the application's idle handlers run.
    static void Settle();

    // The mouse at point p of widget w.
    static void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    static void MoveTo(QWidget* w, QPoint p);
    static void Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    static void Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton);
    static void DoubleClick(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton);
    // A left click in the middle of a widget.
    static void Click(QWidget* w, Qt::KeyboardModifiers mods = {});

    // A key pressed where the keyboard is.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});
};
