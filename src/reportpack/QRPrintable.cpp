#include "reportpack/QRPrintable.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QRegularExpression>

#include "reportpack/QuickRep.h"

#include "platform/Application.h"

void ClipWhenOutside(QPainter& painter, const QRectF& clip, const QRectF& content)
{
    const double slack = 1e-6 * qMax(1.0, qMax(clip.width(), clip.height()));
    if (!clip.adjusted(-slack, -slack, slack, slack).contains(content))
        painter.setClipRect(clip, Qt::IntersectClip);
}

// --- TQRFrame ---

bool TQRFrame::Side(int index) const
{
    return index >= 0 && index < 4 && FSides[index];
}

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

int TQRFrame::SideWidth() const
{
    const int w = qMax(1, FWidth);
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
    painter.save();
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
    painter.restore();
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
    Paint(painter, QPointF(0, 0), 1.0);
    PaintDesign(painter);
}

// --- TQRCustomLabel ---

TQRCustomLabel::TQRCustomLabel(TComponent* owner, QWidget* parent) : TQRPrintable(owner, parent)
{
    SetColor(clWhite);
    FFont.OnChange = [this] {
        LayoutText();
        Invalidate();
    };
}

void TQRCustomLabel::SetCaption(const QString& caption)
{
    FCaption = caption;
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

QString TQRCustomLabel::Text() const
{
    return FCaption;
}

namespace {
QStringList SplitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}
}  // namespace

void TQRCustomLabel::LayoutText()
{
    if (FAutoSize) {
        const QFontMetrics fm(FFont.ToQFont(96.0));
        const QStringList lines = SplitLines(Text());
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, fm.horizontalAdvance(line));
        const int w = widest + Frame().SideWidth();
        // at least one line high, and high enough to show every line
        const int h = qMax(Height(), int(qMax<qsizetype>(1, lines.size())) * fm.height());
        int left = Left();
        if (FAlignment == taCenter)
            left += (Width() - w) / 2;
        else if (FAlignment == taRightJustify)
            left += Width() - w;
        SetBounds(left, Top(), w, h);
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
    const int room = band->Width() - Width();
    SetLeft(FAlignment == taRightJustify ? room : room / 2);
}

void TQRCustomLabel::PaintContent(QPainter& painter, const QRectF& rect, double scale) const
{
    PaintText(painter, rect, scale, Text());
}

void TQRCustomLabel::PaintText(QPainter& painter, const QRectF& rect, double scale, const QString& text) const
{
    if (!FTransparent)
        painter.fillRect(rect, ToQColor(Color()));
    const TQRFrame& f = Frame();
    const double fw = qMax(1, f.Width()) * scale;
    const QRectF inside = rect.adjusted(f.DrawLeft() ? fw : 0, f.DrawTop() ? fw : 0, f.DrawRight() ? -fw : 0,
                                f.DrawBottom() ? -fw : 0);
    int flags = Qt::AlignTop;
    flags |= FAlignment == taCenter ? Qt::AlignHCenter
                                    : FAlignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    // The text is laid out in pixels of the design surface and scaled as a
    // whole: at any resolution its lines break and end where the design
    // surface shows them (a font resolved at the device's resolution comes
    // out a few per cent wider or narrower and would be cut at the frame).
    // The font has a pixel size in those units, so it is not scaled twice.
    const QString lines = SplitLines(text).join(QLatin1Char('\n'));
    const QFont font = FFont.ToQFont(96.0);
    const QRectF box(0, 0, inside.width() / scale, inside.height() / scale);
    painter.save();
    painter.translate(inside.topLeft());
    painter.scale(scale, scale);
    // text reaching beyond the element is cut at its edge
    ClipWhenOutside(painter, QRectF((rect.topLeft() - inside.topLeft()) / scale, rect.size() / scale),
                    QFontMetricsF(font).boundingRect(box, flags, lines));
    painter.setFont(font);
    painter.setPen(ToQColor(FFont.Color()));
    painter.drawText(box, flags, lines);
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
    PaintText(painter, rect, scale, QString());  // no data set: no value
}

void TQRMemo::SetLines(const QStringList& lines)
{
    FLines = lines;
    LayoutText();
    Invalidate();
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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, FShape == qrsCircle);
    painter.setPen(pen);
    painter.setBrush(ToQColor(FBrush.Color()));
    const QRectF in = rect.adjusted(pw / 2, pw / 2, -pw / 2, -pw / 2);
    // a pen wider than the shape is cut at its edges
    ClipWhenOutside(painter, rect, in.normalized().adjusted(-pw / 2, -pw / 2, pw / 2, pw / 2));
    switch (FShape) {
    case qrsRectangle: painter.drawRect(in); break;
    case qrsCircle: painter.drawEllipse(in); break;
    case qrsVertLine: painter.drawLine(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom())); break;
    case qrsHorLine: painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y())); break;
    case qrsTopAndBottom:
        painter.drawLine(in.topLeft(), in.topRight());
        painter.drawLine(in.bottomLeft(), in.bottomRight());
        break;
    case qrsRightAndLeft:
        painter.drawLine(in.topLeft(), in.bottomLeft());
        painter.drawLine(in.topRight(), in.bottomRight());
        break;
    }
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
    painter.drawRect(QRectF(0.5, 0.5, qMax(0, Width() - 1), qMax(0, Height() - 1)));
}
