#include "support/AppFixture.h"

#include <QCursor>
#include <QScreen>

#include "platform/Application.h"

TAppFixture::TAppFixture()
{
    // On a real display the pointer waits in the screen's far corner, away
    // from every window, so that only the test's own mouse events count.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        if (QScreen* screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
    CreateApplicationForms();
    MainForm->Show();
    if (!QTest::qWaitForWindowExposed(MainForm))
        qWarning("frame not exposed");
    MainForm->activateWindow();
    if (!QTest::qWaitForWindowActive(MainForm))
        qWarning("frame not active");
    Settle();
}

TAppFixture::~TAppFixture()
{
    DestroyApplicationForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList TAppFixture::Captions() const
{
    QStringList r;
    for (TMDIChild* c : MainForm->Children())
        r << c->Caption();
    return r;
}
