// The image element's picture file and the picture loader behind it. The
// fixture pictures are written into a temporary directory by the test.
#include <QtTest>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "support/TestMain.h"

namespace {
// Width and height may differ, despite the name. RGB32 has no alpha, so the colours compare as
// opaque.
QImage Square(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Returns an empty path if the file cannot be opened. Opening with WriteOnly truncates, so data
// rows may reuse a name, as masks.bmp does. The QFile destructor flushes and closes the file
// before the caller loads it.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}

// The result stays empty if Qt has no writer for the format; initTestCase uses this to test for
// one.
QByteArray Encode(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// An image element that already shows a 16 x 16 placeholder.
struct Element {
    // The red placeholder lets a test tell a kept picture (16 wide, red) from a replaced or
    // emptied one.
    TDsgImage img{nullptr};
    Element() { img.Picture().AssignBitmap(Square(16, 16, Qt::red)); }
};
// Appends v with the lowest byte first, the byte order of bitmap files: 0x00FF0000 becomes 00 00
// FF 00.
void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A 2 x 1 bitmap of 32 bits a pixel with an info header of headerSize
// bytes (52 or 56): the colour masks, where the header has room for
// them, then the two pixels as they stand in the file.
QByteArray Bmp32(int headerSize, quint32 compression, const QList<quint32>& masks, quint32 left, quint32 right)
{
    QByteArray info;
    // Header size, width 2, height 1.
    for (quint32 v : {quint32(headerSize), 2u, 1u})
        Put32(info, v);
    info.append(char(1)).append(char(0)).append(char(32)).append(char(0));  // planes, bits
    // Compression, then the size of the pixel data (2 pixels of 4 bytes make 8), the resolution in
    // pixels per metre for both axes, and two zero palette counts. This completes the 40 bytes of
    // the basic info header.
    for (quint32 v : {compression, 8u, 2835u, 2835u, 0u, 0u})
        Put32(info, v);
    // The room beyond 40 bytes holds the masks: (52 - 40) / 4 = 3 for red, green and blue, (56 -
    // 40) / 4 = 4 with alpha. value() gives 0 where the list is shorter than the header.
    for (qsizetype i = 0; i < (headerSize - 40) / 4; ++i)
        Put32(info, masks.value(i));
    QByteArray bits;
    Put32(bits, left);
    Put32(bits, right);
    QByteArray file("BM");
    // The file header takes 14 bytes. With a 56-byte info header the file size is 14 + 56 + 8 = 78
    // and the pixels start at offset 70.
    Put32(file, quint32(14 + info.size() + bits.size()));
    Put32(file, 0);
    Put32(file, quint32(14 + info.size()));
    return file + info + bits;
}

}  // namespace

// The data rows share one temporary directory, which goes away with the test object. File names
// that should coexist differ in more than case (pic.bmp, PIC2.BMP), so they stay apart on file
// systems that ignore case.
class TestImageFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Without an ICO writer the icon rows would load empty files and fail for a misleading
        // reason. A failure here stops the run before them.
        QVERIFY(!Encode(Square(2, 2, Qt::blue), "ICO").isEmpty());
    }

    void loadsByExtensionIgnoringCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("kind");
        QTest::newRow("bmp") << "pic.bmp" << QByteArray("BMP") << int(TPicture::TKind::Bitmap);
        QTest::newRow("BMP in capitals") << "PIC2.BMP" << QByteArray("BMP") << int(TPicture::TKind::Bitmap);
        QTest::newRow("ico") << "pic.ico" << QByteArray("ICO") << int(TPicture::TKind::Icon);
        QTest::newRow("Ico mixed") << "pic2.Ico" << QByteArray("ICO") << int(TPicture::TKind::Icon);
    }
    void loadsByExtensionIgnoringCase()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, kind);
        // 24 x 12 differs from both the 16 x 16 placeholder and the 50 x 50 box, and its unequal
        // sides would reveal swapped dimensions.
        const QString path = Write(dir, name, Encode(Square(24, 12, Qt::green), format.constData()));
        Element e;
        e.img.SetBounds(0, 0, 50, 50);
        e.img.SetAutoSize(true);
        e.img.SetImageFile(path);
        QCOMPARE(e.img.ImageFile(), path);
        QCOMPARE(int(e.img.Picture().Kind()), kind);
        QCOMPARE(e.img.Picture().Width(), 24);
        QCOMPARE(e.img.Picture().Height(), 12);
        // AutoSize takes the new picture's size
        QCOMPARE(QSize(e.img.Width(), e.img.Height()), QSize(24, 12));
        QCOMPARE(e.img.Picture().Image().pixelColor(3, 3), QColor(Qt::green));
    }

    // Info headers of 52 and 56 bytes (colour masks inside the header), as
    // image editors write 32-bit bitmaps: loaded pixel for pixel.
    void bitmapHeadersWithMasksInside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        const QList<quint32> argb{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        // Compression 3 means bit fields, so the masks decide. 0x800000FF has 0x80 under the alpha
        // mask and 0xFF under the blue one, which gives blue with alpha 128.
        QTest::newRow("56 bytes, bit fields with alpha")
            << Bmp32(56, 3, argb, 0xFFFF0000, 0x800000FF) << QColor(255, 0, 0) << QColor(0, 0, 255, 128);
        // The first mask, red, is the lowest byte here, so 0x000000FF reads as red. With no alpha
        // mask the pixels must come out opaque although their top byte is 0.
        QTest::newRow("52 bytes, bit fields blue-green-red")
            << Bmp32(52, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}, 0x000000FF, 0x0000FF00) << QColor(255, 0, 0)
            << QColor(0, 255, 0);
        // Compression 0 fixes the layout with blue in the lowest byte. By the masks 0x00FF0000
        // would be blue, but red is expected, and opaque in spite of its zero top byte.
        QTest::newRow("56 bytes, plain pixels: the masks do not count")
            << Bmp32(56, 0, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, 0x00FF0000, 0x000000FF)
            << QColor(255, 0, 0) << QColor(0, 0, 255);
    }
    void bitmapHeadersWithMasksInside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        const QString path = Write(dir, "masks.bmp", bytes);
        Element e;
        e.img.SetImageFile(path);
        const QImage& img = e.img.Picture().Image();
        QCOMPARE(img.size(), QSize(2, 1));
        QCOMPARE(img.pixelColor(0, 0), left);
        QCOMPARE(img.pixelColor(1, 0), right);
    }

    // None of these paths names a readable file. The element stores the path and raises nothing,
    // unlike an existing file with bad contents.
    void missingOrEmptyPathKeepsThePicture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << dir.filePath("nothing-here.bmp");
        QTest::newRow("empty") << QString();
        QTest::newRow("a directory") << dir.path();
    }
    void missingOrEmptyPathKeepsThePicture()
    {
        QFETCH(QString, path);
        Element e;
        e.img.SetImageFile(path);
        QCOMPARE(e.img.ImageFile(), path);
        QCOMPARE(e.img.Picture().Width(), 16);
        QCOMPARE(e.img.Picture().Image().pixelColor(0, 0), QColor(Qt::red));
    }

    void badFilesRaiseAndKeepPathAndPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A valid picture, so the .jpg rows can fail on the extension alone.
        const QByteArray png = Encode(Square(4, 4, Qt::blue), "PNG");
        QTest::newRow("jpg") << "photo.jpg" << png << "Unknown picture file extension (.jpg)";
        QTest::newRow("JPG keeps its case") << "photo2.JPG" << png << "Unknown picture file extension (.JPG)";
        // Starts with the right two letters, so a look at the signature would not be enough to
        // refuse it.
        QTest::newRow("broken bmp") << "broken.bmp" << QByteArray("BM this is no bitmap")
                                    << "Bitmap image is not valid";
        // A loader that guessed the format from the contents would accept this one; the extension
        // has to decide.
        QTest::newRow("png named bmp") << "png.bmp" << png << "Bitmap image is not valid";
        QTest::newRow("empty bmp") << "empty.bmp" << QByteArray() << "Bitmap image is not valid";
        QByteArray truncated = Encode(Square(40, 40, Qt::blue), "BMP");
        // 30 bytes are the 14-byte file header and the first 16 bytes of the info header, so the
        // cut falls inside the headers.
        truncated.truncate(30);
        QTest::newRow("truncated bmp") << "cut.bmp" << truncated << "Bitmap image is not valid";
        // The explicit length is needed because the literal contains zero bytes; 14 includes its
        // closing zero. The first six bytes announce an icon file with one image, but only 8 of
        // the 16 bytes of its directory entry follow.
        QTest::newRow("broken ico") << "broken.ico" << QByteArray("\0\0\1\0\1\0garbage", 14)
                                    << "Icon image is not valid";
        QTest::newRow("bmp named ico") << "bmp.ico" << Encode(Square(4, 4, Qt::blue), "BMP")
                                       << "Icon image is not valid";
        QTest::newRow("broken wmf") << "broken.wmf" << QByteArray("not a metafile") << "Metafile is not valid";
        QTest::newRow("broken emf") << "broken.EMF" << QByteArray("not a metafile") << "Metafile is not valid";
    }
    void badFilesRaiseAndKeepPathAndPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = Write(dir, name, bytes);
        // An empty path raises nothing, so a failed write would otherwise look like a missing
        // error.
        QVERIFY(!path.isEmpty());
        Element e;
        e.img.SetAutoSize(true);
        e.img.SetBounds(0, 0, 16, 16);
        try {
            e.img.SetImageFile(path);
            QFAIL("no error raised");
        } catch (const EInvalidGraphic& err) {
            QCOMPARE(err.Message(), message);
        }
        // The path kept is the new one: it is stored even though the load fails, while picture and
        // size stay as they were.
        QCOMPARE(e.img.ImageFile(), path);
        QCOMPARE(e.img.Picture().Width(), 16);
        QCOMPARE(e.img.Picture().Image().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(QSize(e.img.Width(), e.img.Height()), QSize(16, 16));
    }

    void nameWithoutExtensionGivesEmptyPicture()
    {
        // The bytes are a valid bitmap, yet without an extension the contents do not count: the
        // picture becomes empty and no error is raised, unlike with an unknown extension.
        const QString path = Write(dir, "noextension", Encode(Square(4, 4, Qt::blue), "BMP"));
        Element e;
        e.img.SetAutoSize(true);
        // Set after AutoSize, so the box is 50 x 50 when the file is assigned and a later change
        // can only come from the load.
        e.img.SetBounds(0, 0, 50, 50);
        e.img.SetImageFile(path);
        QCOMPARE(e.img.ImageFile(), path);
        QVERIFY(e.img.Picture().Empty());
        QCOMPARE(e.img.Picture().Width(), 0);
        QCOMPARE(e.img.Picture().Height(), 0);
        // an empty picture has no size to take
        QCOMPARE(QSize(e.img.Width(), e.img.Height()), QSize(50, 50));
    }

    void pictureDrawsIntoItsRectangle()
    {
        TPicture pic;
        pic.AssignBitmap(Square(2, 2, Qt::blue));
        QImage out(10, 10, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        // The rectangle covers pixels 2 to 7 both ways. Drawn unscaled, the 2 x 2 picture would
        // end at pixel 3 and leave (5, 5) white, so that check proves the stretching.
        pic.Draw(p, QRectF(2, 2, 6, 6));
        // Ends painting before the pixels of out are read.
        p.end();
        QCOMPARE(out.pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(out.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(out.pixelColor(9, 9), QColor(Qt::white));
    }
};

MALVO_TEST_MAIN(TestImageFile)

#include "tst_dsgclasses_imagefile.moc"
