#pragma once
// Number and value texts of the system: the decimal separator of the user's
// locale, integer, floating and boolean conversions.
//
// Integer texts: an optional "+" or "-", then decimal digits, or hexadecimal
// digits after "$", "0x" or "0X". No blanks are allowed anywhere. A decimal
// number must fit a signed 32-bit integer; a hexadecimal one may use all 32
// bits and is taken as their signed value ("$FFFFFFFF" is -1,
// "$80000008" the system colour -2147483640).
//
// Floating texts: an optional sign, digits with at most one decimal
// separator (the format settings' one) and at least one digit, then an
// optional exponent ("E" or "e", an optional sign, digits). No blanks, no
// thousands separator; the value must be finite.

#include <QChar>
#include <QString>
#include <QStringList>

struct TFormatSettings {
    QChar DecimalSeparator;
};

// The process-wide settings, taken from the user's locale at first use; tests
// may change them.
TFormatSettings& FormatSettings();

QString IntToStr(int value);
int StrToInt(const QString& text);  // EConvertError
int StrToIntDef(const QString& text, int def);
bool TryStrToInt(QStringView text, int& value);

// The general format: at most 15 significant digits, trailing zeros and a
// trailing separator dropped, exponent form ("1E-5", "2.5E20") below 0.0001
// or above 15 integer digits.
QString FloatToStr(double value);
QString FloatToStr(double value, QChar separator);
double StrToFloat(const QString& text);  // EConvertError
double StrToFloatDef(const QString& text, double def);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, QChar separator);

QString BoolToText(bool value);        // "True" / "False"
bool TextToBool(const QString& text);  // EConvertError

// Colours are written as signed decimal integers.
QString ColorToText(int color);
