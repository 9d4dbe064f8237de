// The page rows where the user's locale writes decimals with a comma (the
// program runs under bg_BG, the language of its own prompt): a fraction
// typed with the full stop that the rows' filter lets through is taken, the
// page shows and stores it with the locale's comma, and texts that are no
// number are still refused.
#include <QtTest>

#include "designer/Childwin.h"
#include "inspector/ControlStringGrid.h"
#include "platform/Application.h"
#include "platform/Conversions.h"
#include "platform/IniFiles.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
enum TPageRow { kBottom = 1, kTop, kLeft, kRight, kLength, kWidth };

struct TPageRows : TAppFixture {
    QTemporaryDir Dir;
    TMDIChild* W = nullptr;

    TPageRows()
    {
        QDir::setCurrent(Dir.path());
        W = NewWindow();
        InspectPage();
    }
    TQRPage& Page() const { return W->MainQR->Page(); }
    // The Report Properties button shows the page in the inspector.
    void InspectPage()
    {
        Click(dynamic_cast<QWidget*>(MainForm->FindComponent(QStringLiteral("tBtnProperties"))));
        ObjInspector->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ObjInspector));
        Settle();
    }
    static TControlStringGrid* Grid() { return InspectorInternals().FGrid; }
    static QString Cell(int row) { return Grid()->Cells(1, row); }
    // A click into the row's value cell; the typed keys at the end of its
    // text after `erase` backspaces; Enter commits.
    void Edit(int row, int erase, const QString& typed)
    {
        ClickRow(row);
        QVERIFY(Grid()->EditorShown());
        Keyboard::Click(Qt::Key_End);
        for (int i = 0; i < erase; ++i)
            Keyboard::Click(Qt::Key_Backspace);
        Keyboard::Type(typed);
        Keyboard::Click(Qt::Key_Return);
        Settle();
    }
    void Retype(int row, const QString& typed) { Edit(row, int(Cell(row).size()), typed); }
};
}  // namespace

class TestPageRowsComma : public QObject {
    Q_OBJECT
public:
    // A user whose locale writes decimals with a comma. Qt takes the
    // system locale from these variables, with or without the C library's
    // locale data for it.
    static void initMain() { qputenv("LC_ALL", "bg_BG.UTF-8"); }

private Q_SLOTS:
    void initTestCase()
    {
        // the locale of the process, as the user set it
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
        QCOMPARE(FormatSettings().DecimalSeparator, QChar(u','));
    }

    void typed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("mm");      // the page's value after the commit
        QTest::addColumn<QString>("error");  // empty: applied
        QTest::newRow("left margin 12.5") << int(kLeft) << "12.5" << 12.5 << "";
        QTest::newRow("bottom margin 7.25") << int(kBottom) << "7.25" << 7.25 << "";
        QTest::newRow("top margin 0.5") << int(kTop) << "0.5" << 0.5 << "";
        QTest::newRow("right margin 12.") << int(kRight) << "12." << 12.0 << "";
        QTest::newRow("a whole number") << int(kRight) << "15" << 15.0 << "";
        QTest::newRow("two full stops") << int(kLeft) << "1.2.3" << 10.0
                                        << "'1.2.3' is not a valid floating point value";
        QTest::newRow("a full stop alone") << int(kLeft) << "." << 10.0 << "'.' is not a valid floating point value";
        QTest::newRow("empty") << int(kBottom) << "" << 10.0 << "'' is not a valid floating point value";
        QTest::newRow("length on an A4 page") << int(kLength) << "300.5" << 297.0 << "";
    }
    void typed()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(double, mm);
        QFETCH(QString, error);
        TPageRows f;
        MainForm->FileSave->SetEnabled(false);
        f.Retype(row, typed);
        const TQRPage& p = f.Page();
        const double values[] = {0, p.BottomMargin(), p.TopMargin(), p.LeftMargin(), p.RightMargin(), p.Length()};
        QCOMPARE(values[row], mm);
        QCOMPARE(f.Seam.Errors, error.isEmpty() ? QList<QString>{} : QList<QString>{error});
        QCOMPARE(f.W->FModified, error.isEmpty());
        QCOMPARE(MainForm->FileSave->Enabled(), error.isEmpty());
    }

    // The page shows its measures with the locale's comma; a cell that holds
    // one is edited and applied as well; the file stores the comma, and the
    // report reads back.
    void shownEditedAndStoredWithTheComma()
    {
        TPageRows f;
        f.Retype(kLeft, "12.5");
        QCOMPARE(f.Page().LeftMargin(), 12.5);
        f.InspectPage();
        QCOMPARE(f.Cell(kLeft), QStringLiteral("12,5"));
        // "12,5" to "12,75" by a backspace and two digits
        f.Edit(kLeft, 1, "75");
        QCOMPARE(f.Cell(kLeft), QStringLiteral("12,75"));
        QCOMPARE(f.Page().LeftMargin(), 12.75);
        // a custom page: the size group shows what the page took, with the comma
        f.Page().SetPaperSize(TQRPaperSize::Custom);
        f.InspectPage();
        f.Retype(kLength, "150.5");
        QCOMPARE(f.Page().Length(), 150.5);
        QCOMPARE(f.Cell(kLength), QStringLiteral("150,5"));
        QCOMPARE(f.Seam.Errors, QList<QString>{});

        const QString path = f.Dir.filePath(QStringLiteral("comma.rep"));
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileSaveAs->trigger();
        f.Settle();
        TIniFile ini(path);
        QCOMPARE(ini.ReadString("Options", "Page.LeftMargin", ""), QStringLiteral("12,75"));
        QCOMPARE(ini.ReadString("Options", "Page.Length", ""), QStringLiteral("150,5"));
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileOpen->trigger();
        f.Settle();
        TMDIChild* again = MainForm->ActiveChild();
        QVERIFY(again != f.W);
        QCOMPARE(again->MainQR->Page().LeftMargin(), 12.75);
        QCOMPARE(again->MainQR->Page().Length(), 150.5);
    }
};

MALVO_TEST_MAIN(TestPageRowsComma)

#include "tst_pagerows_comma.moc"
