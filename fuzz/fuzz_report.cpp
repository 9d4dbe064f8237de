// Arbitrary bytes as a report file: loaded into a new design window of the
// headless program, saved to another file, and the window closed.
#include "FuzzRoads.h"
#include "FuzzSupport.h"

#include "app/Program.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
struct TScratch {
    QTemporaryDir Dir;
    QString In, Out;
    TScratch()
    {
        FuzzApplication();
        CreateApplicationForms();
        MainForm->Show();
        QCoreApplication::processEvents();
        In = Dir.filePath(QStringLiteral("in.rpt"));
        Out = Dir.filePath(QStringLiteral("out.rpt"));
        // The working folder stays: libFuzzer names its corpus folders
        // relative to it.
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TScratch scratch;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    HoldOrTrap(fuzzroad::Report(bytes, scratch.In, scratch.Out));
    return 0;
}
