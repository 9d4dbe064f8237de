/*
 * Keeps one application object alive for all inputs of a fuzz run, and turns a non-empty fault
 * text into a trap that stops the process.
 */
#include "FuzzSupport.h"

#include "platform/Application.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

TApplication& FuzzApplication()
{
    static TApplication* app = [] {
        // Set before the object is built, because Qt picks its platform plugin at that point.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("LC_ALL", "C.UTF-8");
        static int argc = 1;
        static char name[] = "malvo-fuzz";
        static char* argv[] = {name, nullptr};
        return new TApplication(argc, argv);
    }();
    return *app;
}

void HoldOrTrap(const QString& fault)
{
    if (fault.isEmpty())
        return;
    std::fprintf(stderr, "finding: %s\n", qPrintable(fault));
    __builtin_trap();
}
