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
// The pager always ends, and soon: a page that is not printable (a side or
// margin beyond QRPrinterMaxPageMm, or no room between the margins) is an
// error before any page is laid out, and so is a report that would give
// more than QRPrinterMaxPages pages or QRPrinterMaxPrintedBands printed
// bands (a band of 2147483647 pixels, say), raised as soon as the limit is
// passed.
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

#include "platform/SysUtils.h"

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

// The bounds of what one report may print. 200 inches is the largest page
// a PDF file holds; no preview of more than a thousand pages is of use.
inline constexpr double QRPrinterMaxPageMm = 5080;
inline constexpr int QRPrinterMaxPages = 1000;
inline constexpr int QRPrinterMaxPrintedBands = 1000000;

// A report that cannot be laid out on pages.
class EQRPrintError : public Exception {
public:
    using Exception::Exception;
};

// Lays the report out on pages (see the top of this file). Raises
// EQRPrintError when the page is not printable or a limit is passed.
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
// device cannot be printed on, and LayoutReport's errors before anything is
// painted.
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
inline constexpr const char* PageTooLarge = "The page is too large to print: its size and margins may be at most %d mm";
inline constexpr const char* NoRoom = "The page leaves no room to print between its margins";
inline constexpr const char* TooManyPages = "The report would print more than %d pages";
inline constexpr const char* TooManyBands = "The report would print more than %d bands";
}  // namespace QRPrinterMsg
