// The design window's share of the one application hook: every window
// records the mouse position of every message.
#include <QtTest>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "designer/DsgClasses.h"
#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

namespace {
// The frame with new design windows, in a folder of their own.
struct TWindows : TAppFixture {
    QTemporaryDir Dir;
    explicit TWindows(int count)
    {
        QDir::setCurrent(Dir.path());
        for (int i = 0; i < count; ++i)
            NewWindow();
    }
};
}  // namespace

class TestChildwin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hookRecordsMouseInEveryWindow()
    {
        TWindows f(2);
        const QList<TMDIChild*> ws = MainForm->Children();
        QCOMPARE(ws.size(), 2);
        TMDIChild* active = MainForm->ActiveChild();
        const QPoint local(120, 90);
        f.MoveTo(active->MainQR, local);
        const QPoint screen = active->MainQR->mapToGlobal(local);
        for (TMDIChild* w : ws) {
            QCOMPARE(w->FMouseX, screen.x());
            QCOMPARE(w->FMouseY, screen.y());
        }
        // Closing one keeps the hook; the last one removes it.
        MainForm->FileClose->trigger();
        f.Settle();
        QVERIFY(Application->HasOnMessage());
        MainForm->FileClose->trigger();
        f.Settle();
        QVERIFY(!Application->HasOnMessage());
    }

    // The design window's showing runs once, at its creation: what the
    // desktop and the frame do with the window later leaves the inspector as
    // it is.
    void showingRunsOnce_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("minimize, restore") << "minimize restore";
        QTest::newRow("restore, maximize") << "restore maximize";
        QTest::newRow("window menu") << "menu";
        QTest::newRow("ctrl+tab") << "ctrltab";
        QTest::newRow("tile vertically") << "tileV";
        QTest::newRow("tile horizontally") << "tileH";
        QTest::newRow("cascade") << "cascade";
    }
    void showingRunsOnce()
    {
        QFETCH(QString, step);
        TWindows f(2);
        TMDIChild* first = MainForm->Children().at(0);
        TMDIChild* second = MainForm->Children().at(1);
        QCOMPARE(MainForm->ActiveChild(), second);
        TDsgBand* band = f.MakeBand(second, QStringLiteral("Band1"), rbTitle, 40);
        ObjInspector->InspectControl(band);
        f.Settle();
        QVERIFY(InspectorInternals().FGrid->isVisible());
        QMdiSubWindow* sub = second->SubWindow();
        for (const QString& s : step.split(u' ')) {
            if (s == QLatin1String("minimize")) {
                sub->showMinimized();
            } else if (s == QLatin1String("restore")) {
                sub->showNormal();
            } else if (s == QLatin1String("maximize")) {
                sub->showMaximized();
            } else if (s == QLatin1String("menu")) {
                Q_EMIT MainForm->Window1->aboutToShow();
                for (QAction* a : MainForm->Window1->actions())
                    if (a->text().endsWith(first->Caption()))
                        a->trigger();
                f.Settle();
                QCOMPARE(MainForm->ActiveChild(), first);
            } else if (s == QLatin1String("ctrltab")) {
                f.Key(Qt::Key_Tab, Qt::ControlModifier);
                QTRY_COMPARE(MainForm->ActiveChild(), first);
            } else if (s == QLatin1String("tileV")) {
                MainForm->WindowTileVertical1->trigger();
            } else if (s == QLatin1String("tileH")) {
                MainForm->WindowTileHorizontal1->trigger();
            } else {
                MainForm->WindowCascade1->trigger();
            }
            f.Settle();
        }
        QTest::qWait(100);
        f.Settle();
        QVERIFY(ObjInspector->isVisible());
        QVERIFY(InspectorInternals().FGrid->isVisible());
        QCOMPARE(InspectorInternals().FControl, static_cast<TComponent*>(band));
        QCOMPARE(InspectorInternals().FGrid->Cells(1, 1), QStringLiteral("Band1"));
    }

    // Not maximized, a design window is 672 x 498 pixels, centred in the
    // frame's client area (never above its top); Cascade gives every window
    // that size, the tilings share the area out.
    void sizesWhenNotMaximized()
    {
        TWindows f(1);
        QMdiArea* area = MainForm->MdiArea();
        TMDIChild* first = MainForm->Children().at(0);
        QVERIFY(first->SubWindow()->isMaximized());
        const QSize room = area->viewport()->size();  // before the scroll bars a taller window brings
        first->SubWindow()->showNormal();
        f.Settle();
        QCOMPARE(first->SubWindow()->size(), QSize(672, 498));
        QCOMPARE(first->SubWindow()->pos(),
                 QPoint(qMax(0, (room.width() - 672) / 2), qMax(0, (room.height() - 498) / 2)));
        first->SubWindow()->showMaximized();
        f.Settle();
        f.NewWindow();
        f.NewWindow();
        MainForm->WindowCascade1->trigger();
        f.Settle();
        QSet<int> lefts;
        for (TMDIChild* c : MainForm->Children()) {
            QVERIFY(!c->SubWindow()->isMaximized());
            QCOMPARE(c->SubWindow()->size(), QSize(672, 498));
            lefts << c->SubWindow()->x();
        }
        QCOMPARE(lefts.size(), 3);
        for (TWindowAction* tile : {MainForm->WindowTileVertical1, MainForm->WindowTileHorizontal1}) {
            tile->trigger();
            f.Settle();
            int area2 = 0;
            for (TMDIChild* c : MainForm->Children()) {
                const QRect g = c->SubWindow()->geometry();
                QVERIFY(area->viewport()->rect().contains(g));
                area2 += g.width() * g.height();
            }
            // the three tiles cover the area between them
            QVERIFY(area2 >= room.width() * room.height() * 9 / 10);
        }
    }
};

MALVO_TEST_MAIN(TestChildwin)

#include "tst_childwin.moc"
