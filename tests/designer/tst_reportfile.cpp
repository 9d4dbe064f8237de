// The report file's reader and writer on their own: a report component
// owned by a plain component, with no main frame, design window or
// inspector.
#include <QtTest>

#include "designer/DsgClasses.h"
#include "designer/ReportFile.h"
#include "designer/ReportFormat.h"
#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/SysUtils.h"
#include "reportpack/QuickRep.h"
#include "support/Raised.h"
#include "support/ReportFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

// A report as a design window holds one: its owner, and on it the report
// component MainQR.
struct TDocument {
    TComponent Owner;
    TQuickRep* Report = new TQuickRep(&Owner);
    bool WriterReleased = false;  // the INI writer, after the last Bytes()
    TDocument() { Report->SetName(QStringLiteral("MainQR")); }

    QByteArray Bytes(const QStringList& trailer = {})
    {
        TReportWriter w(Report);
        const QByteArray ini = w.IniPartBytes(Owner, Report);
        WriterReleased = !w.FWriteIni;
        return ini + TReportWriter::TrailerBytes(trailer);
    }
    TDsgBand* Band(const QString& name) { return dynamic_cast<TDsgBand*>(Owner.FindComponent(name)); }
    // The elements in the walk of the report's control tree.
    QList<TQRPrintable*> Elements() const
    {
        QList<TQRPrintable*> out;
        const std::function<void(const QWidget*)> walk = [&](const QWidget* parent) {
            for (QObject* o : parent->children())
                if (auto* w = qobject_cast<QWidget*>(o)) {
                    if (auto* e = dynamic_cast<TQRPrintable*>(w))
                        out << e;
                    walk(w);
                }
        };
        walk(Report);
        return out;
    }
};

}  // namespace

class TestReportFile : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    void init() { separator.Keep(u'.'); }
    void cleanup() { separator.Restore(); }

    // The example of the format, written with no inspector anywhere.
    void formatExample()
    {
        TDocument d;
        d.Report->Page().SetLeftMargin(12.5);
        auto* band = new TDsgBand(&d.Owner, d.Report);
        band->SetName(QStringLiteral("Band1"));
        band->SetBandType(rbDetail);
        band->SetHeight(40);
        band->Frame().SetColor(1);
        auto* shape = new TDsgShape(&d.Owner, band);
        shape->SetBounds(20, 4, 65, 65);
        shape->SetShape(qrsCircle);
        QCOMPARE(AnsiToString(d.Bytes()).split(CRLF), CrLfLines(FormatExampleLines()).split(CRLF));
        QVERIFY(d.WriterReleased);
    }

    // The words the format stores and the inspector offers, in the order of
    // the ordinals.
    void wordTables_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("words");
        QTest::newRow("paper sizes")
            << WordList(kPaperSizeWords)
            << "Default Letter LetterSmall Tabloid Ledger Legal Statement Executive A3 A4 A4Small A5 B4 B5 Folio "
               "Quarto qr10X14 qr11X17 Note Env9 Env10 Env11 Env12 Env14 CSheet DSheet ESheet Custom";
        QTest::newRow("alignments") << WordList(kAlignmentWords) << "LeftJustify RightJustify Center";
        QTest::newRow("shapes") << WordList(kShapeWords)
                                << "Rectangle Circle VertLine HorLine TopAndBottom RightAndLeft";
        QTest::newRow("band types")
            << WordList(kBandTypeWords)
            << "rbTitle rbPageHeader rbDetail rbPageFooter rbSummary rbGroupHeader rbGroupFooter rbSubDetail "
               "rbColumnHeader rbOverlay rbChild";
        QTest::newRow("orientations") << WordList(kOrientationWords) << "Portrait Landscape";
    }
    void wordTables()
    {
        QFETCH(QStringList, table);
        QFETCH(QString, words);
        QCOMPARE(table, words.split(u' '));
    }

    // Every ordinal of every table is written as its word (or number) and
    // read back as the same ordinal.
    void everyWordWrittenAndReadBack()
    {
        for (int i = 0; i <= int(TQRPaperSize::Custom); ++i) {
            const int orientation = i % 2, bandType = i % 11, alignment = i % 3, shape = i % 6;
            TDocument d;
            d.Report->Page().SetOrientation(TPrinterOrientation(orientation));
            d.Report->Page().SetPaperSize(TQRPaperSize(i));
            auto* band = new TDsgBand(&d.Owner, d.Report);
            band->SetName(QStringLiteral("B"));
            band->SetBandType(TQRBandType(bandType));
            (new TDsgLabel(&d.Owner, band))->SetAlignment(TAlignment(alignment));
            (new TDsgShape(&d.Owner, band))->SetShape(TQRShapeType(shape));
            const QByteArray bytes = d.Bytes();
            const QString text = AnsiToString(bytes);
            for (const QString& line :
                 {QStringLiteral("Page.PaperSize=") + kPaperSizeWords[i].toString(),
                  QStringLiteral("Page.Orientation=%1").arg(orientation), QStringLiteral("BandType=%1").arg(bandType),
                  QStringLiteral("Alignment=") + kAlignmentWords[alignment].toString(),
                  QStringLiteral("Shape=") + kShapeWords[shape].toString()})
                QVERIFY2(text.contains(line + CRLF), qPrintable(line));

            TDocument back;
            TReportReader reader(&back.Owner, back.Report);
            reader.ReadBytes(bytes);
            QCOMPARE(int(back.Report->Page().PaperSize()), i);
            QCOMPARE(int(back.Report->Page().Orientation()), orientation);
            QVERIFY(back.Band(QStringLiteral("B")));
            QCOMPARE(int(back.Band(QStringLiteral("B"))->BandType()), bandType);
            const QList<TQRPrintable*> elements = back.Elements();
            QCOMPARE(elements.size(), 2);
            QCOMPARE(int(dynamic_cast<TDsgLabel*>(elements[0])->Alignment()), alignment);
            QCOMPARE(int(dynamic_cast<TDsgShape*>(elements[1])->Shape()), shape);
        }
    }

    // A line break in a text, in any form and under any key, is written as
    // "#13#10": each value stands on its one line, where reading finds it
    // whole, and what follows a break is never read as lines of its own.
    void lineBreaksInTexts()
    {
        TDocument d;
        auto* band = new TDsgBand(&d.Owner, d.Report);
        band->SetName(QStringLiteral("B"));
        auto* label = new TDsgLabel(&d.Owner, band);
        label->SetCaption(QStringLiteral("a\nb\rc\r\nd"));
        label->SetVariable(QStringLiteral("x\n[Band9]\nName=Band9"));
        label->SetTransparent(false);
        label->SetWordWrap(false);
        auto* expr = new TDsgExpr(&d.Owner, band);
        expr->SetExpression(QStringLiteral("SUM(\rA)"));
        auto* image = new TDsgImage(&d.Owner, band);
        image->SetImageFile(QStringLiteral("/nowhere/p\nq.bmp"));
        const QString text = AnsiToString(d.Bytes());
        for (const QString& line :
             {QStringLiteral("Caption=a#13#10b#13#10c#13#10d"),
              QStringLiteral("Variable=x#13#10[Band9]#13#10Name=Band9"), QStringLiteral("Expression=SUM(#13#10A)"),
              QStringLiteral("ImageFile=/nowhere/p#13#10q.bmp")})
            QVERIFY2(text.contains(CRLF + line + CRLF), qPrintable(line));
        QCOMPARE(text.count(u'\r'), text.count(CRLF));
        QCOMPARE(text.count(u'\n'), text.count(CRLF));

        TDocument back;
        TReportReader reader(&back.Owner, back.Report);
        reader.ReadBytes(text.toLatin1());
        QVERIFY(!back.Band(QStringLiteral("Band9")));
        const QList<TQRPrintable*> elements = back.Elements();
        QCOMPARE(elements.size(), 3);
        auto* l = dynamic_cast<TDsgLabel*>(elements[0]);
        QCOMPARE(l->Caption(), QStringLiteral("a\r\nb\r\nc\r\nd"));
        QCOMPARE(l->Variable(), QStringLiteral("x#13#10[Band9]#13#10Name=Band9"));
        QVERIFY(!l->Transparent());
        QVERIFY(!l->WordWrap());
        QCOMPARE(dynamic_cast<TDsgExpr*>(elements[1])->Expression(), QStringLiteral("SUM(\r\nA)"));
        QCOMPARE(dynamic_cast<TDsgImage*>(elements[2])->ImageFile(), QStringLiteral("/nowhere/p#13#10q.bmp"));
    }

    // Files the system wrote come back byte for byte, read and written
    // again without a window.
    void sampleFilesSameBytes_data() { AddSampleFileRows(); }
    void sampleFilesSameBytes()
    {
        QFETCH(QString, file);
        QFETCH(QChar, separator);
        FormatSettings().DecimalSeparator = separator;
        const QByteArray original = ReadFileBytes(QStringLiteral(MALVO_TEST_DATA "/reports/") + file);
        QVERIFY(!original.isEmpty());
        TDocument d;
        TReportReader reader(&d.Owner, d.Report);
        const QStringList trailer = reader.ReadBytes(original);
        QVERIFY(!reader.FReadIni);
        QCOMPARE(AnsiToString(d.Bytes(trailer)), AnsiToString(original));
        QCOMPARE(d.Bytes(trailer), original);
    }

    // The reader lists every section, however many, and releases its INI
    // reader at the end of the INI part, also when an error ends it there.
    void sectionsAndRelease()
    {
        QString text = QStringLiteral("[Options]\r\n");
        const int bands = 1500;
        for (int b = 1; b <= bands; ++b)
            text += QStringLiteral("[Band%1]\r\nName=B%1\r\n[%1]\r\nType=TDsgShape\r\nParent=B%1\r\n").arg(b);
        {
            TDocument d;
            TReportReader reader(&d.Owner, d.Report);
            const QStringList trailer = reader.ReadBytes(StringToAnsi(text + "<Settings>\r\nend\r\n</Settings>\r\n"));
            QVERIFY(!reader.FReadIni);
            QCOMPARE(reader.FSections.size(), qsizetype(1 + 2 * bands));
            QCOMPARE(d.Report->Bands().size(), qsizetype(bands));
            QCOMPARE(d.Elements().size(), qsizetype(bands));
            QCOMPARE(trailer, (QStringList{CRLF, "<Settings>", "end", "</Settings>", CRLF}));
        }
        TDocument d;
        TReportReader reader(&d.Owner, d.Report);
        QStringList trailer{QStringLiteral("kept")};
        const QString error = MessageOf([&] {
            trailer = reader.ReadBytes(StringToAnsi(text
                                                    + "[Band0]\r\nName=b7\r\n[x]\r\nType=TDsgShape\r\nParent=B1\r\n"
                                                      "<Query>\r\n</Query>\r\n"));
        });
        QCOMPARE(error, QStringLiteral("A component named b7 already exists"));
        QVERIFY(!reader.FReadIni);
        QCOMPARE(trailer, QStringList{QStringLiteral("kept")});
        QCOMPARE(d.Report->Bands().size(), qsizetype(bands + 1));  // the nameless one stays
        QCOMPARE(d.Elements().size(), qsizetype(bands));           // nothing after it
    }

    // The lines of a trailer block are the trailer's alone: sections and
    // keys written in a block make nothing and change nothing, the block
    // comes back whole, and the saved file opens again the same way
    // (before, a block holding a band's section made that band, and the
    // next open of the saved file stopped at the band's name).
    void blockLinesAreNotRead()
    {
        const QByteArray file =
            StringToAnsi(CrLfLines({"[Options]", "Page.LeftMargin=20", "[Band1]", "Name=B1", "BandType=2", "",
                                    "<Settings>", "[Band9]", "Name=Band9", "[Options]", "Page.LeftMargin=99",
                                    "</Settings>", "[1]", "Type=TDsgShape", "Parent=B1", ""}));
        const QStringList block{CRLF,        "<Settings>",         "[Band9]",     "Name=Band9",
                                "[Options]", "Page.LeftMargin=99", "</Settings>", CRLF};
        QByteArray bytes = file;
        for (int cycle = 0; cycle < 2; ++cycle) {
            TDocument d;
            TReportReader reader(&d.Owner, d.Report);
            const QStringList trailer = reader.ReadBytes(bytes);
            QCOMPARE(d.Report->Bands().size(), qsizetype(1));
            QVERIFY(!d.Band(QStringLiteral("Band9")));
            QCOMPARE(d.Report->Page().LeftMargin(), 20.0);
            // the section after the block is still the INI part's
            QCOMPARE(d.Elements().size(), qsizetype(1));
            QCOMPARE(trailer, block);
            bytes = d.Bytes(trailer);
        }
    }

    // A file that cannot be read gives the page defaults, a trailer of one
    // line break and the text-file error.
    void unreadableFile()
    {
        QTemporaryDir dir;
        TDocument d;
        d.Report->Page().SetLeftMargin(33);
        TReportReader reader(&d.Owner, d.Report);
        QStringList trailer;
        QCOMPARE(MessageOf([&] { reader.ReadFile(dir.path(), trailer); }), QStringLiteral("File access denied"));
        QCOMPARE(trailer, QStringList{CRLF});
        QCOMPARE(d.Report->Page().LeftMargin(), 10.0);
        QCOMPARE(MessageOf([&] { reader.ReadFile(dir.filePath("none.rep"), trailer); }),
                 QStringLiteral("File not found"));
    }

    // The reader hooks the given handlers to what it makes, a band without
    // OnMove; an image with no picture file gets the placeholder.
    void eventsAndPlaceholder()
    {
        TDocument d;
        TReportReader reader(&d.Owner, d.Report);
        QStringList calls;
        reader.Events.OnMouseClick = [&](TComponent* s, TMouseButton, TShiftState, int, int) {
            calls << "click " + s->ClassName();
        };
        reader.Events.OnMove = [&](TComponent* s, TShiftState, int, int) { calls << "move " + s->ClassName(); };
        reader.Events.OnLeftUp = [&](TComponent* s, TMouseButton, TShiftState, int, int) {
            calls << "up " + s->ClassName();
        };
        QImage placeholder(16, 16, QImage::Format_RGB32);
        placeholder.fill(Qt::red);
        reader.Placeholder = placeholder;
        reader.ReadBytes(StringToAnsi(CrLfLines({"[Options]", "[Band1]", "Name=B", "[1]", "Type=TDsgImage", "Parent=B",
                                                 "Width=50", "Height=40", "ImageFile=nowhere.bmp"})));
        TDsgBand* band = d.Band(QStringLiteral("B"));
        QVERIFY(band);
        QVERIFY(band->OnMouseClick && band->OnLeftUp && !band->OnMove);
        auto* image = dynamic_cast<TDsgImage*>(d.Elements().value(0));
        QVERIFY(image);
        QVERIFY(image->OnMouseClick && image->OnMove && image->OnLeftUp);
        band->OnMouseClick(band, TMouseButton::mbLeft, {}, 0, 0);
        image->OnMove(image, {}, 0, 0);
        image->OnLeftUp(image, TMouseButton::mbLeft, {}, 0, 0);
        QCOMPARE(calls, (QStringList{"click TDsgBand", "move TDsgImage", "up TDsgImage"}));
        QCOMPARE(image->ImageFile(), QStringLiteral("nowhere.bmp"));
        QCOMPARE(QSize(image->Width(), image->Height()), QSize(16, 16));  // AutoSize: the placeholder's size
    }
};

MALVO_TEST_MAIN(TestReportFile)

#include "tst_reportfile.moc"
