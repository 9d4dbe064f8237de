// Reading and writing the report file of a design window.
//
// Reading: the INI part first (the page from section "Options", then the
// band and element sections in file order), then the trailer blocks.
// Writing: the INI part is built in memory, the trailer is appended, and the
// whole file goes to disk beside the old one and replaces it only once it is
// complete, so a save that fails leaves the previous file as it was.
#include <QScrollArea>
#include <QScrollBar>

#include "designer/Childwin.h"
#include "designer/ChildwinHooks.h"

#include <QFileInfo>

#include <cerrno>

#include "app/Main.h"
#include "designer/DsgClasses.h"
#include "designer/FrameImages.h"
#include "designer/ReportFormat.h"
#include "inspector/ObjInspectorU.h"
#include "platform/Encoding.h"
#include "platform/FileAccess.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kCrLf = QStringLiteral("\r\n");

// The shared value lists of the inspector (empty before it exists).
const QStringList& PaperWords()
{
    static const QStringList none;
    return ObjInspector ? ObjInspector->StrHldrPaperSize : none;
}
const QStringList& AlignmentWords()
{
    static const QStringList none;
    return ObjInspector ? ObjInspector->StrHldrAlignment : none;
}
const QStringList& ShapeWords()
{
    static const QStringList none;
    return ObjInspector ? ObjInspector->StrHldrShapeProp : none;
}

// Holds a window's INI object for the time of one load or save and always
// releases it, also when an error ends the load or the save.
class TIniHold {
public:
    TIniHold(TIniFile*& slot, TIniFile* ini) : FSlot(slot) { FSlot = ini; }
    ~TIniHold()
    {
        delete FSlot;
        FSlot = nullptr;
    }
    TIniHold(const TIniHold&) = delete;
    TIniHold& operator=(const TIniHold&) = delete;

private:
    TIniFile*& FSlot;
};

// The keys of one section as read, with the reader's defaults.
struct TSectionReader {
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

    void Str(const char* key, const QString& value) { Ini.WriteString(Section, QString::fromLatin1(key), value); }
    void Int(const char* key, int value) { Ini.WriteInteger(Section, QString::fromLatin1(key), value); }
    void Bool(const char* key, bool value) { Ini.WriteBool(Section, QString::fromLatin1(key), value); }
    void Measure(const char* key, double mm) { Str(key, PageMeasureText(mm)); }
};

// The memo's lines from its text: a line ends at CR LF, CR or LF; a break at
// the very end starts no further line.
QStringList TextToLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString LinesToText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

// The text-file error of a failed system call.
[[noreturn]] void RaiseInOutError(int err)
{
    const char* message = nullptr;
    switch (err) {
    case ENOENT: message = SysMsg::FileNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: message = SysMsg::FileAccessDenied; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: message = SysMsg::DiskFull; break;
    case EMFILE:
    case ENFILE: message = SysMsg::TooManyOpenFiles; break;
    case ENAMETOOLONG:
    case EINVAL: message = SysMsg::InvalidFilename; break;
    default: break;
    }
    if (message)
        throw EInOutError(QString::fromLatin1(message));
    throw EInOutError(Exception::Fmt(QString::fromLatin1(SysMsg::IOError), {QString::number(err)}));
}

[[noreturn]] void RaiseIniWrite(const QString& path)
{
    throw EIniFileException(Exception::Fmt(QString::fromLatin1(SysMsg::IniWrite), {path}));
}

// Puts the report's bytes at path through a safe replace (a regular file
// only; the old one stays until the new one is complete). The INI part's
// failures raise "Unable to write to %s" with path; the trailer's the
// text-file error.
void ReplaceFile(const QString& path, const QByteArray& iniPart, const QByteArray& trailer)
{
    TFileReplace f(path);
    if (!f.Open() || !f.Write(iniPart))
        RaiseIniWrite(path);
    if (!f.Write(trailer) || !f.Sync())
        RaiseInOutError(f.Error());
    if (!f.Commit())
        RaiseIniWrite(path);
}

template <class E>
void HookElementEvents(TMDIChild* w, E* e)
{
    HookPressAndRelease(w, e);
    e->OnMove = [w](TComponent* s, TShiftState sh, int x, int y) { w->ElementMove(s, sh, x, y); };
}

// The common head of every element section.
void ReadHead(const TSectionReader& r, TQRPrintable* e)
{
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
    const int alignment = WordIndex(AlignmentWords(), r.Str("Alignment"));
    if (alignment >= 0)
        e->SetAlignment(TAlignment(alignment));
    TFont& font = e->Font();
    font.SetCharset(r.Int("Font.Charset", RUSSIAN_CHARSET) & 0xFF);
    font.SetColor(r.Int("Font.Color", 0));
    font.SetName(r.Str("Font.Name", QStringLiteral("Tahoma")));
    e->SetColor(r.Int("Color", clWhite));
    font.SetStyle(FontStyleFromText(r.Str("Font.Style")));
    font.SetSize(r.Int("Font.Size", 0));
}

void WriteTextKeys(TSectionWriter& w, const TQRCustomLabel* e)
{
    w.Bool("AutoSize", e->AutoSize());
    w.Str("Alignment", AlignmentWords().value(int(e->Alignment())));
    const TFont& font = e->Font();
    w.Int("Font.Charset", font.Charset());
    w.Int("Font.Color", font.Color());
    w.Str("Font.Name", font.Name());
    w.Int("Color", e->Color());
    w.Str("Font.Style", FontStyleText(font.Style()));
    w.Int("Font.Size", font.Size());
}

}  // namespace

// --- loading ---

void TMDIChild::LoadReport(const QString& fileName)
{
    Show();
    // The page is laid out and painted once, when the whole report stands.
    // The report opens at the top-left corner of its page.
    struct TPageHold {
        QWidget* W;
        QScrollArea* Scroll;
        bool Focused;
        ~TPageHold()
        {
            W->show();
            if (Focused)
                W->setFocus();
            Scroll->horizontalScrollBar()->setValue(0);
            Scroll->verticalScrollBar()->setValue(0);
        }
    } pageHold{MainQR, ScrollBox(), focusWidget() == MainQR};
    MainQR->hide();
    int readError = 0;
    const QByteArray bytes = ReadRegularFile(fileName, readError);
    {
        TIniHold hold(FReadIni, new TIniFile(fileName, bytes));
        // The bands are sorted and stacked once, when all are read.
        const TQuickRep::TArrangeHold arrange(*MainQR);
        FSections = FReadIni->ReadSections();

        const TSectionReader page{*FReadIni, kOptions};
        TQRPage& p = MainQR->Page();
        p.SetBottomMargin(page.Measure("Page.BottomMargin", 10));
        p.SetTopMargin(page.Measure("Page.TopMargin", 10));
        p.SetLeftMargin(page.Measure("Page.LeftMargin", 10));
        p.SetRightMargin(page.Measure("Page.RightMargin", 10));
        // Only the two orientations the format knows; another number leaves
        // the page as it is.
        const int orientation = page.Int("Page.Orientation", 0) & 0xFF;
        if (orientation == poPortrait || orientation == poLandscape)
            p.SetOrientation(TPrinterOrientation(orientation));
        const int paper = WordIndexIgnoringCase(PaperWords(), page.Str("Page.PaperSize", QStringLiteral("A4")));
        if (paper >= 0)
            p.SetPaperSize(TQRPaperSize(paper));
        p.SetLength(page.Measure("Page.Length", 297));
        p.SetWidth(page.Measure("Page.Width", 210));

        for (qsizetype i = 1; i < FSections.size(); ++i) {
            const QString& section = FSections[i];
            if (section.startsWith(QLatin1String("Band"), Qt::CaseInsensitive)) {
                ReadBandSection(section, MainQR);
                continue;
            }
            const TSectionReader r{*FReadIni, section};
            const QString type = r.Str("Type");
            using TReader = void (TMDIChild::*)(const QString&, const QString&);
            static const std::pair<const char16_t*, TReader> readers[] = {
                {u"TDsgLabel", &TMDIChild::ReadLabelSection},   {u"TDsgShape", &TMDIChild::ReadShapeSection},
                {u"TDsgDBText", &TMDIChild::ReadDBTextSection}, {u"TDsgMemo", &TMDIChild::ReadMemoSection},
                {u"TDsgImage", &TMDIChild::ReadImageSection},   {u"TDsgExpr", &TMDIChild::ReadExprSection},
                {u"TDsgDBImage", &TMDIChild::ReadDBImageSection},
            };
            for (const auto& [name, reader] : readers)
                if (type == QStringView(name)) {
                    (this->*reader)(section, r.Str("Parent"));
                    break;
                }
        }
    }
    // The trailer blocks: the text after the INI part.
    if (readError != 0) {
        FTrailer = QStringList{kCrLf};
        RaiseInOutError(readError);
    }
    FTrailer = ScanTrailer(AnsiToString(bytes));
}

void TMDIChild::ReadBandSection(const QString& section, TQuickRep* report)
{
    const TSectionReader r{*FReadIni, section};
    auto* band = new TDsgBand(this, report);
    // Band types outside the format's eleven leave the band a title band.
    const int type = r.Int("BandType", 0) & 0xFF;
    if (type <= rbChild)
        band->SetBandType(TQRBandType(type));
    band->SetName(r.Str("Name"));
    band->SetBandEnabled(r.Bool("Enabled", true));
    band->SetHeight(r.Int("Height", 0));
    band->SetColor(r.Int("Color", clWhite));
    TQRFrame& f = band->Frame();
    f.SetWidth(r.Int("Frame.Width", 1));
    f.SetColor(r.Int("Frame.Color", 1));
    f.SetDrawBottom(r.Bool("Frame.DrawBottom", true));
    f.SetDrawTop(r.Bool("Frame.DrawTop", true));
    f.SetDrawLeft(r.Bool("Frame.DrawLeft", true));
    f.SetDrawRight(r.Bool("Frame.DrawRight", true));
    HookPressAndRelease(this, band);
}

namespace {
// A new element of its kind, owned by the window, on the control that the
// parent name names, with the section's common head applied; none when no
// component bears that name. A component that is no control raises the
// invalid-cast error before anything is made.
template <class E>
E* NewElement(TMDIChild* w, const QString& parentName, const TSectionReader& r)
{
    TControl* parent = CheckedCast<TControl>(w->FindComponent(parentName));
    if (!parent)
        return nullptr;
    auto* e = new E(w, parent);
    ReadHead(r, e);
    return e;
}
}  // namespace

void TMDIChild::ReadLabelSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgLabel>(this, parentName, r);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetCaption(DecodeMultiLine(r.Str("Caption")));
    e->SetTransparent(r.Bool("Transparent", true));
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    e->SetVariable(r.Str("Variable"));
    HookElementEvents(this, e);
}

void TMDIChild::ReadShapeSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgShape>(this, parentName, r);
    if (!e)
        return;
    const int shape = WordIndex(ShapeWords(), r.Str("Shape"));
    if (shape >= 0)
        e->SetShape(TQRShapeType(shape));
    e->Brush().SetColor(r.Int("Brush.Color", clWhite));
    e->Pen().SetColor(r.Int("Pen.Color", 0));
    e->Pen().SetWidth(r.Int("Pen.Width", 1));
    HookElementEvents(this, e);
}

void TMDIChild::ReadDBTextSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgDBText>(this, parentName, r);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetDataField(r.Str("DataField"));
    e->SetTransparent(r.Bool("Transparent", true));
    HookElementEvents(this, e);
}

void TMDIChild::ReadMemoSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgMemo>(this, parentName, r);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    e->SetLines(TextToLines(DecodeMultiLine(r.Str("Text"))));
    e->SetTransparent(r.Bool("Transparent", true));
    e->SetVariable(r.Str("Variable"));
    HookElementEvents(this, e);
}

void TMDIChild::ReadImageSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgImage>(this, parentName, r);
    if (!e)
        return;
    e->SetAutoSize(r.Bool("AutoSize", true));
    e->SetCenter(r.Bool("Center", true));
    e->SetStretch(r.Bool("Stretch", false));
    e->SetImageFile(r.Str("ImageFile"));
    e->SetVariable(r.Str("Variable"));
    if (!QFileInfo(e->ImageFile()).isFile() && MainForm)
        e->Picture().AssignBitmap(MainForm->ImgList->Image(imgMissingPicture));
    HookElementEvents(this, e);
}

void TMDIChild::ReadExprSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgExpr>(this, parentName, r);
    if (!e)
        return;
    ReadTextKeys(r, e);
    e->SetExpression(DecodeMultiLine(r.Str("Expression")));
    e->SetAlignToBand(r.Bool("AlignToBand", false));
    e->SetAutoStretch(r.Bool("AutoStretch", true));
    e->SetWordWrap(r.Bool("WordWrap", true));
    e->SetVariable(r.Str("Variable"));
    HookElementEvents(this, e);
}

void TMDIChild::ReadDBImageSection(const QString& section, const QString& parentName)
{
    const TSectionReader r{*FReadIni, section};
    auto* e = NewElement<TDsgDBImage>(this, parentName, r);
    if (!e)
        return;
    e->SetDataField(r.Str("DataField"));
    e->SetCenter(r.Bool("Center", true));
    e->SetStretch(r.Bool("Stretch", false));
    HookElementEvents(this, e);
}

// --- saving ---

void TMDIChild::SaveReport(const QString& path)
{
    QByteArray iniPart;
    {
        // Starts empty: nothing of an existing file is kept.
        TIniHold hold(FWriteIni, new TIniFile(path, QByteArray()));
        WriteOptionsSection();
        int bandNumber = 1;
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* band = dynamic_cast<TDsgBand*>(Components(i)))
                WriteBandSection(band, QStringLiteral("Band") + QString::number(bandNumber++));
        int elementNumber = 1;
        WriteElements(this, elementNumber);
        iniPart = FWriteIni->Bytes();
    }
    QString trailer;
    for (const QString& item : FTrailer)
        trailer += item + kCrLf;
    trailer += kCrLf;
    ReplaceFile(path, iniPart, StringToAnsi(trailer));

    FModified = false;
    if (MainForm) {
        MainForm->FileSave->SetEnabled(false);
        MainForm->FileSaveAs->SetEnabled(false);
    }
}

void TMDIChild::WriteElements(QWidget* parent, int& counter)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children())
        if (o->isWidgetType())
            children << static_cast<QWidget*>(o);
    for (QWidget* child : children) {
        const QString section = QString::number(counter);
        if (auto* e = dynamic_cast<TDsgLabel*>(child)) {
            WriteLabelSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgShape*>(child)) {
            WriteShapeSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgDBText*>(child)) {
            WriteDBTextSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgMemo*>(child)) {
            WriteMemoSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgImage*>(child)) {
            WriteImageSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgExpr*>(child)) {
            WriteExprSection(e, section);
            ++counter;
        } else if (auto* e = dynamic_cast<TDsgDBImage*>(child)) {
            WriteDBImageSection(e, section);
            ++counter;
        }
        WriteElements(child, counter);
    }
}

void TMDIChild::WriteOptionsSection()
{
    TSectionWriter w{*FWriteIni, kOptions};
    const TQRPage& p = MainQR->Page();
    w.Measure("Page.BottomMargin", p.BottomMargin());
    w.Measure("Page.TopMargin", p.TopMargin());
    w.Measure("Page.LeftMargin", p.LeftMargin());
    w.Measure("Page.RightMargin", p.RightMargin());
    w.Measure("Page.Length", p.Length());
    w.Measure("Page.Width", p.Width());
    w.Int("Page.Orientation", int(p.Orientation()));
    w.Str("Page.PaperSize", PaperWords().value(int(p.PaperSize())));
}

void TMDIChild::WriteBandSection(TDsgBand* band, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    w.Int("BandType", int(band->BandType()));
    w.Str("Name", band->Name());
    w.Bool("Enabled", band->BandEnabled());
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

void TMDIChild::WriteLabelSection(TDsgLabel* e, const QString& section)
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

void TMDIChild::WriteShapeSection(TDsgShape* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    w.Str("Shape", ShapeWords().value(int(e->Shape())));
    w.Int("Brush.Color", e->Brush().Color());
    w.Int("Pen.Color", e->Pen().Color());
    w.Int("Pen.Width", e->Pen().Width());
}

void TMDIChild::WriteDBTextSection(TDsgDBText* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Str("DataField", e->DataField());
    w.Bool("Transparent", e->Transparent());
}

void TMDIChild::WriteMemoSection(TDsgMemo* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    WriteTextKeys(w, e);
    w.Bool("AutoStretch", e->AutoStretch());
    w.Bool("WordWrap", e->WordWrap());
    w.Str("Text", EncodeMultiLine(LinesToText(e->Lines())));
    w.Bool("Transparent", e->Transparent());
    w.Str("Variable", e->Variable());
}

void TMDIChild::WriteImageSection(TDsgImage* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    w.Bool("AutoSize", e->AutoSize());
    w.Bool("Center", e->Center());
    w.Bool("Stretch", e->Stretch());
    w.Str("ImageFile", e->ImageFile());
    w.Str("Variable", e->Variable());
}

void TMDIChild::WriteExprSection(TDsgExpr* e, const QString& section)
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

void TMDIChild::WriteDBImageSection(TDsgDBImage* e, const QString& section)
{
    TSectionWriter w{*FWriteIni, section};
    WriteHead(w, e);
    w.Str("DataField", e->DataField());
    w.Bool("Center", e->Center());
    w.Bool("Stretch", e->Stretch());
}
