// Mouse and key input in any order: presses with and without Ctrl, moves,
// releases anywhere, right-button menus, arrows with Ctrl and Shift, keys
// held and released elsewhere, Delete. Nothing crashes and no element of the
// band ever leaves it, whatever the order.
#include "support/EditFixture.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

class TestSelectSequences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anyOrder_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 7u, 42u, 2026u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void anyOrder()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rnd(seed);
        TEditFixture f;
        f.SetBandWidth(300);
        TDsgBand* band = f.NewBand(80);
        TDsgBand* other = f.NewBand(50);
        QList<QPointer<TControl>> elements;
        const QRect boxes[] = {
            {10, 10, 30, 30}, {60, 20, 40, 20}, {120, 5, 50, 50}, {200, 40, 60, 30}, {250, 0, 50, 80}};
        for (const QRect& r : boxes) {
            auto* e = f.Place<TDsgShape>(MainForm->tBtnShape, band, {5, 5});
            e->SetBounds(r.left(), r.top(), r.width(), r.height());
            elements << e;
        }
        QWindow* frame = f.Win();
        // The keyboard moves between the frame and the inspector now and then.
        auto keyboardTo = [&](QWidget* top) {
            top->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(top));
        };
        const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::KeyboardModifiers mods[] = {
            {}, Qt::ControlModifier, Qt::ShiftModifier, Qt::ControlModifier | Qt::ShiftModifier};
        auto randomPoint = [&] {
            // around the band, now and then on the other band or the page below
            return f.At(band, QPoint(int(rnd.bounded(-40, 360)), int(rnd.bounded(-30, 180))));
        };
        QPoint cursor = randomPoint();
        for (int step = 0; step < 300; ++step) {
            const int op = int(rnd.bounded(100));
            if (op < 20) {
                cursor = randomPoint();
                QTest::mousePress(frame, Qt::LeftButton, rnd.bounded(2) ? Qt::ControlModifier : Qt::NoModifier, cursor);
            } else if (op < 45) {
                cursor += QPoint(int(rnd.bounded(-60, 61)), int(rnd.bounded(-40, 41)));
                QTest::mouseMove(frame, cursor);
            } else if (op < 60) {
                QTest::mouseRelease(frame, Qt::LeftButton, {}, cursor);
            } else if (op < 85) {
                if (rnd.bounded(6) == 0)
                    keyboardTo(rnd.bounded(2) ? static_cast<QWidget*>(MainForm) : ObjInspector);
                Keyboard::Click(arrows[rnd.bounded(4)], mods[rnd.bounded(4)]);
            } else if (op < 90) {
                // a modifier held while the keys go to another window, or let go there
                const Qt::Key k = rnd.bounded(2) ? Qt::Key_Control : Qt::Key_Shift;
                if (rnd.bounded(2))
                    keyboardTo(rnd.bounded(2) ? static_cast<QWidget*>(MainForm) : ObjInspector);
                if (rnd.bounded(2))
                    Keyboard::Press(k);
                else
                    Keyboard::Release(k);
            } else if (op < 94) {
                f.Seam.PopupChoice = rnd.bounded(2) ? QStringLiteral("Send To Back") : QStringLiteral("Bring To Front");
                cursor = randomPoint();
                QTest::mouseClick(frame, Qt::RightButton, {}, cursor);
            } else if (op < 96) {
                Keyboard::Click(Qt::Key_Delete);
            } else {
                // a press in the inspector takes the grid's keys
                InspectorInternals().FCellSelected = !InspectorInternals().FCellSelected;
            }
            QCoreApplication::processEvents();
            for (const QPointer<TControl>& e : elements) {
                if (!e)
                    continue;
                QCOMPARE(e->parentWidget(), static_cast<QWidget*>(band));
                QVERIFY2(e->Left() >= 0 && e->Top() >= 0 && e->Width() >= 0 && e->Height() >= 0
                             && e->Left() + e->Width() <= band->Width() && e->Top() + e->Height() <= band->Height(),
                         qPrintable(QStringLiteral("step %1: %2,%3 %4x%5")
                                        .arg(step)
                                        .arg(e->Left())
                                        .arg(e->Top())
                                        .arg(e->Width())
                                        .arg(e->Height())));
            }
            for (TControl* s : f.W->FSelection)
                QVERIFY(elements.contains(s));
        }
        QVERIFY(f.Seam.Errors.isEmpty());
        QCOMPARE(other->ControlCount(), 0);
        QTest::mouseRelease(frame, Qt::LeftButton, {}, cursor);
        f.Settle();
    }
};

MALVO_TEST_MAIN(TestSelectSequences)

#include "tst_select_sequences.moc"
