#include "platform/Graphics.h"

namespace {
// The classic scheme of the 3-D look, indexed by system colour number.
const std::uint32_t kSystemRGB[] = {
    0xC8C8C8,  // 0 scroll bar
    0x000000,  // 1 background (desktop)
    0xA56E3A,  // 2 active caption (BGR value)
    0x808080,  // 3 inactive caption
    0xF0F0F0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xB4B4B4,  // 10 active border
    0xFCF7F4,  // 11 inactive border
    0xABABAB,  // 12 application workspace
    0xD77800,  // 13 highlight (BGR value)
    0xFFFFFF,  // 14 highlight text
    0xF0F0F0,  // 15 button face
    0xA0A0A0,  // 16 button shadow
    0x6D6D6D,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x696969,  // 21 3-D dark shadow
    0xE3E3E3,  // 22 3-D light
    0x000000,  // 23 info text
    0xE1FFFF,  // 24 info background
};
}  // namespace

TColor ColorToRGB(TColor color)
{
    if (color < 0) {
        const unsigned index = unsigned(color) & 0xFFu;
        if (index < sizeof(kSystemRGB) / sizeof(kSystemRGB[0]))
            return TColor(kSystemRGB[index]);
        return 0;
    }
    return color & 0xFFFFFF;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) { return TColor(c.red() | (c.green() << 8) | (c.blue() << 16)); }

TFont::TFont() : FName(QStringLiteral("Arial")), FSize(10), FColor(clWindowText) {}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

void TFont::SetName(const QString& name)
{
    if (name == FName)
        return;
    FName = name;
    Changed();
}

void TFont::SetSize(int points)
{
    if (points == FSize)
        return;
    FSize = points;
    Changed();
}

void TFont::SetHeight(int pixels)
{
    const int h = pixels < 0 ? -pixels : pixels;
    SetSize((h * 72 + 48) / 96);
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TFont::SetCharset(int charset)
{
    if (charset == FCharset)
        return;
    FCharset = charset;
    Changed();
}

void TFont::Assign(const TFont& other)
{
    FName = other.FName;
    FSize = other.FSize;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
    Changed();
}

QFont TFont::ToQFont(double pixelsPerInch) const
{
    QFont f(FName);
    // Pixel size in the painter's own units, so printing at a high resolution
    // does not scale the text twice.
    // Bounded before rounding: a file may give any size.
    const int px = qRound(qBound(1.0, qAbs(double(FSize)) * pixelsPerInch / 72.0, 32767.0));
    f.setPixelSize(px);
    f.setBold(HasStyle(TFontStyle::fsBold));
    f.setItalic(HasStyle(TFontStyle::fsItalic));
    f.setUnderline(HasStyle(TFontStyle::fsUnderline));
    f.setStrikeOut(HasStyle(TFontStyle::fsStrikeOut));
    return f;
}
