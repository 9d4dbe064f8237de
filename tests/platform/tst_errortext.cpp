// The text of the standard error box: the platform's messages as they are,
// an allocation failure in words, and control characters written out so that
// they read as what they are. Errors are raised inside the one guard.
#include <QtTest>

#include "platform/Application.h"
#include "platform/SysUtils.h"
#include "support/FakeSeam.h"
#include "support/TestMain.h"

#include <new>
#include <stdexcept>

namespace {
// Throws errors of several types inside Guarded and checks the text that arrives in the Errors
// list of a TFakeSeam, which must exist before the guard runs. Each row names the kind to throw,
// its message and the text expected. This helper builds strings from character codes, so that
// control characters, NUL among them, can be put inside a message.
QString C(std::initializer_list<char16_t> chars)
{
    QString s;
    for (const char16_t c : chars)
        s += QChar(c);
    return s;
}
}  // namespace

class TestErrorText : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void shown_data()
    {
        QTest::addColumn<QString>("kind");     // what is raised
        QTest::addColumn<QString>("message");  // the error's own text
        QTest::addColumn<QString>("shown");
        QTest::newRow("a message as it is") << "platform"
                                            << "A component named Band1 already exists"
                                            << "A component named Band1 already exists";
        // The backslash is not doubled, so the escapes of the rows below are for reading and can't
        // be turned back reliably.
        QTest::newRow("Cyrillic, quotes, percent and backslash stay")
            << "platform" << QString::fromUtf8("''Лента 1'' is not a valid component name 100% C:\\x")
            << QString::fromUtf8("''Лента 1'' is not a valid component name 100% C:\\x");
        // The text does not end at the NUL: the "b" after it must still be shown.
        QTest::newRow("NUL") << "platform"
                             << "Unable to write to a" + C({0}) + "b"
                             << "Unable to write to a\\0b";
        QTest::newRow("C0 controls") << "platform"
                                     << "x" + C({1, 0x1B, 0x1F}) + "y"
                                     << "x\\x01\\x1b\\x1fy";
        QTest::newRow("tab and line ends") << "platform"
                                           << "a" + C({9, 13, 10}) + "b"
                                           << "a\\t\\r\\nb";
        QTest::newRow("DEL and C1 controls") << "platform"
                                             << "a" + C({0x7F, 0x85, 0x98}) + "b"
                                             << "a\\x7f\\u0085\\u0098b";
        QTest::newRow("other library error") << "runtime"
                                             << "bad thing"
                                             << "bad thing";
        QTest::newRow("allocation failure") << "bad_alloc" << QString() << "Out of memory";
        // std::bad_array_new_length derives from std::bad_alloc, and both must give the same
        // words.
        QTest::newRow("array too long to allocate") << "bad_array_new_length" << QString() << "Out of memory";
    }
    void shown()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TFakeSeam seam;
        Guarded([&] {
            if (kind == u"platform")
                throw Exception(message);
            if (kind == u"runtime")
                throw std::runtime_error(message.toStdString());
            if (kind == u"bad_alloc")
                throw std::bad_alloc();
            // Reached by whatever kind was not matched above, so a new kind needs its own branch
            // before this line.
            throw std::bad_array_new_length();
        });
        // Comparing the whole list also checks that exactly one error was shown.
        QCOMPARE(seam.Errors, QList<QString>{shown});
    }
};

MALVO_TEST_MAIN(TestErrorText)

#include "tst_errortext.moc"
