// The frame as a user sees it: two design windows and the inspector. The
// frame is grabbed to a picture; with MALVO_SHOT set it is saved there, and
// with MALVO_SHOT_HOLD=seconds the windows stay up for a screen capture.
#include <QtTest>

#include <QMdiArea>

#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"
#include "support/TestMain.h"

class TestFrameView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoWindowsAndInspector()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        f.NewWindow();
        f.NewWindow();
        MainForm->WindowTileVertical1->trigger();
        ObjInspector->InspectControl(MainForm->ActiveChild()->MainQR);
        ObjInspector->raise();
        f.Settle();
        const QImage shot = MainForm->grab().toImage();
        QCOMPARE(shot.size(), MainForm->size());
        if (const QByteArray out = qgetenv("MALVO_SHOT"); !out.isEmpty())
            shot.save(QString::fromLocal8Bit(out));
        // The page is white on the grey surface around it.
        TMDIChild* c = MainForm->ActiveChild();
        QWidget* page = c->MainQR;
        const QPoint inPage = page->mapTo(MainForm, QPoint(40, 40));
        QCOMPARE(QColor(shot.pixel(inPage)).lightness() > 200, true);
        if (const int hold = qEnvironmentVariableIntValue("MALVO_SHOT_HOLD"); hold > 0)
            QTest::qWait(hold * 1000);
    }

    // With no design window open, the menu bar and the status bar are told
    // apart from the workspace: they have the platform's window colour.
    void barsStandApartFromTheWorkspace()
    {
        TAppFixture f;
        f.Settle();
        const QImage shot = MainForm->grab().toImage();
        const QColor window = QApplication::palette().color(QPalette::Window);
        QWidget* area = MainForm->MdiArea();
        QCOMPARE(QColor(shot.pixel(area->mapTo(MainForm, area->rect().center()))), ToQColor(clAppWorkSpace));
        for (QWidget* bar : {static_cast<QWidget*>(MainForm->MainMenu1), static_cast<QWidget*>(MainForm->StatusBar)}) {
            // right of the menus, left of the size grip
            const QPoint at = bar->mapTo(MainForm, QPoint(bar->width() * 3 / 4, bar->height() / 2));
            QCOMPARE(QColor(shot.pixel(at)), window);
        }
        QVERIFY(window != ToQColor(clAppWorkSpace));
    }
};

MALVO_TEST_MAIN(TestFrameView)

#include "tst_frameview.moc"
