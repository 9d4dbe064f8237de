// Windows-1251 texts: every byte survives a read and a write, Cyrillic maps
// as the code page has it, and what it cannot hold is written as "?".
#include <QtTest>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/Application.h"
#include "platform/Encoding.h"
#include "support/TestMain.h"

class TestEncoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allBytesRoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = AnsiToString(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(StringToAnsi(text), all);
        // 0x98, unassigned in the code page, is read as U+0098
        QCOMPARE(text[0x98].unicode(), char16_t(0x0098));
        // bytes are decoded several at a time: each at every place of a run
        for (int shift = 1; shift <= 16; ++shift)
            QCOMPARE(AnsiToString(all.mid(shift) + all.left(shift)), text.mid(shift) + text.left(shift));
    }

    void agreesWithIcu()
    {
        QStringDecoder dec("windows-1251");
        QStringEncoder enc("windows-1251");
        QVERIFY(dec.isValid());
        QVERIFY(enc.isValid());
        for (int b = 0; b < 256; ++b) {
            if (b == 0x98)
                continue;
            const QByteArray one(1, char(b));
            const QString viaIcu = dec.decode(one);
            QCOMPARE(AnsiToString(one), viaIcu);
            QCOMPARE(StringToAnsi(viaIcu), one);
        }
    }

    void cyrillicAndUnmappable()
    {
        const QString caption = QString::fromUtf8("Итого: Ёж №5 — «ъ»");
        const QByteArray bytes = StringToAnsi(caption);
        QCOMPARE(bytes, QByteArray("\xC8\xF2\xEE\xE3\xEE: \xA8\xE6 \xB9"
                                   "5 \x97 \xAB\xFA\xBB"));
        QCOMPARE(AnsiToString(bytes), caption);
        // Greek, CJK and a character beyond the BMP: one "?" each
        QCOMPARE(StringToAnsi(QString::fromUtf8("a\u03A9b\u4E2D\U0001F600c")), QByteArray("a?b??c"));
        // a lone surrogate is one unmappable character too
        QString lone = QStringLiteral("x");
        lone.append(QChar(0xD800));
        QCOMPARE(StringToAnsi(lone), QByteArray("x?"));
        QCOMPARE(StringToAnsi(QString()), QByteArray());
    }
};

MALVO_TEST_MAIN(TestEncoding)

#include "tst_encoding.moc"
