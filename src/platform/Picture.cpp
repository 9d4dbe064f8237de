#include "platform/Picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>

#include "platform/FileAccess.h"
#include "platform/SysUtils.h"
#include "platform/metafile/Metafile.h"

namespace {
// No picture of a report is larger: a bitmap of this many bytes is already
// beyond what the image decoder allocates.
constexpr qint64 kMaxPictureBytes = 256 * 1024 * 1024;

quint32 Le32(const QByteArray& b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | quint8(b.at(at + i));
    return v;
}

void PutLe32(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Qt's bitmap reader knows the info headers of 12, 40, 108 and 124 bytes,
// not the 52- and 56-byte ones (the 40-byte header with the colour masks
// inside it, as image editors write 32-bit bitmaps). Such a bitmap is given
// the form the reader knows: with colour masks the 108-byte header, which
// carries them, the alpha mask included; without, the 40-byte header. The
// colour table and the pixels follow unchanged.
QByteArray WithKnownBmpHeader(const QByteArray& data)
{
    constexpr qsizetype fileHeader = 14;
    if (data.size() < fileHeader + 56)
        return data;
    const quint32 size = Le32(data, fileHeader);
    if (size != 52 && size != 56)
        return data;
    const quint32 compression = Le32(data, fileHeader + 16);
    const bool masks = compression == 3 || compression == 6;  // BI_BITFIELDS, BI_ALPHABITFIELDS
    QByteArray header = data.mid(fileHeader, 40);
    if (masks) {
        header += data.mid(fileHeader + 40, 12);                                    // red, green, blue
        header += size == 56 ? data.mid(fileHeader + 52, 4) : QByteArray(4, '\0');  // alpha
        QByteArray rest(108 - 56, '\0');
        PutLe32(rest, 0, 0x73524742);  // colour space "sRGB"
        header += rest;
        PutLe32(header, 16, 3);
    }
    PutLe32(header, 0, quint32(header.size()));
    const qsizetype grow = header.size() - qsizetype(size);
    QByteArray out = data.left(fileHeader) + header + data.mid(fileHeader + size);
    const quint32 offBits = Le32(data, 10), fileSize = Le32(data, 2);
    if (offBits >= fileHeader + size)
        PutLe32(out, 10, quint32(qint64(offBits) + grow));
    if (fileSize != 0)
        PutLe32(out, 2, quint32(qMax<qint64>(0, qint64(fileSize) + grow)));
    return out;
}

QImage ReadImage(const QByteArray& data, const char* format, const char* magic, int magicLen)
{
    if (data.size() < magicLen || std::memcmp(data.constData(), magic, size_t(magicLen)) != 0)
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    return image;
}
}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}

void TPicture::Clear()
{
    FKind = TKind::None;
    FImage = QImage();
    FMetafile.reset();
    Changed();
}

void TPicture::AssignBitmap(const QImage& bitmap)
{
    if (bitmap.isNull()) {
        Clear();
        return;
    }
    FKind = TKind::Bitmap;
    FImage = bitmap.copy();
    FMetafile.reset();
    Changed();
}

void TPicture::Assign(const TPicture& other)
{
    if (&other == this)
        return;
    FKind = other.FKind;
    FImage = other.FImage;
    FMetafile = other.FMetafile;  // read-only once loaded, so it may be shared
    Changed();
}

void TPicture::LoadFromFile(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix();
    if (ext.isEmpty()) {
        Clear();
        return;
    }
    const QString kind = ext.toLower();
    if (kind != u"bmp" && kind != u"ico" && kind != u"wmf" && kind != u"emf")
        throw EInvalidGraphic(Exception::Fmt(QString::fromLatin1(SysMsg::UnknownExtension), {ext}));

    // Only a regular file, and only up to a size a picture may have, is read
    // (a pipe or a device never blocks the load; a huge file is not read).
    int err = 0;
    const QByteArray data = ReadRegularFile(fileName, err, kMaxPictureBytes);
    if (err == EFBIG)
        throw EInvalidGraphic(QString::fromLatin1(kind == u"bmp"   ? SysMsg::InvalidBitmap
                                                  : kind == u"ico" ? SysMsg::InvalidIcon
                                                                   : SysMsg::InvalidMetafile));
    if (err != 0)
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2")
                .arg(QFileInfo(fileName).absoluteFilePath(),
                     QString::fromLatin1(err == ENOENT ? SysMsg::FileNotFound : SysMsg::FileAccessDenied)));

    if (kind == u"wmf" || kind == u"emf") {
        std::shared_ptr<TMetafile> meta = TMetafile::FromData(data, kind == u"emf");
        if (!meta)
            throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidMetafile));
        FKind = TKind::Metafile;
        FImage = QImage();
        FMetafile = std::move(meta);
    } else if (kind == u"bmp") {
        QImage image = ReadImage(WithKnownBmpHeader(data), "BMP", "BM", 2);
        if (image.isNull())
            throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidBitmap));
        FKind = TKind::Bitmap;
        FImage = std::move(image);
        FMetafile.reset();
    } else {
        // an icon directory starts with reserved 0 and type 1
        QImage image = ReadImage(data, "ICO", "\0\0\1\0", 4);
        if (image.isNull())
            throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidIcon));
        FKind = TKind::Icon;
        FImage = std::move(image);
        FMetafile.reset();
    }
    Changed();
}

int TPicture::Width() const
{
    switch (FKind) {
    case TKind::None: return 0;
    case TKind::Metafile: return FMetafile->Size().width();
    default: return FImage.width();
    }
}

int TPicture::Height() const
{
    switch (FKind) {
    case TKind::None: return 0;
    case TKind::Metafile: return FMetafile->Size().height();
    default: return FImage.height();
    }
}

void TPicture::Draw(QPainter& painter, const QRectF& target) const
{
    if (target.isEmpty())
        return;
    switch (FKind) {
    case TKind::None: break;
    case TKind::Metafile: FMetafile->Draw(painter, target); break;
    default: painter.drawImage(target, FImage); break;
    }
}
