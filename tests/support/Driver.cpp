#include "support/Driver.h"

#include "inspector/ControlStringGrid.h"
#include "inspector/ObjInspectorU.h"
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

namespace {
QWindow* TopOf(QWidget* w) { return w->window()->windowHandle(); }
QPoint OnTop(QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }
}  // namespace

void TDriver::Press(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mousePress(TopOf(w), b, m, OnTop(w, p));
    Settle();
}

void TDriver::MoveTo(QWidget* w, QPoint p)
{
    QTest::mouseMove(TopOf(w), OnTop(w, p));
    Settle();
}

void TDriver::Release(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    QTest::mouseRelease(TopOf(w), b, m, OnTop(w, p));
    Settle();
}

void TDriver::Click(QWidget* w, QPoint p, Qt::KeyboardModifiers m, Qt::MouseButton b)
{
    Press(w, p, m, b);
    Release(w, p, m, b);
}

void TDriver::Click(QWidget* w, Qt::KeyboardModifiers mods)
{
    QTest::mouseClick(TopOf(w), Qt::LeftButton, mods, OnTop(w, w->rect().center()));
    Settle();
}

void TDriver::Key(Qt::Key key, Qt::KeyboardModifiers mods)
{
    Keyboard::Click(key, mods);
    Settle();
}

QPoint TDriver::RowPoint(int row)
{
    TControlStringGrid* g = InspectorInternals().FGrid;
    return g->viewport()->mapTo(ObjInspector, g->visualRect(g->model()->index(row, 1)).center());
}

void TDriver::ClickRow(int row)
{
    QTest::mouseClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, RowPoint(row));
    Settle();
}

void TDriver::DoubleClickRow(int row)
{
    QTest::mouseDClick(ObjInspector->windowHandle(), Qt::LeftButton, {}, RowPoint(row));
    Settle();
}

int TDriver::Row(const QString& name)
{
    TControlStringGrid* g = InspectorInternals().FGrid;
    for (int r = 0; r < g->RowCount(); ++r)
        if (g->Cells(0, r) == name)
            return r;
    return -1;
}

QString TDriver::Cell(const QString& name)
{
    const int r = Row(name);
    return r < 0 ? QString() : InspectorInternals().FGrid->Cells(1, r);
}
