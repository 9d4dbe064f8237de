// Number and boolean texts: the general floating format, the integer and
// floating readers with their error texts, the boolean words.
#include <QtTest>

#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/SysUtils.h"
#include "support/Raised.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

// Table-driven checks of the text conversions: a slot with a matching _data slot runs once per
// row, and init and cleanup run around each run. The number tests share the process-wide
// FormatSettings().DecimalSeparator, which generalFormat and floats overwrite, so init keeps it
// and cleanup restores it before the next row. Accepted texts are compared by value. Refused ones
// are checked twice, through the Def reader that falls back to a given value and through the
// raising reader whose error text must quote the input.
class TestConversions : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    void init() { separator.Keep(); }
    void cleanup() { separator.Restore(); }

    // Reads what init has just kept, so it checks the separator in force before a test sets its
    // own.
    void separatorFromLocale() { QCOMPARE(QString(separator.Saved()), QLocale::system().decimalPoint()); }

    // The rows pin where fixed notation gives way to an exponent: 0.0001 and 999999999999999 stay
    // fixed, while 0.00001 and 1e15 become 1E-5 and 1E15. The two text columns differ in the
    // separator alone.
    void generalFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("comma");
        QTest::newRow("integer") << 297.0 << "297"
                                 << "297";
        QTest::newRow("fraction") << 12.5 << "12.5"
                                  << "12,5";
        QTest::newRow("zero") << 0.0 << "0"
                              << "0";
        // The literal carries a sign bit, yet the text must not: "-0" would be a failure.
        QTest::newRow("negative zero") << -0.0 << "0"
                                       << "0";
        QTest::newRow("negative") << -3.25 << "-3.25"
                                  << "-3,25";
        QTest::newRow("small fixed") << 0.0001 << "0.0001"
                                     << "0,0001";
        QTest::newRow("below 1E-4") << 0.00001 << "1E-5"
                                    << "1E-5";
        // The separator belongs to the mantissa; the exponent is written without padding zeros,
        // and 2.5E20 further down shows that it gets no plus sign either.
        QTest::newRow("mantissa") << 0.000025 << "2.5E-5"
                                  << "2,5E-5";
        QTest::newRow("15 int digits") << 999999999999999.0 << "999999999999999"
                                       << "999999999999999";
        QTest::newRow("16 int digits") << 1e15 << "1E15"
                                       << "1E15";
        QTest::newRow("big") << 2.5e20 << "2.5E20"
                             << "2,5E20";
        // The sum is 0.30000000000000004 as a double; rounding to 15 significant digits and
        // dropping the trailing zeros leaves 0.3.
        QTest::newRow("15 digits") << 0.1 + 0.2 << "0.3"
                                   << "0,3";
        QTest::newRow("third") << 1.0 / 3 << "0.333333333333333"
                               << "0,333333333333333";
        QTest::newRow("paper") << 215.9 << "215.9"
                               << "215,9";
        QTest::newRow("huge") << 1.5e308 << "1.5E308"
                              << "1,5E308";
    }
    // The final round trip compares texts and not doubles, because 15 digits do not identify every
    // double: 1.0 / 3 comes back as 0.333333333333333, a slightly different number that still
    // prints the same. It reads the comma text, so the comma must still be set at that point.
    void generalFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, point);
        QFETCH(QString, comma);
        FormatSettings().DecimalSeparator = u'.';
        QCOMPARE(FloatToStr(value), point);
        FormatSettings().DecimalSeparator = u',';
        QCOMPARE(FloatToStr(value), comma);
        // and it reads back under the same separator
        QCOMPARE(FloatToStr(StrToFloat(comma)), comma);
    }

    void integers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "42" << true << 42;
        QTest::newRow("negative") << "-7" << true << -7;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so negating it would
        // not be an int expression.
        QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("over max") << "2147483648" << false << 0;
        QTest::newRow("under min") << "-2147483649" << false << 0;
        // Far more digits than a 64-bit integer holds, so the reader has to refuse the text and
        // not let the value wrap.
        QTest::newRow("huge") << QString(500, u'9') << false << 0;
        QTest::newRow("dollar") << "$1F" << true << 31;
        QTest::newRow("0x") << "0x1F" << true << 31;
        QTest::newRow("0X") << "0X1f" << true << 31;
        // Hex digits give the 32-bit pattern, not a magnitude: $FFFFFFFF is -1, although decimal
        // 2147483648 is refused as too large.
        QTest::newRow("hex all bits") << "$FFFFFFFF" << true << -1;
        // 0x80000008 is 2147483656; less 4294967296 that is -2147483640.
        QTest::newRow("system colour") << "$80000008" << true << int(-2147483640);
        // The low 32 bits are all zero, so cutting the value down to an int would give a plausible
        // 0 in place of an error.
        QTest::newRow("hex 33 bits") << "$100000000" << false << 0;
        QTest::newRow("hex without digits") << "0x" << false << 0;
        QTest::newRow("dollar alone") << "$" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("letters after") << "12ab" << false << 0;
        QTest::newRow("leading blank") << " 1" << false << 0;
        QTest::newRow("trailing blank") << "1 " << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        // U+0661 counts as a digit in Unicode, but the reader takes ASCII digits only.
        QTest::newRow("arabic digits") << QString::fromUtf8("\u0661") << false << 0;
    }
    // The fallback -99 is no row's value, so a default can't be mistaken for a parsed number. The
    // value column is ignored where ok is false.
    void integers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        QCOMPARE(StrToIntDef(text, -99), ok ? value : -99);
        if (ok) {
            QCOMPARE(StrToInt(text), value);
        } else {
            QCOMPARE(MessageOf<EConvertError>([&] { StrToInt(text); }),
                     QString("'%1' is not a valid integer value").arg(text));
        }
    }

    void floats_data()
    {
        QTest::addColumn<QString>("sep");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "."
                               << "12.5" << true << 12.5;
        QTest::newRow("comma") << ","
                               << "12,5" << true << 12.5;
        // The other separator is an error; it is neither accepted as an alternative nor skipped as
        // a grouping mark.
        QTest::newRow("point under comma") << ","
                                           << "12.5" << false << 0.0;
        QTest::newRow("comma under point") << "."
                                           << "12,5" << false << 0.0;
        QTest::newRow("exponent") << "."
                                  << "1E-5" << true << 1e-5;
        QTest::newRow("exponent sign") << "."
                                       << "2.5e+20" << true << 2.5e20;
        QTest::newRow("trailing sep") << "."
                                      << "3." << true << 3.0;
        QTest::newRow("leading sep") << "."
                                     << ".5" << true << 0.5;
        QTest::newRow("negative") << "."
                                  << "-0.25" << true << -0.25;
        // Too small and too large are treated differently: 1E-400 lies below the smallest double
        // and reads as 0, while 1E400 is refused and not turned into infinity.
        QTest::newRow("underflow") << "."
                                   << "1E-400" << true << 0.0;
        QTest::newRow("overflow") << "."
                                  << "1E400" << false << 0.0;
        // The largest double is about 1.7976931348623157E308. Rounded to 15 digits it lands just
        // above that, which is already out of range.
        QTest::newRow("just over max") << "."
                                       << "1.79769313486232E308" << false << 0.0;
        // Overflow without an exponent: 400 nines are nearly 1E400.
        QTest::newRow("long mantissa") << "." << QString(400, u'9') << false << 0.0;
        // The digit 1 stands at place 401 and the exponent moves it five further, giving 1E-406,
        // which underflows to 0 and is accepted.
        QTest::newRow("tiny mantissa") << "."
                                       << "0." + QString(400, u'0') + "1E-5" << true << 0.0;
        QTest::newRow("empty") << "."
                               << "" << false << 0.0;
        QTest::newRow("sep alone") << "."
                                   << "." << false << 0.0;
        QTest::newRow("two seps") << "."
                                  << "1.2.3" << false << 0.0;
        QTest::newRow("bare exponent") << "."
                                       << "1E" << false << 0.0;
        QTest::newRow("blank") << "."
                               << " 1" << false << 0.0;
        QTest::newRow("word") << "."
                              << "abc" << false << 0.0;
        // The C library's strtod takes "inf", "nan" and "0x10", so these rows fail if the text is
        // passed to such a parser unchecked.
        QTest::newRow("inf") << "."
                             << "inf" << false << 0.0;
        QTest::newRow("nan") << "."
                             << "NAN" << false << 0.0;
        QTest::newRow("hex") << "."
                             << "0x10" << false << 0.0;
    }
    void floats()
    {
        QFETCH(QString, sep);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The first character is taken, so a row's sep must not be empty.
        FormatSettings().DecimalSeparator = sep[0];
        // No accepted row holds -1.0, which keeps the fallback distinguishable from a parsed
        // value.
        QCOMPARE(StrToFloatDef(text, -1.0), ok ? value : -1.0);
        if (!ok) {
            QCOMPARE(MessageOf<EConvertError>([&] { StrToFloat(text); }),
                     QString("'%1' is not a valid floating point value").arg(text));
        }
    }

    void booleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");  // 1 true, 0 false, -1 error
        // A whole word or its first letter counts, in any mix of case; "Tr" and "Ye" in the bad
        // list show that other prefixes do not.
        for (const char* t : {"1", "True", "TRUE", "true", "tRuE", "Yes", "YES", "yes", "T", "t", "Y", "y"})
            QTest::newRow(t) << QString(t) << 1;
        for (const char* f : {"0", "False", "FALSE", "false", "No", "no", "NO", "F", "f", "N", "n"})
            QTest::newRow(f) << QString(f) << 0;
        // Blanks are not trimmed and numbers are not evaluated: "2", "-1" and "00" are errors, not
        // true or false. The quoted row name keeps the empty and blank texts visible in the test
        // log.
        for (const char* x : {"", " ", " True", "True ", "2", "-1", "Tr", "Ye", "on", "00"})
            QTest::newRow(qPrintable(QString("bad '%1'").arg(x))) << QString(x) << -1;
        // only ASCII letters fold: the long s folds to "s" in Unicode only
        QTest::newRow("long s") << QString::fromUtf8("Ye\u017F") << -1;
    }
    void booleans()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        if (expected >= 0) {
            QCOMPARE(TextToBool(text), expected == 1);
            return;
        }
        QCOMPARE(MessageOf<EConvertError>([&] { TextToBool(text); }),
                 QString("Unable to convert the string \"%1\" to a boolean").arg(text));
    }

    void boolAndColourTexts()
    {
        QCOMPARE(BoolToText(true), QString("True"));
        QCOMPARE(BoolToText(false), QString("False"));
        QCOMPARE(ColorToText(16777215), QString("16777215"));
        // Colours are written as signed decimals, so a value with the top bit set comes out
        // negative; it is the number that the "$80000008" row of integers reads.
        QCOMPARE(ColorToText(int(0x80000008u)), QString("-2147483640"));
        QCOMPARE(IntToStr(-5), QString("-5"));
    }
};

MALVO_TEST_MAIN(TestConversions)

#include "tst_conversions.moc"
