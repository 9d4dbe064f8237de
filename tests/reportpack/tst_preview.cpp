// The report as the preview shows it: pages rendered to images through the
// printing code, checked by pixels, and the layout of the bands on pages.
#include <QPicture>
#include <QtTest>

#include "platform/Application.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"
#include "reportpack/QRPrinter.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(TPrinterOrientation)
Q_DECLARE_METATYPE(TQRPaperSize)

namespace {
TQRBand* AddBand(TQuickRep& rep, const QString& name, TQRBandType type, int height, TColor color = clWhite)
{
    auto* b = new TQRBand(nullptr, &rep);
    b->SetName(name);
    b->SetBandType(type);
    b->SetHeight(height);
    b->SetColor(color);
    return b;
}

QImage Solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

int DarkPixels(const QImage& img, const QRect& r, int below = 100)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y).lightness() < below)
                ++n;
    return n;
}

// Pixels of two images of one size that differ by more than the smoothing
// of an edge may (a few levels of a colour channel).
int Differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 12 || qAbs(p.green() - q.green()) > 12 || qAbs(p.blue() - q.blue()) > 12)
                ++n;
        }
    return n;
}

// Pixels of a page image at dpi: millimetres from the paper's corner plus
// design pixels.
struct TScale {
    double dpi;
    int At(double mm, double px = 0) const { return int(mm * dpi / 25.4 + px * dpi / 96.0); }
};

// A custom page 304.8 mm long with margins of 25.4 mm (96 pixels): 960
// design pixels between the top and bottom margins.
void PageOf960(TQuickRep& rep)
{
    rep.Page().SetPaperSize(TQRPaperSize::Custom);
    rep.Page().SetLength(304.8);
    for (auto set : {&TQRPage::SetTopMargin, &TQRPage::SetBottomMargin, &TQRPage::SetLeftMargin})
        (rep.Page().*set)(25.4);
}

// Pages as text: one entry per page, the names of its bands in painting order.
QStringList Pages(const TQuickRep& rep)
{
    QStringList out;
    for (const TQRReportPage& p : LayoutReport(rep)) {
        QStringList names;
        for (const TQRPrintedBand& b : p.Bands)
            names << b.Band->Name();
        out << names.join(u' ');
    }
    return out;
}
}  // namespace

class TestPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A coloured band, a shape and a framed label, on pages of several
    // sizes and resolutions, stand where their measures put them.
    void elementsStandWhereTheirMeasuresSay_data()
    {
        QTest::addColumn<TQRPaperSize>("paper");
        QTest::addColumn<TPrinterOrientation>("orientation");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSizeF>("paperMm");
        QTest::newRow("A4 portrait, screen") << TQRPaperSize::A4 << poPortrait << 96.0 << QSizeF(210, 297);
        QTest::newRow("A4 portrait, 300 dpi") << TQRPaperSize::A4 << poPortrait << 300.0 << QSizeF(210, 297);
        QTest::newRow("A4 landscape, 150 dpi") << TQRPaperSize::A4 << poLandscape << 150.0 << QSizeF(297, 210);
        QTest::newRow("Letter, 200 dpi") << TQRPaperSize::Letter << poPortrait << 200.0 << QSizeF(215.9, 279.4);
    }
    void elementsStandWhereTheirMeasuresSay()
    {
        QFETCH(TQRPaperSize, paper);
        QFETCH(TPrinterOrientation, orientation);
        QFETCH(double, dpi);
        QFETCH(QSizeF, paperMm);
        TQuickRep rep(nullptr);
        rep.Page().SetOrientation(orientation);
        rep.Page().SetPaperSize(paper);
        rep.Page().SetLeftMargin(20);
        rep.Page().SetTopMargin(15);
        AddBand(rep, "Head", rbPageHeader, 40);                      // white, empty
        auto* band = AddBand(rep, "Body", rbDetail, 120, 0x00FFFF);  // yellow
        auto* shape = new TQRShape(nullptr, band);
        shape->SetBounds(50, 20, 80, 60);
        shape->Brush().SetColor(clRed);
        shape->Pen().SetWidth(4);
        shape->Pen().SetColor(clBlack);
        auto* label = new TQRLabel(nullptr, band);
        label->SetBounds(200, 30, 160, 40);
        label->SetColor(clWhite);
        label->Frame().SetWidth(3);
        label->Frame().SetColor(0xFF0000);  // blue
        for (int side = 0; side < 4; ++side)
            label->Frame().SetSide(side, true);
        label->Font().SetSize(14);
        label->Font().SetColor(clBlack);
        label->SetCaption(QStringLiteral("Сума"));

        const QImage page = RenderReportPage(rep, 0, dpi);
        QCOMPARE(page.size(), QSize(qRound(paperMm.width() * dpi / 25.4), qRound(paperMm.height() * dpi / 25.4)));
        const TScale s{dpi};
        const double bandTop = 15 * 96 / 25.4 + 40;  // below the page header, in design pixels
        auto px = [&](double xPx, double yPx) { return page.pixelColor(s.At(20, xPx), s.At(0, bandTop + yPx)); };
        // the band's colour just inside its corners, white paper above and below it
        QCOMPARE(px(2, 2), QColor(Qt::yellow));
        QCOMPARE(px(band->Width() - 3, 118), QColor(Qt::yellow));
        QCOMPARE(px(2, -3), QColor(Qt::white));
        QCOMPARE(px(2, 123), QColor(Qt::white));
        QCOMPARE(page.pixelColor(s.At(19), s.At(0, bandTop + 2)), QColor(Qt::white));  // left margin
        // the shape: outline, fill, and the band again next to it
        QCOMPARE(px(52, 50), QColor(Qt::black));
        QCOMPARE(px(90, 50), QColor(Qt::red));
        QCOMPARE(px(128, 50), QColor(Qt::black));
        QCOMPARE(px(133, 50), QColor(Qt::yellow));
        QCOMPARE(px(90, 17), QColor(Qt::yellow));
        // the label: blue frame lines on all four sides, white inside, its text dark
        QCOMPARE(px(201, 50), QColor(Qt::blue));
        QCOMPARE(px(358, 50), QColor(Qt::blue));
        QCOMPARE(px(280, 31), QColor(Qt::blue));
        QCOMPARE(px(280, 68), QColor(Qt::blue));
        QCOMPARE(px(355, 65), QColor(Qt::white));
        QCOMPARE(px(197, 50), QColor(Qt::yellow));
        const QRect text(s.At(20, 203), s.At(0, bandTop + 33), s.At(0, 100), s.At(0, 25));
        QVERIFY(DarkPixels(page, text) > 20 * dpi / 96);
    }

    // Printing at 96 dots per inch with whole-pixel margins gives, pixel for
    // pixel, what the design surface shows of each element.
    void printsAsTheDesignSurfaceShows()
    {
        TQuickRep rep(nullptr);
        rep.Page().SetLeftMargin(25.4);  // 96 pixels
        rep.Page().SetTopMargin(25.4);
        auto* band = AddBand(rep, "Body", rbTitle, 300, 0xC0FFC0);
        auto* label = new TQRLabel(nullptr, band);
        label->SetBounds(10, 10, 200, 40);
        label->Font().SetSize(12);
        label->Font().SetStyle(unsigned(TFontStyle::fsBold));
        label->SetAlignment(taCenter);
        label->SetCaption(QStringLiteral("Заглавие и текст"));
        auto* memo = new TQRMemo(nullptr, band);
        memo->SetBounds(250, 10, 120, 80);
        memo->SetWordWrap(true);
        memo->SetTransparent(true);
        memo->Frame().SetSide(TQRFrame::sdBottom, true);
        memo->SetLines({QStringLiteral("Дълъг ред, който се пренася"), QStringLiteral("втори")});
        auto* shape = new TQRShape(nullptr, band);
        shape->SetBounds(400, 10, 70, 50);
        shape->SetShape(qrsCircle);
        shape->Brush().SetColor(0xFF8000);
        auto* expr = new TQRExpr(nullptr, band);
        expr->SetBounds(10, 120, 150, 24);
        expr->SetExpression(QStringLiteral("PAGENUMBER"));
        expr->SetAlignment(taRightJustify);
        auto* image = new TQRImage(nullptr, band);
        image->SetBounds(250, 120, 90, 70);
        QImage pic = Solid(30, 20, Qt::darkGreen);
        pic.setPixelColor(0, 0, Qt::magenta);
        image->Picture().AssignBitmap(pic);
        image->SetCenter(true);
        image->Frame().SetSide(TQRFrame::sdLeft, true);

        rep.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rep));
        // the band's own design marks lie along its edges, away from the elements
        const QImage surface = band->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage page = RenderReportPage(rep, 0, 96);
        for (TQRPrintable* e : band->Elements()) {
            const QImage shown = surface.copy(e->Left(), e->Top(), e->Width(), e->Height());
            const QImage printed = page.copy(96 + e->Left(), 96 + e->Top(), e->Width(), e->Height());
            QCOMPARE(printed.size(), shown.size());
            if (Differing(printed, shown) > 0) {
                shown.save(QDir::temp().filePath("shown.png"));
                printed.save(QDir::temp().filePath("printed.png"));
                QFAIL(qPrintable(e->ClassName() + " prints other pixels than it shows"));
            }
        }
    }

    // What only stands in while designing does not print: the band's type
    // mark and outline, the margin line, a data-field text's field name, a
    // data-field image's placeholder frame. Their backgrounds and frames do.
    void designMarksDoNotPrint()
    {
        TQuickRep rep(nullptr);
        auto* band = AddBand(rep, "Body", rbDetail, 200);
        band->SetBandEnabled(true);
        auto* dbText = new TQRDBText(nullptr, band);
        dbText->SetBounds(10, 10, 150, 30);
        dbText->Font().SetColor(clBlack);
        dbText->SetColor(0x00FFFF);
        dbText->Frame().SetSide(TQRFrame::sdTop, true);
        dbText->SetDataField(QStringLiteral("CUSTOMER_NAME"));
        auto* dbImage = new TQRDBImage(nullptr, band);
        dbImage->SetBounds(200, 10, 100, 100);
        // on the design surface the field name and the placeholder show
        const QImage shownText = band->grab(dbText->geometry()).toImage();
        QVERIFY(DarkPixels(shownText, QRect(0, 2, 150, 28)) > 30);
        QVERIFY(DarkPixels(band->grab(dbImage->geometry()).toImage(), QRect(0, 0, 100, 100), 200) > 30);

        const QImage page = RenderReportPage(rep, 0, 192);
        const TScale s{192};
        auto at = [&](double x, double y) { return QPoint(s.At(10, x), s.At(10, y)); };
        // the text's background and top frame line print, its field name does not
        QCOMPARE(page.pixelColor(at(80, 25)), QColor(Qt::yellow));
        QCOMPARE(page.pixelColor(at(80, 10.6)), QColor(Qt::black));
        QCOMPARE(DarkPixels(page, QRect(at(10, 12), at(160, 40))), 0);
        // the rest of the band and the page is plain white paper
        QCOMPARE(DarkPixels(page, QRect(at(170, 0), at(718, 200))), 0);
        for (QPoint p : {at(1, 1), at(1, 199), at(717, 199), at(300, 250), QPoint(s.At(10) - 1, s.At(10) - 1)})
            QCOMPARE(page.pixelColor(p), QColor(Qt::white));
    }

    // A preview shows the page smaller than it was painted: every frame
    // line still shows, also on the edges of an element, its band and the
    // margins.
    void framesShowOnAPageShownSmall_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("59 %") << 0.59;
        QTest::newRow("37 %") << 0.37;
    }
    void framesShowOnAPageShownSmall()
    {
        QFETCH(double, zoom);
        TQuickRep rep(nullptr);
        rep.Page().SetLeftMargin(25.4);
        rep.Page().SetTopMargin(25.4);
        for (int side = 0; side < 4; ++side)
            rep.Frame().SetSide(side, true);
        auto* band = AddBand(rep, "Body", rbTitle, 200);
        band->Frame().SetSide(TQRFrame::sdTop, true);
        band->Frame().SetSide(TQRFrame::sdBottom, true);
        auto* label = new TQRLabel(nullptr, band);  // at the band's corner
        label->SetBounds(0, 0, 150, 40);
        auto* inner = new TQRLabel(nullptr, band);
        inner->SetBounds(203, 57, 150, 41);
        for (TQRLabel* l : {label, inner})
            for (int side = 0; side < 4; ++side)
                l->Frame().SetSide(side, true);
        auto* shape = new TQRShape(nullptr, band);
        shape->SetBounds(401, 23, 100, 60);

        // the preview records the page and plays it back scaled
        QPicture recorded;
        {
            QPainter p(&recorded);
            PaintReportPage(rep, LayoutReport(rep).first(), p, 1.0);
        }
        QImage shown(qCeil(794 * zoom), qCeil(1123 * zoom), QImage::Format_RGB32);
        shown.fill(Qt::white);
        {
            QPainter p(&shown);
            p.scale(zoom, zoom);
            recorded.play(&p);
        }
        // a line of the page, in design pixels, shows along most of its length
        // (a line thinner than a pixel shows grey)
        auto line = [&](QLineF l) {
            const QRect near = QRectF(l.p1() * zoom, l.p2() * zoom).normalized().toAlignedRect().adjusted(-1, -1, 1, 1);
            int found = 0;
            for (int y = near.top(); y <= near.bottom(); ++y)
                for (int x = near.left(); x <= near.right(); ++x)
                    if (shown.pixelColor(x, y).lightness() < 235)
                        ++found;
            return found >= qMin(near.width(), near.height()) * qMax(near.width(), near.height()) / 4;
        };
        auto box = [&](const QString& what, QRectF r) {
            const QList<QLineF> sides{{r.topLeft() + QPointF(10, 0.5), r.topRight() + QPointF(-10, 0.5)},
                                      {r.bottomLeft() + QPointF(10, -0.5), r.bottomRight() + QPointF(-10, -0.5)},
                                      {r.topLeft() + QPointF(0.5, 10), r.bottomLeft() + QPointF(0.5, -10)},
                                      {r.topRight() + QPointF(-0.5, 10), r.bottomRight() + QPointF(-0.5, -10)}};
            for (int i = 0; i < 4; ++i)
                QVERIFY2(line(sides[i]), qPrintable(QStringLiteral("%1, side %2").arg(what).arg(i)));
        };
        box("the label at the band's corner", QRectF(96, 96, 150, 40));
        box("a label inside the band", QRectF(96 + 203, 96 + 57, 150, 41));
        box("a shape", QRectF(96 + 401, 96 + 23, 100, 60));
        box("the report frame", QRectF(96, 96, 794 - 96 - 38, 1123 - 96 - 38));
        QVERIFY2(line({QPointF(300, 96.5), QPointF(600, 96.5)}), "the band's top line");
        QVERIFY2(line({QPointF(300, 295.5), QPointF(600, 295.5)}), "the band's bottom line");
    }

    // What reaches beyond its element, band or part of a cut band is cut
    // there, as the design surface cuts it.
    void overflowIsCut()
    {
        TQuickRep rep(nullptr);
        PageOf960(rep);
        auto* band = AddBand(rep, "Body", rbTitle, 100, 0x00FFFF);
        auto* text = new TQRLabel(nullptr, band);
        text->SetBounds(10, 10, 40, 20);
        text->SetTransparent(true);
        text->Font().SetColor(clBlack);
        text->SetCaption(QStringLiteral("ШШШШШШШШШШШШШШШШ"));
        auto* low = new TQRShape(nullptr, band);  // reaches 30 pixels below the band
        low->SetBounds(100, 80, 40, 50);
        low->Brush().SetColor(clBlack);
        auto* big = new TQRImage(nullptr, band);  // a centred picture larger than its box
        big->SetBounds(200, 40, 20, 20);
        big->Picture().AssignBitmap(Solid(60, 60, Qt::black));
        big->SetCenter(true);
        auto* thin = new TQRShape(nullptr, band);  // a pen wider than the shape
        thin->SetBounds(300, 40, 4, 4);
        thin->Pen().SetWidth(12);
        auto* next = AddBand(rep, "Next", rbDetail, 100);

        const QImage page = RenderReportPage(rep, 0, 96);
        QVERIFY(DarkPixels(page, QRect(96 + 10, 96 + 10, 40, 20)) > 50);
        QCOMPARE(DarkPixels(page, QRect(96 + 51, 96, 40, 40)), 0);
        QCOMPARE(page.pixelColor(96 + 120, 96 + 90), QColor(Qt::black));
        QCOMPARE(DarkPixels(page, QRect(96, 96 + 100, 650, 100)), 0);  // the next band is clean
        QCOMPARE(DarkPixels(page, QRect(96 + 200, 96 + 40, 20, 20)), 400);
        QCOMPARE(DarkPixels(page, QRect(96 + 180, 96 + 20, 60, 60)), 400);
        QCOMPARE(DarkPixels(page, QRect(96 + 290, 96 + 30, 24, 24)), 16);
        Q_UNUSED(next);
    }

    // Pictures: top-left, centred, stretched, and the element sized to its
    // picture.
    void picturesPrintByTheirSettings_data()
    {
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("autoSize");
        QTest::addColumn<QRect>("picture");  // design pixels inside the element
        QTest::newRow("top-left") << false << false << false << QRect(0, 0, 40, 20);
        QTest::newRow("centred") << true << false << false << QRect(30, 40, 40, 20);
        QTest::newRow("stretched") << false << true << false << QRect(0, 0, 100, 100);
        QTest::newRow("auto-sized") << true << false << true << QRect(0, 0, 40, 20);
    }
    void picturesPrintByTheirSettings()
    {
        QFETCH(bool, center);
        QFETCH(bool, stretch);
        QFETCH(bool, autoSize);
        QFETCH(QRect, picture);
        TQuickRep rep(nullptr);
        rep.Page().SetLeftMargin(25.4);
        rep.Page().SetTopMargin(25.4);
        auto* band = AddBand(rep, "Body", rbDetail, 200, 0x00FFFF);
        auto* image = new TQRImage(nullptr, band);
        image->SetBounds(100, 50, 100, 100);
        image->Picture().AssignBitmap(Solid(40, 20, Qt::blue));
        image->SetCenter(center);
        image->SetStretch(stretch);
        image->SetAutoSize(autoSize);
        const QRect element(100, 50, image->Width(), image->Height());
        QCOMPARE(element.size(), autoSize ? QSize(40, 20) : QSize(100, 100));

        const double dpi = 288;  // three dots per design pixel
        const QImage page = RenderReportPage(rep, 0, dpi);
        auto colour = [&](QPointF p) {  // p in design pixels of the band
            return page.pixelColor(int((96 + element.left() + p.x()) * 3), int((96 + element.top() + p.y()) * 3));
        };
        const QRectF pic(picture);
        QCOMPARE(colour(pic.topLeft() + QPointF(0.5, 0.5)), QColor(Qt::blue));
        QCOMPARE(colour(pic.bottomRight() - QPointF(0.5, 0.5)), QColor(Qt::blue));
        if (pic.left() > 0)
            QCOMPARE(colour(QPointF(pic.left() - 0.5, pic.center().y())), QColor(Qt::yellow));
        if (pic.bottom() < element.height())
            QCOMPARE(colour(QPointF(pic.center().x(), pic.bottom() + 0.5)), QColor(Qt::yellow));
    }

    // The bands on pages: the order they print in, page headers and footers
    // on every page as the options say, bands moved to the next page or cut.
    void bandsOnPages_data()
    {
        QTest::addColumn<QStringList>("bands");  // name:type:height, in creation order
        QTest::addColumn<unsigned>("options");
        QTest::addColumn<QStringList>("pages");
        const unsigned both = FirstPageHeader | LastPageFooter;
        // 960 design pixels between the margins (see PageOf960)
        QTest::newRow("print order, one page")
            << QStringList{"S:summary:20", "D:detail:20",    "F:footer:20",  "T:title:20", "C:colhead:20",
                           "H:header:20",  "G:grouphead:20", "O:overlay:20", "X:child:20"}
            << both << QStringList{"H T C G D X S F O"};
        QTest::newRow("headers and footers on every page")
            << QStringList{"H:header:100", "F:footer:100", "D1:detail:500", "D2:detail:500", "C:colhead:50"} << both
            << QStringList{"H C D1 F", "H C D2 F"};
        QTest::newRow("no first-page header, no last-page footer")
            << QStringList{"H:header:100", "F:footer:100", "D1:detail:700", "D2:detail:700", "D3:detail:60"} << 0u
            << QStringList{"D1 F", "H D2 D3"};
        QTest::newRow("a band taller than a page is cut and goes on")
            << QStringList{"H:header:60", "D1:detail:100", "D2:detail:2500", "S:summary:10"} << both
            << QStringList{"H D1", "H D2", "H D2", "H D2 S"};
        QTest::newRow("disabled bands do not print")
            << QStringList{"H:header:100:off", "D1:detail:100", "D2:detail:2000:off", "F:footer:20:off"} << both
            << QStringList{"D1"};
        QTest::newRow("column headers follow the titles over two pages")
            << QStringList{"T1:title:800", "T2:title:800", "C:colhead:30", "D:detail:10"} << both
            << QStringList{"T1", "C T2 D"};
        QTest::newRow("headers and footers fill the page: one page")
            << QStringList{"H:header:500", "F:footer:500", "D1:detail:50", "D2:detail:50"} << both
            << QStringList{"H D1 D2 F"};
        QTest::newRow("overlays on every page")
            << QStringList{"O:overlay:20", "D1:detail:600", "D2:detail:600"} << both << QStringList{"D1 O", "D2 O"};
    }
    void bandsOnPages()
    {
        QFETCH(QStringList, bands);
        QFETCH(unsigned, options);
        QFETCH(QStringList, pages);
        static const QHash<QString, TQRBandType> types{
            {"title", rbTitle},          {"header", rbPageHeader}, {"detail", rbDetail},
            {"footer", rbPageFooter},    {"summary", rbSummary},   {"grouphead", rbGroupHeader},
            {"colhead", rbColumnHeader}, {"overlay", rbOverlay},   {"child", rbChild}};
        TQuickRep rep(nullptr);
        PageOf960(rep);
        rep.SetOptions(options);
        for (const QString& spec : bands) {
            const QStringList f = spec.split(u':');
            auto* b = AddBand(rep, f[0], types.value(f[1]), f[2].toInt());
            if (f.size() > 3)
                b->SetBandEnabled(false);
        }
        QCOMPARE(Pages(rep), pages);
    }

    // Where the bands lie: footers at the bottom margin, a cut band going
    // on with its next row at the top of the following page.
    void cutBandGoesOnWhereItWasCut()
    {
        TQuickRep rep(nullptr);
        PageOf960(rep);
        auto* head = AddBand(rep, "H", rbPageHeader, 31, 0xFFFF00);   // cyan
        auto* foot = AddBand(rep, "F", rbPageFooter, 100, 0xFF00FF);  // magenta
        auto* tall = AddBand(rep, "D", rbDetail, 1000, 0x00FFFF);     // yellow
        // a red mark across the cut: 829 rows of the band fit on page 1
        auto* mark = new TQRShape(nullptr, tall);
        mark->SetBounds(0, 820, 50, 20);
        mark->Brush().SetColor(clRed);
        mark->Pen().SetColor(clRed);
        const QList<TQRReportPage> layout = LayoutReport(rep);
        QCOMPARE(layout.size(), 2);
        const TQRPrintedBand& first = layout[0].Bands[1];
        QCOMPARE(first.Band, tall);
        QCOMPARE(first.Top, 127.0);
        QCOMPARE(first.From, 0.0);
        QCOMPARE(first.Height, 829.0);
        const TQRPrintedBand& second = layout[1].Bands[1];
        QCOMPARE(second.Band, tall);
        QCOMPARE(second.Top, 127.0);
        QCOMPARE(second.From, 829.0);
        QCOMPARE(second.Height, 171.0);
        QCOMPARE(layout[0].Bands[0].Band, head);
        QCOMPARE(layout[1].Bands.last().Band, foot);
        QCOMPARE(layout[1].Bands.last().Top, 1152.0 - 96 - 100);

        const QImage p1 = RenderReportPage(rep, 0, 96), p2 = RenderReportPage(rep, 1, 96);
        QCOMPARE(p1.size(), QSize(794, 1152));
        QCOMPARE(p1.pixelColor(120, 100), QColor(Qt::cyan));
        QCOMPARE(p1.pixelColor(120, 900), QColor(Qt::yellow));
        QCOMPARE(p1.pixelColor(116, 127 + 825), QColor(Qt::red));      // the mark's upper part
        QCOMPARE(p1.pixelColor(120, 1000), QColor(Qt::magenta));       // the footer
        QCOMPARE(p1.pixelColor(116, 127 + 832), QColor(Qt::magenta));  // not the mark's lower part
        QCOMPARE(p2.pixelColor(120, 100), QColor(Qt::cyan));
        QCOMPARE(p2.pixelColor(116, 127 + 5), QColor(Qt::red));  // its lower part
        QCOMPARE(p2.pixelColor(116, 127 + 15), QColor(Qt::yellow));
        QCOMPARE(p2.pixelColor(120, 127 + 175), QColor(Qt::white));  // below the band's end
        QCOMPARE(p2.pixelColor(120, 1000), QColor(Qt::magenta));
    }

    // An empty report prints one blank page when PrintIfEmpty is set.
    void emptyReport_data()
    {
        QTest::addColumn<bool>("printIfEmpty");
        QTest::addColumn<bool>("disabledBand");
        QTest::addColumn<int>("pages");
        QTest::newRow("no bands, print if empty") << true << false << 1;
        QTest::newRow("no bands, not if empty") << false << false << 0;
        QTest::newRow("only a disabled band") << false << true << 0;
    }
    void emptyReport()
    {
        QFETCH(bool, printIfEmpty);
        QFETCH(bool, disabledBand);
        QFETCH(int, pages);
        TQuickRep rep(nullptr);
        rep.SetPrintIfEmpty(printIfEmpty);
        rep.Frame().SetSide(TQRFrame::sdTop, true);
        if (disabledBand)
            AddBand(rep, "D", rbDetail, 100)->SetBandEnabled(false);
        QCOMPARE(ReportPageCount(rep), pages);
        const QImage page = RenderReportPage(rep, 0, 96);
        QCOMPARE(page.isNull(), pages == 0);
        if (pages)  // the paper with the report's frame
            QCOMPARE(page.pixelColor(400, 38), QColor(Qt::black));
    }
};

MALVO_TEST_MAIN(TestPreview)

#include "tst_preview.moc"
