#pragma once
// The 8-bit text of report files: Windows-1251 (the Cyrillic ANSI code page).
//
// Bytes 0x00-0x7F are ASCII; 0x80-0xFF follow the Windows-1251 table. Byte
// 0x98 has no character in that code page: it is read as U+0098 (the C1
// control of the same number) and U+0098 is written back as 0x98, so every
// byte of a file survives reading and writing again unchanged. A character
// that Windows-1251 cannot hold is written as "?" (one "?" per character, a
// surrogate pair included).

#include <QByteArray>
#include <QString>
#include <QStringView>

QString AnsiToString(const QByteArray& bytes);
QString AnsiToString(const char* bytes, qsizetype size);
// Decodes the bytes into out, one character per byte.
void AnsiToChars(const char* bytes, qsizetype size, char16_t* out);
// The character of one byte.
extern const char16_t kAnsiHigh[128];  // of the bytes 0x80-0xFF
inline char16_t AnsiChar(unsigned char byte) { return byte < 0x80 ? char16_t(byte) : kAnsiHigh[byte - 0x80]; }
QByteArray StringToAnsi(const QString& text);
// Appends the text's bytes.
void AppendAnsi(QByteArray& out, QStringView text);
