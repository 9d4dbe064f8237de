// The printable elements: text layout with AutoSize, AlignToBand, the
// expression's caption, the frame's indexed writer and painting a page.
#include <QPdfWriter>
#include <QtTest>

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "reportpack/QuickRep.h"

Q_DECLARE_METATYPE(TAlignment)

namespace {
int TextWidth(const TFont& font, const QString& text)
{
    return QFontMetrics(font.ToQFont(96.0)).horizontalAdvance(text);
}

// A report with one band, 718 pixels wide.
struct Page {
    TQuickRep rep{nullptr};
    TQRBand* band = new TQRBand(nullptr, &rep);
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
        const int expLeft = alignment == taLeftJustify ? 100
                            : alignment == taCenter    ? 100 + (200 - w) / 2
                                                       : 300 - w;
        QCOMPARE(l->Left(), expLeft);
        QCOMPARE(l->Top(), 5);
        // grown from 2 pixels to its three lines
        QCOMPARE(l->Height(), 3 * QFontMetrics(l->Font().ToQFont(96.0)).height());
        // a font change lays the text out again
        l->Font().SetSize(20);
        QCOMPARE(l->Width(), TextWidth(l->Font(), QStringLiteral("the widest line here")) + (sideFrames ? 6 : 0));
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

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TestQRPrintable t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_qrprintable.moc"
