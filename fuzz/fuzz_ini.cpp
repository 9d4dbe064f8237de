// Arbitrary bytes as an INI file: every section and key is listed and read
// in all four value kinds, a few keys are written over, and the text is
// produced and read again.
#include "platform/IniFiles.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TIniFile ini(QStringLiteral("fuzz.ini"), bytes);
    const QStringList sections = ini.ReadSections();
    for (const QString& s : sections) {
        if (!ini.SectionExists(s))
            __builtin_trap();
        for (const QString& k : ini.ReadSection(s)) {
            if (!ini.ValueExists(s, k))
                __builtin_trap();
            (void)ini.ReadString(s, k, QString());
            (void)ini.ReadInteger(s, k, 7);
            (void)ini.ReadBool(s, k, true);
            (void)ini.ReadFloat(s, k, 1.5);
        }
    }
    // Writing over what was read, and a new section and key.
    if (!sections.isEmpty()) {
        const QStringList keys = ini.ReadSection(sections.first());
        if (!keys.isEmpty())
            ini.WriteString(sections.first(), keys.first(), sections.last());
        ini.WriteInteger(sections.last(), QStringLiteral("Fuzz"), -1);
    }
    ini.WriteFloat(QStringLiteral("Options"), QStringLiteral("Page.Length"), 297.5);
    const QByteArray out = ini.Bytes();
    TIniFile again(QStringLiteral("again.ini"), out);
    // What was written reads back as at least as many sections.
    if (again.ReadSections().size() < ini.ReadSections().size())
        __builtin_trap();
    return 0;
}
