#pragma once
// Poppler's command-line tools (poppler-utils), to read back printed PDFs.
#include <QString>
#include <QStringList>

// Runs one of the tools and returns what it printed, or a text in angle
// brackets saying why it failed. A missing tool ends the test program.
QString Poppler(const QString& tool, const QStringList& args);
// The text of one page (counted from 1), as UTF-8.
QString PdfText(const QString& pdf, int page);
