/*
 * Converts integers, floating-point numbers and booleans to text and back, and colours to text.
 * The Try functions do the parsing and report failure by returning false; the StrTo functions wrap
 * them and either throw EConvertError with the offending text or return the caller's default.
 * Float conversions that are given no separator read the one in FormatSettings, so text written
 * under one separator may not parse after it changes. The parsers skip no blanks: a leading or
 * trailing space makes the text invalid.
 */
#include "platform/Conversions.h"

#include "platform/SysUtils.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// The settings are built once, on the first call, from the system locale. Callers get a reference
// to the shared object, so a change made through it affects every later conversion that names no
// separator. A decimal point that is not exactly one QChar long falls back to a full stop.
TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = [] {
        TFormatSettings s;
        const QString dp = QLocale::system().decimalPoint();
        s.DecimalSeparator = dp.size() == 1 ? dp[0] : QChar(u'.');
        return s;
    }();
    return settings;
}

QString IntToStr(int value) { return QString::number(value); }

namespace {
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
}  // namespace

// Accepts an optional sign, then decimal digits, or hexadecimal ones after "$" or "0x". The value
// is written only on success, so on failure the caller's variable keeps its content.
bool TryStrToInt(QStringView text, int& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Rejects empty text as well as a lone sign or prefix, such as "-", "$" or "0x".
    if (i >= n)
        return false;
    // Decimal input gets one more step on the negative side, so "-2147483648" parses while
    // "2147483648" fails. Hexadecimal input may fill all 32 bits.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t acc = 0;
    for (; i < n; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        acc = acc * base + d;
        // Testing after each digit keeps acc within 32 bits before the next multiplication, so the
        // 64-bit accumulator cannot overflow however long the text is.
        if (acc > limit)
            return false;
    }
    // Hexadecimal digits are taken as a 32-bit pattern: "$FFFFFFFF" becomes -1, and "-$FFFFFFFF"
    // therefore 1.
    std::int64_t v = base == 16 ? std::int64_t(std::int32_t(std::uint32_t(acc))) : std::int64_t(acc);
    if (negative)
        v = -v;
    value = int(std::int32_t(std::uint32_t(std::uint64_t(v))));
    return true;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(Exception::Fmt(QString::fromLatin1(SysMsg::InvalidInteger), {text}));
    return v;
}

int StrToIntDef(const QString& text, int def)
{
    int v = 0;
    return TryStrToInt(text, v) ? v : def;
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings().DecimalSeparator); }

QString FloatToStr(double value, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Catches negative zero too, which would otherwise come out as "-0".
    if (value == 0)
        return QStringLiteral("0");
    // "%.15g" chooses the exponent form exactly below 1E-4 and from 16
    // integer digits on; to_chars does so without the C locale.
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". The price is
    // that reading the text back need not restore the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    QString out;
    const auto e = s.find('e');
    const std::string mantissa = s.substr(0, e);
    for (char c : mantissa)
        out.append(c == '.' ? separator : QChar(c));
    if (e != std::string::npos) {
        // "e-05" -> "E-5", "e+20" -> "E20"
        int exp = std::stoi(s.substr(e + 1));
        out.append(u'E');
        out.append(QString::number(exp));
    }
    return out;
}

bool TryStrToFloat(const QString& text, double& value, QChar separator)
{
    // Checked by hand first, then handed to from_chars in C notation.
    std::string c;
    c.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        // The plus sign is dropped because from_chars accepts only a leading minus.
        if (text[i] == u'-')
            c.push_back('-');
        ++i;
    }
    int digits = 0;
    bool sep = false;
    for (; i < n; ++i) {
        const QChar ch = text[i];
        if (ch >= u'0' && ch <= u'9') {
            c.push_back(char(ch.unicode()));
            ++digits;
        } else if (ch == separator && !sep) {
            // A second separator ends the loop and fails the end-of-text test below. With a comma
            // as separator, "1.5" fails the same way.
            c.push_back('.');
            sep = true;
        } else {
            break;
        }
    }
    // Digits on either side of the separator count, so "5." and ".5" pass but a lone separator
    // does not.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        c.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            c.push_back(char(text[i].unicode()));
            ++i;
        }
        int expDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            c.push_back(char(text[i].unicode()));
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // An underflow is zero; an overflow is no valid value. The mantissa
        // alone tells which: read it without its exponent.
        const auto e = c.find('e');
        double m = 0;
        const auto mr = std::from_chars(c.data(), c.data() + (e == std::string::npos ? c.size() : e), m);
        // Reading past the 'e' is within bounds, since an exponent without digits was rejected
        // above.
        const bool negExp = e != std::string::npos && c[e + 1] == '-';
        bool tiny = negExp;
        if (mr.ec == std::errc::result_out_of_range) {
            // the mantissa itself is out of range: tiny when it has no
            // non-zero digit before the separator
            const auto dot = c.find('.');
            const std::string whole = c.substr(0, std::min(dot, e));
            tiny = negExp && whole.find_first_not_of("-0") == std::string::npos;
        }
        if (!tiny)
            return false;
        // The sign is lost here: "-1e-400" gives plain zero.
        v = 0;
    } else if (r.ec != std::errc() || r.ptr != c.data() + c.size()) {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString& text, double& value)
{
    return TryStrToFloat(text, value, FormatSettings().DecimalSeparator);
}

double StrToFloat(const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(Exception::Fmt(QString::fromLatin1(SysMsg::InvalidFloat), {text}));
    return v;
}

double StrToFloatDef(const QString& text, double def)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : def;
}

QString BoolToText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

namespace {
// ASCII letter case only, as the conversion has it.
bool SameAscii(const QString& a, const char* b)
{
    qsizetype i = 0;
    for (; b[i] != 0; ++i) {
        if (i >= a.size())
            return false;
        char16_t x = a[i].unicode();
        char16_t y = char16_t(static_cast<unsigned char>(b[i]));
        if (x >= 'a' && x <= 'z')
            x = char16_t(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    // The loop ends with the literal, so this rejects text that merely starts with it, such as
    // "Yesterday" for "Yes".
    return i == a.size();
}
}  // namespace

bool TextToBool(const QString& text)
{
    for (const char* t : {"1", "True", "Yes", "T", "Y"})
        if (SameAscii(text, t))
            return true;
    for (const char* f : {"0", "False", "No", "F", "N"})
        if (SameAscii(text, f))
            return false;
    // Anything outside the two lists throws, including empty text and numbers such as "2".
    throw EConvertError(Exception::Fmt(QString::fromLatin1(SysMsg::InvalidBoolean), {text}));
}

QString ColorToText(int color) { return IntToStr(color); }
