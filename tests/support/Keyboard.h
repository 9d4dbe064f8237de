#pragma once
// The keyboard as a person's: every key goes where the application's focus
// is (QApplication::focusWidget(), or the active window when no widget has
// the focus), through that widget's window and so through the application's
// input road, never to a window picked by the test.
#include <QString>
#include <Qt>

class QWindow;

namespace Keyboard {
// The window whose focus widget takes the next key, or nullptr.
QWindow* Target();
void Click(Qt::Key key, Qt::KeyboardModifiers mods = {});
void Press(Qt::Key key, Qt::KeyboardModifiers mods = {});
void Release(Qt::Key key, Qt::KeyboardModifiers mods = {});
// Types each character of the text (Latin-1 characters only).
void Type(const QString& text);
}  // namespace Keyboard
