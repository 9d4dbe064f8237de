#pragma once
// The report file: its bytes read into a report component and the trailer
// blocks, and a report component with its trailer written back to bytes.
//
// A report lives in a document component (the design window) that owns the
// report component, the bands and the elements: the reader makes every band
// and element owned by it and finds an element's parent among its
// components by name, ignoring case; the writer takes the bands in its order
// of ownership and the elements in the walk of a control tree.
//
// Reading: the INI part first (the page from section "Options", then the
// band and element sections in file order), then the trailer blocks.
// Writing: the INI part is built in memory, the trailer is appended, and the
// whole file goes to disk beside the old one and replaces it only once it is
// complete, so a save that fails leaves the previous file as it was.
// Errors are the platform's exceptions: the component naming and cast
// errors and the picture errors while reading, "Unable to write to %s" for
// the INI part and the text-file errors for the trailer.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/Controls.h"

class QWidget;
class TComponent;
class TIniFile;
class TQuickRep;
class TDsgBand;
class TDsgLabel;
class TDsgShape;
class TDsgDBText;
class TDsgMemo;
class TDsgImage;
class TDsgExpr;
class TDsgDBImage;

// The handlers that the reader hooks to each band and element it makes,
// last, after the section's keys: a band gets OnMouseClick and OnLeftUp, an
// element all three. Empty ones hook nothing.
struct TReportEvents {
    TMouseEvent OnMouseClick;
    TMouseMoveEvent OnMove;
    TMouseEvent OnLeftUp;
};

class TReportReader {
public:
    // Reads into report, with every band and element owned by owner.
    TReportReader(TComponent* owner, TQuickRep* report);
    ~TReportReader();
    TReportReader(const TReportReader&) = delete;
    TReportReader& operator=(const TReportReader&) = delete;

    TReportEvents Events;
    // The picture of an image element whose ImageFile names no existing
    // file; a null image leaves such a picture as it is.
    QImage Placeholder;

    // Reads the file at path: the INI part, then the trailer blocks into
    // trailer. A file that cannot be read gives the page defaults and a
    // trailer of one line break, then raises the text-file error. An error
    // of the INI part ends the read there and leaves trailer as it was.
    void ReadFile(const QString& path, QStringList& trailer);
    // The same from a file's bytes; the trailer blocks are the result.
    QStringList ReadBytes(const QByteArray& bytes);

    // The INI part alone: the page settings, then the sections from the
    // second to the last in file order. The INI reader is held in FReadIni
    // while it runs and released at its end, also when an error ends it.
    void ReadIniPart(const QString& fileName, const QByteArray& bytes);
    // The trailer blocks of a file's bytes into blocks; the result is the
    // bytes the INI reader is given: all but the blocks' lines.
    static QByteArray SplitBlocks(const QByteArray& bytes, QStringList& blocks);

    // The section readers: a band on the report, or an element of its kind
    // on the control that parentName names (none when nothing bears it).
    void ReadBandSection(const QString& section, TQuickRep* report);
    void ReadLabelSection(const QString& section, const QString& parentName);
    void ReadShapeSection(const QString& section, const QString& parentName);
    void ReadDBTextSection(const QString& section, const QString& parentName);
    void ReadMemoSection(const QString& section, const QString& parentName);
    void ReadImageSection(const QString& section, const QString& parentName);
    void ReadExprSection(const QString& section, const QString& parentName);
    void ReadDBImageSection(const QString& section, const QString& parentName);

    std::unique_ptr<TIniFile> FReadIni;  // only while the INI part is read
    QStringList FSections;               // the file's section names, in file order

private:
    void ReadPageSettings();
    // A new element of its kind on the control named parentName, with the
    // section's common head applied; none when no component bears the name.
    template <class E>
    E* NewElement(const QString& section, const QString& parentName);
    template <class E>
    void HookEvents(E* e) const;

    TComponent* FOwner;
    TQuickRep* FReport;
};

class TReportWriter {
public:
    // Writes the page of report.
    explicit TReportWriter(const TQuickRep* report);
    ~TReportWriter();
    TReportWriter(const TReportWriter&) = delete;
    TReportWriter& operator=(const TReportWriter&) = delete;

    // Puts the report at path through a safe replace: the INI part, then the
    // trailer. The INI part's failures raise "Unable to write to %s" with
    // the path, the trailer's the text-file error; the old file stays then.
    void WriteFile(const QString& path, const TComponent& owner, QWidget* root, const QStringList& trailer);
    // The INI part: the section "Options", one band section per band that
    // owner owns, in its order ("Band1", "Band2", ...), then one element
    // section per element in root's control tree ("1", "2", ...). The INI
    // writer is held in FWriteIni while it runs and released at its end.
    QByteArray IniPartBytes(const TComponent& owner, QWidget* root);
    // The INI part's sections, written into FWriteIni (held by the caller,
    // and empty: nothing of an existing file is kept).
    void WriteIniPart(const TComponent& owner, QWidget* root);
    // The trailer: each item followed by CR LF, then one more CR LF.
    static QByteArray TrailerBytes(const QStringList& trailer);

    // The element walk: one section for each element in parent's subtree,
    // numbered from counter, which is left one past the last number used.
    void WriteElements(QWidget* parent, int& counter);
    void WriteOptionsSection();
    void WriteBandSection(TDsgBand* band, const QString& section);
    void WriteLabelSection(TDsgLabel* e, const QString& section);
    void WriteShapeSection(TDsgShape* e, const QString& section);
    void WriteDBTextSection(TDsgDBText* e, const QString& section);
    void WriteMemoSection(TDsgMemo* e, const QString& section);
    void WriteImageSection(TDsgImage* e, const QString& section);
    void WriteExprSection(TDsgExpr* e, const QString& section);
    void WriteDBImageSection(TDsgDBImage* e, const QString& section);

    std::unique_ptr<TIniFile> FWriteIni;  // only while the INI part is written

private:
    const TQuickRep* FReport;
};
