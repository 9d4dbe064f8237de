// Benchmarks of what a user does in a design window, headless, with targets,
// on four report shapes: 1,000 elements on one band, 10,000 over 10 bands,
// 10,000 on one band and 100,000 over 10 bands (and, for the repaint only,
// 100,000 on one band). Everything goes through the real input road: QTest
// mouse and key events sent to the top-level window (the main frame, or the
// object inspector for its keys), processed until painted, with the
// inspector window shown as the program shows it. Each action:
//   Press      a left-button press that selects an element, alternating
//              between two elements of different kinds (a label and a shape
//              when there are), so the inspector changes every time;
//   Repaint    the whole visible page repainted (an update of the report
//              component, processed until painted);
//   DragStep   one mouse move of a drag, one pixel right and back;
//   BandType   a band's type changed in the inspector's pick list (the last
//              band, to the page header and back: every band moves);
//   AddBand    the "New Band" tool button clicked;
//   Pdf        a 10-page PDF: the report's pages painted in turn, from the
//              first again while fewer than 10 are written;
//   Close      the design window closed and destroyed;
//   Inspect    InspectControl alone, a label and a shape in turn.
// The exit code is 1 when a target is missed or a figure is not measured.
#include "BenchSupport.h"

#include "app/Main.h"
#include "designer/Childwin.h"
#include "designer/DsgClasses.h"
#include "inspector/ObjInspectorU.h"
#include "reportpack/QRPrinter.h"
#include "reportpack/QuickRep.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TShape {
    int Elements, Bands;
    std::string Name() const { return std::to_string(Elements) + "x" + std::to_string(Bands); }
};

// One design window kept open from one benchmark of a shape to the next;
// opening a large report takes longer than most actions measured on it.
struct TOpen {
    TShape Shape{0, 0};
    TMDIChild* Window = nullptr;
} Current;

void Discard()
{
    if (Current.Window)
        CloseReport(Current.Window);
    Current.Window = nullptr;
}

TMDIChild* Window(const TShape& shape)
{
    if (Current.Window && (Current.Shape.Elements != shape.Elements || Current.Shape.Bands != shape.Bands))
        Discard();
    if (!Current.Window) {
        Current.Window = OpenReport(ReportPath(shape.Elements, shape.Bands));
        Current.Shape = shape;
    }
    // Each benchmark starts at the page's top-left corner, as it opens.
    Current.Window->ScrollBox()->horizontalScrollBar()->setValue(0);
    Current.Window->ScrollBox()->verticalScrollBar()->setValue(0);
    Flush();
    return Current.Window;
}

QWidget* Top(TMDIChild* w) { return w->window(); }

// Counts the paint events of one widget.
class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget* w) : FWidget(w) { w->installEventFilter(this); }
    ~TPaintCount() override { FWidget->removeEventFilter(this); }
    int Count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Count;
        return false;
    }

private:
    QWidget* FWidget;
};

// A point of a band, in the band's pixels, that the user can press: inside
// the part of the band the scroll area shows, and not under another window
// (on a desktop the inspector floats over the main frame).
bool Shown(TMDIChild* w, TQRBand* band, const QPoint& p)
{
    QWidget* vp = w->ScrollBox()->viewport();
    const QRect seen(band->mapFrom(vp, QPoint(0, 0)), vp->size());
    if (!seen.contains(p) || !QRect(0, 0, band->Width(), band->Height()).contains(p))
        return false;
    const QWidget* under = QApplication::widgetAt(band->mapToGlobal(p));
    return under && (under == band || band->isAncestorOf(under));
}

// The elements of the band that can be pressed where the user sees them:
// the point (Left + 2, Top + 2) shown and covered by no element above.
// Searched from the top of the stacking order; at most count, each of a
// kind not found yet when distinct is set.
QList<TQRPrintable*> Pressable(TMDIChild* w, TQRBand* band, int count, bool distinct)
{
    const QList<TQRPrintable*> all = band->Elements();
    QList<TQRPrintable*> found;
    QStringList kinds;
    for (qsizetype k = all.size() - 1; k >= 0 && found.size() < count; --k) {
        TQRPrintable* e = all[k];
        const QPoint p(e->Left() + 2, e->Top() + 2);
        if (e->Width() < 6 || e->Height() < 6 || !Shown(w, band, p) || (distinct && kinds.contains(e->ClassName())))
            continue;
        bool covered = false;
        for (qsizetype j = k + 1; j < all.size() && !covered; ++j)
            covered = QRect(all[j]->Left(), all[j]->Top(), all[j]->Width(), all[j]->Height()).contains(p);
        if (!covered) {
            found << e;
            kinds << e->ClassName();
        }
    }
    return found;
}

TQRBand* FirstBand(TMDIChild* w)
{
    const QList<TQRBand*> bands = w->MainQR->Bands();
    if (bands.isEmpty())
        Fail(QStringLiteral("no band loaded"));
    return bands.first();
}

// The press point of an element in the top-level window.
QPoint At(TMDIChild* w, TQRPrintable* e)
{
    auto* band = dynamic_cast<TQRBand*>(e->ParentControl());
    if (!band)
        Fail(QStringLiteral("an element outside a band"));
    return band->mapTo(Top(w), QPoint(e->Left() + 2, e->Top() + 2));
}

void Press(QWidget* top, const QPoint& at) { QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at); }

void Release(QWidget* top, const QPoint& at) { QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at); }

void PressBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    QWidget* top = Top(w);
    const QList<TQRPrintable*> two = Pressable(w, FirstBand(w), 2, true);
    if (two.size() < 2)
        Fail(QStringLiteral("no two elements to press"));
    int step = 0;
    for (auto _ : state) {
        TQRPrintable* e = two[++step & 1];
        const QPoint at = At(w, e);
        const TStopwatch t;
        Press(top, at);
        Flush();
        Record(state, name, t.Seconds());
        const bool selected = w->FSelection == QList<TControl*>{e} && InspectorInternals().FControl == e;
        Release(top, at);
        Flush();
        if (!selected)
            Fail(QStringLiteral("the press did not select the element and show it in the inspector"));
    }
}

void RepaintBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    // The report component and its bands: an update of the scroll area's
    // viewport alone repaints only the viewport, as the page covers it.
    const TPaintCount page(w->MainQR), band(FirstBand(w));
    for (auto _ : state) {
        const int before = page.Count, bandBefore = band.Count;
        const TStopwatch t;
        w->MainQR->update();
        Flush();
        Record(state, name, t.Seconds());
        if (page.Count == before || band.Count == bandBefore)
            Fail(QStringLiteral("the page was not painted"));
    }
}

void DragBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    QWidget* top = Top(w);
    const QList<TQRPrintable*> one = Pressable(w, FirstBand(w), 1, false);
    if (one.isEmpty())
        Fail(QStringLiteral("no element to drag"));
    TQRPrintable* e = one.first();
    const QPoint at = At(w, e);
    Press(top, at);
    Flush();
    const int x0 = e->Left();
    QTest::mouseMove(top->windowHandle(), at + QPoint(1, 0));
    Flush();
    // A step that does not move the element measures nothing.
    const bool follows = e->Left() == x0 + 1;
    int step = 0;
    if (follows) {
        for (auto _ : state) {
            // Right and back: the element stays inside its band.
            const QPoint to = at + QPoint((++step & 1) ? 0 : 1, 0);
            const TStopwatch t;
            QTest::mouseMove(top->windowHandle(), to);
            Flush();
            Record(state, name, t.Seconds());
        }
    }
    QTest::mouseMove(top->windowHandle(), at);
    Release(top, at);
    Flush();
    if (!follows)
        Fail(QStringLiteral("the element does not follow the mouse"));
    if (e->Left() != x0)
        Fail(QStringLiteral("the element did not come back"));
}

QPoint CellPoint(int row)
{
    TControlStringGrid* g = InspectorInternals().FGrid;
    const QRect r = g->visualRect(g->model()->index(row, 1));
    return g->viewport()->mapTo(ObjInspector, r.center());
}

// A point of the band that no element covers, shown in the scroll area
// (the band scrolled into view first).
QPoint BandPoint(TMDIChild* w, TQRBand* band)
{
    const QPoint middle = band->mapTo(w->ScrollBox()->widget(), QPoint(band->Width() / 2, band->Height() / 2));
    w->ScrollBox()->ensureVisible(middle.x(), middle.y(), band->Width() / 2, band->Height() / 2);
    Flush();
    const int width = band->Width(), height = band->Height();
    std::vector<char> covered(size_t(qMax(0, width)) * size_t(qMax(0, height)), 0);
    for (TQRPrintable* e : band->Elements()) {
        const QRect r = QRect(e->Left(), e->Top(), e->Width(), e->Height()) & QRect(0, 0, width, height);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(covered.begin() + qsizetype(y) * width + r.left(), r.width(), 1);
    }
    // From the bottom right, where the generated reports leave room.
    for (int y = height - 2; y >= 1; --y)
        for (int x = width - 2; x >= 1; --x)
            if (!covered[size_t(y) * size_t(width) + size_t(x)] && Shown(w, band, QPoint(x, y)))
                return band->mapTo(Top(w), QPoint(x, y));
    Fail(QStringLiteral("no free point of the band in view"));
}

void BandTypeBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    auto* band = dynamic_cast<TDsgBand*>(w->MainQR->Bands().last());
    if (!band)
        Fail(QStringLiteral("no band loaded"));
    const QPoint at = BandPoint(w, band);
    Press(Top(w), at);
    Flush();
    Release(Top(w), at);
    Flush();
    if (InspectorInternals().FControl != band)
        Fail(QStringLiteral("the band is not inspected"));
    // The click into the inspector makes it the active window, as a
    // window manager does; then row 2, "BandType", is selected.
    ObjInspector->activateWindow();
    if (!QTest::qWaitForWindowActive(ObjInspector))
        Fail(QStringLiteral("the inspector does not become active"));
    QWindow* inspector = ObjInspector->windowHandle();
    QTest::mouseClick(inspector, Qt::LeftButton, {}, CellPoint(2));
    Flush();
    const TQRBandType from = band->BandType();
    // Up from a detail gives the page header, down from a title too.
    const Qt::Key there = from == rbTitle ? Qt::Key_Down : Qt::Key_Up;
    const Qt::Key back = there == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up;
    int step = 0;
    const auto pickList = [&] {
        // A double click opens the pick list over the value.
        QTest::mouseDClick(inspector, Qt::LeftButton, {}, CellPoint(2));
        Flush();
        if (!InspectorInternals().FGrid->FCombo->isVisible() || InspectorInternals().FControl != band)
            Fail(QStringLiteral("the band type's pick list does not open"));
    };
    for (auto _ : state) {
        const bool away = (++step & 1) != 0;
        pickList();
        const TStopwatch t;
        QTest::keyClick(inspector, away ? there : back);
        Flush();
        Record(state, name, t.Seconds());
        if ((band->BandType() == from) == away)
            Fail(QStringLiteral("the band's type did not change"));
    }
    if (band->BandType() != from) {
        pickList();
        QTest::keyClick(inspector, back);
        Flush();
    }
}

void AddBandBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    QWidget* button = MainForm->tBtnBand;
    const QPoint at = button->mapTo(MainForm, button->rect().center());
    for (auto _ : state) {
        const auto before = w->MainQR->Bands().size();
        const TStopwatch t;
        QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, {}, at);
        Flush();
        Record(state, name, t.Seconds());
        if (w->MainQR->Bands().size() != before + 1)
            Fail(QStringLiteral("no band was added"));
    }
    // The report is no longer the shape's.
    Discard();
}

void PdfBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    const QString out = QFileInfo(ReportPath(shape.Elements, shape.Bands)).absolutePath() + QStringLiteral("/out.pdf");
    for (auto _ : state) {
        const TStopwatch t;
        {
            TQuickRep& report = *w->MainQR;
            const QList<TQRReportPage> pages = LayoutReport(report);
            if (pages.isEmpty())
                Fail(QStringLiteral("the report prints no page"));
            QPdfWriter pdf(out);
            pdf.setPageLayout(ReportPageLayout(report));
            QPainter painter(&pdf);
            for (int i = 0; i < 10; ++i) {
                if (i > 0)
                    pdf.newPage();
                PaintReportPage(report, pages[i % pages.size()], painter, pdf.logicalDpiX() / 96.0);
            }
        }
        Record(state, name, t.Seconds());
    }
}

void CloseBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    for (auto _ : state) {
        TMDIChild* w = Window(shape);
        Current.Window = nullptr;
        w->FModified = false;
        const TStopwatch t;
        w->Close();
        Flush();
        Record(state, name, t.Seconds());
        if (MainForm->Children().contains(w))
            Fail(QStringLiteral("the window was not closed"));
    }
}

void InspectBench(benchmark::State& state, const std::string& name, const TShape& shape)
{
    TMDIChild* w = Window(shape);
    const QList<TQRPrintable*> two = Pressable(w, FirstBand(w), 2, true);
    if (two.size() < 2)
        Fail(QStringLiteral("no two elements"));
    int step = 0;
    for (auto _ : state) {
        const TStopwatch t;
        ObjInspector->InspectControl(two[++step & 1]);
        Flush();
        Record(state, name, t.Seconds());
    }
}

using TBody = void (*)(benchmark::State&, const std::string&, const TShape&);
struct TAction {
    const char* Name;
    TBody Body;
    int Runs[4];  // iterations on the four shapes
};
const TShape Shapes[] = {{1000, 1}, {10000, 10}, {10000, 1}, {100000, 10}};
// In this order on each shape: the actions that leave the report as it was
// first, then closing, then adding bands (on a report opened again).
const TAction Actions[] = {
    {"Press", PressBench, {20, 10, 10, 3}},     {"Repaint", RepaintBench, {20, 10, 10, 3}},
    {"DragStep", DragBench, {60, 30, 30, 10}},  {"BandType", BandTypeBench, {20, 10, 10, 4}},
    {"Inspect", InspectBench, {20, 10, 10, 4}}, {"Pdf", PdfBench, {3, 2, 2, 1}},
    {"Close", CloseBench, {5, 9, 9, 3}},        {"AddBand", AddBandBench, {10, 5, 5, 2}},
};

std::string Key(const char* action, const TShape& s) { return std::string(action) + "/" + s.Name(); }

int RunAll(int argc, char** argv)
{
    // Before Google Benchmark takes its arguments out.
    const bool oneBand = FilterMentions(argc, argv, "100000x1");
    benchmark::Initialize(&argc, argv);
    for (int i = 0; i < 4; ++i)
        for (const TAction& a : Actions) {
            const std::string name = Key(a.Name, Shapes[i]);
            const TShape shape = Shapes[i];
            const TBody body = a.Body;
            Register(name, a.Runs[i], [=](benchmark::State& st) { body(st, name, shape); });
        }
    // 100,000 elements on one band once crashed the program as the band
    // painted: measured only when a child process opened, painted and saved
    // it, so that a crash does not take the other figures with it.
    const TShape huge{100000, 1};
    const std::string hugeRepaint = Key("Repaint", huge);
    TChildRun probe;
    if (oneBand)
        probe = OpenInChild(ReportPath(huge.Elements, huge.Bands), 300);
    else
        probe.Error = QStringLiteral("left out by the filter");
    if (probe.Error.isEmpty())
        Register(hugeRepaint, 3, [=](benchmark::State& st) { RepaintBench(st, hugeRepaint, huge); });
    benchmark::RunSpecifiedBenchmarks();
    Discard();

    {
        TMDIChild* w = OpenReport(ReportPath(10, 1));
        const QWidget* vp = w->ScrollBox()->viewport();
        std::printf("\nThe page shown: a viewport of %d x %d pixels in a main frame of %d x %d\n", vp->width(),
                    vp->height(), MainForm->width(), MainForm->height());
        CloseReport(w);
    }

    TSummary sum;
    std::printf("\nSummary (medians of the iterations)\n");
    for (const TShape& s : {Shapes[1], Shapes[2]}) {
        sum.WithinFrames(Key("Press", s), 1);
        sum.WithinFrames(Key("DragStep", s), 1);
        sum.WithinFrames(Key("BandType", s), 1);
        sum.WithinFrames(Key("Repaint", s), 3);
    }
    sum.WithinFrames(Key("Inspect", Shapes[2]), 1);
    sum.Linear(Key("Close", Shapes[3]), 100000, Key("Close", Shapes[1]), 10000, 1.5);
    sum.Linear(Key("Pdf", Shapes[3]), 100000, Key("Pdf", Shapes[1]), 10000, 1.5);
    if (probe.Error.isEmpty())
        sum.Linear(hugeRepaint, 100000, Key("Repaint", Shapes[2]), 10000, 1.5);
    else
        sum.NotMeasured(hugeRepaint, probe.Error);

    std::printf(
        "\nFigures (medians)\n\n| Action | 1k on one band | 10k over 10 bands | 10k on one band | "
        "100k over 10 bands |\n|---|---|---|---|---|\n");
    for (const TAction& a : Actions) {
        std::printf("| %s |", a.Name);
        for (const TShape& s : Shapes)
            std::printf(" %s |", Millis(Key(a.Name, s)).c_str());
        std::printf("\n");
    }
    std::printf("\nRepaint of the visible page, 100k on one band: %s\n", Millis(hugeRepaint).c_str());
    benchmark::Shutdown();
    return sum.Missed ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv)
{
    return RunWithForms(argc, argv, [&] { return RunAll(argc, argv); });
}
