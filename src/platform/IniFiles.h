#pragma once
// The INI file of the report format, held in memory.
//
// Reading: the file is read once, when the object is made (a missing or
// unreadable file reads as empty). Lines end at CR LF, LF or a CR alone. A
// line whose first non-blank character is "[" starts a section, named by the
// text up to the last "]" (the rest of the line when there is none); a line
// with "=" inside a section is a key: the name is the text before the first
// "=" without surrounding blanks, the value everything after it, exactly as
// written. Other lines, and keys before the first section, carry nothing.
// Section and key names compare ignoring case. A section name that occurs
// again adds its new keys to the first one, and a key that occurs again in a
// section keeps its first value, so every name is listed and found once.
//
// Writing: sections and keys stand in the order of their first write;
// writing a key again replaces its value in place. The text is
// "[Section]" and "Key=Value" lines, each ended by CR LF, in Windows-1251.
// Nothing goes to disk until UpdateFile or WriteTo.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>

// A name that hashes and compares ignoring case, without a lower-cased copy.
struct TIniName {
    QStringView Text;
    friend bool operator==(const TIniName& a, const TIniName& b)
    {
        if (a.Text == b.Text)
            return true;
        return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const TIniName& name, size_t seed = 0);

class TIniFile {
public:
    // Reads the file at fileName (if there is one). Messages name fileName.
    explicit TIniFile(const QString& fileName);
    // Reads the given bytes in place of a file; messages name fileName.
    TIniFile(const QString& fileName, const QByteArray& bytes);
    // Names and values are views into the object's own texts.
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

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteFloat(const QString& section, const QString& key, double value);

    QString Text() const;     // the file's text, CR LF line ends
    QByteArray Bytes() const; // the same in Windows-1251

    // Writes the bytes to the file named FileName, or to another path; a
    // failure raises EIniFileException "Unable to write to %s" naming
    // FileName either way.
    void UpdateFile() const;
    void WriteTo(const QString& path) const;

private:
    struct Key {
        QStringView Name;
        QStringView Value;
    };
    struct Section {
        QStringView Name;
        QList<Key> Keys;
        QHash<TIniName, qsizetype> Index;  // key name -> Keys
    };

    void Parse(const QByteArray& bytes);
    const QStringView* Find(const QString& section, const QString& key) const;
    Section& SectionFor(QStringView name);
    QStringView Keep(const QString& text);

    QString FFileName;
    QString FText;                // the file as read
    std::deque<QString> FOwned;   // names and values written since
    QList<Section> FSections;
    QHash<TIniName, qsizetype> FIndex;  // section name -> FSections
};
