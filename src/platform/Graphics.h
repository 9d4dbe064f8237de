#pragma once
// Colours, fonts and the basic drawing types of the platform layer.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

// A 32-bit colour value: an RGB colour has red in the lowest byte, then green,
// then blue; a system colour has the top bit set (negative) and the index of
// the system colour in the low byte.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) { return TColor(std::uint32_t(0x80000000u) | std::uint32_t(index)); }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);  // -2147483640
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);  // -2147483633
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// The RGB value of a colour (system colours looked up in the platform's
// classic colour scheme); the result is never negative.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

enum class TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;  // a set of TFontStyle bits

inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int RUSSIAN_CHARSET = 204;

// A font as the system describes it: face name, size in points, style,
// colour and character set. The design surface is 96 pixels per inch, so a
// font of Size points is Size * 96 / 72 pixels high.
class TFont {
public:
    TFont();

    const QString& Name() const { return FName; }
    int Size() const { return FSize; }
    // Height in pixels of the design surface: negative for the character height.
    int Height() const { return -((FSize * 96 + 36) / 72); }
    TFontStyles Style() const { return FStyle; }
    TColor Color() const { return FColor; }
    int Charset() const { return FCharset; }

    void SetName(const QString& name);
    void SetSize(int points);
    void SetHeight(int pixels);  // negative: character height
    void SetStyle(TFontStyles style);
    void SetColor(TColor color);
    void SetCharset(int charset);
    void Assign(const TFont& other);

    bool HasStyle(TFontStyle s) const { return (FStyle & unsigned(s)) != 0; }

    // A QFont for painting at the given resolution in pixels per inch.
    QFont ToQFont(double pixelsPerInch = 96.0) const;

    // Called after any change.
    std::function<void()> OnChange;

private:
    void Changed();
    QString FName;
    int FSize;
    TFontStyles FStyle = 0;
    TColor FColor;
    int FCharset = DEFAULT_CHARSET;
};

// Sets a field and calls onChange when the value differs from it.
template <class T>
void SetAndNotify(T& field, const T& value, const std::function<void()>& onChange)
{
    if (field == value)
        return;
    field = value;
    if (onChange)
        onChange();
}

// A fill: a colour (solid fill). OnChange is called after a change.
class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { SetAndNotify(FColor, color, OnChange); }
    std::function<void()> OnChange;

private:
    TColor FColor = clWhite;
};

// An outline: colour and line width in pixels of the design surface.
class TPen {
public:
    TColor Color() const { return FColor; }
    int Width() const { return FWidth; }
    void SetColor(TColor color) { SetAndNotify(FColor, color, OnChange); }
    void SetWidth(int width) { SetAndNotify(FWidth, width, OnChange); }
    std::function<void()> OnChange;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
};
