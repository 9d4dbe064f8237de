// The printable elements: text layout with AutoSize, AlignToBand, the
// expression's caption, the frame's indexed writer and painting a page.
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QTextLayout>
#include <QtTest>

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "reportpack/QRPrinter.h"
#include "reportpack/QuickRep.h"
#include "support/Poppler.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(TAlignment)

struct TFontCase {
    const char* Name;
    int Size;
    TFontStyles Style;
};
Q_DECLARE_METATYPE(TFontCase)

namespace {
// Whole pixels a line of text takes: its width laid out (ink reaching past
// the last glyph's advance included), rounded up.
int TextWidth(const TFont& font, const QString& text)
{
    QTextLayout layout(text, font.ToQFont(96.0));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qCeil(line.naturalTextWidth());
}

// Pixels between the tops of two lines of text.
int LinePitch(const TFont& font)
{
    const QFontMetricsF fm(font.ToQFont(96.0));
    return qCeil(qMax(fm.height(), fm.lineSpacing()));
}

// A report with one band, 718 pixels wide.
struct Page {
    TQuickRep rep{nullptr};
    TQRBand* band = new TQRBand(nullptr, &rep);
};

// A band with a caption in a new text element's settings (auto-sized,
// word-wrapped, centred) and beneath it the same text unbroken in a box
// far wider than it: what the caption must look like.
struct TCaptionPage : Page {
    TQRLabel* Fitted = new TQRLabel(nullptr, band);
    TQRLabel* Reference = new TQRLabel(nullptr, band);
    static constexpr int ReferenceTop = 60;
    TCaptionPage(const QString& caption, const TFontCase& font)
    {
        band->SetHeight(ReferenceTop + 70);  // the band's design mark below the reference
        for (TQRLabel* l : {Fitted, Reference}) {
            l->Font().SetName(QString::fromLatin1(font.Name));
            l->Font().SetSize(font.Size);
            l->Font().SetStyle(font.Style);
            l->Font().SetColor(clBlack);
        }
        Fitted->SetBounds(150, 4, 40, 2);  // grows to both sides
        Fitted->SetAlignment(taCenter);
        Fitted->SetWordWrap(true);
        Fitted->SetAutoSize(true);
        Fitted->SetCaption(caption);
        Reference->SetBounds(20, ReferenceTop, 690, 40);
        Reference->SetCaption(caption);
    }
    // The band's upper and lower part (the fitted caption, the reference)
    // painted on a page at scale, and replayed from a recording (as the
    // print preview shows its pages) when zoom is not 0.
    std::pair<QImage, QImage> Painted(double scale, double zoom = 0)
    {
        const QRectF area(band->Left(), band->Top(), 360, band->Height());
        const double k = zoom ? zoom : scale;
        QImage image(qCeil(area.width() * k), qCeil(area.height() * k), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(-area.topLeft() * k);
        if (zoom) {
            QPicture recorded;
            QPainter r(&recorded);
            rep.PaintPage(r, scale);
            r.end();
            p.scale(zoom / scale, zoom / scale);
            p.drawPicture(0, 0, recorded);
        } else {
            rep.PaintPage(p, scale);
        }
        p.end();
        const int split = qRound(ReferenceTop * k);
        return {image.copy(0, 0, image.width(), split), image.copy(0, split, image.width(), image.height() - split)};
    }
};

// The rectangle of the pixels that are not white.
QRect Ink(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// Empty when the fitted caption's ink has the reference's size (within the
// two pixels that glyphs drawn at another fraction of a pixel may differ).
QString SameInk(const QImage& fitted, const QImage& reference, const QString& where)
{
    const QRect f = Ink(fitted), r = Ink(reference);
    if (r.isEmpty() || qAbs(f.width() - r.width()) > 2 || qAbs(f.height() - r.height()) > 2)
        return QStringLiteral("%1: the text covers %2 x %3 pixels, unbroken %4 x %5")
            .arg(where)
            .arg(f.width())
            .arg(f.height())
            .arg(r.width())
            .arg(r.height());
    return {};
}

const char* const Captions[] = {"Sum of all items", "Total amount", "Page number",     "Customer name",
                                "Invoice date",     "Grand total:", "Итого по сметка", "Дата на издаване"};
const TFontCase Fonts[] = {
    {"Tahoma", 8, 0},  // a new element's font
    {"Arial", 10, 0},
    {"Times New Roman", 12, unsigned(TFontStyle::fsBold)},
    {"Courier New", 9, unsigned(TFontStyle::fsItalic)},
    {"Tahoma", 14, unsigned(TFontStyle::fsItalic) | unsigned(TFontStyle::fsUnderline)},
    {"Verdana", 20, unsigned(TFontStyle::fsBold)},
};
}  // namespace

class TestQRPrintable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void autoSizeFitsTheText_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<bool>("sideFrames");
        QTest::newRow("left keeps its left edge") << taLeftJustify << false;
        QTest::newRow("centre keeps its centre") << taCenter << false;
        QTest::newRow("right keeps its right edge") << taRightJustify << false;
        QTest::newRow("side frame lines count") << taCenter << true;
    }
    void autoSizeFitsTheText()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(bool, sideFrames);
        Page pg;
        auto* l = new TQRLabel(nullptr, pg.band);
        l->SetBounds(100, 5, 200, 2);
        l->SetAlignment(alignment);
        if (sideFrames) {
            l->Frame().SetWidth(3);
            l->Frame().SetSide(TQRFrame::sdLeft, true);
            l->Frame().SetSide(TQRFrame::sdRight, true);
        }
        l->SetCaption(QStringLiteral("short"));
        QCOMPARE(l->Width(), 200);  // not auto-sized yet
        l->SetAutoSize(true);
        QCOMPARE(l->Width(), 200);  // a plain flag: no layout follows
        const QString text = QStringLiteral("Ширина\r\nthe widest line here\nx");
        l->SetCaption(text);
        const int w = TextWidth(l->Font(), QStringLiteral("the widest line here")) + (sideFrames ? 6 : 0);
        QCOMPARE(l->Width(), w);
        const int expLeft = alignment == taLeftJustify ? 100 : alignment == taCenter ? 100 + (200 - w) / 2 : 300 - w;
        QCOMPARE(l->Left(), expLeft);
        QCOMPARE(l->Top(), 5);
        // grown from 2 pixels to its three lines
        QCOMPARE(l->Height(), 3 * LinePitch(l->Font()));
        // a font change lays the text out again
        l->Font().SetSize(20);
        QCOMPARE(l->Width(), TextWidth(l->Font(), QStringLiteral("the widest line here")) + (sideFrames ? 6 : 0));
    }

    // An auto-sized, word-wrapped caption shows its whole text on one line:
    // on the screen, on a page at the resolutions a printer gives, in the
    // print preview at its zooms, and as one line of text in a PDF.
    void autoSizedCaptionShowsAllOfIt_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<TFontCase>("font");
        for (const char* c : Captions)
            for (const TFontCase& f : Fonts)
                QTest::addRow("%s, %s %d%s%s", c, f.Name, f.Size, f.Style & unsigned(TFontStyle::fsBold) ? " bold" : "",
                              f.Style & unsigned(TFontStyle::fsItalic) ? " italic" : "")
                    << QString::fromUtf8(c) << f;
    }
    void autoSizedCaptionShowsAllOfIt()
    {
        QFETCH(QString, caption);
        QFETCH(TFontCase, font);
        TCaptionPage pg(caption, font);
        QCOMPARE(pg.Fitted->Height(), LinePitch(pg.Fitted->Font()));  // one line high

        // the design surface: the band paints its elements
        const auto shown = [&](TQRLabel* l) {
            return pg.band->grab(QRect(l->Left(), l->Top(), l->Width(), l->Height())).toImage();
        };
        QString fault = SameInk(shown(pg.Fitted), shown(pg.Reference), "screen");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (const int dpi : {96, 300, 600, 1200}) {
            const auto [fitted, reference] = pg.Painted(dpi / 96.0);
            fault = SameInk(fitted, reference, QStringLiteral("page at %1 dpi").arg(dpi));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        for (const double zoom : {0.75, 1.5, 4.0}) {
            const auto [fitted, reference] = pg.Painted(1200 / 96.0, zoom);
            fault = SameInk(fitted, reference, QStringLiteral("preview at zoom %1").arg(zoom));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        // the preview's printer, writing a PDF
        pg.Reference->SetVisible(false);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("caption.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QCOMPARE(PrintReport(pg.rep, printer), 1);
        QCOMPARE(PdfText(pdf, 1).trimmed(), caption);
    }

    // Underline and strike-out show as a line along the text at any scale,
    // also where a preview shows the page at less than a pixel per line.
    void strokesShowAtAnyScale_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<double>("scale");
        for (const double scale : {0.54, 1.0, 1200 / 96.0}) {
            QTest::addRow("underline at %g", scale) << unsigned(TFontStyle::fsUnderline) << scale;
            QTest::addRow("strike-out at %g", scale) << unsigned(TFontStyle::fsStrikeOut) << scale;
            QTest::addRow("neither at %g", scale) << 0u << scale;
        }
    }
    void strokesShowAtAnyScale()
    {
        QFETCH(unsigned, style);
        QFETCH(double, scale);
        Page pg;
        auto* l = new TQRLabel(nullptr, pg.band);
        l->SetBounds(10, 10, 300, 40);
        l->Font().SetSize(12);
        l->Font().SetStyle(style);
        l->Font().SetColor(clBlack);
        l->SetCaption(QStringLiteral("Sum of all items"));
        QImage image(qCeil(320 * scale), qCeil(60 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(-QPointF(pg.band->Left(), pg.band->Top()) * scale);
        pg.rep.PaintPage(p, scale);
        p.end();
        // the longest run of inked pixels in a row (a line thinner than a pixel
        // shows grey), against the text's width
        const QRect ink = Ink(image);
        int longest = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(), run = 0; x <= ink.right(); ++x) {
                run = qGray(image.pixel(x, y)) < 220 ? run + 1 : 0;
                longest = qMax(longest, run);
            }
        QVERIFY2((longest > ink.width() * 0.9) == (style != 0),
                 qPrintable(QStringLiteral("longest run %1 of %2").arg(longest).arg(ink.width())));
    }

    // A long text that wraps shows the lines its beginning shows, whatever
    // follows them (it is laid out only as far as its lines are shown).
    void longWrappedTextShowsItsBeginning_data()
    {
        QTest::addColumn<QString>("text");
        QString words, lines, word;
        for (int i = 0; i < 20000; ++i) {
            words += QStringLiteral("Итого %1 ").arg(i);
            lines += QStringLiteral("line %1\n").arg(i);
        }
        for (int i = 0; i < 9000; ++i)
            word += QStringLiteral("abcdefghij");
        QTest::newRow("words") << words;
        QTest::newRow("lines") << lines;
        QTest::newRow("one long word, then words") << word + QStringLiteral(" and more") + words;
    }
    void longWrappedTextShowsItsBeginning()
    {
        QFETCH(QString, text);
        Page pg;
        pg.band->SetHeight(120);
        auto* whole = new TQRLabel(nullptr, pg.band);
        auto* start = new TQRLabel(nullptr, pg.band);
        for (TQRLabel* l : {whole, start}) {
            l->SetBounds(10, l == whole ? 5 : 60, 200, 45);
            l->SetWordWrap(true);
            l->SetAlignment(taCenter);
            l->Font().SetColor(clBlack);
        }
        whole->SetCaption(text);
        start->SetCaption(text.left(qMax(600, int(text.indexOf(QLatin1Char(' '))) + 600)));
        const auto shown = [&](TQRLabel* l) {
            return pg.band->grab(QRect(l->Left(), l->Top(), l->Width(), l->Height())).toImage();
        };
        QVERIFY(!Ink(shown(start)).isEmpty());
        QCOMPARE(shown(whole), shown(start));
    }

    // Bounds and frame widths at the ends of the int range, as a file may
    // give them: laid out in a wider type, clamped to what an int holds,
    // and painted (the sanitizer build sees any overflow on the way).
    void boundsAtTheIntEndsAreClamped_data()
    {
        QTest::addColumn<int>("kind");  // label, memo, data-field text, expression
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<int>("frameWidth");      // drawn at both sides
        QTest::addColumn<qint64>("expectLeft");   // INT_MAX + 1: not checked
        QTest::addColumn<qint64>("expectWidth");  // likewise; 0: the text's width
        const qint64 any = qint64(INT_MAX) + 1;
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("%d: side frame lines of the widest width", kind)
                << kind << 10 << 50 << taLeftJustify << INT_MAX << qint64(10) << qint64(INT_MAX);
            QTest::addRow("%d: centred at the largest left", kind)
                << kind << INT_MAX << 500 << taCenter << 1 << qint64(INT_MAX) << qint64(0);
            QTest::addRow("%d: centred with the least width", kind)
                << kind << 10 << INT_MIN << taCenter << 1 << any << qint64(0);
            QTest::addRow("%d: right-justified at the least left", kind)
                << kind << INT_MIN << 50 << taRightJustify << 1 << qint64(INT_MIN) << qint64(0);
        }
    }
    void boundsAtTheIntEndsAreClamped()
    {
        QFETCH(int, kind);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(TAlignment, alignment);
        QFETCH(int, frameWidth);
        QFETCH(qint64, expectLeft);
        QFETCH(qint64, expectWidth);
        Page pg;
        TQRCustomLabel* e = kind == 0   ? static_cast<TQRCustomLabel*>(new TQRLabel(nullptr, pg.band))
                            : kind == 1 ? new TQRMemo(nullptr, pg.band)
                            : kind == 2 ? static_cast<TQRCustomLabel*>(new TQRDBText(nullptr, pg.band))
                                        : new TQRExpr(nullptr, pg.band);
        e->SetBounds(left, 5, width, 17);
        e->SetAlignment(alignment);
        e->Frame().SetWidth(frameWidth);
        e->Frame().SetDrawLeft(true);
        e->Frame().SetDrawRight(true);
        e->SetWordWrap(true);
        e->SetAutoSize(true);
        const QString text = QStringLiteral("Sum of all items");
        if (auto* m = dynamic_cast<TQRMemo*>(e))
            m->SetLines({text});
        else if (auto* d = dynamic_cast<TQRDBText*>(e))
            d->SetDataField(text);
        else if (auto* x = dynamic_cast<TQRExpr*>(e))
            x->SetExpression(text);
        else
            e->SetCaption(text);
        const int textWidth = TextWidth(e->Font(), text);
        QCOMPARE(e->Width(), expectWidth ? expectWidth : qint64(textWidth + 2 * frameWidth));
        if (expectLeft <= INT_MAX)
            QCOMPARE(e->Left(), expectLeft);
        else  // the centre kept
            QCOMPARE(e->Left(), 10 + (qint64(width) - e->Width()) / 2);
        e->SetAlignToBand(true);  // the band's width less the element's
        (void)pg.band->grab(QRect(0, 0, 64, 24));
        QImage page(200, 200, QImage::Format_RGB32);
        QPainter p(&page);
        pg.rep.PaintPage(p, 1200 / 96.0);
    }

    void memoAndDataFieldTextsLayOutTheirText()
    {
        Page pg;
        auto* m = new TQRMemo(nullptr, pg.band);
        m->SetAutoSize(true);
        m->SetLines({QStringLiteral("a"), QStringLiteral("a much longer memo line")});
        QCOMPARE(m->Width(), TextWidth(m->Font(), QStringLiteral("a much longer memo line")));
        // a one-line text in a tall box keeps the box's height
        auto* tall = new TQRLabel(nullptr, pg.band);
        tall->SetBounds(0, 0, 10, 60);
        tall->SetAutoSize(true);
        tall->SetCaption(QStringLiteral("x"));
        QCOMPARE(tall->Height(), 60);
        auto* d = new TQRDBText(nullptr, pg.band);
        d->SetDataField(QStringLiteral("DBText1"));
        QCOMPARE(d->Caption(), QStringLiteral("DBText1"));
        QCOMPARE(d->DataField(), QStringLiteral("DBText1"));
    }

    void alignToBandPlacesTheElement_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<int>("left");
        QTest::newRow("left") << taLeftJustify << 0;
        QTest::newRow("right") << taRightJustify << 718 - 45;
        QTest::newRow("centre") << taCenter << (718 - 45) / 2;
    }
    void alignToBandPlacesTheElement()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(int, left);
        Page pg;
        QCOMPARE(pg.band->Width(), 718);
        auto* e = new TQRExpr(nullptr, pg.band);
        e->SetBounds(100, 3, 45, 17);
        e->SetAlignment(alignment);
        QCOMPARE(e->Left(), 100);  // not aligned to the band yet
        e->SetAlignToBand(true);
        QCOMPARE(e->Left(), left);
        // an alignment written afterwards places it again
        e->SetAlignment(taRightJustify);
        QCOMPARE(e->Left(), 718 - 45);
        // and so does a wider band
        pg.rep.Page().SetOrientation(poLandscape);
        QCOMPARE(e->Left(), pg.band->Width() - 45);
        e->SetAlignToBand(false);
        e->SetAlignment(taLeftJustify);
        QCOMPARE(e->Left(), pg.band->Width() - 45);
    }

    void alignToBandOffABandActsOnlyForLeft()
    {
        QWidget holder;
        TQRExpr e(nullptr, &holder);
        e.SetBounds(100, 0, 45, 17);
        e.SetAlignment(taRightJustify);
        e.SetAlignToBand(true);
        QCOMPARE(e.Left(), 100);
        e.SetAlignment(taLeftJustify);
        QCOMPARE(e.Left(), 0);
    }

    void expressionCaption()
    {
        TComponent owner;
        auto* other = new TQRLabel(&owner);
        other->SetName(QStringLiteral("QRExpr2"));
        auto* e = new TQRExpr(&owner);
        // the caption follows the name until an expression is written
        e->SetName(QStringLiteral("QRExpr1"));
        QCOMPARE(e->Caption(), QStringLiteral("QRExpr1"));
        e->SetExpression(QString());
        QCOMPARE(e->Caption(), QStringLiteral("(none)"));
        QCOMPARE(e->Expression(), QString());
        e->SetExpression(QStringLiteral("PAGENUMBER + 1"));
        QCOMPARE(e->Caption(), QStringLiteral("PAGENUMBER + 1"));
        e->SetName(QStringLiteral("Total"));
        QCOMPARE(e->Caption(), QStringLiteral("PAGENUMBER + 1"));
        e->SetExpression(QString());
        QCOMPARE(e->Caption(), QStringLiteral("(none)"));
        // the owner's naming rules stand
        QVERIFY_THROWS_EXCEPTION(EComponentError, e->SetName(QStringLiteral("qrexpr2")));
        QCOMPARE(e->Name(), QStringLiteral("Total"));
        delete e;
        delete other;
    }

    void frameSidesByIndex()
    {
        TQRFrame f;
        int changes = 0;
        f.OnChange = [&] { ++changes; };
        f.SetSide(0, true);
        f.SetSide(3, true);
        QVERIFY(f.DrawTop() && !f.DrawBottom() && !f.DrawLeft() && f.DrawRight());
        f.SetSide(1, true);
        f.SetSide(2, true);
        QVERIFY(f.DrawBottom() && f.DrawLeft());
        f.SetSide(4, true);  // no such side
        f.SetSide(-1, true);
        QCOMPARE(changes, 4);
        f.SetDrawTop(false);
        QVERIFY(!f.Side(0));
    }

    void imageAutoSizeTakesThePictureSize()
    {
        TQRImage img(nullptr);
        img.SetBounds(0, 0, 50, 50);
        QImage pic(20, 10, QImage::Format_RGB32);
        pic.fill(Qt::black);
        img.Picture().AssignBitmap(pic);
        QCOMPARE(img.Width(), 50);  // AutoSize off
        img.SetAutoSize(true);
        QCOMPARE(QSize(img.Width(), img.Height()), QSize(20, 10));
        pic = QImage(16, 16, QImage::Format_RGB32);
        img.Picture().AssignBitmap(pic);
        QCOMPARE(QSize(img.Width(), img.Height()), QSize(16, 16));
        img.Picture().Clear();
        QCOMPARE(QSize(img.Width(), img.Height()), QSize(16, 16));
    }

    void picturePlacement()
    {
        const QRectF r(10, 10, 100, 50);
        QCOMPARE(PicturePlace(r, QSizeF(20, 10), false, true), r);
        QCOMPARE(PicturePlace(r, QSizeF(20, 10), true, false), QRectF(50, 30, 20, 10));
        QCOMPARE(PicturePlace(r, QSizeF(20, 10), false, false), QRectF(10, 10, 20, 10));
    }

    // A page painted at twice the scale: bands stacked from the top margin,
    // a disabled band left out, elements where they lie on their bands.
    void pagePaintsAsItPrints()
    {
        TQuickRep rep(nullptr);
        auto* first = new TQRBand(nullptr, &rep);
        first->SetHeight(30);
        first->SetBandEnabled(false);
        auto* second = new TQRBand(nullptr, &rep);
        second->SetBandType(rbDetail);
        second->SetHeight(40);
        second->SetColor(0x00FFFF);  // yellow
        auto* shape = new TQRShape(nullptr, second);
        shape->SetBounds(10, 5, 30, 30);
        shape->Brush().SetColor(clRed);
        auto* loose = new TQRShape(nullptr, &rep);  // on the report itself
        loose->SetBounds(500, 200, 20, 20);
        loose->Brush().SetColor(clBlack);
        auto* label = new TQRLabel(nullptr, second);
        label->SetBounds(100, 5, 200, 20);
        label->SetTransparent(true);
        label->Font().SetColor(clBlack);
        label->Font().SetSize(12);
        label->SetCaption(QStringLiteral("Проба ████"));

        const double scale = 2.0;
        QImage page(int(794 * scale), int(1123 * scale), QImage::Format_RGB32);
        page.fill(Qt::gray);
        QPainter p(&page);
        rep.PaintPage(p, scale);
        p.end();
        auto at = [&](double x, double y) { return page.pixelColor(int(x * scale), int(y * scale)); };
        QCOMPARE(at(5, 5), QColor(Qt::white));  // paper in the margin
        // the detail band takes the disabled band's place
        QCOMPARE(at(38 + 50, 38 + 2), QColor(Qt::yellow));
        QCOMPARE(at(38 + 25, 38 + 20), QColor(Qt::red));
        QCOMPARE(at(38 + 50, 38 + 60), QColor(Qt::white));
        QCOMPARE(at(510, 210), QColor(Qt::black));
        int dark = 0;
        for (int x = int((38 + 100) * scale); x < int((38 + 300) * scale); ++x)
            for (int y = int((38 + 5) * scale); y < int((38 + 25) * scale); ++y)
                if (page.pixelColor(x, y).lightness() < 60)
                    ++dark;
        QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
    }

    // On a PDF at printer resolution the text stays text: a font in the file.
    void pageOnPdfKeepsTextAsText()
    {
        TQuickRep rep(nullptr);
        auto* band = new TQRBand(nullptr, &rep);
        auto* label = new TQRLabel(nullptr, band);
        label->SetBounds(0, 0, 300, 20);
        label->SetCaption(QStringLiteral("Печат"));
        QByteArray pdf;
        QBuffer buf(&pdf);
        buf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buf);
            writer.setResolution(600);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter p(&writer);
            QCOMPARE(p.device()->logicalDpiX(), 600);
            rep.PaintPage(p, 600 / 96.0);
        }
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Type /Font") || pdf.contains("/Type/Font"));
    }
};

MALVO_TEST_MAIN(TestQRPrintable)

#include "tst_qrprintable.moc"
