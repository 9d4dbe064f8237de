// Arbitrary bytes as a metafile, of both kinds: read, then drawn into a small
// image. A rejection (EInvalidGraphic) is the expected answer to bad bytes.
#include "FuzzSupport.h"
#include "platform/Metafile.h"
#include "platform/SysUtils.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool enhanced : {false, true}) {
        try {
            const auto mf = TMetafile::FromData(bytes, enhanced);
            const QSize s = mf->Size();
            (void)s;
            QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QPainter p(&img);
            mf->Draw(p, QRectF(0, 0, 48, 48));
            p.end();
        } catch (const EInvalidGraphic&) {
        }
    }
    return 0;
}
