// A band whose "Enabled" is False still shows on the design surface, marked
// "(disabled)", and it and its elements can still be pressed, selected,
// moved and inspected, so the user can set "Enabled" back to True. The
// stored flag goes to the file and comes back.
#include "support/EditFixture.h"

#include "platform/IniFiles.h"
#include "support/TestMain.h"

namespace {
struct TBandFixture : TEditFixture {
    TDsgBand* band = nullptr;
    TDsgShape* shape = nullptr;

    TBandFixture()
    {
        band = NewBand(60);
        shape = Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
    }

    // The value cell of an inspector row, pressed where a person presses.
    static void PressCell(const QString& name, bool twice)
    {
        if (twice)
            DoubleClickRow(Row(name));
        else
            ClickRow(Row(name));
    }
    // Picks the entry above or below in the row's True/False list.
    static void Pick(const QString& name, Qt::Key upOrDown)
    {
        PressCell(name, false);
        PressCell(name, true);
        QVERIFY(InspectorInternals().FGrid->FCombo->isVisible());
        Key(upOrDown);
    }
};
}  // namespace

class TestBandEnabled : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void disabledBandPressedInspectedAndEnabledAgain()
    {
        TBandFixture f;
        const QImage enabledLook = f.band->grab().toImage();
        f.Click(f.band, {300, 30});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(f.band));
        f.Pick(QStringLiteral("Enabled"), Qt::Key_Down);  // "False"
        QVERIFY(!f.band->Enabled());
        QCOMPARE(f.Cell(QStringLiteral("Enabled")), QStringLiteral("False"));
        QVERIFY(f.W->FModified);
        // still shown, with the disabled mark
        QVERIFY(f.band->isVisible());
        QVERIFY(f.band->grab().toImage() != enabledLook);

        // its element is pressed, selected, inspected and moved
        ObjInspector->InspectControl(nullptr);
        f.Click(f.shape, {5, 5});
        QCOMPARE(f.W->FSelection, QList<TControl*>{f.shape});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(f.shape));
        f.Key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.shape->Left(), 101);
        f.Press(f.band, {106, 15});  // on the shape
        f.MoveTo(f.band, {116, 20});
        f.Release(f.band, {116, 20});
        QCOMPARE(QPoint(f.shape->Left(), f.shape->Top()), QPoint(111, 15));

        // the band itself is pressed and shown, and enabled again
        f.Click(f.band, {300, 30});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(f.band));
        QVERIFY(f.W->FSelection.isEmpty());
        QCOMPARE(f.Cell(QStringLiteral("Enabled")), QStringLiteral("False"));
        f.Pick(QStringLiteral("Enabled"), Qt::Key_Up);  // "True"
        QVERIFY(f.band->Enabled());
        QCOMPARE(f.Seam.Errors, QList<QString>{});
    }

    // The flag is stored; the band read back disabled can be pressed too.
    void storedAndReadBackPressable()
    {
        TBandFixture f;
        f.band->SetEnabled(false);
        const QString path = f.Dir.filePath(QStringLiteral("disabled.rep"));
        f.W->SaveReport(path);
        QCOMPARE(TIniFile(path).ReadString(QStringLiteral("Band1"), QStringLiteral("Enabled"), QString()),
                 QStringLiteral("0"));
        f.Seam.FileAnswers.enqueue(path);
        MainForm->FileOpen->trigger();
        f.Settle();
        TMDIChild* w = MainForm->ActiveChild();
        QVERIFY(w && w != f.W);
        auto* band = dynamic_cast<TDsgBand*>(w->FindComponent(QStringLiteral("Band1")));
        QVERIFY(band && !band->Enabled());
        f.Click(band, {300, 30});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(band));
        QCOMPARE(f.Cell(QStringLiteral("Enabled")), QStringLiteral("False"));
    }
};

MALVO_TEST_MAIN(TestBandEnabled)

#include "tst_bandenabled.moc"
