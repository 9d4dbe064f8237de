// The value texts of the report file and the scan of its trailer blocks.
#include <QtTest>
#include <QRandomGenerator>

#include "designer/ReportFormat.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/IniFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
// Checks the text forms in which a report file keeps its values, and the scan that picks the
// trailer blocks out of a whole file. Table-driven tests come in pairs: a slot ending in _data
// fills the rows, and the slot of the same name runs once per row, with init before it and cleanup
// after it. That bracket matters because the page measure tests and sampleFile overwrite the
// shared decimal separator. The other tests call one or two conversions directly, while sampleFile
// runs several over one stored file and the last test feeds the scan random text.
constexpr TFontStyles B = unsigned(TFontStyle::fsBold);
constexpr TFontStyles I = unsigned(TFontStyle::fsItalic);
constexpr TFontStyles U = unsigned(TFontStyle::fsUnderline);
constexpr TFontStyles S = unsigned(TFontStyle::fsStrikeOut);
const QString CRLF = QStringLiteral("\r\n");
}  // namespace

// Qt Test finds the tests through the meta-object: a private slot is a test unless it is init,
// cleanup or a _data slot, so a new check needs no registration.
class TestReportFormat : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    // Called before every data row as well as every plain test, so a separator set by one row does
    // not carry over into the next.
    void init() { separator.Keep(); }
    // Runs after a failed row too, because a failing QCOMPARE only returns from the test slot.
    void cleanup() { separator.Restore(); }

    void styleWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("style");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << "" << 0u << "";
        QTest::newRow("all") << "BoldItalicUnderlineStrikeOut" << (B | I | U | S) << "BoldItalicUnderlineStrikeOut";
        QTest::newRow("bold strike") << "BoldStrikeOut" << (B | S) << "BoldStrikeOut";
        // Reading takes the words in any order, but writing has the fixed order Bold, Italic,
        // Underline, StrikeOut, so this text comes back rearranged.
        QTest::newRow("any order") << "ItalicBoldStrikeOut" << (B | I | S) << "BoldItalicStrikeOut";
        // Case counts: an unknown word sets no bit, and style 0 is written as empty text.
        QTest::newRow("lower case") << "bold" << 0u << "";
        // The words are searched for inside the text, so Underline counts although other letters
        // touch it on both sides.
        QTest::newRow("inside other text") << "xUnderlinex,Bold" << (B | U) << "BoldUnderline";
    }
    void styleWords()
    {
        QFETCH(QString, text);
        QFETCH(uint, style);
        QFETCH(QString, written);
        QCOMPARE(FontStyleFromText(text), TFontStyles(style));
        QCOMPARE(FontStyleText(style), written);
    }

    void multiLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("decoded");  // of the encoded text
        QTest::newRow("two lines") << "Total\r\nSum"
                                   << "Total#13#10Sum"
                                   << "Total\r\nSum";
        QTest::newRow("memo lines") << "x\r\ny\r\n"
                                    << "x#13#10y#13#10"
                                    << "x\r\ny\r\n";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // CR LF is one break, and so is a lone CR or a lone LF. LF CR is therefore two: the end of
        // this text becomes #13#10#13#10.
        QTest::newRow("lone CR and LF") << "a\rb\nc\n\r"
                                        << "a#13#10b#13#10c#13#10#13#10"
                                        << "a\r\nb\r\nc\r\n\r\n";
        // Taken from the left this is CR, CR LF, LF: three breaks, not four.
        QTest::newRow("CR CR LF LF") << "\r\r\n\n"
                                     << "#13#10#13#10#13#10"
                                     << "\r\n\r\n\r\n";
        // Encoding leaves a #13#10 that is already in the text as it stands, and decoding makes a
        // real break of it.
        QTest::newRow("typed #13#10") << "a#13#10b"
                                      << "a#13#10b"
                                      << "a\r\nb";
        // Only the complete #13#10 in the middle is replaced. The #13 before it and the #10 after
        // it stay as plain characters.
        QTest::newRow("overlap") << "#13#13#10#10"
                                 << "#13#13#10#10"
                                 << "#13\r\n#10";
    }
    void multiLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QFETCH(QString, decoded);
        QCOMPARE(EncodeMultiLine(text), encoded);
        // The decoded text has its own column because it can differ from the first one: a lone CR
        // or LF comes back as CR LF.
        QCOMPARE(DecodeMultiLine(encoded), decoded);
    }

    // A memo's text and lines, as the file and the text dialog share them.
    void memoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("written");  // the lines as text again
        QTest::newRow("empty") << "" << QStringList{} << "";
        // A break ends a line rather than parting two, so the last line counts without one and
        // gains it when written.
        QTest::newRow("no break at the end") << "x\r\ny" << QStringList{"x", "y"} << "x\r\ny\r\n";
        QTest::newRow("break at the end") << "x\r\n" << QStringList{"x"} << "x\r\n";
        QTest::newRow("lone CR and LF") << "a\rb\nc" << QStringList{"a", "b", "c"} << "a\r\nb\r\nc\r\n";
        QTest::newRow("CR before CR LF") << "\r\r\n" << QStringList{"", ""} << "\r\n\r\n";
        QTest::newRow("LF CR") << "\n\r" << QStringList{"", ""} << "\r\n\r\n";
        QTest::newRow("empty lines") << "\r\n\r\nz" << QStringList{"", "", "z"} << "\r\n\r\nz\r\n";
    }
    void memoLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QString, written);
        QCOMPARE(TextToLines(text), lines);
        QCOMPARE(LinesToText(lines), written);
        // The written text may differ from the original in its breaks, but it must give the same
        // lines, so reading and writing settle after one pass.
        QCOMPARE(TextToLines(written), lines);
    }

    void wordLookups()
    {
        const QStringView align[] = {u"LeftJustify", u"RightJustify", u"Center"};
        QCOMPARE(WordIndex(align, "Center"), 2);
        QCOMPARE(WordIndex(align, "center"), -1);
        QCOMPARE(WordIndex(align, ""), -1);
        const QStringView paper[] = {u"Default", u"Letter", u"LetterSmall", u"A4", u"letter"};
        // The exact spelling is at index 4, yet the earlier entry wins.
        QCOMPARE(WordIndexIgnoringCase(paper, "letter"), 1);  // first match
        // Whole words are compared: Letter at index 1 is only the beginning of this text and must
        // not match.
        QCOMPARE(WordIndexIgnoringCase(paper, "LETTERSMALL"), 2);
        QCOMPARE(WordIndexIgnoringCase(paper, "A5"), -1);
        QCOMPARE(WordIndexIgnoringCase(paper, ""), -1);
    }

    void pageMeasures_data()
    {
        QTest::addColumn<QString>("sep");
        QTest::addColumn<double>("mm");
        QTest::addColumn<QString>("written");
        QTest::newRow("point 12.5") << "." << 12.5 << "12.5";
        QTest::newRow("comma 12.5") << "," << 12.5 << "12,5";
        // It has to be 10.0, since Qt Test wants each value in its column's type and would stop at
        // an int.
        QTest::newRow("point 10") << "." << 10.0 << "10";
        QTest::newRow("comma 10") << "," << 10.0 << "10";
        QTest::newRow("envelope") << "," << 98.43 << "98,43";
        // Very small and very large values are written with an exponent, as E with no plus sign
        // and no padding zeros.
        QTest::newRow("tiny") << "," << 0.000025 << "2,5E-5";
        QTest::newRow("big") << "." << 2.5e20 << "2.5E20";
    }
    void pageMeasures()
    {
        QFETCH(QString, sep);
        QFETCH(double, mm);
        QFETCH(QString, written);
        FormatSettings().DecimalSeparator = sep[0];
        QCOMPARE(PageMeasureText(mm), written);
        // read back under either separator
        for (QChar other : {QChar(u'.'), QChar(u',')}) {
            // Reading must not depend on the separator in force: 12,5 gives 12.5 under a point as
            // well. The default of -1 is no row's value, so a failed read cannot pass.
            FormatSettings().DecimalSeparator = other;
            QCOMPARE(PageMeasureFromText(written, -1), mm);
        }
    }

    void pageMeasureReadsEitherSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("mm");  // -1: the default
        QTest::newRow("point") << "12.5" << 12.5;
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("integer") << "297" << 297.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("word") << "abc" << -1.0;
        // Neither character is taken as a thousands mark. A second separator, alike or not, makes
        // the whole text unreadable and the default is returned.
        QTest::newRow("both") << "1,234.5" << -1.0;
        QTest::newRow("two commas") << "1,2,3" << -1.0;
        // Blanks are not trimmed, so a leading one is enough to get the default.
        QTest::newRow("blank") << " 12" << -1.0;
    }
    void pageMeasureReadsEitherSeparator()
    {
        QFETCH(QString, text);
        QFETCH(double, mm);
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            FormatSettings().DecimalSeparator = sep;
            QCOMPARE(PageMeasureFromText(text, -1), mm);
        }
    }

    void trailer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("trailer");
        // This part closes with its own line end, so each further line end that a row adds is an
        // empty line.
        const QString ini = "[Options]\r\nPage.Width=210\r\n[1]\r\nType=TDsgLabel\r\n";
        QTest::newRow("no tags") << ini + "\r\n\r\n\r\n" << QStringList{CRLF};
        QTest::newRow("empty file") << "" << QStringList{CRLF};
        // One CRLF item stands before the first block and one after each closed block, however
        // many empty lines are there.
        QTest::newRow("one block") << ini + "\r\n\r\n<Query>\r\nselect 1\r\n</Query>\r\n\r\n\r\n"
                                   << QStringList{CRLF, "<Query>", "select 1", "</Query>", CRLF};
        // A closing tag on the opening line does not close the block, so y and z still belong to
        // it and no CRLF item follows.
        QTest::newRow("open and close on one line") << ini + "\r\n<Query>x</Query>\r\ny\r\nz\r\n"
                                                    << QStringList{CRLF, "<Query>x</Query>", "y", "z"};
        // Any of the closing tags ends a block, whichever tag opened it. The line "after" lies
        // between two blocks and is dropped.
        QTest::newRow("closed by another tag")
            << ini + "<Comment a=1>\r\nnote\r\n</Query>\r\nafter\r\n<Settings>\r\n</Settings>\r\n"
            << QStringList{CRLF, "<Comment a=1>", "note", "</Query>", CRLF, "<Settings>", "</Settings>", CRLF};
        QTest::newRow("open at the end") << ini + "\r\n<Settings>\r\nk" << QStringList{CRLF, "<Settings>", "k"};
        QTest::newRow("case matters") << ini + "\r\n<query>\r\n</query>\r\n" << QStringList{CRLF};
        QTest::newRow("CR, LF and CR LF each end a line")
            << ini + "\r\n<Query>\ra\nb\r\n</Query>" << QStringList{CRLF, "<Query>", "a", "b", "</Query>", CRLF};
        // The copy is needed because replace changes the string in place and ini is const.
        QTest::newRow("LF only") << QString(ini).replace(CRLF, "\n") + "\n<Query>\nselect 1\n</Query>\n<Comment>\nx\n"
                                 << QStringList{CRLF, "<Query>", "select 1", "</Query>", CRLF, "<Comment>", "x"};
        QTest::newRow("CR only") << QString(ini).replace(CRLF, "\r") + "<Settings>\r</Settings>\r"
                                 << QStringList{CRLF, "<Settings>", "</Settings>", CRLF};
        QTest::newRow("a comment line in the INI part")
            << "[Options]\r\n; written by hand\r\n[1]\r\nCaption=<Comment here\r\n  ;k=<Query\r\nVariable=<Settings\r\n"
               "\r\n<Query>\r\nq\r\n</Query>\r\n"
            << QStringList{CRLF, "<Query>", "q", "</Query>", CRLF};
        // what the writer adds after the items: one more line end
        QTest::newRow("never loaded: one empty line after the INI part") << ini + "\r\n" << QStringList{};
        // The single empty line at the end is the writer's own line end and is left out; otherwise
        // an open block would grow by one line with each save.
        QTest::newRow("open block, the writer's last line end") << ini + "\r\n\r\n<Settings>\r\nk\r\n\r\n"
                                                                << QStringList{CRLF, "<Settings>", "k"};
        // Of the two empty lines at the end one is the writer's, so one is left as an item.
        QTest::newRow("open block ending in an empty line") << ini + "\r\n\r\n<Settings>\r\nk\r\n\r\n\r\n"
                                                            << QStringList{CRLF, "<Settings>", "k", ""};
        QTest::newRow("long line") << ini + "\r\n<Query>" + QString(100000, u'q') + "\r\n</Query>\r\n"
                                   << QStringList{CRLF, "<Query>" + QString(100000, u'q'), "</Query>", CRLF};
        // a label caption that begins with "<Comment" stays in the INI part
        QTest::newRow("caption with a tag")
            << "[Options]\r\n[1]\r\nType=TDsgLabel\r\nCaption=<Comment here#13#10\r\nTransparent=1\r\n"
               "[2]\r\nCaption=</Comment>\r\n\r\n\r\n<Comment>\r\nnote\r\n</Comment>\r\n\r\n\r\n"
            << QStringList{CRLF, "<Comment>", "note", "</Comment>", CRLF};
        // a lone CR or LF inside a value breaks its key line; the rest is still INI
        QTest::newRow("lone CR and LF in values")
            << "[1]\r\nCaption=a\r<Query b\r\nVariable=<Settings\nText=x\n</Query>\r\n\r\n\r\n"
            << QStringList{CRLF};
        // Once a block is open, headers and key lines are its text and no longer INI.
        QTest::newRow("blank and headers before a block")
            << "\r\n  \r\n[x]\r\n\r\n<Query>\r\n[y]\r\nk=v\r\n</Query>\r\n"
            << QStringList{CRLF, "<Query>", "[y]", "k=v", "</Query>", CRLF};
        // With no section header before it, a key line is not protected: the tag inside k=<Query
        // opens a block, and junk before it is dropped.
        QTest::newRow("no INI part") << "junk\r\nk=<Query\r\n</Settings>\r\n"
                                     << QStringList{CRLF, "k=<Query", "</Settings>", CRLF};
    }
    void trailer()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, trailer);
        QCOMPARE(ScanTrailer(text), trailer);
    }

    // A report written on a Cyrillic system with a comma separator, read
    // where the separator is a point: values, words and trailer come back.
    void sampleFile()
    {
        FormatSettings().DecimalSeparator = u'.';
        const QString path = QStringLiteral(MALVO_TEST_DATA "/ini/cyrillic.rep");
        TIniFile ini(path);
        QCOMPARE(ini.ReadSections(), QStringList({"Options", "Band1", "1"}));
        QCOMPARE(PageMeasureFromText(ini.ReadString("Options", "Page.LeftMargin", ""), 10), 12.5);
        QCOMPARE(WordIndexIgnoringCase(kPaperSizeWords, ini.ReadString("Options", "Page.PaperSize", "A4")), 9);
        QCOMPARE(FontStyleFromText(ini.ReadString("1", "Font.Style", "")), B | S);
        // The value has its top bit set, so as a signed int it is -2147483640; the cast gives the
        // expected value the same form.
        QCOMPARE(ini.ReadInteger("1", "Font.Color", 0), int(0x80000008u));
        // The caption begins with an opening tag, and the trailer compared further down must not
        // start there.
        QCOMPARE(DecodeMultiLine(ini.ReadString("1", "Caption", "")), QString::fromUtf8("<Comment Итого\r\nСумма"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QStringList trailer = ScanTrailer(AnsiToString(bytes));
        QCOMPARE(trailer, QStringList({CRLF, "<Query name=\"Q1\">", QString::fromUtf8("SELECT * FROM Счета"),
                                       "</Query>", CRLF}));
        // Decoding and encoding must give back each byte, or saving an unchanged file would alter
        // its Cyrillic text.
        QCOMPARE(StringToAnsi(AnsiToString(bytes)), bytes);
    }

    void trailerOfJunkNeverFails()
    {
        // The fixed seed gives the same 500 texts on each run, so a failure can be repeated.
        QRandomGenerator rng(77);
        const QStringList pieces{"\r",       "\n",       "\r\n",        "=", "[", "]", "<Query",
                                 "</Query>", "<Comment", "</Settings>", "k", " ", "<"};
        for (int round = 0; round < 500; ++round) {
            QString text;
            const int n = int(rng.bounded(60));
            for (int i = 0; i < n; ++i)
                text += pieces[rng.bounded(int(pieces.size()))];
            const QStringList t = ScanTrailer(text);
            if (t.isEmpty())
                continue;  // no blocks: what a window that was never loaded writes
            QCOMPARE(t.first(), CRLF);
            // Bounds the item count by the text length. The extra 1 is for empty text, which gives
            // one item from no characters.
            QVERIFY(t.size() <= text.size() + 1);
        }
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in a source file; without
// it the meta-object would be missing at link time.
MALVO_TEST_MAIN(TestReportFormat)

#include "tst_reportformat.moc"
