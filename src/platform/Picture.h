#pragma once
// Pictures: a bitmap, an icon or a metafile, loaded from a file whose kind
// is chosen by its extension, or copied in from a plain bitmap.
//
// LoadFromFile, by the extension ignoring case:
//   "bmp" a bitmap, "ico" an icon, "wmf" a metafile, "emf" an enhanced metafile;
//   no extension at all: the picture becomes empty, no error;
//   any other extension: EInvalidGraphic "Unknown picture file extension (.%s)";
//   content that is not of its kind: EInvalidGraphic "Bitmap image is not
//   valid", "Icon image is not valid" or "Metafile is not valid";
//   a file that cannot be read: EFOpenError.
// On any error the picture keeps what it held before.

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

class TMetafile;

class TPicture {
public:
    enum class TKind { None, Bitmap, Icon, Metafile };

    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    void LoadFromFile(const QString& fileName);
    // Takes a copy of the bitmap (an empty image clears the picture).
    void AssignBitmap(const QImage& bitmap);
    void AssignBitmap(const QPixmap& bitmap) { AssignBitmap(bitmap.toImage()); }
    // Takes the other picture's contents (OnChange is not copied).
    void Assign(const TPicture& other);
    void Clear();

    TKind Kind() const { return FKind; }
    bool Empty() const { return FKind == TKind::None; }
    // The picture's own size in pixels of the design surface; 0 when empty.
    int Width() const;
    int Height() const;
    // The bitmap or icon image (null for a metafile or an empty picture).
    const QImage& Image() const { return FImage; }

    // Draws the picture scaled into the rectangle; an empty picture draws nothing.
    void Draw(QPainter& painter, const QRectF& target) const;

    // Called after every change of the contents.
    std::function<void()> OnChange;

private:
    void Changed();
    TKind FKind = TKind::None;
    QImage FImage;
    std::shared_ptr<TMetafile> FMetafile;
};
