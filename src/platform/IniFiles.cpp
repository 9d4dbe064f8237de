#include "platform/IniFiles.h"

#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/FileAccess.h"
#include "platform/SysUtils.h"

#include <QFile>

#include <array>
#include <bit>
#include <cstring>
#include <string>

namespace {
// Names compare by code point, each folded as the case-insensitive
// comparison folds it.
char32_t Fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(c);
}

// The folded character of each byte.
const std::array<char32_t, 256> kByteFold = [] {
    std::array<char32_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = Fold(AnsiChar(static_cast<unsigned char>(b)));
    return t;
}();

const std::array<char32_t, 256>& ByteFold()
{
    return kByteFold;
}

constexpr quint32 kFnvBasis = 2166136261u;
quint32 FnvStep(quint32 h, char32_t c)
{
    return (h ^ quint32(c)) * 16777619u;
}

// The table position of a hash: all its bits mixed into the low ones.
quint32 Slot(quint32 h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

// The n bytes (at most 8) at p in a word, filled with zeros after them: one
// load where the buffer goes on for eight bytes.
quint64 WordAt(const char* p, qsizetype n, const char* end)
{
    quint64 w = 0;
    if (std::endian::native == std::endian::little && end - p >= 8) {
        std::memcpy(&w, p, sizeof w);
        if (n < 8)
            w &= (quint64(1) << (8 * n)) - 1;
    } else {
        std::memcpy(&w, p, size_t(n));
    }
    return w;
}

// Puts entry into the first free slot of an open-addressing table (of
// mask + 1 slots) from the hash's own.
void Place(quint32* table, quint32 mask, quint32 hash, quint32 entry)
{
    quint32 at = Slot(hash) & mask;
    while (table[at] != 0)
        at = (at + 1) & mask;
    table[at] = entry;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The blanks that trimming a key name removes (as QChar::isSpace does for
// the characters of the code page: U+0009-000D, U+0020 and U+00A0).
bool IsSpace(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    return b == ' ' || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

constexpr quint64 kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;

// The high bit of each byte of w that equals c; exact up to the first such
// byte, which is all that is used.
quint64 BytesOf(quint64 w, char c)
{
    const quint64 x = w ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & kHighs;
}

// The first CR or LF from p (end when there is none), eight bytes at a
// time; eq is set to the first "=" before it, or to nullptr.
const char* LineEnd(const char* p, const char* end, const char*& eq)
{
    eq = nullptr;
    for (; end - p >= 8; p += 8) {
        quint64 w;
        std::memcpy(&w, p, sizeof w);
        const quint64 hit = BytesOf(w, '\r') | BytesOf(w, '\n');
        const quint64 equals = eq ? 0 : BytesOf(w, '=');
        if (hit) {
            const int at = std::countr_zero(hit) / 8;
            if (equals && std::countr_zero(equals) / 8 < at)
                eq = p + std::countr_zero(equals) / 8;
            return p + at;
        }
        if (equals)
            eq = p + std::countr_zero(equals) / 8;
    }
    for (; p < end && *p != '\r' && *p != '\n'; ++p)
        if (*p == '=' && !eq)
            eq = p;
    return p;
}

const char* LineEnd(const char* p, const char* end)
{
    const char* eq;
    return LineEnd(p, end, eq);
}

// Past the line end at p (CR LF, LF or CR).
const char* NextLine(const char* p, const char* end)
{
    if (p < end && *p == '\r')
        ++p;
    if (p < end && *p == '\n')
        ++p;
    return p;
}
}  // namespace

// A name asked for: its folded code points and their hash.
struct TIniFile::TName {
    char32_t Small[64];
    std::u32string Big;
    char32_t* Cp = Small;
    qsizetype N = 0;
    quint32 Hash = kFnvBasis;

    TName(const TName&) = delete;
    TName& operator=(const TName&) = delete;

    void Reserve(qsizetype n)
    {
        if (n > qsizetype(std::size(Small))) {
            Big.resize(size_t(n));
            Cp = Big.data();
        }
    }
    void Add(char32_t folded)
    {
        Cp[N++] = folded;
        Hash = FnvStep(Hash, folded);
    }
    explicit TName(QStringView s)
    {
        Reserve(s.size());
        const char16_t* u = s.utf16();
        const qsizetype n = s.size();
        qsizetype i = 0;
        // The common case first: ASCII.
        for (; i < n && u[i] < 0x80; ++i) {
            const char32_t c = u[i] >= 'A' && u[i] <= 'Z' ? char32_t(u[i] + ('a' - 'A')) : char32_t(u[i]);
            Cp[i] = c;
            Hash = FnvStep(Hash, c);
        }
        N = i;
        for (; i < s.size(); ++i) {
            char32_t c = s[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), s[++i].unicode());
            Add(Fold(c));
        }
    }
    explicit TName(QLatin1StringView s)
    {
        Reserve(s.size());
        for (const char c : s)
            Add(Fold(char32_t(static_cast<unsigned char>(c))));
    }
    TName(const char* bytes, qsizetype n)
    {
        Reserve(n);
        const auto& fold = ByteFold();
        for (qsizetype i = 0; i < n; ++i)
            Add(fold[static_cast<unsigned char>(bytes[i])]);
    }
};

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    int err = 0;
    FBytes = ReadRegularFile(fileName, err);
    if (err != 0)
        FBytes.clear();
    Parse();
}

TIniFile::TIniFile(const QString& fileName, const QByteArray& bytes) : FFileName(fileName), FBytes(bytes)
{
    Parse();
}

// Finds the section headers only: each "[" that is the first non-blank
// character of its line. The lines between two headers are the first one's
// body, split into keys when the section is first asked for.
void TIniFile::Parse()
{
    // Room for the keys of a file of short lines, taken as the sections are
    // split (untouched room costs address space only).
    FKeys.reserve(size_t(FBytes.size() / 12));
    FSlots.reserve(size_t(FBytes.size() / 4));
    const char* const begin = FBytes.constData();
    const char* const end = begin + FBytes.size();
    quint32 current = kNone;
    qsizetype bodyBegin = 0;
    const auto closeBody = [&](qsizetype bodyEnd) {
        if (current == kNone || bodyEnd <= bodyBegin || FBodies.size() >= kNone - 1)
            return;
        Section& s = FSections[current];
        const quint32 b = quint32(FBodies.size());
        FBodies.push_back(Body{bodyBegin, bodyEnd, kNone});
        if (s.LastBody == kNone)
            s.Bodies = b;
        else
            FBodies[s.LastBody].Next = b;
        s.LastBody = b;
    };
    const char* p = begin;
    while (p < end) {
        const char* open = static_cast<const char*>(std::memchr(p, '[', size_t(end - p)));
        if (!open)
            break;
        const char* lineStart = open;
        while (lineStart > begin && IsBlank(lineStart[-1]))
            --lineStart;
        if (lineStart > begin && lineStart[-1] != '\r' && lineStart[-1] != '\n') {
            p = open + 1;
            continue;
        }
        closeBody(lineStart - begin);
        const char* lineEnd = LineEnd(open + 1, end);
        const void* close = lineEnd > open + 1 ? memrchr(open + 1, ']', size_t(lineEnd - open - 1)) : nullptr;
        const char* nameEnd = close ? static_cast<const char*>(close) : lineEnd;
        const Span name{open + 1 - begin, nameEnd - open - 1};
        const TName n(open + 1, name.Len);
        current = FindSection(n);
        if (current == kNone)
            current = AddSection(name, n.Hash);
        bodyBegin = lineEnd - begin;
        p = lineEnd;
    }
    closeBody(end - begin);
}

// Makes room for one more section than there are, the table at most half full.
void TIniFile::GrowSectionTable()
{
    const qsizetype count = qsizetype(FSections.size());
    if (qsizetype(FSectionTable.size()) >= 2 * (count + 1))
        return;
    const size_t size = std::max<size_t>(16, FSectionTable.size() * 2);
    FSectionTable.assign(size, 0);
    for (qsizetype i = 0; i < count; ++i)
        Place(FSectionTable.data(), quint32(size - 1), FSections[size_t(i)].Hash, quint32(i) + 1);
}

quint32 TIniFile::AddSection(Span name, quint32 hash)
{
    if (FSections.size() >= kNone - 1)
        return kNone;
    GrowSectionTable();
    const quint32 index = quint32(FSections.size());
    Section s;
    s.Name = name;
    s.Hash = hash;
    FSections.push_back(s);
    Place(FSectionTable.data(), quint32(FSectionTable.size() - 1), hash, index + 1);
    FLastIndex = kNone;
    FLastSection = QString();
    FLastValid = false;
    return index;
}

quint32 TIniFile::FindSection(const TName& name) const
{
    if (FSectionTable.empty())
        return kNone;
    const quint32 mask = quint32(FSectionTable.size() - 1);
    for (quint32 at = Slot(name.Hash) & mask; FSectionTable[at] != 0; at = (at + 1) & mask) {
        const quint32 i = FSectionTable[at] - 1;
        if (FSections[i].Hash == name.Hash && NameIs(FSections[i].Name, name))
            return i;
    }
    return kNone;
}

quint32 TIniFile::SectionIndex(const QString& section) const
{
    if (!FLastValid || section != FLastSection) {
        FLastIndex = FindSection(TName(section));
        FLastSection = section;
        FLastValid = true;
    }
    return FLastIndex;
}

quint32 TIniFile::FindKey(quint32 section, const TName& name) const
{
    if (section == kNone)
        return kNone;
    SplitKeys(section);
    return LookupKey(section, name);
}

quint32 TIniFile::LookupKey(quint32 section, const TName& name) const
{
    const Section& s = FSections[section];
    if (s.SlotCount == 0)
        return kNone;
    const quint32 mask = s.SlotCount - 1;
    const quint32* slots = FSlots.data() + s.Slots;
    for (quint32 at = Slot(name.Hash) & mask; slots[at] != 0; at = (at + 1) & mask) {
        const Key& k = FKeys[slots[at] - 1];
        if (k.Hash == name.Hash && NameIs(k.Name, name))
            return slots[at] - 1;
    }
    return kNone;
}

// Each section has a table of its own keys (a run of FSlots, at most half
// full), so that the keys asked for together lie together in memory.
quint32 TIniFile::HashOf(const char* bytes, qsizetype n)
{
    const auto& fold = ByteFold();
    quint32 h = kFnvBasis;
    for (qsizetype i = 0; i < n; ++i)
        h = FnvStep(h, fold[static_cast<unsigned char>(bytes[i])]);
    return h;
}

// The free slot of the section's key table where a key of the name goes,
// or kNone when the section, while it is split, has one already (a span of
// the bytes, as all its keys are then). The table has room (ReserveKeys).
quint32 TIniFile::FreeSlot(quint32 section, Span name, quint32 hash) const
{
    const Section& s = FSections[section];
    const auto& fold = ByteFold();
    const char* b = FBytes.constData();
    const quint32 mask = s.SlotCount - 1;
    const quint32* slots = FSlots.data() + s.Slots;
    quint32 at = Slot(hash) & mask;
    for (; slots[at] != 0; at = (at + 1) & mask) {
        const Key& k = FKeys[slots[at] - 1];
        if (k.Hash != hash || k.Name.Len != name.Len)
            continue;
        qsizetype i = 0;
        while (i < name.Len && fold[static_cast<unsigned char>(b[k.Name.Pos + i])]
                                   == fold[static_cast<unsigned char>(b[name.Pos + i])])
            ++i;
        if (i == name.Len)
            return kNone;
    }
    return at;
}

// Gives the section a key table for at least count keys (at most half full).
void TIniFile::ReserveKeys(quint32 section, quint32 count) const
{
    Section& s = FSections[section];
    if (2 * count <= s.SlotCount)
        return;
    quint32 size = std::max<quint32>(4, s.SlotCount);
    while (size < 2 * count)
        size *= 2;
    s.Slots = quint32(FSlots.size());
    s.SlotCount = size;
    FSlots.resize(FSlots.size() + size, 0);
    for (quint32 k = s.First; k != kNone; k = FKeys[k].Next)
        Place(FSlots.data() + s.Slots, size - 1, FKeys[k].Hash, k + 1);
}

void TIniFile::AddKey(quint32 section, Span name, quint32 hash, Span value) const
{
    if (FKeys.size() >= kNone - 1)
        return;
    ReserveKeys(section, FSections[section].Count + 1);
    const quint32 index = AppendKey(section, name, hash, value);
    const Section& s = FSections[section];
    Place(FSlots.data() + s.Slots, s.SlotCount - 1, hash, index + 1);
}

// Puts a key at the end of the section's list (not yet in its table).
quint32 TIniFile::AppendKey(quint32 section, Span name, quint32 hash, Span value) const
{
    Section& s = FSections[section];
    const quint32 index = quint32(FKeys.size());
    FKeys.push_back(Key{name, value, hash, kNone});
    if (s.Last == kNone)
        s.First = index;
    else
        FKeys[s.Last].Next = index;
    s.Last = index;
    ++s.Count;
    return index;
}

void TIniFile::SplitKeys(quint32 section) const
{
    if (FSections[section].Bodies == kNone)
        return;
    const char* const begin = FBytes.constData();
    // The section's table sized once for the keys of short lines (a bigger
    // one for a section of many keys grows as they come).
    qsizetype bytes = 0;
    for (quint32 b = FSections[section].Bodies; b != kNone; b = FBodies[b].Next)
        bytes += FBodies[b].End - FBodies[b].Begin;
    ReserveKeys(section, quint32(std::min<qsizetype>(bytes / 16 + 1, 256)));
    for (quint32 b = FSections[section].Bodies; b != kNone; b = FBodies[b].Next) {
        const char* p = begin + FBodies[b].Begin;
        const char* const end = begin + FBodies[b].End;
        while (p < end) {
            const char* eq;
            const char* lineEnd = LineEnd(p, end, eq);
            if (eq) {
                const char* nameBegin = p;
                const char* nameEnd = eq;
                while (nameBegin < nameEnd && IsSpace(*nameBegin))
                    ++nameBegin;
                while (nameEnd > nameBegin && IsSpace(nameEnd[-1]))
                    --nameEnd;
                const Span name{nameBegin - begin, nameEnd - nameBegin};
                const quint32 hash = HashOf(nameBegin, name.Len);
                ReserveKeys(section, FSections[section].Count + 1);
                const quint32 at = FreeSlot(section, name, hash);
                if (at != kNone && FKeys.size() < kNone - 1) {  // else the first value holds
                    const quint32 key = AppendKey(section, name, hash, Span{eq + 1 - begin, lineEnd - eq - 1});
                    FSlots[FSections[section].Slots + at] = key + 1;
                }
            }
            p = NextLine(lineEnd, end);
        }
    }
    FSections[section].Bodies = kNone;
    FSections[section].LastBody = kNone;
}

bool TIniFile::NameIs(Span name, const TName& query) const
{
    if (name.Pos >= 0) {
        if (name.Len != query.N)
            return false;
        const auto& fold = ByteFold();
        const char* p = FBytes.constData() + name.Pos;
        for (qsizetype i = 0; i < name.Len; ++i)
            if (fold[static_cast<unsigned char>(p[i])] != query.Cp[i])
                return false;
        return true;
    }
    const QStringView text = FOwned[size_t(~name.Pos)];
    const TName own(text);
    return own.N == query.N && std::equal(own.Cp, own.Cp + own.N, query.Cp);
}

QString TIniFile::ToString(Span s) const
{
    if (s.Pos < 0)
        return FOwned[size_t(~s.Pos)];
    return AnsiToString(FBytes.constData() + s.Pos, s.Len);
}

// Texts a file repeats (the key names every element has, values such as "0"
// or "Tahoma") are decoded the first time only and then handed out as shared
// copies. The cache holds short texts of the bytes as read, at most a share
// of the file's size; the others are decoded each time. hash is HashOf the
// text's bytes.
QString TIniFile::Shared(Span s, quint32 hash) const
{
    if (s.Pos < 0 || s.Len > kShortText)
        return ToString(s);
    const char* const b = FBytes.constData();
    const char* const end = b + FBytes.size();
    quint64 words[kShortText / 8] = {};
    const qsizetype count = (s.Len + 7) / 8;
    for (qsizetype i = 0; i < count; ++i)
        words[i] = WordAt(b + s.Pos + 8 * i, std::min<qsizetype>(8, s.Len - 8 * i), end);
    if (!FCacheTable.empty()) {
        const quint32 mask = quint32(FCacheTable.size() - 1);
        for (quint32 at = Slot(hash) & mask; FCacheTable[at] != 0; at = (at + 1) & mask) {
            const Cached& c = FCached[FCacheTable[at] - 1];
            if (c.Hash != hash || c.Len != s.Len)
                continue;
            qsizetype i = 0;
            while (i < count && words[i] == c.Words[i])  // (no call to memcmp)
                ++i;
            if (i == count)
                return c.Text;
        }
    }
    QString text = AnsiToString(b + s.Pos, s.Len);
    const size_t cached = FCached.size();
    if (qsizetype(cached) >= std::min<qsizetype>(16384, 16 + FBytes.size() / 64))
        return text;
    if (FCacheTable.size() < 2 * (cached + 1)) {
        const size_t size = std::max<size_t>(256, FCacheTable.size() * 2);
        FCacheTable.assign(size, 0);
        for (size_t i = 0; i < cached; ++i)
            Place(FCacheTable.data(), quint32(size - 1), FCached[i].Hash, quint32(i) + 1);
    }
    if (FCached.empty())
        FCached.reserve(256);
    Cached& c = FCached.emplace_back();
    c.Text = text;
    c.Hash = hash;
    c.Len = quint32(s.Len);
    std::copy(words, words + std::size(words), c.Words);
    Place(FCacheTable.data(), quint32(FCacheTable.size() - 1), hash, quint32(cached) + 1);
    return text;
}

QString TIniFile::ValueOf(quint32 key) const
{
    const Span v = FKeys[key].Value;
    if (v.Pos < 0 || v.Len > kShortText)
        return ToString(v);
    // Hashed eight bytes at a time (the names' hash folds letter case and
    // goes byte by byte; a value's need not).
    const char* p = FBytes.constData() + v.Pos;
    const char* const end = FBytes.constData() + FBytes.size();
    quint64 h = quint64(v.Len) * 0x9E3779B97F4A7C15ull;
    for (qsizetype i = 0; i < v.Len; i += 8) {
        h = (h ^ WordAt(p + i, std::min<qsizetype>(8, v.Len - i), end)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return Shared(v, quint32(h ^ (h >> 32)));
}

// Whether the name is written exactly as key: then it is the key of that
// name (a section's names differ even ignoring case).
template <class View>
bool TIniFile::Spells(Span name, View key) const
{
    if (name.Len != key.size())
        return false;
    if (name.Pos < 0) {
        const QString& own = FOwned[size_t(~name.Pos)];
        for (qsizetype i = 0; i < name.Len; ++i)
            if (own[i].unicode() != key[i].unicode())
                return false;
        return true;
    }
    const char* p = FBytes.constData() + name.Pos;
    for (qsizetype i = 0; i < name.Len; ++i)
        if (AnsiChar(static_cast<unsigned char>(p[i])) != key[i].unicode())
            return false;
    return true;
}

// The key of the section, or kNone. The key after the one found last is
// tried first, as it is written, before the name is folded and looked up.
template <class View>
quint32 TIniFile::KeyOf(const QString& section, View key) const
{
    const quint32 s = SectionIndex(section);
    if (s == kNone)
        return kNone;
    SplitKeys(s);
    const quint32 k = FNextSection == s && FNextKey != kNone && Spells(FKeys[FNextKey].Name, key)
        ? FNextKey
        : LookupKey(s, TName(key));
    if (k != kNone) {
        FNextSection = s;
        FNextKey = FKeys[k].Next;
    }
    return k;
}

void TIniFile::AppendTo(QString& out, Span s) const
{
    if (s.Pos < 0) {
        out += FOwned[size_t(~s.Pos)];
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + s.Len);
    char16_t* o = reinterpret_cast<char16_t*>(out.data()) + at;
    const char* p = FBytes.constData() + s.Pos;
    for (qsizetype i = 0; i < s.Len; ++i)
        o[i] = AnsiChar(static_cast<unsigned char>(p[i]));
}

TIniFile::Span TIniFile::Keep(QStringView text)
{
    // A deep copy: the caller's text may be raw data that does not outlive it.
    FOwned.emplace_back(text.data(), text.size());
    return Span{~qsizetype(FOwned.size() - 1), text.size()};
}

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    out.reserve(qsizetype(FSections.size()));
    for (const Section& s : FSections)
        out << ToString(s.Name);
    return out;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return SectionIndex(section) != kNone;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return KeyOf(section, QStringView(key)) != kNone;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    const quint32 s = SectionIndex(section);
    if (s == kNone)
        return out;
    SplitKeys(s);
    out.reserve(FSections[s].Count);
    for (quint32 k = FSections[s].First; k != kNone; k = FKeys[k].Next)
        out << Shared(FKeys[k].Name, FKeys[k].Hash);
    FNextSection = s;
    FNextKey = FSections[s].First;
    return out;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const quint32 k = KeyOf(section, QStringView(key));
    return k != kNone ? ValueOf(k) : def;
}

QString TIniFile::ReadString(const QString& section, QLatin1StringView key, const QString& def) const
{
    const quint32 k = KeyOf(section, key);
    return k != kNone ? ValueOf(k) : def;
}

int TIniFile::IntegerOf(quint32 key, int def) const
{
    if (key == kNone)
        return def;
    const Span v = FKeys[key].Value;
    int value = 0;
    if (v.Pos >= 0 && v.Len <= 64) {
        // A number is short: decoded on the stack.
        char16_t buffer[64];
        const char* p = FBytes.constData() + v.Pos;
        for (qsizetype i = 0; i < v.Len; ++i)
            buffer[i] = AnsiChar(static_cast<unsigned char>(p[i]));
        return TryStrToInt(QStringView(buffer, v.Len), value) ? value : def;
    }
    return TryStrToInt(ToString(v), value) ? value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    return IntegerOf(KeyOf(section, QStringView(key)), def);
}

int TIniFile::ReadInteger(const QString& section, QLatin1StringView key, int def) const
{
    return IntegerOf(KeyOf(section, key), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::ReadBool(const QString& section, QLatin1StringView key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    const quint32 k = KeyOf(section, QStringView(key));
    return k != kNone ? StrToFloatDef(ToString(FKeys[k].Value), def) : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    quint32 s = SectionIndex(section);
    if (s == kNone) {
        const TName n(section);
        s = AddSection(Keep(section), n.Hash);
        if (s == kNone)
            return;
    }
    const TName k(key);
    const quint32 found = FindKey(s, k);
    if (found != kNone) {
        FKeys[found].Value = Keep(value);
        return;
    }
    const Span name = Keep(key);
    AddKey(s, name, k.Hash, Keep(value));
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
    for (quint32 s = 0; s < FSections.size(); ++s) {
        SplitKeys(s);
        out += u'[';
        AppendTo(out, FSections[s].Name);
        out += u"]\r\n";
        for (quint32 k = FSections[s].First; k != kNone; k = FKeys[k].Next) {
            AppendTo(out, FKeys[k].Name);
            out += u'=';
            AppendTo(out, FKeys[k].Value);
            out += u"\r\n";
        }
    }
    return out;
}

QByteArray TIniFile::Bytes() const
{
    // The bytes as read stand for themselves: every byte decodes to a
    // character that encodes back to it.
    QByteArray out;
    const auto append = [&](Span sp) {
        if (sp.Pos < 0)
            AppendAnsi(out, FOwned[size_t(~sp.Pos)]);
        else
            out.append(FBytes.constData() + sp.Pos, sp.Len);
    };
    for (quint32 s = 0; s < FSections.size(); ++s) {
        SplitKeys(s);
        out += '[';
        append(FSections[s].Name);
        out += "]\r\n";
        for (quint32 k = FSections[s].First; k != kNone; k = FKeys[k].Next) {
            append(FKeys[k].Name);
            out += '=';
            append(FKeys[k].Value);
            out += "\r\n";
        }
    }
    return out;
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
