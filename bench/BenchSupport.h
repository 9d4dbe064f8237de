#pragma once
// What the benchmarks share: the program's forms around them (main frame and
// object inspector shown, as the program starts), report files made up in a
// scratch folder, design windows opened and closed as "Open" and closing do,
// the times of every iteration, and a summary of the figures against their
// targets.
//
// Every benchmark times each iteration itself (manual time) and keeps the
// time; the summary compares the median of all iterations of a benchmark, so
// that a build running beside it on the shared machine moves the figure less.
#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TMDIChild;

// Lets every pending event run: input, the repaints it caused (widget
// updates are posted events, painted when processed), idle work and the
// deferred deletes.
void Flush();

// A file in the scratch folder, written by make() the first time it is asked for.
QString ScratchFile(const QString& name, const std::function<QByteArray()>& make);
// A report of the given elements spread over the given bands (ReportGen.h).
QString ReportPath(int elements, int bands);

// A design window with the file loaded, shown and painted, and active, as
// "Open" leaves it. Raises the platform's exception on failure.
TMDIChild* OpenReport(const QString& path);
// Closes the window as the user does (unmodified, so nothing is asked) and
// lets it be destroyed.
void CloseReport(TMDIChild* w);

// Seconds on a steady clock.
class TStopwatch {
public:
    TStopwatch() : FStart(std::chrono::steady_clock::now()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count(); }

private:
    std::chrono::steady_clock::time_point FStart;
};

// The iteration times of every benchmark, by name.
std::map<std::string, std::vector<double>>& Samples();
// Gives the iteration its time and keeps it under the name.
void Record(benchmark::State& state, const std::string& name, double seconds);
// Median of the kept times; -1 when there are none.
double Median(const std::string& name);

// Runs the body and turns the platform's errors and a failed check into a
// failed benchmark.
void Guard(benchmark::State& state, const std::function<void()>& body);
// Raises the platform's exception with the text: a check that failed.
[[noreturn]] void Fail(const QString& text);

// Registers a benchmark timed by hand, with a fixed count of iterations.
benchmark::internal::Benchmark* Register(const std::string& name, int iterations,
                                         std::function<void(benchmark::State&)> body);

// The figures against their targets, printed line by line; Missed is set by
// any target missed or any figure not measured.
struct TSummary {
    bool Missed = false;
    // value at most bound (upper) or at least bound.
    void Check(const std::string& what, double value, double bound, bool upper, const char* unit);
    // The median of a benchmark within frames of 60 Hz.
    void WithinFrames(const std::string& name, double frames);
    // Time per item of the large run over that of the small run, at most bound.
    void Linear(const std::string& large, double largeItems, const std::string& small, double smallItems, double bound);
    void NotMeasured(const std::string& what, const QString& why);
};

// Milliseconds of a median for tables ("-" when not measured).
std::string Millis(const std::string& name);

// The program's forms around the benchmarks: the application object, main
// frame and inspector shown and the frame active, a dialog seam that never
// blocks. run() registers and runs the benchmarks and returns the exit code.
int RunWithForms(int& argc, char** argv, const std::function<int()>& run);

// Resident set size and its peak of this process, in kB (-1 when unknown).
long ResidentKb();
long PeakResidentKb();
// Sets the peak to what is resident now (Linux: /proc/self/clear_refs);
// false when the system does not allow it.
bool ResetPeakResident();

// A report opened in a child process (this program run with --open-in-child
// FILE), so that nothing else of this run counts and a crash ends only the
// child: the child starts the program's forms, sets its peak to what is
// resident then (the base), opens the report as "Open" does (shown and
// painted), saves it, and prints its resident size and its peak since the
// base. Growth = loaded - base; peak growth = peak - base.
struct TChildRun {
    qint64 FileBytes = 0;
    long BaseKb = -1, LoadedKb = -1, PeakKb = -1;
    QString Error;  // empty when the child ran to its end
};
TChildRun OpenInChild(const QString& path, int timeoutSeconds);

// False when the arguments give a --benchmark_filter that does not contain
// the word: the costly steps outside Google Benchmark (child processes) run
// only for a whole run or a filter that names them.
bool FilterMentions(int argc, char** argv, const char* word);
