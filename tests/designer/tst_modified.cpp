// Every change to the report marks its design window modified, so that
// closing it asks and Save is enabled: deleting, moving and sizing by key,
// z-order, and a drag wherever it ends. A press, a key or a menu choice that
// changes nothing leaves a saved window unmodified.
#include "support/EditFixture.h"

#include "designer/DesignInspector.h"
#include "platform/IniFiles.h"
#include "support/TestMain.h"

namespace {
// A saved report: a band 200 x 60 with a memo under a shape, the shape at
// the given place, the window saved to a file through File > Save.
struct TSavedReport {
    TEditFixture f;
    TDsgBand* band = nullptr;
    TDsgMemo* memo = nullptr;
    TDsgShape* shape = nullptr;
    QString path;

    explicit TSavedReport(QRect shapeBox = QRect(100, 10, 30, 30))
    {
        f.SetBandWidth(200);
        band = f.NewBand(60);
        memo = f.Place<TDsgMemo>(MainForm->tBtnMemo, band, {20, 10});
        shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        shape->SetBounds(shapeBox.left(), shapeBox.top(), shapeBox.width(), shapeBox.height());
        path = f.Dir.filePath(QStringLiteral("saved.rep"));
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileSave->trigger();
        f.Settle();
    }

    // Keys go where the focus is, as a person's keys do (the fixture's Key).
    void Key(Qt::Key k, Qt::KeyboardModifiers m = {}) { f.Key(k, m); }

    // A drag of the shape by (dx, dy), released at a point of the widget.
    void DragShape(QPoint by, QWidget* releaseOver, QPoint releaseAt)
    {
        const QPoint grip(3, 3);
        f.Press(shape, grip);
        f.MoveTo(shape, grip + by);
        f.Release(releaseOver, releaseAt);
    }

    void Menu(TControl* on, const QString& item)
    {
        f.Seam.PopupChoice = item;
        f.Click(on, {3, 3}, {}, Qt::RightButton);
    }

    // File > Close answered No: whether the close prompt asked.
    bool CloseAsks()
    {
        const qsizetype before = f.Seam.Messages.size();
        f.Seam.MessageAnswers.enqueue(mrNo);
        MainForm->FileClose->trigger();
        f.Settle();
        f.Seam.MessageAnswers.clear();
        return f.Seam.Messages.size() > before;
    }
};
}  // namespace

class TestModified : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The case in which the work was lost: a deleted memo and a moved shape
    // reach the file through the close prompt's Yes.
    void deleteAndMoveReachTheFile()
    {
        TSavedReport r;
        QCOMPARE(r.f.W->Caption(), r.path);
        QVERIFY(!r.f.W->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        r.f.Click(r.memo, {3, 3});
        r.Key(Qt::Key_Delete);
        QVERIFY(r.f.W->FModified);
        QVERIFY(MainForm->FileSave->Enabled() && MainForm->FileSaveAs->Enabled());
        r.f.Click(r.shape, {3, 3});
        r.Key(Qt::Key_Left, Qt::ControlModifier);
        r.Key(Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(r.shape->Left(), 98);

        r.f.Seam.MessageAnswers.enqueue(mrYes);
        MainForm->FileClose->trigger();
        r.f.Settle();
        QCOMPARE(r.f.Seam.Messages.size(), 1);
        QCOMPARE(r.f.Seam.Messages.first().Text, QStringLiteral("Ще запазите ли промените ?"));
        QVERIFY(MainForm->Children().isEmpty());
        TIniFile ini(r.path);
        QCOMPARE(ini.ReadSections(), (QStringList{"Options", "Band1", "1"}));
        QCOMPARE(ini.ReadString("1", "Type", ""), QStringLiteral("TDsgShape"));
        QCOMPARE(ini.ReadInteger("1", "Left", -1), 98);
    }

    void changes_data()
    {
        QTest::addColumn<QRect>("shapeBox");  // in the band 200 x 60
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("marks");
        const QRect mid(100, 10, 30, 30);
        QTest::newRow("Delete") << mid << "delete" << true;
        QTest::newRow("Ctrl+Left") << mid << "C+Left" << true;
        QTest::newRow("Ctrl+Left at the band's left edge") << QRect(0, 10, 30, 30) << "C+Left" << false;
        QTest::newRow("Ctrl+Up at the band's top") << QRect(100, 0, 30, 30) << "C+Up" << false;
        QTest::newRow("Shift+Right") << mid << "S+Right" << true;
        QTest::newRow("Shift+Up") << mid << "S+Up" << true;
        QTest::newRow("Ctrl+Shift+Right at the band's right edge") << QRect(170, 10, 30, 30) << "CS+Right" << false;
        QTest::newRow("Shift+Down at the band's height") << QRect(100, 30, 30, 30) << "S+Down" << false;
        QTest::newRow("an arrow without Ctrl or Shift") << mid << "Left" << false;
        QTest::newRow("Send To Back") << mid << "shape:Send To Back" << true;
        QTest::newRow("Send To Back, already at the back") << mid << "memo:Send To Back" << false;
        QTest::newRow("Bring To Front") << mid << "memo:Bring To Front" << true;
        QTest::newRow("Bring To Front, already in front") << mid << "shape:Bring To Front" << false;
        QTest::newRow("the menu closed without a choice") << mid << "shape:" << false;
        QTest::newRow("drag released over the element") << mid << "drag:element" << true;
        QTest::newRow("drag released over the page below the bands") << mid << "drag:page" << true;
        QTest::newRow("drag released over the inspector") << mid << "drag:inspector" << true;
        QTest::newRow("drag held at the band's edge, released over the margin")
            << QRect(0, 10, 30, 30) << "drag:edge" << false;
        QTest::newRow("press and release without a move") << mid << "click" << false;
    }
    void changes()
    {
        QFETCH(QRect, shapeBox);
        QFETCH(QString, action);
        QFETCH(bool, marks);
        TSavedReport r(shapeBox);
        QVERIFY(!r.f.W->FModified);
        QVERIFY(!MainForm->FileSave->Enabled());
        const QRect before = r.shape->geometry();
        const QList<TControl*> order = r.band->ChildControls();

        if (action == u"delete") {
            r.f.Click(r.shape, {1, 1});
            r.Key(Qt::Key_Delete);
        } else if (action.contains(u':') && !action.startsWith(u"drag")) {
            const qsizetype colon = action.indexOf(u':');
            r.Menu(action.startsWith(u"memo") ? static_cast<TControl*>(r.memo) : r.shape, action.mid(colon + 1));
        } else if (action == u"drag:element") {
            r.DragShape({10, 5}, r.shape, {3, 3});
        } else if (action == u"drag:page") {
            r.DragShape({10, 5}, r.f.W->MainQR, {400, r.band->geometry().bottom() + 200});
            QVERIFY(!r.f.W->FDragging);
        } else if (action == u"drag:inspector") {
            r.DragShape({10, 5}, ObjInspector, {20, 20});
        } else if (action == u"drag:edge") {
            // held at Left 0, released over the page's left margin
            const QPoint grip = r.shape->mapTo(r.f.W->MainQR, QPoint(3, 3));
            r.DragShape({-10, 0}, r.f.W->MainQR, {r.band->geometry().left() - 20, grip.y()});
        } else if (action == u"click") {
            r.f.Click(r.shape, {3, 3});
        } else {
            r.f.Click(r.shape, {1, 1});
            for (const TKeyCase& k : ParseKeys(action))
                r.Key(k.key, k.mods);
        }
        QCOMPARE(r.f.Seam.Errors, QList<QString>{});
        if (!marks && action != u"delete") {
            // nothing changed
            QCOMPARE(r.shape->geometry(), before);
            QCOMPARE(r.band->ChildControls(), order);
        }
        QCOMPARE(r.f.W->FModified, marks);
        QCOMPARE(MainForm->FileSave->Enabled(), marks);
        QCOMPARE(r.CloseAsks(), marks);
        QVERIFY(MainForm->Children().isEmpty());
    }

    // A design window stands without an inspector: placing, a drag, keys,
    // F11 and Delete change the report and mark the window, and its calls
    // into the inspector do nothing.
    void withNoInspector()
    {
        TEditFixture f;
        struct TNoInspector {
            TDesignInspector* Was = DesignInspector();
            TNoInspector() { SetDesignInspector(nullptr); }
            ~TNoInspector() { SetDesignInspector(Was); }
        } none;
        const bool shown = ObjInspector->isVisible();
        TDsgBand* band = f.NewBand(60);
        auto* shape = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        QVERIFY(shape);
        QVERIFY(f.W->FModified);
        f.W->FModified = false;
        f.Press(shape, {3, 3});
        f.MoveTo(shape, {13, 8});
        f.Release(shape, {3, 3});
        QCOMPARE(shape->Left(), 110);
        QVERIFY(f.W->FModified);
        f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(shape->Left(), 111);
        f.Key(Qt::Key_F11);
        QCOMPARE(ObjInspector->isVisible(), shown);
        f.Key(Qt::Key_Delete);
        QCOMPARE(band->ControlCount(), 0);
        QCOMPARE(InspectorInternals().FControl, nullptr);
        QCOMPARE(f.Seam.Errors, QList<QString>{});
    }
};

MALVO_TEST_MAIN(TestModified)

#include "tst_modified.moc"
