// The frame as a user sees it: two design windows and the inspector. The
// frame is grabbed to a picture; with MALVO_SHOT set it is saved there, and
// with MALVO_SHOT_HOLD=seconds the windows stay up for a screen capture.
#include <QtTest>

#include <QMdiArea>

#include "platform/Application.h"
#include "reportpack/QuickRep.h"
#include "support/AppFixture.h"

class TestFrameView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoWindowsAndInspector()
    {
        TAppFixture f;
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        MainForm->FileNew->trigger();
        MainForm->FileNew->trigger();
        f.Settle();
        MainForm->WindowTileVertical1->trigger();
        ObjInspector->InspectControl(MainForm->ActiveChild()->MainQR);
        ObjInspector->raise();
        f.Settle();
        const QImage shot = MainForm->grab().toImage();
        QCOMPARE(shot.size(), MainForm->size());
        if (const QByteArray out = qgetenv("MALVO_SHOT"); !out.isEmpty()) shot.save(QString::fromLocal8Bit(out));
        // The page is white on the grey surface around it.
        TMDIChild* c = MainForm->ActiveChild();
        QWidget* page = c->MainQR;
        const QPoint inPage = page->mapTo(MainForm, QPoint(40, 40));
        QCOMPARE(QColor(shot.pixel(inPage)).lightness() > 200, true);
        if (const int hold = qEnvironmentVariableIntValue("MALVO_SHOT_HOLD"); hold > 0) QTest::qWait(hold * 1000);
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    TestFrameView t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_frameview.moc"
