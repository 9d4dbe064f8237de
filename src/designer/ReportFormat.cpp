#include "designer/ReportFormat.h"

#include "platform/Conversions.h"
#include "reportpack/QRPrintable.h"
#include "reportpack/QuickRep.h"

#include <iterator>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kEncodedCrLf = QStringLiteral("#13#10");

struct StyleWord {
    TFontStyle Style;
    const char16_t* Word;
};
constexpr StyleWord kStyleWords[] = {
    {TFontStyle::fsBold, u"Bold"},
    {TFontStyle::fsItalic, u"Italic"},
    {TFontStyle::fsUnderline, u"Underline"},
    {TFontStyle::fsStrikeOut, u"StrikeOut"},
};
}  // namespace

QString EncodeMultiLine(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        out += kEncodedCrLf;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

QString DecodeMultiLine(const QString& text) { return QString(text).replace(kEncodedCrLf, kCrLf); }

QString FontStyleText(TFontStyles style)
{
    QString out;
    for (const StyleWord& w : kStyleWords)
        if ((style & unsigned(w.Style)) != 0)
            out += QStringView(w.Word);
    return out;
}

TFontStyles FontStyleFromText(const QString& text)
{
    TFontStyles style = 0;
    for (const StyleWord& w : kStyleWords)
        if (text.contains(QStringView(w.Word), Qt::CaseSensitive))
            style |= unsigned(w.Style);
    return style;
}

// Each table holds one word per ordinal of its enumeration.
static_assert(std::size(kPaperSizeWords) == std::size_t(TQRPaperSize::Custom) + 1);
static_assert(std::size(kAlignmentWords) == std::size_t(taCenter) + 1);
static_assert(std::size(kShapeWords) == std::size_t(qrsRightAndLeft) + 1);
static_assert(std::size(kBandTypeWords) == std::size_t(rbChild) + 1);
static_assert(std::size(kOrientationWords) == std::size_t(poLandscape) + 1);

QStringList WordList(std::span<const QStringView> words)
{
    QStringList list;
    list.reserve(qsizetype(words.size()));
    for (QStringView w : words)
        list << w.toString();
    return list;
}

QString WordOf(std::span<const QStringView> words, int ordinal)
{
    return ordinal >= 0 && std::size_t(ordinal) < words.size() ? words[std::size_t(ordinal)].toString() : QString();
}

QString LinesToText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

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

namespace {
int IndexOf(std::span<const QStringView> words, QStringView word, Qt::CaseSensitivity cs)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i].compare(word, cs) == 0)
            return int(i);
    return -1;
}
}  // namespace

int WordIndex(std::span<const QStringView> words, const QString& word)
{
    return IndexOf(words, word, Qt::CaseSensitive);
}

int WordIndexIgnoringCase(std::span<const QStringView> words, const QString& word)
{
    return IndexOf(words, word, Qt::CaseInsensitive);
}

QString PageMeasureText(double mm) { return FloatToStr(mm); }

double PageMeasureFromText(const QString& text, double def)
{
    double v = 0;
    const QChar sep = text.contains(u',') ? QChar(u',') : QChar(u'.');
    return TryStrToFloat(text, v, sep) ? v : def;
}

namespace {
bool IsBlankLine(QStringView line)
{
    for (QChar c : line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// A line of the INI part: blank, a "[...]" header, a ";" comment (which the
// INI reader passes over) or a key line.
bool IsIniLine(QStringView line)
{
    if (IsBlankLine(line))
        return true;
    const QStringView t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return true;
    if (t.startsWith(u';'))
        return true;
    const qsizetype eq = line.indexOf(u'=');
    return eq > 0 && !line.left(eq).contains(u'<');
}

bool HoldsAny(QStringView line, std::initializer_list<const char16_t*> tags)
{
    for (const char16_t* t : tags)
        if (line.contains(QStringView(t), Qt::CaseSensitive))
            return true;
    return false;
}

enum class TLineEnd { None, CrLf, Cr, Lf };
}  // namespace

QStringList ScanTrailer(const QString& text, QList<std::pair<qsizetype, qsizetype>>* blockLines)
{
    QStringList trailer{kCrLf};
    bool iniPart = true;
    bool inside = false;
    bool blockSeen = false;
    // Only in a file whose lines end at CR LF, as the system writes them, is
    // a lone CR or LF a break inside a value, whose remainder still belongs
    // to the INI part; elsewhere it ends a line like any other.
    TLineEnd fileEnds = TLineEnd::None;
    bool continued = false;
    qsizetype lineCount = 0;
    bool lastEmpty = false, beforeLastEmpty = false;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // A block line's place, with its line end; runs of lines are joined.
    const auto keep = [blockLines](qsizetype start, qsizetype end) {
        if (!blockLines)
            return;
        if (!blockLines->isEmpty() && blockLines->last().first + blockLines->last().second == start)
            blockLines->last().second = end - blockLines->last().first;
        else
            blockLines->append({start, end - start});
    };
    while (pos < n) {
        const qsizetype start = pos;
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        TLineEnd lineEnd = TLineEnd::None;
        pos = end;
        if (pos < n && text[pos] == u'\r') {
            ++pos;
            lineEnd = TLineEnd::Cr;
            if (pos < n && text[pos] == u'\n') {
                ++pos;
                lineEnd = TLineEnd::CrLf;
            }
        } else if (pos < n) {
            ++pos;
            lineEnd = TLineEnd::Lf;
        }
        if (fileEnds == TLineEnd::None)
            fileEnds = lineEnd;
        ++lineCount;
        beforeLastEmpty = lastEmpty;
        lastEmpty = line.isEmpty();
        const bool wasContinued = continued;
        continued = fileEnds == TLineEnd::CrLf && (lineEnd == TLineEnd::Cr || lineEnd == TLineEnd::Lf);
        if (iniPart) {
            if (wasContinued || IsIniLine(line))
                continue;
            iniPart = false;
        }
        if (!inside) {
            if (HoldsAny(line, {u"<Query", u"<Comment", u"<Settings"})) {
                trailer << line.toString();
                keep(start, pos);
                inside = blockSeen = true;
            }
        } else {
            trailer << line.toString();
            keep(start, pos);
            if (HoldsAny(line, {u"</Query>", u"</Comment>", u"</Settings>"})) {
                trailer << kCrLf;
                inside = false;
            }
        }
    }
    // What the writer adds after the last item is one more line end: an
    // empty last line of a block left open is that line end, not a line of
    // the block. And a file without blocks whose text ends in exactly one
    // empty line is what a window that was never loaded writes: its trailer
    // is empty, so that the next save writes that one line end again.
    if (inside && trailer.last().isEmpty())
        trailer.removeLast();
    else if (!blockSeen && lineCount >= 2 && lastEmpty && !beforeLastEmpty)
        return {};
    return trailer;
}

QByteArray WithoutBlockLines(const QByteArray& bytes, const QList<std::pair<qsizetype, qsizetype>>& blockLines)
{
    if (blockLines.isEmpty())
        return bytes;
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype from = 0;
    for (const auto& [start, length] : blockLines) {
        out.append(bytes.constData() + from, start - from);
        from = start + length;
    }
    out.append(bytes.constData() + from, bytes.size() - from);
    return out;
}
