#include "platform/IniFiles.h"

#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/FileAccess.h"
#include "platform/SysUtils.h"

#include <QFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>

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

const std::array<char32_t, 256>& ByteFold() { return kByteFold; }

constexpr quint32 kFnvBasis = 2166136261u;
quint32 FnvStep(quint32 h, char32_t c) { return (h ^ quint32(c)) * 16777619u; }

// The table position of a hash: all its bits mixed into the low ones.
quint32 Slot(quint32 h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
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

// Whether n bytes at a and at b are the same name ignoring case.
bool FoldedEqual(const char* a, const char* b, qsizetype n)
{
    const auto& fold = ByteFold();
    for (qsizetype i = 0; i < n; ++i)
        if (fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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

// The first CR or LF from p (end when there is none), sixteen or eight
// bytes at a time; eq is set to the first "=" before it, or to nullptr.
const char* LineEnd(const char* p, const char* end, const char*& eq)
{
    eq = nullptr;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), equals = _mm_set1_epi8('=');
    for (; end - p >= 16; p += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned hit = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf))));
        const unsigned at = eq ? 0 : unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, equals)));
        if (hit) {
            if (at && std::countr_zero(at) < std::countr_zero(hit))
                eq = p + std::countr_zero(at);
            return p + std::countr_zero(hit);
        }
        if (at)
            eq = p + std::countr_zero(at);
    }
#endif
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

// A QString over characters that live as long as the program: copies of it
// share them without a reference count, as copies of a literal do.
QString Lasting(const char16_t* text, qsizetype n)
{
    // As QString::fromRawData makes it, without the call.
    return QString(QStringPrivate(nullptr, const_cast<char16_t*>(text), n));
}

// The texts "0" to "9999", each ended by a terminator: the values most keys
// of a file hold, and the names of numbered sections.
constexpr int kNumbers = 10000;
constexpr auto kNumberTexts = [] {
    std::array<std::array<char16_t, 5>, kNumbers> t{};
    for (int i = 0; i < kNumbers; ++i) {
        char16_t digits[4];
        int n = 0;
        for (int v = i; n == 0 || v > 0; v /= 10)
            digits[n++] = char16_t(u'0' + v % 10);
        for (int j = 0; j < n; ++j)
            t[size_t(i)][size_t(j)] = digits[n - 1 - j];
    }
    return t;
}();

// The text of the bytes when they write a number of kNumberTexts in the
// usual way (no sign, no leading zero), else a null string.
QString NumberText(const char* p, qsizetype n)
{
    if (n < 1 || n > 4 || (p[0] == '0' && n > 1))
        return QString();
    int v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(p[i])) - '0';
        if (d > 9)
            return QString();
        v = v * 10 + int(d);
    }
    return Lasting(kNumberTexts[size_t(v)].data(), n);
}

// Key names decoded once for the program's life: a file has a few dozen of
// them, repeated in every section, and each is handed out without a
// reference count (Lasting). Shared by all files, under a lock taken once
// per name and file; bounded, so a file of endless distinct names gets
// ordinary copies past the bound.
class TKeptNames {
public:
    static constexpr qsizetype kLongest = 64;

    // The kept text of the bytes, or a null string past the bound.
    QString Keep(const char* bytes, qsizetype n)
    {
        if (n > kLongest)
            return QString();
        char16_t text[kLongest];
        for (qsizetype i = 0; i < n; ++i)
            text[i] = AnsiChar(static_cast<unsigned char>(bytes[i]));
        const std::u16string_view view(text, size_t(n));
        const std::lock_guard<std::mutex> lock(FLock);
        const auto found = FIndex.find(view);
        if (found != FIndex.end())
            return Lasting(found->data(), qsizetype(found->size()));
        if (FUsed + size_t(n) + 1 > kLimit)
            return QString();
        if (FLeft < size_t(n) + 1) {
            FChunks.push_back(std::make_unique<char16_t[]>(kChunk));
            FFree = FChunks.back().get();
            FLeft = kChunk;
        }
        char16_t* kept = FFree;
        std::copy(text, text + n, kept);
        kept[n] = 0;
        FFree += n + 1;
        FLeft -= size_t(n) + 1;
        FUsed += size_t(n) + 1;
        FIndex.insert(std::u16string_view(kept, size_t(n)));
        return Lasting(kept, n);
    }

private:
    static constexpr size_t kChunk = 16384, kLimit = size_t(1) << 20;  // characters
    std::mutex FLock;
    std::unordered_set<std::u16string_view> FIndex;  // views of the chunks
    std::vector<std::unique_ptr<char16_t[]>> FChunks;
    char16_t* FFree = nullptr;
    size_t FLeft = 0, FUsed = 0;
};

TKeptNames& KeptNames()
{
    static TKeptNames* const names = new TKeptNames;  // never freed: texts handed out refer to it
    return *names;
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
};

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName)
{
    int err = 0;
    FBytes = ReadRegularFile(fileName, err);
    if (err != 0)
        FBytes.clear();
    Parse();
}

TIniFile::TIniFile(const QString& fileName, const QByteArray& bytes) : FFileName(fileName), FBytes(bytes) { Parse(); }

// Finds the section headers only: each "[" that is the first non-blank
// character of its line. The lines between two headers are the first one's
// body, split into keys when the section is first asked for.
void TIniFile::Parse()
{
    // Room for the keys of a file of short lines, taken as the sections are
    // split (untouched room costs address space only).
    FKeys.reserve(size_t(FBytes.size() / 12));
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
        const quint32 hash = HashOf(open + 1, name.Len);
        current = FindReadSection(open + 1, name.Len, hash);
        if (current == kNone)
            current = AddSection(name, hash);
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

// The section of a name read from the bytes, all sections being so far.
quint32 TIniFile::FindReadSection(const char* bytes, qsizetype n, quint32 hash) const
{
    if (FSectionTable.empty())
        return kNone;
    const quint32 mask = quint32(FSectionTable.size() - 1);
    for (quint32 at = Slot(hash) & mask; FSectionTable[at] != 0; at = (at + 1) & mask) {
        const Section& s = FSections[FSectionTable[at] - 1];
        if (s.Hash == hash && s.Name.Len == n && FoldedEqual(FBytes.constData() + s.Name.Pos, bytes, n))
            return FSectionTable[at] - 1;
    }
    return kNone;
}

quint32 TIniFile::SectionIndex(const QString& section) const
{
    const bool same = FLastValid
                      && ((section.constData() == FLastSection.constData() && section.size() == FLastSection.size())
                          || section == FLastSection);
    if (!same) {
        // The loader and a walk over all sections ask for them in file
        // order: the section after the last one first, as it is written.
        const quint32 next = FLastValid && FLastIndex != kNone ? FLastIndex + 1 : kNone;
        FLastIndex = next < FSections.size() && Spells(FSections[next].Name, QStringView(section))
                         ? next
                         : FindSection(TName(section));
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
    if (s.Count == 0)
        return kNone;
    if (s.Count <= kScanKeys) {
        for (quint32 k = s.First; k != kNone; k = FKeys[k].Next) {
            const Spelling& n = FSpellings[FKeys[k].Name];
            if (n.Hash == name.Hash && NameIs(n.Text, name))
                return k;
        }
        return kNone;
    }
    ReserveKeys(section, s.Count);
    const quint32 mask = s.SlotCount - 1;
    const quint32* slots = FSlots.data() + s.Slots;
    for (quint32 at = Slot(name.Hash) & mask; slots[at] != 0; at = (at + 1) & mask) {
        const Spelling& n = FSpellings[FKeys[slots[at] - 1].Name];
        if (n.Hash == name.Hash && NameIs(n.Text, name))
            return slots[at] - 1;
    }
    return kNone;
}

quint32 TIniFile::HashOf(const char* bytes, qsizetype n)
{
    const auto& fold = ByteFold();
    quint32 h = kFnvBasis;
    for (qsizetype i = 0; i < n; ++i)
        h = FnvStep(h, fold[static_cast<unsigned char>(bytes[i])]);
    return h;
}

// Whether the bytes are those of the text read (exactly, letter case included).
inline bool TIniFile::SpelledAt(Span text, const char* bytes, qsizetype n) const
{
    if (text.Len != n || text.Pos < 0)
        return false;
    const char* k = FBytes.constData() + text.Pos;
    const char* const end = FBytes.constData() + FBytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {  // (short: no call to memcmp)
        quint64 a, b;
        std::memcpy(&a, k + i, sizeof a);
        std::memcpy(&b, bytes + i, sizeof b);
        if (a != b)
            return false;
    }
    if (i < n && std::endian::native == std::endian::little && end - (k + i) >= 8 && end - (bytes + i) >= 8) {
        // The last bytes in one word too, those after them masked off.
        quint64 a, b;
        std::memcpy(&a, k + i, sizeof a);
        std::memcpy(&b, bytes + i, sizeof b);
        return ((a ^ b) & ((quint64(1) << (8 * (n - i))) - 1)) == 0;
    }
    while (i < n && k[i] == bytes[i])
        ++i;
    return i == n;
}

// The spelling of a key name read: the one already met, or a new one, which
// joins the spellings of its name ignoring case.
quint32 TIniFile::NameOf(const char* bytes, qsizetype n, quint32 hash) const
{
    if (FSpellingTable.size() < 2 * (FSpellings.size() + 1)) {
        const size_t size = std::max<size_t>(64, FSpellingTable.size() * 2);
        FSpellingTable.assign(size, 0);
        for (size_t i = 0; i < FSpellings.size(); ++i)
            if (FSpellings[i].Text.Pos >= 0)
                Place(FSpellingTable.data(), quint32(size - 1), FSpellings[i].Hash, quint32(i) + 1);
    }
    const char* const b = FBytes.constData();
    const quint32 index = quint32(FSpellings.size());
    quint32 folded = index;
    const quint32 mask = quint32(FSpellingTable.size() - 1);
    quint32 at = Slot(hash) & mask;
    for (; FSpellingTable[at] != 0; at = (at + 1) & mask) {
        const Spelling& known = FSpellings[FSpellingTable[at] - 1];
        if (known.Hash != hash || known.Text.Len != n)
            continue;
        if (SpelledAt(known.Text, bytes, n))
            return FSpellingTable[at] - 1;
        if (FoldedEqual(b + known.Text.Pos, bytes, n))
            folded = known.Folded;
    }
    const QString kept = KeptNames().Keep(bytes, n);
    Spelling& added = FSpellings.emplace_back();
    added.Text = Span{bytes - b, n};
    added.Kept = kept.isNull() ? nullptr : reinterpret_cast<const char16_t*>(kept.constData());
    added.Hash = hash;
    added.Folded = folded;
    FSpellingTable[at] = index + 1;
    return index;
}

// Gives the section a key table for at least count keys (at most half
// full), made when a key is first looked up by its name in a section of
// more than kScanKeys keys: keys asked for in their order need none (KeyOf),
// and a smaller section is searched in order.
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
        Place(FSlots.data() + s.Slots, size - 1, FSpellings[FKeys[k].Name].Hash, k + 1);
}

void TIniFile::AddKey(quint32 section, quint32 name, Span value) const
{
    if (FKeys.size() >= kNone - 1)
        return;
    const quint32 index = AppendKey(section, name, value.Pos, value.Len);
    const Section& s = FSections[section];
    if (s.Count <= kScanKeys)
        return;
    const quint32 slots = s.SlotCount;
    ReserveKeys(section, s.Count);  // places every key when it makes a new table
    if (s.SlotCount == slots)
        Place(FSlots.data() + s.Slots, s.SlotCount - 1, FSpellings[name].Hash, index + 1);
}

// Puts a key at the end of the section's list (not in its table).
quint32 TIniFile::AppendKey(quint32 section, quint32 name, qsizetype valuePos, qsizetype valueLen) const
{
    Section& s = FSections[section];
    const quint32 index = quint32(FKeys.size());
    FKeys.push_back(Key{Span{valuePos, valueLen}, name, kNone});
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
                // Sections of one kind spell their keys in one order: the
                // name that followed this line's predecessor last time first.
                const qsizetype n = nameEnd - nameBegin;
                quint32 name = FPrevSpelling != kNone ? FSpellings[FPrevSpelling].Follows : kNone;
                if (name == kNone || !SpelledAt(FSpellings[name].Text, nameBegin, n)) {
                    name = NameOf(nameBegin, n, HashOf(nameBegin, n));
                    if (FPrevSpelling != kNone)
                        FSpellings[FPrevSpelling].Follows = name;
                }
                FPrevSpelling = name;
                // A name met before in this section, in any letter case,
                // keeps its first value.
                Spelling& folded = FSpellings[FSpellings[name].Folded];
                if (folded.SeenIn != section && FKeys.size() < kNone - 1) {
                    folded.SeenIn = section;
                    AppendKey(section, name, eq + 1 - begin, lineEnd - eq - 1);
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
    const TName own(Written(name));
    return own.N == query.N && std::equal(own.Cp, own.Cp + own.N, query.Cp);
}

// Texts are handed out without a string of their own: numbers of
// kNumberTexts and kept key names as lasting texts, others decoded when
// asked for into the free end of a buffer shared by the texts that follow,
// each ended by the terminator strings have, and handed out as views into
// it. A view holds a reference to its buffer, so it outlives the INI object,
// and it detaches when changed; a buffer lives as long as a text in it does
// (the texts asked for, not the whole file). A long text gets a string of
// its own.
QString TIniFile::ToString(Span s) const
{
    if (s.Pos < 0)
        return Written(s).toString();
    if (s.Len == 0)
        return QString(0, Qt::Uninitialized);
    const char* const bytes = FBytes.constData() + s.Pos;
    QString number = NumberText(bytes, s.Len);
    if (!number.isNull())
        return number;
    if (s.Len >= kBuffer / 8)
        return AnsiToString(bytes, s.Len);
    if (FBuffer.isNull() || FBufferUsed + s.Len + 1 > kBuffer) {
        FBuffer = QString(kBuffer, Qt::Uninitialized);
        FBufferUsed = 0;
    }
    QStringPrivate text = FBuffer.data_ptr();  // one more reference
    text.ptr += FBufferUsed;
    text.size = s.Len;
    AnsiToChars(bytes, s.Len, text.ptr);
    text.ptr[s.Len] = u'\0';
    FBufferUsed += s.Len + 1;
    return QString(std::move(text));
}

QString TIniFile::NameText(quint32 name) const
{
    const Spelling& n = FSpellings[name];
    return n.Kept ? Lasting(n.Kept, n.Text.Len) : ToString(n.Text);
}

QString TIniFile::ValueOf(quint32 key) const { return ToString(FKeys[key].Value); }

// Whether the name is written exactly as key: then it is the key of that
// name (a section's names differ even ignoring case).
template <class View>
bool TIniFile::Spells(Span name, View key) const
{
    if (name.Len != key.size())
        return false;
    if (name.Pos < 0) {
        const QStringView own = Written(name);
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

template <class View>
bool TIniFile::Spells(const Spelling& spelling, View key) const
{
    if constexpr (std::is_same_v<View, QStringView>) {
        if (spelling.Kept && static_cast<const void*>(key.data()) == spelling.Kept && key.size() == spelling.Text.Len)
            return true;  // the text handed out for it
    }
    return Spells(spelling.Text, key);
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
    const quint32 expected = FNextSection == s ? FNextKey : FSections[s].First;
    const quint32 k =
        expected != kNone && Spells(FSpellings[FKeys[expected].Name], key) ? expected : LookupKey(s, TName(key));
    if (k != kNone) {
        FNextSection = s;
        FNextKey = FKeys[k].Next;
    }
    return k;
}

TIniFile::Span TIniFile::Keep(QStringView text)
{
    // A copy: the caller's text may be raw data that does not outlive it.
    // All go end to end into one store, which saves a string (and its
    // allocation) per name and value.
    const qsizetype at = qsizetype(FWritten.size());
    FWritten.insert(FWritten.end(), text.utf16(), text.utf16() + text.size());
    return Span{~at, text.size()};
}

QStringView TIniFile::Written(Span s) const { return QStringView(FWritten.data() + ~s.Pos, s.Len); }

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    out.resize(qsizetype(FSections.size()));
    QString* name = out.data();
    for (const Section& s : FSections)
        *name++ = ToString(s.Name);
    return out;
}

bool TIniFile::SectionExists(const QString& section) const { return SectionIndex(section) != kNone; }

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
    out.resize(FSections[s].Count);
    QString* name = out.data();
    for (quint32 k = FSections[s].First; k != kNone; k = FKeys[k].Next)
        *name++ = NameText(FKeys[k].Name);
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
    AddKey(s, WrittenName(key, k.Hash), Keep(value));
}

// The spelling of a key name written: the one of the same text written
// before (a few dozen names serve a whole report), or a new one.
quint32 TIniFile::WrittenName(const QString& key, quint32 hash)
{
    if (FWrittenNames.size() < 2 * (FSpellings.size() + 1)) {
        const size_t size = std::max<size_t>(64, FWrittenNames.size() * 2);
        FWrittenNames.assign(size, 0);
        for (size_t i = 0; i < FSpellings.size(); ++i)
            if (FSpellings[i].Text.Pos < 0)
                Place(FWrittenNames.data(), quint32(size - 1), FSpellings[i].Hash, quint32(i) + 1);
    }
    const quint32 mask = quint32(FWrittenNames.size() - 1);
    quint32 at = Slot(hash) & mask;
    for (; FWrittenNames[at] != 0; at = (at + 1) & mask) {
        const Spelling& known = FSpellings[FWrittenNames[at] - 1];
        if (known.Hash == hash && Spells(known.Text, QStringView(key)))
            return FWrittenNames[at] - 1;
    }
    const quint32 name = quint32(FSpellings.size());
    Spelling& added = FSpellings.emplace_back();
    added.Text = Keep(key);
    added.Hash = hash;
    added.Folded = name;
    FWrittenNames[at] = name + 1;
    return name;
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

bool TIniFile::WriteBytes(const TSink& write) const
{
    // The bytes as read stand for themselves: every byte decodes to a
    // character that encodes back to it. They go out in pieces of about
    // kPiece bytes, which stay in the cache, where the whole text of a large
    // file would be memory of its own to fill.
    constexpr qsizetype kPiece = 65536;
    QByteArray out;
    out.reserve(kPiece + 256);
    const auto append = [&](Span sp) {
        if (sp.Pos < 0)
            AppendAnsi(out, Written(sp));
        else
            out.append(FBytes.constData() + sp.Pos, sp.Len);
    };
    const auto pass = [&] {
        const bool ok = write(out);
        out.truncate(0);
        return ok;
    };
    for (quint32 s = 0; s < FSections.size(); ++s) {
        SplitKeys(s);
        out += '[';
        append(FSections[s].Name);
        out += "]\r\n";
        for (quint32 k = FSections[s].First; k != kNone; k = FKeys[k].Next) {
            append(FSpellings[FKeys[k].Name].Text);
            out += '=';
            append(FKeys[k].Value);
            out += "\r\n";
            if (out.size() >= kPiece && !pass())
                return false;
        }
    }
    return out.isEmpty() || pass();
}

QByteArray TIniFile::Bytes() const
{
    QByteArray bytes;
    WriteBytes([&bytes](const QByteArray& piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

void TIniFile::UpdateFile() const { WriteTo(FFileName); }

void TIniFile::WriteTo(const QString& path) const
{
    QFile f(path);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && WriteBytes([&f](const QByteArray& piece) { return f.write(piece) == piece.size(); });
    if (f.isOpen()) {
        ok = f.flush() && ok;
        f.close();
        ok = ok && f.error() == QFileDevice::NoError;
    }
    if (!ok)
        throw EIniFileException(Exception::Fmt(QString::fromLatin1(SysMsg::IniWrite), {FFileName}));
}
