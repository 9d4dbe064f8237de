#include "reportpack/QRPrintable.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QTextLayout>
#include <cmath>
#include <optional>

#include "reportpack/QuickRep.h"

#include "platform/Application.h"

bool ReachesOutside(const QRectF& clip, const QRectF& content)
{
    const double slack = 1e-6 * qMax(1.0, qMax(clip.width(), clip.height()));
    return !clip.adjusted(-slack, -slack, slack, slack).contains(content);
}

void ClipWhenOutside(QPainter& painter, const QRectF& clip, const QRectF& content)
{
    if (ReachesOutside(clip, content))
        painter.setClipRect(clip, Qt::IntersectClip);
}

namespace {
// Gives back the pen, brush and antialiasing (and the transform, when asked)
// of a drawing that sets no clip: a full save of the painter's state costs
// more than the drawing of a small element.
class TPenHold {
public:
    explicit TPenHold(QPainter& painter, bool transform = false)
        : FPainter(painter), FPen(painter.pen()), FBrush(painter.brush()), FTransform(painter.worldTransform()),
          FAntialiasing(painter.testRenderHint(QPainter::Antialiasing)), FKeepsTransform(transform)
    {
    }
    ~TPenHold()
    {
        FPainter.setRenderHint(QPainter::Antialiasing, FAntialiasing);
        if (FKeepsTransform)
            FPainter.setWorldTransform(FTransform);
        FPainter.setBrush(FBrush);
        FPainter.setPen(FPen);
    }
    TPenHold(const TPenHold&) = delete;
    TPenHold& operator=(const TPenHold&) = delete;

private:
    QPainter& FPainter;
    QPen FPen;
    QBrush FBrush;
    QTransform FTransform;
    bool FAntialiasing;
    bool FKeepsTransform;
};
}  // namespace

namespace {
// A position or size of the design surface, worked out in a wider type,
// as an int can hold it.
int ClampToInt(qint64 v) { return int(qBound(qint64(INT_MIN), v, qint64(INT_MAX))); }
}  // namespace

// --- TQRFrame ---

bool TQRFrame::Side(int index) const { return index >= 0 && index < 4 && FSides[index]; }

void TQRFrame::SetSide(int index, bool draw)
{
    if (index < 0 || index >= 4 || FSides[index] == draw)
        return;
    FSides[index] = draw;
    Changed();
}

void TQRFrame::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TQRFrame::SetWidth(int width)
{
    if (width == FWidth)
        return;
    FWidth = width;
    Changed();
}

void TQRFrame::Changed()
{
    if (OnChange)
        OnChange();
}

qint64 TQRFrame::SideWidth() const
{
    const qint64 w = qMax(1, FWidth);
    return (DrawLeft() ? w : 0) + (DrawRight() ? w : 0);
}

void TQRFrame::Paint(QPainter& painter, const QRectF& rect, double scale) const
{
    if (!AnySide() || rect.isEmpty())
        return;
    const double w = qMax(1, FWidth) * scale;
    // Each side is stroked along the inside of the rectangle: a pen, unlike
    // a filled strip, still shows as one pixel where a preview shows the
    // page smaller than a pixel per line.
    QPen pen(ToQColor(FColor), w, Qt::SolidLine, Qt::FlatCap);
    const TPenHold hold(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen);
    const double h = w / 2;
    if (DrawTop())
        painter.drawLine(QPointF(rect.left(), rect.top() + h), QPointF(rect.right(), rect.top() + h));
    if (DrawBottom())
        painter.drawLine(QPointF(rect.left(), rect.bottom() - h), QPointF(rect.right(), rect.bottom() - h));
    if (DrawLeft())
        painter.drawLine(QPointF(rect.left() + h, rect.top()), QPointF(rect.left() + h, rect.bottom()));
    if (DrawRight())
        painter.drawLine(QPointF(rect.right() - h, rect.top()), QPointF(rect.right() - h, rect.bottom()));
}

// --- TQRPrintable ---

TQRPrintable::TQRPrintable(TComponent* owner, QWidget* parent) : TControl(owner, parent)
{
    SetWindowless();  // painted by its band, shown from the start
    FFrame.OnChange = [this] { Invalidate(); };
    Invalidate();
}

void TQRPrintable::Paint(QPainter& painter, const QPointF& origin, double scale) const
{
    Draw(painter, origin, scale, false);
}

void TQRPrintable::Print(QPainter& painter, const QPointF& origin, double scale) const
{
    Draw(painter, origin, scale, true);
}

void TQRPrintable::Draw(QPainter& painter, const QPointF& origin, double scale, bool printing) const
{
    const QRectF rect(origin, QSizeF(qMax(0, Width()) * scale, qMax(0, Height()) * scale));
    if (rect.isEmpty())
        return;
    painter.save();
    if (printing)
        PrintContent(painter, rect, scale);
    else
        PaintContent(painter, rect, scale);
    FFrame.Paint(painter, rect, scale);
    painter.restore();
}

void TQRPrintable::PaintControl(QPainter& painter)
{
    // text is laid out at the latest when the element is painted
    Prepare();
    // The band keeps the painter's state around each element (PaintControls):
    // Paint's own save is not needed. The design marks follow the content and
    // the frame, which give back what they change, as after Paint.
    const QRectF rect(0, 0, qMax(0, Width()), qMax(0, Height()));
    if (!rect.isEmpty()) {
        PaintContent(painter, rect, 1.0);
        FFrame.Paint(painter, rect, 1.0);
    }
    PaintDesign(painter);
}

// --- TQRCustomLabel ---

TQRCustomLabel::TQRCustomLabel(TComponent* owner, QWidget* parent) : TQRPrintable(owner, parent)
{
    SetColor(clWhite);
    FFont.OnChange = [this] { TextChanged(); };
}

void TQRCustomLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
    TextChanged();
}

void TQRCustomLabel::TextChanged()
{
    FLaid = TLaidText();
    LayoutText();
    Invalidate();
}

void TQRCustomLabel::SetAlignment(TAlignment a)
{
    FAlignment = a;
    if (FAlignToBand)
        PlaceInBand();
    Invalidate();
}

void TQRCustomLabel::SetAlignToBand(bool v)
{
    FAlignToBand = v;
    if (v)
        PlaceInBand();
}

void TQRCustomLabel::SetWordWrap(bool v)
{
    FWordWrap = v;
    Invalidate();
}

void TQRCustomLabel::SetAutoStretch(bool v)
{
    FAutoStretch = v;
    Invalidate();
}

void TQRCustomLabel::SetTransparent(bool v)
{
    if (v == FTransparent)
        return;
    FTransparent = v;
    Invalidate();
}

QString TQRCustomLabel::Text() const { return FCaption; }

namespace {
// Texts up to this length keep their shaped lines; a longer one (a whole
// file pasted into a memo) would keep some twenty bytes per character, so
// it is laid out again when it paints. A long text that wraps is laid out
// only as far as the lines it shows (LayOut), and those are kept.
constexpr qsizetype KeptTextLength = 4096;

// The text with its line breaks (CR LF, CR or LF) as the layout's own.
QString LayoutString(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Left to right from the left edge (BreakLines aligns the lines); an
// unbroken line keeps its trailing spaces, as it was measured.
QTextOption LayoutOption(bool wrap)
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

// Lines of layout from the top, pitch apart, each broken (if the layout
// wraps) at width and placed in it by alignment, as long as they start
// above bottom. Where the text laid out ends. The lines are placed
// by their whole width, ink reaching past the last advance included, so a
// line as wide as the box ends inside it (Qt would centre the advances).
qsizetype BreakLines(QTextLayout& layout, double width, double pitch, double bottom, TAlignment alignment)
{
    layout.beginLayout();
    qsizetype end = 0;
    for (double y = 0; y < bottom; y += pitch) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const double room = width - line.naturalTextWidth();
        line.setPosition(QPointF(alignment == taCenter ? room / 2 : alignment == taRightJustify ? room : 0, y));
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return end;
}

// Whether a word ends between from and to (a break after it).
bool BreakBetween(const QString& text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (text[i].isSpace())
            return true;
    return false;
}
}  // namespace

TQRCustomLabel::TLineKey TQRCustomLabel::LineKey() const
{
    const TQRFrame& f = Frame();
    const double fw = qMax(1, f.Width());
    // Qt holds no line wider or lower than its largest widget
    const double most = QWIDGETSIZE_MAX;
    TLineKey k;
    k.Width = qBound(0.0, Width() - (f.DrawLeft() ? fw : 0) - (f.DrawRight() ? fw : 0), most);
    k.Bottom = qMin(Height() - (f.DrawTop() ? fw : 0), most);
    // an auto-sized element is as wide as its widest line: its lines stay
    // whole whatever a fraction of a pixel would make of them
    k.Wrap = FWordWrap && !FAutoSize;
    k.Alignment = FAlignment;
    return k;
}

void TQRCustomLabel::Shape(QTextLayout& layout, const QString& text) const
{
    QFont font = FFont.ToQFont(96.0);
    font.setUnderline(false);
    font.setStrikeOut(false);
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);  // shaped once for measuring and for the lines
    if (FLaid.Pitch == 0) {
        // whole pixels, so that lines sit alike on every line of the screen
        const QFontMetricsF fm(font);
        FLaid.Pitch = qMax(1, int(std::ceil(qMax(fm.height(), fm.lineSpacing()))));
    }
}

void TQRCustomLabel::Measure(QTextLayout& layout) const
{
    layout.setTextOption(LayoutOption(false));
    BreakLines(layout, 0, 0, qInf(), taLeftJustify);  // where the lines lie does not matter here
    FLaid.Widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        FLaid.Widest = qMax(FLaid.Widest, layout.lineAt(i).naturalTextWidth());
    FLaid.Lines = qMax(1, layout.lineCount());
    FLaid.Measured = true;
}

qsizetype TQRCustomLabel::LayLines(QTextLayout& layout) const
{
    const TLineKey key = LineKey();
    layout.setTextOption(LayoutOption(key.Wrap));
    const qsizetype end = BreakLines(layout, key.Width, FLaid.Pitch, key.Bottom, key.Alignment);
    const bool whole = end >= layout.text().size();
    QRectF covered;
    for (int i = 0; i < layout.lineCount(); ++i)
        covered |= layout.lineAt(i).naturalTextRect();
    const TQRFrame& f = Frame();
    const double fw = qMax(1, f.Width());
    // text reaching beyond the element is cut at its edge
    const QRectF element(f.DrawLeft() ? -fw : 0, f.DrawTop() ? -fw : 0, qMax(0, Width()), qMax(0, Height()));
    FLaid.Clip = !whole || ReachesOutside(element, covered);
    FLaid.Strokes.clear();
    const bool under = FFont.HasStyle(TFontStyle::fsUnderline), through = FFont.HasStyle(TFontStyle::fsStrikeOut);
    if (under || through) {
        const QFontMetricsF fm(FFont.ToQFont(96.0));
        FLaid.StrokeWidth = qMax(1.0, fm.lineWidth());
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const QRectF r = line.naturalTextRect();
            const double base = line.y() + line.ascent();
            if (under)
                FLaid.Strokes.append(QLineF(r.left(), base + fm.underlinePos(), r.right(), base + fm.underlinePos()));
            if (through)
                FLaid.Strokes.append(QLineF(r.left(), base - fm.strikeOutPos(), r.right(), base - fm.strikeOutPos()));
        }
    }
    FLaid.Kept = layout.text().size() <= KeptTextLength;
    FLaid.Runs = FLaid.Kept ? layout.glyphRuns() : QList<QGlyphRun>();
    FLaid.Key = key;
    FLaid.Laid = true;
    return end;
}

void TQRCustomLabel::LayOut(QTextLayout& layout) const
{
    const QString text = LayoutString(Text());
    // A long text that wraps needs only as much of it as fills the lines
    // the element shows: a part of it, twice as long each time, until its
    // lines stop at the element's bottom with a whole word after them (so
    // they break as they would in the whole text).
    if (LineKey().Wrap)
        for (qsizetype part = KeptTextLength; part < text.size(); part *= 2) {
            Shape(layout, text.left(part));
            const qsizetype end = LayLines(layout);
            if (end < part && BreakBetween(text, end, part))
                return;
        }
    Shape(layout, text);
    LayLines(layout);
}

const TQRCustomLabel::TLaidText& TQRCustomLabel::LaidOut() const
{
    if (!FLaid.Laid || FLaid.Key != LineKey()) {
        QTextLayout layout;
        LayOut(layout);
    }
    return FLaid;
}

void TQRCustomLabel::LayoutText()
{
    if (FAutoSize) {
        QTextLayout layout;
        const bool shaped = !FLaid.Measured;
        if (shaped) {
            Shape(layout, LayoutString(Text()));
            Measure(layout);
        }
        // Worked out in 64 bits: a file may give any int for the bounds and
        // the frame's width; what does not fit an int is clamped.
        const qint64 w = qint64(std::ceil(FLaid.Widest)) + Frame().SideWidth();
        // at least one line high, and high enough to show every line
        const qint64 h = qMax<qint64>(Height(), qint64(FLaid.Lines) * FLaid.Pitch);
        qint64 left = Left();
        if (FAlignment == taCenter)
            left += (Width() - w) / 2;
        else if (FAlignment == taRightJustify)
            left += Width() - w;
        SetBounds(ClampToInt(left), Top(), ClampToInt(w), ClampToInt(h));
        if (shaped)  // the lines for the new size while the text is shaped
            LayLines(layout);
    }
    if (FAlignToBand)
        PlaceInBand();
}

void TQRCustomLabel::PlaceInBand()
{
    if (FAlignment == taLeftJustify) {
        SetLeft(0);
        return;
    }
    auto* band = dynamic_cast<TQRBand*>(parentWidget());
    if (band == nullptr)
        return;
    const qint64 room = qint64(band->Width()) - Width();
    SetLeft(ClampToInt(FAlignment == taRightJustify ? room : room / 2));
}

void TQRCustomLabel::PaintContent(QPainter& painter, const QRectF& rect, double scale) const
{
    PaintText(painter, rect, scale, true);
}

void TQRCustomLabel::PaintText(QPainter& painter, const QRectF& rect, double scale, bool withText) const
{
    if (!FTransparent)
        painter.fillRect(rect, ToQColor(Color()));
    if (!withText)
        return;
    const TLaidText& laid = LaidOut();
    if (laid.Kept && laid.Runs.isEmpty())
        return;
    // The lines are laid out in pixels of the design surface and scaled as
    // a whole: at any resolution they break and end where the design
    // surface shows them (a font resolved at the device's resolution comes
    // out a few per cent wider or narrower and would be cut at the frame).
    const TQRFrame& f = Frame();
    const double fw = qMax(1, f.Width());
    const QPointF inside(f.DrawLeft() ? fw : 0, f.DrawTop() ? fw : 0);
    // Laid-out lines inside the element change no clip: their state is given
    // back without a full save.
    const bool light = laid.Kept && !laid.Clip;
    std::optional<TPenHold> hold;
    if (light)
        hold.emplace(painter, true);
    else
        painter.save();
    painter.translate(rect.topLeft() + inside * scale);
    painter.scale(scale, scale);
    if (laid.Clip)
        painter.setClipRect(QRectF(-inside, rect.size() / scale), Qt::IntersectClip);
    painter.setPen(ToQColor(FFont.Color()));
    if (laid.Kept) {
        for (const QGlyphRun& run : laid.Runs)
            painter.drawGlyphRun(QPointF(0, 0), run);
    } else {
        QTextLayout layout;
        LayOut(layout);
        layout.draw(&painter, QPointF(0, 0));
    }
    if (!laid.Strokes.isEmpty()) {
        // a pen, unlike a filled strip, still shows where a preview shows
        // the page at less than a pixel per line
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(painter.pen().color(), laid.StrokeWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(laid.Strokes);
    }
    if (!light)
        painter.restore();
}

// --- kinds of text ---

void TQRDBText::SetDataField(const QString& field)
{
    FDataField = field;
    SetCaption(field);
}

void TQRDBText::PrintContent(QPainter& painter, const QRectF& rect, double scale) const
{
    PaintText(painter, rect, scale, false);  // no data set: no value
}

void TQRMemo::SetLines(const QStringList& lines)
{
    FLines = lines;
    TextChanged();
}

TQRExpr::TQRExpr(TComponent* owner, QWidget* parent) : TQRCustomLabel(owner, parent) {}

void TQRExpr::SetExpression(const QString& expression)
{
    FExpression = expression;
    FCaptionWritten = true;
    SetCaption(expression.isEmpty() ? QStringLiteral("(none)") : expression);
}

void TQRExpr::NameChanged()
{
    if (!FCaptionWritten)
        SetCaption(Name());
}

// --- TQRShape ---

TQRShape::TQRShape(TComponent* owner, QWidget* parent) : TQRPrintable(owner, parent)
{
    FBrush.OnChange = [this] { Invalidate(); };
    FPen.OnChange = [this] { Invalidate(); };
}

void TQRShape::SetShape(TQRShapeType shape)
{
    if (shape == FShape)
        return;
    FShape = shape;
    Invalidate();
}

void TQRShape::PaintContent(QPainter& painter, const QRectF& rect, double scale) const
{
    const double pw = qMax(1, FPen.Width()) * scale;
    QPen pen(ToQColor(FPen.Color()), pw);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    const QRectF in = rect.adjusted(pw / 2, pw / 2, -pw / 2, -pw / 2);
    // a pen wider than the shape is cut at its edges; without a clip the
    // state is given back without a full save
    const bool clipped = ReachesOutside(rect, in.normalized().adjusted(-pw / 2, -pw / 2, pw / 2, pw / 2));
    std::optional<TPenHold> hold;
    if (clipped) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    } else {
        hold.emplace(painter);
    }
    painter.setRenderHint(QPainter::Antialiasing, FShape == qrsCircle);
    painter.setPen(pen);
    painter.setBrush(ToQColor(FBrush.Color()));
    switch (FShape) {
    case qrsRectangle: painter.drawRect(in); break;
    case qrsCircle: painter.drawEllipse(in); break;
    case qrsVertLine:
        painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
        break;
    case qrsHorLine:
        painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
        break;
    case qrsTopAndBottom:
        painter.drawLine(in.topLeft(), in.topRight());
        painter.drawLine(in.bottomLeft(), in.bottomRight());
        break;
    case qrsRightAndLeft:
        painter.drawLine(in.topLeft(), in.bottomLeft());
        painter.drawLine(in.topRight(), in.bottomRight());
        break;
    }
    if (clipped)
        painter.restore();
}

// --- images ---

QRectF PicturePlace(const QRectF& rect, QSizeF picture, bool center, bool stretch)
{
    if (stretch)
        return rect;
    if (center)
        return QRectF(rect.center().x() - picture.width() / 2, rect.center().y() - picture.height() / 2,
                      picture.width(), picture.height());
    return QRectF(rect.topLeft(), picture);
}

TQRImage::TQRImage(TComponent* owner, QWidget* parent) : TQRPrintable(owner, parent)
{
    FPicture.OnChange = [this] {
        if (FAutoSize)
            FitToPicture();
        Invalidate();
    };
}

void TQRImage::FitToPicture()
{
    if (FPicture.Width() > 0 && FPicture.Height() > 0)
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TQRImage::SetAutoSize(bool v)
{
    FAutoSize = v;
    if (v)
        FitToPicture();
}

void TQRImage::SetCenter(bool v)
{
    FCenter = v;
    Invalidate();
}

void TQRImage::SetStretch(bool v)
{
    FStretch = v;
    Invalidate();
}

void TQRImage::PaintContent(QPainter& painter, const QRectF& rect, double scale) const
{
    if (FPicture.Empty())
        return;
    const QSizeF own(FPicture.Width() * scale, FPicture.Height() * scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0);
    const QRectF place = PicturePlace(rect, own, FCenter, FStretch);
    ClipWhenOutside(painter, rect, place);
    FPicture.Draw(painter, place);
}

void TQRDBImage::SetDataField(const QString& field)
{
    FDataField = field;
    Invalidate();
}

void TQRDBImage::SetCenter(bool v)
{
    FCenter = v;
    Invalidate();
}

void TQRDBImage::SetStretch(bool v)
{
    FStretch = v;
    Invalidate();
}

void TQRDBImage::PaintDesign(QPainter& painter)
{
    // no data while designing: an empty frame shows where the picture goes
    QPen pen(QColor(128, 128, 128), 1, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.5, 0.5, qMax(1, Width()) - 1, qMax(1, Height()) - 1));
}
