#include "platform/metafile/Metafile.h"

#include <cmath>

#include "platform/metafile/MetafileRender.h"

namespace {
// The offscreen image of a picture on a device without raster operations
// has the device's resolution, up to this many pixels a side.
constexpr int kMaxRasterSide = 4096;
}  // namespace

TMetafile::~TMetafile() = default;

std::shared_ptr<TMetafile> TMetafile::FromData(const QByteArray& data, bool enhanced)
{
    return enhanced ? metafile::LoadEmf(data) : metafile::LoadWmf(data);
}

bool TMetafile::UsesRasterOps() const
{
    if (FRasterOps < 0)
        FRasterOps = Render(nullptr, QRectF(0, 0, FSize.width(), FSize.height())) ? 1 : 0;
    return FRasterOps == 1;
}

void TMetafile::Draw(QPainter& painter, const QRectF& target) const
{
    if (target.isEmpty())
        return;
    painter.save();
    // What a picture draws outside its own frame stays off the element.
    painter.setClipRect(target, Qt::IntersectClip);
    if (!metafile::HasRasterOps(painter) && UsesRasterOps())
        DrawThroughRaster(painter, target);
    else
        Render(&painter, target);
    painter.restore();
}

// The picture is played twice, over white and over black: where the two
// agree the picture covers what lies beneath, where they differ by the
// whole range it leaves it showing. That gives each pixel its colour and
// its coverage, so the image drawn onto the device combines with what is
// already there as the raster operations would have combined with it (for
// the mask pairs and triples pictures use: a pixel that ends up either the
// picture's or the background's).
void TMetafile::DrawThroughRaster(QPainter& painter, const QRectF& target) const
{
    const QRectF onDevice = painter.deviceTransform().mapRect(target);
    qreal w = std::ceil(onDevice.width()), h = std::ceil(onDevice.height());
    if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1)
        return;
    const qreal shrink = qMin<qreal>(1, kMaxRasterSide / qMax(w, h));
    const QSize size(qMax(1, int(w * shrink)), qMax(1, int(h * shrink)));
    QImage over[2] = {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (int i = 0; i < 2; ++i) {
        over[i].fill(i == 0 ? Qt::white : Qt::black);
        QPainter p(&over[i]);
        p.setRenderHints(painter.renderHints());
        Render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const QRgb* white = reinterpret_cast<const QRgb*>(over[0].constScanLine(y));
        const QRgb* black = reinterpret_cast<const QRgb*>(over[1].constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int showing = qMax(qMax(qRed(white[x]) - qRed(black[x]), qGreen(white[x]) - qGreen(black[x])),
                                     qBlue(white[x]) - qBlue(black[x]));
            const int alpha = 255 - qBound(0, showing, 255);
            out[x] =
                qRgba(qMin(qRed(black[x]), alpha), qMin(qGreen(black[x]), alpha), qMin(qBlue(black[x]), alpha), alpha);
        }
    }
    // pixel for device pixel, unless the side was capped
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shrink < 1);
    painter.drawImage(target, picture);
}
