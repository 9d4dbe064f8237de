/*
 * Holds the exception base class with its message formatter, and the conversion that makes control
 * characters visible.
 */
#include "platform/SysUtils.h"

#include <QStringList>

#include <algorithm>

// The UTF-8 copy is kept as a member because what() returns a pointer into it.
Exception::Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

Exception::~Exception() = default;

QString Exception::Fmt(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size() && (format.at(i + 1) == u's' || format.at(i + 1) == u'd')) {
            // A placeholder without an argument left vanishes from the text. Inserted arguments
            // are not scanned again, so a "%s" inside a file name stays as it is.
            if (next < args.size())
                out += args.at(next++);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString ShownText(const QString& text)
{
    const auto isControl = [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isControl(c.unicode()); }))
        return text;
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isControl(c)) {
            out += ch;
            continue;
        }
        out += u'\\';
        switch (c) {
        case 0x00: out += u'0'; break;
        case 0x09: out += u't'; break;
        case 0x0A: out += u'n'; break;
        case 0x0D: out += u'r'; break;
        default:
            if (c < 0x80) {
                out += u'x';
            } else {
                out += u"u00";
            }
            // Two hex digits, high one first: U+0085 gives 8 and 5 after "u00", U+0001 gives 0 and
            // 1 after "x".
            out += QChar(hex[(c >> 4) & 0xF]);
            out += QChar(hex[c & 0xF]);
        }
    }
    return out;
}
