// Benchmarks of the report file road, headless, with targets:
//  - loading (the file read into a new design window, shown and painted) and
//    saving, 100, 1,000 and 10,000 elements over 10 bands, and 10,000 and
//    100,000 elements on one band: linear in elements;
//  - loading 1,000 and 10,000 bands without elements: linear in bands;
//  - the INI layer on the 10,000-element file against the floor measured in
//    the same run (the file's bytes read and scanned once for line ends) and
//    against Qt's QSettings reading the same;
//  - the memory of a loaded report, each in a child process of its own:
//    10,000 elements over 10 bands, 1M small sections, one 50 MB caption.
// The exit code is 1 when a target is missed or a figure is not measured.
#include "BenchSupport.h"
#include "ReportGen.h"

#include "app/Main.h"
#include "designer/Childwin.h"
#include "platform/IniFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string Shape(int elements, int bands) { return std::to_string(elements) + "x" + std::to_string(bands); }

void LoadReport(benchmark::State& state, const std::string& name, const QString& path)
{
    for (auto _ : state) {
        auto* w = new TMDIChild(MainForm);
        w->SetCaption(path);
        Flush();
        const TStopwatch t;
        w->LoadReport(path);
        Flush();  // shown and painted: what the user waits for
        Record(state, name, t.Seconds());
        CloseReport(w);
    }
}

void SaveReport(benchmark::State& state, const std::string& name, const QString& path)
{
    const QString out = QFileInfo(path).absolutePath() + QStringLiteral("/saved.rpt");
    TMDIChild* w = OpenReport(path);
    for (auto _ : state) {
        const TStopwatch t;
        w->SaveReport(out);
        Record(state, name, t.Seconds());
    }
    CloseReport(w);
}

// The floor: the file's bytes read with read() and scanned once for line
// ends with memchr, into a buffer of the file's size.
void IniFloor(benchmark::State& state, const std::string& name, const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    size_t lines = 0;
    for (auto _ : state) {
        const TStopwatch t;
        const int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0)
            Fail(QStringLiteral("cannot read ") + path);
        std::vector<char> buf(size_t(st.st_size));
        size_t got = 0;
        while (got < buf.size()) {
            const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        ::close(fd);
        for (const char *p = buf.data(), *end = p + got;
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p)
            ++lines;
        Record(state, name, t.Seconds());
    }
    benchmark::DoNotOptimize(lines);
}

// The file parsed by the INI layer, nothing read from it.
void IniParse(benchmark::State& state, const std::string& name, const QString& path)
{
    for (auto _ : state) {
        const TStopwatch t;
        const TIniFile ini(path);
        benchmark::DoNotOptimize(&ini);
        Record(state, name, t.Seconds());
    }
}

// Parsed, then every value of every section read, as the loader asks.
void IniReadAll(benchmark::State& state, const std::string& name, const QString& path)
{
    qsizetype total = 0;
    for (auto _ : state) {
        const TStopwatch t;
        const TIniFile ini(path);
        for (const QString& s : ini.ReadSections())
            for (const QString& k : ini.ReadSection(s))
                total += ini.ReadString(s, k, QString()).size();
        Record(state, name, t.Seconds());
    }
    benchmark::DoNotOptimize(total);
}

// The same through QSettings in INI format. QSettings keeps a parsed file
// while its time stamp stays, so each run gives the file a new one first.
void IniQSettings(benchmark::State& state, const std::string& name, const QString& path)
{
    QDateTime stamp = QDateTime::currentDateTime().addYears(-1);
    qsizetype total = 0;
    for (auto _ : state) {
        {
            QFile f(path);
            stamp = stamp.addSecs(1);
            if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(stamp, QFileDevice::FileModificationTime))
                Fail(QStringLiteral("cannot stamp ") + path);
        }
        const TStopwatch t;
        QSettings st(path, QSettings::IniFormat);
        for (const QString& g : st.childGroups()) {
            st.beginGroup(g);
            for (const QString& k : st.childKeys())
                total += st.value(k).toString().size();
            st.endGroup();
        }
        Record(state, name, t.Seconds());
    }
    benchmark::DoNotOptimize(total);
}

// 100,000 elements on one band once crashed the program as the band
// painted; a crash must not take the other figures with it, so the shape is
// opened, painted and saved in a child process first, and measured here
// only when that child ran to its end.
TChildRun OneBandProbe;

void MemoryFigures(TSummary& sum)
{
    std::printf("\nMemory of a loaded report (child processes; growth over the program's forms)\n");
    struct TCase {
        const char* Name;
        QString Path;
        int Timeout;
        int Elements = 0;  // growth per element when set, else peak against the file
        bool Probe = false;
    };
    const TCase cases[] = {
        {"10,000 elements over 10 bands", ReportPath(10000, 10), 120, 10000},
        {"100,000 elements on one band", ReportPath(100000, 1), 0, 100000, true},
        {"1M small sections",
         ScratchFile(QStringLiteral("sections1M.rpt"), [] { return GenerateSmallSections(1000000); }), 240},
        {"one 50 MB caption",
         ScratchFile(QStringLiteral("caption50M.rpt"), [] { return GenerateLongCaption(qsizetype(50) << 20); }), 240},
    };
    for (const TCase& c : cases) {
        const TChildRun m = c.Probe ? OneBandProbe : OpenInChild(c.Path, c.Timeout);
        const std::string what = std::string("Memory, ") + c.Name;
        if (!m.Error.isEmpty()) {
            sum.NotMeasured(what, m.Error);
            continue;
        }
        std::printf("  %-64s file %.1f MB, growth %.1f MB, peak %.1f MB\n", c.Name, m.FileBytes / 1048576.0,
                    (m.LoadedKb - m.BaseKb) / 1024.0, (m.PeakKb - m.BaseKb) / 1024.0);
        if (c.Elements > 0)
            sum.Check(what + ", growth per element", (m.LoadedKb - m.BaseKb) / double(c.Elements), 6, true, "kB");
        else
            sum.Check(what + ", peak / file size", (m.PeakKb - m.BaseKb) * 1024.0 / double(m.FileBytes), 20, true,
                      "times");
    }
}

int RunAll(int argc, char** argv)
{
    // Before Google Benchmark takes its arguments out.
    const bool oneBand = FilterMentions(argc, argv, "100000x1");
    const bool memory = FilterMentions(argc, argv, "Memory");
    benchmark::Initialize(&argc, argv);
    // (elements, bands, load iterations, save iterations)
    struct TSize {
        int Elements, Bands, Loads, Saves;
    };
    const TSize sizes[] = {
        {100, 10, 20, 20}, {1000, 10, 10, 10}, {10000, 10, 5, 5}, {10000, 1, 8, 10}, {100000, 1, 2, 3}};
    if (oneBand)
        OneBandProbe = OpenInChild(ReportPath(100000, 1), 300);
    else
        OneBandProbe.Error = QStringLiteral("left out by the filter");
    for (const TSize& s : sizes) {
        const std::string shape = Shape(s.Elements, s.Bands);
        const int e = s.Elements, b = s.Bands;
        if (s.Bands == 1 && s.Elements == 100000 && !OneBandProbe.Error.isEmpty())
            continue;
        Register("LoadReport/" + shape, s.Loads,
                 [=](benchmark::State& st) { LoadReport(st, "LoadReport/" + shape, ReportPath(e, b)); });
        Register("SaveReport/" + shape, s.Saves,
                 [=](benchmark::State& st) { SaveReport(st, "SaveReport/" + shape, ReportPath(e, b)); });
    }
    for (const auto& [bands, runs] : {std::pair{1000, 3}, std::pair{10000, 2}}) {
        const std::string name = "LoadBands/" + std::to_string(bands);
        Register(name, runs, [=](benchmark::State& st) { LoadReport(st, name, ReportPath(0, bands)); });
    }
    using TIniBody = void (*)(benchmark::State&, const std::string&, const QString&);
    for (const auto& [name, body] : {std::pair<const char*, TIniBody>{"Ini/Floor", IniFloor},
                                     {"Ini/Parse", IniParse},
                                     {"Ini/ReadAll", IniReadAll},
                                     {"Ini/QSettings", IniQSettings}}) {
        const std::string n = name;
        Register(n, 30, [=](benchmark::State& st) { body(st, n, ReportPath(10000, 10)); });
    }
    benchmark::RunSpecifiedBenchmarks();

    TSummary sum;
    std::printf("\nSummary (medians of the iterations; ratios are what the targets bound)\n");
    for (const char* op : {"LoadReport/", "SaveReport/"}) {
        const std::string o = op;
        sum.Linear(o + "10000x10", 10000, o + "1000x10", 1000, 1.5);
        sum.Linear(o + "1000x10", 1000, o + "100x10", 100, 1.5);
        if (OneBandProbe.Error.isEmpty())
            sum.Linear(o + "100000x1", 100000, o + "10000x1", 10000, 1.5);
        else
            sum.NotMeasured(o + "100000x1", OneBandProbe.Error);
    }
    sum.Linear("LoadBands/10000", 10000, "LoadBands/1000", 1000, 1.5);
    const double floor = Median("Ini/Floor");
    const auto overFloor = [&](const char* name) {
        const double t = Median(name);
        return t < 0 || floor <= 0 ? -1 : t / floor;
    };
    sum.Check("Ini/Parse / Ini/Floor (10,000-element file)", overFloor("Ini/Parse"), 5, true, "times");
    sum.Check("Ini/ReadAll / Ini/Floor", overFloor("Ini/ReadAll"), 8, true, "times");
    const double ours = Median("Ini/ReadAll"), qs = Median("Ini/QSettings");
    sum.Check("Ini/QSettings / Ini/ReadAll", ours <= 0 || qs < 0 ? -1 : qs / ours, 3, false, "times");
    if (memory)
        MemoryFigures(sum);
    else
        sum.NotMeasured("Memory", QStringLiteral("left out by the filter"));

    std::printf("\nFigures (medians)\n\n| Report | Load | Save |\n|---|---|---|\n");
    for (const TSize& s : sizes) {
        const std::string shape = Shape(s.Elements, s.Bands);
        std::printf("| %s elements %s %d band%s | %s | %s |\n",
                    qPrintable(QLocale(QLocale::English).toString(s.Elements)), s.Bands > 1 ? "over" : "on", s.Bands,
                    s.Bands > 1 ? "s" : "", Millis("LoadReport/" + shape).c_str(),
                    Millis("SaveReport/" + shape).c_str());
    }
    for (int bands : {1000, 10000})
        std::printf("| %s bands | %s | |\n", qPrintable(QLocale(QLocale::English).toString(bands)),
                    Millis("LoadBands/" + std::to_string(bands)).c_str());
    std::printf(
        "\n| INI, 10,000-element file (%.1f MB) | Floor | Parse | ReadAll | QSettings |\n|---|---|---|---|---|\n"
        "| | %s | %s | %s | %s |\n",
        QFileInfo(ReportPath(10000, 10)).size() / 1048576.0, Millis("Ini/Floor").c_str(), Millis("Ini/Parse").c_str(),
        Millis("Ini/ReadAll").c_str(), Millis("Ini/QSettings").c_str());
    benchmark::Shutdown();
    return sum.Missed ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv)
{
    return RunWithForms(argc, argv, [&] { return RunAll(argc, argv); });
}
