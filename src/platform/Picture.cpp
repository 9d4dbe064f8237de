#include "platform/Picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>

#include "platform/FileAccess.h"
#include "platform/Metafile.h"
#include "platform/SysUtils.h"

namespace {
// No picture of a report is larger: a bitmap of this many bytes is already
// beyond what the image decoder allocates.
constexpr qint64 kMaxPictureBytes = 256 * 1024 * 1024;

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
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QFileInfo(fileName).absoluteFilePath(),
                                   QString::fromLatin1(err == ENOENT ? SysMsg::FileNotFound
                                                                     : SysMsg::FileAccessDenied)));

    if (kind == u"wmf" || kind == u"emf") {
        std::shared_ptr<TMetafile> meta = TMetafile::FromData(data, kind == u"emf");
        if (!meta)
            throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidMetafile));
        FKind = TKind::Metafile;
        FImage = QImage();
        FMetafile = std::move(meta);
    } else if (kind == u"bmp") {
        QImage image = ReadImage(data, "BMP", "BM", 2);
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
