/*
 * Runs benchmark bodies against the program's real forms and keeps their times. RunWithForms sets
 * up the application, the scratch folder and the dialog seam, then calls either the given run or,
 * for --open-in-child, ChildRun; ScratchFile and OpenReport work only inside that call, as they
 * use Scratch and MainForm. Register wraps a body in Guard, which turns exceptions and kept error
 * boxes into a failed benchmark, while Record fills Samples, from which Median serves TSummary and
 * Millis. OpenInChild starts the same executable again and parses what ChildRun prints.
 */
#include "BenchSupport.h"

#include "ReportGen.h"

#include "app/Main.h"
#include "app/Program.h"
#include "designer/Childwin.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Points at a local of RunWithForms and is null outside it.
QTemporaryDir* Scratch = nullptr;
QStringList SeamErrors;

// Answers every dialog at once: message boxes with No (a close question
// leaves the file alone), every other dialog cancelled; error boxes are kept
// and fail the benchmark that raised them.
class TBenchSeam : public TModalSeam {
public:
    int MessageBox(const TMessageBoxRequest&) override { return mrNo; }
    void ErrorBox(const QString&, const QString& message) override { SeamErrors << message; }
    bool FileDialog(TFileDialogRequest&) override { return false; }
    bool FontDialog(TFont&) override { return false; }
    bool ColorDialog(TColor&, QStringList&) override { return false; }
    int ShowModal(const QString&, QWidget&, const std::function<int()>&) override { return mrCancel; }
    void PopupMenu(QMenu&, const QPoint&) override {}
};

// The offscreen platform's notes on window features it lacks say nothing
// about the figures.
void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg
        && (text.startsWith(QLatin1String("This plugin does not support"))
            || text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A line looks like "VmRSS:   51200 kB": the field name is cut off, the rest trimmed and the part
// before the blank converted, here 51200. The field includes its colon, so a longer name with the
// same start does not match.
long ProcKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}
}  // namespace

void Flush()
{
    // The second round handles events that were posted while the first was being handled.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // processEvents() leaves deferred deletes alone, so they are asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The name is the cache key: once the file exists make() is not called, so different contents need
// different names.
QString ScratchFile(const QString& name, const std::function<QByteArray()>& make)
{
    const QString path = Scratch->filePath(name);
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(make()) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QString ReportPath(int elements, int bands)
{
    return ScratchFile(QStringLiteral("r%1x%2.rpt").arg(elements).arg(bands),
                       [=] { return GenerateReport(elements, bands); });
}

TMDIChild* OpenReport(const QString& path)
{
    auto* w = new TMDIChild(MainForm);
    w->SetCaption(path);
    w->LoadReport(path);
    Flush();
    if (MainForm->ActiveChild() != w)
        Fail(QStringLiteral("the new design window is not the active one"));
    return w;
}

// Flush runs the deferred deletes, so the caller must not use w afterwards.
void CloseReport(TMDIChild* w)
{
    w->FModified = false;
    w->Close();
    Flush();
}

std::map<std::string, std::vector<double>>& Samples()
{
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

void Record(benchmark::State& state, const std::string& name, double seconds)
{
    // Register asks for manual time, so each iteration has to pass here once.
    state.SetIterationTime(seconds);
    Samples()[name].push_back(seconds);
}

double Median(const std::string& name)
{
    const auto it = Samples().find(name);
    if (it == Samples().end() || it->second.empty())
        return -1;
    // A copy is sorted, because Register cuts failed times off the end of the stored vector and
    // needs them in the order recorded.
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // Sorted times 1, 2, 8 give 2; 1, 2, 4, 8 give (2 + 4) / 2 = 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Fail(const QString& text) { throw Exception(text); }

void Guard(benchmark::State& state, const std::function<void()>& body)
{
    // An error box left from an earlier benchmark must not fail this one.
    SeamErrors.clear();
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (!SeamErrors.isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("error box: ") + SeamErrors.join(QStringLiteral("; "))));
}

benchmark::internal::Benchmark* Register(const std::string& name, int iterations,
                                         std::function<void(benchmark::State&)> body)
{
    // The callback runs later, in RunSpecifiedBenchmarks, so it holds its own copies of name and
    // body.
    return benchmark::RegisterBenchmark(name.c_str(),
                                        [name, body](benchmark::State& state) {
                                            // A failed run keeps no times.
                                            const auto kept = Samples()[name].size();
                                            Guard(state, [&] { body(state); });
                                            // Only this run's times go: with 5 kept before and 3
                                            // recorded before the failure, the vector shrinks from
                                            // 8 to 5.
                                            if (state.error_occurred())
                                                Samples()[name].resize(kept);
                                        })
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void TSummary::Check(const std::string& what, double value, double bound, bool upper, const char* unit)
{
    // Median's -1 arrives here as a negative value and counts as a miss.
    if (value < 0) {
        NotMeasured(what, QStringLiteral("no figure"));
        return;
    }
    const bool ok = upper ? value <= bound : value >= bound;
    Missed = Missed || !ok;
    std::printf("  %-64s %9.2f %-7s (target %s %g: %s)\n", what.c_str(), value, unit, upper ? "at most" : "at least",
                bound, ok ? "met" : "MISSED");
}

void TSummary::WithinFrames(const std::string& name, double frames)
{
    const double s = Median(name);
    // A median of 0.025 s is 1.5 frames: over a bound of 1, within a bound of 3.
    Check(name + " / 60 Hz frame", s < 0 ? -1 : s * 60, frames, true, "frames");
}

void TSummary::Linear(const std::string& large, double largeItems, const std::string& small, double smallItems,
                      double bound)
{
    const double a = Median(large), b = Median(small);
    // Strictly linear growth gives 1. With 2.4 s for 100000 items and 0.2 s for 10000, it is 24
    // against 20 microseconds per item, so 1.2. A small median of 0 counts as no figure, which
    // avoids the division. The label takes what follows the slash, "10000x10" from
    // "Close/10000x10".
    Check(large + " per item / " + small.substr(small.find('/') + 1),
          a < 0 || b <= 0 ? -1 : (a / largeItems) / (b / smallItems), bound, true, "");
}

void TSummary::NotMeasured(const std::string& what, const QString& why)
{
    Missed = true;
    std::printf("  %-64s not measured: %s (MISSED)\n", what.c_str(), qPrintable(why));
}

std::string Millis(const std::string& name)
{
    const double s = Median(name);
    if (s < 0)
        return "-";
    char buf[32];
    // Keeps about three digits: 1.234 s prints as "1.23 s", 0.25 s as "250 ms", 0.0123 s as "12.3
    // ms".
    if (s >= 1)
        std::snprintf(buf, sizeof buf, "%.2f s", s);
    else if (s >= 0.1)
        std::snprintf(buf, sizeof buf, "%.0f ms", s * 1e3);
    else if (s >= 0.01)
        std::snprintf(buf, sizeof buf, "%.1f ms", s * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.2f ms", s * 1e3);
    return buf;
}

namespace {
int ChildRun(const QString& path)
{
    Flush();
    // Startup work is flushed first and the peak reset before the base is read, so the peak covers
    // only what follows.
    if (!ResetPeakResident()) {
        std::printf("the peak resident size cannot be reset\n");
        return 2;
    }
    const long base = ResidentKb();
    try {
        TMDIChild* w = OpenReport(path);
        // Read before saving, so that the memory used to save is not in the peak.
        const long loaded = ResidentKb(), peak = PeakResidentKb();
        std::printf("memory: %ld %ld %ld\n", base, loaded, peak);
        // Standard output is a pipe here and buffered; without the flush a crash while saving
        // would lose the figures.
        std::fflush(stdout);
        w->SaveReport(path + QStringLiteral(".saved"));
        QFile::remove(path + QStringLiteral(".saved"));
        CloseReport(w);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 2;
    }
    std::printf("saved\n");
    return 0;
}
}  // namespace

TChildRun OpenInChild(const QString& path, int timeoutSeconds)
{
    TChildRun m;
    m.FileBytes = QFileInfo(path).size();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open-in-child"), path});
    if (!child.waitForFinished(timeoutSeconds * 1000)) {
        child.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        child.waitForFinished();
        m.Error = QStringLiteral("no result within %1 s").arg(timeoutSeconds);
        return m;
    }
    const QByteArray out = child.readAllStandardOutput();
    const qsizetype at = out.indexOf("memory: ");
    // Skips the 8 characters of the marker: "memory: 51200 80000 90000" gives three parts. Without
    // the marker the list is empty and the sizes stay -1.
    const QList<QByteArray> f = at < 0 ? QList<QByteArray>() : out.mid(at + 8).split('\n').first().split(' ');
    if (f.size() == 3) {
        m.BaseKb = f[0].toLong();
        m.LoadedKb = f[1].toLong();
        m.PeakKb = f[2].toLong();
    }
    // Checked first, as the exit code means nothing after a crash. Sizes already parsed stay in
    // the result beside the error.
    if (child.exitStatus() != QProcess::NormalExit)
        m.Error = QStringLiteral("the program crashed in the child process");
    else if (child.exitCode() != 0 || f.size() != 3 || !out.contains("saved\n"))
        m.Error = QStringLiteral("the child process failed (exit %1): %2")
                      .arg(child.exitCode())
                      .arg(QString::fromLocal8Bit(out.trimmed()));
    return m;
}

int RunWithForms(int& argc, char** argv, const std::function<int()>& run)
{
    // Read before the application object gets argc and argv, since Qt may take arguments out.
    const bool child = argc == 3 && std::strcmp(argv[1], "--open-in-child") == 0;
    const QString childPath = child ? QString::fromLocal8Bit(argv[2]) : QString();
    qInstallMessageHandler(QuietOffscreen);
    // The platform is chosen when the application object is built, so this must come before it; a
    // value set by the user stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    // Benchmarks close windows, and closing the last one must not quit the application.
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir scratch;
    Scratch = &scratch;
    TBenchSeam seam;
    SetModalSeam(&seam);
    CreateApplicationForms();
    MainForm->Show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        qFatal("the main frame is not shown");
    MainForm->activateWindow();
    if (!QTest::qWaitForWindowActive(MainForm))
        qFatal("the main frame is not active");
    Flush();
    const int code = child ? ChildRun(childPath) : run();
    // The forms go while the seam is still set, so a dialog raised on the way out is answered too.
    // The seam is a local and has to be unset before it ends.
    DestroyApplicationForms();
    Flush();
    SetModalSeam(nullptr);
    Scratch = nullptr;
    return code;
}

long ResidentKb() { return ProcKb("VmRSS:"); }

long PeakResidentKb() { return ProcKb("VmHWM:"); }

bool ResetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

bool FilterMentions(int argc, char** argv, const char* word)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a = argv[i];
        // The first filter argument decides. This is a text search, not a match of the pattern:
        // "Repaint" gives false for the word "100000x1".
        if (a.startsWith("--benchmark_filter="))
            return a.contains(word);
    }
    return true;
}
