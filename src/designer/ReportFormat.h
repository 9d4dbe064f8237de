#pragma once
// Value texts of the report file, and the scan of its trailer blocks.

#include "platform/Graphics.h"

#include <QString>
#include <QStringList>

// Multi-line texts: each CR LF becomes the six characters "#13#10" and back;
// a lone CR or LF stays as it is.
QString EncodeMultiLine(const QString& text);
QString DecodeMultiLine(const QString& text);

// A memo's text and its lines, the one rule for the file and the text
// dialog: the text is each line followed by CR LF; a text is cut into lines
// at CR LF, CR or LF, and a break at the very end starts no further line.
QString LinesToText(const QStringList& lines);
QStringList TextToLines(const QString& text);

// Font style words: "Bold", "Italic", "Underline", "StrikeOut" in this order,
// run together. Reading finds each word anywhere, letter case included.
QString FontStyleText(TFontStyles style);
TFontStyles FontStyleFromText(const QString& text);

// Position of a word in a value list, or -1: exactly (alignments, shapes) or
// ignoring case (paper sizes); the first match counts.
int WordIndex(const QStringList& words, const QString& word);
int WordIndexIgnoringCase(const QStringList& words, const QString& word);

// Page measures in millimetres. Written in the general format with the
// locale's decimal separator; read with either "." or "," as the one decimal
// separator, so a report keeps its fractions wherever it was written. Empty
// or other text gives the default.
QString PageMeasureText(double mm);
double PageMeasureFromText(const QString& text, double def);

// The trailer blocks of a report file's text: item 0 is a line break, then
// the lines of each block (without line ends), each block followed by a
// line-break item. A line ends at CR LF, at CR or at LF. The INI part at the
// start (blank lines, "[...]" headers, ";" comments and key lines, with the
// pieces that a lone CR or LF inside a value breaks off in a file of CR LF
// lines) is left aside; from the first other line on, a line holding
// "<Query", "<Comment" or "<Settings" opens a block and a later line holding
// "</Query>", "</Comment>" or "</Settings>" closes it.
// The result is what the writer turns back into the same text: a block left
// open at the end does not keep the empty line that the writer's last line
// end makes, and a text without blocks that ends in exactly one empty line
// (a window that was never loaded wrote it) gives an empty trailer.
QStringList ScanTrailer(const QString& text);
