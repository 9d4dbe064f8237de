#include "reportpack/QuickRep.h"

#include "platform/Application.h"
#include "reportpack/QRPrinter.h"

#include <QChildEvent>
#include <QHash>
#include <QEvent>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>

// --- TQRPage ---

namespace {
struct TPaper {
    double width, length;
};
// Width and length in portrait, millimetres, indexed by paper-size ordinal.
constexpr TPaper PaperTable[] = {
    {0, 0},          // Default
    {215.9, 279.4},  // Letter
    {215.9, 279.4},  // LetterSmall
    {279.4, 431.8},  // Tabloid
    {431.8, 279.4},  // Ledger
    {215.9, 355.6},  // Legal
    {139.7, 215.9},  // Statement
    {190.5, 254},    // Executive
    {297, 420},      // A3
    {210, 297},      // A4
    {210, 297},      // A4Small
    {148, 210},      // A5
    {250, 354},      // B4
    {182, 257},      // B5
    {215.9, 330.2},  // Folio
    {215, 275},      // Quarto
    {254, 355.6},    // qr10X14
    {279.4, 431.8},  // qr11X17
    {215.9, 279},    // Note
    {98.43, 225.4},  // Env9
    {104.8, 241.3},  // Env10
    {114.3, 263.5},  // Env11
    {101.6, 279.4},  // Env12
    {127, 292.1},    // Env14
    {100, 100},      // CSheet
    {100, 100},      // DSheet
    {100, 100},      // ESheet
};
static_assert(sizeof(PaperTable) / sizeof(PaperTable[0]) == int(TQRPaperSize::Custom));
}  // namespace

bool TQRPage::PaperDimensions(TQRPaperSize size, double& width, double& length)
{
    const int i = int(size);
    if (i <= int(TQRPaperSize::Default) || i >= int(TQRPaperSize::Custom))
        return false;
    width = PaperTable[i].width;
    length = PaperTable[i].length;
    return true;
}

void TQRPage::Changed(bool resized)
{
    if (FReport)
        FReport->PageChanged(resized);
}

void TQRPage::SetBottomMargin(double mm)
{
    FBottomMargin = mm;
    Changed(false);
}

void TQRPage::SetTopMargin(double mm)
{
    FTopMargin = mm;
    Changed(false);
}

void TQRPage::SetLeftMargin(double mm)
{
    FLeftMargin = mm;
    Changed(false);
}

void TQRPage::SetRightMargin(double mm)
{
    FRightMargin = mm;
    Changed(false);
}

void TQRPage::SetLength(double mm)
{
    if (FPaperSize != TQRPaperSize::Custom)
        return;
    FLength = mm;
    Changed(true);
}

void TQRPage::SetWidth(double mm)
{
    if (FPaperSize != TQRPaperSize::Custom)
        return;
    FWidth = mm;
    Changed(true);
}

void TQRPage::SetOrientation(TPrinterOrientation o)
{
    FOrientation = o;
    SetPaperSize(FPaperSize);
}

void TQRPage::SetPaperSize(TQRPaperSize size)
{
    FPaperSize = size;
    double w = 0, l = 0;
    if (!PaperDimensions(size, w, l))
        return;
    if (FOrientation == poLandscape)
        std::swap(w, l);
    FWidth = w;
    FLength = l;
    Changed(true);
}

// --- TQRBand ---

QString BandTypeName(TQRBandType type)
{
    static const char* const names[] = {"rbTitle",        "rbPageHeader",  "rbDetail",      "rbPageFooter",
                                        "rbSummary",      "rbGroupHeader", "rbGroupFooter", "rbSubDetail",
                                        "rbColumnHeader", "rbOverlay",     "rbChild"};
    const int i = int(type);
    return i >= 0 && i <= int(rbChild) ? QString::fromLatin1(names[i]) : QString();
}

TQRBand::TQRBand(TComponent* owner, QWidget* parent) : TControl(owner, parent)
{
    SetColor(clWhite);
    FFrame.OnChange = [this] { update(); };
    SetBounds(0, 0, 0, 40);
    if (parent)
        show();  // visible from the start, also on a page already on screen
    if (TQuickRep* r = Report())
        r->ArrangeBands();
}

TQRBand::~TQRBand() = default;

TQuickRep* TQRBand::Report() const { return dynamic_cast<TQuickRep*>(parentWidget()); }

void TQRBand::SetBandType(TQRBandType type)
{
    FBandType = type;
    if (TQuickRep* r = Report())
        r->ArrangeBands();
    update(MarkRect());  // the bands that moved repaint by themselves
}

void TQRBand::SetBandEnabled(bool enabled)
{
    FEnabled = enabled;
    update(MarkRect());
}

QList<TQRPrintable*> TQRBand::Elements() const
{
    QList<TQRPrintable*> out;
    for (TControl* c : ChildControls())
        if (auto* p = dynamic_cast<TQRPrintable*>(c))
            out.append(p);
    return out;
}

void TQRBand::BoundsChanged()
{
    if (TQuickRep* r = Report())
        r->ArrangeBands();
    for (TQRPrintable* e : Elements())
        if (auto* l = dynamic_cast<TQRCustomLabel*>(e); l && l->AlignToBand())
            l->PlaceInBand();
}

bool TQRBand::event(QEvent* event)
{
    const bool result = TControl::event(event);
    if (event->type() == QEvent::ParentChange)
        Guarded([&] {
            if (TQuickRep* r = Report())
                r->ArrangeBands();
        });
    return result;
}

void TQRBand::Paint(QPainter& painter, const QPointF& origin, double scale)
{
    const QRectF rect(origin, QSizeF(qMax(0, Width()) * scale, qMax(0, Height()) * scale));
    if (rect.isEmpty())
        return;
    painter.fillRect(rect, ToQColor(Color()));
    QList<TQRPrintable*> shown;
    QRectF extent = rect;
    for (TQRPrintable* e : Elements())
        if (e->Visible()) {
            e->Prepare();
            shown.append(e);
            extent |= QRectF(origin + QPointF(e->Left() * scale, e->Top() * scale),
                             QSizeF(qMax(0, e->Width()) * scale, qMax(0, e->Height()) * scale));
        }
    // elements reaching beyond the band are cut at its edges
    painter.save();
    ClipWhenOutside(painter, rect, extent);
    for (TQRPrintable* e : shown)
        e->Print(painter, origin + QPointF(e->Left() * scale, e->Top() * scale), scale);
    painter.restore();
    FFrame.Paint(painter, rect, scale);
}

QRect TQRBand::MarkRect() const
{
    return QRect(0, qMax(0, Height()) - 16, Width(), 16);  // a height from a file may be any int
}

void TQRBand::paintEvent(QPaintEvent* event)
{
    Guarded([&] {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(Color()));
        FFrame.Paint(p, QRectF(rect()), 1.0);
        // design marks: the band's outline and its type in the lower left corner
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        // (a height from a file may be any int: no arithmetic before the clamp)
        const int w = qMax(0, Width()), h = qMax(0, Height());
        p.drawRect(QRectF(0.5, 0.5, qMax(0, w - 1), qMax(0, h - 1)));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(QColor(140, 140, 140));
        QString mark = BandTypeName(FBandType);
        if (!FEnabled)
            mark += QStringLiteral(" (disabled)");
        p.drawText(QRectF(3, 0, w - 6, h - 2), Qt::AlignLeft | Qt::AlignBottom, mark);
        // the elements above it, in stacking order
        PaintControls(p, event->region());
    });
}

// --- TQuickRep ---

namespace {
// The position of a band type in the order in which bands print.
int PrintRank(TQRBandType t)
{
    switch (t) {
    case rbPageHeader: return 0;
    case rbTitle: return 1;
    case rbColumnHeader: return 2;
    case rbGroupHeader: return 3;
    case rbDetail: return 4;
    case rbSubDetail: return 5;
    case rbChild: return 6;
    case rbGroupFooter: return 7;
    case rbSummary: return 8;
    case rbPageFooter: return 9;
    case rbOverlay: return 10;
    }
    return 11;
}
}  // namespace

TQuickRep::TQuickRep(TComponent* owner, QWidget* parent) : TControl(owner, parent), FPage(this)
{
    // The page paints every pixel of its own (white paper first), so Qt
    // copies its pixels where it scrolls or moves rather than painting
    // them again; its bands paint over it and are not opaque themselves,
    // so that an update of the page repaints them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetColor(clWhite);
    FFrame.SetColor(clBlack);
    FFrame.OnChange = [this] { update(); };
    FFont.SetName(QStringLiteral("Arial"));
    FFont.SetHeight(-13);
    FFont.SetColor(clWindowText);
    FFont.SetStyle(0);
    FFont.OnChange = [this] { update(); };
    FFunctions = {{QStringLiteral("PAGENUMBER"), QStringLiteral("0")},
                  {QStringLiteral("COLUMNNUMBER"), QStringLiteral("0")},
                  {QStringLiteral("REPORTTITLE"), QStringLiteral("''")}};
    PageChanged(true);
    if (parent)
        show();
}

TQuickRep::~TQuickRep()
{
    FArranging = true;  // the bands go with the report: no more stacking
}

int TQuickRep::MmToPixels(double mm, int zoom)
{
    const double px = std::round(mm * 96.0 / 25.4 * zoom / 100.0);
    if (std::isnan(px))
        return 0;
    return int(std::clamp(px, double(-QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

namespace {
// One side of the page on the design surface: its size in pixels; a size
// that leaves no room between the two margins (negative, zero, smaller than
// the margins) shows as the margins with one inch between them, so the bands
// stay in sight.
int PageExtent(double size, double margin1, double margin2, int zoom)
{
    const int px = TQuickRep::MmToPixels(size, zoom);
    const int m1 = qMax(0, TQuickRep::MmToPixels(margin1, zoom)), m2 = qMax(0, TQuickRep::MmToPixels(margin2, zoom));
    if (qint64(px) - m1 - m2 > 0)
        return px;
    return int(qMin<qint64>(qint64(m1) + m2 + TQuickRep::MmToPixels(25.4, zoom), QWIDGETSIZE_MAX));
}
}  // namespace

QSize TQuickRep::PageExtent() const
{
    return QSize(::PageExtent(FPage.Width(), FPage.LeftMargin(), FPage.RightMargin(), FZoom),
                 ::PageExtent(FPage.Length(), FPage.TopMargin(), FPage.BottomMargin(), FZoom));
}

void TQuickRep::SetZoom(int zoom)
{
    if (zoom <= 0 || zoom == FZoom)
        return;
    FZoom = zoom;
    PageChanged(true);
}

QList<TQRBand*> TQuickRep::Bands() const
{
    QList<TQRBand*> bands;
    for (TControl* c : ChildControls())
        if (auto* b = dynamic_cast<TQRBand*>(c))
            bands.append(b);
    std::stable_sort(bands.begin(), bands.end(),
                     [](TQRBand* a, TQRBand* b) { return PrintRank(a->BandType()) < PrintRank(b->BandType()); });
    return bands;
}

TQuickRep::TArrangeHold::TArrangeHold(TQuickRep& report) : FReport(report) { ++FReport.FArrangeHolds; }

TQuickRep::TArrangeHold::~TArrangeHold()
{
    if (--FReport.FArrangeHolds > 0 || !FReport.FArrangePending)
        return;
    FReport.FArrangePending = false;
    Guarded([&] { FReport.ArrangeBands(); });
}

void TQuickRep::ArrangeBands()
{
    if (FArranging)
        return;
    if (FArrangeHolds > 0) {
        FArrangePending = true;
        return;
    }
    FArranging = true;
    const int left = MmToPixels(FPage.LeftMargin(), FZoom);
    const int width = PageExtent().width() - left - MmToPixels(FPage.RightMargin(), FZoom);
    int top = MmToPixels(FPage.TopMargin(), FZoom);
    std::vector<TBandMove> moves;
    for (TQRBand* b : Bands()) {
        if (b->Left() != left || b->Top() != top || b->Width() != width)
            moves.push_back({b, left, top, width, b->geometry(), ShownGeometry(left, top, width, b->Height())});
        top = int(qMin<qint64>(qint64(top) + qMax(0, b->Height()), INT_MAX));
    }
    Guarded([&] { MoveBands(moves); });
    FArranging = false;
}

void TQuickRep::MoveBands(const std::vector<TBandMove>& moves)
{
    if (moves.empty())
        return;
    if (!isVisible() || !updatesEnabled()) {
        for (const TBandMove& m : moves)
            m.Band->SetBounds(m.Left, m.Top, m.Width, m.Band->Height());
        return;
    }
    // The bands that only move up or down (most of them when one band is
    // added, removed, re-sorted or sized) take their pixels along: the
    // largest set moving by one distance is copied there in one scroll of
    // the page. Every other band that moved or changed its size repaints
    // where it was and where it is now, and so does what the scroll brought
    // along that is no band of that set.
    const auto onlyShifted = [](const TBandMove& m) {
        return m.From.size() == m.To.size() && m.From.left() == m.To.left() && !m.To.isEmpty();
    };
    QHash<int, qint64> shifted;
    for (const TBandMove& m : moves)
        if (onlyShifted(m))
            shifted[m.To.top() - m.From.top()] += m.To.height();
    int dy = 0;
    qint64 most = 0;
    for (auto it = shifted.cbegin(); it != shifted.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            dy = it.key();
        }
    QRegion copied, repaint;
    QRect scrolled;
    for (const TBandMove& m : moves)
        if (dy != 0 && onlyShifted(m) && m.To.top() - m.From.top() == dy) {
            scrolled |= m.From | m.To;
            copied += m.To;
        } else {
            repaint += m.From;
            repaint += m.To;
        }
    if (!scrolled.isEmpty()) {
        scroll(0, dy, scrolled);  // the area left behind is repainted by Qt
        repaint += QRegion(scrolled.translated(0, dy) & scrolled).subtracted(copied);
    }
    repaint -= copied;
    // The bands move without repainting themselves; what needs painting is
    // repaint.
    setAttribute(Qt::WA_UpdatesDisabled);
    for (const TBandMove& m : moves) {
        const bool quiet = m.Band->testAttribute(Qt::WA_UpdatesDisabled);
        m.Band->setAttribute(Qt::WA_UpdatesDisabled);
        Guarded([&] { m.Band->SetBounds(m.Left, m.Top, m.Width, m.Band->Height()); });
        m.Band->setAttribute(Qt::WA_UpdatesDisabled, quiet);
    }
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(repaint);
}

void TQuickRep::PageChanged(bool)
{
    // also after a margin: a page with no room between its margins shows
    // one inch of room
    const QSize extent = PageExtent();
    SetBounds(Left(), Top(), extent.width(), extent.height());
    ArrangeBands();
    update();  // the margins
}

void TQuickRep::childEvent(QChildEvent* event)
{
    TControl::childEvent(event);
    if (event->type() == QEvent::ChildRemoved)
        Guarded([&] { ArrangeBands(); });
}

void TQuickRep::PaintPage(QPainter& painter, double scale)
{
    const QList<TQRReportPage> pages = LayoutReport(*this);
    PaintReportPage(*this, pages.isEmpty() ? TQRReportPage() : pages.first(), painter, scale);
}

void TQuickRep::paintEvent(QPaintEvent* event)
{
    Guarded([&] {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int left = MmToPixels(FPage.LeftMargin(), FZoom);
        const int top = MmToPixels(FPage.TopMargin(), FZoom);
        const QRect inside(left, top, Width() - left - MmToPixels(FPage.RightMargin(), FZoom),
                           Height() - top - MmToPixels(FPage.BottomMargin(), FZoom));
        FFrame.Paint(p, QRectF(inside), FZoom / 100.0);
        // design mark: the margins
        p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
        p.drawRect(inside.adjusted(0, 0, -1, -1));
        // elements placed on the report itself, beneath the bands
        PaintControls(p, event->region());
    });
}
