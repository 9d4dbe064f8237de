#include "platform/Metafile.h"

#include "platform/SysUtils.h"

TMetafile::~TMetafile() = default;

std::shared_ptr<TMetafile> TMetafile::FromData(const QByteArray&, bool)
{
    // The record reader comes with the metafile work; until then no bytes
    // are a metafile.
    throw EInvalidGraphic(QString::fromLatin1(SysMsg::InvalidMetafile));
}

void TMetafile::Draw(QPainter& painter, const QRectF& target) const
{
    painter.save();
    Render(painter, target);
    painter.restore();
}
