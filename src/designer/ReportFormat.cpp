#include "designer/ReportFormat.h"

#include "platform/Conversions.h"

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
    return QString(text).replace(kCrLf, kEncodedCrLf);
}

QString DecodeMultiLine(const QString& text)
{
    return QString(text).replace(kEncodedCrLf, kCrLf);
}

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

namespace {
int IndexOf(const QStringList& words, const QString& word, Qt::CaseSensitivity cs)
{
    for (qsizetype i = 0; i < words.size(); ++i)
        if (words[i].compare(word, cs) == 0)
            return int(i);
    return -1;
}
}  // namespace

int WordIndex(const QStringList& words, const QString& word)
{
    return IndexOf(words, word, Qt::CaseSensitive);
}

int WordIndexIgnoringCase(const QStringList& words, const QString& word)
{
    return IndexOf(words, word, Qt::CaseInsensitive);
}

QString PageMeasureText(double mm)
{
    return FloatToStr(mm);
}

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

bool IsIniLine(QStringView line)
{
    if (IsBlankLine(line))
        return true;
    const QStringView t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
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
}  // namespace

QStringList ScanTrailer(const QString& text)
{
    QStringList trailer{kCrLf};
    bool iniPart = true;
    bool continued = false;  // the previous line ended at a lone CR
    bool inside = false;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = text.indexOf(u'\r', pos);
        if (end < 0)
            end = n;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        bool loneCr = false;
        pos = end;
        if (pos < n) {
            ++pos;  // the CR
            if (pos < n && text[pos] == u'\n')
                ++pos;
            else
                loneCr = true;
        }
        const bool wasContinued = continued;
        continued = loneCr;
        if (iniPart) {
            // A lone CR in a value breaks its key line; the piece after it
            // still belongs to the INI part.
            if (wasContinued || IsIniLine(line))
                continue;
            iniPart = false;
        }
        if (!inside) {
            if (HoldsAny(line, {u"<Query", u"<Comment", u"<Settings"})) {
                trailer << line.toString();
                inside = true;
            }
        } else {
            trailer << line.toString();
            if (HoldsAny(line, {u"</Query>", u"</Comment>", u"</Settings>"})) {
                trailer << kCrLf;
                inside = false;
            }
        }
    }
    return trailer;
}
