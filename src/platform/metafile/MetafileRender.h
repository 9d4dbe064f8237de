#pragma once
// The drawing side shared by both metafile kinds: a bounds-checked byte
// reader and a player that keeps the drawing state of a Windows device
// context (objects, mapping, current position, save/restore) and paints
// each primitive with a QPainter. The record readers (MetafileWmf.cpp,
// MetafileEmf.cpp) decode records and call the player.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <cstdint>
#include <memory>
#include <set>

class TMetafile;

namespace metafile {

// A picture extent in whole pixels, 1 to 32767, whatever the measure (a
// header may give sizes far beyond an int, or none that is finite).
inline int PictureExtent(qreal px) { return qRound(qBound(qreal(1), px, qreal(32767))); }

// Whether the painter's device carries out raster operations. Only the
// raster engine (screen, images) does; the PDF engine, which is also the
// printer's here, claims them and ignores them.
bool HasRasterOps(const QPainter& painter);

// Readers of the two kinds; both raise EInvalidGraphic on a bad header.
std::shared_ptr<TMetafile> LoadWmf(const QByteArray& data);
std::shared_ptr<TMetafile> LoadEmf(const QByteArray& data);

// Reads little-endian values from a slice of bytes. A read past the end
// yields 0 and clears Ok(); nothing outside the slice is ever touched.
class TReader {
public:
    TReader(const uchar* data, qsizetype size) : FData(data), FSize(size < 0 ? 0 : size) {}
    bool Ok() const { return FOk; }
    qsizetype Pos() const { return FPos; }
    qsizetype Size() const { return FSize; }
    qsizetype Left() const { return FSize - FPos; }
    bool Has(qsizetype n) const { return n >= 0 && n <= FSize - FPos; }
    void Seek(qsizetype pos)
    {
        if (pos < 0 || pos > FSize)
            FOk = false;
        else
            FPos = pos;
    }
    void Skip(qsizetype n) { Seek(n < 0 ? -1 : (n > FSize - FPos ? -1 : FPos + n)); }
    const uchar* Here() const { return FData + FPos; }
    std::uint8_t U8() { return std::uint8_t(Take(1)); }
    std::uint16_t U16() { return std::uint16_t(Take(2)); }
    std::int16_t I16() { return std::int16_t(U16()); }
    std::uint32_t U32() { return std::uint32_t(Take(4)); }
    std::int32_t I32() { return std::int32_t(U32()); }
    float F32();

private:
    std::uint64_t Take(int n);
    const uchar* FData;
    qsizetype FSize;
    qsizetype FPos = 0;
    bool FOk = true;
};

// A Windows COLORREF (0x00bbggrr).
QColor ColorRef(std::uint32_t c);

// Decodes a device-independent bitmap: the info block (header and colour
// table) and the pixel bits, which may lie apart. A null image when the
// bitmap is not sound.
QImage DecodeDib(const uchar* info, qsizetype infoSize, const uchar* bits, qsizetype bitsSize);
// The same for a packed bitmap (info block followed by its bits).
QImage DecodePackedDib(const uchar* data, qsizetype size);

// Text bytes of a font's character set.
QString DecodeText(const QByteArray& bytes, int charset);

struct TPenDef {
    int Style = 0;    // PS_* with end cap and join bits
    qreal Width = 0;  // logical units; 0 is one device pixel
    QColor Color = Qt::black;
    // PS_USERSTYLE: dash and gap lengths in turn, in logical units (a
    // geometric pen) or in pixels (a cosmetic one).
    QVector<qreal> Dashes;
    bool DashesInPixels = false;
};

struct TBrushDef {
    int Style = 0;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN...
    QColor Color = Qt::white;
    int Hatch = 0;
    QImage Pattern;
};

struct TFontDef {
    int Height = 0, Width = 0, Escapement = 0, Weight = 400;
    bool Italic = false, Underline = false, StrikeOut = false;
    int Charset = 1;
    QString Face;
};

// A LOGFONT as both kinds store it: 16-bit fields and an ANSI face name
// ("wmf"), or 32-bit fields and a UTF-16 face name ("emf"). Ok() of the
// reader tells whether the fixed part was there.
TFontDef ReadLogFont(TReader& r, bool wide);

struct TGdiObject {
    enum Kind { None, Pen, Brush, Font, Other };
    Kind Type = None;
    TPenDef PenDef;
    TBrushDef BrushDef;
    TFontDef FontDef;
};

// How logical coordinates reach the target rectangle.
enum class TPageKind {
    WindowToRect,  // "wmf": the window maps onto the target rectangle
    Device         // "emf": map mode, window and viewport give reference-device pixels
};

class TPlayer {
public:
    // painter may be null: the player then only gathers the bounds of what
    // would be drawn (in target coordinates).
    TPlayer(QPainter* painter, TPageKind kind, const QRectF& target, int objectSlots);

    // "emf": reference-device pixels per millimetre and the transform from
    // reference-device pixels to the target rectangle.
    void SetDevice(qreal pxPerMmX, qreal pxPerMmY, const QTransform& deviceToTarget);
    // "wmf": the window in force before any record sets it.
    void SetInitialWindow(const QRectF& window);

    QRectF Bounds() const { return FBounds; }
    // Whether a bitmap was drawn with a raster operation (SRCAND, SRCPAINT,
    // SRCINVERT), painter or not.
    bool UsedRasterOps() const { return FRasterOps; }

    // Mapping
    void SetMapMode(int mode) { FState.MapMode = mode; }
    void SetWindowOrg(QPointF p) { FState.WinOrg = p; }
    void SetWindowExt(QSizeF s) { FState.WinExt = s; }
    void SetViewportOrg(QPointF p) { FState.VpOrg = p; }
    void SetViewportExt(QSizeF s) { FState.VpExt = s; }
    void OffsetWindowOrg(QPointF d) { FState.WinOrg += d; }
    void OffsetViewportOrg(QPointF d) { FState.VpOrg += d; }
    void ScaleWindowExt(qreal xn, qreal xd, qreal yn, qreal yd);
    void ScaleViewportExt(qreal xn, qreal xd, qreal yn, qreal yd);
    void SetWorldTransform(const QTransform& t) { FState.World = t; }
    void ModifyWorldTransform(const QTransform& t, int mode);

    // Attributes
    void SetTextColor(QColor c) { FState.TextColor = c; }
    void SetBkColor(QColor c) { FState.BkColor = c; }
    void SetBkMode(int m) { FState.BkMode = m; }
    void SetTextAlign(int a) { FState.TextAlign = a; }
    void SetPolyFillMode(int m) { FState.FillRule = m == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void SetArcDirection(int d) { FState.Clockwise = d == 2; }

    // Objects. "wmf" takes the lowest free slot; "emf" names the slot.
    void CreateObject(const TGdiObject& o);
    void CreateObjectAt(std::uint32_t slot, const TGdiObject& o);
    void SelectObject(std::uint32_t slot);
    void SelectStockObject(std::uint32_t id);
    void DeleteObject(std::uint32_t slot);

    void SaveDC();
    void RestoreDC(int n);

    // Drawing, in logical coordinates
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const QPolygonF& pts);
    void PolylineTo(const QPolygonF& pts);
    void Polygon(const QPolygonF& pts);
    void PolyPolygon(const QVector<QPolygonF>& polys);
    void PolyPolyline(const QVector<QPolygonF>& polys);
    void PolyBezier(const QPolygonF& pts, bool fromCurrent);
    void Rectangle(const QRectF& r);
    void RoundRect(const QRectF& r, QSizeF corner);
    void Ellipse(const QRectF& r);
    enum TArcKind { ArcOnly, ArcChord, ArcPie };
    void Arc(TArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void SetPixel(QPointF p, QColor c);
    // ETO_OPAQUE 2, ETO_CLIPPED 4
    void Text(QPointF ref, const QString& text, int options, const QRectF& rect, const QVector<qreal>& dx = {});
    void Text(QPointF ref, const QByteArray& bytes, int options, const QRectF& rect, const QVector<qreal>& dx = {});
    void Bitmap(const QRectF& dest, QRectF src, const QImage& image, std::uint32_t rop);
    void PatBlt(const QRectF& r, std::uint32_t rop);

    // Clipping, in logical coordinates
    void IntersectClipRect(const QRectF& r);
    void ExcludeClipRect(const QRectF& r);
    void ResetClip();

    // Paths
    void BeginPath();
    void EndPath() { FInPath = false; }
    void AbortPath();
    void CloseFigure();
    void FillPath() { DrawPathNow(true, false); }
    void StrokePath() { DrawPathNow(false, true); }
    void StrokeAndFillPath() { DrawPathNow(true, true); }
    void SelectClipPath();

private:
    struct TState {
        TPenDef Pen;
        TBrushDef Brush;
        TFontDef Font;
        QColor TextColor = Qt::black, BkColor = Qt::white;
        int BkMode = 2;  // OPAQUE
        int TextAlign = 0;
        Qt::FillRule FillRule = Qt::OddEvenFill;
        bool Clockwise = false;
        int MapMode = 1;
        QPointF WinOrg, VpOrg;
        QSizeF WinExt{1, 1}, VpExt{1, 1};
        QTransform World;
        QPointF Cur;
        bool HasClip = false;
        QPainterPath Clip;  // target coordinates
    };

    QTransform ToTarget() const;
    void Emit(const QPainterPath& path, bool fill, bool stroke);
    void Paint(const QPainterPath& path, bool fill, bool stroke);
    void DrawPathNow(bool fill, bool stroke);
    bool Begin();  // saves the painter and applies the clip
    void End();
    QPen MakePen(const QTransform& t) const;
    QBrush MakeBrush(const QTransform& t) const;
    QFont MakeFont(qreal pixelHeight) const;
    void Grow(const QRectF& r);
    void SetClip(const QPainterPath& p);

    QPainter* FPainter;
    TPageKind FKind;
    QRectF FTarget;
    QTransform FBase;
    QTransform FDeviceToTarget;
    qreal FPxPerMmX = 96 / 25.4, FPxPerMmY = 96 / 25.4;
    QRectF FBounds;
    TState FState;
    QVector<TState> FSaved;
    QVector<TGdiObject> FObjects;
    std::set<std::uint32_t> FFree;  // empty slots, lowest first
    bool FInPath = false;
    QPainterPath FPath;
    bool FRasterOps = false;
};

}  // namespace metafile
