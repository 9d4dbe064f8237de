#include "platform/Encoding.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Characters of the bytes 0x80-0xFF.
const char16_t kAnsiHigh[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

namespace {

// Byte of a character outside ASCII, or 0 when the code page lacks it.
char ByteOf(char16_t c)
{
    // Cyrillic 0x0410-0x044F lie in one run at 0xC0-0xFF.
    if (c >= 0x0410 && c <= 0x044F)
        return char(0xC0 + (c - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kAnsiHigh[i] == c)
            return char(0x80 + i);
    return 0;
}
}  // namespace

void AnsiToChars(const char* bytes, qsizetype size, char16_t* out)
{
    // The bytes below 0x80 are their own characters, as in Latin-1: widened
    // sixteen at a time, and the few of the high half put right.
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(b, zero));
        for (unsigned high = unsigned(_mm_movemask_epi8(b)); high != 0; high &= high - 1) {
            const qsizetype j = i + std::countr_zero(high);
            out[j] = kAnsiHigh[static_cast<unsigned char>(bytes[j]) - 0x80];
        }
    }
#endif
    for (; i < size; ++i)
        out[i] = AnsiChar(static_cast<unsigned char>(bytes[i]));
}

QString AnsiToString(const char* bytes, qsizetype size)
{
    if (size <= 0)
        return QString(0, Qt::Uninitialized);
    QString s(size, Qt::Uninitialized);
    AnsiToChars(bytes, size, reinterpret_cast<char16_t*>(s.data()));
    return s;
}

QString AnsiToString(const QByteArray& bytes) { return AnsiToString(bytes.constData(), bytes.size()); }

void AppendAnsi(QByteArray& out, QStringView text)
{
    // A character gives one byte at most: room for all, then cut to what was used.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* o = out.data() + at;
    const char16_t* u = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]))
            ++i;  // one character, one "?"
        const char b = ByteOf(c);
        *o++ = b != 0 ? b : '?';
    }
    out.truncate(o - out.constData());
}

QByteArray StringToAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    AppendAnsi(out, text);
    return out;
}
