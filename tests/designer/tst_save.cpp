// Saving a design window: the sections and keys as written, the value
// encodings, the trailer, the numbering, and saves that fail without losing
// the previous file.
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/Raised.h"
#include "support/ReportFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
// Line end used to build the expected trailers and, in formatExample(), to cut both texts into
// lines.
const QString CRLF = QStringLiteral("\r\n");

// The INI part of a report that holds only the default page.
const QStringList kDefaultOptions{"[Options]",          "Page.BottomMargin=10", "Page.TopMargin=10",
                                  "Page.LeftMargin=10", "Page.RightMargin=10",  "Page.Length=297",
                                  "Page.Width=210",     "Page.Orientation=0",   "Page.PaperSize=A4"};

// The caption is set at once because tests tell elements apart by their saved Caption. The tests
// never delete the label they get back.
TDsgLabel* NewLabel(TMDIChild* w, QWidget* on, const QString& caption)
{
    auto* l = new TDsgLabel(w, on);
    l->SetCaption(caption);
    return l;
}

// The section's keys and values as "Key=Value" lines, in file order.
QStringList SectionLines(const TIniFile& ini, const QString& section)
{
    QStringList out;
    // Names and values both come through TIniFile, so tests built on this see a value as the
    // reader returns it. Checks of exact bytes use ReadAnsiFile() instead.
    for (const QString& key : ini.ReadSection(section))
        out << key + u'=' + ini.ReadString(section, key, QString());
    return out;
}

// Lowers the file size limit of the process for its lifetime, so that a
// write past it fails as on a full disk.
class TFileSizeLimit {
public:
    // Acts on the whole process: while the object lives, any regular file written past the limit
    // fails, not just the report. Keep its scope down to the save under test.
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit r = FOld;
        // Lowering just the soft limit leaves the hard one alone, so the destructor can raise the
        // soft limit again without special rights.
        r.rlim_cur = bytes;
        // By default SIGXFSZ ends the process when a write passes the limit. With the signal
        // ignored, the write returns an error that the saving code can report. This comes before
        // setrlimit() so that the low limit is not in force with the default action.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~TFileSizeLimit()
    {
        // Reverse order of the constructor: the limit goes back up first, and the signal gets its
        // old handler after that.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    // Soft and hard limits as found by the constructor, put back unchanged by the destructor.
    rlimit FOld{};
    // The handler that std::signal() returned when the constructor replaced it.
    void (*FOldHandler)(int) = nullptr;
};
}  // namespace

// Each test builds its own TAppFixture, sets up a window in code or loads a report, calls
// SaveReport() and reads the file back. TIniFile serves for sections, keys and values,
// ReadAnsiFile() where the exact text matters, such as blank lines in the trailer. Tests with a
// _data slot run once per row, and init() and cleanup() surround every run, so rows share neither
// files nor the current folder.
class TestSave : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
    // Current folder of the running test, made in init() and deleted in cleanup(). Plain names
    // such as "enc.rep" therefore land here.
    QTemporaryDir* cwd = nullptr;
private Q_SLOTS:
    void init()
    {
        // Paired with Restore() in cleanup(), which also runs after a failed check. That is why
        // encodings() can overwrite the global DecimalSeparator without putting it back itself.
        separator.Keep(u'.');
        cwd = new QTemporaryDir;
        QDir::setCurrent(cwd->path());
    }
    void cleanup()
    {
        separator.Restore();
        // The process must step out of the folder before the delete below removes it; otherwise
        // its current folder would no longer exist.
        QDir::setCurrent(QDir::tempPath());
        delete cwd;
    }

    // The example of the format: one band, one circle, a margin of 12.5.
    void formatExample()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        // A fraction is chosen so that the decimal separator shows up in the file.
        w->MainQR->Page().SetLeftMargin(12.5);
        TDsgBand* band = TDriver::MakeBand(w, "Band1", rbDetail);
        band->SetHeight(40);
        band->Frame().SetColor(1);
        auto* shape = new TDsgShape(w, band);
        shape->SetBounds(20, 4, 65, 65);
        shape->SetShape(qrsCircle);
        w->SaveReport("example.rep");
        // Comparing lists of lines makes a failure name the first line that differs. split() keeps
        // empty parts, so missing or extra blank lines are still caught.
        QCOMPARE(ReadAnsiFile("example.rep").split(CRLF), CrLfLines(FormatExampleLines()).split(CRLF));
    }

    // Every kind's keys, always all of them, in the table's order.
    void keysOfEveryKind()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        TDsgBand* band = TDriver::MakeBand(w, "B", rbDetail);
        // The creation order of these seven elements fixes their section numbers: the label is "1"
        // and the data image "7". No property is set on them, which shows that keys are written
        // for default values too.
        new TDsgLabel(w, band);
        new TDsgShape(w, band);
        new TDsgDBText(w, band);
        new TDsgMemo(w, band);
        new TDsgImage(w, band);
        new TDsgExpr(w, band);
        new TDsgDBImage(w, band);
        w->SaveReport("keys.rep");
        const TIniFile ini("keys.rep");
        // Keys that open every element section, whatever the kind. The list comparisons below are
        // sensitive to order, so moving a key in the saved file breaks them.
        const QStringList head{"Type",           "Parent",         "Left",        "Top",           "Height",
                               "Width",          "Frame.Width",    "Frame.Color", "Frame.DrawTop", "Frame.DrawBottom",
                               "Frame.DrawLeft", "Frame.DrawRight"};
        // Second group, shared by the four kinds with text: label, data text, memo and expression.
        const QStringList text{"AutoSize",  "Alignment", "Font.Charset", "Font.Color",
                               "Font.Name", "Color",     "Font.Style",   "Font.Size"};
        QCOMPARE(ini.ReadSections(), (QStringList{"Options", "Band1", "1", "2", "3", "4", "5", "6", "7"}));
        // Bands have their own order: Frame.DrawBottom comes before Frame.DrawTop here, while
        // element sections have DrawTop first.
        QCOMPARE(ini.ReadSection("Band1"),
                 (QStringList{"BandType", "Name", "Enabled", "Height", "Color", "Frame.Width", "Frame.Color",
                              "Frame.DrawBottom", "Frame.DrawTop", "Frame.DrawLeft", "Frame.DrawRight"}));
        QCOMPARE(ini.ReadSection("1"),
                 (head + text + QStringList{"Caption", "Transparent", "AutoStretch", "WordWrap", "Variable"}));
        QCOMPARE(ini.ReadSection("2"), (head + QStringList{"Shape", "Brush.Color", "Pen.Color", "Pen.Width"}));
        QCOMPARE(ini.ReadSection("3"), (head + text + QStringList{"DataField", "Transparent"}));
        QCOMPARE(ini.ReadSection("4"),
                 (head + text + QStringList{"AutoStretch", "WordWrap", "Text", "Transparent", "Variable"}));
        QCOMPARE(ini.ReadSection("5"), (head + QStringList{"AutoSize", "Center", "Stretch", "ImageFile", "Variable"}));
        QCOMPARE(ini.ReadSection("6"),
                 (head + text + QStringList{"Expression", "AutoStretch", "AlignToBand", "WordWrap", "Variable"}));
        QCOMPARE(ini.ReadSection("7"), (head + QStringList{"DataField", "Center", "Stretch"}));
        // Empty texts are written as keys with empty values.
        for (const char* key : {"Caption", "Variable"})
            QCOMPARE(ini.ReadString("1", key, "missing"), QString());
        // An absent key would give back the default "missing", so an empty result proves that the
        // key is there with nothing after the equals sign. QString() compares equal to any empty
        // string.
        QCOMPARE(ini.ReadString("3", "DataField", "missing"), QString());
        QCOMPARE(ini.ReadString("5", "ImageFile", "missing"), QString());
        QCOMPARE(ini.ReadString("6", "Expression", "missing"), QString());
        QCOMPARE(ini.ReadString("4", "Text", "missing"), QString());
        QCOMPARE(ini.ReadString("1", "Font.Style", "missing"), QString());
    }

    // The value encodings: rows of a set-up and the key lines it gives.
    void encodings_data()
    {
        // A verb, then optionally one space and an argument; encodings() splits it at the first
        // space. A new verb needs its own branch there, since an unknown one changes nothing and
        // the row would test the defaults.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("lines");  // "Key=Value" lines expected in the section
        QTest::newRow("no style") << "style 0" << QChar(u'.') << "1" << QStringList{"Font.Style="};
        // The style is a set of bits: 15 = 1 + 2 + 4 + 8 sets all four, and their names are joined
        // without a separator.
        QTest::newRow("all styles") << "style 15" << QChar(u'.') << "1"
                                    << QStringList{"Font.Style=BoldItalicUnderlineStrikeOut"};
        // 9 = 8 + 1, the highest and lowest of the four bits, gives the two outer names and skips
        // the middle ones.
        QTest::newRow("bold strike-out") << "style 9" << QChar(u'.') << "1" << QStringList{"Font.Style=BoldStrikeOut"};
        QTest::newRow("two-line caption")
            << "caption Total\r\nSum" << QChar(u'.') << "1" << QStringList{"Caption=Total#13#10Sum"};
        // The typed characters are written unchanged, so in the file this caption looks the same
        // as one with a real line break between a and b.
        QTest::newRow("typed #13#10") << "caption a#13#10b" << QChar(u'.') << "1" << QStringList{"Caption=a#13#10b"};
        QTest::newRow("Cyrillic caption")
            << "caption Сума\r\nОбщо" << QChar(u'.') << "1" << QStringList{"Caption=Сума#13#10Общо"};
        // Every memo line is followed by #13#10, the last one included. That keeps a memo of one
        // empty line (next row) distinct from a memo without lines (the row after it).
        QTest::newRow("memo of two lines") << "memo x|y" << QChar(u'.') << "2" << QStringList{"Text=x#13#10y#13#10"};
        QTest::newRow("memo of one empty line") << "memo |" << QChar(u'.') << "2" << QStringList{"Text=#13#10"};
        QTest::newRow("memo without lines") << "memo" << QChar(u'.') << "2" << QStringList{"Text="};
        QTest::newRow("expression") << "expr a\r\nb" << QChar(u'.') << "3" << QStringList{"Expression=a#13#10b"};
        // System colours appear as signed 32-bit decimals: the high bit plus an index. -2147483648
        // + 8 = -2147483640 is clWindowText, and -2147483648 + 15 = -2147483633 is clBtnFace.
        QTest::newRow("window-text font")
            << "fontcolor" << QChar(u'.') << "1" << QStringList{"Font.Color=-2147483640", "Color=-2147483633"};
        // The right margin, left at its default, shows that a whole number is written without a
        // separator or decimals.
        QTest::newRow("margin, point") << "margin 12.5" << QChar(u'.') << "Options"
                                       << QStringList{"Page.LeftMargin=12.5", "Page.RightMargin=10"};
        QTest::newRow("margin, comma") << "margin 12.5" << QChar(u',') << "Options"
                                       << QStringList{"Page.LeftMargin=12,5", "Page.RightMargin=10"};
        // Very small values switch to exponent form. With a single digit before the E there is no
        // separator, so the comma set for this row does not appear.
        QTest::newRow("tiny margin") << "margin 0.00001" << QChar(u',') << "Options"
                                     << QStringList{"Page.LeftMargin=1E-5"};
        // Turning the page swaps the default 297 by 210 to a length of 210 and a width of 297,
        // while the paper name stays A4.
        QTest::newRow("A4 landscape") << "landscape" << QChar(u'.') << "Options"
                                      << QStringList{"Page.Length=210", "Page.Width=297", "Page.Orientation=1",
                                                     "Page.PaperSize=A4"};
        QTest::newRow("Letter, comma") << "letter" << QChar(u',') << "Options"
                                       << QStringList{"Page.Length=279,4", "Page.Width=215,9", "Page.PaperSize=Letter"};
        // Booleans are written as 0 and 1. The colour is system index 5: -2147483648 + 5 =
        // -2147483643.
        QTest::newRow("band") << "band" << QChar(u'.') << "Band1"
                              << QStringList{"BandType=10", "Enabled=0", "Color=-2147483643", "Frame.DrawBottom=1",
                                             "Frame.DrawTop=0"};
        // Alignment is written as a word but the charset as a number. The "words" set-up changes
        // both the label and the shape, so the next row reuses it and looks into section 4.
        QTest::newRow("words") << "words" << QChar(u'.') << "1" << QStringList{"Alignment=Center", "Font.Charset=204"};
        QTest::newRow("shape word") << "words" << QChar(u'.') << "4"
                                    << QStringList{"Shape=RightAndLeft", "Pen.Width=3"};
    }
    void encodings()
    {
        QFETCH(QString, setup);
        QFETCH(QChar, separator);
        QFETCH(QString, section);
        QFETCH(QStringList, lines);
        // Set after init() and before the save, so it replaces the point for this row; cleanup()
        // undoes it.
        FormatSettings().DecimalSeparator = separator;
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        TDsgBand* band = TDriver::MakeBand(w, "B", rbDetail);
        // All four elements exist in every row, whichever the verb changes. Their creation order
        // gives the section numbers used in the rows: label 1, memo 2, expression 3, shape 4.
        auto* label = new TDsgLabel(w, band);
        auto* memo = new TDsgMemo(w, band);
        auto* expr = new TDsgExpr(w, band);
        auto* shape = new TDsgShape(w, band);
        // The argument is everything after the first space, so it may contain spaces itself. A
        // set-up without a space, such as "memo", gives an empty argument.
        const QString verb = setup.section(u' ', 0, 0), arg = setup.section(u' ', 1);
        TQRPage& page = w->MainQR->Page();
        if (verb == u"style")
            label->Font().SetStyle(arg.toUInt());
        if (verb == u"caption")
            label->SetCaption(arg);
        // A lone "|" is handled apart because split() would turn it into two empty lines instead
        // of one. An empty argument leaves the memo as created, without lines.
        if (verb == u"memo" && !arg.isEmpty())
            memo->SetLines(arg == u"|" ? QStringList{QString()} : arg.split(u'|'));
        if (verb == u"expr")
            expr->SetExpression(arg);
        if (verb == u"fontcolor") {
            label->Font().SetColor(clWindowText);
            label->SetColor(clBtnFace);
        }
        if (verb == u"margin")
            page.SetLeftMargin(arg.toDouble());
        if (verb == u"landscape")
            page.SetOrientation(poLandscape);
        if (verb == u"letter")
            page.SetPaperSize(TQRPaperSize::Letter);
        if (verb == u"band") {
            // The band was made as rbDetail, so this also checks that a type changed later is the
            // one saved.
            band->SetBandType(rbChild);
            band->SetBandEnabled(false);
            band->SetColor(SystemColor(5));
            band->Frame().SetDrawBottom(true);
        }
        if (verb == u"words") {
            label->SetAlignment(taCenter);
            label->Font().SetCharset(RUSSIAN_CHARSET);
            shape->SetShape(qrsRightAndLeft);
            shape->Pen().SetWidth(3);
        }
        w->SaveReport("enc.rep");
        const QStringList written = SectionLines(TIniFile("enc.rep"), section);
        // Each expected line must match a whole written line. Other keys of the section are not
        // looked at, so a row lists just what its set-up is about.
        for (const QString& line : lines)
            QVERIFY2(written.contains(line), qPrintable(line + " not in " + written.join(u' ')));
    }

    // The trailer after the INI part.
    void trailer_data()
    {
        // Null and empty differ here: trailer() tests isNull() to choose between a new window and
        // a loaded one, so an empty literal would load an empty file.
        QTest::addColumn<QString>("loaded");  // null: never loaded
        QTest::addColumn<QString>("after");   // what follows the INI part
        QTest::newRow("never loaded") << QString() << CRLF;
        // A loaded report gets three line ends where a new one gets one, even without blocks. The
        // plain text outside any block is not carried over.
        QTest::newRow("loaded, no blocks") << QString("[Options]\r\nplain text\r\n") << CRLF + CRLF + CRLF;
        QTest::newRow("one block of three lines")
            << QString("[Options]\r\n<Query>\r\nselect\r\n</Query>\r\n")
            << CRLF + CRLF + "<Query>\r\nselect\r\n</Query>\r\n" + CRLF + CRLF + CRLF;
        // The unclosed block is kept up to the end of the input. Its last line gains a line end,
        // but no closing tag is added.
        QTest::newRow("open block at the end")
            << QString("[Options]\r\n<Settings>\r\nКирилица") << CRLF + CRLF + "<Settings>\r\nКирилица\r\n" + CRLF;
    }
    void trailer()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, after);
        TAppFixture f;
        TMDIChild* w = nullptr;
        if (loaded.isNull()) {
            w = f.NewWindow();
        } else {
            WriteAnsiFile("in.rep", loaded);
            w = OpenReport(f, "in.rep");
        }
        QVERIFY(w);
        w->SaveReport("out.rep");
        // The whole text is compared, so an extra blank line fails as well. The loaded rows have
        // an [Options] section without page keys, and the save still writes the full default page.
        QCOMPARE(ReadAnsiFile("out.rep"), CrLfLines(kDefaultOptions) + after);
        QCOMPARE(ReadAnsiFile("in.rep"), loaded);  // the loaded file stays as it was
    }

    // Band sections by creation, element sections by the walk of the bands
    // in creation order, then each band's stacking order.
    void numbering()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        TDsgBand* a = TDriver::MakeBand(w, "A", rbSummary);
        TDsgBand* b = TDriver::MakeBand(w, "B", rbTitle);  // stacked above A on the page, written after it
        // Labels are made alternately on the two bands so that creation order and saved order
        // differ: b1 is made first but is expected in section 3, after a1 and a2.
        NewLabel(w, b, "b1");
        NewLabel(w, a, "a1");
        NewLabel(w, b, "b2");
        NewLabel(w, a, "a2");
        NewLabel(w, b, "b3");
        w->SaveReport("n.rep");
        const TIniFile ini("n.rep");
        QCOMPARE(ini.ReadSections(), (QStringList{"Options", "Band1", "Band2", "1", "2", "3", "4", "5"}));
        QCOMPARE(ini.ReadString("Band1", "Name", ""), QStringLiteral("A"));
        QCOMPARE(ini.ReadString("Band2", "Name", ""), QStringLiteral("B"));
        QStringList order;
        for (int i = 1; i <= 5; ++i)
            order << ini.ReadString(QString::number(i), "Parent", "") + u':'
                         + ini.ReadString(QString::number(i), "Caption", "");
        QCOMPARE(order, (QStringList{"A:a1", "A:a2", "B:b1", "B:b2", "B:b3"}));
        // A renamed band carries its new name into its elements' sections.
        a->SetName("Renamed");
        w->SaveReport("n.rep");
        // Section 1 is a1, an element of the renamed band. The reader is built anew because the
        // file was written again.
        QCOMPARE(TIniFile("n.rep").ReadString("1", "Parent", ""), QStringLiteral("Renamed"));
    }

    void stackingOrder()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        TDsgBand* band = TDriver::MakeBand(w, "B", rbDetail);
        TDsgLabel* first = NewLabel(w, band, "first");
        NewLabel(w, band, "second");
        TDsgLabel* top = NewLabel(w, band, "top");
        // Saves afresh on every call and lists the captions by section number, so each check below
        // sees the stacking order of that moment, from back to front.
        auto captions = [&] {
            w->SaveReport("z.rep");
            const TIniFile ini("z.rep");
            QStringList out;
            for (int i = 1; i <= 3; ++i)
                out << ini.ReadString(QString::number(i), "Caption", "");
            return out;
        };
        QCOMPARE(captions(), (QStringList{"first", "second", "top"}));
        // The moves add up: first, second, top becomes top, first, second here, and bringing
        // "first" to the front then gives top, second, first.
        top->SendToBack();
        QCOMPARE(captions(), (QStringList{"top", "first", "second"}));
        first->BringToFront();
        QCOMPARE(captions(), (QStringList{"top", "second", "first"}));
    }

    // A successful save clears the flag and disables both save actions.
    void flagAndActions()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        // Both actions must be enabled before the save, or finding them disabled afterwards would
        // prove nothing.
        w->MarkModified();
        QVERIFY(MainForm->FileSave->Enabled() && MainForm->FileSaveAs->Enabled());
        w->SaveReport("flag.rep");
        QVERIFY(!w->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(!MainForm->FileSaveAs->Enabled());
        QCOMPARE(w->Caption(), QStringLiteral("NONAME1"));  // the save itself keeps the caption
        // The checks above see the state left by the save itself. Once events run, the idle update
        // enables Save As again, while Save stays disabled because nothing has changed.
        f.Settle();
        QVERIFY(MainForm->FileSaveAs->Enabled());  // the frame's idle update
        QVERIFY(!MainForm->FileSave->Enabled());
    }

    // A name without a folder is a file in the current folder.
    void pathWithoutFolder()
    {
        TAppFixture f;
        TMDIChild* w = f.NewWindow();
        TDriver::MakeBand(w, "B", rbDetail);
        w->SaveReport("plain.rep");
        // The exact list also shows that the save leaves no helper file beside the report.
        QCOMPARE(FolderEntries(cwd->path()), QStringList{"plain.rep"});
        QVERIFY(ReadAnsiFile(cwd->filePath("plain.rep")).contains("Name=B\r\n"));
    }

    // Saves that fail: the error with the path, the previous file as it was,
    // nothing left behind, the window still modified with Save enabled; a
    // later save that succeeds writes the whole file.
    void failures_data()
    {
        QTest::addColumn<QString>("target");  // relative to the folder
        QTest::addColumn<int>("limit");       // file size limit, 0 none
        QTest::addColumn<bool>("bigTrailer");
        QTest::addColumn<QString>("error");  // %1 the full path
        QTest::newRow("folder is a regular file") << "file/r.rep" << 0 << false << "Unable to write to %1";
        QTest::newRow("path is a folder") << "folder" << 0 << false << "Unable to write to %1";
        // The default [Options] section takes 165 bytes with its line ends, so a limit of 200 is
        // passed soon after it, within the INI part.
        QTest::newRow("disk full in the INI part") << "old.rep" << 200 << false << "Unable to write to %1";
        // A failure in the trailer has its own message, without the path.
        QTest::newRow("disk full in the trailer") << "old.rep" << 3000 << true << "Disk full";
    }
    void failures()
    {
        QFETCH(QString, target);
        QFETCH(int, limit);
        QFETCH(bool, bigTrailer);
        QFETCH(QString, error);
        TAppFixture f;
        QTemporaryDir dir;
        WriteAnsiFile(dir.filePath("file"), "a plain file");
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // One repeat is 11 + 20 = 31 bytes, so the file has 9300, more than either limit. A save
        // that cut it short or wrote over its start would show in the comparison.
        const QByteArray old = QByteArray("[Options]\r\nPage.LeftMargin=33\r\n").repeated(300);
        {
            // The block closes the file, which flushes it to disk before anything else touches
            // old.rep.
            QFile o(dir.filePath("old.rep"));
            QVERIFY(o.open(QIODevice::WriteOnly));
            o.write(old);
        }
        TMDIChild* w = nullptr;
        if (bigTrailer) {
            // The 8000 letters make a trailer far beyond the limit of 3000. This file is written
            // before the limit is in force.
            WriteAnsiFile(dir.filePath("source"),
                          "[Options]\r\n<Comment>\r\n" + QString(8000, u'ж') + "\r\n</Comment>\r\n");
            w = OpenReport(f, dir.filePath("source"));
        } else {
            w = f.NewWindow();
        }
        QVERIFY(w);
        TDsgBand* band = TDriver::MakeBand(w, "B", rbDetail);
        // Two labels keep the INI part under 3000 bytes, so that the limit is reached in the
        // trailer and not earlier.
        for (int i = 0; i < (bigTrailer ? 2 : 20); ++i)
            NewLabel(w, band, QStringLiteral("Етикет %1").arg(i));
        w->MarkModified();
        // Taken after all set-up files exist, so any difference later is something the save left
        // behind or removed.
        const QStringList before = FolderEntries(dir.path());
        const QString path = dir.filePath(target);
        QString message;
        {
            // A pointer, since rows with limit 0 must run without a cap. The block ends right
            // after the save, which lifts the limit before the checks and the second save.
            std::unique_ptr<TFileSizeLimit> cap;
            if (limit > 0)
                cap = std::make_unique<TFileSizeLimit>(rlim_t(limit));
            message = MessageOf([&] { w->SaveReport(path); });
        }
        // arg() is applied just to texts with a place marker, as it prints a warning when there is
        // none.
        QCOMPARE(message, error.contains(u'%') ? error.arg(path) : error);
        QCOMPARE(FolderEntries(dir.path()), before);
        QCOMPARE(ReadFileBytes(dir.filePath("old.rep")), old);
        QCOMPARE(ReadAnsiFile(dir.filePath("file")), QStringLiteral("a plain file"));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        QVERIFY(FolderEntries(dir.filePath("folder")).isEmpty());
        QVERIFY(w->FModified);
        QVERIFY(MainForm->FileSave->Enabled() && MainForm->FileSaveAs->Enabled());
        // The disk-full rows can be tried again now that the limit is lifted. The other two
        // targets stay unwritable, being a path below a regular file and a folder.
        if (target == u"old.rep") {
            w->SaveReport(path);
            const QString text = ReadAnsiFile(path);
            // [Band1] directly after the default options, together with the missing margin of 33
            // below, shows that the old content was replaced and not added to.
            QVERIFY(text.startsWith(CrLfLines(kDefaultOptions) + "[Band1]\r\n"));
            QVERIFY(text.contains("Caption=Етикет 1\r\n"));
            QVERIFY(!text.contains("Page.LeftMargin=33"));
            // The list is unchanged after a successful save too, because old.rep was already in
            // it.
            QCOMPARE(FolderEntries(dir.path()), before);
            QVERIFY(!w->FModified);
        }
    }
};

MALVO_TEST_MAIN(TestSave)

#include "tst_save.moc"
