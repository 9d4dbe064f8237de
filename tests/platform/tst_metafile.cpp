// Metafiles written byte by byte with known shapes, colours and text, drawn
// and checked by their pixels; bad headers and cut-off files.
#include <QPdfWriter>
#include <QtTest>

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "platform/metafile/Metafile.h"
#include "support/MetafileBytes.h"
#include "support/Poppler.h"
#include "support/TestMain.h"

namespace {

QImage Render(const TMetafile& mf, QSize size, QRectF target = {})
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    mf.Draw(p, target.isNull() ? QRectF(QPointF(0, 0), QSizeF(size)) : target);
    return img;
}

QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

int CountNear(const QImage& img, QRect area, QColor c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) < 60 && qAbs(p.green() - c.green()) < 60 && qAbs(p.blue() - c.blue()) < 60)
                ++n;
        }
    return n;
}

// Red rectangle on the left half, blue ellipse on the right, of a
// 200 x 100 unit window.
TWmfBuilder WmfShapes()
{
    TWmfBuilder w;
    w.Rec(0x0103, {8});
    w.Window(0, 0, 200, 100);
    w.RedAndBlueBrushes();
    w.Rec(0x041B, {90, 90, 10, 10});  // rectangle 10,10-90,90
    w.Select(2);
    w.Rec(0x0418, {90, 190, 10, 110});  // ellipse 110,10-190,90
    return w;
}

// A 2 x 2 bitmap of 24 bits, bottom-up, with the four colours given.
QByteArray Dib2x2(QColor topLeft, QColor topRight, QColor bottomLeft, QColor bottomRight)
{
    QByteArray d;
    Put32(d, 40);
    Put32(d, 2);
    Put32(d, 2);
    Put16(d, 1);
    Put16(d, 24);
    for (int i = 0; i < 6; ++i)
        Put32(d, 0);
    for (const auto& row : {std::pair{bottomLeft, bottomRight}, std::pair{topLeft, topRight}}) {
        for (QColor c : {row.first, row.second})
            d.append(char(c.blue())).append(char(c.green())).append(char(c.red()));
        d.append(2, '\0');  // rows end on four bytes
    }
    return d;
}

// Bottom row green, blue; top row red, white.
QByteArray Dib2x2() { return Dib2x2(Qt::red, Qt::white, Qt::green, Qt::blue); }

}  // namespace

class TestMetafile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wmfShapesAndSize_data()
    {
        QTest::addColumn<bool>("placeable");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("slots");
        QTest::newRow("placeable, 96 per inch") << true << QSize(200, 100) << 8;
        QTest::newRow("plain, window extent") << false << QSize(200, 100) << 8;
        QTest::newRow("header declares no object slots") << false << QSize(200, 100) << 0;
    }
    void wmfShapesAndSize()
    {
        QFETCH(bool, placeable);
        QFETCH(QSize, size);
        QFETCH(int, slots);
        TWmfBuilder w = WmfShapes();
        w.objects = slots;
        auto mf = TMetafile::FromData(w.Bytes(placeable, QRect(0, 0, 200, 100)), false);
        QCOMPARE(mf->Size(), size);
        // Stretched into twice the size: shapes keep their place.
        const QImage img = Render(*mf, QSize(400, 200));
        QCOMPARE(At(img, 100, 100), QColor(Qt::red));
        QCOMPARE(At(img, 300, 100), QColor(Qt::blue));
        QCOMPARE(At(img, 10, 10), QColor(Qt::white));
        QCOMPARE(At(img, 225, 25), QColor(Qt::white));  // outside the ellipse, inside its box
        // Centred into a part of a larger image.
        const QImage c = Render(*mf, QSize(300, 300), QRectF(50, 100, 200, 100));
        QCOMPARE(At(c, 100, 150), QColor(Qt::red));
        QCOMPARE(At(c, 200, 150), QColor(Qt::blue));
        QCOMPARE(At(c, 100, 50), QColor(Qt::white));
    }

    void placeableSizeFromBoxAndInch()
    {
        auto mf = TMetafile::FromData(WmfShapes().Bytes(true, QRect(0, 0, 2880, 1440), 1440), false);
        QCOMPARE(mf->Size(), QSize(192, 96));
    }

    void plainWithoutWindowTakesDrawnExtent()
    {
        TWmfBuilder w;
        w.Brush(0, Rgb(0, 128, 0));
        w.Select(0);
        w.Rec(0x041B, {60, 80, 0, 0});
        auto mf = TMetafile::FromData(w.Bytes(false), false);
        QVERIFY(qAbs(mf->Size().width() - 80) <= 2);
        QVERIFY(qAbs(mf->Size().height() - 60) <= 2);
        QCOMPARE(At(Render(*mf, QSize(80, 60)), 40, 30), QColor(0, 128, 0));
    }

    void wmfPolyFillModeAndSaveRestore()
    {
        // A pentagram: its middle is outside under the alternate rule and
        // inside under winding.
        for (int mode : {1, 2}) {
            TWmfBuilder w;
            w.Window(0, 0, 100, 100);
            w.RedAndBlueBrushes();
            w.Rec(0x001E, {});  // save: red brush
            w.Select(2);
            w.Rec(0x0127, {-1});  // restore: red again
            w.Rec(0x0106, {mode});
            w.Rec(0x0324, {5, 50, 0, 79, 90, 2, 35, 98, 35, 21, 90});
            auto mf = TMetafile::FromData(w.Bytes(false), false);
            const QImage img = Render(*mf, QSize(100, 100));
            QCOMPARE(At(img, 50, 10), QColor(Qt::red));
            QCOMPARE(At(img, 50, 55), mode == 2 ? QColor(Qt::red) : QColor(Qt::white));
        }
    }

    void wmfTextHeightColourAlignment()
    {
        TWmfBuilder w;
        w.Window(0, 0, 200, 100);
        QByteArray font;
        Put16(font, -40);  // 40 units high
        for (int v : {0, 0, 0, 700})
            Put16(font, v);
        font.append(char(0)).append(char(0)).append(char(0)).append(char(0));
        font.append(QByteArray(4, '\0'));
        font.append("DejaVu Sans").append('\0');
        if (font.size() % 2)
            font.append('\0');
        w.RecBytes(0x02FB, font);
        w.Select(0);
        w.Rec(0x0209, {0, 0x00FF});  // text colour rgb(0,0,255)... as COLORREF: blue
        w.Rec(0x0102, {1});          // transparent
        w.Rec(0x012E, {6});          // centred, top
        QByteArray text;
        Put16(text, 2);
        text.append("MM");
        Put16(text, 30);   // y
        Put16(text, 100);  // x
        w.RecBytes(0x0521, text);
        auto mf = TMetafile::FromData(w.Bytes(false), false);
        const QImage img = Render(*mf, QSize(200, 100));
        const QColor blue(0, 0, 255);
        // Centred on x = 100, below y = 30, within about the font's height.
        QVERIFY(CountNear(img, QRect(60, 30, 40, 40), blue) > 50);
        QVERIFY(CountNear(img, QRect(100, 30, 40, 40), blue) > 50);
        QCOMPARE(CountNear(img, QRect(0, 0, 200, 28), blue), 0);
        QCOMPARE(CountNear(img, QRect(0, 75, 200, 25), blue), 0);
        QCOMPARE(CountNear(img, QRect(0, 0, 30, 100), blue), 0);
    }

    void wmfStretchedDib()
    {
        TWmfBuilder w;
        w.Window(0, 0, 100, 100);
        QByteArray p;
        Put32(p, 0x00CC0020);
        for (int v : {0, 2, 2, 0, 0, 80, 80, 10, 10})
            Put16(p, v);  // usage, src 2x2 at 0,0; dest 80x80 at 10,10
        p.append(Dib2x2());
        w.RecBytes(0x0F43, p);
        auto mf = TMetafile::FromData(w.Bytes(false), false);
        const QImage img = Render(*mf, QSize(100, 100));
        QCOMPARE(At(img, 25, 25), QColor(Qt::red));
        QCOMPARE(At(img, 75, 25), QColor(Qt::white));
        QCOMPARE(At(img, 25, 75), QColor(Qt::green));
        QCOMPARE(At(img, 75, 75), QColor(Qt::blue));
        QCOMPARE(At(img, 5, 5), QColor(Qt::white));
    }

    void emfStretchedDib()
    {
        TEmfBuilder e;
        QByteArray r;
        for (int v : {0, 0, 0, 0})
            Put32(r, v);
        for (int v : {10, 10, 0, 0, 2, 2})
            Put32(r, v);  // dest 10,10; source 2 x 2
        for (int v : {80, 40, 120, 16, 0})
            Put32(r, v);  // bitmap at 80, bits at 120
        Put32(r, 0x00CC0020);
        Put32(r, 80);
        Put32(r, 80);
        r.append(Dib2x2());
        e.RecBytes(81, r);
        auto mf = TMetafile::FromData(e.Bytes(QRect(0, 0, 2646, 2646)), true);
        const QImage img = Render(*mf, mf->Size());
        QCOMPARE(mf->Size(), QSize(100, 100));
        QCOMPARE(At(img, 25, 25), QColor(Qt::red));
        QCOMPARE(At(img, 75, 75), QColor(Qt::blue));
        QCOMPARE(At(img, 25, 75), QColor(Qt::green));
        QCOMPARE(At(img, 95, 95), QColor(Qt::white));
    }

    void emfShapesBothCoordinateForms()
    {
        TEmfBuilder e;
        e.Rec(17, {8});                        // anisotropic
        e.Rec(9, {1000, 500});                 // window 1000 x 500
        e.Rec(11, {200, 100});                 // viewport 200 x 100 device pixels
        e.Rec(39, {1, 0, Rgb(255, 0, 0), 0});  // brush 1 red
        e.Rec(38, {2, 5, 0, 0, 0});            // pen 2 null
        e.Rec(37, {1});
        e.Rec(37, {2});
        e.Rec(43, {50, 50, 450, 450});  // 32-bit rectangle
        e.Rec(39, {3, 0, Rgb(0, 160, 0), 0});
        e.Rec(37, {3});
        QByteArray poly;
        for (int v : {0, 0, 0, 0})
            Put32(poly, v);
        Put32(poly, 3);
        for (int v : {550, 450, 950, 450, 750, 50})
            Put16(poly, v);  // 16-bit triangle
        e.RecBytes(86, poly);
        e.Rec(40, {3});
        e.Rec(37, {0x80000000 + 4});                                            // stock black brush
        e.Rec(42, {900, 0, 1000, 100});                                         // ellipse top right
        auto mf = TMetafile::FromData(e.Bytes(QRect(0, 0, 5292, 2646)), true);  // 200 x 100 px
        QCOMPARE(mf->Size(), QSize(200, 100));
        const QImage img = Render(*mf, QSize(200, 100));
        QCOMPARE(At(img, 50, 50), QColor(Qt::red));
        QCOMPARE(At(img, 150, 70), QColor(0, 160, 0));
        QCOMPARE(At(img, 115, 20), QColor(Qt::white));
        QCOMPARE(At(img, 190, 10), QColor(Qt::black));
    }

    // EXTCREATEPEN with its own dashes (PS_USERSTYLE): the line is drawn
    // with them, in logical units for a geometric pen and in pixels for a
    // cosmetic one; an odd count repeats with dashes and gaps swapped.
    void emfUserStyleDashes_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("entries");
        QTest::addColumn<QList<int>>("runs");  // on, off, on, ... in pixels along the line
        const int user = 7, flat = 0x200, geometric = 0x10000;
        QTest::newRow("geometric, 6 on 4 off")
            << (user | flat | geometric) << 2 << QList<int>{6, 4} << QList<int>{6, 4, 6, 4, 6};
        QTest::newRow("cosmetic, 3 on 2 off") << (user | flat) << 1 << QList<int>{3, 2} << QList<int>{3, 2, 3, 2, 3};
        QTest::newRow("odd count") << (user | flat | geometric) << 1 << QList<int>{5, 2, 3}
                                   << QList<int>{5, 2, 3, 5, 2, 3, 5};
    }
    void emfUserStyleDashes()
    {
        QFETCH(int, style);
        QFETCH(int, width);
        QFETCH(QList<int>, entries);
        QFETCH(QList<int>, runs);
        TEmfBuilder e;
        QList<qint64> pen{1, 0, 0, 0, 0, style, width, 0, Rgb(255, 0, 0), 0, entries.size()};
        for (int v : entries)
            pen << v;
        e.Rec(95, pen);  // EXTCREATEPEN
        e.Rec(37, {1});
        e.Rec(27, {10, 10});                                                   // move to
        e.Rec(54, {190, 10});                                                  // line to
        auto mf = TMetafile::FromData(e.Bytes(QRect(0, 0, 5292, 529)), true);  // 200 x 20 px
        const QImage img = Render(*mf, QSize(200, 20));
        QList<int> got{0};
        bool on = true;
        for (int x = 10; x < 190 && got.size() <= runs.size(); ++x) {
            const bool red = At(img, x, 10).red() > 200 && At(img, x, 10).green() < 60;
            if (red != on) {
                got << 0;
                on = red;
            }
            ++got.last();
        }
        QCOMPARE(got.mid(0, runs.size()), runs);
    }

    // An icon drawn as office suites write it: a mask with SRCAND, then the
    // colour bitmap with SRCPAINT, over a blue bar of the picture's own. On
    // a PDF (no raster operations) it comes out as on the screen: red where
    // the icon is, the bar and the page elsewhere.
    void rasterOperationsPrintAsTheyShow()
    {
        TWmfBuilder w;
        w.RedAndBlueBrushes();
        w.Select(2);
        w.Rec(0x041B, {100, 50, 0, 0});  // the blue bar over the left half
        auto blit = [&](std::uint32_t rop, const QByteArray& dib) {
            QByteArray p;
            Put32(p, rop);
            for (int v : {0, 2, 2, 0, 0, 80, 80, 10, 10})
                Put16(p, v);  // 2 x 2 onto 80 x 80 at 10,10
            w.RecBytes(0x0F43, p + dib);
        };
        blit(0x008800C6, Dib2x2(Qt::black, Qt::white, Qt::white, Qt::white));  // SRCAND: the mask
        blit(0x00EE0086, Dib2x2(Qt::red, Qt::black, Qt::black, Qt::black));    // SRCPAINT: the icon
        auto mf = TMetafile::FromData(w.Bytes(true, QRect(0, 0, 100, 100), 96), false);
        QVERIFY(mf->UsesRasterOps());
        const QImage screen = Render(*mf, QSize(100, 100));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("icon.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setResolution(96);
            writer.setPageSize(QPageSize(QSizeF(75, 75), QPageSize::Point));  // 100 x 100 pixels
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            mf->Draw(p, QRectF(0, 0, 100, 100));
        }
        const QString ran = Poppler("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("icon")});
        QVERIFY2(!ran.startsWith(u'<'), qPrintable(ran));
        const QImage page = QImage(dir.filePath("icon.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), screen.size());
        struct Spot {
            QPoint at;
            QColor color;
        };
        for (const Spot& s : {Spot{{30, 30}, Qt::red}, Spot{{30, 70}, Qt::blue}, Spot{{70, 30}, Qt::white},
                              Spot{{70, 70}, Qt::white}, Spot{{5, 95}, Qt::blue}}) {
            QVERIFY2(CountNear(screen, QRect(s.at, QSize(1, 1)), s.color) == 1,
                     qPrintable(At(screen, s.at.x(), s.at.y()).name()));
            QVERIFY2(CountNear(page, QRect(s.at, QSize(1, 1)), s.color) == 1,
                     qPrintable(At(page, s.at.x(), s.at.y()).name()));
        }
        // pixel for pixel, away from the edges the PDF renderer smooths
        int compared = 0;
        for (int y = 3; y < 97; ++y)
            for (int x = 3; x < 97; ++x) {
                const QColor a = At(screen, x, y);
                bool inside = true;
                for (int dy = -3; dy <= 3 && inside; ++dy)
                    for (int dx = -3; dx <= 3 && inside; ++dx)
                        inside = At(screen, x + dx, y + dy) == a;
                if (!inside)
                    continue;
                ++compared;
                const QColor b = At(page, x, y);
                QVERIFY2(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 30,
                         qPrintable(QStringLiteral("%1,%2: %3 %4").arg(x).arg(y).arg(a.name(), b.name())));
            }
        QVERIFY(compared > 7000);
        // the same picture into a raster image draws the same pixels as before
        QImage argb(100, 100, QImage::Format_ARGB32_Premultiplied);
        argb.fill(Qt::white);
        QPainter p(&argb);
        mf->Draw(p, QRectF(0, 0, 100, 100));
        p.end();
        QCOMPARE(argb.convertToFormat(QImage::Format_RGB32), screen.convertToFormat(QImage::Format_RGB32));
    }

    void emfTextAndWorldTransform()
    {
        TEmfBuilder e;
        e.Rec(24, {Rgb(255, 0, 0)});
        e.Rec(18, {1});
        QByteArray font;
        Put32(font, 1);
        for (qint64 v : {-30, 0, 0, 0, 400})
            Put32(font, v);
        font.append(QByteArray(8, '\0'));
        for (QChar c : QStringLiteral("DejaVu Sans"))
            Put16(font, c.unicode());
        font.append(QByteArray(64 - 22, '\0'));
        e.RecBytes(82, font);
        e.Rec(37, {1});
        QByteArray xf;
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 100.0f, 0.0f})
            PutF(xf, f);
        e.RecBytes(35, xf);  // shift right by 100
        QByteArray t;
        for (int v : {0, 0, 0, 0, 1})
            Put32(t, v);
        PutF(t, 1);
        PutF(t, 1);
        Put32(t, 0);  // reference 0,10
        Put32(t, 10);
        Put32(t, 3);   // chars
        Put32(t, 76);  // offset of the string
        Put32(t, 0);
        for (int v : {0, 0, 0, 0})
            Put32(t, v);
        Put32(t, 0);  // no spacing
        for (QChar c : QStringLiteral("ЖЖЖ"))
            Put16(t, c.unicode());
        e.RecBytes(84, t);
        auto mf = TMetafile::FromData(e.Bytes(QRect(0, 0, 5292, 2646)), true);
        const QImage img = Render(*mf, QSize(200, 100));
        QVERIFY(CountNear(img, QRect(100, 10, 70, 35), Qt::red) > 40);
        QCOMPARE(CountNear(img, QRect(0, 0, 98, 100), Qt::red), 0);
    }

    // Files kept in the test data: an EMF written by a metafile library
    // (its own reference device of 1024 x 768 pixels on 320 x 240 mm) and a
    // placeable WMF with pies, chords, hatches and Cyrillic text.
    void filesFromWriters()
    {
        const QString dir = QStringLiteral(MALVO_TEST_DATA "/metafiles/");
        QFile emfFile(dir + "clip-libemf.emf"), wmfFile(dir + "clip-placeable.wmf");
        QVERIFY(emfFile.open(QIODevice::ReadOnly));
        QVERIFY(wmfFile.open(QIODevice::ReadOnly));
        auto emf = TMetafile::FromData(emfFile.readAll(), true);
        QCOMPARE(emf->Size(), QSize(302, 227));  // 80 x 60 mm frame
        QImage img = Render(*emf, emf->Size());
        QCOMPARE(At(img, 70, 70), QColor(255, 220, 0));                               // the circle
        QCOMPARE(At(img, 200, 170), QColor(0, 150, 0));                               // the rectangle
        QVERIFY(CountNear(img, QRect(50, 180, 200, 47), QColor(128, 0, 128)) > 200);  // the caption
        auto wmf = TMetafile::FromData(wmfFile.readAll(), false);
        QCOMPARE(wmf->Size(), QSize(288, 144));  // 3000 x 1500 units at 1000 an inch
        img = Render(*wmf, wmf->Size());
        QCOMPARE(At(img, 38, 38), QColor(255, 220, 0));   // the ellipse
        QCOMPARE(At(img, 38, 103), QColor(255, 220, 0));  // the middle of the star, winding rule
        QCOMPARE(At(img, 140, 20), QColor(200, 0, 0));    // the pie
        QVERIFY(CountNear(img, QRect(60, 100, 180, 44), QColor(128, 0, 128)) > 100);  // the caption
    }

    void notAMetafile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("enhanced");
        const QByteArray wmf = WmfShapes().Bytes(false);
        const QByteArray emf = TEmfBuilder().Bytes(QRect(0, 0, 100, 100));
        QTest::newRow("empty wmf") << QByteArray() << false;
        QTest::newRow("empty emf") << QByteArray() << true;
        QTest::newRow("text as wmf") << QByteArray("hello, this is not a picture") << false;
        QTest::newRow("emf as wmf") << emf << false;
        QTest::newRow("wmf as emf") << wmf << true;
        QTest::newRow("placeable key only") << QByteArray("\xD7\xCD\xC6\x9A", 4) << false;
        QByteArray badVersion = wmf;
        badVersion[4] = 7;
        QTest::newRow("wrong wmf version") << badVersion << false;
        QByteArray badSig = emf;
        badSig[40] = 'X';
        QTest::newRow("wrong emf signature") << badSig << true;
        QTest::newRow("emf header cut") << emf.left(60) << true;
    }
    void notAMetafile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, enhanced);
        try {
            TMetafile::FromData(bytes, enhanced);
            QFAIL("no error");
        } catch (const EInvalidGraphic& e) {
            QCOMPARE(e.Message(), QStringLiteral("Metafile is not valid"));
        }
    }

    void cutOffFilesDrawWhatTheyHold()
    {
        // Every prefix either is refused or draws without reading past it.
        TEmfBuilder e;
        e.Rec(39, {1, 0, Rgb(255, 0, 0), 0});
        e.Rec(37, {1});
        e.Rec(43, {0, 0, 50, 50});
        e.Rec(42, {50, 50, 99, 99});
        const QList<QPair<QByteArray, bool>> files = {{WmfShapes().Bytes(true, QRect(0, 0, 200, 100)), false},
                                                      {e.Bytes(QRect(0, 0, 2646, 2646)), true}};
        for (const auto& [whole, enhanced] : files) {
            for (qsizetype n = 0; n <= whole.size(); ++n) {
                const QByteArray cut = whole.left(n);  // a copy that ends there
                try {
                    auto mf = TMetafile::FromData(cut, enhanced);
                    Render(*mf, QSize(40, 40));
                } catch (const EInvalidGraphic&) {
                }
            }
        }
        // The records before the cut still draw; the broken one ends it.
        const QByteArray whole = WmfShapes().Bytes(false);
        auto mf = TMetafile::FromData(whole.left(whole.size() - 20), false);
        const QImage img = Render(*mf, QSize(200, 100));
        QCOMPARE(At(img, 50, 50), QColor(Qt::red));
        QCOMPARE(At(img, 150, 50), QColor(Qt::white));
    }

    void malformedRecordsAreSkippedOrEndTheDrawing()
    {
        TWmfBuilder w;
        w.Window(0, 0, 100, 100);
        w.Brush(0, Rgb(255, 0, 0));
        w.Select(0);
        w.Rec(0x0324, {30000, 1, 2});                                     // polygon claiming more points than it has
        w.Rec(0x0538, {2, 40000, 40000});                                 // poly-polygon likewise
        w.Select(500);                                                    // no such object
        w.Rec(0x0127, {-5});                                              // nothing saved
        w.Rec(0x0999, {1, 2, 3});                                         // unknown record
        w.Rec(0x0F43, {0x20, 0xCC, 0, 2, 2, 0, 0, 50, 50, 0, 0, 40, 2});  // bitmap cut short
        w.Rec(0x041B, {100, 100, 0, 0});
        auto mf = TMetafile::FromData(w.Bytes(false), false);
        QCOMPARE(At(Render(*mf, QSize(100, 100)), 50, 50), QColor(Qt::red));

        // A record longer than the file ends the drawing there.
        QByteArray bytes = w.Bytes(false);
        const QByteArray head = bytes.left(18);
        QByteArray bad = head;
        Put32(bad, 0x7FFFFFFF);
        Put16(bad, 0x041B);
        bad.append(bytes.mid(18));
        auto broken = TMetafile::FromData(bad, false);
        QCOMPARE(At(Render(*broken, QSize(100, 100)), 50, 50), QColor(Qt::white));
    }
};

MALVO_TEST_MAIN(TestMetafile)

#include "tst_metafile.moc"
