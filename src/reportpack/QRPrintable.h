#pragma once
// The printable elements of a report and the frame that elements, bands and
// the report share.
//
// Every element is a windowless control of its band (Controls.h) that
// paints itself as it prints. Positions and sizes are integer pixels of the
// design surface (96 per inch, zoom 100). Paint(painter, origin, scale)
// draws the element with its top-left corner at origin, scale device units
// per design pixel (1 on the screen, printer dots per inch / 96 when
// printing). Text is laid out in design pixels with fonts of a pixel size
// and scaled as a whole, so it breaks and ends as on the design surface and
// stays text on a PDF. The band paints each element with the same routine
// at scale 1 and adds design-only marks. Print(painter, origin, scale) draws
// the element on a printed page: the same drawing, without what only stands
// in while designing (a data-field text's field name: with no data set
// there is no value to print).
//
// Properties (getter / setter; all stored by the report file unless noted):
//   all:        Left Top Width Height (TControl), Frame()
//   text kinds: AutoSize, Alignment, WordWrap, AutoStretch, Transparent,
//               Color (TControl), Font(), Caption
//     TQRLabel    Caption
//     TQRDBText   DataField (the caption shows the field name)
//     TQRMemo     Lines
//     TQRExpr     Expression (caption = the expression or "(none)"), AlignToBand
//   TQRShape:    Shape, Brush(), Pen()
//   TQRImage:    Picture(), AutoSize, Center, Stretch
//   TQRDBImage:  DataField, Center, Stretch

#include <QGlyphRun>
#include <QPainter>
#include <QStringList>
#include <functional>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

class QTextLayout;

// The frame lines of an element, a band or the report: four sides, a colour
// and a line width in design pixels. The sides have one indexed writer:
// 0 top, 1 bottom, 2 left, 3 right.
class TQRFrame {
public:
    enum TSide { sdTop = 0, sdBottom = 1, sdLeft = 2, sdRight = 3 };

    bool Side(int index) const;
    void SetSide(int index, bool draw);
    bool DrawTop() const { return FSides[sdTop]; }
    bool DrawBottom() const { return FSides[sdBottom]; }
    bool DrawLeft() const { return FSides[sdLeft]; }
    bool DrawRight() const { return FSides[sdRight]; }
    void SetDrawTop(bool v) { SetSide(sdTop, v); }
    void SetDrawBottom(bool v) { SetSide(sdBottom, v); }
    void SetDrawLeft(bool v) { SetSide(sdLeft, v); }
    void SetDrawRight(bool v) { SetSide(sdRight, v); }
    bool AnySide() const { return FSides[0] || FSides[1] || FSides[2] || FSides[3]; }

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);

    // Pixels the drawn left and right lines take from the width (two lines
    // of the widest width a file may give pass the int range).
    qint64 SideWidth() const;

    // Draws the drawn sides inside the rectangle (device units).
    void Paint(QPainter& painter, const QRectF& rect, double scale) const;

    std::function<void()> OnChange;

private:
    void Changed();
    bool FSides[4] = {false, false, false, false};
    TColor FColor = clBlack;
    int FWidth = 1;
};

// The base of every printable element.
class TQRPrintable : public TControl {
public:
    explicit TQRPrintable(TComponent* owner, QWidget* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQRPrintable"); }

    TQRFrame& Frame() { return FFrame; }
    const TQRFrame& Frame() const { return FFrame; }

    // Brings the element up to date before a page is painted (lays text out).
    virtual void Prepare() {}
    // Paints the element as the design surface shows it (see the top of this file).
    void Paint(QPainter& painter, const QPointF& origin, double scale) const;
    // Paints the element as it prints on a page.
    void Print(QPainter& painter, const QPointF& origin, double scale) const;

protected:
    // The element's own drawing inside rect (device units), before the frame.
    virtual void PaintContent(QPainter& painter, const QRectF& rect, double scale) const = 0;
    // The same on a printed page; by default the design surface's drawing.
    virtual void PrintContent(QPainter& painter, const QRectF& rect, double scale) const
    {
        PaintContent(painter, rect, scale);
    }
    // Design-only marks, painted on the screen after Paint.
    virtual void PaintDesign(QPainter&) {}
    void PaintControl(QPainter& painter) override;
    void PaintCovered() override { Prepare(); }

private:
    void Draw(QPainter& painter, const QPointF& origin, double scale, bool printing) const;
    TQRFrame FFrame;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Text elements: a caption laid out in the element's font.
class TQRCustomLabel : public TQRPrintable {
public:
    explicit TQRCustomLabel(TComponent* owner, QWidget* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQRCustomLabel"); }

    const QString& Caption() const { return FCaption; }
    // Stores the caption, lays the text out again and repaints.
    void SetCaption(const QString& caption);

    // A plain flag: writing it neither lays the text out nor repaints. While
    // it is set, every layout fits the element to its text (the widest line
    // plus the side frame lines; a centred element keeps its centre, a
    // right-justified one its right edge; at least one line high, and
    // never lower than its lines need).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v) { FAutoSize = v; }

    TAlignment Alignment() const { return FAlignment; }
    // While AlignToBand is set the element is placed in its band again.
    void SetAlignment(TAlignment a);

    // Places the element against its band's left edge, right edge or centre
    // by its alignment, instead of at its own Left (expressions).
    bool AlignToBand() const { return FAlignToBand; }
    void SetAlignToBand(bool v);

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool AutoStretch() const { return FAutoStretch; }
    void SetAutoStretch(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    // The text as it prints, lines separated by "\n".
    virtual QString Text() const;
    // Lays the text out: fits an auto-sized element and places an element
    // aligned to its band.
    void LayoutText();
    // Places the element by its alignment when AlignToBand is set.
    void PlaceInBand();

    void Prepare() override { LayoutText(); }

protected:
    void PaintContent(QPainter& painter, const QRectF& rect, double scale) const override;
    // An element that is not transparent fills its bounds with its colour.
    bool PaintsOpaque() const override { return !FTransparent; }
    // The background (unless transparent) and, with withText, the text in
    // the element's font, alignment and wrapping, inside the frame lines.
    void PaintText(QPainter& painter, const QRectF& rect, double scale, bool withText) const;
    // After a change of Text(): measures and lays the text out again, fits
    // an auto-sized element and repaints.
    void TextChanged();

private:
    // The text laid out once in the element's font, in pixels of the design
    // surface, and kept: its measures until the text or the font changes,
    // its lines until also the width or height inside the frame lines, the
    // alignment or the wrapping changes. Painting draws the kept lines at
    // any scale, so they break and end alike on the screen and on a page.
    struct TLineKey {
        double Width = -1;  // the lines' width
        double Bottom = 0;  // lines starting here or lower are not shown
        bool Wrap = false;
        TAlignment Alignment = taLeftJustify;
        bool operator==(const TLineKey&) const = default;
    };
    struct TLaidText {
        int Pitch = 0;          // pixels between the tops of two lines (0: not known yet)
        bool Measured = false;  // Widest and Lines hold for the text and the font
        double Widest = 0;      // the widest line unbroken
        int Lines = 1;          // lines of the text unbroken
        bool Laid = false;      // the fields below hold for Key
        TLineKey Key;
        bool Kept = false;       // Runs hold the lines (else too long to keep: laid out at each paint)
        QList<QGlyphRun> Runs;   // positioned from the top-left corner of the text
        QList<QLineF> Strokes;   // underlines and strike-out lines, likewise,
        double StrokeWidth = 1;  // drawn this thick
        bool Clip = false;       // the lines reach beyond the element
    };
    TLineKey LineKey() const;
    // Puts the text and the font into layout, which shapes them as lines
    // are made (once per text, font and key). Underline and strike-out are
    // left to Strokes (Qt draws them beside a shifted or scaled line).
    void Shape(QTextLayout& layout, const QString& text) const;
    // Measures the shaped text unbroken, for AutoSize: only then is all of
    // a long text shaped at once.
    void Measure(QTextLayout& layout) const;
    // Lays the lines of the shaped layout out for the current key; where
    // the text laid out ends.
    qsizetype LayLines(QTextLayout& layout) const;
    // Shapes and lays out the text, or as much of it as the lines shown need.
    void LayOut(QTextLayout& layout) const;
    const TLaidText& LaidOut() const;
    mutable TLaidText FLaid;

    QString FCaption;
    bool FAutoSize = false;
    TAlignment FAlignment = taLeftJustify;
    bool FAlignToBand = false;
    bool FWordWrap = false;
    bool FAutoStretch = false;
    bool FTransparent = false;
    TFont FFont;
};

class TQRLabel : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString ClassName() const override { return QStringLiteral("TQRLabel"); }
};

// A data-field text: with no data set attached it shows its field name
// while designing and prints no text (its background and frame print).
class TQRDBText : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString ClassName() const override { return QStringLiteral("TQRDBText"); }
    const QString& DataField() const { return FDataField; }
    // Stores the field name and makes it the caption.
    void SetDataField(const QString& field);

protected:
    void PrintContent(QPainter& painter, const QRectF& rect, double scale) const override;

private:
    QString FDataField;
};

// A memo: lines of text.
class TQRMemo : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;
    QString ClassName() const override { return QStringLiteral("TQRMemo"); }
    const QStringList& Lines() const { return FLines; }
    // Stores the lines, lays them out again and repaints.
    void SetLines(const QStringList& lines);
    QString Text() const override { return FLines.join(QLatin1Char('\n')); }

private:
    QStringList FLines;
};

// An expression: the caption shows the expression, or "(none)" when it is
// empty. Until an expression is written, the caption follows the
// component name.
class TQRExpr : public TQRCustomLabel {
public:
    explicit TQRExpr(TComponent* owner, QWidget* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQRExpr"); }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& expression);

protected:
    void NameChanged() override;

private:
    QString FExpression;
    bool FCaptionWritten = false;
};

enum TQRShapeType { qrsRectangle, qrsCircle, qrsVertLine, qrsHorLine, qrsTopAndBottom, qrsRightAndLeft };

// A shape drawn with a brush (fill) and a pen (outline).
class TQRShape : public TQRPrintable {
public:
    explicit TQRShape(TComponent* owner, QWidget* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQRShape"); }
    TQRShapeType Shape() const { return FShape; }
    void SetShape(TQRShapeType shape);
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }

protected:
    void PaintContent(QPainter& painter, const QRectF& rect, double scale) const override;

private:
    TQRShapeType FShape = qrsRectangle;
    TBrush FBrush;
    TPen FPen;
};

// Clips the painter to clip, intersected with its clip so far, only when the
// content reaches beyond it. A clip edge lying on a frame line can swallow
// the line where a preview shows the page at less than a pixel per line, so
// nothing is clipped that need not be.
void ClipWhenOutside(QPainter& painter, const QRectF& clip, const QRectF& content);
// Whether content reaches beyond clip (a rounding's width aside).
bool ReachesOutside(const QRectF& clip, const QRectF& content);

// Shared by the two image kinds: where a picture goes inside the element.
// Stretch fills the whole rectangle; otherwise the picture keeps its size,
// centred or at the top-left corner.
QRectF PicturePlace(const QRectF& rect, QSizeF picture, bool center, bool stretch);

// An image showing its Picture.
class TQRImage : public TQRPrintable {
public:
    explicit TQRImage(TComponent* owner, QWidget* parent = nullptr);
    QString ClassName() const override { return QStringLiteral("TQRImage"); }

    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }
    // While set, the element takes the picture's size on every picture
    // change; setting it sizes the element to a picture that has a size.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);

protected:
    void PaintContent(QPainter& painter, const QRectF& rect, double scale) const override;

private:
    void FitToPicture();
    TPicture FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
};

// A data-field image: with no data it prints nothing and shows an empty
// frame while designing.
class TQRDBImage : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;
    QString ClassName() const override { return QStringLiteral("TQRDBImage"); }
    const QString& DataField() const { return FDataField; }
    void SetDataField(const QString& field);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);

protected:
    void PaintContent(QPainter&, const QRectF&, double) const override {}
    void PaintDesign(QPainter& painter) override;

private:
    QString FDataField;
    bool FCenter = false;
    bool FStretch = false;
};
