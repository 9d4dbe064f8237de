/*
 * Breaks a report into pages and paints them on a printer, a PDF device or an image. LayoutReport
 * measures in design pixels from the paper's top edge and yields pages of placed band parts, and
 * printing, rendering and counting all start from that list. PaintReportPage then draws one page
 * at a given scale, so breaks do not depend on the device. The parts point to the report's own
 * bands, so the report must outlive the list and keep its bands unchanged until painting ends.
 */
#include "reportpack/QRPrinter.h"

#include <QPageSize>
#include <QPrinter>
#include <cmath>

#include "platform/SysUtils.h"
#include "reportpack/QuickRep.h"

namespace {
// Millimetres to design pixels, unrounded: the printed page keeps its exact
// margins.
double MmToDesign(double mm) { return mm * 96.0 / 25.4; }

// A negative height counts as 0, so placing a band never moves the flow position back up.
double BandHeight(const TQRBand* band) { return qMax(0, band->Height()); }

// Hidden elements are left out, so a report holding nothing else counts as empty in Run.
QList<TQRPrintable*> LooseElements(const TQuickRep& report)
{
    QList<TQRPrintable*> out;
    for (TControl* c : report.ChildControls())
        if (auto* e = dynamic_cast<TQRPrintable*>(c); e && e->Visible())
            out.append(e);
    return out;
}

[[noreturn]] void Refuse(const char* format, int limit)
{
    throw EQRPrintError(Exception::Fmt(QString::fromLatin1(format), {QString::number(limit)}));
}

// Raises the error of a page that cannot be printed: a measure that is not
// finite or beyond the largest page, or no room inside the margins.
void CheckPrintable(const TQRPage& pg)
{
    // Runs before any conversion to pixels, so the layout works with finite numbers only. In the
    // second test a page 210 mm wide with margins of 100 and 110 leaves 0 and is refused.
    for (const double mm :
         {pg.Width(), pg.Length(), pg.LeftMargin(), pg.RightMargin(), pg.TopMargin(), pg.BottomMargin()})
        if (!(std::fabs(mm) <= QRPrinterMaxPageMm))  // NaN too
            Refuse(QRPrinterMsg::PageTooLarge, int(QRPrinterMaxPageMm));
    if (!(pg.Width() - pg.LeftMargin() - pg.RightMargin() > 0 && pg.Length() - pg.TopMargin() - pg.BottomMargin() > 0))
        throw EQRPrintError(QString::fromLatin1(QRPrinterMsg::NoRoom));
}

// Builds the pages one after the other.
class TPager {
public:
    explicit TPager(const TQuickRep& report) : FReport(report)
    {
        const TQRPage& pg = report.Page();
        CheckPrintable(pg);
        FTopMargin = MmToDesign(pg.TopMargin());
        // The lower edge of the printable area, measured from the paper's top: 297 mm with a 10 mm
        // margin gives 287 * 96 / 25.4, about 1084.7 pixels.
        FBottom = MmToDesign(pg.Length()) - MmToDesign(pg.BottomMargin());
        for (TQRBand* b : report.Bands()) {
            if (!b->BandEnabled())
                continue;
            switch (b->BandType()) {
            case rbPageHeader: FHeaders.append(b); break;
            case rbColumnHeader: FColumnHeaders.append(b); break;
            case rbPageFooter:
                FFooters.append(b);
                // The footers' total height is needed before the first band is placed, because
                // Place keeps that room free on each page.
                FFooterHeight += BandHeight(b);
                break;
            case rbOverlay: FOverlays.append(b); break;
            default: FFlow.append(b); break;
            }
        }
    }

    QList<TQRReportPage> Run()
    {
        const bool hasBands = !FHeaders.isEmpty() || !FColumnHeaders.isEmpty() || !FFooters.isEmpty()
                              || !FOverlays.isEmpty() || !FFlow.isEmpty();
        if (!hasBands && LooseElements(FReport).isEmpty() && !FReport.PrintIfEmpty())
            return {};
        StartPage();
        // Set while the first page is the only one, so loose elements are painted on that page
        // alone.
        FPages.last().Loose = true;
        bool titles = true;
        for (TQRBand* b : FFlow) {
            if (titles && b->BandType() != rbTitle) {
                // on the first page the column headers follow the titles
                titles = false;
                // If the titles ran on to a second page, StartPage has already put the column
                // headers there. Here they go through Place and count as flow, so they can
                // themselves move to a new page.
                if (FPages.size() == 1)
                    for (TQRBand* c : FColumnHeaders)
                        Place(c);
            }
            Place(b);
        }
        // Reached with titles still set when no other band followed the titles, or the flow is
        // empty: the column headers are still due.
        if (titles && FPages.size() == 1)
            for (TQRBand* c : FColumnHeaders)
                Place(c);
        FinishPage(true);
        return FPages;
    }

private:
    // Needs a started page. Each part of a cut band and each repeated header counts towards the
    // limit, which bounds the whole report, not one page.
    void Put(TQRBand* band, double top, double from, double height)
    {
        if (++FPrinted > QRPrinterMaxPrintedBands)
            Refuse(QRPrinterMsg::TooManyBands, QRPrinterMaxPrintedBands);
        FPages.last().Bands.append({band, top, from, height});
    }

    void StartPage()
    {
        const bool first = FPages.isEmpty();
        if (FPages.size() >= QRPrinterMaxPages)
            Refuse(QRPrinterMsg::TooManyPages, QRPrinterMaxPages);
        FPages.append(TQRReportPage());
        FY = FTopMargin;
        if (!first || (FReport.Options() & FirstPageHeader))
            for (TQRBand* b : FHeaders) {
                Put(b, FY, 0, BandHeight(b));
                FY += BandHeight(b);
            }
        // The first page's column headers are left to Run, which places them after the titles.
        if (!first)
            for (TQRBand* b : FColumnHeaders) {
                Put(b, FY, 0, BandHeight(b));
                FY += BandHeight(b);
            }
        // Where the flow begins on this page; Place compares FY with it to tell whether the page
        // holds any flow yet.
        FFlowStart = FY;
    }

    void FinishPage(bool last)
    {
        // A report of one page has only a last page, so there the option alone decides. The
        // footers' room stays reserved even when they are not printed, since Place cannot know
        // which page will be the last.
        if (!last || (FReport.Options() & LastPageFooter)) {
            double y = FBottom - FFooterHeight;
            for (TQRBand* b : FFooters) {
                Put(b, y, 0, BandHeight(b));
                y += BandHeight(b);
            }
        }
        // Added last, so overlays paint over the page's other bands; they all start at the top
        // margin and take no room from the flow.
        for (TQRBand* b : FOverlays)
            Put(b, FTopMargin, 0, BandHeight(b));
    }

    void NewPage()
    {
        FinishPage(false);
        StartPage();
    }

    // Places a flowing band, moving it to the next page or cutting it.
    void Place(TQRBand* band)
    {
        // Absorbs rounding in the summed heights, so a band that fits exactly is not pushed to the
        // next page.
        constexpr double slack = 1e-6;
        double from = 0, rest = BandHeight(band);
        for (;;) {
            const double room = FBottom - FFooterHeight - FY;
            // A band of no height stays on this page even when no room is left.
            if (rest <= room + slack || rest == 0) {
                Put(band, FY, from, rest);
                FY += rest;
                return;
            }
            if (FBottom - FFooterHeight - FFlowStart <= slack) {
                // no room even on an empty page: print it here, cut off at the margin
                Put(band, FY, from, rest);
                FY += rest;
                return;
            }
            const bool pageHoldsFlow = FY > FFlowStart + slack;
            // A band that does not fit first moves whole to a fresh page. It is cut only if it is
            // too tall for that page as well.
            if (pageHoldsFlow) {
                NewPage();
                continue;
            }
            // With 1000 pixels of flow room on each page, a band of 2500 becomes parts starting at
            // 0, 1000 and 2000, the last 500 high. The room exceeds the slack here, so each turn
            // shortens the rest and the loop ends.
            Put(band, FY, from, room);
            from += room;
            rest -= room;
            NewPage();
        }
    }

    const TQuickRep& FReport;
    double FTopMargin = 0, FBottom = 0, FFooterHeight = 0, FY = 0, FFlowStart = 0;
    int FPrinted = 0;
    QList<TQRBand*> FHeaders, FColumnHeaders, FFooters, FOverlays, FFlow;
    QList<TQRReportPage> FPages;
};

// Does not return: it throws an error naming the output file when a QPrinter writes to one, and a
// general error otherwise.
void PrintFailed(QPagedPaintDevice& device)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && !printer->outputFileName().isEmpty())
        throw EInOutError(
            Exception::Fmt(QString::fromLatin1(QRPrinterMsg::CannotCreateFile), {printer->outputFileName()}));
    throw EInOutError(QString::fromLatin1(QRPrinterMsg::CannotPrint));
}
}  // namespace

QList<TQRReportPage> LayoutReport(const TQuickRep& report) { return TPager(report).Run(); }

int ReportPageCount(const TQuickRep& report) { return int(LayoutReport(report).size()); }

QPageLayout ReportPageLayout(const TQuickRep& report)
{
    const double w = report.Page().Width(), l = report.Page().Length();
    // The size is given short side first and the orientation carries the rest: 297 x 210 mm
    // becomes 210 x 297, landscape. The margins are zero because the layout's positions already
    // contain them.
    const QSizeF portrait(qMin(w, l), qMax(w, l));
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, w > l ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void PaintReportPage(TQuickRep& report, const TQRReportPage& page, QPainter& painter, double scale)
{
    const TQRPage& pg = report.Page();
    const double k = scale * 96.0 / 25.4;  // device units per millimetre
    const QRectF paper(0, 0, pg.Width() * k, pg.Length() * k);
    const QRectF inside =
        paper.adjusted(pg.LeftMargin() * k, pg.TopMargin() * k, -pg.RightMargin() * k, -pg.BottomMargin() * k);
    painter.save();
    painter.fillRect(paper, Qt::white);
    // bands reaching beyond the margins are cut there, a cut band where its
    // part ends
    auto placed = [&](const TQRPrintedBand& p) {
        // Top already includes the top margin, so only the left edge is taken from the inner
        // rectangle.
        return QRectF(inside.left(), p.Top * scale, qMax(0, p.Band->Width()) * scale, p.Height * scale);
    };
    QRectF extent = inside;
    for (const TQRPrintedBand& p : page.Bands)
        extent |= placed(p);
    // A state of its own for the margin clip, dropped again before the loose elements and the
    // report's frame are drawn.
    painter.save();
    if (!inside.adjusted(-scale, -scale, scale, scale).contains(extent))  // a pixel's rounding aside
        painter.setClipRect(inside, Qt::IntersectClip);
    for (const TQRPrintedBand& p : page.Bands) {
        painter.save();
        // The whole band is painted for every part, shifted up so that the part lands at Top. With
        // From 1000 and Top 38 at scale 1 the band starts at -962, and the clip hides the other
        // parts.
        const QRectF whole(inside.left(), (p.Top - p.From) * scale, qMax(0, p.Band->Width()) * scale,
                           BandHeight(p.Band) * scale);
        ClipWhenOutside(painter, placed(p), whole);
        p.Band->Paint(painter, whole.topLeft(), scale);
        painter.restore();
    }
    painter.restore();
    if (page.Loose)
        for (TQRPrintable* e : LooseElements(report)) {
            // Laying out can resize and move an element, so this comes before Left and Top are
            // read. They count from the paper's corner, not from the margins.
            e->Prepare();
            e->Print(painter, QPointF(e->Left() * scale, e->Top() * scale), scale);
        }
    report.Frame().Paint(painter, inside, scale);
    painter.restore();
}

int PrintReport(TQuickRep& report, QPagedPaintDevice& device)
{
    QList<TQRReportPage> pages = LayoutReport(report);
    auto* printer = dynamic_cast<QPrinter*>(&device);
    // From 2 to 3 gives from = 1 and to = 3, so the pages at index 1 and 2. A last page of 0 means
    // up to the end, and a reversed range selects nothing.
    if (printer && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        // the pages chosen in the print dialog, counted from 1
        const int from = printer->fromPage() - 1;
        const int to = printer->toPage() > 0 ? printer->toPage() : int(pages.size());
        pages = from < to ? pages.mid(from, to - from) : QList<TQRReportPage>();
    }
    // Returns before the painter opens the device, so an empty report or selection starts no print
    // job.
    if (pages.isEmpty())
        return 0;
    // Puts the origin at the paper's corner, from which the layout measures, instead of at the
    // printable area's.
    if (printer)
        printer->setFullPage(true);
    const QPageLayout layout = ReportPageLayout(report);
    if (!device.setPageLayout(layout)) {
        device.setPageSize(layout.pageSize());
        device.setPageOrientation(layout.orientation());
    }
    QPainter painter;
    if (!painter.begin(&device))
        PrintFailed(device);
    const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
    // The page is painted at the horizontal resolution and stretched to the vertical one. At 600 x
    // 1200 dpi, 96 design pixels become 600 units and, with the factor 2, 1200 down the page: one
    // inch both ways.
    if (dpiY > 0 && dpiY != dpiX)
        painter.scale(1.0, dpiY / dpiX);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second on.
        if (i > 0 && !device.newPage()) {
            painter.end();
            PrintFailed(device);
        }
        PaintReportPage(report, pages[i], painter, dpiX / 96.0);
    }
    // Ending the painter can fail too, so the page count is returned only after it has succeeded.
    if (!painter.end())
        PrintFailed(device);
    return int(pages.size());
}

QImage RenderReportPage(TQuickRep& report, int index, double dotsPerInch)
{
    const QList<TQRReportPage> pages = LayoutReport(report);
    // The index counts from 0; one outside the report gives a null image.
    if (index < 0 || index >= pages.size())
        return QImage();
    const double k = dotsPerInch / 25.4;
    // A page of 210 x 297 mm at 96 dpi gives 794 x 1123 pixels. At least one pixel each way keeps
    // the image valid for the painter at very low resolutions.
    QImage image(qMax(1, qRound(report.Page().Width() * k)), qMax(1, qRound(report.Page().Length() * k)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintReportPage(report, pages[index], painter, dotsPerInch / 96.0);
    return image;
}
