// The main frame's tables, row by row and in their order: the menus and
// their items, the action list (caption, category, shortcut, image, hint,
// enabled at start) and the tool bar's buttons from left to right. A moved
// button, a wrong hint or a lost shortcut fails its own row.
#include <QtTest>

#include <QMenuBar>

#include "platform/Application.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {

// The frame's image i, and an icon's picture, compared premultiplied as a
// pixmap holds them (half-transparent edges round on the way back).
QImage ListImage(int i) { return MainForm->ImgList->Image(i).convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// ---- Menus -----------------------------------------------------------------

struct TMenuRow {
    const char* Caption;
    const char* Hint;
    // the items' actions in order; "-" for a separator line (named N1)
    std::initializer_list<const char*> Items;
};

const TMenuRow kMenus[] = {
    {"&File", "File related commands", {"FileNew", "FileOpen", "FileClose", "FileSave", "FileSaveAs", "-", "FileExit"}},
    {"&Edit", "Edit commands", {"EditCut", "EditCopy", "EditPaste"}},
    {"&Window",
     "Window related commands",
     {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowMinimizeAll1", "WindowArrangeAll1"}},
    {"&Help", "Help topics", {"HelpAbout1"}},
};

// ---- Actions ---------------------------------------------------------------

// Enabled at start: by the frame, or left to the platform's own updating.
enum class TOn { Yes, No, Platform };

// Plain actions run the frame's handler; the standard ones are the
// platform's window and edit commands.
enum class TActionKind { Plain, Window, Edit };

struct TActionRow {
    const char* Name;
    TActionKind Kind;
    const char* Category;
    const char* Caption;
    int ShortCut;      // key code: Ctrl 16384 plus the letter; 0 for none
    const char* Keys;  // the same as a key combination
    int Image;         // -1 for none
    const char* Hint;  // short part "|" long part; a short hint alone is both
    TOn AtStart;       // as the frame is created
    TOn AfterUpdate;   // once the idle update has run, no design window open
};

constexpr TOn Yes = TOn::Yes, No = TOn::No, Platform = TOn::Platform;
constexpr TActionKind Plain = TActionKind::Plain, Window = TActionKind::Window, Edit = TActionKind::Edit;

const TActionRow kActions[] = {
    {"FileNew", Plain, "File", "&New", 16462, "Ctrl+N", 6, "New|Create a new file", Yes, Yes},
    {"FileOpen", Plain, "File", "&Open", 16463, "Ctrl+O", 7, "Open|Open a file", Yes, Yes},
    {"FileClose", Window, "File", "&Close", 0, "", -1, "Close|Close current file", Platform, No},
    {"FileSave", Plain, "File", "&Save", 16467, "Ctrl+S", 8, "Save|Save current file", No, No},
    {"FileSaveAs", Plain, "File", "Save &As...", 0, "", -1, "Save As|Save current file with different name", No, No},
    {"FileExit", Plain, "File", "E&xit", 0, "", -1, "Exit|Exit application", Yes, Yes},
    {"EditCut", Edit, "Edit", "Cu&t", 16472, "Ctrl+X", 0, "Cut|Cuts the selection and puts it on the Clipboard",
     Platform, Platform},
    {"EditCopy", Edit, "Edit", "&Copy", 16451, "Ctrl+C", 1, "Copy|Copies the selection and puts it on the Clipboard",
     Platform, Platform},
    {"EditPaste", Edit, "Edit", "&Paste", 16470, "Ctrl+V", 2, "Paste|Inserts Clipboard contents", Platform, Platform},
    {"WindowCascade1", Window, "Window", "&Cascade", 0, "", 17, "Cascade", Platform, No},
    {"WindowTileHorizontal1", Window, "Window", "Tile &Horizontally", 0, "", 15, "Tile Horizontally", Platform, No},
    {"WindowTileVertical1", Window, "Window", "Tile &Vertically", 0, "", 16, "Tile Vertically", Platform, No},
    {"WindowMinimizeAll1", Window, "Window", "&Minimize All", 0, "", -1, "Minimize All", Platform, No},
    {"WindowArrangeAll1", Window, "Window", "&Arrange All", 0, "", -1, "Arrange All", Platform, No},
    // the long part is the about command's own text (checked below)
    {"HelpAbout1", Plain, "Help", "&About...", 0, "", -1, "About|", Yes, Yes},
    {"QRepProp", Plain, "", "QRepProp", 0, "", 23, "Report Properties", Yes, Yes},
    {"addBand", Plain, "", "addBand", 0, "", 18, "New Band", Yes, Yes},
    {"PrntPreview", Plain, "", "PrntPreview", 0, "", 14, "Print Preview", Yes, No},
};

QString ShortPart(const char* hint)
{
    const QString h = QString::fromUtf8(hint);
    return h.section(u'|', 0, 0);
}

QString LongPart(const char* hint)
{
    const QString h = QString::fromUtf8(hint);
    return h.contains(u'|') ? h.section(u'|', 1) : h;
}

// ---- Tool bar --------------------------------------------------------------

enum class TKind { Button, Tool, Separator };

struct TButtonRow {
    const char* Name;
    TKind Kind;
    const char* Action;  // "" for none
    int Image;           // -1 for none
    const char* Tooltip;
};

const TButtonRow kButtons[] = {
    {"ToolButton9", TKind::Button, "FileNew", 6, "New"},
    {"ToolButton1", TKind::Button, "FileOpen", 7, "Open"},
    {"ToolButton2", TKind::Button, "FileSave", 8, "Save"},
    {"ToolButton3", TKind::Separator, "", -1, ""},
    {"ToolButton4", TKind::Button, "EditCut", 0, "Cut"},
    {"ToolButton5", TKind::Button, "EditCopy", 1, "Copy"},
    {"ToolButton6", TKind::Button, "EditPaste", 2, "Paste"},
    {"ToolButton7", TKind::Separator, "", -1, ""},
    {"tBtnPrntPreview", TKind::Button, "PrntPreview", 14, "Print Preview"},
    {"ToolButton14", TKind::Separator, "", -1, ""},
    {"ToolButton8", TKind::Button, "WindowCascade1", 17, "Cascade"},
    {"ToolButton10", TKind::Button, "WindowTileHorizontal1", 15, "Tile Horizontally"},
    {"ToolButton11", TKind::Button, "WindowTileVertical1", 16, "Tile Vertically"},
    {"ToolButton12", TKind::Separator, "", -1, ""},
    {"tBtnBand", TKind::Button, "addBand", 18, "New Band"},
    {"tBtnLabel", TKind::Tool, "", 19, "New Label"},
    {"tBtnShape", TKind::Tool, "", 20, "New Shape"},
    {"tBtnMemo", TKind::Tool, "", 21, "New Memo"},
    {"tBtnDBText", TKind::Tool, "", 22, "New DBText"},
    {"tBtnImage", TKind::Tool, "", 28, "New Image"},
    {"tBtnExpr", TKind::Tool, "", 27, "New Expression"},
    {"tBtnDBImage", TKind::Tool, "", 24, "New DBImage"},
    {"ToolButton18", TKind::Separator, "", -1, ""},
    {"tBtnProperties", TKind::Button, "QRepProp", 23, "Report Properties"},
};

// One test row per table row, named by its name and told by its index.
template <class TRow, std::size_t N, class TName>
void AddRows(const TRow (&rows)[N], TName name)
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(N); ++i)
        QTest::newRow(qPrintable(name(rows[i], i))) << i;
}

// The visible items of a menu: with no design window open, its own.
QList<QAction*> Items(QMenu* menu)
{
    QList<QAction*> out;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            out << a;
    return out;
}

}  // namespace

class TestFrameTables : public QObject {
    Q_OBJECT
    // Each action's enabled state as the frame comes up, before any event.
    QHash<QString, bool> FEnabledAtStart;
    std::unique_ptr<TAppFixture> F;

private Q_SLOTS:
    void initTestCase()
    {
        CreateApplicationForms();
        for (TAction* a : MainForm->actList->Actions())
            FEnabledAtStart.insert(a->Name(), a->Enabled());
        DestroyApplicationForms();
        F = std::make_unique<TAppFixture>();
        QVERIFY(MainForm->Children().isEmpty());
    }
    void cleanupTestCase() { F.reset(); }

    void menus_data()
    {
        AddRows(kMenus, [](const TMenuRow& r, int) { return QString::fromUtf8(r.Caption); });
    }
    void menus()
    {
        QFETCH(int, row);
        const TMenuRow& m = kMenus[row];
        const QList<QAction*> bar = MainForm->MainMenu1->actions();
        QCOMPARE(bar.size(), qsizetype(std::size(kMenus)));
        QAction* menuAction = bar.at(row);
        QCOMPARE(menuAction->text(), QString::fromUtf8(m.Caption));
        QCOMPARE(menuAction->statusTip(), QString::fromUtf8(m.Hint));
        QVERIFY(menuAction->menu());
        const QList<QAction*> items = Items(menuAction->menu());
        QStringList names;
        for (QAction* a : items) {
            auto* action = dynamic_cast<TAction*>(a);
            names << (a->isSeparator() ? QStringLiteral("-") : action ? action->Name() : a->text());
        }
        QStringList want;
        for (const char* n : m.Items)
            want << QString::fromUtf8(n);
        QCOMPARE(names, want);
        for (QAction* a : items) {
            if (a->isSeparator()) {
                QCOMPARE(a->objectName(), QStringLiteral("N1"));
                continue;
            }
            // the item is the action itself: caption, shortcut, image, hint
            // and enabled state are the action's
            QVERIFY(MainForm->actList->Actions().contains(dynamic_cast<TAction*>(a)));
        }
    }

    void actions_data()
    {
        AddRows(kActions, [](const TActionRow& r, int) { return QString::fromUtf8(r.Name); });
    }
    void actions()
    {
        QFETCH(int, row);
        const TActionRow& r = kActions[row];
        const QList<TAction*> list = MainForm->actList->Actions();
        QCOMPARE(list.size(), qsizetype(std::size(kActions)));
        TAction* a = list.at(row);
        QCOMPARE(a->Name(), QString::fromUtf8(r.Name));
        QCOMPARE(a->IsStandard(), r.Kind != Plain);
        QCOMPARE(dynamic_cast<TWindowAction*>(a) != nullptr, r.Kind == Window);
        QCOMPARE(dynamic_cast<TEditAction*>(a) != nullptr, r.Kind == Edit);
        if (r.Kind == Plain)
            QVERIFY(a->OnExecute);
        QCOMPARE(a->Category(), QString::fromUtf8(r.Category));
        QCOMPARE(a->Caption(), QString::fromUtf8(r.Caption));
        QCOMPARE(a->ShortCut(), r.ShortCut);
        QCOMPARE(a->shortcut(), QKeySequence(QString::fromUtf8(r.Keys)));
        QCOMPARE(a->ImageIndex(), r.Image);
        if (r.Image >= 0)
            QCOMPARE(IconImage(a->icon()), ListImage(r.Image));
        else
            QVERIFY(a->icon().isNull());
        const QString shortHint = ShortPart(r.Hint);
        QCOMPARE(GetShortHint(a->Hint()), shortHint);
        QCOMPARE(a->toolTip(), shortHint);
        if (a == MainForm->HelpAbout1) {
            // its own text about the program, its version and its notice
            QVERIFY(a->Hint().startsWith(QStringLiteral("About|")));
            QVERIFY(GetLongHint(a->Hint()).size() > shortHint.size());
        } else {
            QCOMPARE(a->Hint(), QString::fromUtf8(r.Hint));
            QCOMPARE(GetLongHint(a->Hint()), LongPart(r.Hint));
        }
        QCOMPARE(a->statusTip(), GetLongHint(a->Hint()));
        if (r.AtStart != Platform)
            QCOMPARE(FEnabledAtStart.value(a->Name()), r.AtStart == Yes);
        if (r.AfterUpdate != Platform)
            QCOMPARE(a->Enabled(), r.AfterUpdate == Yes);
    }

    void toolBar_data()
    {
        AddRows(kButtons, [](const TButtonRow& r, int i) {
            return QStringLiteral("%1 %2").arg(i + 1).arg(QString::fromUtf8(r.Name));
        });
    }
    void toolBar()
    {
        QFETCH(int, row);
        const TButtonRow& r = kButtons[row];
        const QList<TToolButton*> buttons = MainForm->ToolBar2->Buttons();
        QCOMPARE(buttons.size(), qsizetype(std::size(kButtons)));
        TToolButton* b = buttons.at(row);
        QCOMPARE(b->Name(), QString::fromUtf8(r.Name));
        // left to right on the bar as shown, not only in the list
        QVERIFY(b->isVisible());
        if (row > 0)
            QVERIFY(b->x() >= buttons.at(row - 1)->geometry().right());
        switch (r.Kind) {
        case TKind::Separator:
            QCOMPARE(b->Style(), TToolButtonStyle::tbsSeparator);
            QCOMPARE(b->width(), 8);
            QVERIFY(!b->Action());
            QVERIFY(b->toolTip().isEmpty());
            return;
        case TKind::Tool:
            // a check-style button of its own, no action, hint = caption
            QCOMPARE(b->Style(), TToolButtonStyle::tbsCheck);
            QVERIFY(b->isCheckable());
            QVERIFY(!b->Action());
            QCOMPARE(b->text(), QString::fromUtf8(r.Tooltip));
            QCOMPARE(b->Hint(), QString::fromUtf8(r.Tooltip));
            QVERIFY(!b->Down());
            break;
        case TKind::Button:
            QCOMPARE(b->Style(), TToolButtonStyle::tbsButton);
            QVERIFY(b->Action());
            QCOMPARE(b->Action()->Name(), QString::fromUtf8(r.Action));
            QCOMPARE(b->Action()->ImageIndex(), r.Image);
            break;
        }
        QCOMPARE(IconImage(b->icon()), ListImage(r.Image));
        QCOMPARE(b->toolTip(), QString::fromUtf8(r.Tooltip));
        const QString hint = b->Action() && b->Hint().isEmpty() ? b->Action()->Hint() : b->Hint();
        QCOMPARE(b->statusTip(), GetLongHint(hint));
    }

    // The image checks above tell one index from another only where the
    // pictures differ: every image the tables name is a picture of its own.
    void namedImagesDiffer()
    {
        QSet<int> named;
        for (const TActionRow& r : kActions)
            if (r.Image >= 0)
                named << r.Image;
        for (const TButtonRow& r : kButtons)
            if (r.Image >= 0)
                named << r.Image;
        QHash<QByteArray, int> seen;
        for (int i : named) {
            const QImage img = ListImage(i);
            const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
            QVERIFY2(!seen.contains(bytes),
                     qPrintable(QStringLiteral("images %1 and %2 are alike").arg(seen.value(bytes)).arg(i)));
            seen.insert(bytes, i);
        }
    }
};

MALVO_TEST_MAIN(TestFrameTables)

#include "tst_frametables.moc"
