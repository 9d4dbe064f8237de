#include "platform/Metafile.h"

#include "platform/MetafileRender.h"

TMetafile::~TMetafile() = default;

std::shared_ptr<TMetafile> TMetafile::FromData(const QByteArray& data, bool enhanced)
{
    return enhanced ? metafile::LoadEmf(data) : metafile::LoadWmf(data);
}

void TMetafile::Draw(QPainter& painter, const QRectF& target) const
{
    if (target.isEmpty()) return;
    painter.save();
    // What a picture draws outside its own frame stays off the element.
    painter.setClipRect(target, Qt::IntersectClip);
    Render(painter, target);
    painter.restore();
}
