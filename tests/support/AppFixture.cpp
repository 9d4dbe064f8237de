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
    if (!QTest::qWaitForWindowExposed(MainForm)) qWarning("frame not exposed");
    MainForm->activateWindow();
    if (!QTest::qWaitForWindowActive(MainForm)) qWarning("frame not active");
    Settle();
}

TAppFixture::~TAppFixture()
{
    DestroyApplicationForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TAppFixture::Click(QWidget* w, Qt::KeyboardModifiers mods)
{
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, mods, w->mapTo(top, w->rect().center()));
    Settle();
}

void TAppFixture::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    Keyboard::Click(key, mods);
    Settle();
}

void TAppFixture::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    if (Application) Application->DoIdle();
}

QStringList TAppFixture::Captions() const
{
    QStringList r;
    for (TMDIChild* c : MainForm->Children()) r << c->Caption();
    return r;
}
