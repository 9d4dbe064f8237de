/*
 * Sends key events to the window that has the keyboard. Target() is asked anew for each event, and
 * when it finds no window the key is dropped.
 */
#include "support/Keyboard.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace Keyboard {

QWindow* Target()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        w = QApplication::activeWindow();
    if (!w) {
        qWarning("no widget has the keyboard: the key goes nowhere");
        return nullptr;
    }
    return w->window()->windowHandle();
}

void Click(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (QWindow* w = Target())
        QTest::keyClick(w, key, mods);
}

void Press(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (QWindow* w = Target())
        QTest::keyPress(w, key, mods);
}

void Release(Qt::Key key, Qt::KeyboardModifiers mods)
{
    if (QWindow* w = Target())
        QTest::keyRelease(w, key, mods);
}

void Type(const QString& text)
{
    for (QChar c : text)
        if (QWindow* w = Target())
            QTest::keyClick(w, char(c.toLatin1()));
}

}  // namespace Keyboard
