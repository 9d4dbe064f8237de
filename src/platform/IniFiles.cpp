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

namespace {
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
}  // namespace

void TIniFile::Parse(const QByteArray& bytes)
{
    const QString text = AnsiToString(bytes);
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
            current = &SectionFor((close < 0 ? rest : rest.left(close)).toString());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (current == nullptr || eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toString();
        const QString lower = name.toLower();
        if (current->Index.contains(lower))
            continue;  // the first value holds
        current->Index.insert(lower, current->Keys.size());
        current->Keys.append(Key{name, line.mid(eq + 1).toString()});
    }
}

TIniFile::Section& TIniFile::SectionFor(const QString& name)
{
    const QString lower = name.toLower();
    const auto it = FIndex.constFind(lower);
    if (it != FIndex.constEnd())
        return FSections[*it];
    FIndex.insert(lower, FSections.size());
    FSections.append(Section{name, {}, {}});
    return FSections.last();
}

const QString* TIniFile::Find(const QString& section, const QString& key) const
{
    const auto s = FIndex.constFind(section.toLower());
    if (s == FIndex.constEnd())
        return nullptr;
    const Section& sec = FSections[*s];
    const auto k = sec.Index.constFind(key.toLower());
    if (k == sec.Index.constEnd())
        return nullptr;
    return &sec.Keys[*k].Value;
}

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    out.reserve(FSections.size());
    for (const Section& s : FSections)
        out << s.Name;
    return out;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FIndex.contains(section.toLower());
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return Find(section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const auto s = FIndex.constFind(section.toLower());
    if (s != FIndex.constEnd())
        for (const Key& k : FSections[*s].Keys)
            out << k.Name;
    return out;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QString* v = Find(section, key);
    return v != nullptr ? *v : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QString* v = Find(section, key);
    return v != nullptr ? StrToIntDef(*v, def) : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    const QString* v = Find(section, key);
    return v != nullptr ? StrToFloatDef(*v, def) : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section& s = SectionFor(section);
    const QString lower = key.toLower();
    const auto k = s.Index.constFind(lower);
    if (k != s.Index.constEnd()) {
        s.Keys[*k].Value = value;
        return;
    }
    s.Index.insert(lower, s.Keys.size());
    s.Keys.append(Key{key, value});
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
