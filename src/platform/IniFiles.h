#pragma once
// The INI file of the report format, held in memory.
//
// Reading: the file is read once, when the object is made (a missing or
// unreadable file, or one that is no regular file, reads as empty). Lines end
// at CR LF, LF or a CR alone. A line whose first non-blank character is "["
// starts a section, named by the text up to the last "]" (the rest of the
// line when there is none); a line with "=" inside a section is a key: the
// name is the text before the first "=" without surrounding blanks, the value
// everything after it, exactly as written. Other lines, and keys before the
// first section, carry nothing. Section and key names compare ignoring case.
// A section name that occurs again adds its new keys to the first one, and a
// key that occurs again in a section keeps its first value, so every name is
// listed and found once.
//
// Writing: sections and keys stand in the order of their first write;
// writing a key again replaces its value in place. The text is
// "[Section]" and "Key=Value" lines, each ended by CR LF, in Windows-1251.
// Nothing goes to disk until UpdateFile or WriteTo.
//
// Cost: the file's bytes are kept as read (Windows-1251) and only the
// section headers are found up front; a section's keys are split out when
// the section is first asked for, as positions into the bytes, each key name
// spelled once per file. No text is copied to be handed out: small numbers
// ("0" to "9999") and key names come from texts kept for the program's life,
// copied without a reference count; every other text is decoded when asked
// for into a buffer shared with the texts asked for after it and handed out
// as a view into it, which keeps the buffer alive as long as it lives and
// copies itself when changed. Keys asked for in their written order are
// found without a table; a section of more than 16 keys gets one when a key
// is first looked up by name, a smaller one is searched in order. Names and
// values written are kept end to end in one store, and a key name written
// is spelled once. Memory stays a small multiple of the file's size
// whatever its shape.

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

class TIniFile {
public:
    // Reads the file at fileName (if there is one). Messages name fileName.
    explicit TIniFile(const QString& fileName);
    // Reads the given bytes in place of a file; messages name fileName.
    TIniFile(const QString& fileName, const QByteArray& bytes);
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;
    TIniFile(TIniFile&&) = default;
    TIniFile& operator=(TIniFile&&) = default;

    const QString& FileName() const { return FFileName; }

    QStringList ReadSections() const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;  // its keys, in order

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // In the notation of the format settings' decimal separator.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    // The same with a key name in Latin-1 (the format's own key names).
    QString ReadString(const QString& section, QLatin1StringView key, const QString& def) const;
    int ReadInteger(const QString& section, QLatin1StringView key, int def) const;
    bool ReadBool(const QString& section, QLatin1StringView key, bool def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    QByteArray Bytes() const;  // the file's text, CR LF line ends, in Windows-1251
    // The same bytes handed to write piece by piece, in order; false as soon
    // as write returns false.
    using TSink = std::function<bool(const QByteArray& piece)>;
    bool WriteBytes(const TSink& write) const;

    // Writes the bytes to the file named FileName, or to another path; a
    // failure raises EIniFileException "Unable to write to %s" naming
    // FileName either way.
    void UpdateFile() const;
    void WriteTo(const QString& path) const;

    struct TName;  // a name asked for, folded for comparing

private:
    static constexpr quint32 kNone = 0xFFFFFFFFu;
    static constexpr quint32 kScanKeys = 16;  // a section of no more keys has no key table
    // A text: Len bytes of FBytes from Pos, or (Pos < 0) Len characters of FWritten from ~Pos.
    struct Span {
        qsizetype Pos = 0;
        qsizetype Len = 0;
    };
    struct Key {
        Span Value;
        quint32 Name;  // its spelling in FSpellings
        quint32 Next;  // the section's next key, kNone at the last
    };
    // A key name as spelled; all keys spelled so share it.
    struct Spelling {
        Span Text;
        const char16_t* Kept = nullptr;  // its characters kept for good (Text.Len of them), or none
        quint32 Hash = 0;                // of the folded name
        quint32 Follows = kNone;         // the spelling on the line after it, last time
        quint32 Folded = kNone;          // the first spelling of the same name ignoring case
        quint32 SeenIn = kNone;          // (of a first spelling) the section split last with it
    };
    struct Body {
        qsizetype Begin, End;  // the lines after a header, up to the next one
        quint32 Next;          // a later header of the same name, kNone
    };
    struct Section {
        Span Name;
        quint32 Hash;
        quint32 First = kNone, Last = kNone;  // its keys, once split out
        quint32 Bodies = kNone;               // its bodies not split out yet
        quint32 LastBody = kNone;
        quint32 Count = 0;                 // its keys
        quint32 Slots = 0, SlotCount = 0;  // its key table in FSlots
    };

    void Parse();
    void SplitKeys(quint32 section) const;
    static quint32 HashOf(const char* bytes, qsizetype n);
    bool SpelledAt(Span text, const char* bytes, qsizetype n) const;
    quint32 NameOf(const char* bytes, qsizetype n, quint32 hash) const;
    void ReserveKeys(quint32 section, quint32 count) const;
    void AddKey(quint32 section, quint32 name, Span value) const;
    quint32 AppendKey(quint32 section, quint32 name, qsizetype valuePos, qsizetype valueLen) const;
    quint32 FindSection(const TName& name) const;
    quint32 FindReadSection(const char* bytes, qsizetype n, quint32 hash) const;
    quint32 SectionIndex(const QString& section) const;
    quint32 FindKey(quint32 section, const TName& name) const;  // splits the section first
    quint32 LookupKey(quint32 section, const TName& name) const;
    quint32 AddSection(Span name, quint32 hash);
    void GrowSectionTable();
    bool NameIs(Span name, const TName& query) const;
    QString ToString(Span s) const;
    QString NameText(quint32 name) const;
    QString ValueOf(quint32 key) const;
    template <class View>
    quint32 KeyOf(const QString& section, View key) const;
    template <class View>
    bool Spells(Span name, View key) const;
    template <class View>
    bool Spells(const Spelling& name, View key) const;
    Span Keep(QStringView text);
    QStringView Written(Span s) const;  // a text kept by Keep
    quint32 WrittenName(const QString& key, quint32 hash);
    int IntegerOf(quint32 key, int def) const;

    QString FFileName;
    QByteArray FBytes;               // the file as read
    std::vector<char16_t> FWritten;  // names and values written since, end to end
    mutable std::vector<Section> FSections;
    mutable std::vector<Body> FBodies;
    mutable std::vector<Key> FKeys;
    mutable std::vector<Spelling> FSpellings;
    mutable std::vector<quint32> FSpellingTable;  // open addressing over those read: spelling + 1, 0 free
    std::vector<quint32> FWrittenNames;           // the same over those written
    mutable quint32 FPrevSpelling = kNone;        // of the key line split last
    std::vector<quint32> FSectionTable;           // open addressing: section + 1, 0 free
    mutable std::vector<quint32> FSlots;          // the sections' key tables: key + 1, 0 free
    mutable QString FLastSection;                 // the section asked for last
    mutable quint32 FLastIndex = kNone;
    mutable bool FLastValid = false;
    // The key expected next: the one after the key asked for last, in the
    // section asked for last (the loader asks for the keys in their order).
    mutable quint32 FNextSection = kNone, FNextKey = kNone;
    // The buffer where texts asked for are decoded (see ToString).
    static constexpr qsizetype kBuffer = 16384;  // characters
    mutable QString FBuffer;
    mutable qsizetype FBufferUsed = 0;
};
