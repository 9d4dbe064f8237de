#include "platform/IniFiles.h"

#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/SysUtils.h"

#include <QFile>

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly))
        Parse(f.readAll());
}

TIniFile::TIniFile(const QString& fileName, const QByteArray& bytes) : FFileName(fileName)
{
    Parse(bytes);
}

size_t qHash(const TIniName& name, size_t seed)
{
    // Folds as the case-insensitive comparison does: by code point.
    // FNV-1a over the folded code points
    size_t h = 0xcbf29ce484222325ull ^ seed;
    const QStringView t = name.Text;
    for (qsizetype i = 0; i < t.size(); ++i) {
        char32_t c = t[i].unicode();
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), t[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        h = (h ^ c) * 0x100000001b3ull;
    }
    return h ^ (h >> 29);
}

QStringView TIniFile::Keep(const QString& text)
{
    // A deep copy: the caller's text may be raw data that does not outlive it.
    FOwned.emplace_back(text.constData(), text.size());
    return FOwned.back();
}

namespace {
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
}  // namespace

void TIniFile::Parse(const QByteArray& bytes)
{
    FText = AnsiToString(bytes);
    const QString& text = FText;
    const qsizetype n = text.size();
    Section* current = nullptr;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).mid(pos, end - pos);
        pos = end;
        if (pos < n && text[pos] == u'\r')
            ++pos;
        if (pos < n && text[pos] == u'\n')
            ++pos;

        qsizetype first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        if (first < line.size() && line[first] == u'[') {
            const QStringView rest = line.mid(first + 1);
            const qsizetype close = rest.lastIndexOf(u']');
            current = &SectionFor(close < 0 ? rest : rest.left(close));
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (current == nullptr || eq < 0)
            continue;
        const QStringView name = line.left(eq).trimmed();
        if (current->Index.contains(TIniName{name}))
            continue;  // the first value holds
        current->Index.insert(TIniName{name}, current->Keys.size());
        current->Keys.append(Key{name, line.mid(eq + 1)});
    }
}

TIniFile::Section& TIniFile::SectionFor(QStringView name)
{
    const auto it = FIndex.constFind(TIniName{name});
    if (it != FIndex.constEnd())
        return FSections[*it];
    FIndex.insert(TIniName{name}, FSections.size());
    FSections.append(Section{name, {}, {}});
    return FSections.last();
}

const QStringView* TIniFile::Find(const QString& section, const QString& key) const
{
    const auto s = FIndex.constFind(TIniName{section});
    if (s == FIndex.constEnd())
        return nullptr;
    const Section& sec = FSections[*s];
    const auto k = sec.Index.constFind(TIniName{key});
    if (k == sec.Index.constEnd())
        return nullptr;
    return &sec.Keys[*k].Value;
}

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    out.reserve(FSections.size());
    for (const Section& s : FSections)
        out << s.Name.toString();
    return out;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FIndex.contains(TIniName{section});
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return Find(section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const auto s = FIndex.constFind(TIniName{section});
    if (s != FIndex.constEnd())
        for (const Key& k : FSections[*s].Keys)
            out << k.Name.toString();
    return out;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QStringView* v = Find(section, key);
    return v != nullptr ? v->toString() : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QStringView* v = Find(section, key);
    return v != nullptr ? StrToIntDef(v->toString(), def) : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    const QStringView* v = Find(section, key);
    return v != nullptr ? StrToFloatDef(v->toString(), def) : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const auto it = FIndex.constFind(TIniName{section});
    Section* s = it != FIndex.constEnd() ? &FSections[*it] : &SectionFor(Keep(section));
    const auto k = s->Index.constFind(TIniName{key});
    if (k != s->Index.constEnd()) {
        s->Keys[*k].Value = Keep(value);
        return;
    }
    const QStringView name = Keep(key);
    s->Index.insert(TIniName{name}, s->Keys.size());
    s->Keys.append(Key{name, Keep(value)});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

QString TIniFile::Text() const
{
    QString out;
    for (const Section& s : FSections) {
        out += u'[';
        out += s.Name;
        out += u"]\r\n";
        for (const Key& k : s.Keys) {
            out += k.Name;
            out += u'=';
            out += k.Value;
            out += u"\r\n";
        }
    }
    return out;
}

QByteArray TIniFile::Bytes() const
{
    return StringToAnsi(Text());
}

void TIniFile::UpdateFile() const
{
    WriteTo(FFileName);
}

void TIniFile::WriteTo(const QString& path) const
{
    const QByteArray bytes = Bytes();
    QFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && f.write(bytes) == bytes.size();
    if (f.isOpen()) {
        ok = f.flush() && ok;
        f.close();
        ok = ok && f.error() == QFileDevice::NoError;
    }
    if (!ok)
        throw EIniFileException(Exception::Fmt(QString::fromLatin1(SysMsg::IniWrite), {FFileName}));
}
