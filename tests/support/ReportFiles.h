#pragma once
// Report files around a test: Windows-1251 bytes with CR LF line ends, and
// opening one through the frame's Open command.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TMDIChild;
struct TAppFixture;

// The lines, each ended by CR LF.
QString CrLfLines(const QStringList& lines);
// Writes the text as Windows-1251 bytes (line ends as they stand in it).
void WriteAnsiFile(const QString& path, const QString& text);
QByteArray ReadFileBytes(const QString& path);
QString ReadAnsiFile(const QString& path);
// Opens the file with File > Open answered by the dialog seam; the new window.
TMDIChild* OpenReport(TAppFixture& f, const QString& path);
// The names in a folder (hidden ones included), sorted.
QStringList FolderEntries(const QString& dir);
