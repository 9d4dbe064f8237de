#pragma once
// Errors of the platform layer. Every error the system raises is one of these
// exceptions; the application object's guard catches them at the entry from Qt
// and shows their message in the standard error box.

#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override;
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

    // "%s" and "%d" in the format are replaced by the arguments in order.
    static QString Fmt(const QString& format, const QStringList& args);

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define MALVO_EXCEPTION(Name, Base) \
    class Name : public Base {      \
    public:                         \
        using Base::Base;           \
    };

MALVO_EXCEPTION(EConvertError, Exception)      // number and boolean conversions
MALVO_EXCEPTION(EComponentError, Exception)    // component names
MALVO_EXCEPTION(EInvalidCast, Exception)       // "Invalid class typecast"
MALVO_EXCEPTION(EInOutError, Exception)        // text file errors
MALVO_EXCEPTION(EIniFileException, Exception)  // "Unable to write to %s"
MALVO_EXCEPTION(EInvalidGraphic, Exception)    // picture kinds and contents
MALVO_EXCEPTION(EFOpenError, Exception)        // a file that cannot be opened

#undef MALVO_EXCEPTION

// Texts of the platform's own errors.
namespace SysMsg {
inline constexpr const char* InvalidName = "''%s'' is not a valid component name";
inline constexpr const char* DuplicateName = "A component named %s already exists";
inline constexpr const char* InvalidCast = "Invalid class typecast";
inline constexpr const char* InvalidInteger = "'%s' is not a valid integer value";
inline constexpr const char* InvalidFloat = "'%s' is not a valid floating point value";
inline constexpr const char* InvalidBoolean = "Unable to convert the string \"%s\" to a boolean";
inline constexpr const char* IniWrite = "Unable to write to %s";
inline constexpr const char* UnknownExtension = "Unknown picture file extension (.%s)";
inline constexpr const char* InvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* InvalidIcon = "Icon image is not valid";
inline constexpr const char* InvalidMetafile = "Metafile is not valid";
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* FileAccessDenied = "File access denied";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* TooManyOpenFiles = "Too many open files";
inline constexpr const char* InvalidFilename = "Invalid filename";
inline constexpr const char* IOError = "I/O error %d";
}  // namespace SysMsg

// A text as it is shown to a person: each control character (U+0000-001F,
// U+007F-009F) written out as an escape ("\0", "\t", "\n", "\r", "\x01",
// "\u0085"), so that it reads as what it is instead of a box. Everything
// else stays as it is.
QString ShownText(const QString& text);

// Raises an EInvalidCast unless p is a T (the checked "as" cast).
template <class T, class U>
T* CheckedCast(U* p)
{
    if (p == nullptr)
        return nullptr;
    T* t = dynamic_cast<T*>(p);
    if (t == nullptr)
        throw EInvalidCast(QString::fromLatin1(SysMsg::InvalidCast));
    return t;
}
