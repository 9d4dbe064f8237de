/*
 * Builds report files in memory and returns them as bytes. GenerateReport collects section headers
 * and key=value lines in a TLines: the options, then the bands, then the elements, which name a
 * band as their parent; StringToAnsi converts the whole text at the end. Head writes the keys all
 * kinds share and TextKind those of the kinds with a font. The other two generators append plain
 * ASCII straight to a byte array.
 */
#include "ReportGen.h"

#include "platform/Encoding.h"

#include <QString>

namespace {
struct TLines {
    QString Text;
    void Section(const QString& name) { Text += QStringLiteral("[%1]\r\n").arg(name); }
    void Key(const char* key, const QString& value)
    {
        Text += QLatin1String(key);
        Text += u'=';
        Text += value;
        Text += QStringLiteral("\r\n");
    }
    void Key(const char* key, int value) { Key(key, QString::number(value)); }
};

// i is the element's index from 0; it alone decides the position and the frame.
void Head(TLines& l, const char* type, const QString& band, int i)
{
    l.Key("Type", QLatin1String(type));
    l.Key("Parent", band);
    // Left stays within 0 to 599 and Top within 0 to 59, so with a height of 17 the element ends
    // inside the band's 80. Element 20 gets Left 740 % 600 = 140 and Top 260 % 60 = 20. Positions
    // repeat after 600 elements, so larger reports stack elements on the same spots.
    l.Key("Left", (i * 37) % 600);
    l.Key("Top", (i * 13) % 60);
    l.Key("Height", 17);
    l.Key("Width", 65);
    l.Key("Frame.Width", 1);
    l.Key("Frame.Color", 0);
    // Odd elements get all four frame lines, even ones none.
    for (const char* k : {"Frame.DrawTop", "Frame.DrawBottom", "Frame.DrawLeft", "Frame.DrawRight"})
        l.Key(k, i % 2);
}

void TextKind(TLines& l, int autoSize = 0)
{
    l.Key("AutoSize", autoSize);
    l.Key("Alignment", QStringLiteral("LeftJustify"));
    l.Key("Font.Charset", 204);
    l.Key("Font.Color", 0);
    l.Key("Font.Name", QStringLiteral("Tahoma"));
    l.Key("Color", 16777215);
    l.Key("Font.Style", QStringLiteral("Bold"));
    l.Key("Font.Size", 8);
}
}  // namespace

// bands must be at least 1 when there are elements, as the band is chosen by i % bands.
QByteArray GenerateReport(int elements, int bands)
{
    TLines l;
    l.Section(QStringLiteral("Options"));
    for (const char* k : {"Page.BottomMargin", "Page.TopMargin", "Page.LeftMargin", "Page.RightMargin"})
        l.Key(k, 10);
    l.Key("Page.Length", 297);
    l.Key("Page.Width", 210);
    l.Key("Page.Orientation", 0);
    l.Key("Page.PaperSize", QStringLiteral("A4"));
    for (int b = 1; b <= bands; ++b) {
        l.Section(QStringLiteral("Band%1").arg(b));
        // The first band alone gets type 0, so a report of one band has no band of type 2.
        l.Key("BandType", b == 1 ? 0 : 2);
        l.Key("Name", QStringLiteral("Band%1").arg(b));
        l.Key("Enabled", 1);
        l.Key("Height", 80);
        l.Key("Color", 16777215);
        l.Key("Frame.Width", 1);
        l.Key("Frame.Color", 1);
        for (const char* k : {"Frame.DrawBottom", "Frame.DrawTop", "Frame.DrawLeft", "Frame.DrawRight"})
            l.Key(k, 0);
    }
    for (int i = 0; i < elements; ++i) {
        // Bands count from 1: with 10 bands, element 23 goes to Band4.
        const QString band = QStringLiteral("Band%1").arg(i % bands + 1);
        const QString no = QString::number(i);
        // Sections count from 1 but the names inside use i, so section [8] holds a label with
        // Variable=var7.
        l.Section(QString::number(i + 1));
        // The kind follows i % 7 and the band i % bands: with 10 bands every band gets a mix of
        // kinds, with 7 each band would hold a single kind.
        switch (i % 7) {
        case 0:
            Head(l, "TDsgLabel", band, i);
            TextKind(l, 1);
            // #13#10 is written out as characters, since a real line break would end the key's
            // line.
            l.Key("Caption", QStringLiteral("Итого %1#13#10Сумма").arg(no));
            l.Key("Transparent", 1);
            l.Key("AutoStretch", 0);
            l.Key("WordWrap", 1);
            l.Key("Variable", QStringLiteral("var") + no);
            break;
        case 1:
            Head(l, "TDsgShape", band, i);
            l.Key("Shape", QStringLiteral("Circle"));
            l.Key("Brush.Color", 16777215);
            l.Key("Pen.Color", 0);
            l.Key("Pen.Width", 1);
            break;
        case 2:
            Head(l, "TDsgDBText", band, i);
            TextKind(l);
            l.Key("DataField", QStringLiteral("FIELD") + no);
            l.Key("Transparent", 1);
            break;
        case 3:
            Head(l, "TDsgMemo", band, i);
            TextKind(l);
            l.Key("AutoStretch", 0);
            l.Key("WordWrap", 1);
            l.Key("Text", QStringLiteral("first %1#13#10second#13#10").arg(no));
            l.Key("Transparent", 1);
            l.Key("Variable", QString());
            break;
        case 4:
            Head(l, "TDsgImage", band, i);
            l.Key("AutoSize", 0);
            l.Key("Center", 1);
            l.Key("Stretch", 0);
            l.Key("ImageFile", QString());
            l.Key("Variable", QString());
            break;
        case 5:
            Head(l, "TDsgExpr", band, i);
            TextKind(l);
            l.Key("Expression", QStringLiteral("SUM(F%1)").arg(no));
            l.Key("AutoStretch", 0);
            l.Key("AlignToBand", 0);
            l.Key("WordWrap", 1);
            l.Key("Variable", QString());
            break;
        default:
            Head(l, "TDsgDBImage", band, i);
            l.Key("DataField", QStringLiteral("PIC") + no);
            l.Key("Center", 1);
            l.Key("Stretch", 0);
            break;
        }
    }
    // Not a key=value line, so it is appended to the text directly.
    l.Text += QStringLiteral("\r\n<Comment>\r\nmade for the benchmarks\r\n</Comment>\r\n");
    return StringToAnsi(l.Text);
}

QByteArray GenerateSmallSections(int count)
{
    QByteArray out = "[Options]\r\nPage.PaperSize=A4\r\n[Band1]\r\nName=Band1\r\nBandType=2\r\nHeight=80\r\n";
    // A section takes 18 bytes plus the digits of its number, so 26 is enough up to 8 digits. The
    // cast keeps the product from overflowing int.
    out.reserve(out.size() + qsizetype(count) * 26);
    for (int i = 1; i <= count; ++i) {
        out += '[';
        out += QByteArray::number(i);
        out += "]\r\nParent=Band1\r\n";
    }
    return out;
}

QByteArray GenerateLongCaption(qsizetype bytes)
{
    QByteArray out =
        "[Options]\r\nPage.PaperSize=A4\r\n[Band1]\r\nName=Band1\r\nBandType=2\r\nHeight=80\r\n"
        "[1]\r\nType=TDsgLabel\r\nParent=Band1\r\nLeft=10\r\nTop=10\r\nWidth=200\r\nHeight=40\r\n"
        "AutoSize=0\r\nWordWrap=1\r\nFont.Name=Tahoma\r\nFont.Size=8\r\nCaption=";
    out.reserve(out.size() + bytes + 2);
    static const char word[] = "abcdefghij ";
    // The index runs over ten letters and the blank and never reaches the closing null. 25 bytes
    // give two words, each with its blank, and "abc".
    for (qsizetype i = 0; i < bytes; ++i)
        out += word[i % 11];
    out += "\r\n";
    return out;
}
