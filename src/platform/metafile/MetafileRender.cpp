/*
 * Decodes what metafile records carry and paints it: a reader that checks its bounds, decoders for
 * bitmaps, text and fonts, and a player that holds the drawing state. Records must reach the
 * player in file order, since each state call alters what later drawing does. Outlines are built
 * in logical units, mapped through ToTarget and painted between Begin and End; while a path is
 * open they are gathered in FPath instead. Without a painter the same calls still follow state,
 * bounds and the use of raster operations.
 */
#include "platform/metafile/MetafileRender.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintEngine>
#include <QStringDecoder>
#include <QtMath>
#include <cmath>
#include <cstring>

namespace metafile {

// A painter that is not active has no engine and counts as having no raster operations.
bool HasRasterOps(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

namespace {
// Ceilings on what a file can ask for, so that a few bytes cannot claim endless memory.
constexpr int MaxSavedStates = 4096;
constexpr int MaxObjectSlots = 65536;
constexpr qreal MaxFontPixels = 4000;
// About 67 million pixels. Needed besides the limit on a side, since 32768 by 32768 would be 16
// times as many.
constexpr qint64 MaxDibPixels = qint64(1) << 26;
constexpr qint64 MaxDibSide = 32768;

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign.
std::uint32_t Le32(const uchar* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Pixel bits a DIB of this header needs (rows padded to 32 bits); -1 when
// the header does not describe an uncompressed bitmap.
qint64 RowBytes(qint64 width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

bool Finite(const QTransform& t)
{
    return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22())
           && std::isfinite(t.dx()) && std::isfinite(t.dy());
}
}  // namespace

// Builds a little-endian value from the last byte down: 34 12 gives 0x1234. A failure sticks:
// every later read returns 0 and the position stays, so callers may read several fields and ask
// Ok() once.
std::uint64_t TReader::Take(int n)
{
    if (!FOk || !Has(n)) {
        FOk = false;
        return 0;
    }
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | FData[FPos + i];
    FPos += n;
    return v;
}

float TReader::F32()
{
    const std::uint32_t bits = U32();
    float f;
    // Copying the bytes takes the bits over as they are; reading the integer through a float
    // pointer would be undefined.
    std::memcpy(&f, &bits, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

// Red lies in the lowest byte: 0x000000FF is pure red and 0x00FF0000 pure blue. The top byte is
// ignored.
QColor ColorRef(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The info part must hold the header with its masks and colour table, for the pixel offset is
// worked out from its size. Whatever is refused comes back as a null image.
QImage DecodeDib(const uchar* info, qsizetype infoSize, const uchar* bits, qsizetype bitsSize)
{
    if (!info || infoSize < 12 || bitsSize < 0 || (bitsSize > 0 && !bits))
        return {};
    const std::uint32_t headerSize = Le32(info);
    if (headerSize < 12 || headerSize > std::uint32_t(infoSize))
        return {};
    qint64 width, height;
    int bpp;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        // The 12-byte header has 16-bit sizes; the longer ones below have 32-bit sizes with a
        // sign.
        width = info[4] | info[5] << 8;
        height = qint16(info[6] | info[7] << 8);
        bpp = info[10] | info[11] << 8;
    } else {
        if (headerSize < 40)
            return {};
        width = qint32(Le32(info + 4));
        height = qint32(Le32(info + 8));
        bpp = info[14] | info[15] << 8;
        compression = Le32(info + 16);
    }
    if (compression == 4 || compression == 5) {  // BI_JPEG, BI_PNG: the bits are the file
        QImage img;
        img.loadFromData(bits, int(qMin<qsizetype>(bitsSize, INT_MAX)));
        return img;
    }
    // In 64 bits even a height of -2147483648 can be negated. A negative height means the rows run
    // from the top down.
    const qint64 absH = height < 0 ? -height : height;
    if (width <= 0 || absH == 0 || width > MaxDibSide || absH > MaxDibSide || width * absH > MaxDibPixels)
        return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};
    // Only for these two kinds does the size follow from the header: 3 pixels of 24 bits are 72
    // bits, padded to 96, so each row takes 12 bytes. Run-length data has no length known
    // beforehand.
    if ((compression == 0 || compression == 3) && RowBytes(width, bpp) * absH > bitsSize)
        return {};
    // Qt's BMP reader does the decoding; it reads the pixels at the offset
    // of a file header put in front.
    QByteArray file;
    const qint64 total = 14 + qint64(infoSize) + bitsSize;
    if (total > INT_MAX / 2)
        return {};
    file.reserve(int(total));
    // With a 40-byte header and two colours of 4 bytes the pixels start at 14 + 48 = 62.
    const quint32 off = quint32(14 + infoSize);
    const quint32 size = quint32(total);
    const char head[14] = {'B', 'M', char(size), char(size >> 8), char(size >> 16), char(size >> 24), 0,
                           0,   0,   0,          char(off),       char(off >> 8),   char(off >> 16),  char(off >> 24)};
    file.append(head, 14);
    file.append(reinterpret_cast<const char*>(info), infoSize);
    if (bitsSize > 0)
        file.append(reinterpret_cast<const char*>(bits), bitsSize);
    QBuffer buf(&file);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, "bmp");
    QImage img = reader.read();
    return img;
}

// A packed bitmap has its pixels right behind the header, masks and colours, so their sizes are
// added up to find where DecodeDib's two parts meet.
QImage DecodePackedDib(const uchar* data, qsizetype size)
{
    if (!data || size < 12)
        return {};
    const std::uint32_t headerSize = Le32(data);
    if (headerSize < 12 || headerSize > std::uint32_t(size))
        return {};
    qint64 colours = 0;
    int bpp;
    qint64 entry = 4;
    qint64 masks = 0;
    // The 12-byte header goes with colours of 3 bytes, not 4, and has no count of them: 4 bits a
    // pixel always mean 16 colours.
    if (headerSize == 12) {
        bpp = data[10] | data[11] << 8;
        entry = 3;
        if (bpp <= 8)
            colours = qint64(1) << bpp;
    } else {
        if (headerSize < 40)
            return {};
        bpp = data[14] | data[15] << 8;
        const std::uint32_t compression = Le32(data + 16);
        const std::uint32_t used = Le32(data + 32);
        if (bpp > 32)
            return {};
        // A count of 0 stands for the full table up to 8 bits a pixel and for no table above that.
        colours = used ? qint64(used) : (bpp <= 8 ? qint64(1) << bpp : 0);
        // Three 4-byte masks follow a 40-byte header here; longer headers already contain them in
        // their own size.
        if (headerSize == 40 && compression == 3)
            masks = 12;
    }
    // An 8-bit bitmap with a 40-byte header and no count gives 40 + 256 * 4 = 1064. The sum is in
    // 64 bits, so a wild colour count fails the next test and does not wrap.
    const qint64 infoSize = qint64(headerSize) + masks + colours * entry;
    if (infoSize > size)
        return {};
    return DecodeDib(data, qsizetype(infoSize), data + infoSize, qsizetype(size - infoSize));
}

QString DecodeText(const QByteArray& bytes, int charset)
{
    const char* cp = "windows-1251";  // the system's own code page for DEFAULT_CHARSET
    switch (charset) {
    case 0: cp = "windows-1252"; break;
    case 2: return QString::fromLatin1(bytes);  // SYMBOL_CHARSET
    case 161: cp = "windows-1253"; break;
    case 162: cp = "windows-1254"; break;
    case 177: cp = "windows-1255"; break;
    case 178: cp = "windows-1256"; break;
    case 186: cp = "windows-1257"; break;
    case 238: cp = "windows-1250"; break;
    default: break;
    }
    QStringDecoder dec(cp);
    // If Qt has no decoder for the code page the bytes are read as Latin-1, so the text is still
    // drawn.
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec.decode(bytes);
}

TFontDef ReadLogFont(TReader& r, bool wide)
{
    // The wide form stores these fields in 32 bits, the other in 16 bits; the order is the same in
    // both.
    auto field = [&] { return wide ? r.I32() : std::int32_t(r.I16()); };
    TFontDef f;
    f.Height = field();
    f.Width = field();
    f.Escapement = field();
    field();  // orientation
    f.Weight = field();
    f.Italic = r.U8();
    f.Underline = r.U8();
    f.StrikeOut = r.U8();
    f.Charset = r.U8();
    r.Skip(4);
    if (!r.Ok())
        return f;
    QByteArray face;
    // The name ends at a zero, after 32 characters or with the record. Has() is asked first, so a
    // name cut short does not mark the reader as failed and the font is kept.
    for (int i = 0; i < 32 && r.Has(wide ? 2 : 1); ++i) {
        const std::uint16_t ch = wide ? r.U16() : r.U8();
        if (!ch)
            break;
        if (wide)
            f.Face.append(QChar(ch));
        else
            face.append(char(ch));
    }
    // Done last, because the narrow name is decoded by the font's own charset.
    if (!wide)
        f.Face = DecodeText(face, f.Charset);
    return f;
}

// ---------------------------------------------------------------------------

TPlayer::TPlayer(QPainter* painter, TPageKind kind, const QRectF& target, int objectSlots)
    : FPainter(painter), FKind(kind), FTarget(target)
{
    // Drawing sets whole transforms on the painter, so the caller's own is kept here and
    // multiplied in each time.
    if (FPainter)
        FBase = FPainter->transform();
    // The count comes from the file. All slots start out free, and CreateObject takes the lowest.
    FObjects.resize(qBound(0, objectSlots, MaxObjectSlots));
    for (qsizetype i = 0; i < FObjects.size(); ++i)
        FFree.insert(FFree.end(), std::uint32_t(i));
    FState.Pen = TPenDef{};
    FState.Brush = TBrushDef{};
    // Until a window is set, logical units fall one to one onto the target: the scale is its width
    // divided by itself.
    if (kind == TPageKind::WindowToRect) {
        FState.WinOrg = target.topLeft();
        FState.WinExt = target.size();
    }
}

// Used by ToTarget only for the page kinds with a reference device. A density that is zero,
// negative or not finite leaves the former one in force.
void TPlayer::SetDevice(qreal pxPerMmX, qreal pxPerMmY, const QTransform& deviceToTarget)
{
    if (pxPerMmX > 0 && std::isfinite(pxPerMmX))
        FPxPerMmX = pxPerMmX;
    if (pxPerMmY > 0 && std::isfinite(pxPerMmY))
        FPxPerMmY = pxPerMmY;
    FDeviceToTarget = deviceToTarget;
}

void TPlayer::SetInitialWindow(const QRectF& window)
{
    FState.WinOrg = window.topLeft();
    FState.WinExt = window.size();
}

void TPlayer::ScaleWindowExt(qreal xn, qreal xd, qreal yn, qreal yd)
{
    // A zero divisor on either axis leaves both as they are. Otherwise an extent of 100 scaled by
    // 3 over 2 becomes 150.
    if (xd != 0 && yd != 0)
        FState.WinExt = QSizeF(FState.WinExt.width() * xn / xd, FState.WinExt.height() * yn / yd);
}

void TPlayer::ScaleViewportExt(qreal xn, qreal xd, qreal yn, qreal yd)
{
    if (xd != 0 && yd != 0)
        FState.VpExt = QSizeF(FState.VpExt.width() * xn / xd, FState.VpExt.height() * yn / yd);
}

void TPlayer::ModifyWorldTransform(const QTransform& t, int mode)
{
    switch (mode) {
    case 1: FState.World = QTransform(); break;      // MWT_IDENTITY
    // In Qt's order the left factor acts first, so mode 2 puts the new transform before the
    // present one and mode 3 after it.
    case 2: FState.World = t * FState.World; break;  // MWT_LEFTMULTIPLY
    case 3: FState.World = FState.World * t; break;  // MWT_RIGHTMULTIPLY
    case 4: FState.World = t; break;                 // MWT_SET
    default: break;
    }
}

// Builds the mapping anew from the present state on each call, so a change of window, viewport or
// mode affects later drawing but not what is already painted.
QTransform TPlayer::ToTarget() const
{
    const TState& s = FState;
    if (FKind == TPageKind::WindowToRect) {
        const qreal we = s.WinExt.width(), he = s.WinExt.height();
        // The all-zero matrix has determinant 0, which Paint, Text and Bitmap take as a sign to
        // draw nothing; dividing by the extent would give infinities.
        if (we == 0 || he == 0)
            return QTransform(0, 0, 0, 0, 0, 0);
        // A window from 100, 200 wide, on a target from 0, 50 wide, has scale 0.25 and shift -25,
        // so 300 lands on 50.
        const qreal sx = FTarget.width() / we, sy = FTarget.height() / he;
        return QTransform(sx, 0, 0, sy, FTarget.left() - s.WinOrg.x() * sx, FTarget.top() - s.WinOrg.y() * sy);
    }
    qreal sx = 1, sy = 1;
    const qreal mmx = FPxPerMmX, mmy = FPxPerMmY;
    switch (s.MapMode) {
    case 2:
        // A unit is 0.1 mm: at 3.78 pixels per mm, 254 units make 96 pixels. The fixed-size modes
        // count y upwards, hence the minus.
        sx = mmx / 10;
        sy = -mmy / 10;
        break;  // MM_LOMETRIC
    case 3:
        sx = mmx / 100;
        sy = -mmy / 100;
        break;  // MM_HIMETRIC
    case 4:
        sx = mmx * 0.254;
        sy = -mmy * 0.254;
        break;  // MM_LOENGLISH
    case 5:
        sx = mmx * 0.0254;
        sy = -mmy * 0.0254;
        break;  // MM_HIENGLISH
    case 6:
        // 1440 units to the inch: at 96 pixels per inch, 1440 units give 96 pixels.
        sx = mmx * 25.4 / 1440;
        sy = -mmy * 25.4 / 1440;
        break;  // MM_TWIPS
    case 7:     // MM_ISOTROPIC
    case 8: {   // MM_ANISOTROPIC
        if (s.WinExt.width() == 0 || s.WinExt.height() == 0)
            return QTransform(0, 0, 0, 0, 0, 0);
        sx = s.VpExt.width() / s.WinExt.width();
        sy = s.VpExt.height() / s.WinExt.height();
        // Both axes take the smaller scale and keep their own direction: 2 and -0.5 become 0.5 and
        // -0.5.
        if (s.MapMode == 7) {
            const qreal m = qMin(qAbs(sx), qAbs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
        break;
    }
    default: break;  // MM_TEXT
    }
    // The shift puts the window's origin exactly on the viewport's origin.
    const QTransform page(sx, 0, 0, sy, s.VpOrg.x() - s.WinOrg.x() * sx, s.VpOrg.y() - s.WinOrg.y() * sy);
    // A point passes through the world transform, then the page mapping, then the device frame
    // onto the target; the order cannot be changed.
    return s.World * page * FDeviceToTarget;
}

// --- objects ---------------------------------------------------------------

void TPlayer::CreateObject(const TGdiObject& o)
{
    // The lowest empty slot; a file that declares too few slots gets more.
    std::uint32_t slot;
    if (!FFree.empty()) {
        slot = *FFree.begin();
        FFree.erase(FFree.begin());
    } else if (FObjects.size() < MaxObjectSlots) {
        slot = std::uint32_t(FObjects.size());
        FObjects.append(TGdiObject{});
    } else {
        // With every slot taken the new object is dropped and nothing else changes.
        return;
    }
    FObjects[slot] = o;
    // The type None marks an empty slot, so an object without a kind is stored as Other.
    // DeleteObject can then free its slot, and the numbers of later objects stay right.
    if (FObjects[slot].Type == TGdiObject::None)
        FObjects[slot].Type = TGdiObject::Other;
}

// The file chooses the slot, and an object already there is replaced. The set of free slots is not
// updated, so a player should be fed through this call or through CreateObject, not both.
void TPlayer::CreateObjectAt(std::uint32_t slot, const TGdiObject& o)
{
    if (slot < std::uint32_t(FObjects.size()))
        FObjects[slot] = o;
}

void TPlayer::SelectObject(std::uint32_t slot)
{
    if (slot & 0x80000000u) {
        SelectStockObject(slot & 0x7FFFFFFFu);
        return;
    }
    if (slot >= std::uint32_t(FObjects.size()))
        return;
    // The definition is copied into the state, so deleting or replacing the object later does not
    // alter what is selected.
    const TGdiObject& o = FObjects[slot];
    switch (o.Type) {
    case TGdiObject::Pen: FState.Pen = o.PenDef; break;
    case TGdiObject::Brush: FState.Brush = o.BrushDef; break;
    case TGdiObject::Font: FState.Font = o.FontDef; break;
    default: break;
    }
}

void TPlayer::SelectStockObject(std::uint32_t id)
{
    static const int greys[] = {255, 192, 128, 64, 0};
    // Numbers 0 to 4 are solid brushes from white to black; 5 is the hollow brush, whose style 1
    // makes MakeBrush return none.
    if (id <= 4) {
        FState.Brush = TBrushDef{0, QColor(greys[id], greys[id], greys[id]), 0, {}};
    } else if (id == 5) {
        FState.Brush = TBrushDef{1, Qt::white, 0, {}};
    } else if (id == 6 || id == 7) {
        FState.Pen = TPenDef{0, 0, id == 6 ? Qt::white : Qt::black, {}, false};
    } else if (id == 8) {
        FState.Pen = TPenDef{5, 0, Qt::black, {}, false};
    } else if (id >= 10 && id <= 17 && id != 15) {
        FState.Font = TFontDef{};
        // Negative, so MakeFont takes it as the glyph height and does not fit it to the cell.
        FState.Font.Height = -12;
        FState.Font.Face = (id == 10 || id == 11 || id == 16) ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    }
}

void TPlayer::DeleteObject(std::uint32_t slot)
{
    if (slot >= std::uint32_t(FObjects.size()) || FObjects[slot].Type == TGdiObject::None)
        return;
    FObjects[slot] = TGdiObject{};
    // The freed number is open again: with 0 to 3 in use and 1 deleted, the next CreateObject
    // takes 1.
    FFree.insert(slot);
}

// The whole state is copied, clip and current point included; an open path is not part of it.
void TPlayer::SaveDC()
{
    if (FSaved.size() < MaxSavedStates)
        FSaved.append(FState);
}

void TPlayer::RestoreDC(int n)
{
    // Negative: that many states back; positive: the n-th saved state.
    qsizetype keep;
    // With three states saved, -1 gives index 2, the latest, while 1 gives index 0, the first.
    if (n < 0)
        keep = FSaved.size() + n;
    else if (n > 0)
        keep = qsizetype(n) - 1;
    else
        return;
    if (keep < 0 || keep >= FSaved.size())
        return;
    FState = FSaved[keep];
    // The restored state and those saved after it are dropped, so each can be restored only once.
    FSaved.resize(keep);
}

// --- drawing ---------------------------------------------------------------

void TPlayer::Grow(const QRectF& r)
{
    if (!r.isValid() && r.width() == 0 && r.height() == 0 && r.topLeft().isNull())
        return;
    const QRectF n = r.normalized();
    // One value that is not finite would spoil the united bounds for good.
    if (!std::isfinite(n.left()) || !std::isfinite(n.top()) || !std::isfinite(n.width()) || !std::isfinite(n.height()))
        return;
    FBounds = FBounds.isNull() ? n : FBounds.united(n);
}

namespace {
// A user-defined dash pattern: Qt's pattern counts in pen widths, the
// metafile's in logical units or pixels. An odd count repeats once more so
// dashes and gaps keep their turns; a pattern too fine to see, or none,
// leaves the line solid.
void SetUserDashes(QPen& pen, const TPenDef& d, qreal scale)
{
    if (d.Dashes.isEmpty())
        return;
    QVector<qreal> pixels;
    qreal total = 0;
    for (qreal v : d.Dashes) {
        // The cap on each dash keeps the sum finite and usable when the file holds a wild length.
        const qreal px = qMin<qreal>(qAbs(v) * (d.DashesInPixels ? 1 : scale), 1e5);
        pixels << px;
        total += px;
    }
    if (!std::isfinite(total) || total < 2)
        return;
    // The entries 4, 2, 1 become 4, 2, 1, 4, 2, 1, since Qt wants an even count.
    if (pixels.size() % 2)
        pixels += QVector<qreal>(pixels);
    // cosmetic pens count in pixels already; a geometric pen in its width
    const qreal unit = pen.isCosmetic() ? qMax<qreal>(1, pen.widthF()) : qMax<qreal>(1e-6, pen.widthF() * scale);
    QVector<qreal> pattern;
    // For a cosmetic pen 2 pixels wide, a dash of 6 pixels becomes 3. Very short entries are
    // raised to a quarter of a pixel first.
    for (qreal px : pixels)
        pattern << qMax<qreal>(px, 0.25) / unit;
    pen.setDashPattern(pattern);
}
}  // namespace

QPen TPlayer::MakePen(const QTransform& t) const
{
    const TPenDef& d = FState.Pen;
    // The style packs three things: the line in the low four bits, the cap in 0x0F00 and the join
    // in 0xF000.
    const int style = d.Style & 0x0F;
    if (style == 5)
        return Qt::NoPen;
    QPen pen(d.Color);
    switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (d.Style & 0x0F00) {
    case 0x100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (d.Style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    // A width in logical units scales with the picture; a thin pen stays
    // one pixel. Widths beyond the picture's own scale are capped so a
    // wild value cannot stall the stroker.
    const qreal scale = std::sqrt(qAbs(t.determinant()));
    qreal w = qAbs(d.Width) * scale;
    // A cosmetic pen ignores the painter's transform, so its width is given already scaled. Lines
    // with a style other than solid go this way too: width 3 at scale 2 becomes 6 pixels.
    if (w <= 1 || style != 0) {
        pen.setCosmetic(true);
        pen.setWidthF(qBound<qreal>(1, w, 1000));
    } else {
        // The painter will scale this width again, so the scale is divided out: width 5 at scale 4
        // is 20 pixels and goes in as 5, while 500 is capped at 1000 pixels and goes in as 250.
        pen.setWidthF(qMin<qreal>(w, 1000) / (scale > 0 ? scale : 1));
    }
    // Must come after the width and the cosmetic flag are set, for the dash lengths are counted by
    // them.
    if (style == 7)
        SetUserDashes(pen, d, scale);
    return pen;
}

QBrush TPlayer::MakeBrush(const QTransform& t) const
{
    const TBrushDef& b = FState.Brush;
    switch (b.Style) {
    case 1: return Qt::NoBrush;
    case 2: {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        QBrush br(b.Color, b.Hatch >= 0 && b.Hatch < 6 ? hatches[b.Hatch] : Qt::SolidPattern);
        // The inverse cancels the scaling the painter applies to the shape, so the hatch keeps its
        // own size and does not stretch with the picture.
        if (t.isInvertible())
            br.setTransform(t.inverted());
        return br;
    }
    case 3:
    case 5:
        // Without a usable bitmap the brush falls back to its plain colour.
        if (!b.Pattern.isNull()) {
            QBrush br(b.Pattern);
            if (t.isInvertible())
                br.setTransform(t.inverted());
            return br;
        }
        return QBrush(b.Color);
    default: return QBrush(b.Color);
    }
}

QFont TPlayer::MakeFont(qreal pixelHeight) const
{
    const TFontDef& f = FState.Font;
    QFont font(f.Face.isEmpty() ? QStringLiteral("Arial") : f.Face);
    int px = int(std::lround(qBound<qreal>(1, pixelHeight, MaxFontPixels)));
    font.setPixelSize(px);
    if (f.Height > 0) {
        // A positive height is the character cell; fit the cell to it.
        const qreal cell = QFontMetricsF(font).height();
        // The height of the cell grows with the font size: if 20 pixels give a cell of 25, then 20
        // * 20 / 25 = 16 gives one of about 20.
        if (cell > 0)
            font.setPixelSize(int(std::lround(qBound<qreal>(1, px * px / cell, MaxFontPixels))));
    }
    // A weight of 0 means none was given and becomes normal, 400; others are kept within 100 to
    // 900.
    font.setWeight(QFont::Weight(f.Weight <= 0 ? 400 : qBound(100, f.Weight, 900)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.StrikeOut);
    return font;
}

// Returns false without a painter, and then End must not be called, since the save it undoes was
// not made.
bool TPlayer::Begin()
{
    if (!FPainter)
        return false;
    FPainter->save();
    if (FState.HasClip) {
        // The clip is stored in target coordinates, so it is applied under the base transform
        // before the caller sets its own. Intersecting keeps the clip already on the painter, such
        // as the frame set by TMetafile::Draw.
        FPainter->setTransform(FBase);
        FPainter->setClipPath(FState.Clip, Qt::IntersectClip);
    }
    return true;
}

void TPlayer::End() { FPainter->restore(); }

void TPlayer::Paint(const QPainterPath& path, bool fill, bool stroke)
{
    const QTransform t = ToTarget();
    if (!Finite(t) || t.determinant() == 0)
        return;
    QPainterPath p = path;
    p.setFillRule(FState.FillRule);
    const QRectF extent = t.map(p).boundingRect();
    // Before Begin, so the bounds are also gathered when there is no painter.
    Grow(extent);
    if (!Begin())
        return;
    FPainter->setTransform(t * FBase);
    QPen pen = stroke ? MakePen(t) : QPen(Qt::NoPen);
    // Dashing a line that runs far beyond the picture costs time for
    // every dash off the picture; such a line is drawn whole.
    const qreal reach = 50 * qMax<qreal>(100, qMax(qAbs(FTarget.width()), qAbs(FTarget.height())));
    if (pen.style() != Qt::SolidLine && (extent.width() > reach || extent.height() > reach))
        pen.setStyle(Qt::SolidLine);
    FPainter->setPen(pen);
    if (fill && FState.Brush.Style == 2 && FState.BkMode == 2) {
        FPainter->fillPath(p, FState.BkColor);  // the gaps of an opaque hatch
    }
    FPainter->setBrush(fill ? MakeBrush(t) : QBrush(Qt::NoBrush));
    FPainter->drawPath(p);
    End();
}

// While a path is open nothing is painted. The outline waits in logical units and gets its
// mapping, pen and brush only when the path is used.
void TPlayer::Emit(const QPainterPath& path, bool fill, bool stroke)
{
    if (FInPath) {
        FPath.addPath(path);
        return;
    }
    Paint(path, fill, stroke);
}

void TPlayer::MoveTo(QPointF p)
{
    FState.Cur = p;
    if (FInPath)
        FPath.moveTo(p);
}

void TPlayer::LineTo(QPointF p)
{
    if (FInPath) {
        // An empty path would start its line at 0,0, so the current point is put in first.
        if (FPath.elementCount() == 0)
            FPath.moveTo(FState.Cur);
        FPath.lineTo(p);
    } else {
        QPainterPath path(FState.Cur);
        path.lineTo(p);
        Paint(path, false, true);
    }
    FState.Cur = p;
}

// Neither starts from the current point nor moves it, unlike PolylineTo.
void TPlayer::Polyline(const QPolygonF& pts)
{
    if (pts.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(pts);
    Emit(path, false, true);
}

void TPlayer::PolylineTo(const QPolygonF& pts)
{
    if (pts.isEmpty())
        return;
    QPolygonF all;
    all.reserve(pts.size() + 1);
    all << FState.Cur << pts;
    // In an open path only the new points are added, which continues the present figure; otherwise
    // the current point leads the line.
    if (FInPath) {
        if (FPath.elementCount() == 0)
            FPath.moveTo(FState.Cur);
        for (const QPointF& p : pts)
            FPath.lineTo(p);
    } else {
        Polyline(all);
    }
    FState.Cur = pts.last();
}

void TPlayer::Polygon(const QPolygonF& pts)
{
    if (pts.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(pts);
    path.closeSubpath();
    Emit(path, true, true);
}

void TPlayer::PolyPolygon(const QVector<QPolygonF>& polys)
{
    // All polygons go into one path, so the fill rule sees them together and one inside another
    // can leave a hole.
    QPainterPath path;
    for (const QPolygonF& p : polys) {
        if (p.size() < 2)
            continue;
        path.addPolygon(p);
        path.closeSubpath();
    }
    if (!path.isEmpty())
        Emit(path, true, true);
}

void TPlayer::PolyPolyline(const QVector<QPolygonF>& polys)
{
    QPainterPath path;
    for (const QPolygonF& p : polys)
        if (p.size() >= 2)
            path.addPolygon(p);
    if (!path.isEmpty())
        Emit(path, false, true);
}

void TPlayer::PolyBezier(const QPolygonF& pts, bool fromCurrent)
{
    QPainterPath path;
    qsizetype i = 0;
    if (fromCurrent) {
        path.moveTo(FState.Cur);
    } else {
        if (pts.isEmpty())
            return;
        path.moveTo(pts[0]);
        i = 1;
    }
    // Each curve takes three points: 7 points are a start and two curves, or two curves from the
    // current point with one left over, which is ignored.
    for (; i + 2 < pts.size(); i += 3)
        path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (fromCurrent && path.elementCount() > 1)
        FState.Cur = path.currentPosition();
    if (FInPath) {
        // Curves are added straight to the open figure, so it stays one joined line; addPath would
        // bring in its own starting point.
        if (fromCurrent && FPath.elementCount() > 0) {
            for (qsizetype k = 0; k + 2 < pts.size(); k += 3)
                FPath.cubicTo(pts[k], pts[k + 1], pts[k + 2]);
        } else {
            FPath.addPath(path);
        }
        return;
    }
    Paint(path, false, true);
}

void TPlayer::Rectangle(const QRectF& r)
{
    QPainterPath path;
    path.addRect(r.normalized());
    Emit(path, true, true);
}

void TPlayer::RoundRect(const QRectF& r, QSizeF corner)
{
    QPainterPath path;
    // The corner is the full size of its ellipse, so 20 by 10 gives radii of 10 and 5.
    path.addRoundedRect(r.normalized(), qAbs(corner.width()) / 2, qAbs(corner.height()) / 2);
    Emit(path, true, true);
}

void TPlayer::Ellipse(const QRectF& r)
{
    QPainterPath path;
    path.addEllipse(r.normalized());
    Emit(path, true, true);
}

void TPlayer::Arc(TArcKind kind, const QRectF& boxIn, QPointF start, QPointF end)
{
    const QRectF box = boxIn.normalized();
    const QPointF c = box.center();
    const qreal rx = box.width() / 2, ry = box.height() / 2;
    if (rx <= 0 || ry <= 0)
        return;
    // Parametric angles of the rays through the start and end points, as
    // QPainterPath counts them (counter-clockwise on a y-down surface).
    auto angle = [&](QPointF p) { return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx)); };
    const qreal a0 = angle(start), a1 = angle(end);
    // The arc runs counter-clockwise as seen on the device; a mapping that
    // flips one axis turns that round in logical space.
    const bool flipped = ToTarget().determinant() < 0;
    const bool clockwise = FState.Clockwise != flipped;
    qreal sweep = clockwise ? a0 - a1 : a1 - a0;
    // Brings the sweep into the range above 0 up to 360: from 90 to 0 counter-clockwise, -90
    // becomes 270. Equal start and end points give a full turn.
    sweep = std::fmod(sweep, 360.0);
    if (sweep <= 0)
        sweep += 360;
    if (clockwise)
        sweep = -sweep;
    QPainterPath path;
    if (kind == ArcPie) {
        // A throwaway path finds where the arc begins, so the pie's first edge can run there from
        // the centre.
        QPainterPath first;
        first.arcMoveTo(box, a0);
        path.moveTo(c);
        path.lineTo(first.currentPosition());
    } else {
        path.arcMoveTo(box, a0);
    }
    path.arcTo(box, a0, sweep);
    if (kind != ArcOnly)
        path.closeSubpath();
    Emit(path, kind != ArcOnly, true);
}

// The pixel stays one target unit in size whatever the picture's scale; only its place is mapped,
// and 10.7 falls into the pixel at 10.
void TPlayer::SetPixel(QPointF p, QColor c)
{
    const QTransform t = ToTarget();
    if (!Finite(t))
        return;
    const QPointF d = t.map(p);
    Grow(QRectF(d, QSizeF(1, 1)));
    if (!Begin())
        return;
    FPainter->setTransform(FBase);
    FPainter->fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), c);
    End();
}

void TPlayer::Text(QPointF ref, const QByteArray& bytes, int options, const QRectF& rect, const QVector<qreal>& dx)
{
    Text(ref, DecodeText(bytes, FState.Font.Charset), options, rect, dx);
}

// Only the reference point and the lengths go through the mapping, not the glyphs, so a mapping
// that counts y upwards does not turn the text over. The text is laid out around 0,0 and moved
// into place by a transform of its own.
void TPlayer::Text(QPointF ref, const QString& text, int options, const QRectF& rect, const QVector<qreal>& dx)
{
    const QTransform t = ToTarget();
    if (!Finite(t) || t.determinant() == 0)
        return;
    const bool updateCp = FState.TextAlign & 1;
    if (updateCp)
        ref = FState.Cur;
    const QRectF optRect = t.mapRect(rect.normalized());
    // The length of a mapped unit vector, which stays right when the mapping also rotates.
    const qreal yScale = std::hypot(t.m21(), t.m22());
    const qreal xScale = std::hypot(t.m11(), t.m12());
    const qreal h = FState.Font.Height == 0 ? 12 : qAbs(FState.Font.Height) * yScale;
    const QFont font = MakeFont(FState.Font.Height == 0 ? 12 * yScale : h);
    const QFontMetricsF fm(font);
    // Advances: the record's own spacing when it gives one, else the font's.
    qreal width = 0;
    QVector<qreal> adv;
    // The record's spacing is used only if it covers every character; otherwise the font's width
    // serves for the whole string.
    if (dx.size() >= text.size() && !text.isEmpty()) {
        adv.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            adv << dx[i] * xScale;
            width += adv.last();
        }
    } else {
        width = fm.horizontalAdvance(text);
    }
    qreal x = 0;
    switch (FState.TextAlign & 6) {
    case 6: x = -width / 2; break;  // TA_CENTER
    case 2: x = -width; break;      // TA_RIGHT
    default: break;
    }
    // The painter wants the baseline: a point at the top needs it lower by the ascent, one at the
    // bottom higher by the descent.
    qreal y = fm.ascent();  // TA_TOP
    switch (FState.TextAlign & 24) {
    case 8: y = -fm.descent(); break;  // TA_BOTTOM
    case 24: y = 0; break;             // TA_BASELINE
    default: break;
    }
    const QPointF at = t.map(ref);
    // Tenths of a degree counter-clockwise, while Qt turns clockwise on this surface: 900 becomes
    // -90.
    const qreal angle = -FState.Font.Escapement / 10.0;
    QTransform local;
    local.translate(at.x(), at.y());
    local.rotate(angle);
    const QRectF box(x, y - fm.ascent(), width, fm.height());
    if (options & 2)
        Grow(optRect);
    Grow(local.mapRect(box));
    // The end of the text is turned with it and mapped back to logical units, so the next text
    // joins on even when it is rotated. Centred text leaves the point where it was.
    if (updateCp && t.isInvertible()) {
        const qreal move = (FState.TextAlign & 6) == 0 ? width : (FState.TextAlign & 6) == 2 ? -width : 0;
        FState.Cur = t.inverted().map(local.map(QPointF(move, 0)));
    }
    if (!Begin())
        return;
    FPainter->setTransform(FBase);
    if (options & 2)
        FPainter->fillRect(optRect, FState.BkColor);
    // Clipped before the text's own transform is set, or the rectangle would be shifted and turned
    // with the text.
    if (options & 4)
        FPainter->setClipRect(optRect, Qt::IntersectClip);
    FPainter->setTransform(local * FBase);
    if (FState.BkMode == 2 && !(options & 2))
        FPainter->fillRect(box, FState.BkColor);
    FPainter->setFont(font);
    FPainter->setPen(FState.TextColor);
    if (adv.isEmpty()) {
        FPainter->drawText(QPointF(x, y), text);
    } else {
        qreal cx = x;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // With given advances each character is placed alone; drawing the string at once would
            // space it by the font.
            FPainter->drawText(QPointF(cx, y), QString(text[i]));
            cx += adv[i];
        }
    }
    End();
}

void TPlayer::Bitmap(const QRectF& dest, QRectF src, const QImage& image, std::uint32_t rop)
{
    if (image.isNull() || dest.width() == 0 || dest.height() == 0)
        return;
    // A source without a width or height means the whole image.
    if (src.width() == 0 || src.height() == 0)
        src = QRectF(0, 0, image.width(), image.height());
    const QTransform t = ToTarget();
    if (!Finite(t) || t.determinant() == 0)
        return;
    // Source rectangle onto the destination, flips included.
    const qreal sx = dest.width() / src.width(), sy = dest.height() / src.height();
    const QTransform place(sx, 0, 0, sy, dest.left() - src.left() * sx, dest.top() - src.top() * sy);
    const QTransform full = place * t;
    Grow(full.mapRect(src));
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case 0x008800C6: mode = QPainter::RasterOp_SourceAndDestination; break;  // SRCAND
    case 0x00EE0086: mode = QPainter::RasterOp_SourceOrDestination; break;   // SRCPAINT
    case 0x00660046: mode = QPainter::RasterOp_SourceXorDestination; break;  // SRCINVERT
    default: break;
    }
    // Noted before Begin, so a walk without a painter reports it too; TMetafile::UsesRasterOps
    // depends on that.
    if (mode != QPainter::CompositionMode_SourceOver)
        FRasterOps = true;
    if (!Begin())
        return;
    FPainter->setTransform(full * FBase);
    // Without raster operations on the device (the picture then goes
    // through an offscreen raster image, see TMetafile::Draw) the bitmap is
    // copied as it is.
    if (HasRasterOps(*FPainter))
        FPainter->setCompositionMode(mode);
    // A mask combined by a raster operation keeps its hard edges: smoothed,
    // its grey fringe would mix the picture with what lies beneath.
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, mode == QPainter::CompositionMode_SourceOver);
    // The source rectangle serves as the destination too, because the transform already carries it
    // into place.
    FPainter->drawImage(src, image, src);
    End();
}

void TPlayer::PatBlt(const QRectF& r, std::uint32_t rop)
{
    QColor c;
    if (rop == 0x00000042)
        c = Qt::black;
    else if (rop == 0x00FF0062)
        c = Qt::white;
    else if (rop != 0x00F00021)
        return;  // PATCOPY fills with the brush
    // Pen and brush are borrowed for this fill and put back below, so later records find their own
    // selection.
    const TState keep = FState;
    FState.Pen.Style = 5;
    if (c.isValid())
        FState.Brush = TBrushDef{0, c, 0, {}};
    QPainterPath path;
    path.addRect(r.normalized());
    // Goes past Emit: the fill is painted at once even while a path is open.
    Paint(path, true, false);
    FState.Pen = keep.Pen;
    FState.Brush = keep.Brush;
}

// --- clipping and paths ----------------------------------------------------

void TPlayer::SetClip(const QPainterPath& p)
{
    // Clips are kept in target coordinates, so later changes of the mapping do not move them.
    FState.Clip = p;
    FState.HasClip = true;
}

void TPlayer::IntersectClipRect(const QRectF& r)
{
    const QTransform t = ToTarget();
    if (!Finite(t))
        return;
    QPainterPath p;
    // Mapped as a polygon, not as a rectangle, so a rotated mapping keeps its slanted sides.
    p.addPolygon(t.map(QPolygonF(r.normalized())));
    SetClip(FState.HasClip ? FState.Clip.intersected(p) : p);
}

void TPlayer::ExcludeClipRect(const QRectF& r)
{
    const QTransform t = ToTarget();
    if (!Finite(t))
        return;
    QPainterPath p;
    p.addPolygon(t.map(QPolygonF(r.normalized())));
    QPainterPath base;
    // Cutting out needs something to cut from: with no clip set, the target widened by 100000 on
    // every side stands for everything.
    if (FState.HasClip)
        base = FState.Clip;
    else
        base.addRect(FTarget.adjusted(-1e5, -1e5, 1e5, 1e5));
    SetClip(base.subtracted(p));
}

// Only the picture's own clip goes; one set on the painter from outside stays in force.
void TPlayer::ResetClip()
{
    FState.HasClip = false;
    FState.Clip = QPainterPath();
}

void TPlayer::BeginPath()
{
    // A path begun before and not yet used is dropped.
    FPath = QPainterPath();
    FInPath = true;
}

void TPlayer::AbortPath()
{
    FPath = QPainterPath();
    FInPath = false;
}

void TPlayer::CloseFigure()
{
    if (FInPath)
        FPath.closeSubpath();
}

// Drawing uses the path up. It takes the mapping, pen, brush and fill rule in force now, not those
// from when its lines were added.
void TPlayer::DrawPathNow(bool fill, bool stroke)
{
    FInPath = false;
    if (!FPath.isEmpty())
        Paint(FPath, fill, stroke);
    FPath = QPainterPath();
}

void TPlayer::SelectClipPath()
{
    FInPath = false;
    const QTransform t = ToTarget();
    // An empty path leaves the clip as it was, but the path is ended and cleared all the same.
    if (!FPath.isEmpty() && Finite(t)) {
        QPainterPath p = t.map(FPath);
        // The fill rule decides which parts count as inside, so it must be set before the paths
        // are intersected.
        p.setFillRule(FState.FillRule);
        SetClip(FState.HasClip ? FState.Clip.intersected(p) : p);
    }
    FPath = QPainterPath();
}

}  // namespace metafile
