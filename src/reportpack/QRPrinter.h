#pragma once
// Printing a report: laying its bands out on pages and painting the pages
// onto a printer, a PDF writer or an image, all through the one page painter.
//
// No data set is ever attached, so every enabled band prints once. Pages are
// the report page's paper size and orientation; everything lies inside the
// margins. On every page:
//   - the page headers at the top margin (on the first page only with the
//     report option FirstPageHeader),
//   - then the column headers (on the first page after the titles),
//   - then the bands that flow, in print order: titles, group headers,
//     details, sub-details, children, group footers, summaries,
//   - the page footers at the bottom margin, their room kept free on every
//     page (on the last page they print only with LastPageFooter),
//   - the overlays at the top margin, over everything else.
// A flowing band that does not fit below what the page already holds moves
// to the next page; one that does not fit even on an empty page is cut where
// the room ends and goes on at the top of the next page. When the page
// headers and footers leave no room at all, the remaining bands go on that
// one page and are cut off at its margin, rather than printing endless
// pages. Disabled bands do not print. Elements lying on the report itself
// print on the first page where they lie.
//
// A report with no enabled band and no element prints one blank page when
// PrintIfEmpty is set and no page at all otherwise.
//
// Positions are pixels of the design surface at zoom 100 (96 per inch); the
// page is painted at scale device dots per design pixel with the fonts
// resolved in the device's own units, so a PDF keeps its text as text.
//
// From a print preview:
//   connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
//       Guarded([&] { PrintReport(report, *p); });
//   });

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

class TQuickRep;
class TQRBand;

// One band, or the part of it that prints on a page: the band's rows From
// to From + Height printed with their first row at Top of the page.
struct TQRPrintedBand {
    TQRBand* Band = nullptr;
    double Top = 0;
    double From = 0;
    double Height = 0;
};

struct TQRReportPage {
    QList<TQRPrintedBand> Bands;  // in painting order
    bool Loose = false;           // the elements lying on the report print here
};

// Lays the report out on pages (see the top of this file).
QList<TQRReportPage> LayoutReport(const TQuickRep& report);

// The paper of the report page: its size in millimetres (a standard size
// where the dimensions are one), its orientation and no margins.
QPageLayout ReportPageLayout(const TQuickRep& report);

// Paints one laid-out page with its top-left corner at the painter's origin,
// scale device units per design pixel.
void PaintReportPage(TQuickRep& report, const TQRReportPage& page, QPainter& painter, double scale);

// Prints the report onto the device: sets its page layout from the report
// (a printer prints the full page), paints every page at the device's
// resolution and returns the number of pages printed. A printer whose print
// range is a page range prints only those pages. Raises EInOutError when the
// device cannot be printed on.
int PrintReport(TQuickRep& report, QPagedPaintDevice& device);

// The number of pages the report prints.
int ReportPageCount(const TQuickRep& report);

// Page index (from 0) as an image of the whole paper at the given
// resolution; a null image when there is no such page.
QImage RenderReportPage(TQuickRep& report, int index, double dotsPerInch = 96.0);

// Texts of the printing errors.
namespace QRPrinterMsg {
inline constexpr const char* CannotCreateFile = "Cannot create file \"%s\"";
inline constexpr const char* CannotPrint = "The report cannot be printed on this printer";
}  // namespace QRPrinterMsg
