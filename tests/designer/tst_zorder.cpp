// Z-order from the right-button menu: "Send To Back" and "Bring To Front"
// change the stacking of the pressed element among its band's children,
// which is the order they are drawn in and written in.
#include "support/EditFixture.h"

#include "platform/IniFiles.h"
#include "support/TestMain.h"

namespace {
// grab() renders the band together with its children, so the pixel belongs to whichever element is
// topmost at that point, even when another window covers the band.
QRgb PixelOf(QWidget* band, QPoint p) { return band->grab().toImage().pixel(p); }
}  // namespace

// Both tests set Seam.PopupChoice before the right-button press, because the press itself opens
// the menu and takes the choice. Child lists run from back to front, so the last entry is drawn
// over the others. The first test follows the effect on screen and on the window's state, the
// second follows it into the saved file.
class TestZOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sendToBackAndBringToFront()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(80);
        auto* red = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        auto* blue = f.Place<TDsgShape>(MainForm->tBtnShape, band, {115, 25});
        auto* label = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {300, 10});
        red->Brush().SetColor(clRed);
        // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is pure blue and
        // red is 0x0000FF.
        blue->Brush().SetColor(0xFF0000);  // blue
        // The label is selected and inspected, while the menu is used on the shapes, so a menu
        // command that moved the selection or the inspector would be noticed below.
        f.Click(label, {3, 3});
        ObjInspector->InspectControl(label);
        f.W->FModified = false;
        // The point lies 20 pixels into red and 5 into blue, so both cover it and its colour tells
        // which of them is in front.
        const QPoint overlap(120, 30);
        QCOMPARE(band->ChildControls(), (QList<TControl*>{red, blue, label}));
        QCOMPARE(QColor(PixelOf(band, overlap)), QColor(Qt::blue));

        f.Seam.PopupChoice = QStringLiteral("Send To Back");
        f.Click(blue, {25, 25}, {}, Qt::RightButton);
        QCOMPARE(f.Seam.PopupPoints.size(), 1);
        QCOMPARE(band->ChildControls(), (QList<TControl*>{blue, red, label}));
        QCOMPARE(band->Elements().first(), static_cast<TQRPrintable*>(blue));
        QCOMPARE(QColor(PixelOf(band, overlap)), QColor(Qt::red));
        // the window is modified; the selection and the inspector stay
        QVERIFY(f.W->FModified);
        f.W->FModified = false;
        QCOMPARE(f.W->FSelection, QList<TControl*>{label});
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(label));

        f.Seam.PopupChoice = QStringLiteral("Bring To Front");
        f.Click(blue, {25, 25}, {}, Qt::RightButton);
        QCOMPARE(band->ChildControls(), (QList<TControl*>{red, label, blue}));
        QCOMPARE(QColor(PixelOf(band, overlap)), QColor(Qt::blue));
        QVERIFY(f.W->FModified);
        f.W->FModified = false;

        // the menu closed without a choice changes nothing
        f.Seam.PopupChoice.clear();
        f.Click(red, {2, 2}, {}, Qt::RightButton);
        // The third popup shows that the press did reach the menu, so the unchanged order comes
        // from the missing choice.
        QCOMPARE(f.Seam.PopupPoints.size(), 3);
        QCOMPARE(band->ChildControls(), (QList<TControl*>{red, label, blue}));
        QVERIFY(!f.W->FModified);
    }

    void savedSectionOrder()
    {
        TEditFixture f;
        TDsgBand* band = f.NewBand(80);
        auto* a = f.Place<TDsgShape>(MainForm->tBtnShape, band, {100, 10});
        auto* b = f.Place<TDsgLabel>(MainForm->tBtnLabel, band, {200, 10});
        auto* c = f.Place<TDsgShape>(MainForm->tBtnShape, band, {300, 10});
        const QString path = f.Dir.filePath(QStringLiteral("order.rep"));
        // Saves afresh on each call and reads sections 1 to 3 in order. The elements have
        // different left edges, so each number identifies one of them, and -1 marks a section that
        // lacks the value.
        auto sectionLefts = [&] {
            f.W->SaveReport(path);
            TIniFile ini(path);
            QList<int> lefts;
            for (const char* s : {"1", "2", "3"})
                lefts << ini.ReadInteger(QString::fromLatin1(s), QStringLiteral("Left"), -1);
            return lefts;
        };
        QCOMPARE(sectionLefts(), (QList<int>{a->Left(), b->Left(), c->Left()}));
        f.Seam.PopupChoice = QStringLiteral("Send To Back");
        f.Click(c, {5, 5}, {}, Qt::RightButton);
        // From a, b, c the last element moves to the front of the list and the other two keep
        // their order: c, a, b.
        QCOMPARE(sectionLefts(), (QList<int>{c->Left(), a->Left(), b->Left()}));
        f.Seam.PopupChoice = QStringLiteral("Bring To Front");
        f.Click(a, {5, 5}, {}, Qt::RightButton);
        QCOMPARE(sectionLefts(), (QList<int>{c->Left(), b->Left(), a->Left()}));
    }
};

MALVO_TEST_MAIN(TestZOrder)

#include "tst_zorder.moc"
