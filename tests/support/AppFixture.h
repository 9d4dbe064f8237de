#pragma once
// The program's three forms around a test, the main frame shown and active,
// with a fake dialog seam.
#include <QtTest>

#include "app/About.h"
#include "app/Main.h"
#include "app/Program.h"
#include "designer/Childwin.h"
#include "inspector/ObjInspectorU.h"
#include "support/FakeSeam.h"
#include "support/Keyboard.h"

struct TAppFixture {
    TFakeSeam Seam;
    TAppFixture();
    ~TAppFixture();
    // Clicks a widget where a person clicks: through the top-level window.
    static void Click(QWidget* w, Qt::KeyboardModifiers mods = {});
    // Presses a key where the keyboard is (support/Keyboard.h), then settles.
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {});
    // Lets pending events and the idle update run.
    static void Settle();
    QStringList Captions() const;
};
