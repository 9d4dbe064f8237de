// The property grid on its own: the key filter of each edit kind, the
// editor that commits on close, and the pick list that commits only an entry.
#include <QAbstractItemView>
#include <QtTest>

#include "inspector/ControlStringGrid.h"
#include "platform/Application.h"
#include "support/Input.h"
#include "support/Keyboard.h"
#include "support/TestMain.h"

namespace {

struct TGridFixture {
    QWidget Top;
    TControlStringGrid* Grid;
    QList<int> Selected;
    QStringList Commits;  // "row:text"

    TGridFixture()
    {
        Top.resize(220, 200);
        Grid = new TControlStringGrid(nullptr, &Top);
        Grid->setGeometry(0, 0, 220, 200);
        Grid->SetRowCount(4);
        const QStringList names = {"Class", "Left", "Alignment", "Top"};
        const QStringList values = {"TDsgLabel", "12", "Center", "7"};
        for (int i = 0; i < 4; ++i)
            Grid->AddRow(i, names[i], values[i]);
        Grid->SetRow(0);
        Grid->OnSelectCell = [this](TComponent*, int, int row, bool&) { Selected << row; };
        Grid->OnSetEditText = [this](TComponent*, int, int row, const QString& t) {
            Commits << QStringLiteral("%1:%2").arg(row).arg(t);
        };
        Top.show();
        Top.activateWindow();
        if (!QTest::qWaitForWindowActive(&Top))
            qWarning("grid window not active");
        Grid->setFocus();
    }
    QPoint CellPoint(int row, int col = 1) const { return Grid->visualRect(Grid->model()->index(row, col)).center(); }
    void Click(int row, int col = 1) { TInput::Click(Grid->viewport(), CellPoint(row, col)); }
    void DoubleClick(int row) { TInput::DoubleClick(Grid->viewport(), CellPoint(row)); }
    void Key(Qt::Key k) { TInput::Key(k); }
    void Type(const QString& s) { Keyboard::Type(s); }
    // Makes row 1 a typed row of the kind, its editor open.
    void OpenTyped(TEditKind kind)
    {
        Click(1);
        Grid->SetupEditor(Grid->Cells(1, 1), QString(), false, kind);
        Grid->SetEditing(true);
        Grid->SetEditorMode(true);
    }
    // Makes row 2 a pick-list row.
    void PickListRow()
    {
        Click(2);
        Grid->SetupEditor(Grid->Cells(1, 2), "LeftJustify, RightJustify, Center", true, ekPlain);
    }
};

}  // namespace

class TestControlStringGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        // The editor opens on "12" with the caret after it.
        QTest::newRow("integer digits") << int(ekInteger) << "7a-."
                                        << "127";
        QTest::newRow("decimal point") << int(ekDecimal) << "5.,5"
                                       << "125.5";
        QTest::newRow("text") << int(ekText) << "a-.,x"
                              << "12a-.,x";
    }
    void filterByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        TGridFixture f;
        f.OpenTyped(TEditKind(kind));
        QVERIFY(f.Grid->EditorShown());
        QCOMPARE(f.Grid->InplaceEditor()->cursorPosition(), 2);
        f.Type(typed);
        // Nothing reaches the cell while the editor is open.
        QCOMPARE(f.Grid->Cells(1, 1), QString("12"));
        QVERIFY(f.Commits.isEmpty());
        f.Key(Qt::Key_Return);
        QVERIFY(!f.Grid->EditorShown());
        QCOMPARE(f.Grid->Cells(1, 1), cell);
        QCOMPARE(f.Commits, QStringList{"1:" + cell});
    }

    void backspaceTypedInIntegerRow()
    {
        TGridFixture f;
        f.OpenTyped(ekInteger);
        f.Key(Qt::Key_Backspace);
        f.Type("9");
        // A mouse press anywhere in the grid commits first.
        f.Click(0, 0);
        QCOMPARE(f.Commits, QStringList{"1:19"});
        QVERIFY(f.Selected.size() == 1);  // the press on the name column selected nothing
    }

    void newGridFiltersNothingAndShowsNoList()
    {
        TGridFixture f;
        f.Grid->SetEditing(true);
        f.Key(Qt::Key_Return);  // editor mode on: the editor opens on "Class"
        QVERIFY(f.Grid->EditorShown());
        QVERIFY(!f.Grid->FCombo->isVisible());
        f.Type("x-");
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Commits, QStringList{"0:TDsgLabelx-"});
    }

    // Escape in the editor puts back the text it opened with and closes it
    // without committing; Enter opens it again on the cell's own text.
    void escapeInTheEditor()
    {
        TGridFixture f;
        f.OpenTyped(ekText);
        f.Type("ab");
        QCOMPARE(f.Grid->InplaceEditor()->text(), QString("12ab"));
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.Grid->EditorShown());
        QVERIFY(!f.Grid->EditorMode());
        QVERIFY(f.Commits.isEmpty());
        QCOMPARE(f.Grid->Cells(1, 1), QString("12"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Grid));
        f.Key(Qt::Key_Return);
        QVERIFY(f.Grid->EditorShown());
        QCOMPARE(f.Grid->InplaceEditor()->text(), QString("12"));
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Commits, QStringList{"1:12"});
    }

    // Tab keeps the keyboard in the grid: the editor stays open and typing
    // goes on into it.
    void tabKeepsTheKeyboardInTheGrid()
    {
        TGridFixture f;
        f.OpenTyped(ekText);
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
            f.Key(k);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Grid->InplaceEditor()));
        }
        f.Type("z");
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Commits, QStringList{"1:12z"});
    }

    // The pick list takes no typed character, backspace included; a letter
    // typed into its open drop-down list does not pick the entry it begins.
    void pickListTakesNoCharacters()
    {
        TGridFixture f;
        f.PickListRow();
        f.Key(Qt::Key_Return);  // the list, the editor mode flag on
        QVERIFY(f.Grid->FCombo->isVisible());
        for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_X, Qt::Key_Space})
            f.Key(k);
        QCOMPARE(f.Grid->FCombo->currentText(), QString("Center"));
        f.Key(Qt::Key_F4);  // opens the drop-down list
        QTRY_VERIFY(f.Grid->FCombo->view()->isVisible());
        f.Type("L");
        f.Key(Qt::Key_Return);  // takes the highlighted entry into the combo
        QTRY_VERIFY(!f.Grid->FCombo->view()->isVisible());
        QCOMPARE(f.Grid->FCombo->currentText(), QString("Center"));
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Commits, QStringList{"2:Center"});
    }

    void doubleClickThenPickCommitsOnce()
    {
        TGridFixture f;
        f.PickListRow();
        f.DoubleClick(2);
        QVERIFY(f.Grid->FCombo->isVisible());
        QCOMPARE(f.Grid->FCombo->count(), 3);
        QVERIFY(!f.Grid->EditorMode());
        // A pick with the arrow keys commits at once while the flag is off.
        f.Key(Qt::Key_Up);
        QCOMPARE(f.Commits, QStringList{"2:RightJustify"});
        QCOMPARE(f.Grid->Cells(1, 2), QString("RightJustify"));
        QVERIFY(!f.Grid->FCombo->isVisible());
    }

    void enterOpensListInEditorMode()
    {
        TGridFixture f;
        f.PickListRow();
        f.Key(Qt::Key_Return);
        QVERIFY(f.Grid->FCombo->isVisible());
        QVERIFY(f.Grid->EditorMode());
        f.Key(Qt::Key_Up);
        QVERIFY(f.Commits.isEmpty());
        QCOMPARE(f.Grid->FCombo->currentText(), QString("RightJustify"));
        // Letters typed into the combo change nothing.
        f.Type("zz");
        QCOMPARE(f.Grid->FCombo->currentText(), QString("RightJustify"));
        f.Key(Qt::Key_Return);
        QCOMPARE(f.Commits, QStringList{"2:RightJustify"});
        QVERIFY(!f.Grid->FCombo->isVisible());
    }

    void escapeAndClickHideWithoutCommit()
    {
        TGridFixture f;
        f.PickListRow();
        f.Key(Qt::Key_Return);
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.Grid->FCombo->isVisible());
        QCOMPARE(f.Grid->Cells(1, 2), QString("Center"));
        f.DoubleClick(2);
        QVERIFY(f.Grid->FCombo->isVisible());
        const int before = f.Selected.size();
        f.Click(3);
        QVERIFY(!f.Grid->FCombo->isVisible());
        QVERIFY(f.Commits.isEmpty());
        QCOMPARE(f.Selected.size(), before + 1);
        QCOMPARE(f.Selected.last(), 3);
        QCOMPARE(f.Grid->Row(), 3);
        // A press on a name selects nothing but closes the list too.
        f.PickListRow();
        f.DoubleClick(2);
        f.Click(1, 0);
        QVERIFY(!f.Grid->FCombo->isVisible());
        QCOMPARE(f.Grid->Row(), 2);
        QVERIFY(f.Commits.isEmpty());
    }

    void onlyAnEntryIsCommitted()
    {
        TGridFixture f;
        f.PickListRow();
        f.DoubleClick(2);
        f.Grid->FCombo->setEditText("Cent");
        f.Key(Qt::Key_Return);
        QVERIFY(f.Commits.isEmpty());
        QVERIFY(f.Grid->FCombo->isVisible());
    }

    void commaEntries()
    {
        TGridFixture f;
        f.Grid->SetupEditor("a", " one ,\"two, three\" ,four", true, ekPlain);
        QStringList got;
        for (int i = 0; i < f.Grid->FCombo->count(); ++i)
            got << f.Grid->FCombo->itemText(i);
        QCOMPARE(got, (QStringList{"one", "two, three", "four"}));
        f.Grid->SetupEditor("a", QString(), false, ekPlain);
        QCOMPARE(f.Grid->FCombo->count(), 0);
    }
};

MALVO_TEST_MAIN(TestControlStringGrid)

#include "tst_controlstringgrid.moc"
