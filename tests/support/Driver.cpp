#include "support/Driver.h"

#include "platform/Application.h"
#include "support/Keyboard.h"

void TDriver::Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(5);
    }
    if (Application) Application->DoIdle();
}

TToolButton* TDriver::NewButton()
{
    return dynamic_cast<TToolButton*>(MainForm->FindComponent(QStringLiteral("ToolButton9")));
}

TMDIChild* TDriver::NewWindow()
{
    Click(NewButton());
    return MainForm->ActiveChild();
}

TDsgBand* TDriver::NewBand(TMDIChild* w, int height)
{
    w->AddBand();
    auto* band = dynamic_cast<TDsgBand*>(w->FindComponent(QStringLiteral("Band") + QString::number(w->FBandCount)));
    band->SetHeight(height);
    w->FModified = false;
    MainForm->FileSave->SetEnabled(false);
    Settle();
    return band;
}

TDsgBand* TDriver::MakeBand(TMDIChild* w, const QString& name, TQRBandType type, int height)
{
    auto* b = new TDsgBand(w, w->MainQR);
    b->SetName(name);
    if (type != b->BandType()) b->SetBandType(type);
    if (height > 0) b->SetHeight(height);
    b->show();
    return b;
}

QWindow* TDriver::Win() { return MainForm->windowHandle(); }

QPoint TDriver::At(QWidget* w, QPoint p) { return w->mapTo(MainForm, p); }

void TDriver::Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mousePress(Win(), b, m, At(w, p));
    Settle();
}

void TDriver::MoveTo(QWidget* w, QPoint p)
{
    QTest::mouseMove(Win(), At(w, p));
    Settle();
}

void TDriver::Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mouseRelease(Win(), b, m, At(w, p));
    Settle();
}

void TDriver::Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    Press(w, p, m, b);
    Release(w, p, m, b);
}

void TDriver::Click(QWidget* w, Qt::KeyboardModifiers mods)
{
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, mods, w->mapTo(top, w->rect().center()));
    Settle();
}

void TDriver::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    Keyboard::Click(key, mods);
    Settle();
}
