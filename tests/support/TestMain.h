#pragma once
// The main() of every test program: the program's own application object,
// kept running when a test closes its last window, then Qt Test over the
// class. A test class with a static initMain() has it called first, before
// the application object exists (as Qt Test's own main macros do).
#include <QtTest>

#include "platform/Application.h"

namespace TestMain {
template <class T>
int Run(int& argc, char** argv)
{
    if constexpr (requires { T::initMain(); })
        T::initMain();
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    T test;
    return QTest::qExec(&test, argc, argv);
}
}  // namespace TestMain

#define MALVO_TEST_MAIN(TestClass) \
    int main(int argc, char** argv) { return TestMain::Run<TestClass>(argc, argv); }
