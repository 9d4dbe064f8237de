// "emf": enhanced metafiles, with their 16-bit and 32-bit coordinate records.
#include "platform/SysUtils.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileRender.h"

namespace metafile {

namespace {

[[noreturn]] void Invalid() { throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidMetafile)); }

// The reads are separate initialisers, which run left to right; as arguments of one call their
// order would be unspecified. The corners stay as stored, so a rectangle with right below left has
// a negative width.
QRectF ReadRect(TReader& r)
{
    const qreal l = r.I32(), t = r.I32(), rt = r.I32(), b = r.I32();
    return QRectF(QPointF(l, t), QPointF(rt, b));
}

QPointF ReadPoint(TReader& r)
{
    const qreal x = r.I32(), y = r.I32();
    return QPointF(x, y);
}

// Infinite and NaN elements arrive as 0, because F32 replaces them.
QTransform ReadXform(TReader& r)
{
    const qreal m11 = r.F32(), m12 = r.F32(), m21 = r.F32(), m22 = r.F32(), dx = r.F32(), dy = r.F32();
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// Reads pairs of 16-bit or 32-bit coordinates, 4 or 8 bytes a point. The size is checked before
// the reserve, so a count the record cannot hold gives an empty polygon and not a huge allocation.
QPolygonF ReadPoints(TReader& r, qint64 count, bool small)
{
    QPolygonF pts;
    if (count <= 0 || !r.Has(count * (small ? 4 : 8)))
        return pts;
    pts.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        if (small) {
            const qreal x = r.I16(), y = r.I16();
            pts << QPointF(x, y);
        } else {
            pts << ReadPoint(r);
        }
    }
    return pts;
}

// A bitmap a record carries at offsets from its start.
QImage RecordDib(const TReader& rec, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                 std::uint32_t cbBits)
{
    const qint64 n = rec.Size();
    // The sums are made in 64 bits: an offset of 0xFFFFFFF0 and a length of 0x20 would wrap to
    // 0x10 in 32 bits and pass.
    if (cbBmi == 0 || qint64(offBmi) + cbBmi > n || qint64(offBits) + cbBits > n)
        return {};
    // Stepping back by Pos() finds the record's first byte, type and size fields included, however
    // far the reader has come.
    const uchar* base = rec.Here() - rec.Pos();
    return DecodeDib(base + offBmi, cbBmi, base + offBits, cbBits);
}

// The constructor checks the header and settles the picture's geometry; Render then walks the
// records without changing the object. Each Render builds a new player, so the same picture can be
// walked without a painter and drawn several times, each time from the same starting state.
class TEmf : public TMetafile {
public:
    explicit TEmf(const QByteArray& data) : FData(data)
    {
        TReader r(Bytes(), FData.size());
        const std::uint32_t type = r.U32(), size = r.U32();
        FBoundsPx = ReadRect(r);
        FFrame = ReadRect(r);
        const std::uint32_t signature = r.U32();
        r.U32();  // version
        r.U32();  // bytes
        r.U32();  // records
        FHandles = r.U16();
        r.U16();
        r.U32();  // description
        r.U32();
        r.U32();  // palette entries
        const qreal devW = r.I32(), devH = r.I32(), mmW = r.I32(), mmH = r.I32();
        // A read past the end gives 0 and marks the reader, so one test after all the fields is
        // enough. The fields above take exactly 88 bytes; a smaller size would place the first
        // record inside them.
        if (!r.Ok() || type != 1 || signature != 0x464D4520 || size < 88 || size > std::uint32_t(FData.size()))
            Invalid();
        // Pixels per millimetre of the reference device: 1920 pixels over 508 mm give about 3.78.
        // A missing or zero size would divide by zero, so 96 per inch stands in, which is also
        // about 3.78.
        FPxPerMmX = mmW > 0 && devW > 0 ? devW / mmW : 96 / 25.4;
        FPxPerMmY = mmH > 0 && devH > 0 ? devH / mmH : 96 / 25.4;
        // The frame (0.01 mm, inclusive) in reference-device pixels; the
        // bounds when the frame is empty.
        QRectF frame(FFrame.left() * FPxPerMmX / 100, FFrame.top() * FPxPerMmY / 100,
                     (FFrame.width() + 1) * FPxPerMmX / 100, (FFrame.height() + 1) * FPxPerMmY / 100);
        if (FFrame.width() > 0 && FFrame.height() > 0) {
            // A frame 2540 units wide is 25.4 mm. It gives 2540 * 96 / 2540 = 96 for the picture's
            // own width, whatever the reference device's density.
            FDeviceFrame = frame;
            FSize = QSize(PictureExtent(FFrame.width() * 96 / 2540.0), PictureExtent(FFrame.height() * 96 / 2540.0));
        } else {
            // The bounds include their last pixel, so 0 to 99 has a width of 99 and needs 1 more
            // to cover 100 pixels.
            FDeviceFrame = QRectF(FBoundsPx.topLeft(), FBoundsPx.size() + QSizeF(1, 1)).normalized();
            // Render divides by the width and height of this rectangle, so it must not be empty.
            if (FDeviceFrame.isEmpty())
                FDeviceFrame = QRectF(0, 0, 1, 1);
            // Reference-device pixels divided by pixels per inch are inches, and 96 of the
            // picture's pixels go to each.
            FSize = QSize(PictureExtent(FDeviceFrame.width() * 96 / (FPxPerMmX * 25.4)),
                          PictureExtent(FDeviceFrame.height() * 96 / (FPxPerMmY * 25.4)));
        }
        // Records begin after the header's declared size, so a header longer than the fields read
        // here is stepped over whole.
        FStart = size;
    }

protected:
    // Works with a null painter too: the player then only follows the state, and the result still
    // tells whether a bitmap asked for a raster operation.
    bool Render(QPainter* painter, const QRectF& target) const override
    {
        TPlayer p(painter, TPageKind::Device, target, FHandles);
        const qreal sx = target.width() / FDeviceFrame.width(), sy = target.height() / FDeviceFrame.height();
        // Lays the device frame onto the target. With a frame from 10, 200 wide, and a target from
        // 50, 100 wide, the scale is 0.5 and the shift 50 - 5 = 45, so 10 lands on 50 and 210 on
        // 150.
        p.SetDevice(
            FPxPerMmX, FPxPerMmY,
            QTransform(sx, 0, 0, sy, target.left() - FDeviceFrame.left() * sx, target.top() - FDeviceFrame.top() * sy));
        qsizetype pos = FStart;
        const qsizetype n = FData.size();
        while (n - pos >= 8) {
            TReader head(Bytes() + pos, n - pos);
            const std::uint32_t type = head.U32(), size = head.U32();
            // A size below 8 could leave the position standing still and the loop endless, and one
            // beyond the remaining bytes would read outside the data. Type 14 ends the playing as
            // well. What was drawn so far stays.
            if (size < 8 || size % 4 || qint64(size) > qint64(n - pos) || type == 14)
                break;
            // The reader covers this record alone, so a handler cannot run into the next one. The
            // position moves by the declared size, however much the handler has read.
            TReader rec(Bytes() + pos, size);
            rec.Skip(8);
            Record(p, type, rec);
            pos += size;
        }
        return p.UsedRasterOps();
    }

private:
    const uchar* Bytes() const { return reinterpret_cast<const uchar*>(FData.constData()); }

    // Cases read their operands in file order first and call the player afterwards, so a record
    // too short for its operands changes nothing. Records without operands act at once.
    static void Record(TPlayer& p, std::uint32_t type, TReader& r)
    {
        switch (type) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 85:
        case 86:
        case 87:
        case 88:
        case 89: {
            const bool small = type >= 85;
            // Types 85 to 89 are the 16-bit forms of 2 to 6: 85 - 83 = 2, a Bezier curve, and 89 -
            // 83 = 6, a polyline from the current point.
            const std::uint32_t kind = small ? type - 83 : type;
            // The bounds are read only to step over them.
            ReadRect(r);
            // The reader is passed by reference, so the count has been taken from it before
            // ReadPoints begins with the points.
            const QPolygonF pts = ReadPoints(r, r.U32(), small);
            if (pts.isEmpty())
                break;
            switch (kind) {
            case 2: p.PolyBezier(pts, false); break;
            case 3: p.Polygon(pts); break;
            case 4: p.Polyline(pts); break;
            case 5: p.PolyBezier(pts, true); break;
            default: p.PolylineTo(pts); break;
            }
            break;
        }
        case 7:
        case 8:
        case 90:
        case 91: {
            const bool small = type >= 90;
            ReadRect(r);
            const qint64 polys = r.U32(), total = r.U32();
            // Both the list of counts and the points must lie inside the record before anything is
            // stored; the products are made in 64 bits and cannot wrap.
            if (!r.Ok() || !r.Has(polys * 4) || !r.Has(polys * 4 + total * (small ? 4 : 8)))
                break;
            QVector<qint64> counts;
            qint64 sum = 0;
            for (qint64 i = 0; i < polys; ++i) {
                counts << r.U32();
                sum += counts.last();
            }
            // Counts of 3 and 4 with a total of 5 ask for more points than were checked above, so
            // the whole record is dropped.
            if (sum > total)
                break;
            QVector<QPolygonF> all;
            for (qint64 c : counts)
                all << ReadPoints(r, c, small);
            if (type == 7 || type == 90)
                p.PolyPolyline(all);
            else
                p.PolyPolygon(all);
            break;
        }
        case 9:
        case 11: {
            const qreal w = r.I32(), h = r.I32();
            if (!r.Ok())
                break;
            if (type == 9)
                p.SetWindowExt(QSizeF(w, h));
            else
                p.SetViewportExt(QSizeF(w, h));
            break;
        }
        case 10: {
            const QPointF o = ReadPoint(r);
            if (r.Ok())
                p.SetWindowOrg(o);
            break;
        }
        case 12: {
            const QPointF o = ReadPoint(r);
            if (r.Ok())
                p.SetViewportOrg(o);
            break;
        }
        case 31:
        case 32: {
            const qreal xn = r.I32(), xd = r.I32(), yn = r.I32(), yd = r.I32();
            if (!r.Ok())
                break;
            if (type == 32)
                p.ScaleWindowExt(xn, xd, yn, yd);
            else
                p.ScaleViewportExt(xn, xd, yn, yd);
            break;
        }
        case 15: {
            const QPointF q = ReadPoint(r);
            const auto c = r.U32();
            if (r.Ok())
                p.SetPixel(q, ColorRef(c));
            break;
        }
        case 17: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetMapMode(int(v));
            break;
        }
        case 18: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetBkMode(int(v));
            break;
        }
        case 19: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetPolyFillMode(int(v));
            break;
        }
        case 22: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetTextAlign(int(v));
            break;
        }
        case 24: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetTextColor(ColorRef(v));
            break;
        }
        case 25: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetBkColor(ColorRef(v));
            break;
        }
        case 57: {
            const auto v = r.U32();
            if (r.Ok())
                p.SetArcDirection(int(v));
            break;
        }
        case 27: {
            const QPointF q = ReadPoint(r);
            if (r.Ok())
                p.MoveTo(q);
            break;
        }
        case 54: {
            const QPointF q = ReadPoint(r);
            if (r.Ok())
                p.LineTo(q);
            break;
        }
        case 29: {
            const QRectF b = ReadRect(r);
            if (r.Ok())
                p.ExcludeClipRect(b);
            break;
        }
        case 30: {
            const QRectF b = ReadRect(r);
            if (r.Ok())
                p.IntersectClipRect(b);
            break;
        }
        case 75: {  // EXTSELECTCLIPRGN: only the reset to no clip is followed
            const auto cb = r.U32(), mode = r.U32();
            if (r.Ok() && cb == 0 && mode == 5)
                p.ResetClip();
            break;
        }
        case 33: p.SaveDC(); break;
        case 34: {
            const auto n = r.I32();
            if (r.Ok())
                p.RestoreDC(n);
            break;
        }
        case 35: {
            const QTransform t = ReadXform(r);
            if (r.Ok())
                p.SetWorldTransform(t);
            break;
        }
        case 36: {
            const QTransform t = ReadXform(r);
            const auto mode = r.U32();
            if (r.Ok())
                p.ModifyWorldTransform(t, int(mode));
            break;
        }
        case 37: {
            const auto h = r.U32();
            // The value goes on whole: its top bit marks a stock object, which SelectObject tells
            // apart from a slot number.
            if (r.Ok())
                p.SelectObject(h);
            break;
        }
        case 40: {
            const auto h = r.U32();
            if (r.Ok())
                p.DeleteObject(h);
            break;
        }
        case 38: {  // CREATEPEN
            const auto h = r.U32();
            TGdiObject o;
            o.Type = TGdiObject::Pen;
            o.PenDef.Style = int(r.U32());
            o.PenDef.Width = r.I32();
            // The width is stored as a point; its y is stepped over to reach the colour.
            r.I32();
            o.PenDef.Color = ColorRef(r.U32());
            // These records name their own slot, so the object goes exactly there and not to the
            // lowest free one.
            if (r.Ok())
                p.CreateObjectAt(h, o);
            break;
        }
        case 95: {  // EXTCREATEPEN
            const auto h = r.U32();
            // Four 32-bit offsets and sizes of a brush bitmap, which the pen does not use.
            r.Skip(16);
            TGdiObject o;
            o.Type = TGdiObject::Pen;
            const std::uint32_t style = r.U32();
            // Keeps the line style, cap and join bits that MakePen takes apart; the geometric bit
            // above them is tested separately below.
            o.PenDef.Style = int(style & 0xFFFF);
            o.PenDef.Width = r.U32();
            const auto brushStyle = r.U32();
            o.PenDef.Color = ColorRef(r.U32());
            r.U32();  // hatch
            const std::uint32_t entries = r.U32();
            // Only style 7 carries its own dashes. With none, more than 64 or too few bytes the
            // list stays empty and SetUserDashes leaves the line solid.
            if ((style & 0x0F) == 7 && r.Ok() && entries > 0 && entries <= 64 && r.Has(qsizetype(entries) * 4)) {
                for (std::uint32_t i = 0; i < entries; ++i)
                    o.PenDef.Dashes << qreal(r.U32());
                o.PenDef.DashesInPixels = (style & 0x00010000) == 0;  // not PS_GEOMETRIC
            }
            // A hollow brush means the pen leaves no mark; style 5 makes MakePen return no pen.
            if (brushStyle == 1)
                o.PenDef.Style = 5;
            if (r.Ok())
                p.CreateObjectAt(h, o);
            break;
        }
        case 39: {  // CREATEBRUSHINDIRECT
            const auto h = r.U32();
            TGdiObject o;
            o.Type = TGdiObject::Brush;
            o.BrushDef.Style = int(r.U32());
            o.BrushDef.Color = ColorRef(r.U32());
            o.BrushDef.Hatch = int(r.U32());
            if (r.Ok())
                p.CreateObjectAt(h, o);
            break;
        }
        case 93:
        case 94: {  // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
            const auto h = r.U32();
            r.U32();
            const auto offBmi = r.U32(), cbBmi = r.U32(), offBits = r.U32(), cbBits = r.U32();
            if (!r.Ok())
                break;
            TGdiObject o;
            o.Type = TGdiObject::Brush;
            // Style 5 makes MakeBrush tile the bitmap. If the bitmap cannot be decoded the pattern
            // is null and the brush falls back to the plain black set here.
            o.BrushDef.Style = 5;
            o.BrushDef.Color = Qt::black;
            o.BrushDef.Pattern = RecordDib(r, offBmi, cbBmi, offBits, cbBits);
            p.CreateObjectAt(h, o);
            break;
        }
        case 82: {  // EXTCREATEFONTINDIRECTW
            const auto h = r.U32();
            TGdiObject o;
            o.Type = TGdiObject::Font;
            o.FontDef = ReadLogFont(r, true);
            if (r.Ok())
                p.CreateObjectAt(h, o);
            break;
        }
        case 49: {  // CREATEPALETTE takes its slot
            const auto h = r.U32();
            // The type Other fills the slot, but selecting it changes neither pen, brush nor font.
            if (r.Ok())
                p.CreateObjectAt(h, TGdiObject{TGdiObject::Other, {}, {}, {}});
            break;
        }
        case 42: {
            const QRectF b = ReadRect(r);
            if (r.Ok())
                p.Ellipse(b);
            break;
        }
        case 43: {
            const QRectF b = ReadRect(r);
            if (r.Ok())
                p.Rectangle(b);
            break;
        }
        case 44: {
            const QRectF b = ReadRect(r);
            const qreal w = r.I32(), h = r.I32();
            if (r.Ok())
                p.RoundRect(b, QSizeF(w, h));
            break;
        }
        case 45:
        case 46:
        case 47: {
            const QRectF b = ReadRect(r);
            const QPointF s = ReadPoint(r), e = ReadPoint(r);
            if (!r.Ok())
                break;
            p.Arc(type == 45 ? TPlayer::ArcOnly : type == 46 ? TPlayer::ArcChord : TPlayer::ArcPie, b, s, e);
            break;
        }
        case 59: p.BeginPath(); break;
        case 60: p.EndPath(); break;
        case 61: p.CloseFigure(); break;
        case 62: p.FillPath(); break;
        case 63: p.StrokeAndFillPath(); break;
        case 64: p.StrokePath(); break;
        case 67: p.SelectClipPath(); break;
        case 68: p.AbortPath(); break;
        case 83:
        case 84: {  // EXTTEXTOUTA, EXTTEXTOUTW
            ReadRect(r);
            r.U32();  // graphics mode
            r.F32();
            r.F32();
            const QPointF ref = ReadPoint(r);
            const qint64 chars = r.U32(), offString = r.U32();
            const int options = int(r.U32());
            const QRectF rect = ReadRect(r);
            const qint64 offDx = r.U32();
            const qint64 bytes = chars * (type == 84 ? 2 : 1);
            // The string is found by its offset from the record's start. Five characters of type
            // 84 at offset 76 need 10 bytes, so the record must be at least 86 long.
            if (!r.Ok() || chars <= 0 || offString + bytes > r.Size())
                break;
            const uchar* base = r.Here() - r.Pos();
            QVector<qreal> dx;
            // The spacing is optional: without an offset, or with a list that runs past the
            // record, dx stays empty and the player uses the font's own advances.
            if (offDx > 0 && offDx + chars * 4 <= r.Size()) {
                TReader d(base + offDx, qsizetype(chars * 4));
                for (qint64 i = 0; i < chars; ++i)
                    dx << d.I32();
            }
            if (type == 84) {
                QString text;
                TReader s(base + offString, qsizetype(bytes));
                for (qint64 i = 0; i < chars; ++i)
                    text.append(QChar(s.U16()));
                p.Text(ref, text, options, rect, dx);
            } else {
                // The bytes go on undecoded, because their code page follows from the font
                // selected at this moment, which the player knows.
                p.Text(ref, QByteArray(reinterpret_cast<const char*>(base + offString), qsizetype(bytes)), options,
                       rect, dx);
            }
            break;
        }
        case 76:
        case 77: {  // BITBLT, STRETCHBLT
            ReadRect(r);
            const qreal x = r.I32(), y = r.I32(), w = r.I32(), h = r.I32();
            const auto rop = r.U32();
            const qreal sx = r.I32(), sy = r.I32();
            r.Skip(24 + 4 + 4);  // source transform, background colour, usage
            const auto offBmi = r.U32(), cbBmi = r.U32(), offBits = r.U32(), cbBits = r.U32();
            // Type 76 copies at one to one, so its source is as large as its destination; type 77
            // brings its own source size.
            qreal sw = w, sh = h;
            if (type == 77) {
                sw = r.I32();
                sh = r.I32();
            }
            if (!r.Ok())
                break;
            const QRectF dest(x, y, w, h);
            // Without a bitmap the record only fills its rectangle, and the operation code chooses
            // with what.
            if (cbBmi == 0) {
                p.PatBlt(dest, rop);
                break;
            }
            const QImage img = RecordDib(r, offBmi, cbBmi, offBits, cbBits);
            p.Bitmap(dest, QRectF(sx, sy, sw, sh), img, rop);
            break;
        }
        case 80:
        case 81: {  // SETDIBITSTODEVICE, STRETCHDIBITS
            ReadRect(r);
            const qreal x = r.I32(), y = r.I32(), sx = r.I32(), sy = r.I32(), sw = r.I32(), sh = r.I32();
            const auto offBmi = r.U32(), cbBmi = r.U32(), offBits = r.U32(), cbBits = r.U32();
            r.U32();  // usage
            // Type 80 has neither an operation nor a destination size: it is a plain copy, as
            // large as its source.
            std::uint32_t rop = 0x00CC0020;
            qreal w = sw, h = sh;
            if (type == 81) {
                rop = r.U32();
                w = r.I32();
                h = r.I32();
            }
            if (!r.Ok())
                break;
            const QImage img = RecordDib(r, offBmi, cbBmi, offBits, cbBits);
            if (img.isNull())
                break;
            // Bottom-up bitmaps count the source from their last row.
            QRectF src(sx, sy, sw, sh);
            // A non-null image proves that RecordDib found the header inside the record, so these
            // bytes may be read directly.
            const uchar* bmi = r.Here() - r.Pos() + offBmi;
            // A positive height marks a bottom-up bitmap. In an image 100 high, a source at 10 and
            // 30 high counted from below has its top at 100 - 10 - 30 = 60.
            if (cbBmi >= 12 && qint32(bmi[8] | bmi[9] << 8 | bmi[10] << 16 | std::uint32_t(bmi[11]) << 24) > 0)
                src.moveTop(img.height() - sy - sh);
            p.Bitmap(QRectF(x, y, w, h), src, img, rop);
            break;
        }
        default: break;  // not drawn
        }
    }

    // The readers and bitmap pointers used while playing point into these bytes, so they live as
    // long as the picture.
    QByteArray FData;
    // FDeviceFrame is the part of the reference device, in its pixels, that Render spreads over
    // the target; it is not empty once the constructor has finished.
    QRectF FBoundsPx, FFrame, FDeviceFrame;
    qreal FPxPerMmX = 96 / 25.4, FPxPerMmY = 96 / 25.4;
    int FHandles = 0;
    qsizetype FStart = 0;
};

}  // namespace

// A bad header throws from the constructor, so the caller gets either a playable picture or
// EInvalidGraphic.
std::shared_ptr<TMetafile> LoadEmf(const QByteArray& data) { return std::make_shared<TEmf>(data); }

}  // namespace metafile
