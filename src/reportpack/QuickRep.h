#pragma once
// The report component (TQuickRep), its page (TQRPage) and its bands (TQRBand).
//
// The report keeps its bands sorted by type in the order in which they print
// (page header, title, column header, group header, detail, sub-detail,
// child, group footer, summary, page footer, overlay; bands of one type keep
// their stacking order) and stacks them one below the other from the top
// margin, each at the left margin and as wide as the page between the
// margins. It re-stacks whenever a band is added or removed, a band's type or
// height changes, or a margin or the page size changes, and it resizes
// itself to the page (millimetres at 96 pixels per inch times Zoom / 100:
// A4 at zoom 100 is 794 x 1123; see PageExtent for pages of any size).

#include <QList>
#include <QPainter>
#include <QString>
#include <vector>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "reportpack/QRPrintable.h"

class TQuickRep;

enum TPrinterOrientation { poPortrait, poLandscape };

// Paper sizes, ordinals 0..27 in the order of the paper-size words.
enum class TQRPaperSize {
    Default,
    Letter,
    LetterSmall,
    Tabloid,
    Ledger,
    Legal,
    Statement,
    Executive,
    A3,
    A4,
    A4Small,
    A5,
    B4,
    B5,
    Folio,
    Quarto,
    qr10X14,
    qr11X17,
    Note,
    Env9,
    Env10,
    Env11,
    Env12,
    Env14,
    CSheet,
    DSheet,
    ESheet,
    Custom
};

// The page of a report, in millimetres.
//  1. Length and Width are taken only while the paper size is Custom;
//     otherwise a write is ignored.
//  2. Every margin write, and every length or width that is taken, lays the
//     bands out again; a new length or width also resizes the report.
//  3. Orientation records the value and writes the current paper size again.
//  4. PaperSize: a table size (Letter..ESheet) sets Width and Length from the
//     paper table (exchanged for landscape); Default and Custom only record
//     the size.
class TQRPage {
public:
    explicit TQRPage(TQuickRep* report) : FReport(report) {}

    double BottomMargin() const { return FBottomMargin; }
    double TopMargin() const { return FTopMargin; }
    double LeftMargin() const { return FLeftMargin; }
    double RightMargin() const { return FRightMargin; }
    double Length() const { return FLength; }
    double Width() const { return FWidth; }
    double ColumnSpace() const { return FColumnSpace; }
    int Columns() const { return FColumns; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    TQRPaperSize PaperSize() const { return FPaperSize; }

    void SetBottomMargin(double mm);
    void SetTopMargin(double mm);
    void SetLeftMargin(double mm);
    void SetRightMargin(double mm);
    void SetLength(double mm);
    void SetWidth(double mm);
    void SetColumnSpace(double mm) { FColumnSpace = mm; }
    void SetColumns(int n) { FColumns = n; }
    void SetOrientation(TPrinterOrientation o);
    void SetPaperSize(TQRPaperSize size);

    // Width and length in portrait of a table size; false for Default and Custom.
    static bool PaperDimensions(TQRPaperSize size, double& width, double& length);

private:
    void Changed(bool resized);
    TQuickRep* FReport;
    double FBottomMargin = 10, FTopMargin = 10, FLeftMargin = 10, FRightMargin = 10;
    double FLength = 297, FWidth = 210, FColumnSpace = 0;
    int FColumns = 1;
    TPrinterOrientation FOrientation = poPortrait;
    TQRPaperSize FPaperSize = TQRPaperSize::A4;
};

enum TQRBandType {
    rbTitle,
    rbPageHeader,
    rbDetail,
    rbPageFooter,
    rbSummary,
    rbGroupHeader,
    rbGroupFooter,
    rbSubDetail,
    rbColumnHeader,
    rbOverlay,
    rbChild
};
// The band-type word of an ordinal ("rbTitle" .. "rbChild").
QString BandTypeName(TQRBandType type);

// A band: a horizontal strip of the page holding elements. Its left edge,
// top edge and width are the report's; its Height is its own.
class TQRBand : public TControl {
public:
    explicit TQRBand(TComponent* owner, QWidget* parent = nullptr);
    ~TQRBand() override;
    QString ClassName() const override { return QStringLiteral("TQRBand"); }

    TQRBandType BandType() const { return FBandType; }
    // Records the type; the report sorts and stacks its bands again.
    void SetBandType(TQRBandType type);

    // The band's enabled state: a disabled band does not print. While
    // designing it still shows, marked "(disabled)", and it and its
    // elements can still be pressed, so it can be enabled again; the
    // control itself is never disabled.
    bool BandEnabled() const { return FEnabled; }
    void SetBandEnabled(bool enabled);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { SetBandEnabled(enabled); }

    TQRFrame& Frame() { return FFrame; }
    const TQRFrame& Frame() const { return FFrame; }

    TQuickRep* Report() const;
    // The printable elements on the band, in stacking order.
    QList<TQRPrintable*> Elements() const;

    // Paints the band with its elements as it prints, its top-left corner at
    // origin (see QRPrintable.h for the scale).
    void Paint(QPainter& painter, const QPointF& origin, double scale);

protected:
    void BoundsChanged() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the band's design mark (its type) is drawn.
    QRect MarkRect() const;
    TQRBandType FBandType = rbTitle;
    bool FEnabled = true;
    TQRFrame FFrame;
};

enum class TQRUnit { MM, Inches, Pixels, Characters, Native };

enum TQROption : unsigned { FirstPageHeader = 1, LastPageFooter = 2, Compression = 4 };
using TQROptions = unsigned;

// A report function: a name and its expression.
struct TQRFunction {
    QString Name;
    QString Expression;
    bool operator==(const TQRFunction&) const = default;
};

enum class TQRBin {
    Auto,
    First,
    Lower,
    Middle,
    Manual,
    Envelope,
    EnvManual,
    Tractor,
    SmallFormat,
    LargeFormat,
    LargeCapacity,
    Cassette,
    Last
};

struct TQRPrinterSettings {
    int Copies = 1;
    bool Duplex = false;
    int FirstPage = 0;
    int LastPage = 0;
    TQRBin OutputBin = TQRBin::Auto;
};

class TQuickRep : public TControl {
    Q_OBJECT
public:
    // Created with the settings every new report starts from: millimetres,
    // zoom 100, A4 portrait with 10 mm margins, one column, a black frame
    // with no side drawn, Arial of 13 pixels in the window-text colour, the
    // functions PAGENUMBER, COLUMNNUMBER and REPORTTITLE, first-page header
    // and last-page footer, printed when empty, snap to grid, one copy.
    explicit TQuickRep(TComponent* owner, QWidget* parent = nullptr);
    ~TQuickRep() override;
    QString ClassName() const override { return QStringLiteral("TQuickRep"); }

    TQRPage& Page() { return FPage; }
    const TQRPage& Page() const { return FPage; }
    TQRUnit Units() const { return FUnits; }
    void SetUnits(TQRUnit u) { FUnits = u; }
    int Zoom() const { return FZoom; }
    void SetZoom(int zoom);
    TQRFrame& Frame() { return FFrame; }
    const TQRFrame& Frame() const { return FFrame; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    QList<TQRFunction>& Functions() { return FFunctions; }
    const QList<TQRFunction>& Functions() const { return FFunctions; }
    TQROptions Options() const { return FOptions; }
    void SetOptions(TQROptions o) { FOptions = o; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool v) { FPrintIfEmpty = v; }
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool v) { FSnapToGrid = v; }
    TQRPrinterSettings& PrinterSettings() { return FPrinterSettings; }
    const TQRPrinterSettings& PrinterSettings() const { return FPrinterSettings; }
    const QString& ReportTitle() const { return FReportTitle; }
    void SetReportTitle(const QString& t) { FReportTitle = t; }

    // Millimetres to design pixels at the given zoom (96 pixels per inch),
    // rounded and clamped to the largest widget size either way.
    static int MmToPixels(double mm, int zoom = 100);
    // The page's width and length on the design surface: its size in
    // pixels, or, where a side leaves no room between its margins, the two
    // margins with one inch between them.
    QSize PageExtent() const;

    // The bands in stacking order (sorted by type).
    QList<TQRBand*> Bands() const;
    // Sorts the bands by type and stacks them from the top margin; while an
    // arrangement hold lasts, only notes that this is to be done.
    void ArrangeBands();

    // Holds the sorting and stacking of the bands while many changes come at
    // once (a whole report read, one inspector row): the last hold to end
    // arranges the bands once, if anything asked for it, so reading n bands
    // costs one arrangement, not n.
    class TArrangeHold {
    public:
        explicit TArrangeHold(TQuickRep& report);
        ~TArrangeHold();
        TArrangeHold(const TArrangeHold&) = delete;
        TArrangeHold& operator=(const TArrangeHold&) = delete;

    private:
        TQuickRep& FReport;
    };
    // Resizes the report to the page and stacks the bands again.
    void PageChanged(bool resized);

    // Paints the first page as it prints (QRPrinter.h lays the pages out):
    // white paper, the report frame inside the margins, the enabled bands
    // with their elements (disabled bands are left out). The page's top-left
    // corner is at the painter's origin; scale as in QRPrintable.h, from
    // design pixels at zoom 100 (the zoom only sizes the design surface).
    void PaintPage(QPainter& painter, double scale);

protected:
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct TBandMove {
        TQRBand* Band;
        int Left, Top, Width;  // the new bounds (the height stays)
        QRect From, To;        // where it shows before and after
    };
    // Gives the bands their new bounds, repainting only what changed on
    // the screen.
    void MoveBands(const std::vector<TBandMove>& moves);
    TQRPage FPage;
    TQRUnit FUnits = TQRUnit::MM;
    int FZoom = 100;
    TQRFrame FFrame;
    TFont FFont;
    QList<TQRFunction> FFunctions;
    TQROptions FOptions = FirstPageHeader | LastPageFooter;
    bool FPrintIfEmpty = true;
    bool FSnapToGrid = true;
    TQRPrinterSettings FPrinterSettings;
    QString FReportTitle;
    bool FArranging = false;
    int FArrangeHolds = 0;
    bool FArrangePending = false;
};
