// The report component: its starting settings, the page rules with the
// paper table, and the stacking of its bands.
#include <QtTest>

#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/TestMain.h"

// addColumn and QFETCH carry values by meta-type, so both enums are declared before the data
// tables that use them as column types.
Q_DECLARE_METATYPE(TQRPaperSize)
Q_DECLARE_METATYPE(TPrinterOrientation)

class TestQuickRep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithTheNewReportSettings()
    {
        TQuickRep rep(nullptr);
        QCOMPARE(rep.Name(), QString());
        QVERIFY(rep.Units() == TQRUnit::MM);
        QCOMPARE(rep.Zoom(), 100);
        const TQRPage& pg = rep.Page();
        QVERIFY(pg.PaperSize() == TQRPaperSize::A4);
        QCOMPARE(pg.Orientation(), poPortrait);
        QCOMPARE(pg.Columns(), 1);
        QCOMPARE(pg.BottomMargin(), 10.0);
        QCOMPARE(pg.TopMargin(), 10.0);
        QCOMPARE(pg.LeftMargin(), 10.0);
        QCOMPARE(pg.RightMargin(), 10.0);
        QCOMPARE(pg.Length(), 297.0);
        QCOMPARE(pg.Width(), 210.0);
        QCOMPARE(pg.ColumnSpace(), 0.0);
        QCOMPARE(rep.Frame().Color(), clBlack);
        QVERIFY(!rep.Frame().AnySide());
        QCOMPARE(rep.Font().Name(), QStringLiteral("Arial"));
        QCOMPARE(rep.Font().Height(), -13);
        QCOMPARE(rep.Font().Color(), clWindowText);
        QCOMPARE(rep.Font().Style(), 0u);
        QCOMPARE(rep.Font().Charset(), DEFAULT_CHARSET);
        // List comparison is ordered, so the three functions must come in this sequence with
        // exactly these starting expressions.
        const QList<TQRFunction> functions{{"PAGENUMBER", "0"}, {"COLUMNNUMBER", "0"}, {"REPORTTITLE", "''"}};
        QCOMPARE(rep.Functions(), functions);
        QCOMPARE(rep.Options(), TQROptions(FirstPageHeader | LastPageFooter));
        QVERIFY(rep.PrintIfEmpty());
        QVERIFY(rep.SnapToGrid());
        QCOMPARE(rep.PrinterSettings().Copies, 1);
        QVERIFY(!rep.PrinterSettings().Duplex);
        QCOMPARE(rep.PrinterSettings().FirstPage, 0);
        QCOMPARE(rep.PrinterSettings().LastPage, 0);
        QVERIFY(rep.PrinterSettings().OutputBin == TQRBin::Auto);
        // A4 at 96 pixels per inch: 210 * 96 / 25.4 = 793.7 gives 794, and 297 * 96 / 25.4 =
        // 1122.5 gives 1123.
        QCOMPARE(QSize(rep.Width(), rep.Height()), QSize(794, 1123));
    }

    // The inspector's order of writes: length, width, orientation, paper size.
    void pageRulesAndPaperTable_data()
    {
        QTest::addColumn<TQRPaperSize>("start");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("width");
        QTest::addColumn<TPrinterOrientation>("orientation");
        QTest::addColumn<TQRPaperSize>("paper");
        // Mind the order of the columns: the inputs are written length first, while the expected
        // sizes come width first.
        QTest::addColumn<double>("expWidth");
        QTest::addColumn<double>("expLength");
        using P = TQRPaperSize;
        QTest::newRow("A4 portrait") << P::A4 << 297.0 << 210.0 << poPortrait << P::A4 << 210.0 << 297.0;
        // Landscape turns the sheet to 297 by 210, and writing A4 once more afterwards must not
        // turn it back.
        QTest::newRow("A4 landscape") << P::A4 << 297.0 << 210.0 << poLandscape << P::A4 << 297.0 << 210.0;
        QTest::newRow("length ignored off Custom") << P::A4 << 100.0 << 50.0 << poPortrait << P::A4 << 210.0 << 297.0;
        QTest::newRow("Letter") << P::A4 << 0.0 << 0.0 << poPortrait << P::Letter << 215.9 << 279.4;
        QTest::newRow("Ledger wider than long") << P::A4 << 0.0 << 0.0 << poPortrait << P::Ledger << 431.8 << 279.4;
        // Landscape swaps the two sides of the table entry instead of laying the longer side
        // across, so Ledger, 431.8 wide in portrait, becomes 279.4 wide.
        QTest::newRow("Ledger landscape") << P::A4 << 0.0 << 0.0 << poLandscape << P::Ledger << 279.4 << 431.8;
        QTest::newRow("Note 279") << P::A4 << 0.0 << 0.0 << poPortrait << P::Note << 215.9 << 279.0;
        QTest::newRow("Env9 landscape") << P::A4 << 0.0 << 0.0 << poLandscape << P::Env9 << 225.4 << 98.43;
        QTest::newRow("A3") << P::A4 << 0.0 << 0.0 << poPortrait << P::A3 << 297.0 << 420.0;
        QTest::newRow("ESheet") << P::A4 << 0.0 << 0.0 << poPortrait << P::ESheet << 100.0 << 100.0;
        QTest::newRow("Custom takes its sizes")
            << P::Custom << 100.0 << 50.0 << poPortrait << P::Custom << 50.0 << 100.0;
        // On Custom paper the orientation is only stored: 50 by 100 is not swapped.
        QTest::newRow("Custom landscape keeps them")
            << P::Custom << 100.0 << 50.0 << poLandscape << P::Custom << 50.0 << 100.0;
        // The 100 and 50 are ignored because the paper is still A4 when they are written.
        // Landscape then gives 297 by 210, and Custom takes that size over.
        QTest::newRow("to Custom keeps the size")
            << P::A4 << 100.0 << 50.0 << poLandscape << P::Custom << 297.0 << 210.0;
        QTest::newRow("Default keeps the size") << P::A4 << 0.0 << 0.0 << poLandscape << P::Default << 297.0 << 210.0;
        // Default behaves like a fixed paper here: the written sizes are dropped and the A4 size
        // of a new report stays.
        QTest::newRow("Default ignores length")
            << P::Default << 100.0 << 50.0 << poPortrait << P::Default << 210.0 << 297.0;
        // Leaving Custom drops the 50 by 100 in favour of the table's 148 by 210.
        QTest::newRow("Custom to A5") << P::Custom << 100.0 << 50.0 << poPortrait << P::A5 << 148.0 << 210.0;
    }
    void pageRulesAndPaperTable()
    {
        QFETCH(TQRPaperSize, start);
        QFETCH(double, length);
        QFETCH(double, width);
        QFETCH(TPrinterOrientation, orientation);
        QFETCH(TQRPaperSize, paper);
        QFETCH(double, expWidth);
        QFETCH(double, expLength);
        TQuickRep rep(nullptr);
        // The starting paper comes first because it decides whether the two size writes count at
        // all. The final paper comes after the orientation, so its table size has to be applied
        // already turned.
        rep.Page().SetPaperSize(start);
        rep.Page().SetLength(length);
        rep.Page().SetWidth(width);
        rep.Page().SetOrientation(orientation);
        rep.Page().SetPaperSize(paper);
        QVERIFY(rep.Page().PaperSize() == paper);
        QCOMPARE(rep.Page().Orientation(), orientation);
        QCOMPARE(rep.Page().Width(), expWidth);
        QCOMPARE(rep.Page().Length(), expLength);
        // the report takes the page's size on the design surface
        QCOMPARE(rep.Width(), qRound(expWidth * 96 / 25.4));
        QCOMPARE(rep.Height(), qRound(expLength * 96 / 25.4));
    }

    // Bands are created out of order on purpose. Each later step builds on the heights and margins
    // left by the earlier ones, so a changed number shifts the expectations after it.
    void bandsAreSortedAndStacked()
    {
        TQuickRep rep(nullptr);
        auto* detail = new TQRBand(nullptr, &rep);
        detail->SetBandType(rbDetail);
        detail->SetHeight(30);
        auto* footer = new TQRBand(nullptr, &rep);
        footer->SetBandType(rbPageFooter);
        // No type is written to the two titles, as a new band is already a title.
        auto* title1 = new TQRBand(nullptr, &rep);
        title1->SetHeight(20);
        auto* title2 = new TQRBand(nullptr, &rep);
        title2->SetHeight(25);
        auto* header = new TQRBand(nullptr, &rep);
        header->SetBandType(rbPageHeader);
        header->SetHeight(10);
        auto* summary = new TQRBand(nullptr, &rep);
        summary->SetBandType(rbSummary);
        // Stacking order is not the enum's order: rbTitle is 0 and rbPageHeader 1, yet the header
        // goes on top, and the summary (4) goes above the page footer (3). The two titles stay in
        // order of creation.
        QCOMPARE(rep.Bands(), (QList<TQRBand*>{header, title1, title2, detail, summary, footer}));
        // from the top margin, each at the left margin, as wide as the page between the margins
        const int margin = qRound(10 * 96 / 25.4);
        QCOMPARE(margin, 38);
        int top = margin;
        for (TQRBand* b : rep.Bands()) {
            QCOMPARE(b->Top(), top);
            QCOMPARE(b->Left(), margin);
            QCOMPARE(b->Width(), 794 - 2 * margin);
            top += b->Height();
        }
        QCOMPARE(title2->Top(), 38 + 10 + 20);

        // a type change re-sorts: a title turned page header goes above the other
        // title; bands of one type keep the order in which they came
        title2->SetBandType(rbPageHeader);
        // title2 goes above header because it was created earlier, even though it became a page
        // header later.
        QCOMPARE(rep.Bands(), (QList<TQRBand*>{title2, header, title1, detail, summary, footer}));
        QCOMPARE(header->Top(), 38 + 25);
        // Margin 38, title2's 25 and header's 10 make 73.
        QCOMPARE(title1->Top(), 73);

        // a height change moves the bands below; a position written to a band does not stick
        header->SetHeight(50);
        QCOMPARE(title1->Top(), 38 + 25 + 50);
        // 88 is the margin 38 plus header's new 50; title2's 25 and title1's 20 follow, giving
        // 133.
        QCOMPARE(detail->Top(), 88 + 25 + 20);
        // Only the height of 30 survives this write. Left, top and width return to the stacked
        // values, the width being 794 - 76 = 718.
        detail->SetBounds(0, 0, 10, 30);
        QCOMPARE(QRect(detail->Left(), detail->Top(), detail->Width(), detail->Height()), QRect(38, 133, 718, 30));

        // a removed band leaves no gap; a margin change stacks again
        delete title1;
        // The detail moves up by title1's 20 pixels, from 133 to 113.
        QCOMPARE(detail->Top(), 113);
        rep.Page().SetTopMargin(20);
        rep.Page().SetLeftMargin(20);
        // 20 mm is 75.6 pixels, rounded to 76.
        QCOMPARE(title2->Top(), 76);
        QCOMPARE(header->Top(), 76 + 25);
        QCOMPARE(header->Left(), 76);
        // Only the left margin grew; the right one is still 10 mm, or 38 pixels.
        QCOMPARE(header->Width(), 794 - 76 - 38);

        // a band put on the report later is stacked as well
        auto* late = new TQRBand(nullptr);
        late->SetBandType(rbColumnHeader);
        late->SetParentWidget(&rep);
        // Two page headers stand before it, and the detail now follows, since title1 is gone.
        QCOMPARE(rep.Bands().indexOf(late), 2);
        QCOMPARE(late->Top(), 76 + 50 + 25);
        // The 40 is the height a new band starts with, as none was written to late.
        QCOMPARE(detail->Top(), 76 + 50 + 25 + 40);

        // landscape widens every band
        rep.Page().SetOrientation(poLandscape);
        // The margins stay on their own sides when the page turns; only the page width changes,
        // from 794 to 1123.
        QCOMPARE(header->Width(), 1123 - 76 - 38);
    }

    // A page of any measures keeps the report in sight on the design
    // surface: pixels clamped to the largest widget, and a side without room
    // between its margins (10 mm, 38 pixels) shows one inch (96 pixels) of room.
    void pageOfAnySizeStaysInSight_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<QSize>("surface");
        const int most = QWIDGETSIZE_MAX, room = 38 + 96 + 38;
        QTest::newRow("A4") << 210.0 << 297.0 << QSize(794, 1123);
        QTest::newRow("1e12 mm") << 1e12 << 1e12 << QSize(most, most);
        // 1e308 * 96 is beyond the largest double, so the clamp has to cope with an infinite
        // product too.
        QTest::newRow("1e308 mm") << 1e308 << 1e308 << QSize(most, most);
        QTest::newRow("negative") << -210.0 << -297.0 << QSize(room, room);
        // Each side is judged by itself: the width falls back to 172 while the length keeps its
        // 1123.
        QTest::newRow("-1e308 mm") << -1e308 << 297.0 << QSize(room, 1123);
        QTest::newRow("zero") << 0.0 << 0.0 << QSize(room, room);
        QTest::newRow("a thousandth of a millimetre") << 0.001 << 50.0 << QSize(room, 189);
        // 20 mm rounds to 76 pixels, exactly the two margins of 38, so nothing is left and the
        // one-inch room applies.
        QTest::newRow("as wide as its margins") << 20.0 << 297.0 << QSize(room, 1123);
        // 20.3 mm rounds to 77 pixels. One pixel between the margins is enough to keep the true
        // size, so the surface is narrower here than for a smaller page.
        QTest::newRow("a pixel of room") << 20.3 << 297.0 << QSize(77, 1123);
    }
    void pageOfAnySizeStaysInSight()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(QSize, surface);
        TQuickRep rep(nullptr);
        auto* band = new TQRBand(nullptr, &rep);
        // Custom must be set before the sizes, which are ignored on A4.
        rep.Page().SetPaperSize(TQRPaperSize::Custom);
        rep.Page().SetWidth(width);
        rep.Page().SetLength(length);
        QCOMPARE(QSize(rep.Width(), rep.Height()), surface);
        // The report's own Width and Height must agree with the real widget's size, also where the
        // clamp applied.
        QCOMPARE(QSize(rep.width(), rep.height()), surface);
        // the band between the margins, at least a pixel wide
        QCOMPARE(band->Left(), 38);
        // A surface of 172 leaves a band of 96 pixels, one of 77 a band of 1.
        QCOMPARE(band->Width(), surface.width() - 2 * 38);
        QVERIFY(band->Width() > 0);
    }

    // Millimetres to pixels never overflow: clamped to the largest widget
    // size either way, no number at all giving 0.
    void mmToPixelsClamps()
    {
        QCOMPARE(TQuickRep::MmToPixels(25.4), 96);
        // The second argument is a percentage: one inch at 200 gives 2 * 96.
        QCOMPARE(TQuickRep::MmToPixels(25.4, 200), 192);
        QCOMPARE(TQuickRep::MmToPixels(-25.4), -96);
        QCOMPARE(TQuickRep::MmToPixels(1e12), QWIDGETSIZE_MAX);
        QCOMPARE(TQuickRep::MmToPixels(-1e308, 400), -QWIDGETSIZE_MAX);
        QCOMPARE(TQuickRep::MmToPixels(std::numeric_limits<double>::infinity()), QWIDGETSIZE_MAX);
        // NaN compares false with every bound, so limits alone would not catch it.
        QCOMPARE(TQuickRep::MmToPixels(std::numeric_limits<double>::quiet_NaN()), 0);
    }

    // The control stays enabled, so the band and its elements can still be
    // pressed while designing.
    void disabledBandStaysAControlThatTakesInputAndStaysStacked()
    {
        TQuickRep rep(nullptr);
        auto* a = new TQRBand(nullptr, &rep);
        auto* b = new TQRBand(nullptr, &rep);
        auto* e = new TQRShape(nullptr, a);
        a->SetBandEnabled(false);
        QVERIFY(!a->BandEnabled());
        // Enabled() reports the band's design setting, whereas Qt's isEnabled() below stays true
        // for the band and its shape.
        QVERIFY(!a->Enabled());
        QVERIFY(a->isEnabled() && e->isEnabled());
        // The disabled band keeps its 40 pixels, so the next one starts at 78.
        QCOMPARE(b->Top(), 38 + 40);
        // SetEnabled writes the same setting that BandEnabled reads.
        a->SetEnabled(true);
        QVERIFY(a->BandEnabled());
    }

    void bandsAndElementsAddedToAShownPageShow()
    {
        QWidget top;
        auto* rep = new TQuickRep(nullptr, &top);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // Qt does not show a child added to a parent already on screen, so the band has to show
        // itself.
        auto* band = new TQRBand(nullptr, rep);
        auto* shape = new TQRShape(nullptr, band);
        auto* later = new TQRShape(nullptr);
        later->SetParentWidget(band);
        QVERIFY(rep->isVisible());
        QVERIFY(band->isVisible());
        // the elements are windowless: shown, painted by the band
        QVERIFY(shape->Visible() && shape->Windowless());
        QVERIFY(later->Visible() && later->Windowless());
    }

    void bandTypeWords()
    {
        // The words stand in the order of the enum's values, because the loop casts each index to
        // a band type.
        const QStringList words{"rbTitle",        "rbPageHeader",  "rbDetail",      "rbPageFooter",
                                "rbSummary",      "rbGroupHeader", "rbGroupFooter", "rbSubDetail",
                                "rbColumnHeader", "rbOverlay",     "rbChild"};
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(BandTypeName(TQRBandType(i)), words[i]);
    }
};

MALVO_TEST_MAIN(TestQuickRep)

#include "tst_quickrep.moc"
