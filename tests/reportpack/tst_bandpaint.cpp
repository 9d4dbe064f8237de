// A band paints its elements itself, in stacking order, and a change of an
// element repaints only the area it touched: elements are windowless
// controls of their band, so a band holds any number of them.
#include <QtTest>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/TestMain.h"

namespace {

// A report page shown in a window of its own, with one band.
struct TShownBand {
    QWidget Top;
    TQuickRep* Rep = new TQuickRep(nullptr, &Top);
    TQRBand* Band = new TQRBand(nullptr, Rep);
    TShownBand(int height = 100)
    {
        Band->SetHeight(height);
        Top.resize(Rep->Width(), Rep->Height());
        Top.show();
    }
};

TQRShape* Square(QWidget* band, const QRect& r, TColor color)
{
    auto* s = new TQRShape(nullptr, band);
    s->SetBounds(r.left(), r.top(), r.width(), r.height());
    s->Brush().SetColor(color);
    s->Pen().SetColor(color);
    return s;
}

// Records the regions a widget is painted in.
class TPaintLog : public QObject {
public:
    explicit TPaintLog(QWidget* w) { w->installEventFilter(this); }
    QRegion Painted;
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(e)->region();
            ++Paints;
        }
        return false;
    }
};

// The band's elements painted in turn as on a page, on white, each clipped
// to its bounds.
QImage PaintedAsOnAPage(TQRBand* band)
{
    QImage page(band->size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    for (TQRPrintable* e : band->Elements()) {
        p.save();
        p.setClipRect(e->geometry());
        e->Paint(p, e->geometry().topLeft(), 1.0);
        p.restore();
    }
    return page;
}

// Lets every pending repaint happen.
void Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class TestBandPaint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A hundred thousand elements, every one of them meeting the painted
    // area: painted in one loop (one widget each, Qt would paint siblings
    // recursively and run out of stack), the topmost over the others.
    void veryManyElementsOnOneBand()
    {
        TShownBand s(60);
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        const int count = 100000;
        for (int i = 0; i < count - 2; ++i)
            Square(s.Band, QRect(i % 700, i % 37, 2, 2), clBlack);
        TQRShape* below = Square(s.Band, QRect(100, 20, 40, 20), 0x00FF00);  // green
        TQRShape* top = Square(s.Band, QRect(120, 20, 40, 20), 0x0000FF);    // red, last
        QCOMPARE(s.Band->Elements().size(), count);
        Flush();
        const QImage shown = s.Band->grab().toImage();
        QCOMPARE(shown.pixelColor(110, 30), QColor(Qt::green));
        QCOMPARE(shown.pixelColor(130, 30), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(400, 50), QColor(Qt::white));
        // the control under the cursor is the topmost element there
        auto under = [&](QPoint p) { return TControl::ControlUnder(s.Band, s.Band->mapToGlobal(p)); };
        QCOMPARE(under(QPoint(130, 30)), static_cast<TControl*>(top));
        QCOMPARE(under(QPoint(110, 30)), static_cast<TControl*>(below));
        QCOMPARE(under(QPoint(400, 50)), static_cast<TControl*>(s.Band));
        // brought to the front, the one beneath covers the other
        below->BringToFront();
        QCOMPARE(s.Band->grab().toImage().pixelColor(130, 30), QColor(Qt::green));
        QCOMPARE(under(QPoint(130, 30)), static_cast<TControl*>(below));
    }

    // The band paints each element as the element paints itself on a page
    // (Paint, the painter's state kept around it), one over the other:
    // nothing an element sets for its drawing reaches the next one. Each
    // kind is there, with and without a clip of its own (a pen wider than
    // the shape, text taller than its element) and with a frame.
    void elementsPaintAsOnAPage()
    {
        TShownBand s;
        TQRShape* circle = Square(s.Band, QRect(80, 5, 70, 30), 0x00FF00);
        circle->SetShape(qrsCircle);
        circle->Pen().SetColor(clBlack);
        circle->Pen().SetWidth(3);
        circle->Frame().SetDrawTop(true);
        circle->Frame().SetDrawLeft(true);
        TQRShape* wide = Square(s.Band, QRect(140, 20, 6, 6), 0xFF0000);
        wide->Pen().SetWidth(9);  // wider than the shape: clipped to it
        auto* label = new TQRLabel(nullptr, s.Band);
        label->SetBounds(100, 10, 90, 20);
        label->SetCaption(QStringLiteral("Text inside"));
        label->SetTransparent(true);
        label->Frame().SetDrawBottom(true);
        label->Frame().SetDrawRight(true);
        auto* tall = new TQRLabel(nullptr, s.Band);
        tall->SetBounds(160, 15, 60, 14);
        tall->SetWordWrap(true);
        tall->SetCaption(QStringLiteral("Two lines of text"));
        tall->Frame().SetDrawTop(true);
        auto* memo = new TQRMemo(nullptr, s.Band);
        memo->SetBounds(200, 30, 80, 30);
        memo->SetTransparent(true);
        memo->SetLines({QStringLiteral("first"), QStringLiteral("second")});
        auto* image = new TQRDBImage(nullptr, s.Band);
        image->SetBounds(250, 5, 30, 30);
        TQRShape* after = Square(s.Band, QRect(270, 10, 30, 30), 0x0000FF);
        after->SetShape(qrsHorLine);
        after->Pen().SetWidth(2);
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        Flush();
        const QRect seen(70, 2, 240, 70);
        const QImage shown = s.Band->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(seen);
        QImage page = PaintedAsOnAPage(s.Band);
        {
            QPainter p(&page);
            // the design mark of a picture from a data field: its place
            p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
            p.drawRect(QRectF(250.5, 5.5, 29, 29));
            after->Paint(p, QPointF(270, 10), 1.0);
        }
        QCOMPARE(shown, page.copy(seen));
    }

    // An element that an opaque one above covers wholly is not painted (it
    // would be painted over): the band shows what painting every element
    // in turn shows, and a covered element shows again once the element
    // above it becomes transparent or moves away.
    void coveredElementsAreLeftOutAsTheyWouldNotShow()
    {
        TShownBand s;
        TQRShape* hidden = Square(s.Band, QRect(20, 20, 30, 20), 0x0000FF);   // wholly under the label
        TQRShape* partly = Square(s.Band, QRect(100, 20, 40, 20), 0x00FF00);  // its right half shows
        auto* plain = new TQRLabel(nullptr, s.Band);                          // transparent: covers nothing
        plain->SetBounds(60, 50, 40, 20);
        plain->SetTransparent(true);
        plain->SetCaption(QStringLiteral("see-through"));
        Square(s.Band, QRect(70, 55, 10, 10), 0xFF0000);  // beneath it, shows through
        auto* cover = new TQRLabel(nullptr, s.Band);
        cover->SetBounds(10, 10, 110, 40);
        cover->SetColor(0x00FFFF);
        cover->SetCaption(QStringLiteral("Opaque"));
        cover->Frame().SetDrawBottom(true);
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        Flush();
        TPaintLog none(s.Band);
        const auto asOnAPage = [&] { return PaintedAsOnAPage(s.Band).copy(5, 5, 200, 80); };
        const auto shown = [&] {
            return s.Band->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(5, 5, 200, 80);
        };
        QCOMPARE(shown(), asOnAPage());
        QCOMPARE(shown().pixelColor(130 - 5, 30 - 5), QColor(Qt::green));
        cover->SetTransparent(true);
        Flush();
        QCOMPARE(shown(), asOnAPage());
        QCOMPARE(shown().pixelColor(30 - 5, 25 - 5), QColor(Qt::red));
        cover->SetTransparent(false);
        cover->SetLeft(40);  // the first square is uncovered
        Flush();
        QCOMPARE(shown(), asOnAPage());
        QCOMPARE(shown().pixelColor(30 - 5, 25 - 5), QColor(Qt::red));
        Q_UNUSED(hidden);
        Q_UNUSED(partly);
    }

    // A covered element still comes up to date as a paint brings it: an
    // auto-sized label under an opaque one is fitted to its text.
    void aCoveredElementIsStillFittedToItsText()
    {
        TShownBand s;
        auto* fitted = new TQRLabel(nullptr, s.Band);
        fitted->SetBounds(20, 20, 10, 10);
        fitted->SetCaption(QStringLiteral("x"));
        auto* cover = new TQRLabel(nullptr, s.Band);
        cover->SetBounds(0, 0, 300, 60);
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        Flush();
        fitted->SetAutoSize(true);  // a plain flag: fitted at the next paint
        QCOMPARE(fitted->Width(), 10);
        s.Band->update();
        Flush();
        QVERIFY(fitted->Width() != 10);
    }

    // Each change repaints the element's old and new area, nothing more.
    void aChangeRepaintsOnlyWhatItTouched_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QRegion>("painted");
        const QRect at(50, 10, 30, 20), moved(70, 40, 30, 20);
        QTest::newRow("moved") << 0 << (QRegion(at) + moved);
        QTest::newRow("colour") << 1 << QRegion(at);
        QTest::newRow("brought to the front") << 2 << QRegion(at);
        QTest::newRow("hidden") << 3 << QRegion(at);
        QTest::newRow("freed") << 4 << QRegion(at);
    }
    void aChangeRepaintsOnlyWhatItTouched()
    {
        QFETCH(int, change);
        QFETCH(QRegion, painted);
        TShownBand s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        TQRShape* e = Square(s.Band, QRect(50, 10, 30, 20), clBlack);
        Square(s.Band, QRect(300, 10, 30, 20), clBlack);
        Flush();
        TPaintLog band(s.Band), page(s.Rep);
        switch (change) {
        case 0: e->SetBounds(70, 40, 30, 20); break;
        case 1: e->Brush().SetColor(0x0000FF); break;
        case 2: e->BringToFront(); break;
        case 3: e->SetVisible(false); break;
        case 4: delete e; break;
        }
        Flush();
        QCOMPARE(band.Painted, painted);
        QVERIFY(page.Painted.subtracted(painted.translated(s.Band->pos())).isEmpty());
    }

    // Bands that keep their place are not painted again when another one
    // is added or sorted; a new type repaints only the band's type mark;
    // bands that only move take their pixels along.
    void bandsRepaintWhenTheyMove()
    {
        TShownBand s(40);
        s.Band->SetBandType(rbDetail);
        auto* summary = new TQRBand(nullptr, s.Rep);
        summary->SetBandType(rbSummary);
        QVERIFY(QTest::qWaitForWindowExposed(&s.Top));
        Flush();
        TPaintLog detail(s.Band), last(summary);
        summary->SetBandType(rbPageFooter);  // still after the detail band
        Flush();
        QCOMPARE(detail.Paints, 0);
        QVERIFY(!last.Painted.isEmpty());
        QVERIFY(last.Painted.boundingRect().top() >= summary->Height() - 16);
        auto* title = new TQRBand(nullptr, s.Rep);  // a title goes before the detail band
        title->SetBandType(rbTitle);
        Flush();
        QVERIFY(!QRegion(s.Band->rect()).subtracted(detail.Painted).isEmpty());
    }

    // Whatever the bands do, the screen shows what painting the page afresh
    // shows: bands added, re-sorted, sized, removed, on a page scrolled part
    // of the way, the pixels of the bands that moved copied along.
    void theScreenShowsThePageAfterBandsMove()
    {
        QScrollArea view;
        auto* rep = new TQuickRep(nullptr);
        view.setWidget(rep);
        view.resize(500, 300);
        auto band = [&](TQRBandType type, int height, TColor color) {
            auto* b = new TQRBand(nullptr, rep);
            b->SetBandType(type);
            b->SetHeight(height);
            Square(b, QRect(10 + height, 5, 60, height - 10), color);
            auto* l = new TQRLabel(nullptr, b);
            l->SetBounds(200, 2, 120, 20);
            l->SetCaption(BandTypeName(type));
            return b;
        };
        band(rbDetail, 50, 0x0000FF);
        TQRBand* summary = band(rbSummary, 70, 0x00FF00);
        band(rbPageFooter, 40, 0xFF0000);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.verticalScrollBar()->setValue(15);
        Flush();
        // (compared where the bands are: the page's dashed margin line
        // beside and below them comes out in another phase of its dashes
        // where it is painted in parts)
        const auto same = [&] {
            const QImage screen =
                view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage fresh = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (TQRBand* b : rep->Bands()) {
                const QRect r = QRect(b->mapTo(&view, QPoint(0, 0)), b->size()) & view.viewport()->geometry();
                if (screen.copy(r) != fresh.copy(r))
                    return false;
            }
            return true;
        };
        QVERIFY(same());
        TQRBand* title = band(rbTitle, 30, 0xFFFF00);  // the others move down
        Flush();
        QVERIFY(same());
        summary->SetBandType(rbPageHeader);  // from the bottom to the top
        Flush();
        QVERIFY(same());
        title->SetHeight(60);  // the bands below move down
        Flush();
        QVERIFY(same());
        delete summary;  // the bands below move up
        Flush();
        QVERIFY(same());
        rep->Page().SetTopMargin(20);  // all of them
        Flush();
        QVERIFY(same());
        rep->Page().SetLeftMargin(15);  // all of them, narrower
        Flush();
        QVERIFY(same());
    }
};

MALVO_TEST_MAIN(TestBandPaint)

#include "tst_bandpaint.moc"
