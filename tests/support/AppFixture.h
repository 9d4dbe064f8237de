#pragma once
// The program's three forms around a test, the main frame shown and active,
// with a fake dialog seam; driven through support/Driver.h.
#include <QtTest>

#include "app/About.h"
#include "app/Main.h"
#include "app/Program.h"
#include "designer/Childwin.h"
#include "inspector/ObjInspectorU.h"
#include "support/Driver.h"
#include "support/FakeSeam.h"
#include "support/Keyboard.h"

struct TAppFixture : TDriver {
    TFakeSeam Seam;
    TAppFixture();
    ~TAppFixture();
    QStringList Captions() const;
};
