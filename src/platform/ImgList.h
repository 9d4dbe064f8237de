#pragma once
// An image list: equally sized images with transparency, by index.
#include <QIcon>
#include <QImage>
#include <QList>

#include "platform/Component.h"

class TImageList : public TComponent {
public:
    TImageList(TComponent* owner, int width, int height);
    QString ClassName() const override { return QStringLiteral("TImageList"); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    int Add(const QImage& image);  // scaled to the list's size if needed
    // Image i as a 16 x 16 (list-sized) ARGB image; a null image outside the list.
    QImage Image(int index) const;
    QIcon Icon(int index) const;
private:
    int FWidth, FHeight;
    QList<QImage> FImages;
};
