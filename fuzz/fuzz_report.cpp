// Arbitrary bytes as a report file: loaded into a new design window of the
// headless program, saved to another file, and the window closed. A load or
// save that ends with the platform's error is an expected answer to bad
// bytes; a crash, a hang or a leak is a finding.
#include "FuzzSupport.h"

#include "app/Main.h"
#include "app/Program.h"
#include "designer/Childwin.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
struct TReportRoad {
    QTemporaryDir Dir;
    QString In, Out;
    TReportRoad()
    {
        FuzzApplication();
        CreateApplicationForms();
        MainForm->Show();
        QCoreApplication::processEvents();
        In = Dir.filePath(QStringLiteral("in.rpt"));
        Out = Dir.filePath(QStringLiteral("out.rpt"));
        // Relative picture paths in the file resolve inside the scratch folder.
        QDir::setCurrent(Dir.path());
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TReportRoad road;
    {
        QFile f(road.In);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    auto* child = new TMDIChild(MainForm);
    child->SetCaption(road.In);
    try {
        child->LoadReport(road.In);
    } catch (const Exception&) {
    }
    try {
        child->SaveReport(road.Out);
    } catch (const Exception&) {
    }
    child->FModified = false;
    child->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
