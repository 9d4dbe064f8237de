// Benchmarks of the report file road, headless: loading and saving reports of
// 100, 1,000 and 10,000 elements over 10 bands, the INI layer against Qt's
// QSettings on the 10,000-element file, one drag step and one InspectControl
// with 1,000 elements on a band, and the memory of a loaded 10,000-element
// report. After the runs a summary gives the figures as ratios against
// their targets; the exit code is 1 when a target is missed.
#include "ReportGen.h"

#include "app/Main.h"
#include "app/Program.h"
#include "designer/Childwin.h"
#include "designer/DsgClasses.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Application.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"

#include <QDateTime>
#include <QFile>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {
QTemporaryDir* Scratch = nullptr;

QString ReportPath(int elements, int bands)
{
    const QString path = Scratch->filePath(QStringLiteral("r%1x%2.rpt").arg(elements).arg(bands));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateReport(elements, bands)) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

void Flush()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A design window with the file loaded, shown and active, as "Open" leaves it.
TMDIChild* Open(const QString& path)
{
    auto* w = new TMDIChild(MainForm);
    w->SetCaption(path);
    w->LoadReport(path);
    Flush();
    if (MainForm->ActiveChild() != w)
        throw Exception(QStringLiteral("the new design window is not the active one"));
    return w;
}

void Free(TMDIChild* w)
{
    w->FModified = false;
    w->Close();
    Flush();
}

// Runs the body and turns the platform's errors into a failed benchmark.
template <class F>
void Run(benchmark::State& state, F body)
{
    try {
        body();
    } catch (const Exception& e) {
        state.SkipWithError(e.what());
    }
}

void PerElement(benchmark::State& state, int elements)
{
    state.counters["per_element"] = benchmark::Counter(
        elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LoadReport(benchmark::State& state, int elements)
{
    const QString path = ReportPath(elements, 10);
    Run(state, [&] {
        for (auto _ : state) {
            state.PauseTiming();
            auto* w = new TMDIChild(MainForm);
            w->SetCaption(path);
            Flush();
            state.ResumeTiming();
            w->LoadReport(path);
            Flush();  // shown and painted: what the user waits for
            state.PauseTiming();
            Free(w);
            state.ResumeTiming();
        }
    });
    PerElement(state, elements);
}

void SaveReport(benchmark::State& state, int elements)
{
    const QString out = Scratch->filePath(QStringLiteral("saved.rpt"));
    Run(state, [&] {
        TMDIChild* w = Open(ReportPath(elements, 10));
        for (auto _ : state)
            w->SaveReport(out);
        Free(w);
    });
    PerElement(state, elements);
}

// Every value of every section, read through the INI layer.
void IniOurs(benchmark::State& state)
{
    const QString path = ReportPath(10000, 10);
    qsizetype total = 0;
    for (auto _ : state) {
        const TIniFile ini(path);
        for (const QString& s : ini.ReadSections())
            for (const QString& k : ini.ReadSection(s))
                total += ini.ReadString(s, k, QString()).size();
    }
    benchmark::DoNotOptimize(total);
}

// The same through QSettings in INI format. QSettings keeps a parsed file
// while its time stamp stays, so each run gives the file a new one first.
void IniQSettings(benchmark::State& state)
{
    const QString path = ReportPath(10000, 10);
    QDateTime stamp = QDateTime::currentDateTime().addYears(-1);
    qsizetype total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile f(path);
            stamp = stamp.addSecs(1);
            if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(stamp, QFileDevice::FileModificationTime))
                qFatal("cannot stamp %s", qPrintable(path));
        }
        state.ResumeTiming();
        QSettings st(path, QSettings::IniFormat);
        for (const QString& g : st.childGroups()) {
            st.beginGroup(g);
            for (const QString& k : st.childKeys())
                total += st.value(k).toString().size();
            st.endGroup();
        }
    }
    benchmark::DoNotOptimize(total);
}

// 1,000 elements on one band; the first element and its place in the frame.
struct TOneBand {
    TMDIChild* Window = nullptr;
    QList<TControl*> Elements;
    explicit TOneBand(const QString& path)
    {
        Window = Open(path);
        for (int i = 0; i < Window->ComponentCount(); ++i) {
            auto* e = dynamic_cast<TControl*>(Window->Components(i));
            if (e && dynamic_cast<TDsgBand*>(e->parentWidget()))
                Elements << e;
        }
    }
    ~TOneBand() { Free(Window); }
};

void DragStep(benchmark::State& state)
{
    Run(state, [&] {
        TOneBand r(ReportPath(1000, 1));
        if (r.Elements.isEmpty()) {
            state.SkipWithError("no elements loaded");
            return;
        }
        QWidget* top = r.Window->window();
        // The last one loaded lies on top of the others.
        QWidget* e = r.Elements.last();
        r.Window->ScrollBox()->ensureWidgetVisible(e);  // as the user scrolls to it
        Flush();
        const QPoint at = e->mapTo(top, QPoint(3, 3));
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
        Flush();
        // A step that does not move the element measures nothing.
        const int x0 = e->x();
        QTest::mouseMove(top->windowHandle(), at + QPoint(1, 0));
        Flush();
        if (e->x() == x0) {
            QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
            state.SkipWithError("the element does not follow the mouse");
            return;
        }
        int step = 0;
        for (auto _ : state) {
            // Right and back: the element stays inside its band.
            QTest::mouseMove(top->windowHandle(), at + QPoint((++step & 1) ? 1 : 0, 0));
            Flush();
        }
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
        Flush();
    });
}

void InspectControl(benchmark::State& state)
{
    Run(state, [&] {
        TOneBand r(ReportPath(1000, 1));
        if (r.Elements.size() < 2) {
            state.SkipWithError("no elements loaded");
            return;
        }
        int step = 0;
        for (auto _ : state) {
            // A label, then a shape: the property list changes each time.
            ObjInspector->InspectControl(r.Elements[(++step & 1) ? 0 : 1]);
            Flush();
        }
    });
}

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

struct TMemory {
    long BaseKb = -1, LoadedKb = -1, PeakKb = -1;
    QString Error;
};

// Before the other benchmarks, so that the process peak is this report's.
TMemory MeasureMemory()
{
    TMemory m;
    const QString path = ReportPath(10000, 10);
    Flush();
    m.BaseKb = ProcKb("VmRSS:");
    try {
        TMDIChild* w = Open(path);
        m.LoadedKb = ProcKb("VmRSS:");
        m.PeakKb = ProcKb("VmHWM:");
        Free(w);
    } catch (const Exception& e) {
        m.Error = e.Message();
    }
    return m;
}

// Keeps the time per iteration of every run while the console shows them.
class TCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The median of the repetitions where there are some, under the
        // name as registered.
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0)
                continue;
            const std::string name = r.run_name.function_name;
            const double s = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                Seconds[name] = s;
            else if (r.run_type == Run::RT_Iteration && !Seconds.count(name))
                Seconds[name] = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

struct TSummary {
    const TCollector& Times;
    bool Missed = false;

    double Get(const char* name) const
    {
        const auto it = Times.Seconds.find(name);
        return it == Times.Seconds.end() ? -1 : it->second;
    }
    // a / b, checked against a bound (at most when upper, at least otherwise).
    void Ratio(const char* what, double a, double b, double bound, bool upper)
    {
        if (a <= 0 || b <= 0) {
            std::printf("  %-58s  not measured\n", what);
            Missed = true;
            return;
        }
        const double r = a / b;
        const bool ok = upper ? r <= bound : r >= bound;
        Missed = Missed || !ok;
        std::printf("  %-58s %7.2f  (target %s %.1f: %s)\n", what, r, upper ? "at most" : "at least", bound,
                    ok ? "met" : "MISSED");
    }
    void PerElementGrowth(const char* op)
    {
        char small[64], large[64], tiny[64], what[96];
        std::snprintf(tiny, sizeof tiny, "%s/100", op);
        std::snprintf(small, sizeof small, "%s/1000", op);
        std::snprintf(large, sizeof large, "%s/10000", op);
        std::snprintf(what, sizeof what, "%s per element, 10,000 / 1,000 elements", op);
        Ratio(what, Get(large) / 10000, Get(small) / 1000, 1.5, true);
        std::snprintf(what, sizeof what, "%s per element, 1,000 / 100 elements", op);
        Ratio(what, Get(small) / 1000, Get(tiny) / 100, 1.5, true);
    }
    void Frame(const char* name)
    {
        const double s = Get(name);
        if (s <= 0) {
            std::printf("  %-58s  not measured\n", name);
            Missed = true;
            return;
        }
        std::printf("  %-58s %7.2f  of a 60 Hz frame (%.3f ms)\n", name, s / (1.0 / 60), s * 1e3);
    }
};

// The offscreen platform's notes on window features it lacks say nothing
// about the figures.
void QuietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}
}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir scratch;
    Scratch = &scratch;
    CreateApplicationForms();
    MainForm->Show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        qFatal("the main frame is not shown");
    MainForm->activateWindow();
    if (!QTest::qWaitForWindowActive(MainForm))
        qFatal("the main frame is not active");
    Flush();

    const TMemory memory = MeasureMemory();

    benchmark::Initialize(&argc, argv);
    for (const int n : {100, 1000, 10000}) {
        // At least a second of runs, five times over: the medians are compared.
        for (auto* b : {benchmark::RegisterBenchmark(("LoadReport/" + std::to_string(n)).c_str(), LoadReport, n),
                        benchmark::RegisterBenchmark(("SaveReport/" + std::to_string(n)).c_str(), SaveReport, n)})
            b->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly();
    }
    for (auto* b : {benchmark::RegisterBenchmark("Ini/TIniFile", IniOurs),
                    benchmark::RegisterBenchmark("Ini/QSettings", IniQSettings)})
        b->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(5)->ReportAggregatesOnly();
    for (auto* b : {benchmark::RegisterBenchmark("DragStep/1000", DragStep),
                    benchmark::RegisterBenchmark("InspectControl/1000", InspectControl)})
        b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
    TCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    TSummary sum{collector};
    std::printf("\nSummary (ratios; absolute times are only indicative)\n");
    sum.PerElementGrowth("LoadReport");
    sum.PerElementGrowth("SaveReport");
    sum.Ratio("INI reading, QSettings / TIniFile (10,000 elements)", sum.Get("Ini/QSettings"), sum.Get("Ini/TIniFile"),
              3, false);
    sum.Frame("DragStep/1000");
    sum.Frame("InspectControl/1000");
    if (memory.Error.isEmpty() && memory.PeakKb > 0) {
        std::printf("  %-58s %7.1f MB (process peak %.1f MB, %.0f bytes per element)\n",
                    "Memory of a loaded 10,000-element report", (memory.LoadedKb - memory.BaseKb) / 1024.0,
                    memory.PeakKb / 1024.0, (memory.LoadedKb - memory.BaseKb) * 1024.0 / 10000);
    } else {
        std::printf("  %-58s  not measured: %s\n", "Memory of a loaded 10,000-element report",
                    qPrintable(memory.Error));
        sum.Missed = true;
    }
    benchmark::Shutdown();
    DestroyApplicationForms();
    Flush();
    return sum.Missed ? 1 : 0;
}
