// Loading a report file into a new design window through File > Open: the
// page, the bands, the elements, the trailer blocks and the failures, each
// case a small file.
#include <QtTest>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>

#include "designer/DsgClasses.h"
#include "designer/FrameImages.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/ReportFiles.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
// Ends the lines of the generated files, and also stands in FTrailer as an entry of its own, which
// Query shows as "~".
const QString CRLF = QStringLiteral("\r\n");

// Every element of the window, in the walk of its control tree.
void CollectElements(const TControl* parent, QList<TQRPrintable*>& out)
{
    // A depth-first walk: an element comes before whatever is nested in it. The N of "eN" is the
    // position in this walk, not the number of the element's section in the file.
    for (TControl* c : parent->ChildControls()) {
        if (auto* e = dynamic_cast<TQRPrintable*>(c))
            out << e;
        CollectElements(c, out);
    }
}

QString B(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// Width, colour, then one digit each for the top, bottom, left and right line. "2 65280 1001" is
// width 2, colour 65280, with top and right drawn.
QString FrameText(const TQRFrame& f)
{
    return QStringLiteral("%1 %2 %3%4%5%6")
        .arg(f.Width())
        .arg(f.Color())
        .arg(B(f.DrawTop()), B(f.DrawBottom()), B(f.DrawLeft()), B(f.DrawRight()));
}

// One fact about the window, as text: "page", "bands", "elements",
// "trailer", "bN" (band N's values), "eN.what" (element N's values).
QString Query(TMDIChild* w, const QString& what)
{
    // Margins come in the order bottom, top, left, right, then width x length, orientation and
    // paper size as numbers. "5 6.25 12.5 10 148x210 o0 p11" has a top margin of 6.25 and a left
    // one of 12.5.
    if (what == u"page") {
        const TQRPage& p = w->MainQR->Page();
        return QStringLiteral("%1 %2 %3 %4 %5x%6 o%7 p%8")
            .arg(p.BottomMargin())
            .arg(p.TopMargin())
            .arg(p.LeftMargin())
            .arg(p.RightMargin())
            .arg(p.Width())
            .arg(p.Length())
            .arg(int(p.Orientation()))
            .arg(int(p.PaperSize()));
    }
    // Bands come from the component list, which keeps the order in which they were made.
    // MainQR->Bands() gives the stacking order instead, so "bN" must not be used as an index into
    // that.
    QList<TDsgBand*> bands;
    for (int i = 0; i < w->ComponentCount(); ++i)
        if (auto* b = dynamic_cast<TDsgBand*>(w->Components(i)))
            bands << b;
    if (what == u"bands") {
        QStringList out;
        for (TDsgBand* b : bands)
            out << QStringLiteral("%1:%2").arg(b->Name()).arg(int(b->BandType()));
        return out.join(u',');
    }
    // The walk is repeated for each query, so an index is valid for the control tree as it is at
    // that moment.
    QList<TQRPrintable*> elements;
    CollectElements(w->MainQR, elements);
    if (what == u"elements") {
        QStringList out;
        // The cast goes from the parent widget across to its component side to reach the name. It
        // relies on each element sitting on a named-component control, such as a band or MainQR.
        for (TQRPrintable* e : elements)
            out << e->ClassName() + u'@' + dynamic_cast<TComponent*>(e->parentWidget())->Name();
        return out.join(u',');
    }
    // An empty list gives "" while a list holding one CRLF entry gives "~". That tells a load that
    // ended before the trailer was read ("trailer=") from one that found no blocks ("trailer=~").
    if (what == u"trailer")
        return w->FTrailer.join(u'|').replace(CRLF, QStringLiteral("~"));
    // "bands" also begins with b, so it has to be answered before this test. N must be below the
    // number of bands, as at() does not accept an index out of range.
    if (what.startsWith(u'b')) {
        TDsgBand* b = bands.at(what.mid(1).toInt());
        // The last digit is 1 for a band that is visible and has its click and button-up handlers
        // but no move handler. A band left half made by a failing load gives 0 here.
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(B(b->BandEnabled()))
            .arg(b->Height())
            .arg(b->Color())
            .arg(FrameText(b->Frame()))
            .arg(b->isVisible() && bool(b->OnMouseClick) && bool(b->OnLeftUp) && !b->OnMove);
    }
    // For "e0.flags" the dot is at 2, so mid(1, 1) yields the index 0 and the rest after the dot
    // yields "flags".
    const qsizetype dot = what.indexOf(u'.');
    TQRPrintable* e = elements.at(what.mid(1, dot - 1).toInt());
    const QString prop = what.mid(dot + 1);
    // Null for shapes and images. The properties "text", "flags" and "caption" use it unchecked,
    // so a row may ask for them just on the text kinds.
    auto* text = dynamic_cast<TQRCustomLabel*>(e);
    if (prop == u"head")
        return QStringLiteral("%1,%2,%3,%4 %5")
            .arg(e->Left())
            .arg(e->Top())
            .arg(e->Width())
            .arg(e->Height())
            .arg(FrameText(e->Frame()));
    // The handlers are reached through the concrete class, hence one cast for each kind. An
    // element of another class keeps false. Unlike a band, an element must have its move handler
    // too, and must be visible and owned by the window.
    if (prop == u"hooked") {
        bool all = false;
        if (auto* l = dynamic_cast<TDsgLabel*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgShape*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgDBText*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgMemo*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgImage*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgExpr*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        if (auto* l = dynamic_cast<TDsgDBImage*>(e))
            all = l->OnMouseClick && l->OnMove && l->OnLeftUp;
        return B(all && e->Visible() && e->Owner() == w);
    }
    // In "a0 al2 204 -2147483640 Arial c-2147483633 s11 12" the first colour is that of the font
    // and the one after "c" that of the label itself. The style is a sum of bits, and the size
    // comes last.
    if (prop == u"text") {  // the text keys shared by the four text kinds
        const TFont& f = text->Font();
        return QStringLiteral("a%1 al%2 %3 %4 %5 c%6 s%7 %8")
            .arg(B(text->AutoSize()))
            .arg(int(text->Alignment()))
            .arg(f.Charset())
            .arg(f.Color())
            .arg(f.Name())
            .arg(text->Color())
            .arg(f.Style())
            .arg(f.Size());
    }
    if (prop == u"flags")  // transparent, auto-stretch, word wrap, align to band
        return B(text->Transparent()) + B(text->AutoStretch()) + B(text->WordWrap()) + B(text->AlignToBand());
    if (prop == u"caption")
        return text->Caption();
    // The static cast is not checked, so this property is for memos alone; "expr" and "shape"
    // likewise demand their own kind.
    if (prop == u"lines")
        return static_cast<TQRMemo*>(e)->Lines().join(u'|');
    // "-" marks a kind that has no variable at all, as opposed to the empty text of one whose
    // variable is not set.
    if (prop == u"variable") {
        if (auto* v = dynamic_cast<TDsgVariable*>(e))
            return v->Variable();
        return QStringLiteral("-");
    }
    if (prop == u"field") {
        if (auto* d = dynamic_cast<TQRDBText*>(e))
            return d->DataField();
        return static_cast<TQRDBImage*>(e)->DataField();
    }
    if (prop == u"expr")
        return static_cast<TQRExpr*>(e)->Expression();
    if (prop == u"shape") {
        auto* s = static_cast<TQRShape*>(e);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(int(s->Shape()))
            .arg(s->Brush().Color())
            .arg(s->Pen().Color())
            .arg(s->Pen().Width());
    }
    // The data-field image is tried first, because what remains is cast to TDsgImage without a
    // check. Its text has neither the auto-size digit nor a file name.
    if (prop == u"image") {
        if (auto* d = dynamic_cast<TQRDBImage*>(e))
            return QStringLiteral("c%1 s%2").arg(B(d->Center()), B(d->Stretch()));
        auto* i = static_cast<TDsgImage*>(e);
        // "own" means no more than that the picture differs from the missing-picture image of the
        // main form. It does not prove that a file was read: the row with the .png file expects
        // "own" after a failed load.
        const bool placeholder = i->Picture().Image() == MainForm->ImgList->Image(imgMissingPicture);
        return QStringLiteral("a%1 c%2 s%3 [%4] %5")
            .arg(B(i->AutoSize()), B(i->Center()), B(i->Stretch()), i->ImageFile(),
                 placeholder ? QStringLiteral("placeholder") : QStringLiteral("own"));
    }
    // An unknown property gives a text that cannot match its row, so a mistyped key fails instead
    // of passing unnoticed.
    return QStringLiteral("? ") + what;
}

// The expectations of a row: "what=value" items.
void CheckWindow(TMDIChild* w, const QStringList& expect)
{
    for (const QString& item : expect) {
        // The split is at the first "=", so a value may hold more of them, as in
        // "trailer=~|<Comment a=1>|text".
        const qsizetype eq = item.indexOf(u'=');
        const QString what = item.left(eq);
        // Key and value are compared together so that a failure message names the fact. On a
        // mismatch QCOMPARE leaves this helper but not the calling test, which is marked as failed
        // and runs on.
        QCOMPARE(what + u'=' + Query(w, what), item);
    }
}

// Has to come first in a file that is to have bands, since band sections before [Options] are
// skipped. Keys appended directly to it fall into the Options section.
const QString kPage = QStringLiteral("[Options]\r\n");
// The band that Element() names as parent. It has to precede the elements in the file.
const QString kBand = QStringLiteral("[Band1]\r\nName=B\r\nBandType=2\r\n");

QString Element(const QString& section, const QString& type, const QString& keys = QString())
{
    // The three texts are put in by one arg() call, so a percent sign within the keys is not taken
    // for a place marker. Keys need a closing CRLF whenever another section follows.
    return QStringLiteral("[%1]\r\nType=%2\r\nParent=B\r\n%3").arg(section, type, keys);
}
}  // namespace

// Each test makes an application fixture, writes or picks a report file, opens it with OpenReport
// and compares the resulting window with the facts that Query reads from it. Errors shown during a
// load are collected in the fixture's Seam.Errors, which is how a clean load is told from one that
// stopped. The decimal separator is program-wide state, so it is kept and restored around each
// run.
class TestLoad : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row, and cleanup also after a failed check.
    // A separator set by one row therefore does not reach the next.
    void init() { separator.Keep(); }
    void cleanup() { separator.Restore(); }

    void cases_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expect");
        // The page of a new window, and so also the value of each page key that is absent or not
        // usable.
        const QString a4 = QStringLiteral("page=10 10 10 10 210x297 o0 p9");

        // Even with nothing to read, the trailer gets its leading CRLF entry.
        QTest::newRow("empty file") << QString() << QStringList{a4, "bands=", "elements=", "trailer=~"};
        QTest::newRow("no Options, band first is skipped")
            << kBand + Element("1", "TDsgLabel") << QStringList{a4, "bands=", "elements="};
        // The right margin "x" is no number and leaves 10, while "12,5" is read as 12.5. A5 brings
        // its own 148x210, so the Length and Width keys have no effect.
        QTest::newRow("page values") << kPage + "Page.BottomMargin=5\r\nPage.TopMargin=6.25\r\nPage.LeftMargin=12,5\r\n"
                                                "Page.RightMargin=x\r\nPage.PaperSize=A5\r\nPage.Length=1\r\nPage.Width=2\r\n"
            << QStringList{"page=5 6.25 12.5 10 148x210 o0 p11"};
        QTest::newRow("paper word ignoring case") << kPage + "Page.PaperSize=letter\r\n"
                                                  << QStringList{"page=10 10 10 10 215.9x279.4 o0 p1"};
        QTest::newRow("paper word not in list") << kPage + "Page.PaperSize=A7\r\n" << QStringList{a4};
        QTest::newRow("paper word empty") << kPage + "Page.PaperSize=\r\n" << QStringList{a4};
        // Landscape swaps the sides: 210x297 becomes 297x210.
        QTest::newRow("A4 landscape") << kPage + "Page.Orientation=1\r\nPage.PaperSize=A4\r\n"
                                      << QStringList{"page=10 10 10 10 297x210 o1 p9"};
        // Length is the vertical side, so 150 long and 100 wide shows as 100x150.
        QTest::newRow("Custom takes length and width")
            << kPage + "Page.PaperSize=Custom\r\nPage.Length=150\r\nPage.Width=100\r\n"
            << QStringList{"page=10 10 10 10 100x150 o0 p27"};
        // Default is kept as a paper size of its own (p0), but the sides stay 210x297 whatever
        // Length and Width say.
        QTest::newRow("Default keeps A4's size")
            << kPage + "Page.PaperSize=Default\r\nPage.Length=150\r\nPage.Width=100\r\n"
            << QStringList{"page=10 10 10 10 210x297 o0 p0"};
        QTest::newRow("Default landscape") << kPage + "Page.PaperSize=Default\r\nPage.Orientation=1\r\n"
                                           << QStringList{"page=10 10 10 10 297x210 o1 p0"};
        QTest::newRow("orientation outside 0 and 1 is left aside") << kPage + "Page.Orientation=7\r\n"
                                                                   << QStringList{a4};
        // A section counts as a band when its name begins with "band" in any case, so [bAnD] and
        // [Bandit] do and [Other] does not. [Band0] is lost because it stands before [Options].
        // The Type key in [Bandit] makes no element.
        QTest::newRow("band words in any case, Options second")
            << "[Band0]\r\nName=First\r\n[Options]\r\nPage.LeftMargin=12.5\r\n[bAnD]\r\nName=X\r\nBandType=4\r\n"
               "[Bandit]\r\nName=Y\r\nType=TDsgLabel\r\n[Other]\r\nName=Z\r\n"
            << QStringList{"page=10 10 12.5 10 210x297 o0 p9", "bands=X:4,Y:0"};
        // A band section without keys gives height 0 and a frame with its four lines drawn,
        // whereas an element starts with none of them.
        QTest::newRow("band defaults") << kPage + "[Band1]\r\n"
                                       << QStringList{"bands=:0", "b0=1 0 16777215 1 1 1111 1"};
        // The keys are in the order bottom, top, left, right, but the digits in the order top,
        // bottom, left, right, which makes 1001.
        QTest::newRow("band values") << kPage + "[Band1]\r\nBandType=3\r\nName=Foot\r\nEnabled=0\r\nHeight=55\r\nColor=255\r\n"
                                                "Frame.Width=2\r\nFrame.Color=65280\r\nFrame.DrawBottom=0\r\nFrame.DrawTop=1\r\n"
                                                "Frame.DrawLeft=0\r\nFrame.DrawRight=1\r\n"
            << QStringList{"bands=Foot:3", "b0=0 55 255 2 65280 1001 1"};
        // 258 is 256 + 2, so its low 8 bits give type 2. 11 is past the last type and becomes 0.
        QTest::newRow("band type from the low 8 bits")
            << kPage + "[Band1]\r\nBandType=258\r\n[Band2]\r\nBandType=11\r\n"
            << QStringList{"bands=:2,:0"};
        // The parent is looked up when the element's section is read. A band that follows later is
        // too late, and the element is dropped without an error.
        QTest::newRow("element before its band")
            << kPage + Element("1", "TDsgLabel") + kBand << QStringList{"bands=B:2", "elements="};
        // Names of parents are matched ignoring case. The band was added to MainQR before the
        // shape of section [1], so the walk meets the shape of section [2] first.
        QTest::newRow("element on MainQR and on a band named in another case")
            << kPage + kBand + "[1]\r\nType=TDsgShape\r\nParent=mainqr\r\n[2]\r\nType=TDsgShape\r\nParent=b\r\n"
            << QStringList{"elements=TDsgShape@B,TDsgShape@MainQR"};
        // Just section [4] yields an element: [1] has its type in the wrong case, [2] no parent,
        // [3] no type and [5] an unknown type. None of these is an error.
        QTest::newRow("type compared exactly, parent missing")
            << kPage + kBand + Element("1", "tdsglabel") + "[2]\r\nType=TDsgLabel\r\n" + "[3]\r\nParent=B\r\n"
                   + Element("4", "TDsgLabel") + Element("5", "TDsgWhatever")
            << QStringList{"elements=TDsgLabel@B"};
        QTest::newRow("label defaults") << kPage + kBand + Element("1", "TDsgLabel")
                                        << QStringList{"e0.text=a1 al0 204 0 Tahoma c16777215 s0 0", "e0.flags=1110",
                                                       "e0.caption=", "e0.variable=", "e0.hooked=1"};
        // The charset 460 is 256 + 204 and reads back as 204, which is also the default. The style
        // adds bold 1, italic 2 and strikeout 8 to 11. "#13#10" becomes a line break in the
        // caption but stays as written in the variable.
        QTest::newRow("label values")
            << kPage + kBand
                   + Element(
                       "1", "TDsgLabel",
                       "Left=20\r\nTop=4\r\nHeight=17\r\nWidth=65\r\nFrame.Width=3\r\n"
                       "Frame.Color=255\r\nFrame.DrawTop=1\r\nFrame.DrawBottom=0\r\nFrame.DrawLeft=1\r\nFrame.DrawRight=0\r\n"
                       "AutoSize=0\r\nAlignment=Center\r\nFont.Charset=460\r\nFont.Color=-2147483640\r\nFont.Name=Arial\r\n"
                       "Color=-2147483633\r\nFont.Style=ItalicBoldStrikeOut\r\nFont.Size=12\r\nCaption=a#13#10b\r\n"
                       "Transparent=0\r\nAutoStretch=0\r\nWordWrap=0\r\nVariable=x#13#10y")
            << QStringList{"e0.head=20,4,65,17 3 255 1010", "e0.text=a0 al2 204 -2147483640 Arial c-2147483633 s11 12",
                           "e0.flags=0000", "e0.caption=a\r\nb", "e0.variable=x#13#10y"};
        // "center" and "bold" in small letters are not recognised and leave 0. Style words are
        // searched for anywhere in the value, so "xUnderlinex" still gives 4.
        QTest::newRow("alignment and style words exactly")
            << kPage + kBand + Element("1", "TDsgLabel", "AutoSize=0\r\nAlignment=center\r\nFont.Style=bold\r\n")
                   + Element("2", "TDsgLabel", "AutoSize=0\r\nAlignment=RightJustify\r\nFont.Style=xUnderlinex\r\n")
            << QStringList{"e0.text=a0 al0 204 0 Tahoma c16777215 s0 0", "e1.text=a0 al1 204 0 Tahoma c16777215 s4 0"};
        // Both hexadecimal notations give 31, while "12ab" and " 5" with its leading blank give 0.
        // For a boolean, a number other than 0 is true. "yes", "True" and an empty value are not
        // numbers and leave the default, which is off for frame lines and on for AutoStretch and
        // WordWrap.
        QTest::newRow("numbers and booleans")
            << kPage + kBand
                   + Element("1", "TDsgLabel",
                             "Left=0x1F\r\nTop=$1F\r\nWidth=12ab\r\nHeight= 5\r\n"
                             "Frame.DrawTop=2\r\nFrame.DrawBottom=-1\r\nFrame.DrawLeft=yes\r\nFrame.DrawRight=\r\n"
                             "AutoSize=0\r\nTransparent=0\r\nAutoStretch=True\r\nWordWrap=\r\n")
            << QStringList{"e0.head=31,31,0,0 1 0 1100", "e0.flags=0110"};
        // The field name doubles as the caption. The defaults differ from a label's: AutoStretch
        // and WordWrap are off here.
        QTest::newRow("data-field text") << kPage + kBand
                                                + Element("1", "TDsgDBText", "AutoSize=0\r\nDataField=Name\r\n")
                                         << QStringList{"e0.field=Name", "e0.caption=Name", "e0.flags=1000",
                                                        "e0.variable=-", "e0.hooked=1"};
        // A break at the end of the text adds no empty line, so x and y are two lines. Breaks at
        // the start do count: two of them before "a" make two empty lines. An empty text gives no
        // lines.
        QTest::newRow("memo")
            << kPage + kBand + Element("1", "TDsgMemo", "AutoSize=0\r\nText=x#13#10y#13#10\r\nVariable=v\r\n")
                   + Element("2", "TDsgMemo", "AutoSize=0\r\nText=\r\nAutoStretch=0\r\nWordWrap=0\r\nTransparent=0\r\n")
                   + Element("3", "TDsgMemo", "AutoSize=0\r\nText=#13#10#13#10a\r\n")
            << QStringList{"e0.lines=x|y",  "e0.flags=1110", "e0.variable=v", "e1.lines=",
                           "e1.flags=0000", "e2.lines=||a",  "e2.hooked=1"};
        // The caption follows the expression, decoded line break included, and is "(none)" when
        // there is no expression.
        QTest::newRow("expression") << kPage + kBand + Element("1", "TDsgExpr", "AutoSize=0\r\nExpression=a#13#10b\r\n")
                                           + Element("2", "TDsgExpr",
                                                     "AutoSize=0\r\nAlignToBand=1\r\nAutoStretch=0\r\nWordWrap=0\r\n")
                                    << QStringList{"e0.expr=a\r\nb", "e0.caption=a\r\nb", "e0.flags=0110",
                                                   "e1.caption=(none)", "e1.flags=0001"};
        // Shape words are compared exactly: "circle" falls back to shape 0, the same as no key.
        QTest::newRow("shape") << kPage + kBand + Element("1", "TDsgShape")
                                      + Element(
                                          "2", "TDsgShape",
                                          "Shape=Circle\r\nBrush.Color=255\r\nPen.Color=-2147483640\r\nPen.Width=3\r\n")
                                      + Element("3", "TDsgShape", "Shape=circle\r\n")
                               << QStringList{"e0.head=0,0,0,0 1 0 0000",
                                              "e0.shape=0 16777215 0 1",
                                              "e1.shape=1 255 -2147483640 3",
                                              "e2.shape=0 16777215 0 1",
                                              "e0.hooked=1",
                                              "e0.variable=-"};
        // A file that does not exist is no error: the placeholder is shown and the file name kept.
        // With AutoSize on, the element shrinks to the 16x16 placeholder, and 90x70 from the file
        // is lost. With AutoSize off it keeps 90x70.
        QTest::newRow("image without its file")
            << kPage + kBand
                   + Element("1", "TDsgImage", "Width=90\r\nHeight=70\r\nImageFile=nowhere.bmp\r\nVariable=v\r\n")
                   + Element("2", "TDsgImage", "Width=90\r\nHeight=70\r\nAutoSize=0\r\nCenter=0\r\nStretch=1\r\n")
            << QStringList{"e0.head=0,0,16,16 1 0 0000",
                           "e0.image=a1 c1 s0 [nowhere.bmp] placeholder",
                           "e0.variable=v",
                           "e1.head=0,0,90,70 1 0 0000",
                           "e1.image=a0 c0 s1 [] placeholder",
                           "e1.hooked=1"};
        QTest::newRow("data-field image")
            << kPage + kBand + Element("1", "TDsgDBImage", "DataField=Photo\r\n")
                   + Element("2", "TDsgDBImage", "Center=0\r\nStretch=1\r\n")
            << QStringList{"e0.field=Photo", "e0.image=c1 s0", "e1.image=c0 s1", "e1.hooked=1"};
        // The element's numbers are stored as they stand, up to the ends of the 32-bit range. The
        // band heights and page margins are not compared; for them the row asks that the load
        // finishes without an error.
        QTest::newRow("extreme numbers") << kPage + "Page.LeftMargin=1E300\r\nPage.TopMargin=-5\r\n"
                                                   "[Band1]\r\nName=B\r\nHeight=2147483647\r\n[Band2]\r\nHeight=2147483647\r\n"
               + Element("1", "TDsgShape", "Left=-2147483648\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=-1\r\n"
                                           "Frame.Width=2147483647\r\nPen.Width=-2147483648\r\n")
               + Element("2", "TDsgLabel", "Font.Size=2147483647\r\nCaption=x\r\n")
            << QStringList{"bands=B:0,:0", "e0.head=-2147483648,2147483647,2147483647,-1 2147483647 0 0000"};
        QTest::newRow("Cyrillic texts")
            << kPage + "[Band1]\r\nName=B\r\n"
                   + Element("1", "TDsgLabel",
                             "AutoSize=0\r\nCaption=Итого#13#10Сумма\r\nFont.Name=Таймс\r\nVariable=Имя\r\n")
                   + Element("2", "TDsgMemo", "AutoSize=0\r\nText=Първи ред#13#10Втори ред#13#10\r\n")
                   + "<Comment>\r\nБележка\r\n</Comment>\r\n"
            << QStringList{"e0.caption=Итого\r\nСумма", "e0.text=a0 al0 204 0 Таймс c16777215 s0 0", "e0.variable=Имя",
                           "e1.lines=Първи ред|Втори ред", "trailer=~|<Comment>|Бележка|</Comment>|~"};
        // The opening line is not searched for a closing tag. The block therefore stays open to
        // the end of the file: both later lines belong to it, and no "~" follows.
        QTest::newRow("trailer: one line with both tags, two more lines")
            << kPage + "<Query>select</Query>\r\nline 2\r\nline 3\r\n"
            << QStringList{"trailer=~|<Query>select</Query>|line 2|line 3"};
        // A closing tag of any of the kinds ends the block, whichever opened it, and its line is
        // kept whole with " rest". A CRLF entry follows each closed block. "after" lies between
        // two blocks and is dropped.
        QTest::newRow("trailer: opened by Comment, closed by Query")
            << kPage + "\r\n<Comment a=1>\r\ntext\r\n</Query> rest\r\nafter\r\n<Settings>\r\n[x]\r\n</Settings>\r\n"
            << QStringList{"trailer=~|<Comment a=1>|text|</Query> rest|~|<Settings>|[x]|</Settings>|~"};
        QTest::newRow("trailer: no tags") << kPage + kBand + "just text\r\n" << QStringList{"trailer=~"};
        QTest::newRow("trailer: lone CR ends a line")
            << kPage + "<Query>\ra\r</Query>\r" << QStringList{"trailer=~|<Query>|a|</Query>|~"};
        // A caption that opens a tag stays in its key line: nothing of the INI
        // part goes into the trailer.
        QTest::newRow("caption beginning with <Comment")
            << kPage + kBand + Element("1", "TDsgLabel", "AutoSize=0\r\nCaption=<Comment here\r\nVariable=<Query\r\n")
                   + Element("2", "TDsgLabel", "AutoSize=0\r\nCaption=x</Comment>\r\n") + "<Query>\r\nq\r\n</Query>\r\n"
            << QStringList{"elements=TDsgLabel@B,TDsgLabel@B", "e0.caption=<Comment here", "e1.caption=x</Comment>",
                           "trailer=~|<Query>|q|</Query>|~"};
    }
    // Runs one row. Beyond the row's own facts, a load without errors has to leave the window in
    // the state of an untouched document.
    void cases()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expect);
        TAppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("case.rep"));
        WriteAnsiFile(path, file);
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors, QList<QString>{});
        QCOMPARE(w->Caption(), path);
        // Setting properties during the load must not count as editing, or the window would open
        // as changed and with Save enabled.
        QVERIFY(!w->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        QVERIFY(w->FSelection.isEmpty());
        QVERIFY(w->MainQR->isVisible());
        // QCOMPARE wants the same type on both sides, hence the cast to QWidget.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->MainQR));
        // Loaded components leave the window's counters at 0, however many of them the file holds.
        QCOMPARE(w->FLabelCount + w->FBandCount + w->FMemoCount + w->FExprCount + w->FDBTextCount + w->FDBImageCount,
                 0);
        CheckWindow(w, expect);
    }

    // Page measures in either notation, under either locale separator.
    void pageMeasureNotation_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("mm");
        // Each value is run under both separators, and the separator begins the row name so that
        // the names stay distinct.
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            const QString s(sep);
            QTest::addRow("%s 12.5", qPrintable(s)) << sep << "12.5" << 12.5;
            QTest::addRow("%s 12,5", qPrintable(s)) << sep << "12,5" << 12.5;
            QTest::addRow("%s 10", qPrintable(s)) << sep << "10" << 10.0;
            QTest::addRow("%s 1E-5", qPrintable(s)) << sep << "1E-5" << 1e-5;
            QTest::addRow("%s 1,5E2", qPrintable(s)) << sep << "1,5E2" << 150.0;
            // With both marks in it, "1.000,5" is no number in this notation, so the margin stays
            // at its default of 10. The same goes for "abc".
            QTest::addRow("%s both marks", qPrintable(s)) << sep << "1.000,5" << 10.0;
            QTest::addRow("%s word", qPrintable(s)) << sep << "abc" << 10.0;
        }
    }
    void pageMeasureNotation()
    {
        QFETCH(QChar, separator);
        QFETCH(QString, value);
        QFETCH(double, mm);
        // Set before the fixture and the load, so that the whole opening runs under it; cleanup()
        // puts the former value back.
        FormatSettings().DecimalSeparator = separator;
        TAppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.rep"));
        WriteAnsiFile(path, kPage + "Page.LeftMargin=" + value + CRLF);
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(w->MainQR->Page().LeftMargin(), mm);
    }

    // A report written where the separator is a comma keeps its fractions
    // where it is a point.
    void commaFileUnderPoint()
    {
        FormatSettings().DecimalSeparator = u'.';
        TAppFixture f;
        TMDIChild* w = OpenReport(f, QStringLiteral(MALVO_TEST_DATA "/reports/comma-locale.rep"));
        QVERIFY(w);
        // The fractions must come out in full: had 100,5 been refused, the width would not read
        // 100.5. The last line also shows that an opening tag within a caption does not start the
        // trailer.
        CheckWindow(w, {"page=10 12.5 15.25 7.75 100.5x150.75 o0 p27", "bands=Header:1",
                        "e0.caption=<Comment> в надписа", "trailer=~|<Settings>|Разделител=,|</Settings>|~"});
    }

    // A landscape page wider than the window is reachable by scrolling and
    // opens at its top-left corner.
    void pageReachableAfterLoad()
    {
        TAppFixture f;
        TMDIChild* w = OpenReport(f, QStringLiteral(MALVO_TEST_DATA "/reports/every-kind.rep"));
        QVERIFY(w);
        // Letter landscape is 279.4 mm or 11 inches wide, and 11 * 96 = 1056 pixels.
        QCOMPARE(w->MainQR->Width(), 1056);  // Letter landscape
        QScrollArea* box = w->ScrollBox();
        // The scrolled widget has to reach the page's right and bottom edges, offset included;
        // otherwise part of the page could not be scrolled into view.
        QVERIFY(box->widget()->width() >= w->MainQR->Left() + w->MainQR->Width());
        QVERIFY(box->widget()->height() >= w->MainQR->Top() + w->MainQR->Height());
        QVERIFY(box->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(box->horizontalScrollBar()->value(), 0);
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }

    // The naming, cast and picture errors end the load where they arise: what
    // was read stays, the rest and the trailer are not read.
    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("expect");
        // Put after the faulty section in each row. Had the load gone on, a band named Late and a
        // Query block would show up in the window's facts.
        const QString tail = QStringLiteral("[Band9]\r\nName=Late\r\n<Query>\r\n</Query>\r\n");
        // Names are unique ignoring case. The second band exists already and has its type 4, but
        // no name. Its height is still 40 instead of 99, and its handlers are not set, hence the
        // final 0.
        QTest::newRow("same band name in another case")
            << kPage + "[Band1]\r\nName=Band1\r\n[Band2]\r\nBandType=4\r\nName=band1\r\nHeight=99\r\n" + tail
            << "A component named band1 already exists"
            << QStringList{"bands=Band1:0,:4", "b1=1 40 16777215 1 0 0000 0", "trailer="};
        // The report and the menu items are components of the same window, so their names are
        // taken for bands too.
        QTest::newRow("band named like the report")
            << kPage + "[Band1]\r\nName=MainQR\r\n" + tail << "A component named MainQR already exists"
            << QStringList{"bands=:0", "trailer="};
        QTest::newRow("band named like the menu item")
            << kPage + "[Band1]\r\nName=mSendToBack\r\n" + tail << "A component named mSendToBack already exists"
            << QStringList{"bands=:0"};
        QTest::newRow("band name not an identifier")
            << kPage + kBand + "[Band2]\r\nName=2nd band\r\n" + tail << "''2nd band'' is not a valid component name"
            << QStringList{"bands=B:2,:0", "trailer="};
        // The NUL is added as a QChar because a plain string literal would end at it when
        // converted to QString. The message shows both characters in escaped form.
        QTest::newRow("band name holding a NUL and a control character")
            << kPage + kBand + "[Band2]\r\nName=A" + QChar(0) + "B" + QChar(1) + "\r\n" + tail
            << "''A\\0B\\x01'' is not a valid component name" << QStringList{"bands=B:2,:0", "trailer="};
        // The name is found, but belongs to a component that cannot be a parent control. That is
        // an error, unlike a parent that does not exist, which is skipped in silence.
        QTest::newRow("parent names the popup menu")
            << kPage + kBand + Element("1", "TDsgShape") + "[2]\r\nType=TDsgLabel\r\nParent=FrontBackMenu\r\n" + tail
            << "Invalid class typecast" << QStringList{"elements=TDsgShape@B", "bands=B:2", "trailer="};
        QTest::newRow("parent names a menu item")
            << kPage + kBand + "[2]\r\nType=TDsgMemo\r\nParent=mbringtofront\r\n" + tail << "Invalid class typecast"
            << QStringList{"elements=", "trailer="};
        // Left and the file name were already set when the picture failed. The variable was not,
        // and the size is still 0x0. @DIR@ stands for the temporary folder, known only when the
        // test runs.
        QTest::newRow("picture of an unknown kind")
            << kPage + kBand + Element("1", "TDsgImage", "Left=7\r\nImageFile=@DIR@/pic.png\r\nVariable=v\r\n") + tail
            << "Unknown picture file extension (.png)"
            << QStringList{"elements=TDsgImage@B",
                           "e0.head=7,0,0,0 1 0 0000",
                           "e0.image=a1 c1 s0 [@DIR@/pic.png] own",
                           "e0.variable=",
                           "bands=B:2",
                           "trailer="};
        QTest::newRow("bitmap that is none")
            << kPage + kBand + Element("1", "TDsgImage", "ImageFile=@DIR@/pic.bmp\r\n") + tail
            << "Bitmap image is not valid" << QStringList{"elements=TDsgImage@B", "trailer="};
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        QFETCH(QStringList, expect);
        TAppFixture f;
        QTemporaryDir dir;
        // Both files have to exist: a missing one would give the placeholder and no error.
        WriteAnsiFile(dir.filePath(QStringLiteral("pic.png")), QStringLiteral("not a picture"));
        WriteAnsiFile(dir.filePath(QStringLiteral("pic.bmp")), QStringLiteral("not a picture"));
        const QString path = dir.filePath(QStringLiteral("bad.rep"));
        WriteAnsiFile(path, QString(file).replace(QStringLiteral("@DIR@"), dir.path()));
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors, QList<QString>{error});
        QCOMPARE(w->Caption(), path);
        QVERIFY(w->isVisible() && w->MainQR->isVisible());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->MainQR));
        QVERIFY(!w->FModified);
        QStringList fixed;
        // The expected texts name the same folder as the file, so they need the same replacement.
        for (const QString& item : expect)
            fixed << QString(item).replace(QStringLiteral("@DIR@"), dir.path());
        CheckWindow(w, fixed);
        // The program goes on with the window as it is.
        f.NewWindow();
        // The window of the failed load and the new one: the failure closed nothing and blocked
        // nothing.
        QCOMPARE(MainForm->Children().size(), 2);
    }

    // The trailer pass cannot read a folder: the I/O error ends the load.
    void folderAsReport()
    {
        TAppFixture f;
        QTemporaryDir dir;
        TMDIChild* w = OpenReport(f, dir.path());
        QVERIFY(w);
        // The sections come out empty without an error, so the page keeps its defaults. The
        // leading trailer entry is there before the read fails, hence "trailer=~" below.
        QCOMPARE(f.Seam.Errors, QList<QString>{QStringLiteral("File access denied")});
        QCOMPARE(w->Caption(), dir.path());
        CheckWindow(w, {"page=10 10 10 10 210x297 o0 p9", "bands=", "trailer=~"});
        QVERIFY(!w->FModified);
    }

    // A failing load leaves other windows as they were.
    void otherWindowUntouched()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.rep")), bad = dir.filePath(QStringLiteral("bad.rep"));
        WriteAnsiFile(good,
                      kPage + "Page.LeftMargin=20\r\n" + kBand + Element("1", "TDsgShape") + "<Query>\r\n</Query>\r\n");
        WriteAnsiFile(bad, kPage + "Page.LeftMargin=30\r\n[Band1]\r\nName=B\r\n[Band2]\r\nName=B\r\n");
        TMDIChild* first = OpenReport(f, good);
        TMDIChild* second = OpenReport(f, bad);
        QVERIFY(first && second && first != second);
        QCOMPARE(f.Seam.Errors.size(), 1);
        CheckWindow(first, {"page=10 10 20 10 210x297 o0 p9", "bands=B:2", "elements=TDsgShape@B",
                            "trailer=~|<Query>|</Query>|~"});
        // The margin of 30 and the first band stay, as does the second band, nameless because B
        // was taken.
        CheckWindow(second, {"page=10 10 30 10 210x297 o0 p9", "bands=B:0,:0"});
    }

    // Thousands of sections: every one is listed and read.
    void thousandsOfSections()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const int bands = 1500, perBand = 2;
        QString file = kPage;
        // One arg() call fills both places of %1, the section name and the band name.
        for (int b = 1; b <= bands; ++b)
            file += QStringLiteral("[Band%1]\r\nName=B%1\r\nBandType=2\r\nHeight=1\r\n").arg(b);
        int n = 1;
        // Elements are numbered on through all bands, so their sections run from [1] to [3000].
        for (int b = 1; b <= bands; ++b)
            for (int k = 0; k < perBand; ++k)
                file += QStringLiteral("[%1]\r\nType=TDsgShape\r\nParent=B%2\r\nLeft=%3\r\n").arg(n++).arg(b).arg(k);
        const QString path = dir.filePath(QStringLiteral("big.rep"));
        WriteAnsiFile(path, file + "<Settings>\r\nend\r\n</Settings>\r\n");
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors, QList<QString>{});
        QCOMPARE(w->MainQR->Bands().size(), qsizetype(bands));
        QList<TQRPrintable*> elements;
        CollectElements(w->MainQR, elements);
        QCOMPARE(elements.size(), qsizetype(bands * perBand));
        // The walk ends in band B1500, and its last shape has Left 1, the highest value of k. This
        // shows that the end of the list was read, not just its beginning.
        QCOMPARE(dynamic_cast<TComponent*>(elements.last()->parentWidget())->Name(), QStringLiteral("B%1").arg(bands));
        QCOMPARE(elements.last()->Left(), perBand - 1);
        // The inner parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(w->FTrailer, (QStringList{CRLF, "<Settings>", "end", "</Settings>", CRLF}));
    }

    // The bands of a loaded file are stacked once, at the end of the load,
    // also of a load that an error ends: the same order and places as when
    // each band is stacked the moment it is made, and a right-aligned
    // expression against the right edge of its band.
    void bandsStackedAsWhenMadeOneByOne_data()
    {
        QTest::addColumn<int>("failAt");  // the band whose name ends the load, -1 for none
        QTest::newRow("whole file") << -1;
        QTest::newRow("ended by a duplicate name") << 17;
    }
    // Builds the same bands a second time in a plain TQuickRep, one after another, and compares
    // order and places with the loaded window.
    void bandsStackedAsWhenMadeOneByOne()
    {
        QFETCH(int, failAt);
        const int count = 40;
        // A fixed seed, so that each run has the same bands and a failure can be repeated.
        QRandomGenerator rng(99);
        QList<std::pair<int, int>> bands;  // type, height
        QString file = kPage + "Page.LeftMargin=15\r\nPage.TopMargin=7.5\r\nPage.PaperSize=A5\r\n";
        for (int i = 0; i < count; ++i) {
            // Types run from 0 to 10 and heights from 0 to 119. The braces evaluate from left to
            // right, so the type is drawn before the height.
            bands.append({int(rng.bounded(11)), int(rng.bounded(120))});
            file += QStringLiteral("[Band%1]\r\nBandType=%2\r\nName=%3\r\nHeight=%4\r\n")
                        .arg(i)
                        .arg(bands[i].first)
                        .arg(i == failAt ? QStringLiteral("B0") : QStringLiteral("B%1").arg(i))
                        .arg(bands[i].second);
        }
        file += QStringLiteral(
            "[1]\r\nType=TDsgExpr\r\nParent=B5\r\nLeft=3\r\nWidth=50\r\nHeight=12\r\n"
            "AutoSize=0\r\nAlignment=RightJustify\r\nAlignToBand=1\r\n");
        TAppFixture f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stack.rep"));
        WriteAnsiFile(path, file);
        TMDIChild* w = OpenReport(f, path);
        QVERIFY(w);
        QCOMPARE(f.Seam.Errors.size(), failAt < 0 ? 0 : 1);

        TQuickRep made(nullptr);
        made.Page().SetLeftMargin(15);
        made.Page().SetTopMargin(7.5);
        made.Page().SetPaperSize(TQRPaperSize::A5);
        QList<TQRBand*> order;  // in creation order
        // With failAt 17 the load leaves 18 bands, 0 to 17: the one whose name failed has been
        // made too.
        for (int i = 0; i < (failAt < 0 ? count : failAt + 1); ++i) {
            auto* b = new TQRBand(nullptr, &made);
            b->SetBandType(TQRBandType(bands[i].first));
            // The load stops before this band's height is read, so its counterpart keeps the
            // height it was made with.
            if (i != failAt)
                b->SetHeight(bands[i].second);
            order << b;
        }
        QList<TQRBand*> loaded;
        for (int i = 0; i < w->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TDsgBand*>(w->Components(i)))
                loaded << b;
        QCOMPARE(loaded.size(), order.size());
        const QList<TQRBand*> stackedMade = made.Bands(), stacked = w->MainQR->Bands();
        QCOMPARE(stacked.size(), stackedMade.size());
        auto geometry = [](const TQRBand* b) { return QRect(b->Left(), b->Top(), b->Width(), b->Height()); };
        for (qsizetype i = 0; i < stacked.size(); ++i) {
            // The two reports hold different objects, so each band is compared by its place in the
            // order of creation.
            QCOMPARE(loaded.indexOf(stacked[i]), order.indexOf(stackedMade[i]));
            QCOMPARE(geometry(stacked[i]), geometry(stackedMade[i]));
        }
        if (failAt < 0) {
            QList<TQRPrintable*> elements;
            CollectElements(w->MainQR, elements);
            QCOMPARE(elements.size(), 1);
            // The expression is 50 wide and aligned to the right edge, which overrides the Left=3
            // of the file. With a failing load its section is not reached, so this is checked for
            // the whole file alone.
            QCOMPARE(elements[0]->Left(), loaded[5]->Width() - 50);
        }
    }

    // Any bytes load what they can or stop with a message; the program goes on.
    void arbitraryBytes()
    {
        TAppFixture f;
        QTemporaryDir dir;
        const QByteArray seed = ReadFileBytes(QStringLiteral(MALVO_TEST_DATA "/reports/every-kind.rep"));
        QVERIFY(!seed.isEmpty());
        // The fixed seed makes the noise the same in each run.
        QRandomGenerator rng(4711);
        const QString path = dir.filePath(QStringLiteral("noise.rep"));
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = seed;
            const int edits = 1 + int(rng.bounded(30));
            for (int k = 0; k < edits; ++k) {
                // The position must fall on an existing byte. A removal takes at most 39 bytes, so
                // a seed file longer than 30 * 39 = 1170 bytes cannot run empty.
                const int at = int(rng.bounded(bytes.size()));
                // Overwrites one byte, cuts out a piece, or copies a piece of the file to another
                // place. The last of these also yields repeated sections and names.
                switch (rng.bounded(3)) {
                case 0: bytes[at] = char(rng.bounded(256)); break;
                case 1: bytes.remove(at, int(rng.bounded(40))); break;
                default: bytes.insert(at, bytes.mid(int(rng.bounded(bytes.size())), int(rng.bounded(60)))); break;
                }
            }
            // Rounds 9, 19, 29 and 39 drop the edited report and use pure noise of 0 to 1999
            // bytes, so that input without any valid section is tried as well.
            if (round % 10 == 9) {
                bytes.resize(int(rng.bounded(2000)));
                for (char& c : bytes)
                    c = char(rng.bounded(256));
            }
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            // Closed before the load, so that the buffered bytes are on disk when the report is
            // opened.
            out.close();
            TMDIChild* w = OpenReport(f, path);
            QVERIFY(w);
            QVERIFY(!w->FModified);
            // The list grows over the rounds, as the fixture is shared. One error at most for each
            // load bounds it by round + 1.
            QVERIFY(f.Seam.Errors.size() <= round + 1);
            // Each window goes before the next round begins; the count of 0 at the end confirms
            // that a damaged file does not keep its window from closing.
            w->Close();
            f.Settle();
        }
        QCOMPARE(MainForm->Children().size(), 0);
    }
};

MALVO_TEST_MAIN(TestLoad)

#include "tst_load.moc"
