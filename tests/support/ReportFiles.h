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
// The format's own example as the system writes it: a page with a left
// margin of 12.5 mm, band "Band1" (detail, 40 high, frame colour 1) and on it
// a circle at 20, 4 of 65 x 65; the last line is empty.
QStringList FormatExampleLines();
// The data rows of a test over the sample reports the system wrote
// (tests/data/reports): the columns "file" and "separator", the decimal
// separator the file was written with.
void AddSampleFileRows();
// Writes the text as Windows-1251 bytes (line ends as they stand in it).
void WriteAnsiFile(const QString& path, const QString& text);
QByteArray ReadFileBytes(const QString& path);
QString ReadAnsiFile(const QString& path);
// Opens the file with File > Open answered by the dialog seam; the new window.
TMDIChild* OpenReport(TAppFixture& f, const QString& path);
// The names in a folder (hidden ones included), sorted.
QStringList FolderEntries(const QString& dir);
