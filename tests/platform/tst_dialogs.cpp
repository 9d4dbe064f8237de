// The real dialogs behind the modal seam, shown without blocking: the file
// dialogs' filters, the open-picture dialog's preview panel and the font
// dialog, which gives back the font it was given unless the user changes it.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "platform/Application.h"
#include "platform/DialogForms.h"
#include "platform/Dialogs.h"
#include "support/FakeSeam.h"
#include "support/Input.h"
#include "support/MetafileBytes.h"
#include "support/TestMain.h"

namespace {

// Drives real file, picture and font dialogs with mouse and key input and checks what their
// widgets then show. The file tests write samples to a temporary folder, build the dialog from a
// request, wait until it is exposed and then poll, because the folder listing fills in the
// background. The helpers reach into Qt's own file dialog by the object names of its child
// widgets. One font test goes through ModalSeam() with a handler set beforehand; the other shows
// the form directly and lets TFakeSeam answer the nested colour dialog.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList FilterEntries(QFileDialog& dlg)
{
    // The name belongs to Qt's widget-based dialog. Without such a child the loop does not run and
    // the list is empty, so the caller's comparison fails instead of crashing.
    auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The names the dialog lists in its folder.
QStringList Listed(QFileDialog& dlg)
{
    auto* view = dlg.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList out;
    if (!view)
        return out;
    // The model is a tree of the file system; the view's root index is the folder on display, so
    // rows are counted under it and not at the top.
    const QModelIndex root = view->rootIndex();
    for (int i = 0; i < view->model()->rowCount(root); ++i)
        out << view->model()->index(i, 0, root).data().toString();
    // Sorting removes the dependence on the view's order. It goes by character code, which puts
    // "README" before "a.txt", as the expected lists are written.
    out.sort();
    return out;
}

// Clicks a file in the dialog's list, as a person chooses it.
void ClickFile(QFileDialog& dlg, const QString& name)
{
    auto* view = dlg.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QVERIFY(view);
    QModelIndex hit;
    // The lambda runs again on each try and fetches the root index afresh, since rows may still be
    // arriving.
    QTRY_VERIFY([&] {
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < view->model()->rowCount(root); ++i)
            if (view->model()->index(i, 0, root).data().toString() == name)
                hit = view->model()->index(i, 0, root);
        return hit.isValid();
    }());
    // An item view takes its mouse events on the viewport, and visualRect gives viewport
    // coordinates, so both must go together.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(hit).center());
}

void ClickOk(QDialog* dlg)
{
    auto* box = dlg->findChild<QDialogButtonBox*>();
    TInput::Click(box->button(QDialogButtonBox::Ok));
}

TFont MakeFont(const QString& name, int size, TFontStyles style, TColor color, int charset)
{
    TFont f;
    f.SetName(name);
    f.SetSize(size);
    f.SetStyle(style);
    f.SetColor(color);
    f.SetCharset(charset);
    return f;
}

// Compares attribute by attribute, so a failure names the one that differs.
void CompareFonts(const TFont& a, const TFont& b)
{
    QCOMPARE(a.Name(), b.Name());
    QCOMPARE(a.Size(), b.Size());
    QCOMPARE(a.Style(), b.Style());
    QCOMPARE(a.Color(), b.Color());
    QCOMPARE(a.Charset(), b.Charset());
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterEntriesReadAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"README", "a.txt", "p.bmp", "p.wmf"};
        // README has no dot, yet "*.*" must list it.
        QTest::newRow("open, all files") << int(TFileDialogKind::Open) << "All files (*.*)|*.*"
                                         << QStringList{"All files (*.*)"} << all;
        // The first entry is the one in force, so both pictures are listed and the other two files
        // are not. Its caption holds semicolons and patterns of its own, which must reach the
        // combo box unchanged.
        QTest::newRow("pictures") << int(TFileDialogKind::OpenPicture)
                                  << "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp"
                                  << QStringList{"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)"}
                                  << QStringList{"p.bmp", "p.wmf"};
    }
    void filterEntriesReadAsWritten()
    {
        QFETCH(int, kind);
        QFETCH(QString, filter);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        for (const char* name : {"README", "a.txt", "p.bmp", "p.wmf"})
            WriteBytes(dir.filePath(QString::fromLatin1(name)), "x");
        TFileDialogRequest r;
        r.Kind = TFileDialogKind(kind);
        r.Filter = filter;
        // Nothing else in the request names the temporary folder, so the listing also shows that
        // the dialog opens in the folder of FileName.
        r.FileName = dir.filePath("p.bmp");
        const auto dlg = MakeFileDialog(r);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QCOMPARE(FilterEntries(*dlg), entries);
        QTRY_COMPARE(Listed(*dlg), listed);
    }

    void previewShowsPictureAndSize()
    {
        QTemporaryDir dir;
        QImage bmp(16, 8, QImage::Format_RGB32);
        bmp.fill(QColor(0, 0, 255));
        const QString bmpPath = dir.filePath("blue.bmp");
        QVERIFY(bmp.save(bmpPath, "BMP"));
        TWmfBuilder wmf;  // a red rectangle over its whole 40 x 20 box
        wmf.RedAndBlueBrushes();
        // The vertical value comes before the horizontal one: 20 and 40 here make the box 40 wide
        // and 20 high.
        wmf.Rec(0x041B, {20, 40, 0, 0});
        const QString wmfPath = dir.filePath("red.wmf");
        WriteBytes(wmfPath, wmf.Bytes(true, QRect(0, 0, 40, 20), 96));
        // Starts with the bitmap signature but has no valid header after it, so loading has to
        // fail on the content.
        WriteBytes(dir.filePath("bad.bmp"), "BMnot a bitmap");

        TFileDialogRequest r;
        r.Kind = TFileDialogKind::OpenPicture;
        r.Filter = QStringLiteral("All (*.bmp;*.wmf)|*.bmp;*.wmf");
        // Names a file that does not exist: the folder is set, but there is no picture yet, hence
        // "(None)" at first.
        r.FileName = dir.filePath("none.bmp");
        const auto dlg = MakeFileDialog(r);
        auto* preview = dlg->findChild<TPicturePreview*>();
        QVERIFY(preview);
        dlg->resize(900, 500);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QCOMPARE(preview->SizeText(), QString("(None)"));
        struct Case {
            QString path, size;
            QColor centre;
        };
        // The bad file comes last on purpose of order: after two good pictures, "(None)" and a
        // white centre show that a failed load clears the earlier picture and size.
        for (const Case& c :
             {Case{bmpPath, "(16 x 8)", QColor(0, 0, 255)}, Case{wmfPath, "(40 x 20)", QColor(255, 0, 0)},
              Case{dir.filePath("bad.bmp"), "(None)", QColor(Qt::white)}}) {
            ClickFile(*dlg, QFileInfo(c.path).fileName());
            QTRY_COMPARE(preview->SizeLabel->text(), c.size);
            QVERIFY(preview->View->isVisible());
            const QImage shot = preview->View->grab().toImage();
            // Just the middle pixel is compared, so the picture has to cover the centre of the
            // view.
            QCOMPARE(shot.pixelColor(shot.rect().center()), c.centre);
        }
    }

    // The rows hold values that the dialog's own lists may lack, such as a missing face, size 0 or
    // an unnamed colour. Each must survive OK untouched. The style is a bit set: 15 is the four
    // lowest bits together.
    void fontDialogUnchangedGivesTheSameFont_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("style");
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("charset");
        QTest::newRow("Tahoma, the new element's font") << "Tahoma" << 8 << 0u << 0 << 204;
        QTest::newRow("a face not installed, every effect, system colour")
            << "Malvo Missing Face" << 13 << 15u << int(clWindowText) << 1;
        QTest::newRow("size outside the list, colour of no name") << "Malvo Missing Face" << 0 << 1u << 0x123456 << 0;
        // Takes the first family the system reports, so this face differs between machines.
        const QString installed = QFontDatabase::families().value(0);
        QTest::newRow("an installed face") << installed << 10 << 2u << 0x0000FF << 204;
    }
    void fontDialogUnchangedGivesTheSameFont()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(uint, style);
        QFETCH(int, color);
        QFETCH(int, charset);
        // The row means something only where the face is absent.
        if (name == "Malvo Missing Face")
            QVERIFY(!QFontDatabase::hasFamily(name));
        const TFont given = MakeFont(name, size, style, color, charset);
        TFont font;
        font.Assign(given);
        QString shownName, listed;
        // Set before FontDialog is called, because the form exists only during that call. The
        // texts are copied out here and compared after it returns.
        WhenModal<TFontDialogForm>([&](TFontDialogForm* dlg) {
            shownName = dlg->FamilyEdit->text();
            // No selected item gives an empty string, which then fails the comparison; even a face
            // that isn't installed must be listed and selected.
            listed = dlg->FamilyList->currentItem() ? dlg->FamilyList->currentItem()->text() : QString();
            ClickOk(dlg);
        });
        QVERIFY(ModalSeam().FontDialog(font));  // the real seam, real dialog
        QCOMPARE(shownName, name);
        QCOMPARE(listed, name);
        CompareFonts(font, given);
    }

    void fontDialogChangesOnlyWhatIsChanged()
    {
        TFakeSeam seam;  // answers the colour dialog behind "Custom..."
        const TFont given = MakeFont("Tahoma", 8, 0, clWindowText, 204);
        TFontDialogForm dlg(given);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // A named colour picked with the keys, strike-out clicked.
        dlg.ColorBox->setFocus();
        QTest::keyClick(dlg.ColorBox, Qt::Key_Home);
        // The bound of 20 ends the search if there is no "Red"; the comparison after the loop then
        // fails.
        for (int i = 0; i < 20 && dlg.ColorBox->currentText() != "Red"; ++i)
            QTest::keyClick(dlg.ColorBox, Qt::Key_Down);
        QCOMPARE(dlg.ColorBox->currentText(), QString("Red"));
        // Clicks near the left edge, over the indicator; the middle of a stretched check box can
        // lie beyond its label, where a click does nothing.
        QTest::mouseClick(dlg.StrikeOut, Qt::LeftButton, {}, QPoint(4, dlg.StrikeOut->height() / 2));
        // This font is carried through the following steps, so each later comparison also proves
        // that the earlier changes were kept.
        TFont want = MakeFont("Tahoma", 8, unsigned(TFontStyle::fsStrikeOut), 0x0000FF, 204);
        CompareFonts(dlg.Font(), want);
        // Another face picked from the list; a size typed.
        QListWidgetItem* other = dlg.FamilyList->item(dlg.FamilyList->count() - 1);
        QVERIFY(other->text() != "Tahoma");
        // An item scrolled out of sight has its rectangle outside the viewport, and the click
        // would miss it.
        dlg.FamilyList->scrollToItem(other);
        QTest::mouseClick(dlg.FamilyList->viewport(), Qt::LeftButton, {},
                          dlg.FamilyList->visualItemRect(other).center());
        QCOMPARE(dlg.FamilyEdit->text(), other->text());
        // With the old size selected, the typed digits replace the 8 instead of joining it.
        dlg.SizeEdit->selectAll();
        QTest::keyClicks(dlg.SizeEdit, "21");
        want.SetName(other->text());
        want.SetSize(21);
        CompareFonts(dlg.Font(), want);
        // "Custom...": the colour dialog's colour; cancelled, the colour stays.
        const int custom = dlg.ColorBox->count() - 1;
        QCOMPARE(dlg.ColorBox->itemText(custom), QString("Custom..."));
        // One answer is queued for two picks: the first gets this colour, the second finds none
        // left and counts as cancelled. Red is the low byte, so 0x204060 is red 0x60, green 0x40,
        // blue 0x20.
        seam.ColorAnswers << 0x204060;
        QTest::keyClick(dlg.ColorBox, Qt::Key_End);
        QCOMPARE(dlg.Font().Color(), 0x204060);
        // The colour in force before the pick, the red 0x0000FF, is offered to the colour dialog
        // as its first custom colour.
        QCOMPARE(seam.CustomColorsSeen.last(), QStringList{"ColorA=0000FF"});
        QTest::keyClick(dlg.ColorBox, Qt::Key_End);  // cancelled
        QCOMPARE(dlg.Font().Color(), 0x204060);
        // After cancelling, the box must again stand on the entry that carries the colour, not on
        // "Custom...".
        QCOMPARE(dlg.ColorBox->currentData().toInt(), 0x204060);
        // The sample shows the font's colour.
        QCOMPARE(dlg.Sample->palette().color(QPalette::WindowText), QColor(0x60, 0x40, 0x20));
    }
};

MALVO_TEST_MAIN(TestDialogs)

#include "tst_dialogs.moc"
