/*
 * Draws the 16 by 16 command pictures and the 32 by 32 program icon in code, without image files.
 * CommandImages walks a table of painter functions, and Draw runs each on a fresh transparent
 * image with a painter of its own, so no setting leaks from one picture to the next. Within a
 * picture, the small helpers for pages, lines, letters and frames leave their pen, brush or font
 * set. A painter that goes on after such a call either sets its own or relies on what was left.
 */
#include "app/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <iterator>

#include "designer/FrameImages.h"

namespace {

QImage Blank(int size = 16)
{
    // A new QImage holds uninitialized pixels, so the fill is needed before anything is drawn.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kYellow(240, 200, 60);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 40, 40);

// Draws a sheet with its top right corner cut by 3. The default rectangle ends at (13.5, 14.5), so
// the cut runs from (10.5, 1.5) to (13.5, 4.5). A rectangle narrower or lower than 3 would turn
// the outline inside out.
void Page(QPainter& p, QRectF r = QRectF(3.5, 1.5, 10, 13))
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
    // These two strokes close the cut into a folded flap, meeting at (10.5, 4.5) for the default
    // sheet.
    p.drawLine(QPointF(r.right() - 3, r.top()), QPointF(r.right() - 3, r.top() + 3));
    p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.right(), r.top() + 3));
}

// Rows are 2 apart, which leaves a blank row between them: y = 9 and n = 3 give rows 9, 11 and 13.
void Lines(QPainter& p, int x, int y, int w, int n)
{
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int i = 0; i < n; ++i)
        p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

void Letter(QPainter& p, const QString& text, QRect r, QColor c, int px = 11, bool bold = true)
{
    // The size is set in pixels, so the letter does not grow with the screen's resolution.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

using Painter = void (*)(QPainter&);

QImage Draw(Painter fn)
{
    QImage img = Blank();
    QPainter p(&img);
    // Straight edges stay sharp by default; painters with curves or slanted strokes switch
    // smoothing on themselves.
    p.setRenderHint(QPainter::Antialiasing, false);
    fn(p);
    return img;
}

void Scissors(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.3));
    // The blades cross at (8, 6.4), and each ends above the ring on the other side.
    p.drawLine(QPointF(5, 1), QPointF(10, 10));
    p.drawLine(QPointF(11, 1), QPointF(6, 10));
    p.setPen(QPen(kRed, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
}

void Copy(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 8, 10));
    // The front page is filled, so it must come second to cover the corner of the one behind.
    Page(p, QRectF(6.5, 4.5, 8, 10));
    Lines(p, 8, 9, 4, 3);
}

void Paste(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 70));
    // With a one-pixel pen, drawRect covers one pixel more than the given size: this board takes
    // columns 1 to 11 and rows 2 to 15, the last row of the image.
    p.drawRect(1, 2, 10, 13);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(4, 1, 4, 3);
    Page(p, QRectF(6.5, 5.5, 8, 9.5));
}

void NewFile(QPainter& p)
{
    Page(p);
    p.setPen(QPen(kYellow.darker(130), 1));
    // Three strokes meet over the page's right edge, which lies at 13.5.
    p.drawLine(12, 9, 15, 9);
    p.drawLine(13, 8, 13, 11);
    p.drawLine(15, 7, 12, 11);
}

void OpenFile(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow.darker(110));
    // The darker back and its tab come first, so that the slanted front overlaps them.
    p.drawRect(1, 4, 12, 10);
    p.drawRect(1, 3, 5, 1);
    QPolygon front;
    front << QPoint(3, 7) << QPoint(15, 7) << QPoint(13, 14) << QPoint(1, 14);
    p.setBrush(kYellow);
    p.drawPolygon(front);
}

void SaveFile(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(1, 1, 14, 14);
    p.setBrush(kPaper);
    p.drawRect(4, 1, 8, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(4, 10, 8, 5);
    // fillRect has no outline and covers exactly its size, here columns 9 and 10 and rows 11 to
    // 13.
    p.fillRect(9, 11, 2, 3, kInk);
}

void Printer(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(170, 170, 170));
    // Drawn between the two sheets: the body covers the bottom row of the upper one, and the lower
    // one then lies over the body.
    p.drawRect(1, 6, 14, 6);
    p.setBrush(kPaper);
    p.drawRect(4, 10, 8, 5);
    p.fillRect(12, 8, 2, 1, kGreen);
}

void Preview(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 10, 13));
    Lines(p, 3, 5, 5, 3);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBlue, 1.5));
    // An alpha of 200 lets the page's lines show faintly through the glass.
    p.setBrush(QColor(200, 225, 255, 200));
    p.drawEllipse(QPointF(9.5, 9.5), 3.2, 3.2);
    p.setPen(QPen(kInk, 2));
    // The rim crosses the diagonal at about 9.5 + 3.2 * 0.707 = 11.8, so the handle starts just
    // outside it.
    p.drawLine(QPointF(12, 12), QPointF(15, 15));
}

void Frame(QPainter& p, QRect r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(225, 235, 250));
    p.drawRect(r);
    // The title strip fits inside the outline: for a width of 14 the outline takes columns 1 and
    // 15, leaving 13 between them.
    p.fillRect(r.x() + 1, r.y() + 1, r.width() - 1, 2, kBlue);
}

void TileH(QPainter& p)
{
    Frame(p, QRect(1, 1, 14, 6));
    Frame(p, QRect(1, 9, 14, 6));
}
void TileV(QPainter& p)
{
    Frame(p, QRect(1, 1, 6, 14));
    Frame(p, QRect(9, 1, 6, 14));
}
void Cascade(QPainter& p)
{
    // Back to front, each frame covering part of the one before; the last reaches column and row
    // 15.
    Frame(p, QRect(1, 1, 9, 8));
    Frame(p, QRect(4, 4, 9, 8));
    Frame(p, QRect(6, 7, 9, 8));
}

void Band(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(0, 2, 12, 12);
    p.fillRect(1, 6, 11, 4, QColor(170, 200, 240));
    // The edge lines follow the fill, which would otherwise paint over row 6.
    p.drawLine(0, 6, 12, 6);
    p.drawLine(0, 10, 12, 10);
    p.setPen(QPen(kGreen, 2));
    p.drawLine(13, 8, 16, 8);
    p.drawLine(14, 6, 14, 10);
}

void LabelTool(QPainter& p) { Letter(p, QStringLiteral("A"), QRect(0, 0, 16, 16), kBlue, 14); }

void ShapeTool(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(120, 190, 120));
    p.drawRect(1, 5, 9, 9);
    // Smoothing starts only after the square, whose edges stay sharp; the ellipse keeps the ink
    // pen.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(250, 180, 80));
    p.drawEllipse(QRectF(6.5, 1.5, 8, 8));
}

void MemoTool(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 13, 13));
    Lines(p, 4, 5, 7, 4);
}

void DBTextTool(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(0, 9, 15, 6);
    Letter(p, QStringLiteral("ab"), QRect(0, 8, 16, 8), kInk, 7);
    // A small data store above.
    p.setBrush(kYellow);
    // Letter left a solid ink pen, which draws this outline and the line below the top.
    p.drawRect(4, 1, 8, 6);
    p.drawLine(4, 3, 12, 3);
}

void PageProps(QPainter& p)
{
    Page(p, QRectF(1.5, 1.5, 11, 14));
    p.setPen(QPen(kRed, 1, Qt::DotLine));
    // The inside is filled with the paper brush that Page left set.
    p.drawRect(3, 4, 7, 9);
    // Back to a solid pen, or the box below would be dotted too.
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow);
    p.drawRect(10, 10, 5, 5);
    p.drawLine(12, 12, 13, 12);
}

void Picture(QPainter& p, bool data)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 225, 255));
    p.drawRect(1, 2, 14, 12);
    QPolygon hills;
    hills << QPoint(2, 13) << QPoint(6, 7) << QPoint(9, 11) << QPoint(11, 9) << QPoint(14, 13);
    p.setBrush(kGreen);
    p.drawPolygon(hills);
    p.setBrush(kYellow);
    p.drawEllipse(10, 4, 3, 3);
    // The small store goes on last, over the top left corner of the finished picture.
    if (data) {
        p.setBrush(kYellow.darker(120));
        p.drawRect(0, 0, 6, 5);
        p.drawLine(0, 2, 6, 2);
    }
}

void ImageTool(QPainter& p) { Picture(p, false); }
void DBImageTool(QPainter& p) { Picture(p, true); }

void ExprTool(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(0, 3, 15, 10);
    Letter(p, QStringLiteral("f(x)"), QRect(0, 3, 16, 10), QColor(120, 40, 160), 7);
}

// Placeholder pictures of image elements: they appear on the report page.
void Outline(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // Size 15 plus the pen's pixel fills all 16 columns and rows, so the outline runs along the
    // image's edge.
    p.drawRect(0, 0, 15, 15);
}

void OutlineCrossed(QPainter& p)
{
    // Also sets the black pen that the diagonals use.
    Outline(p);
    p.drawLine(0, 0, 15, 15);
    p.drawLine(15, 0, 0, 15);
}

// The arrow is a text glyph, so its look depends on the fonts installed.
void Undo(QPainter& p) { Letter(p, QStringLiteral("\u21B6"), QRect(0, 0, 16, 16), kBlue, 14, false); }
void Redo(QPainter& p) { Letter(p, QStringLiteral("\u21B7"), QRect(0, 0, 16, 16), kBlue, 14, false); }
void Del(QPainter& p) { Letter(p, QStringLiteral("\u2715"), QRect(0, 0, 16, 16), kRed, 13); }
void Help(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBlue.darker(120), 1));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // The disc must be down first, since the white mark shows only against it.
    Letter(p, QStringLiteral("?"), QRect(0, 0, 16, 16), Qt::white, 12);
}
// Shares the magnifying glass picture with Preview.
void Find(QPainter& p) { Preview(p); }
void Exit(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(2, 1, 8, 14);
    p.setPen(QPen(kRed, 2));
    p.drawLine(8, 8, 15, 8);
    p.drawLine(12, 5, 15, 8);
    p.drawLine(12, 11, 15, 8);
}
void Font(QPainter& p) { Letter(p, QStringLiteral("Aa"), QRect(0, 0, 16, 16), kInk, 10); }
void Colour(QPainter& p)
{
    p.fillRect(1, 1, 7, 7, kRed);
    p.fillRect(8, 1, 7, 7, kGreen);
    p.fillRect(1, 8, 7, 7, kBlue);
    p.fillRect(8, 8, 7, 7, kYellow);
    p.setPen(kInk);
    p.drawRect(1, 1, 14, 14);
}

}  // namespace

// A picture's place in the list is its image index, so a new painter goes where its index stands,
// and spare entries must stay to keep the later ones in place.
QList<QImage> CommandImages()
{
    // In the order of the indices (designer/FrameImages.h).
    const Painter painters[] = {
        Scissors,    Copy,           Paste,                       // imgEditCut, imgEditCopy, imgEditPaste
        Undo,        Redo,           Del,                         // spare
        NewFile,     OpenFile,       SaveFile,                    // imgFileNew, imgFileOpen, imgFileSave
        Printer,     Find,           Help,     Exit,       Font,  // spare
        Preview,                                                  // imgPrntPreview
        TileH,       TileV,          Cascade,  // imgWindowTileHorizontal, imgWindowTileVertical, imgWindowCascade
        Band,                                  // imgAddBand
        LabelTool,   ShapeTool,      MemoTool, DBTextTool,  // imgLabelTool, imgShapeTool, imgMemoTool, imgDBTextTool
        PageProps,                                          // imgQRepProp
        DBImageTool,                                        // imgDBImageTool
        Outline,     OutlineCrossed,                        // imgNewImagePicture, imgMissingPicture
        ExprTool,    ImageTool,                             // imgExprTool, imgImageTool
    };
    // Stops the build when the table and the index count differ in length; two entries in the
    // wrong order would still pass.
    static_assert(std::size(painters) == imgCount);
    QList<QImage> list;
    for (Painter fn : painters)
        list << Draw(fn);
    Q_UNUSED(Colour);
    return list;
}

QImage ApplicationIcon()
{
    QImage img = Blank(32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(5.5, 1.5, 21, 29));
    p.fillRect(QRectF(7, 4, 18, 5), QColor(170, 200, 240));
    p.fillRect(QRectF(7, 11, 18, 11), QColor(235, 240, 250));
    p.fillRect(QRectF(7, 24, 18, 5), QColor(170, 200, 240));
    p.setPen(QPen(kBlue, 1.2));
    // Gives rows 13, 16 and 19, inside the middle strip that spans 11 to 22.
    for (int y = 13; y <= 20; y += 3)
        p.drawLine(9, y, 22, y);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kRed);
    // Drawn last, over the sheet's lower right corner.
    p.drawText(QRect(0, 18, 32, 14), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("M"));
    return img;
}
