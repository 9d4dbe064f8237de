// "wmf": 16-bit Windows metafiles, with or without the placeable header.
#include "platform/SysUtils.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileRender.h"

namespace metafile {

namespace {

// Holds a 16-bit metafile in memory, works out its pixel size and starting window once, and
// replays its records onto a TPlayer whenever it is drawn. The constructor checks the headers and
// leaves FStart at the first record before it calls Measure, which already walks the records and
// may play them. Walk alone steps from record to record, for Measure as well as for Play. Play
// passes each record to Record, which decodes the parameters and calls the player. Rendering
// changes no member: drawing state lives in the player made for that call.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;

[[noreturn]] void Invalid() { throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidMetafile)); }

class TWmf : public TMetafile {
public:
    TWmf(const QByteArray& data) : FData(data)
    {
        TReader r(Bytes(), FData.size());
        if (r.U32() == PlaceableKey) {
            r.U16();  // handle
            // Declarators of one declaration are initialised from left to right, so the reads
            // follow the order of the file. The same holds for the other multiple reads below.
            const qreal l = r.I16(), t = r.I16(), rt = r.I16(), b = r.I16();
            std::uint16_t inch = r.U16();
            if (!r.Ok())
                Invalid();
            FPlaceable = true;
            FBox = QRectF(QPointF(l, t), QPointF(rt, b));
            // Measure divides by this value, so zero must not get through.
            FInch = inch ? inch : 1440;
            // The placeable header is 22 bytes long. The reads above cover 16 of them; the
            // reserved field and the checksum are stepped over unchecked.
            FStart = 22;
        }
        TReader h(Bytes() + FStart, FData.size() - FStart);
        const std::uint16_t type = h.U16(), headerWords = h.U16(), version = h.U16();
        h.U32();  // size in words
        FObjects = h.U16();
        // The header length is given in 16-bit words, so 9 stands for the 18 bytes added to FStart
        // below. Records then begin at byte 18, or at byte 40 behind a placeable header.
        if (!h.Ok() || (type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
            Invalid();
        FStart += 18;
        Measure();
    }

protected:
    // Each call plays the whole file into a new player, so no state is left over from an earlier
    // drawing. FWindow is set first, because a file need not contain a window record; those it
    // does contain act on the player as they are played.
    bool Render(QPainter* painter, const QRectF& target) const override
    {
        TPlayer player(painter, TPageKind::WindowToRect, target, FObjects);
        player.SetInitialWindow(FWindow);
        Play(player);
        return player.UsedRasterOps();
    }

private:
    const uchar* Bytes() const { return reinterpret_cast<const uchar*>(FData.constData()); }

    // The picture's size and its window before any record sets one.
    void Measure()
    {
        // The first usable extent and the first origin count, and later ones are ignored here. The
        // mapping mode is overwritten each time, so its last record counts.
        bool haveExt = false, haveOrg = false;
        QPointF org;
        QSizeF ext;
        int mapMode = 1;
        Walk([&](std::uint16_t fn, TReader& r) {
            if (fn == 0x020C && !haveExt) {
                const qreal y = r.I16(), x = r.I16();
                // A zero extent would give the picture no size, so it is passed over and a later
                // record may still supply one.
                if (r.Ok() && x != 0 && y != 0) {
                    ext = QSizeF(x, y);
                    haveExt = true;
                }
            } else if (fn == 0x020B && !haveOrg) {
                const qreal y = r.I16(), x = r.I16();
                if (r.Ok()) {
                    org = QPointF(x, y);
                    haveOrg = true;
                }
            } else if (fn == 0x0103) {
                mapMode = r.U16();
            }
        });
        // The box of the placeable header takes precedence over the window records, unless one of
        // its sides is zero.
        if (FPlaceable && FBox.width() != 0 && FBox.height() != 0) {
            FWindow = FBox;
            // The box may run backwards, so the size uses absolute values while FWindow keeps the
            // signs. A box 2880 units wide at 1440 per inch gives 2880 * 96 / 1440 = 192 pixels.
            FSize =
                QSize(PictureExtent(qAbs(FBox.width()) * 96 / FInch), PictureExtent(qAbs(FBox.height()) * 96 / FInch));
            return;
        }
        if (haveExt) {
            FWindow = QRectF(org, ext);
            // Units per inch of the mapping mode; a free mapping with a large
            // extent is taken for twips, as drawing programs write them.
            qreal perInch = 96;
            // In mode 3, for example, an extent of 5080 gives 5080 * 96 / 2540 = 192 pixels. Modes
            // without a case of their own keep 96, which makes one unit a pixel.
            switch (mapMode) {
            case 2: perInch = 254; break;
            case 3: perInch = 2540; break;
            case 4: perInch = 100; break;
            case 5: perInch = 1000; break;
            case 6: perInch = 1440; break;
            case 7:
            // The larger side decides for both: 8640 by 1000 is taken at 1440 per inch and becomes
            // 576 pixels wide, while a larger side of exactly 4096 stays at one pixel a unit.
            case 8: perInch = qMax(qAbs(ext.width()), qAbs(ext.height())) > 4096 ? 1440 : 96; break;
            default: break;
            }
            FSize = QSize(PictureExtent(qAbs(ext.width()) * 96 / perInch),
                          PictureExtent(qAbs(ext.height()) * 96 / perInch));
            return;
        }
        // No window at all: the extent of what is drawn, one unit a pixel.
        TPlayer probe(nullptr, TPageKind::WindowToRect, QRectF(0, 0, 1, 1), FObjects);
        Play(probe);
        QRectF b = probe.Bounds();
        // QRectF counts as empty when just one side is zero, so bounds without width or height are
        // also replaced by the unit square.
        if (b.isEmpty())
            b = QRectF(0, 0, 1, 1);
        FWindow = b;
        FSize = QSize(PictureExtent(b.width()), PictureExtent(b.height()));
    }

    // Calls f with each record's function and a reader over its parameters;
    // ends at the end record, at the data's end or at a record that does not
    // fit.
    template <class F>
    void Walk(F&& f) const
    {
        qsizetype pos = FStart;
        const qsizetype n = FData.size();
        while (n - pos >= 6) {
            TReader head(Bytes() + pos, n - pos);
            const std::uint32_t words = head.U32();
            const std::uint16_t fn = head.U16();
            // The record's size is in words and includes its own 6-byte head, hence at least 3. A
            // smaller value would give a negative parameter length, and zero would never advance.
            // The product is formed in 64 bits because doubling a large 32-bit count would wrap
            // round.
            if (fn == 0 || words < 3 || qint64(words) * 2 > qint64(n - pos))
                return;
            // The reader ends with the record, so parameters that are too short show up in Ok()
            // instead of being filled from the next record. A record of 5 words leaves 4 bytes
            // here.
            TReader params(Bytes() + pos + 6, qsizetype(words) * 2 - 6);
            f(fn, params);
            // The step depends on the stated size, not on how much f has read, so f may leave
            // parameters unread.
            pos += qsizetype(words) * 2;
        }
    }

    static QPolygonF Points(TReader& r, qsizetype count)
    {
        QPolygonF pts;
        // Each point takes 4 bytes. The length is checked before anything is reserved, and a list
        // that does not fit gives an empty polygon, not a partial one.
        if (count <= 0 || !r.Has(count * 4))
            return pts;
        pts.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            // Point lists store x before y, the reverse of single points (Pt).
            const qreal x = r.I16(), y = r.I16();
            pts << QPointF(x, y);
        }
        return pts;
    }

    static QRectF Box(TReader& r)  // bottom, right, top, left
    {
        const qreal b = r.I16(), rt = r.I16(), t = r.I16(), l = r.I16();
        return QRectF(QPointF(l, t), QPointF(rt, b));
    }

    static QPointF Pt(TReader& r)  // y, x
    {
        const qreal y = r.I16(), x = r.I16();
        return QPointF(x, y);
    }

    void Play(TPlayer& p) const
    {
        Walk([&](std::uint16_t fn, TReader& r) { Record(p, fn, r); });
    }

    // Most records store their parameters last argument first, so y comes before x and height
    // before width. Drawing records with too few parameters are dropped, but the creating ones
    // still make an object.
    static void Record(TPlayer& p, std::uint16_t fn, TReader& r)
    {
        switch (fn) {
        case 0x0103: p.SetMapMode(r.U16()); break;
        case 0x020B: {
            const QPointF o = Pt(r);
            if (r.Ok())
                p.SetWindowOrg(o);
            break;
        }
        case 0x020C: {
            const QPointF e = Pt(r);
            if (r.Ok())
                p.SetWindowExt(QSizeF(e.x(), e.y()));
            break;
        }
        case 0x020D: {
            const QPointF o = Pt(r);
            if (r.Ok())
                p.SetViewportOrg(o);
            break;
        }
        case 0x020E: {
            const QPointF e = Pt(r);
            if (r.Ok())
                p.SetViewportExt(QSizeF(e.x(), e.y()));
            break;
        }
        case 0x020F: {
            const QPointF d = Pt(r);
            if (r.Ok())
                p.OffsetWindowOrg(d);
            break;
        }
        case 0x0211: {
            const QPointF d = Pt(r);
            if (r.Ok())
                p.OffsetViewportOrg(d);
            break;
        }
        case 0x0410:
        case 0x0412: {
            // Denominators come before numerators, and y before x; the calls below put them back
            // in order.
            const qreal yd = r.I16(), yn = r.I16(), xd = r.I16(), xn = r.I16();
            if (!r.Ok())
                break;
            if (fn == 0x0410)
                p.ScaleWindowExt(xn, xd, yn, yd);
            else
                p.ScaleViewportExt(xn, xd, yn, yd);
            break;
        }
        case 0x0201: {
            const auto c = r.U32();
            if (r.Ok())
                p.SetBkColor(ColorRef(c));
            break;
        }
        case 0x0209: {
            const auto c = r.U32();
            if (r.Ok())
                p.SetTextColor(ColorRef(c));
            break;
        }
        case 0x0102: {
            const auto m = r.U16();
            if (r.Ok())
                p.SetBkMode(m);
            break;
        }
        case 0x0106: {
            const auto m = r.U16();
            if (r.Ok())
                p.SetPolyFillMode(m);
            break;
        }
        case 0x012E: {
            const auto a = r.U16();
            if (r.Ok())
                p.SetTextAlign(a);
            break;
        }
        case 0x001E: p.SaveDC(); break;
        case 0x0127: {
            // Read as signed: a negative number counts back from the latest saved state, and -1 is
            // the latest itself.
            const auto n = r.I16();
            if (r.Ok())
                p.RestoreDC(n);
            break;
        }
        case 0x012D: {
            const auto i = r.U16();
            if (r.Ok())
                p.SelectObject(i);
            break;
        }
        case 0x01F0: {
            const auto i = r.U16();
            if (r.Ok())
                p.DeleteObject(i);
            break;
        }
        case 0x02FA: {  // CREATEPENINDIRECT
            TGdiObject o;
            o.Type = TGdiObject::Pen;
            o.PenDef.Style = r.U16();
            o.PenDef.Width = r.I16();
            r.I16();
            o.PenDef.Color = ColorRef(r.U32());
            // Later records name objects by slot number, and a new object takes a free slot. A
            // definition that cannot be read must still fill its slot, or the following objects
            // would move to other numbers.
            if (!r.Ok())
                o = TGdiObject{TGdiObject::Other, {}, {}, {}};
            p.CreateObject(o);
            break;
        }
        case 0x02FC: {  // CREATEBRUSHINDIRECT
            TGdiObject o;
            o.Type = TGdiObject::Brush;
            o.BrushDef.Style = r.U16();
            o.BrushDef.Color = ColorRef(r.U32());
            o.BrushDef.Hatch = r.U16();
            if (!r.Ok())
                o = TGdiObject{TGdiObject::Other, {}, {}, {}};
            p.CreateObject(o);
            break;
        }
        case 0x0142: {  // DIBCREATEPATTERNBRUSH
            TGdiObject o;
            o.Type = TGdiObject::Brush;
            r.U16();
            r.U16();
            o.BrushDef.Style = 5;
            o.BrushDef.Color = Qt::black;
            // The packed bitmap fills the rest of the record after two skipped words. If those
            // words are missing, the object is still created as a brush, with no pattern assigned.
            if (r.Ok())
                o.BrushDef.Pattern = DecodePackedDib(r.Here(), r.Left());
            p.CreateObject(o);
            break;
        }
        case 0x02FB: {  // CREATEFONTINDIRECT
            TGdiObject o;
            o.Type = TGdiObject::Font;
            o.FontDef = ReadLogFont(r, false);
            if (!r.Ok())
                o = TGdiObject{TGdiObject::Other, {}, {}, {}};
            p.CreateObject(o);
            break;
        }
        // These kinds are not drawn but still occupy a slot, which keeps the numbers of later
        // objects right.
        case 0x00F7:  // CREATEPALETTE
        case 0x01F9:  // CREATEPATTERNBRUSH
        case 0x06FF:  // CREATEREGION
            p.CreateObject(TGdiObject{TGdiObject::Other, {}, {}, {}});
            break;
        case 0x0214: {
            const QPointF q = Pt(r);
            if (r.Ok())
                p.MoveTo(q);
            break;
        }
        case 0x0213: {
            const QPointF q = Pt(r);
            if (r.Ok())
                p.LineTo(q);
            break;
        }
        case 0x0324:
        case 0x0325: {
            const qsizetype n = r.I16();
            const QPolygonF pts = Points(r, n);
            if (pts.isEmpty())
                break;
            if (fn == 0x0324)
                p.Polygon(pts);
            else
                p.Polyline(pts);
            break;
        }
        case 0x0538: {  // POLYPOLYGON
            // All the counts come first, then the points of all polygons in one run. Counts of 3
            // and 4 need 7 * 4 = 28 bytes after them, checked before any polygon is built.
            const qsizetype polys = r.U16();
            if (!r.Has(polys * 2))
                break;
            QVector<qsizetype> counts;
            qsizetype total = 0;
            for (qsizetype i = 0; i < polys; ++i) {
                counts << r.U16();
                total += counts.last();
            }
            if (!r.Has(total * 4))
                break;
            QVector<QPolygonF> all;
            for (qsizetype c : counts)
                all << Points(r, c);
            p.PolyPolygon(all);
            break;
        }
        case 0x041B: {
            const QRectF b = Box(r);
            if (r.Ok())
                p.Rectangle(b);
            break;
        }
        case 0x0418: {
            const QRectF b = Box(r);
            if (r.Ok())
                p.Ellipse(b);
            break;
        }
        case 0x061C: {
            const qreal h = r.I16(), w = r.I16();
            const QRectF b = Box(r);
            if (r.Ok())
                p.RoundRect(b, QSizeF(w, h));
            break;
        }
        case 0x0817:
        case 0x081A:
        case 0x0830: {
            const QPointF end = Pt(r), start = Pt(r);
            const QRectF b = Box(r);
            if (!r.Ok())
                break;
            p.Arc(fn == 0x0817 ? TPlayer::ArcOnly : fn == 0x081A ? TPlayer::ArcPie : TPlayer::ArcChord, b, start, end);
            break;
        }
        case 0x041F: {
            const auto c = r.U32();
            const QPointF q = Pt(r);
            if (r.Ok())
                p.SetPixel(q, ColorRef(c));
            break;
        }
        case 0x0521: {  // TEXTOUT
            const qsizetype n = r.I16();
            // Text is padded to an even length and the position follows it: 5 characters need 5 +
            // 1 + 4 = 10 bytes.
            if (n <= 0 || !r.Has(n + (n & 1) + 4))
                break;
            const QByteArray text(reinterpret_cast<const char*>(r.Here()), n);
            r.Skip(n + (n & 1));
            const QPointF q = Pt(r);
            if (r.Ok())
                p.Text(q, text, 0, QRectF());
            break;
        }
        case 0x0A32: {  // EXTTEXTOUT
            const QPointF q = Pt(r);
            const qsizetype n = r.I16();
            const int options = r.U16();
            QRectF rect;
            // The rectangle is present only when one of these two option bits (opaque, clipped) is
            // set. Reading it regardless would consume the start of the text. It is stored left,
            // top, right, bottom.
            if (options & 6) {
                const qreal l = r.I16(), t = r.I16(), rt = r.I16(), b = r.I16();
                rect = QRectF(QPointF(l, t), QPointF(rt, b));
            }
            if (!r.Ok() || n <= 0 || !r.Has(n))
                break;
            const QByteArray text(reinterpret_cast<const char*>(r.Here()), n);
            // The padding byte may be absent when the text ends the record, so the skip is limited
            // to what is left.
            r.Skip(qMin(r.Left(), n + (n & 1)));
            QVector<qreal> dx;
            // Character advances are optional. They are used only if there is one for each
            // character; otherwise dx stays empty.
            if (r.Has(n * 2))
                for (qsizetype i = 0; i < n; ++i)
                    dx << r.I16();
            p.Text(q, text, options, rect, dx);
            break;
        }
        case 0x061D: {  // PATBLT
            const auto rop = r.U32();
            const qreal h = r.I16(), w = r.I16();
            const QPointF q = Pt(r);
            if (r.Ok())
                p.PatBlt(QRectF(q, QSizeF(w, h)), rop);
            break;
        }
        case 0x0B41:    // DIBSTRETCHBLT
        case 0x0940:    // DIBBITBLT
        case 0x0F43: {  // STRETCHDIB
            const bool stretch = fn != 0x0940;
            // A record without a bitmap has a fixed length, which the high byte of its function
            // gives. For 0x0940 that is (9 + 3) * 2 - 6 = 18 bytes of parameters; another length
            // means a bitmap follows.
            const bool hasBits = r.Size() != qsizetype((fn >> 8) + 3) * 2 - 6;
            const auto rop = r.U32();
            if (fn == 0x0F43)
                r.U16();  // colour usage
            qreal sh = 0, sw = 0;
            if (stretch) {
                sh = r.I16();
                sw = r.I16();
            }
            const qreal sy = r.I16(), sx = r.I16();
            // The form without a bitmap has an extra unused word here, and skipping it keeps the
            // destination fields aligned.
            if (!hasBits)
                r.U16();
            const qreal dh = r.I16(), dw = r.I16();
            const QPointF d = Pt(r);
            // This record stores a single size, which serves for both source and destination.
            if (!stretch) {
                sh = dh;
                sw = dw;
            }
            if (!r.Ok())
                break;
            const QRectF dest(d, QSizeF(dw, dh));
            if (!hasBits) {
                p.PatBlt(dest, rop);
                break;
            }
            const QImage img = DecodePackedDib(r.Here(), r.Left());
            if (img.isNull())
                break;
            // Bottom-up bitmaps count the source from their last row.
            QRectF src(sx, sy, sw, sh);
            // Bytes 8 to 11 of the bitmap header hold its height, positive for bottom-up rows.
            // With an image 100 high, sy 10 and sh 20, the source top becomes 100 - 10 - 20 = 70.
            if (r.Left() >= 12 && qint32(r.Here()[8] | r.Here()[9] << 8 | r.Here()[10] << 16 | r.Here()[11] << 24) > 0)
                src.moveTop(img.height() - sy - sh);
            p.Bitmap(dest, src, img, rop);
            break;
        }
        case 0x0416: {
            const QRectF b = Box(r);
            if (r.Ok())
                p.IntersectClipRect(b);
            break;
        }
        case 0x0415: {
            const QRectF b = Box(r);
            if (r.Ok())
                p.ExcludeClipRect(b);
            break;
        }
        default: break;  // not drawn
        }
    }

    QByteArray FData;
    bool FPlaceable = false;
    QRectF FBox;
    qreal FInch = 1440;
    // Byte offset of the first record once the constructor has passed the headers.
    qsizetype FStart = 0;
    int FObjects = 0;
    QRectF FWindow{0, 0, 1, 1};
};

}  // namespace

// Bad headers throw EInvalidGraphic from the constructor, so the caller gets no object for them.
std::shared_ptr<TMetafile> LoadWmf(const QByteArray& data) { return std::make_shared<TWmf>(data); }

}  // namespace metafile
