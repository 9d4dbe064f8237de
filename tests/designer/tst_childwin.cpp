// The design window's share of the one application hook: every window
// records the mouse position of every message.
#include <QtTest>

#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"

class TestChildwin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hookRecordsMouseInEveryWindow()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        MainForm->FileNew->trigger();
        MainForm->FileNew->trigger();
        f.Settle();
        const QList<TMDIChild*> ws = MainForm->Children();
        QCOMPARE(ws.size(), 2);
        TMDIChild* active = MainForm->ActiveChild();
        const QPoint local(120, 90);
        QTest::mouseMove(MainForm->windowHandle(), active->MainQR->mapTo(MainForm, local));
        f.Settle();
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
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestChildwin t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_childwin.moc"
