// Arbitrary bytes as a report file: loaded into a new design window of the
// headless program, painted as it shows, laid out in pages and painted as it
// prints, saved to another file, and the window closed (fuzz/FuzzRoads.h).
#include "FuzzRoads.h"
#include "FuzzSupport.h"

#include "app/Program.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {
// The files of each run lie in memory where the system has such a folder:
// every save is flushed to disk, which would otherwise take much of a run.
QString ScratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/malvo-fuzz-XXXXXX");
}

struct TScratch {
    QTemporaryDir Dir{ScratchTemplate()};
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
