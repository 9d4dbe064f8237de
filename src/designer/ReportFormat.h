#pragma once
// Value texts of the report file, and the scan of its trailer blocks.

#include "platform/Graphics.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The format's words, each table in the order of the report pack's ordinals:
// the file stores the word at the ordinal's index (paper sizes, alignments,
// shape kinds) or the ordinal itself (band types, orientations); the
// inspector's value lists are filled from the same tables.
inline constexpr QStringView kPaperSizeWords[] = {
    u"Default",   u"Letter", u"LetterSmall", u"Tabloid", u"Ledger", u"Legal",  u"Statement",
    u"Executive", u"A3",     u"A4",          u"A4Small", u"A5",     u"B4",     u"B5",
    u"Folio",     u"Quarto", u"qr10X14",     u"qr11X17", u"Note",   u"Env9",   u"Env10",
    u"Env11",     u"Env12",  u"Env14",       u"CSheet",  u"DSheet", u"ESheet", u"Custom"};
inline constexpr QStringView kAlignmentWords[] = {u"LeftJustify", u"RightJustify", u"Center"};
inline constexpr QStringView kShapeWords[] = {u"Rectangle", u"Circle",       u"VertLine",
                                              u"HorLine",   u"TopAndBottom", u"RightAndLeft"};
inline constexpr QStringView kBandTypeWords[] = {u"rbTitle",        u"rbPageHeader",  u"rbDetail",      u"rbPageFooter",
                                                 u"rbSummary",      u"rbGroupHeader", u"rbGroupFooter", u"rbSubDetail",
                                                 u"rbColumnHeader", u"rbOverlay",     u"rbChild"};
inline constexpr QStringView kOrientationWords[] = {u"Portrait", u"Landscape"};

// A table as a list of strings, in its order.
QStringList WordList(std::span<const QStringView> words);
// The word at an ordinal; the empty text for an ordinal outside the table.
QString WordOf(std::span<const QStringView> words, int ordinal);

// A memo's text and its lines, the one rule for the file and the text
// dialog: the text is each line followed by CR LF; a text is cut into lines
// at CR LF, CR or LF, and a break at the very end starts no further line.
QString LinesToText(const QStringList& lines);
QStringList TextToLines(const QString& text);

// Multi-line texts: each line break (CR LF, or a CR or an LF alone, as
// TextToLines cuts) becomes the six characters "#13#10"; back, each "#13#10"
// becomes CR LF. A value of the file cannot hold a line break, where reading
// would cut it, so every text written goes through the first.
QString EncodeMultiLine(const QString& text);
QString DecodeMultiLine(const QString& text);

// Font style words: "Bold", "Italic", "Underline", "StrikeOut" in this order,
// run together. Reading finds each word anywhere, letter case included.
QString FontStyleText(TFontStyles style);
TFontStyles FontStyleFromText(const QString& text);

// Position of a word in a table, or -1: exactly (alignments, shapes) or
// ignoring case (paper sizes); the first match counts.
int WordIndex(std::span<const QStringView> words, const QString& word);
int WordIndexIgnoringCase(std::span<const QStringView> words, const QString& word);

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
// blockLines, when given, receives where the lines of the blocks stand in
// the text: one (start, length) a run of block lines, their line ends
// included. The INI reader is not given these lines, since they are the
// trailer's: a block holding "[Band1]" makes no band.
QStringList ScanTrailer(const QString& text, QList<std::pair<qsizetype, qsizetype>>* blockLines = nullptr);

// bytes without the runs that ScanTrailer gave as block lines (a text of
// Windows-1251 bytes stands at the same places as its bytes).
QByteArray WithoutBlockLines(const QByteArray& bytes, const QList<std::pair<qsizetype, qsizetype>>& blockLines);
