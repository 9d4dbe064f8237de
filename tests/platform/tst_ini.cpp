// The INI file in memory: reading (names ignoring case, numbers, defaults,
// long values, many sections), writing (exact text, order of first write,
// the write error) and junk input.
#include <QtTest>
#include <QTemporaryDir>
#include <QRandomGenerator>

#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/Encoding.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"
#include "support/KeptSeparator.h"
#include "support/TestMain.h"

namespace {
// Most tests parse these bytes as their input. The order of the keys matters:
// keysAskedInTurnSeeWrites picks them by index and expects Caption to be last, and
// textsOutliveTheFileAndStayApart lists them all in turn. Caption is written in a single-byte
// Cyrillic encoding, so a test that reads it also covers the conversion to QString; the "#" after
// the last hex escape ends that escape, since it is no hex digit.
const QByteArray kSample =
    "[Options]\r\n"
    "Page.LeftMargin=12.5\r\n"
    "Page.PaperSize=A4\r\n"
    "[Band1]\r\n"
    "Name=Band1\r\n"
    "Height=40\r\n"
    "Hex=0x1F\r\n"
    "Dollar=$1F\r\n"
    "Neg=-2147483640\r\n"
    "Junk=12ab\r\n"
    "Empty=\r\n"
    "Two=2\r\n"
    "MinusOne=-1\r\n"
    "Word=yes\r\n"
    "Spaced= a = b \r\n"
    "Caption=\xC8\xF2\xEE\xE3\xEE#13#10Sum\r\n";
}  // namespace

// Each test builds its own TIniFile, so the order of the tests does not matter. Given a name and
// bytes, the object parses the bytes; given a name alone, it reads the file of that path, or
// starts with no sections when there is none. The decimal separator is the one setting that tests
// change outside their own objects.
class TestIni : public QObject {
    Q_OBJECT
    TKeptSeparator separator;
private Q_SLOTS:
    // Qt Test calls init before and cleanup after each test function and each data row, even when
    // a failed QCOMPARE has left the test early. A restore at the end of a test body would be
    // skipped in that case.
    void init() { separator.Keep(); }
    void cleanup() { separator.Restore(); }

    void readsStringsIgnoringCase()
    {
        TIniFile ini("x.rep", kSample);
        QCOMPARE(ini.ReadSections(), QStringList({"Options", "Band1"}));
        QCOMPARE(ini.ReadString("options", "PAGE.papersize", "d"), QString("A4"));
        QCOMPARE(ini.ReadString("BAND1", "name", "d"), QString("Band1"));
        // exactly as written: blanks and "=" after the first one stay
        QCOMPARE(ini.ReadString("Band1", "Spaced", "d"), QString(" a = b "));
        // A key that is present with nothing after "=" gives an empty text, not the default; just
        // an absent key or section gives "d".
        QCOMPARE(ini.ReadString("Band1", "Empty", "d"), QString());
        QCOMPARE(ini.ReadString("Band1", "Caption", "d"), QString::fromUtf8("Итого#13#10Sum"));
        QCOMPARE(ini.ReadString("Band1", "Missing", "d"), QString("d"));
        QCOMPARE(ini.ReadString("Nope", "Name", "d"), QString("d"));
        QVERIFY(ini.SectionExists("oPtIoNs"));
        // "Band" is the start of "Band1", so this fails if names are matched by prefix.
        QVERIFY(!ini.SectionExists("Band"));
        // letter case beyond ASCII, and one beyond the BMP
        TIniFile cyr("c", "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=1\r\n");
        QCOMPARE(cyr.ReadString(QString::fromUtf8("РАЗДЕЛ"), QString::fromUtf8("кЛЮЧ"), "d"), QString("1"));
        TIniFile w("w");
        // In UTF-16 this letter is a surrogate pair, D801 DC00, and its small form is D801 DC28.
        // Folding case one 16-bit unit at a time would leave the two different, so the pair must
        // be folded as one code point.
        w.WriteString(QString::fromUtf8("\U00010400"), "k", "v");  // Deseret capital long I
        QCOMPARE(w.ReadString(QString::fromUtf8("\U00010428"), "K", "d"), QString("v"));
    }

    // The two bool columns tell a parsed value from a default. If both are true, the text was read
    // as a number other than zero; if they differ, ReadBool handed back the default it was given.
    void readsNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("integer");  // default 7
        QTest::addColumn<bool>("boolDefFalse");
        QTest::addColumn<bool>("boolDefTrue");
        QTest::newRow("decimal") << "Height" << 40 << true << true;
        QTest::newRow("0x") << "Hex" << 31 << true << true;
        QTest::newRow("$") << "Dollar" << 31 << true << true;
        QTest::newRow("negative") << "Neg" << -2147483640 << true << true;
        // "12ab" must be refused as a whole: the result is the default 7, not the leading 12.
        QTest::newRow("junk") << "Junk" << 7 << false << true;
        QTest::newRow("empty") << "Empty" << 7 << false << true;
        QTest::newRow("missing") << "Missing" << 7 << false << true;
        QTest::newRow("two is true") << "Two" << 2 << true << true;
        QTest::newRow("-1 is true") << "MinusOne" << -1 << true << true;
        // ReadBool knows no words: "yes" is not a number, so it gives the default just as junk
        // does.
        QTest::newRow("word") << "Word" << 7 << false << true;
    }
    void readsNumbers()
    {
        QFETCH(QString, key);
        QFETCH(int, integer);
        QFETCH(bool, boolDefFalse);
        QFETCH(bool, boolDefTrue);
        TIniFile ini("x.rep", kSample);
        QCOMPARE(ini.ReadInteger("band1", key, 7), integer);
        QCOMPARE(ini.ReadBool("band1", key, false), boolDefFalse);
        QCOMPARE(ini.ReadBool("band1", key, true), boolDefTrue);
    }

    // The separator is looked up at each read, not when the file is parsed. One object therefore
    // gives 12.5 for "12.5" while the separator is a point, and the default 1.0 for the same key
    // once it is a comma.
    void readsDecimalsInLocaleNotation()
    {
        TIniFile ini("x.rep", "[O]\r\nA=12.5\r\nB=12,5\r\nC=\r\nD=x\r\n");
        FormatSettings().DecimalSeparator = u'.';
        QCOMPARE(ini.ReadFloat("o", "a", 1), 12.5);
        QCOMPARE(ini.ReadFloat("o", "b", 1), 1.0);
        // For a number an empty value counts as unreadable and gives the default, whereas
        // ReadString would return the empty text.
        QCOMPARE(ini.ReadFloat("o", "c", 1), 1.0);
        QCOMPARE(ini.ReadFloat("o", "d", 1), 1.0);
        QCOMPARE(ini.ReadFloat("o", "missing", 1), 1.0);
        FormatSettings().DecimalSeparator = u',';
        QCOMPARE(ini.ReadFloat("o", "a", 1), 1.0);
        QCOMPARE(ini.ReadFloat("o", "b", 1), 12.5);
    }

    void lineEndsAndOddLines()
    {
        // LF and lone CR end lines too; keys before the first section, lines
        // without "=", blanks around names and duplicates are handled
        TIniFile ini("x",
                     "Stray=1\n[ A ]\nk=1\r  K2 =2\r\nnoise\r\n[ a ]\nk=second\nnew=3\n"
                     "[B\nx=1\n[]\ny=2\n[C]x\nz=3\n");
        // Blanks inside the brackets belong to the name, and "[ a ]" joins " A " because case is
        // ignored, so four sections remain. "[B" counts without its closing bracket, "[]" is a
        // section with an empty name, and the "x" after "[C]" is dropped.
        QCOMPARE(ini.ReadSections(), QStringList({" A ", "B", "", "C"}));
        // The repeated section adds to the first one without overriding it: k stays "1" although
        // "k=second" follows, while the new key is taken in.
        QCOMPARE(ini.ReadString(" a ", "k", "d"), QString("1"));
        QCOMPARE(ini.ReadString(" A ", "k2", "d"), QString("2"));
        QCOMPARE(ini.ReadString(" A ", "new", "d"), QString("3"));
        // Unlike section names, key names lose the blanks around them, so "  K2 " becomes "K2".
        // The line "noise" has no "=" and leaves no key.
        QCOMPARE(ini.ReadSection(" A "), QStringList({"k", "K2", "new"}));
        QCOMPARE(ini.ReadString("b", "x", "d"), QString("1"));
        QCOMPARE(ini.ReadString("", "y", "d"), QString("2"));
        QCOMPARE(ini.ReadString("c", "z", "d"), QString("3"));
        // The section with the empty name exists here because of "[]", yet a key standing before
        // the first header must not land in it.
        QVERIFY(!ini.ValueExists("", "Stray"));
    }

    void lineEndsAndEqualsAtEveryOffset()
    {
        // lines are scanned several bytes at a time: "=", a second "=" and
        // the line end fall at every offset within and across those steps
        for (const char* end : {"\r\n", "\n", "\r"}) {
            QByteArray text = "[S]";
            text += end;
            // The letters in a key give n and its digits give v, so all 342 keys differ and none
            // is dropped as a duplicate. For n = 3 and v = 2 the line is "knn2=vv=x", which must
            // read back as "vv=x"; with v = 0 the value starts with the second "=".
            for (int n = 1; n <= 18; ++n)
                for (int v = 0; v <= 18; ++v)
                    text +=
                        "k" + QByteArray(n - 1, 'n') + QByteArray::number(v) + "=" + QByteArray(v, 'v') + "=x" + end;
            const TIniFile ini("x", text);
            for (int n = 1; n <= 18; ++n)
                for (int v = 0; v <= 18; ++v) {
                    const QString key = "k" + QString(n - 1, u'n') + QString::number(v);
                    QCOMPARE(ini.ReadString("S", key, "d"), QString(v, u'v') + "=x");
                }
        }
    }

    void keysAskedInTurnSeeWrites()
    {
        // the loader asks for a section's keys in their order; writes, other
        // spellings and other sections in between get what they ask for
        TIniFile ini("x.rep", kSample);
        const QStringList keys = ini.ReadSection("Band1");
        QCOMPARE(ini.ReadString("Band1", keys[0], "d"), QString("Band1"));
        // This changes the value of the key that comes next in turn, so a value fetched ahead of
        // the write would show up as 40 instead of 41.
        ini.WriteString("Band1", "height", "41");
        QCOMPARE(ini.ReadInteger("Band1", keys[1], 0), 41);
        // keys[2] is "Hex", which Band1 has and Options lacks. A position remembered from Band1
        // must not answer for another section.
        QCOMPARE(ini.ReadString("Options", keys[2], "d"), QString("d"));
        QCOMPARE(ini.ReadString("BAND1", "dollar", "d"), QString("$1F"));
        QCOMPARE(ini.ReadString("Band1", keys[3], "d"), QString("$1F"));
        ini.WriteString("Band1", "Added", "a");
        // The list was taken before "Added" was written, so its last entry is still Caption, no
        // longer the last key of the section.
        QCOMPARE(ini.ReadString("Band1", keys.last(), "d"), QString::fromUtf8("Итого#13#10Sum"));
        QCOMPARE(ini.ReadString("Band1", "Added", "d"), QString("a"));
        // texts handed out again are copies: changing one changes no other
        QString two = ini.ReadString("Band1", "Two", "d");
        two[0] = u'X';
        QStringList names = ini.ReadSection("Band1");
        names[0][0] = u'X';
        QCOMPARE(ini.ReadString("Band1", "Two", "d"), QString("2"));
        QCOMPARE(ini.ReadSection("Band1").first(), QString("Name"));
    }

    // Many of these look like numbers but are not in their shortest form. "00", "0123", "+5" and "
    // 5" would come back changed if the reader stored them as integers and printed them again.
    void valuesReadBackExactly_data()
    {
        QTest::addColumn<QByteArray>("value");
        for (const char* v :
             {"0", "7", "9999", "10000", "00", "0123", "-1", "+5", "12ab", " 5", "5 ", "1#13#10", "Tahoma"})
            QTest::newRow(v) << QByteArray(v);
        QTest::newRow("Cyrillic") << QByteArray("\xC8\xF2\xEE\xE3\xEE");
    }
    void valuesReadBackExactly()
    {
        // numbers, words and texts alike, as a key's only value or among others
        QFETCH(QByteArray, value);
        // The three copies end in three ways: CR LF, LF alone, and the end of the input with no
        // line end. C is also the only key of its section.
        const TIniFile ini("x", "[S]\r\nA=" + value + "\r\nB=" + value + "\n[T]\r\nC=" + value);
        for (const char* key : {"A", "B"})
            QCOMPARE(ini.ReadString("S", key, "d"), AnsiToString(value));
        QCOMPARE(ini.ReadString("T", "C", "d"), AnsiToString(value));
    }

    void repeatedNamesInAnyCaseKeepTheFirst()
    {
        // sections of one kind in turn, with repeats in other letter cases
        const TIniFile ini("x",
                           "[A]\r\nName=1\r\nNAME=2\r\nOther=3\r\nname=4\r\n"
                           "[B]\r\nname=5\r\nOther=6\r\nOTHER=7\r\nName=8\r\n"
                           "[C]\r\nName=9\r\nOther=10\r\n");
        QCOMPARE(ini.ReadSection("A"), QStringList({"Name", "Other"}));
        // Section B spells its key "name" although A used "Name" earlier. Each section reports the
        // spelling of its own first occurrence, even where names are shared between sections.
        QCOMPARE(ini.ReadSection("B"), QStringList({"name", "Other"}));
        QCOMPARE(ini.ReadSection("C"), QStringList({"Name", "Other"}));
        QCOMPARE(ini.ReadString("A", "NAME", "d"), QString("1"));
        QCOMPARE(ini.ReadString("B", "Name", "d"), QString("5"));
        QCOMPARE(ini.ReadString("B", "other", "d"), QString("6"));
        QCOMPARE(ini.ReadString("C", "other", "d"), QString("10"));
        // a name longer than the ones kept for good
        const QByteArray longName(100, 'k');
        const TIniFile big("x", "[S]\r\n" + longName + "=v\r\n" + longName.toUpper() + "=w\r\n");
        // Both lines have the same 100-letter name but for case, so one key is left, with the
        // first spelling and the first value.
        QCOMPARE(big.ReadSection("S"), QStringList({QString(longName)}));
        QCOMPARE(big.ReadString("S", QString(longName.toUpper()), "d"), QString("v"));
    }

    void textsOutliveTheFileAndStayApart()
    {
        QStringList names, values;
        // The inner block destroys the TIniFile before anything is checked, so each text must keep
        // its own characters alive.
        QString caption, spaced;
        {
            const TIniFile ini("x.rep", kSample);
            names = ini.ReadSection("Band1");
            for (const QString& k : names)
                values << ini.ReadString("Band1", k, "d");
            caption = ini.ReadString("Band1", "Caption", "d");
            spaced = ini.ReadString("Band1", "Spaced", "d");
            names += ini.ReadSections();
        }
        QCOMPARE(names, QStringList({"Name", "Height", "Hex", "Dollar", "Neg", "Junk", "Empty", "Two", "MinusOne",
                                     "Word", "Spaced", "Caption", "Options", "Band1"}));
        QCOMPARE(values, QStringList({"Band1", "40", "0x1F", "$1F", "-2147483640", "12ab", "", "2", "-1", "yes",
                                      " a = b ", QString::fromUtf8("Итого#13#10Sum")}));
        for (const QString& text : values + names)
            QCOMPARE(text.utf16()[text.size()], u'\0');  // terminated, as strings are
        // changing one, in place or at its end, changes no other
        values[0] += "xx";
        values[1][0] = u'5';
        names[0].append(u'!');
        // Caption was read twice, once into values and once here. Cutting "Sum" off this copy and
        // adding a longer ending must leave values.last() whole.
        caption.chop(3);
        caption += "Total and more";
        QCOMPARE(values[0], QString("Band1xx"));
        QCOMPARE(values[1], QString("50"));
        QCOMPARE(values[2], QString("0x1F"));
        QCOMPARE(values.last(), QString::fromUtf8("Итого#13#10Sum"));
        QCOMPARE(names[0], QString("Name!"));
        QCOMPARE(names[1], QString("Height"));
        QCOMPARE(caption, QString::fromUtf8("Итого#13#10Total and more"));
        // A second object parsed from the same bytes must not see the "!" added to names[0], which
        // it would if both shared one changeable text.
        QCOMPARE(TIniFile("y", kSample).ReadSection("Band1").first(), QString("Name"));
        // the one text left of the file grows as any string does
        names.clear();
        values.clear();
        // First a short growth, then one of 1000 characters that cannot fit into the small space
        // of the original value: the text must be extended correctly in both cases.
        spaced += "cd";
        spaced += QString(1000, u'x');
        QCOMPARE(spaced, " a = b cd" + QString(1000, u'x'));
    }

    void readsTheFileOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.rep");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kSample);
        f.close();
        TIniFile ini(path);
        // The file is removed before the first read, so the value below can come only from what
        // the constructor loaded.
        QVERIFY(QFile::remove(path));
        QCOMPARE(ini.ReadInteger("Band1", "Height", 0), 40);
        // A path with no file is not an error; it gives an object without sections.
        QCOMPARE(TIniFile(dir.filePath("none.rep")).ReadSections(), QStringList());
    }

    void hugeValuesAndManySections()
    {
        const QString big(200000, u'x');
        TIniFile w("w");
        for (int i = 1; i <= 30000; ++i)
            w.WriteString(QString::number(i), "Type", "TDsgLabel");
        // Section "15000" already holds Type, so the long value becomes its second key, with
        // thousands of sections still following it in the written bytes.
        w.WriteString("15000", "Caption", big);
        TIniFile r("r", w.Bytes());
        const QStringList sections = r.ReadSections();
        QCOMPARE(sections.size(), 30000);
        QCOMPARE(sections.first(), QString("1"));
        // Sections keep the order of the file. Sorted as text, the last one would be "9999".
        QCOMPARE(sections.last(), QString("30000"));
        QCOMPARE(r.ReadString("15000", "caption", ""), big);
        QCOMPARE(r.ReadString("29999", "type", ""), QString("TDsgLabel"));
    }

    // Sections and keys stay where they were first written, whatever is written in between:
    // Page.Orientation goes into Options although Band1 has been started by then.
    void writesExactTextInOrderOfFirstWrite()
    {
        FormatSettings().DecimalSeparator = u',';
        TIniFile ini("x.rep");
        ini.WriteFloat("Options", "Page.LeftMargin", 12.5);
        ini.WriteString("Band1", "Name", "Band1");
        ini.WriteInteger("Options", "Page.Orientation", 1);
        ini.WriteBool("Band1", "Enabled", true);
        ini.WriteBool("Band1", "Frame.DrawTop", false);
        // The new value takes over the old line, "12,5", and the name keeps its first spelling,
        // not the capitals used here.
        ini.WriteString("options", "PAGE.LEFTMARGIN", "10");  // replaced in place
        ini.WriteString("1", "Caption", QString::fromUtf8("Итого#13#10Sum"));
        ini.WriteString("1", "Variable", "");
        // As an unsigned number 0x80000008 is 2147483656, too large for an int; taking away 2^32
        // gives the -2147483640 expected below.
        ini.WriteInteger("1", "Color", int(0x80000008u));
        QCOMPARE(ini.Bytes(), QByteArray("[Options]\r\n"
                                         "Page.LeftMargin=10\r\n"
                                         "Page.Orientation=1\r\n"
                                         "[Band1]\r\n"
                                         "Name=Band1\r\n"
                                         "Enabled=1\r\n"
                                         "Frame.DrawTop=0\r\n"
                                         "[1]\r\n"
                                         "Caption=\xC8\xF2\xEE\xE3\xEE#13#10Sum\r\n"
                                         "Variable=\r\n"
                                         "Color=-2147483640\r\n"));
        ini.WriteFloat("Options", "Page.TopMargin", 2.5);
        // A late key goes to the end of its own section, ahead of the next header, and the number
        // is written with the comma set above.
        QVERIFY(ini.Bytes().contains("Page.TopMargin=2,5\r\n[Band1]"));
    }

    void keysFoundByNameAtAnySectionSize_data()
    {
        QTest::addColumn<int>("keys");
        // With 16 keys, the "Added" key written in the test brings the section to 17, so growth
        // across that size by a write is covered as well as sections that start there.
        for (int n : {1, 16, 17, 40})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void keysFoundByNameAtAnySectionSize()
    {
        // small sections are searched in order, larger ones get a table:
        // either way every key is found in any letter case, out of order,
        // in sections read and written, and a rewrite replaces in place
        QFETCH(int, keys);
        TIniFile w("w");
        QByteArray file = "[R]\r\n";
        for (int i = 0; i < keys; ++i) {
            w.WriteInteger("W", QStringLiteral("Key%1").arg(i), i);
            file += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        }
        TIniFile r("r", file);
        for (TIniFile* ini : {&w, &r}) {
            const QString section = ini == &w ? "W" : "R";
            // Asking from the last key to the first defeats any shortcut that expects the keys in
            // their stored order.
            for (int i = keys - 1; i >= 0; --i)
                QCOMPARE(ini->ReadInteger(section, QStringLiteral("KEY%1").arg(i), -1), i);
            // "Key" begins every name in the section but equals none, so the default must come
            // back.
            QCOMPARE(ini->ReadString(section, "Key", "d"), QString("d"));
            ini->WriteString(section, "key0", "first");
            ini->WriteString(section, "Added", "a");
            const QStringList names = ini->ReadSection(section);
            // One more than before: "Added" was appended, while the write to "key0" reused the
            // existing key and left its name as "Key0".
            QCOMPARE(names.size(), keys + 1);
            QCOMPARE(names.first(), QString("Key0"));
            QCOMPARE(names.last(), QString("Added"));
            QCOMPARE(ini->ReadString(section, "KEY0", "d"), QString("first"));
            QCOMPARE(ini->ReadString(section, "added", "d"), QString("a"));
        }
        // sections written with one order of keys share their names, each
        // as spelled where it was written
        TIniFile two("two");
        for (const char* section : {"A", "B", "C"}) {
            two.WriteString(section, "Left", "1");
            // B differs from its neighbours just in the case of one letter. Its spelling must
            // survive in the output and must not spread to C.
            two.WriteString(section, section[0] == 'B' ? "top" : "Top", "2");
        }
        QCOMPARE(two.Bytes(), QByteArray("[A]\r\nLeft=1\r\nTop=2\r\n[B]\r\nLeft=1\r\ntop=2\r\n"
                                         "[C]\r\nLeft=1\r\nTop=2\r\n"));
        QCOMPARE(two.ReadString("B", "TOP", "d"), QString("2"));
    }

    void writesToAnotherPathNamingItsOwn()
    {
        QTemporaryDir dir;
        TIniFile ini(dir.filePath("user.rep"));
        ini.WriteString("Options", "Page.PaperSize", "A4");
        ini.WriteTo(dir.filePath("user.rep.tmp"));
        // WriteTo creates only the file it is given; the object's own path stays untouched until
        // UpdateFile writes there.
        QVERIFY(!QFile::exists(dir.filePath("user.rep")));
        QFile f(dir.filePath("user.rep.tmp"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ini.Bytes());
        ini.UpdateFile();
        QCOMPARE(TIniFile(dir.filePath("user.rep")).ReadString("Options", "Page.PaperSize", ""), QString("A4"));
    }

    void writeErrors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder is a file") << "file";
        QTest::newRow("path is a folder") << "folder";
    }
    void writeErrors()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString target;
        if (kind == "file") {
            QFile f(dir.filePath("plain"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // The parent of this path is an ordinary file, so nothing can be created below it.
            target = dir.filePath("plain/r.rep");
        } else {
            QVERIFY(QDir(dir.path()).mkdir("sub"));
            target = dir.filePath("sub");
        }
        const QString user = dir.filePath("user.rep");
        TIniFile ini(user);
        ini.WriteString("Options", "Page.Width", "210");
        try {
            ini.WriteTo(target);
            QFAIL("no error");
        } catch (const EIniFileException& e) {
            // The message names the object's own path, although the write that failed went to
            // target.
            QCOMPARE(e.Message(), QString("Unable to write to %1").arg(user));
        }
        // Constructing the object on such a path must not throw; the error comes only when
        // UpdateFile tries to write there.
        TIniFile same(target);
        same.WriteString("Options", "Page.Width", "210");
        QVERIFY_THROWS_EXCEPTION(EIniFileException, same.UpdateFile());
    }

    void junkBytesNeverFail()
    {
        // The fixed seed gives the same 300 inputs on each run, so a failure can be repeated.
        QRandomGenerator rng(4242);
        const char alphabet[] = "[]=\r\n\t <>$0xX9aZ\x98\xC0\xFF";
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes;
            const int n = int(rng.bounded(400));
            // About half of the bytes come from the alphabet, which makes brackets, "=" and line
            // ends frequent enough to form sections and keys; the rest may be any byte. The -1
            // leaves out the string's terminating zero. A length of 0 is possible too, so empty
            // input is among the cases.
            for (int i = 0; i < n; ++i)
                bytes.append(rng.bounded(2) ? alphabet[rng.bounded(int(sizeof alphabet) - 1)] : char(rng.bounded(256)));
            TIniFile ini("junk", bytes);
            for (const QString& s : ini.ReadSections())
                for (const QString& k : ini.ReadSection(s)) {
                    // The results are ignored: for any value these calls must return, with the
                    // default if need be, and not throw.
                    ini.ReadInteger(s, k, 0);
                    ini.ReadFloat(s, k, 0);
                    QVERIFY(ini.ValueExists(s, k));
                }
            // what it wrote reads back the same
            TIniFile again("again", ini.Bytes());
            // The comparison is with what ini writes, not with the raw input, since parsing drops
            // stray lines and repeated keys. What matters is that writing and parsing again
            // changes nothing more.
            QCOMPARE(again.Bytes(), ini.Bytes());
        }
    }
};

MALVO_TEST_MAIN(TestIni)

#include "tst_ini.moc"
