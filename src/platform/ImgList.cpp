/*
 * Brings each added image to one pixel format and size, then serves it by position as an image or
 * icon.
 */
#include "platform/ImgList.h"

#include <QPixmap>

TImageList::TImageList(TComponent* owner, int width, int height) : TComponent(owner), FWidth(width), FHeight(height) {}

int TImageList::Add(const QImage& image)
{
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    // Proportions are not kept: a 32 x 16 image in a 16 x 16 list is squeezed to half its width.
    if (img.size() != QSize(FWidth, FHeight))
        img = img.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FImages << img;
    return int(FImages.size()) - 1;
}

QImage TImageList::Image(int index) const
{
    return index >= 0 && index < FImages.size() ? FImages.at(index) : QImage();
}

QIcon TImageList::Icon(int index) const
{
    // An index of -1 or Count gives a null image here, hence an empty icon.
    const QImage img = Image(index);
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}
