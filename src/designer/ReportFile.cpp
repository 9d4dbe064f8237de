/*
 * Turns a report file into bands and elements on a design window, and turns them back into the
 * same bytes. On reading, the bytes are split into an INI part and trailer blocks, the page is
 * set, and each later section makes one band or one element through the kind table. On writing,
 * the options, the bands and a walk of the control tree fill an in-memory INI object, and the
 * trailer follows it. Both directions share that INI object through a member slot that is filled
 * only while a read or write runs, so the section methods work only inside it. Bands come before
 * elements in the file because an element finds its parent by name among the components already
 * made.
 */
#include "designer/ReportFile.h"

#include <QFileInfo>

#include "designer/DsgClasses.h"
#include "designer/ElementKinds.h"
#include "designer/ReportFormat.h"
#include "platform/Encoding.h"
#include "platform/FileAccess.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kCrLf = QStringLiteral("\r\n");

// Holds an INI object in its slot for the time of one read or write and
// always releases it, also when an error ends the read or the write.
class TIniHold {
public:
    // Takes ownership of ini and destroys whatever the slot held before. The slot is kept by
    // reference, so it must outlive the hold.
    TIniHold(std::unique_ptr<TIniFile>& slot, TIniFile* ini) : FSlot(slot) { FSlot.reset(ini); }
    ~TIniHold() { FSlot.reset(); }
    TIniHold(const TIniHold&) = delete;
    TIniHold& operator=(const TIniHold&) = delete;

private:
    std::unique_ptr<TIniFile>& FSlot;
};

// The keys of one section as read, with the reader's defaults.
struct TSectionReader {
    // Borrowed, not owned: a section reader is good only while the hold on the INI object lasts.
    const TIniFile& Ini;
    QString Section;

    QString Str(const char* key, const QString& def = QString()) const
    {
        return Ini.ReadString(Section, QLatin1StringView(key), def);
    }
    int Int(const char* key, int def) const { return Ini.ReadInteger(Section, QLatin1StringView(key), def); }
    bool Bool(const char* key, bool def) const { return Ini.ReadBool(Section, QLatin1StringView(key), def); }
    // A page measure, in either decimal notation.
    double Measure(const char* key, double def) const { return PageMeasureFromText(Str(key), def); }
};

// The keys of one section as written.
struct TSectionWriter {
    TIniFile& Ini;
    QString Section;

    // A line break in any text is written as in a multi-line text: a lone CR
    // or LF, pasted into a caption or a file name, would cut the value on
    // reading and make the rest lines of their own (a section header even).
    void Str(const char* key, const QString& value)
    {
        // Encoding twice does no harm: "a", LF, "b" becomes "a#13#10b", which holds no CR or LF
        // any more, so text that a caller has already encoded passes through unchanged.
        Ini.WriteString(Section, QString::fromLatin1(key), EncodeMultiLine(value));
    }
    void Int(const char* key, int value) { Ini.WriteInteger(Section, QString::fromLatin1(key), value); }
    void Bool(const char* key, bool value) { Ini.WriteBool(Section, QString::fromLatin1(key), value); }
    void Measure(const char* key, double mm) { Str(key, PageMeasureText(mm)); }
};

[[noreturn]] void RaiseIniWrite(const QString& path)
{
    throw EIniFileException(Exception::Fmt(QString::fromLatin1(SysMsg::IniWrite), {path}));
}

// The common head of every element section.
void ReadHead(const TSectionReader& r, TQRPrintable* e)
{
    // The four numbers are read first and applied in one SetBounds call, so the element never has
    // bounds that are half from the file. A missing key gives 0.
    const int left = r.Int("Left", 0);
    const int top = r.Int("Top", 0);
    const int height = r.Int("Height", 0);
    const int width = r.Int("Width", 0);
    e->SetBounds(left, top, width, height);
    TQRFrame& f = e->Frame();
    f.SetWidth(r.Int("Frame.Width", 1));
    f.SetColor(r.Int("Frame.Color", 0));
    f.SetDrawTop(r.Bool("Frame.DrawTop", false));
    f.SetDrawBottom(r.Bool("Frame.DrawBottom", false));
    f.SetDrawLeft(r.Bool("Frame.DrawLeft", false));
    f.SetDrawRight(r.Bool("Frame.DrawRight", false));
}

void WriteHead(TSectionWriter& w, const TQRPrintable* e)
{
    w.Str("Type", e->ClassName());
    // The parent is stored by name alone. A parent widget that is no component gives an empty
    // name.
    const auto* parent = dynamic_cast<const TComponent*>(e->parentWidget());
    w.Str("Parent", parent ? parent->Name() : QString());
    w.Int("Left", e->Left());
    w.Int("Top", e->Top());
    w.Int("Height", e->Height());
    w.Int("Width", e->Width());
    const TQRFrame& f = e->Frame();
    w.Int("Frame.Width", f.Width());
    w.Int("Frame.Color", f.Color());
    w.Bool("Frame.DrawTop", f.DrawTop());
    w.Bool("Frame.DrawBottom", f.DrawBottom());
    w.Bool("Frame.DrawLeft", f.DrawLeft());
    w.Bool("Frame.DrawRight", f.DrawRight());
}

// The keys the four text kinds share, after the head.
void ReadTextKeys(const TSectionReader& r, TQRCustomLabel* e)
{
    e->SetAutoSize(r.Bool("AutoSize", true));
    // The word must match in letter case too. A missing or unknown word gives -1 and leaves the
    // alignment the element was made with.
    const int alignment = WordIndex(kAlignmentWords, r.Str("Alignment"));
    if (alignment >= 0)
        e->SetAlignment(TAlignment(alignment));
    TFont& font = e->Font();
    // Only the low byte counts as the character set: 460 is taken as 204, and -1 as 255.
    font.SetCharset(r.Int("Font.Charset", RUSSIAN_CHARSET) & 0xFF);
    font.SetColor(r.Int("Font.Color", 0));
    font.SetName(r.Str("Font.Name", QStringLiteral("Tahoma")));
    e->SetColor(r.Int("Color", clWhite));
    // The style words are searched for inside the text, so they may run together in any order:
    // "BoldItalic" sets both bold and italic.
    font.SetStyle(FontStyleFromText(r.Str("Font.Style")));
    font.SetSize(r.Int("Font.Size", 0));
}

void WriteTextKeys(TSectionWriter& w, const TQRCustomLabel* e)
{
    w.Bool("AutoSize", e->AutoSize());
    // An ordinal outside the word table is written as an empty text, which matches no word on
    // reading.
    w.Str("Alignment", WordOf(kAlignmentWords, int(e->Alignment())));
    const TFont& font = e->Font();
    w.Int("Font.Charset", font.Charset());
    w.Int("Font.Color", font.Color());
    w.Str("Font.Name", font.Name());
    w.Int("Color", e->Color());
    w.Str("Font.Style", FontStyleText(font.Style()));
    w.Int("Font.Size", font.Size());
}

}  // namespace

// --- reading ---

TReportReader::TReportReader(TComponent* owner, TQuickRep* report) : FOwner(owner), FReport(report) {}

// Defined here, where TIniFile is a complete type: the header only declares it, and the unique_ptr
// member needs the full type to destroy it.
TReportReader::~TReportReader() = default;

void TReportReader::ReadFile(const QString& path, QStringList& trailer)
{
    int readError = 0;
    // A failed read is only noted here, not raised, so that the INI part still runs and puts the
    // page defaults into the report before the error goes out.
    const QByteArray bytes = ReadRegularFile(path, readError);
    // The blocks are gathered in a local list and reach the caller's trailer only after the INI
    // part has succeeded.
    QStringList blocks;
    ReadIniPart(path, SplitBlocks(bytes, blocks));
    // The trailer blocks: the text after the INI part.
    if (readError != 0) {
        // Must come before the raise, since nothing after it runs.
        trailer = QStringList{kCrLf};
        RaiseInOutError(readError);
    }
    trailer = std::move(blocks);
}

QStringList TReportReader::ReadBytes(const QByteArray& bytes)
{
    QStringList blocks;
    // There is no file behind these bytes, so the INI object gets an empty name.
    ReadIniPart(QString(), SplitBlocks(bytes, blocks));
    return blocks;
}

QByteArray TReportReader::SplitBlocks(const QByteArray& bytes, QStringList& blocks)
{
    // The text is decoded for the scan alone and let go before the INI
    // reader runs.
    QList<std::pair<qsizetype, qsizetype>> blockLines;
    // The scan gives positions in the decoded text, and the next line uses them as byte positions,
    // so the two agree only while decoding gives one character per byte. Example: in "x=1",
    // "<Query>", "</Query>", each ended by CR LF, the block lines start at 5 and 14 and are joined
    // into one run of 19, which leaves the first 5 bytes for the INI reader.
    blocks = ScanTrailer(AnsiToString(bytes), &blockLines);
    return WithoutBlockLines(bytes, blockLines);
}

void TReportReader::ReadIniPart(const QString& fileName, const QByteArray& bytes)
{
    // The section readers all read through FReadIni, so the hold has to be in place before any of
    // them is called.
    TIniHold hold(FReadIni, new TIniFile(fileName, bytes));
    // The bands are sorted and stacked once, when all are read.
    const TQuickRep::TArrangeHold arrange(*FReport);
    FSections = FReadIni->ReadSections();
    ReadPageSettings();
    // The first section is passed over by its position, not by its name. The writer puts "Options"
    // there, and ReadPageSettings has already read it by name.
    for (qsizetype i = 1; i < FSections.size(); ++i) {
        const QString& section = FSections[i];
        // Bands are told by the section name, in any letter case, and elements by their Type key.
        // The writer's element sections have plain numbers for names, so the two do not meet.
        if (section.startsWith(QLatin1String("Band"), Qt::CaseInsensitive)) {
            ReadBandSection(section, FReport);
            continue;
        }
        const TSectionReader r{*FReadIni, section};
        // A section with a missing or unknown Type is skipped without an error. Otherwise the
        // table's member pointer picks the section reader.
        if (const TElementKind* kind = KindNamed(r.Str("Type")))
            (this->*kind->Read)(section, r.Str("Parent"));
    }
}

void TReportReader::ReadPageSettings()
{
    const TSectionReader page{*FReadIni, kOptions};
    TQRPage& p = FReport->Page();
    // "12,5" and "12.5" both read as 12.5, and a text that is no number gives the default.
    p.SetBottomMargin(page.Measure("Page.BottomMargin", 10));
    p.SetTopMargin(page.Measure("Page.TopMargin", 10));
    p.SetLeftMargin(page.Measure("Page.LeftMargin", 10));
    p.SetRightMargin(page.Measure("Page.RightMargin", 10));
    // Only the two orientations the format knows; another number leaves
    // the page as it is.
    const int orientation = page.Int("Page.Orientation", 0) & 0xFF;
    if (orientation == poPortrait || orientation == poLandscape)
        p.SetOrientation(TPrinterOrientation(orientation));
    // Here letter case does not matter, so "a4" is found as well as "A4". An unknown word leaves
    // the paper size as it is.
    const int paper = WordIndexIgnoringCase(kPaperSizeWords, page.Str("Page.PaperSize", QStringLiteral("A4")));
    if (paper >= 0)
        p.SetPaperSize(TQRPaperSize(paper));
    // Set after the paper size, so that the file's own length and width are the last to be
    // applied.
    p.SetLength(page.Measure("Page.Length", 297));
    p.SetWidth(page.Measure("Page.Width", 210));
}

template <class E>
void TReportReader::HookEvents(E* e) const
{
    // The handlers are copied into the element now, so Events has to be filled before the read
    // starts; a later change does not reach elements already made.
    e->OnMouseClick = Events.OnMouseClick;
    e->OnLeftUp = Events.OnLeftUp;
    // Decided at compile time: for a band the assignment is not compiled at all, so the band class
    // needs no matching OnMove.
    if constexpr (!std::is_same_v<E, TDsgBand>)
        e->OnMove = Events.OnMove;
}

void TReportReader::ReadBandSection(const QString& section, TQuickRep* report)
{
    const TSectionReader r{*FReadIni, section};
    // FOwner owns the band from here on, so nothing has to delete it when a later key raises an
    // error.
    auto* band = new TDsgBand(FOwner, report);
    // Band types outside the format's eleven leave the band a title band.
    const int type = r.Int("BandType", 0) & 0xFF;
    // The mask has already made the number 0 to 255, so an upper bound is enough: -1 becomes 255
    // and is turned down.
    if (type <= rbChild)
        band->SetBandType(TQRBandType(type));
    // Elements further down the file look for their parent by this name, so it must be set before
    // their sections are read.
    band->SetName(r.Str("Name"));
    band->SetBandEnabled(r.Bool("Enabled", true));
    band->SetHeight(r.Int("Height", 0));
    band->SetColor(r.Int("Color", clWhite));
    TQRFrame& f = band->Frame();
    f.SetWidth(r.Int("Frame.Width", 1));
    // The frame defaults differ from those of an element: a band without these keys has all four
    // lines drawn and colour 1, an element has no lines and colour 0.
    f.SetColor(r.Int("Frame.Color", 1));
    f.SetDrawBottom(r.Bool("Frame.DrawBottom", true));
    f.SetDrawTop(r.Bool("Frame.DrawTop", true));
    f.SetDrawLeft(r.Bool("Frame.DrawLeft", true));
    f.SetDrawRight(r.Bool("Frame.DrawRight", true));
    HookEvents(band);
}

// A component that is no control raises the invalid-cast error before
// anything is made.
template <class E>
E* TReportReader::NewElement(const QString& section, const QString& parentName)
{
    TControl* parent = CheckedCast<TControl>(FOwner->FindComponent(parentName));
    // A parent name that nothing bears drops the element: the caller gets null and leaves the rest
    // of the section unread.
    if (!parent)
        return nullptr;
    auto* e = new E(FOwner, parent);
    // The bounds and frame are applied here, before the caller sets the keys of its own kind.
    ReadHead(TSectionReader{*FReadIni, section}, e);
    return e;
}

void TReportReader::ReadLabelSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgLabel>(section, parentName);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetCaption(DecodeMultiLine(r.Str("Caption")));
    e->SetTransparent(r.Bool("Transparent", true));
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    e->SetVariable(r.Str("Variable"));
    HookEvents(e);
}

void TReportReader::ReadShapeSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgShape>(section, parentName);
    if (!e)
        return;
    // As with the alignment, only an exact word changes the shape.
    const int shape = WordIndex(kShapeWords, r.Str("Shape"));
    if (shape >= 0)
        e->SetShape(TQRShapeType(shape));
    e->Brush().SetColor(r.Int("Brush.Color", clWhite));
    e->Pen().SetColor(r.Int("Pen.Color", 0));
    e->Pen().SetWidth(r.Int("Pen.Width", 1));
    HookEvents(e);
}

void TReportReader::ReadDBTextSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgDBText>(section, parentName);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetDataField(r.Str("DataField"));
    e->SetTransparent(r.Bool("Transparent", true));
    HookEvents(e);
}

void TReportReader::ReadMemoSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgMemo>(section, parentName);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    // The encoded breaks become CR LF again and then split the text: "a#13#10b#13#10" gives the
    // two lines "a" and "b", as a break at the very end starts no further line.
    e->SetLines(TextToLines(DecodeMultiLine(r.Str("Text"))));
    e->SetTransparent(r.Bool("Transparent", true));
    e->SetVariable(r.Str("Variable"));
    HookEvents(e);
}

void TReportReader::ReadImageSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgImage>(section, parentName);
    if (!e)
        return;
    e->SetAutoSize(r.Bool("AutoSize", true));
    e->SetCenter(r.Bool("Center", true));
    e->SetStretch(r.Bool("Stretch", false));
    e->SetImageFile(r.Str("ImageFile"));
    e->SetVariable(r.Str("Variable"));
    // Tested after ImageFile is set. A folder or an empty name also counts as no file, and a
    // relative name is looked up from the current directory. Only the picture is replaced here.
    if (!QFileInfo(e->ImageFile()).isFile() && !Placeholder.isNull())
        e->Picture().AssignBitmap(Placeholder);
    HookEvents(e);
}

void TReportReader::ReadExprSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgExpr>(section, parentName);
    if (!e)
        return;
    ReadTextKeys(r, e);
    // Expressions may span lines, so they are decoded in the same way as captions and memo texts.
    e->SetExpression(DecodeMultiLine(r.Str("Expression")));
    e->SetAlignToBand(r.Bool("AlignToBand", false));
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    e->SetVariable(r.Str("Variable"));
    HookEvents(e);
}

void TReportReader::ReadDBImageSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgDBImage>(section, parentName);
    if (!e)
        return;
    e->SetDataField(r.Str("DataField"));
    e->SetCenter(r.Bool("Center", true));
    e->SetStretch(r.Bool("Stretch", false));
    HookEvents(e);
}

// --- writing ---

TReportWriter::TReportWriter(const TQuickRep* report) : FReport(report) {}

TReportWriter::~TReportWriter() = default;

void TReportWriter::WriteFile(const QString& path, const TComponent& owner, QWidget* root, const QStringList& trailer)
{
    TFileReplace f(path);
    // The INI object starts from empty bytes, so keys of the file being replaced do not carry
    // over. The whole part is built in memory before the file is opened.
    TIniHold hold(FWriteIni, new TIniFile(QString(), QByteArray()));
    WriteIniPart(owner, root);
    // The INI object hands its bytes over piece by piece, and each piece goes straight into the
    // new file. A failed open skips the writing and raises the same error.
    if (!f.Open() || !FWriteIni->WriteBytes([&f](const QByteArray& piece) { return f.Write(piece); }))
        RaiseIniWrite(path);
    // Sync comes before Commit, so the new content is flushed before it takes the old file's
    // place. A raise on the way out never reaches Commit.
    if (!f.Write(TrailerBytes(trailer)) || !f.Sync())
        RaiseInOutError(f.Error());
    if (!f.Commit())
        RaiseIniWrite(path);
}

QByteArray TReportWriter::IniPartBytes(const TComponent& owner, QWidget* root)
{
    TIniHold hold(FWriteIni, new TIniFile(QString(), QByteArray()));
    WriteIniPart(owner, root);
    return FWriteIni->Bytes();
}

void TReportWriter::WriteIniPart(const TComponent& owner, QWidget* root)
{
    // Must stay the first section written, because the reader passes over the first one when it
    // looks for bands and elements.
    WriteOptionsSection();
    int bandNumber = 1;
    // Numbers count bands only, not the owner's other components: label, band, shape, band gives
    // "Band1" and "Band2".
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto* band = dynamic_cast<TDsgBand*>(owner.Components(i)))
            WriteBandSection(band, QStringLiteral("Band") + QString::number(bandNumber++));
    int elementNumber = 1;
    WriteElements(root, elementNumber);
}

QByteArray TReportWriter::TrailerBytes(const QStringList& trailer)
{
    QString text;
    for (const QString& item : trailer)
        text += item + kCrLf;
    // An empty trailer thus still writes one line end. An item that is itself CR LF comes out as
    // two line ends, but the blank lines do not pile up from save to save, since the scan ignores
    // them outside a block.
    text += kCrLf;
    return StringToAnsi(text);
}

void TReportWriter::WriteElements(QWidget* parent, int& counter)
{
    // The walk runs over a list of its own that holds just the widgets; other child objects, such
    // as timers, are left out.
    QList<QWidget*> children;
    for (QObject* o : parent->children())
        if (o->isWidgetType())
            children << static_cast<QWidget*>(o);
    // Qt keeps child widgets in stacking order, the lowest first, so the section numbers follow
    // the z-order, and reading the sections in that order stacks the elements the same way again.
    for (QWidget* child : children) {
        auto* c = dynamic_cast<TComponent*>(child);
        if (const TElementKind* kind = KindOf(c)) {
            kind->Write(*this, *c, QString::number(counter));
            ++counter;
        }
        // Goes down into every child, element or not: a band gets no section here, yet its
        // elements do. With a label and a shape on one band and a memo on the next, the shared
        // counter gives "1", "2" and "3".
        WriteElements(child, counter);
    }
}

void TReportWriter::WriteOptionsSection()
{
    TSectionWriter w{*FWriteIni, kOptions};
    const TQRPage& p = FReport->Page();
    w.Measure("Page.BottomMargin", p.BottomMargin());
    w.Measure("Page.TopMargin", p.TopMargin());
    w.Measure("Page.LeftMargin", p.LeftMargin());
    w.Measure("Page.RightMargin", p.RightMargin());
    w.Measure("Page.Length", p.Length());
    w.Measure("Page.Width", p.Width());
    w.Int("Page.Orientation", int(p.Orientation()));
    w.Str("Page.PaperSize", WordOf(kPaperSizeWords, int(p.PaperSize())));
}

void TReportWriter::WriteBandSection(TDsgBand* band, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    w.Int("BandType", int(band->BandType()));
    w.Str("Name", band->Name());
    w.Bool("Enabled", band->BandEnabled());
    // Of the band's bounds only the height is kept, because the report stacks the bands itself
    // after reading.
    w.Int("Height", band->Height());
    w.Int("Color", band->Color());
    const TQRFrame& f = band->Frame();
    w.Int("Frame.Width", f.Width());
    w.Int("Frame.Color", f.Color());
    w.Bool("Frame.DrawBottom", f.DrawBottom());
    w.Bool("Frame.DrawTop", f.DrawTop());
    w.Bool("Frame.DrawLeft", f.DrawLeft());
    w.Bool("Frame.DrawRight", f.DrawRight());
}

void TReportWriter::WriteLabelSection(TDsgLabel* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Str("Caption", EncodeMultiLine(e->Caption()));
    w.Bool("Transparent", e->Transparent());
    w.Bool("AutoStretch", e->AutoStretch());
    w.Bool("WordWrap", e->WordWrap());
    w.Str("Variable", e->Variable());
}

void TReportWriter::WriteShapeSection(TDsgShape* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    w.Str("Shape", WordOf(kShapeWords, int(e->Shape())));
    w.Int("Brush.Color", e->Brush().Color());
    w.Int("Pen.Color", e->Pen().Color());
    w.Int("Pen.Width", e->Pen().Width());
}

void TReportWriter::WriteDBTextSection(TDsgDBText* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Str("DataField", e->DataField());
    w.Bool("Transparent", e->Transparent());
}

void TReportWriter::WriteMemoSection(TDsgMemo* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Bool("AutoStretch", e->AutoStretch());
    w.Bool("WordWrap", e->WordWrap());
    // Each line is written with its break, the last one too: lines "a" and "b" become
    // "a#13#10b#13#10", and a memo without lines becomes an empty text.
    w.Str("Text", EncodeMultiLine(LinesToText(e->Lines())));
    w.Bool("Transparent", e->Transparent());
    w.Str("Variable", e->Variable());
}

void TReportWriter::WriteImageSection(TDsgImage* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    w.Bool("AutoSize", e->AutoSize());
    w.Bool("Center", e->Center());
    w.Bool("Stretch", e->Stretch());
    // Only the file name is saved, not the picture, so a placeholder shown for a missing file
    // never gets into the report.
    w.Str("ImageFile", e->ImageFile());
    w.Str("Variable", e->Variable());
}

void TReportWriter::WriteExprSection(TDsgExpr* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Str("Expression", EncodeMultiLine(e->Expression()));
    w.Bool("AutoStretch", e->AutoStretch());
    w.Bool("AlignToBand", e->AlignToBand());
    w.Bool("WordWrap", e->WordWrap());
    w.Str("Variable", e->Variable());
}

void TReportWriter::WriteDBImageSection(TDsgDBImage* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    // This kind has neither text keys nor AutoSize; besides the head, these three keys are all
    // that its reader looks for.
    w.Str("DataField", e->DataField());
    w.Bool("Center", e->Center());
    w.Bool("Stretch", e->Stretch());
}
