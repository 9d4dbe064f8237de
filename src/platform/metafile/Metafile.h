#pragma once
// Windows metafiles ("wmf", placeable or plain, and "emf"), read from their
// bytes and drawn with a QPainter.

#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <memory>

class TMetafile {
public:
    virtual ~TMetafile();

    // Reads a metafile of the given kind from its bytes. Raises
    // EInvalidGraphic "Metafile is not valid" when the bytes are not a
    // metafile of that kind.
    static std::shared_ptr<TMetafile> FromData(const QByteArray& data, bool enhanced);

    // The picture's own size in pixels of the design surface (96 per inch).
    QSize Size() const { return FSize; }

    // Draws the picture scaled into the target rectangle. A record that is
    // not rendered is skipped; a truncated or malformed record ends the
    // drawing there. On a device without raster operations (PDF, printer)
    // a picture that combines bitmaps with them (SRCAND, SRCPAINT,
    // SRCINVERT) is played into an offscreen raster image at the device's
    // resolution and that is drawn, so it prints as it shows.
    void Draw(QPainter& painter, const QRectF& target) const;

    // Whether the picture draws bitmaps with raster operations.
    bool UsesRasterOps() const;

protected:
    TMetafile() = default;
    // Plays the records onto the painter (none: only walks them); true when
    // a bitmap was drawn with a raster operation.
    virtual bool Render(QPainter* painter, const QRectF& target) const = 0;
    QSize FSize;

private:
    void DrawThroughRaster(QPainter& painter, const QRectF& target) const;
    mutable int FRasterOps = -1;  // unknown until first asked
};
