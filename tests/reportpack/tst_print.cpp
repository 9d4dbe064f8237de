// Printing a report to PDF: the file's page size and pages, and its texts,
// read back with poppler's tools (poppler-utils must be installed); the
// printer road that the print preview takes.
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QtTest>

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "reportpack/QRPreview.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"
#include "reportpack/QRPrinter.h"
#include "support/FakeSeam.h"
#include "support/Poppler.h"
#include "support/Raised.h"
#include "support/TestMain.h"

// Drives PrintReport through QPrinter, QPdfWriter and a print preview widget, then judges the
// outcome from outside: the returned page count, the text and sizes the poppler tools read from
// the file, or the message of the error raised. TReport supplies a ready two-page report; tests
// about measuring, limits or emptiness build a bare TQuickRep instead. The tests share one
// temporary folder, so each writes under its own file name, and a PDF is read back only after
// PrintReport has returned.
Q_DECLARE_METATYPE(TPrinterOrientation)
Q_DECLARE_METATYPE(TQRPaperSize)

namespace {
// A report of two pages: a page header, then a band with one element of
// every kind, then a band that goes on the second page.
struct TReport {
    TQuickRep rep{nullptr};
    // The order of creation does not put the header first: bands are laid out by type, and only
    // bands of one type keep the order they were made in.
    TQRBand* Band(TQRBandType type, int height)
    {
        auto* b = new TQRBand(nullptr, &rep);
        b->SetBandType(type);
        b->SetHeight(height);
        return b;
    }
    // The box is a fixed 400 by 24 pixels and does not follow the caption, so a longer caption or
    // a larger font would be cut at its edge and could go missing from the text read back.
    TQRLabel* Label(TQRBand* band, int left, int top, const QString& caption)
    {
        auto* l = new TQRLabel(nullptr, band);
        l->SetBounds(left, top, 400, 24);
        l->Font().SetSize(12);
        l->SetCaption(caption);
        return l;
    }
    // The heights decide the page break. A4 portrait with 10 mm margins leaves about 1047 pixels;
    // header and body take 440, so about 607 remain and the summary of 620 moves to page 2. The
    // shortest page used, 200 mm, leaves about 680, where header and summary (660) still fit
    // together. A summary over 640 would be cut there and give a third page; one under 607 would
    // stay on the first A4 page.
    TReport()
    {
        Label(Band(rbPageHeader, 40), 10, 8, QStringLiteral("Шапка на страницата"));
        TQRBand* body = Band(rbDetail, 400);
        TQRLabel* sum = Label(body, 10, 10, QStringLiteral("Сума за плащане"));
        for (int side = 0; side < 4; ++side)
            sum->Frame().SetSide(side, true);
        auto* memo = new TQRMemo(nullptr, body);
        memo->SetBounds(10, 50, 400, 60);
        memo->SetLines({QStringLiteral("Първи ред"), QStringLiteral("Second line")});
        auto* expr = new TQRExpr(nullptr, body);
        expr->SetBounds(10, 120, 200, 20);
        // Printed as written, not evaluated: the PDF test looks for the word PAGENUMBER itself on
        // page 1.
        expr->SetExpression(QStringLiteral("PAGENUMBER"));
        auto* field = new TQRDBText(nullptr, body);
        field->SetBounds(10, 150, 200, 20);
        // The field name is there to be missed: it belongs to the design surface, and the PDF test
        // checks that it stays off the paper.
        field->SetDataField(QStringLiteral("CUSTOMER_NAME"));
        auto* shape = new TQRShape(nullptr, body);
        shape->SetBounds(450, 10, 100, 60);
        shape->Brush().SetColor(clRed);
        auto* image = new TQRImage(nullptr, body);
        image->SetBounds(450, 100, 60, 60);
        QImage pic(30, 30, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        image->Picture().AssignBitmap(pic);
        // The picture is 30 by 30 and its box 60 by 60, so this takes the scaling path of image
        // printing.
        image->SetStretch(true);
        // Left without bounds, data field or picture; no check looks for it, it only makes the
        // printing code meet this kind of element too.
        new TQRDBImage(nullptr, body);
        Label(Band(rbSummary, 620), 10, 10, QStringLiteral("Край на отчета"));
    }
};
}  // namespace

// The folder is a member so that it outlives every test function; QTemporaryDir removes it with
// the files when the test object is destroyed.
class TestPrint : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // Qt Test runs this before the other functions and skips them all if it fails, so none of them
    // has to check the folder again.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // The PDF has the report page's size and orientation, two pages with
    // the page header on both, and its texts as text, Cyrillic included.
    void pdfHasThePageAndTheTexts_data()
    {
        QTest::addColumn<bool>("printer");  // a QPrinter or a QPdfWriter
        QTest::addColumn<TQRPaperSize>("paper");
        QTest::addColumn<TPrinterOrientation>("orientation");
        // A default QSizeF is invalid (-1 by -1), which marks the rows that keep the measures of
        // their named paper size.
        QTest::addColumn<QSizeF>("customMm");  // width and length of a custom page
        // Expected size in PDF points, millimetres / 25.4 * 72: A4 is 210 mm wide, so 210 / 25.4 *
        // 72 = 595.3.
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("printer, A4") << true << TQRPaperSize::A4 << poPortrait << QSizeF() << QSizeF(595.3, 841.9);
        QTest::newRow("printer, A4 landscape")
            << true << TQRPaperSize::A4 << poLandscape << QSizeF() << QSizeF(841.9, 595.3);
        QTest::newRow("writer, Letter") << false << TQRPaperSize::Letter << poPortrait << QSizeF() << QSizeF(612, 792);
        QTest::newRow("writer, custom") << false << TQRPaperSize::Custom << poPortrait << QSizeF(200, 250)
                                        << QSizeF(566.9, 708.7);
        // Wider than long while the orientation is portrait: the file must keep 250 by 200 mm and
        // not be turned upright to 200 by 250.
        QTest::newRow("printer, custom wider than long")
            << true << TQRPaperSize::Custom << poPortrait << QSizeF(250, 200) << QSizeF(708.7, 566.9);
    }
    void pdfHasThePageAndTheTexts()
    {
        QFETCH(bool, printer);
        QFETCH(TQRPaperSize, paper);
        QFETCH(TPrinterOrientation, orientation);
        QFETCH(QSizeF, customMm);
        QFETCH(QSizeF, points);
        TReport r;
        r.rep.Page().SetOrientation(orientation);
        r.rep.Page().SetPaperSize(paper);
        if (customMm.isValid()) {
            r.rep.Page().SetWidth(customMm.width());
            r.rep.Page().SetLength(customMm.height());
        }
        // The row's name becomes the file name, so a new row needs a unique name without a slash.
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        if (printer) {
            // The device lives only in this block, so it is gone before pdfinfo opens its file.
            QPrinter device(QPrinter::HighResolution);
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(pdf);
            QCOMPARE(PrintReport(r.rep, device), 2);
        } else {
            QPdfWriter device(pdf);
            device.setResolution(600);
            QCOMPARE(PrintReport(r.rep, device), 2);
        }
        const QString info = Poppler("pdfinfo", {pdf});
        // The newline in the pattern ends the number; without it 20 pages would pass for 2.
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        // One point of tolerance covers the rounding in the table and in the file, yet still tells
        // A4 (595.3) from Letter (612).
        QVERIFY2(qAbs(size.captured(1).toDouble() - points.width()) < 1
                     && qAbs(size.captured(2).toDouble() - points.height()) < 1,
                 qPrintable(info));

        const QString first = PdfText(pdf, 1), second = PdfText(pdf, 2);
        for (const char* text : {"Шапка на страницата", "Сума за плащане", "Първи ред", "Second line", "PAGENUMBER"})
            QVERIFY2(first.contains(QString::fromUtf8(text)), qPrintable(first));
        // a data-field text has no data to print: its field name is not on the page
        QVERIFY2(!first.contains(QStringLiteral("CUSTOMER_NAME")), qPrintable(first));
        // Together with the checks of the second page this shows that the summary band moved as a
        // whole instead of starting on page 1.
        QVERIFY2(!first.contains(QStringLiteral("Край")), qPrintable(first));
        QVERIFY2(second.contains(QStringLiteral("Шапка на страницата")), qPrintable(second));
        QVERIFY2(second.contains(QStringLiteral("Край на отчета")), qPrintable(second));
        QVERIFY2(Poppler("pdffonts", {pdf}).contains(QRegularExpression("\\byes\\b")), "no embedded font");
    }

    // At any resolution an auto-sized text ends inside its box, where the
    // design surface measured it, rather than being cut by its frame.
    void autoSizedTextEndsInsideItsBox_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("points");
        // Nine rows. Font metrics round differently at each resolution and size, and that is where
        // a text could outgrow the box measured for the screen.
        for (int dpi : {300, 600, 1200})
            for (int pt : {8, 10, 14})
                QTest::addRow("%d dpi, %d pt", dpi, pt) << dpi << pt;
    }
    void autoSizedTextEndsInsideItsBox()
    {
        QFETCH(int, dpi);
        QFETCH(int, points);
        TQuickRep rep(nullptr);
        rep.Page().SetLeftMargin(25.4);  // one inch: 72 points
        rep.Page().SetTopMargin(25.4);
        auto* band = new TQRBand(nullptr, &rep);
        band->SetHeight(100);
        auto* label = new TQRLabel(nullptr, band);
        // Deliberately too small for the caption: the width used below must come from auto-sizing,
        // not from these bounds.
        label->SetBounds(20, 10, 10, 10);
        label->Font().SetSize(points);
        label->SetAutoSize(true);
        label->SetCaption(QStringLiteral("Обща сума на фактурата Total amount due"));
        // Read only after font, auto-size and caption are set, as each can change the width. A
        // design pixel is 72 / 96 = 0.75 points and the band starts at the one-inch margin, so a
        // label 300 pixels wide would end at 72 + (20 + 300) * 0.75 = 312 points.
        const double right = 72 + (label->Left() + label->Width()) * 0.75;  // points

        const QString pdf = dir.filePath(QStringLiteral("auto-%1-%2.pdf").arg(dpi).arg(points));
        {
            QPdfWriter device(pdf);
            device.setResolution(dpi);
            QCOMPARE(PrintReport(rep, device), 1);
        }
        const QString boxes = Poppler("pdftotext", {"-bbox", pdf, "-"});
        // "due" is the caption's last word, so its xMax is where the text ends. As [^>]* cannot
        // leave a tag, both numbers belong to that word and not to an earlier one.
        const QRegularExpressionMatch last =
            QRegularExpression("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>due<").match(boxes);
        QVERIFY2(last.hasMatch(), qPrintable(boxes));
        // The window is checked on both sides: for a box ending at 312 points the text must end
        // above 310.5 and at most at 312.5. The lower bound catches a text printed too narrow, or
        // a box measured too wide.
        const double end = last.captured(2).toDouble();
        // (the last glyph's advance in the file may differ from the screen's by a fraction of a pixel)
        QVERIFY2(end <= right + 0.5 && end > right - 1.5,
                 qPrintable(QStringLiteral("text ends at %1 pt, box at %2 pt").arg(end).arg(right)));
    }

    // The pages chosen in the print dialog.
    void printsThePageRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("pages");  // a text of each page printed
        QTest::newRow("the second page") << 2 << 2 << QStringList{"Край на отчета"};
        // The end of the range is cut to the report's last page: 1 to 9 prints two pages. A range
        // that starts past the end, as in the next row, prints none and is no error.
        QTest::newRow("from the first to beyond the last")
            << 1 << 9 << QStringList{"Сума за плащане", "Край на отчета"};
        QTest::newRow("beyond the last") << 3 << 4 << QStringList();
    }
    void printsThePageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, pages);
        TReport r;
        const QString pdf = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(from).arg(to));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
        // PrintReport returns the number of pages printed, not the number the report has: for the
        // range 2 to 2 it is 1.
        QCOMPARE(PrintReport(r.rep, printer), int(pages.size()));
        // With nothing printed there is no page to read back, so the count of 0 is the whole
        // check.
        if (pages.isEmpty())
            return;
        const QRegularExpression count(QStringLiteral("Pages:\\s+%1\\n").arg(pages.size()));
        QVERIFY(Poppler("pdfinfo", {pdf}).contains(count));
        // Pages are numbered anew in the file: with the range 2 to 2, the report's second page is
        // page 1 of the PDF.
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY(PdfText(pdf, i + 1).contains(pages[i]));
    }

    // The road the print preview takes: its printer gets the report's page
    // and the preview counts the report's pages.
    void previewGetsThePagesOnItsPrinter()
    {
        TReport r;
        r.rep.Page().SetOrientation(poLandscape);
        QPrinter printer;
        QPrintPreviewWidget preview(&printer);
        int requests = 0;
        // Connected before updatePreview, which emits paintRequested while it runs; a later
        // connection would miss the request. An exception must not leave a slot through Qt's
        // signal code, so printing runs inside Guarded.
        connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
            ++requests;
            Guarded([&] { PrintReport(r.rep, *p); });
        });
        preview.updatePreview();
        QCOMPARE(requests, 1);
        QCOMPARE(preview.pageCount(), 2);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        // The report's margins are already part of the band positions, which count from the
        // paper's edge; margins on the printer as well would shift the page a second time.
        QCOMPARE(printer.pageLayout().margins(), QMarginsF(0, 0, 0, 0));
    }

    // A file that cannot be written is an error, not a silent success.
    void unwritableFileIsAnError()
    {
        TReport r;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath(QStringLiteral("no such folder/report.pdf"));
        printer.setOutputFileName(path);
        // Must come before the printing that causes the warning. Qt Test also fails the function
        // if the announced message never arrives, so this checks that painting was really
        // attempted.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        try {
            PrintReport(r.rep, printer);
            // QFAIL records the failure and returns, so reaching this line cannot be mistaken for
            // the expected exception.
            QFAIL("no error raised");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot create file \"%1\"").arg(path));
        }
    }

    // Hostile pages and bands: the pager ends at once, with a bounded number
    // of pages or with an error that preview and printing give alike, before
    // the preview opens and before a file is written.
    void hostilePagesEndAtOnce_data()
    {
        // The messages are compared in full, so a change to a limit or its wording in the pager
        // has to be made here as well.
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("margin");       // all four
        QTest::addColumn<QList<int>>("details");  // heights
        QTest::addColumn<int>("overlays");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("pages");  // when there is no error
        const QString tooMany = QStringLiteral("The report would print more than 1000 pages");
        const QString tooLarge =
            QStringLiteral("The page is too large to print: its size and margins may be at most 5080 mm");
        const QString noRoom = QStringLiteral("The page leaves no room to print between its margins");
        const int max = std::numeric_limits<int>::max();
        QTest::newRow("band of 2147483647 pixels")
            << 210.0 << 297.0 << 10.0 << QList<int>{40, max} << 0 << tooMany << 0;
        // 5080 mm is the largest length allowed and must itself pass the size check. It gives
        // 19200 pixels a page, so the band would need over 111000 pages and fails on the page
        // count instead.
        QTest::newRow("longest page, band of 2147483647")
            << 210.0 << 5080.0 << 0.0 << QList<int>{max} << 0 << tooMany << 0;
        QTest::newRow("length 1e308") << 210.0 << 1e308 << 10.0 << QList<int>{40} << 0 << tooLarge << 0;
        QTest::newRow("width 1e308") << 1e308 << 297.0 << 10.0 << QList<int>{40} << 0 << tooLarge << 0;
        QTest::newRow("length 1e12") << 210.0 << 1e12 << 10.0 << QList<int>{40} << 0 << tooLarge << 0;
        QTest::newRow("margins 1e308") << 210.0 << 297.0 << 1e308 << QList<int>{40} << 0 << tooLarge << 0;
        // Margins are limited by magnitude, so a huge negative one is too large as well, while a
        // negative length counts as leaving no room.
        QTest::newRow("margins -1e308") << 210.0 << 297.0 << -1e308 << QList<int>{40} << 0 << tooLarge << 0;
        QTest::newRow("negative length") << 210.0 << -297.0 << 10.0 << QList<int>{40} << 0 << noRoom << 0;
        QTest::newRow("zero width") << 0.0 << 297.0 << 10.0 << QList<int>{40} << 0 << noRoom << 0;
        // 20 mm less two margins of 10 leaves exactly 0, which already counts as no room.
        QTest::newRow("margins fill the page") << 210.0 << 20.0 << 10.0 << QList<int>{40} << 0 << noRoom << 0;
        // The page is checked even when there is no band to place on it.
        QTest::newRow("no bands, no room") << 210.0 << 20.0 << 10.0 << QList<int>{} << 0 << noRoom << 0;
        // 960 design pixels between the margins
        QTest::newRow("exactly the most pages")
            << 210.0 << 304.8 << 25.4 << QList<int>{960 * 1000} << 0 << QString() << 1000;
        // 960000 rows fill exactly 1000 pages of 960; one more row would need page 1001.
        QTest::newRow("one row more") << 210.0 << 304.8 << 25.4 << QList<int>{960 * 1000 + 1} << 0 << tooMany << 0;
        // 999 pages stay within the page limit, but 1100 overlays on each make 1098900 printed
        // bands, so the separate limit on bands has to stop this one.
        QTest::newRow("overlays on a thousand pages")
            << 210.0 << 304.8 << 25.4 << QList<int>{960 * 999} << 1100
            << QStringLiteral("The report would print more than 1000000 bands") << 0;
    }
    void hostilePagesEndAtOnce()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(double, margin);
        QFETCH(QList<int>, details);
        QFETCH(int, overlays);
        QFETCH(QString, error);
        QFETCH(int, pages);
        TQuickRep rep(nullptr);
        rep.Page().SetPaperSize(TQRPaperSize::Custom);
        rep.Page().SetWidth(width);
        rep.Page().SetLength(length);
        for (auto set :
             {&TQRPage::SetTopMargin, &TQRPage::SetBottomMargin, &TQRPage::SetLeftMargin, &TQRPage::SetRightMargin})
            (rep.Page().*set)(margin);
        {
            // The hold covers just this block, in which up to 1100 bands are added, and has ended
            // before any layout is asked for.
            const TQuickRep::TArrangeHold hold(rep);
            for (const int h : details) {
                auto* b = new TQRBand(nullptr, &rep);
                b->SetBandType(rbDetail);
                b->SetHeight(h);
            }
            for (int i = 0; i < overlays; ++i)
                (new TQRBand(nullptr, &rep))->SetBandType(rbOverlay);
        }
        // Rows without an error check the layout alone; the thousand pages are not printed.
        if (error.isEmpty()) {
            QCOMPARE(LayoutReport(rep).size(), qsizetype(pages));
            return;
        }
        auto raised = [](const std::function<void()>& road) {
            return MessageOf<EQRPrintError>(road, QStringLiteral("<no error>"));
        };
        QCOMPARE(raised([&] { LayoutReport(rep); }), error);
        const QString pdf = dir.filePath(QStringLiteral("hostile.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QCOMPARE(raised([&] { PrintReport(rep, printer); }), error);
        // Every failing row uses this same file name, which works only because none of them may
        // create the file.
        QVERIFY(!QFile::exists(pdf));
        // Has to exist before RunPrintPreview is called; its empty list of modal windows
        // afterwards shows that the error came before any was opened.
        TFakeSeam seam;
        QCOMPARE(raised([&] { RunPrintPreview(&rep); }), error);
        QCOMPARE(seam.ModalKinds, QStringList());
    }

    // With PrintIfEmpty off, a report with nothing to print gives no pages
    // and writes no file.
    void nothingToPrintWritesNothing()
    {
        TQuickRep rep(nullptr);
        rep.SetPrintIfEmpty(false);
        const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QCOMPARE(PrintReport(rep, printer), 0);
        // A QPrinter creates its PDF when painting begins, so a missing file shows that the empty
        // layout was noticed before a painter was started.
        QVERIFY(!QFile::exists(pdf));
    }
};

MALVO_TEST_MAIN(TestPrint)

#include "tst_print.moc"
